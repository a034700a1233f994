// SPDX-License-Identifier: GPL-3.0-or-later
// The typed-number reader and the file-number reader on any text. The
// number ScanNumber takes is the value the C library gives for the same
// characters (or an overflow), never an infinity or a NaN; a decimal comma
// is made a point only where the line is that one number; and the readers
// of lines and files always come to an end with finite values.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/files/textfile.h"
#include "console/text/numbers.h"
#include "fuzz/require.h"

namespace {

using fuzz::Require;

// strtof's reading of the characters ScanNumber took: it must take them all.
void CheckScan(std::string_view text) {
  const con::NumberScan scan = con::ScanNumber(text);
  Require(scan.length <= text.size(), "the scan stays within the text");
  Require(std::isfinite(scan.value), "a scanned value is finite");
  if (scan.length == 0) {
    Require(scan.value == 0, "no number reads as 0");
    return;
  }
  std::string taken(text.substr(0, scan.length));
  for (char& c : taken)
    if (c == 'd' || c == 'D') c = 'e';  // the old exponent letter
  Require(taken.find_first_not_of("+-.0123456789eE") == std::string::npos,
          "a number is signs, digits, point, exponent");
  errno = 0;
  char* end = nullptr;
  const float expected = std::strtof(taken.c_str(), &end);
  Require(end == taken.c_str() + taken.size(), "the C library reads the same characters as one number");
  if (std::isinf(expected)) {
    Require(!scan.finite && scan.value == 0, "an overflow is reported as such");
  } else {
    Require(scan.finite, "a number within range is finite");
    // Below the smallest normal float the two may round apart; zero is fine there.
    if (std::fabs(expected) >= 1.17549435e-38f)
      Require(scan.value == expected, "the value is the nearest float");
    else
      Require(std::fabs(scan.value) < 1.17549435e-38f, "a tiny number stays tiny");
  }
}

void CheckDecimalComma(std::string_view line) {
  const std::string out = con::WithDecimalPoint(line);
  Require(out.size() == line.size(), "the comma rule keeps the length");
  std::size_t changed = 0;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (out[k] == line[k]) continue;
    ++changed;
    Require(line[k] == ',' && out[k] == '.', "only a comma turns into a point");
  }
  Require(changed <= 1, "at most one comma changes");
  if (changed == 1) {
    const std::size_t first = out.find_first_not_of(' ');
    const std::size_t last = out.find_last_not_of(' ');
    const std::string_view number = std::string_view(out).substr(first, last + 1 - first);
    Require(con::ScanNumber(number).length == number.size(), "a changed line is one number");
  }
  Require(con::WithDecimalPoint(out) == out, "the comma rule is applied once");
}

void CheckLine(std::string_view line, int n) {
  const std::vector<float> values = con::ParseNumbers(line, n);
  Require(values.size() == static_cast<std::size_t>(n), "as many numbers as asked");
  for (float v : values) Require(std::isfinite(v), "typed numbers are finite");
  Require(con::ParseTexts(line, n).size() == static_cast<std::size_t>(n), "as many texts as asked");
}

void CheckFileNumbers(const std::string& text) {
  con::TextReader reader = con::TextReader::FromText(text);
  std::size_t items = 0;
  for (;;) {
    const con::TextReader::Item item = reader.Next();
    if (item.status == con::TextReader::Status::End) break;
    Require(std::isfinite(item.value), "file numbers are finite");
    Require(item.status == con::TextReader::Status::Ok || item.value == 0, "a non-number reads as 0");
    Require(++items <= text.size(), "every number takes at least one character");
  }
  Require(reader.AtEnd(), "the end of the numbers is the end of the text");
  con::TextReader lines = con::TextReader::FromText(text);
  std::size_t count = 0;
  while (!lines.AtEnd()) {
    lines.ReadLine();
    Require(++count <= text.size(), "every line takes at least one character");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte says how many numbers the line is asked for.
  const int n = data[0] % 4 + 1;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckScan(text);
  for (std::size_t k = 0; k < text.size() && k < 64; ++k) CheckScan(std::string_view(text).substr(k));
  CheckDecimalComma(text);
  CheckLine(text, n);
  CheckFileNumbers(text);
  return 0;
}
