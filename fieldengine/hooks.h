// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine asks of the program that runs it while it works: the answer
// to a fault in the loop table, whether the user wants to stop, and word of
// each row and trial as it is finished. The commands supply these with the
// screen and the keyboard; where one is left empty the engine walks on past
// the fault, is never interrupted and tells nobody.
#pragma once
#include <cstdint>
#include <functional>
#include <span>

namespace lusveld {

// The faults a polygon walk meets in the loop table.
enum class LoopFault {
  unclosed,      // FOUT 633: no return to the first corner before an end row
  firstCorner,   // FOUT 632: the polygon starts at x 999 or beyond
  endRowInside,  // FOUT 632a: the walk reaches an end row before the polygon closes
  pastTable,     // FOUT 860: the walk runs past the last row of the table
};

// Asked at each fault as the walk meets it; true abandons the walk (the user
// answered "q"). The answer to unclosed is not used: the walk goes on to
// find out where it ends.
using FaultAnswer = std::function<bool(LoopFault)>;

struct PassHooks {
  FaultAnswer fault;
  // Polled once per grid point and once per trial current: true stops at once.
  std::function<bool()> interrupted;
  // Grid row r (1..20) is finished: its map characters and its Y.
  std::function<void(int r, std::span<const std::uint8_t> characters, float Y)> rowDone;
  // The translation table has no band for a field value (its character is a blank).
  std::function<void()> noBand;
  // A trial current of a search was counted.
  std::function<void(float current, float mean, float percentage)> trial;
};

}  // namespace lusveld
