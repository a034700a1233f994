// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix, Enter enter) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
  // mkdtemp writes the unique name over the X's in pattern itself, so pattern names the real
  // folder afterwards.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  path_ = fs::canonical(pattern);
  if (enter == Enter::Yes) {
    oldWorkingFolder_ = fs::current_path();
    fs::current_path(path_);
  }
}

TempFolder::~TempFolder() {
  // Never throws: a test that failed half-way still gets its folder cleared.
  std::error_code ec;
  // Step out before the removal, so that the process is not left in a deleted working folder; ec
  // takes the error of either call.
  if (!oldWorkingFolder_.empty()) fs::current_path(oldWorkingFolder_, ec);
  fs::remove_all(path_, ec);
}
