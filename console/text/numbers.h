// SPDX-License-Identifier: GPL-3.0-or-later
// The typed-number rule of the suite: numbers as the keyboard and the files
// give them, and the text items of a typed line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace con {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The longest leading part of text that forms a number (sign, digits, one
// decimal point, an exponent part); no blanks are skipped.
struct NumberScan {
  float value = 0;         // 0 when nothing was found or the number is not finite
  std::size_t length = 0;  // characters taken; 0 when text does not start with a number
  bool finite = true;      // false when the digits overflow single precision
};
NumberScan ScanNumber(std::string_view text);

// Reads up to n numbers from a typed line (keyboard rules): for each, blanks
// are skipped, the number is taken, then blanks and at most one comma.
// Text that does not start with a number, and missing items, give 0.
// Where one number is asked, a comma between its digits is the decimal mark
// ("1,2" is 1.2, as Dutch users type it); see WithDecimalPoint.
std::vector<float> ParseNumbers(std::string_view line, int n);

// A typed line that is one number written with a decimal comma between digits
// ("1,2", " -12,5 ", "2,5e3") with that comma made a point; any other line
// (two numbers, "1,2x", ",5", "1.5,2") as it is.
std::string WithDecimalPoint(std::string_view line);

// Reads up to n text items from a typed line: leading blanks and tabs skipped,
// the item runs to the next comma or the end, one comma after it is skipped.
std::vector<std::string> ParseTexts(std::string_view line, int n);

}  // namespace con
