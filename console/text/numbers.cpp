// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text/numbers.h"

#include <charconv>
#include <string>

namespace con {

NumberScan ScanNumber(std::string_view text) {
  NumberScan scan;
  std::size_t k = 0;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  int digits = 0, digitsBeforePoint = 0;
  int firstSignificant = -1;  // index among the digits of the first non-zero one
  bool seenPoint = false;
  for (; k < text.size(); ++k) {
    const char c = text[k];
    if (IsDigit(c)) {
      if (c != '0' && firstSignificant < 0) firstSignificant = digits;
      ++digits;
      if (!seenPoint) ++digitsBeforePoint;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digits == 0) return scan;  // a lone sign or point is no number
  const std::size_t mantissaEnd = k;
  long exponent = 0;
  bool hasExponent = false;
  if (k < text.size() && (text[k] == 'E' || text[k] == 'e' || text[k] == 'D' || text[k] == 'd')) {
    std::size_t e = k + 1;
    bool negativeExponent = false;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) negativeExponent = text[e++] == '-';
    // An "E" without digits behind it is not part of the number.
    if (e < text.size() && IsDigit(text[e])) {
      hasExponent = true;
      for (; e < text.size() && IsDigit(text[e]); ++e)
        if (exponent < 100000) exponent = exponent * 10 + (text[e] - '0');
      if (negativeExponent) exponent = -exponent;
      k = e;
    }
  }
  scan.length = k;
  if (firstSignificant < 0) return scan;  // zero, whatever its exponent
  std::string number(text.substr(0, mantissaEnd));
  if (number[0] == '+') number.erase(0, 1);
  if (hasExponent) number += "e" + std::to_string(exponent);
  float value = 0;
  auto r = std::from_chars(number.data(), number.data() + number.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large overflows single precision.
    const long place = digitsBeforePoint - firstSignificant - 1 + exponent;
    scan.finite = place < 0;
  } else {
    scan.value = value;
  }
  return scan;
}

std::string WithDecimalPoint(std::string_view line) {
  std::string out(line);
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos ||
      line.find('.') != std::string_view::npos)
    return out;
  if (comma == 0 || !IsDigit(line[comma - 1]) || comma + 1 == line.size() || !IsDigit(line[comma + 1]))
    return out;
  std::string withPoint = out;
  withPoint[comma] = '.';
  // Only a line that is this one number and nothing else: "1,2x" stays text.
  const std::size_t first = withPoint.find_first_not_of(' ');
  const std::size_t last = withPoint.find_last_not_of(' ');
  const std::string_view number = std::string_view(withPoint).substr(first, last + 1 - first);
  return ScanNumber(number).length == number.size() ? withPoint : out;
}

std::vector<float> ParseNumbers(std::string_view line, int n) {
  // A line that holds one number may write it with the decimal comma.
  const std::string oneNumber = n == 1 ? WithDecimalPoint(line) : std::string();
  if (n == 1) line = oneNumber;
  std::vector<float> values;
  std::size_t pos = 0;
  for (int k = 0; k < n; ++k) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    NumberScan scan = ScanNumber(line.substr(pos));
    values.push_back(scan.finite ? scan.value : 0);
    if (scan.length == 0) {
      // Text where a number should stand counts as 0 up to its comma, so that
      // the items behind it still reach their places.
      while (pos < line.size() && line[pos] != ',') ++pos;
    }
    pos += scan.length;
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos < line.size() && line[pos] == ',') ++pos;
  }
  return values;
}

std::vector<std::string> ParseTexts(std::string_view line, int n) {
  std::vector<std::string> texts;
  std::size_t pos = 0;
  for (int k = 0; k < n; ++k) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    std::size_t end = line.find(',', pos);
    if (end == std::string_view::npos) end = line.size();
    texts.emplace_back(line.substr(pos, end - pos));
    pos = end < line.size() ? end + 1 : end;
  }
  return texts;
}

}  // namespace con
