// SPDX-License-Identifier: GPL-3.0-or-later
// Number formatting: free format for screen and files, and print masks.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace con {

// Screen free format: sign position (blank or "-"), the digits, a trailing blank.
std::string FreeFormat(float value);

// File free format: FreeFormat without its leading and trailing blank.
std::string FileFormat(float value);

// One value for a print mask: a number for "#" fields, a text for "\ \" fields.
struct UsingValue {
  bool isText = false;
  float number = 0;
  std::string text;  // UTF-8
  UsingValue(float v) : number(v) {}
  UsingValue(double v) : number(static_cast<float>(v)) {}
  UsingValue(int v) : number(static_cast<float>(v)) {}
  UsingValue(const char* t) : isText(true), text(t) {}
  UsingValue(std::string t) : isText(true), text(std::move(t)) {}
  UsingValue(std::string_view t) : isText(true), text(t) {}
};

// The mask (UTF-8) applied to the values in turn; the mask restarts when values remain.
std::string Using(std::string_view mask, std::initializer_list<UsingValue> values);

// Using for a row with room for `room` characters (trailing blanks aside):
// a value that overflows its field keeps its "%", but when the text would not
// fit, the digits behind it are shortened first, to fewer decimals and then to
// the exponent form, so that the values and what follows them stay in view.
// What still does not fit is for the caller to cut.
std::string UsingWithin(std::string_view mask, std::initializer_list<UsingValue> values, std::size_t room);

}  // namespace con
