// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a log file belongs to a loop file: the rule of the log's checksum,
// for every program that reads the log beside a loop file.
#pragma once

namespace lusveld {

inline constexpr float kLogShortForm = 999;  // first number of a log that carries no results
inline constexpr float kLogAnyLoop = 0;      // first number of a log accepted for any loop

// The log whose first number is `first` belongs to the loop of that checksum
// when it is that checksum, 0 (any loop) or 999 (the generator's short form).
constexpr bool LogBelongsToLoop(float first, float loopChecksum) {
  return first == loopChecksum || first == kLogAnyLoop || first == kLogShortForm;
}

}  // namespace lusveld
