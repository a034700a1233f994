// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-in loop files for the tests of the programs that read them: each
// polygon closed by its first corner again, then the end row, CR LF, as
// LUSVELD writes them; written straight into the test's own temporary
// folder (the programs' own writer is what the tests check, not this).
#pragma once
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace loop_text {

using Corners = std::vector<std::pair<double, double>>;

inline std::string LoopFileText(const std::vector<Corners>& polygons) {
  std::ostringstream t;
  for (const Corners& p : polygons) {
    for (const auto& [x, y] : p) t << x << "," << y << "\r\n";
    t << p.front().first << "," << p.front().second << "\r\n";
  }
  t << "999,999\r\n";
  return t.str();
}

inline void WriteLoopFile(const std::filesystem::path& name, const std::vector<Corners>& polygons) {
  std::ofstream(name, std::ios::binary) << LoopFileText(polygons);
}

// The names of the files in a folder, to see that nothing was written.
inline std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

}  // namespace loop_text
