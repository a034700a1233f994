// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of the test's own: mkdtemp makes it under a unique name, so that
// tests running in parallel never share one; it goes with everything in it
// when the test ends.
#pragma once
#include <filesystem>
#include <string_view>

class TempFolder {
 public:
  enum class Enter { No, Yes };  // Yes: the folder is the working folder while it lives
  explicit TempFolder(std::string_view prefix = "test", Enter enter = Enter::No);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's absolute path, symbolic links resolved (as getcwd gives it).
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
  std::filesystem::path oldWorkingFolder_;  // empty unless entered
};
