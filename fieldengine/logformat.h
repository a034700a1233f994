// SPDX-License-Identifier: GPL-3.0-or-later
// The format of "lusveld.log", for every program that reads or writes it:
// records of four numbers; the first (checksum, current, perimeter,
// measuring height) is what VERSTK takes over; the full form goes on with the
// measuring field's rows and columns, the counter-field and the table. Each
// program applies its own rule to what it reads; the format is kept here.
#pragma once
#include <array>
#include <string_view>

namespace con {
class TextReader;
}

namespace lusveld {

inline constexpr std::string_view kLogName = "lusveld.log";

inline constexpr float kLogShortForm = 999;  // first number of a log that carries no results
inline constexpr float kLogAnyLoop = 0;      // first number of a log accepted for any loop
inline constexpr float kLogPointFormat = 5;  // second number of record 4 in the full form
inline constexpr float kLogTerminator = 999; // the numbers of the last record

// The log whose first number is `first` belongs to the loop of that checksum
// when it is that checksum, 0 (any loop) or 999 (the generator's short form).
constexpr bool LogBelongsToLoop(float first, float loopChecksum) {
  return first == loopChecksum || first == kLogAnyLoop || first == kLogShortForm;
}

// One record of the log.
using LogNumbers = std::array<float, 4>;

// Reads the next record into r, number by number: how many numbers it took
// (4 for a whole record). It stops at the end of the text or at text where a
// number should stand; the numbers before that stay in r, the rest as they were.
int ReadLogNumbers(con::TextReader& reader, LogNumbers& r);

}  // namespace lusveld
