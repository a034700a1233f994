// SPDX-License-Identifier: GPL-3.0-or-later
// Reading what a program wrote, as a test checks a report: the output of a
// command, and the Dutch number that follows a label in a PDF's text.
#pragma once
#include <cstdio>
#include <optional>
#include <regex>
#include <string>

namespace report_text {

// Everything the command writes to its standard output.
inline std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

// The first Dutch number ("12,5", "−3,0"; never a thousands mark) that
// follows pattern's match in text, as a double.
inline std::optional<double> After(const std::string& text, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern + R"(\s*((?:−)?[0-9]+,[0-9]+))"))) return std::nullopt;
  std::string n = m[1].str();
  const bool negative = n.rfind("−", 0) == 0;
  if (negative) n = n.substr(std::string("−").size());
  for (char& c : n)
    if (c == ',') c = '.';
  return negative ? -std::stod(n) : std::stod(n);
}

}  // namespace report_text
