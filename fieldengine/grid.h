// SPDX-License-Identifier: GPL-3.0-or-later
// The measuring field and its grid, the results table per grid point, the
// grid pass that fills and reads it, and the statistics at a trial current.
#pragma once
#include <string_view>
#include <vector>

#include "fieldengine/hooks.h"
#include "fieldengine/state.h"

namespace lusveld {

// Why no grid was made.
enum class GridRefusal {
  none,
  noLoop,    // no loop has been read
  noHeight,  // the measuring field has no height (or no step survives the rounding)
};

// What DeriveGrid found besides the grid.
struct GridDerivation {
  bool endRowMissing = false;  // the rows after the loop run to the end of the table
  GridRefusal refusal = GridRefusal::none;
};

// Derives the MeasuringField and the grid (columns, rows, their X and Y) from
// the rows after the loop (or the loop itself when there are none). A field of
// zero height gets an empty grid (gridReady false) and the refusal.
GridDerivation DeriveGrid(Engine& lv);

// After a read: perimeter of the loop, seatsPresent, firstComputation := true,
// table state open. Abandoned when the fault answer abandons a walk.
Outcome SummariseLoop(Engine& lv, const FaultAnswer& fault = {});

// Table state cleared; every seatMark := -888888; every fieldPerAmpere := 0
// as well when fields is clear (a join keeps them: it builds on them).
void ClearResults(Engine& lv, ClearFields fields);

// The seat test of one point: the seating areas in table order from the row
// after the loop; the first whose own field at floor level is positive at
// (X, Y) holds the point. A polygon of two corners or fewer (or the end row)
// ends the list: it encloses nothing, so its rounding noise must not seat a
// point. cornerCount: the holding area's, 0 when none holds it; abandoned
// when the fault answer abandoned a walk.
struct SeatTest {
  int cornerCount = 0;
  bool abandoned = false;
};
SeatTest SeatAt(const Engine& lv, float X, float Y, const FaultAnswer& fault = {});

// The seat areas (numbered from 1 in table order, as SeatAt walks them) whose
// corners run counter-clockwise: their own field is negative inside, so the
// seat test holds every point outside them instead. A walk that meets a
// fault ends the list (the field computation reports the fault).
std::vector<int> CounterClockwiseSeatAreas(const Engine& lv);

// One pass over the grid at current I: walks unevaluated points (combining
// with the stored field by joinOperation), seats them, stores and marks them,
// keeps fieldMin/fieldMax and their places, hands each finished row to
// hooks.rowDone. Polls hooks.interrupted once per point: true -> interrupted
// at once. A walk abandoned at a fault -> abandoned, the point in hand neither
// stored nor marked. No grid (gridReady false) -> failed, nothing polled.
// Allocates nothing of its own.
Outcome GridPass(Engine& lv, float I, const PassHooks& hooks = {});

// The statistics of one pass over the stored table.
struct Statistics {
  int counted = 0;
  int good = 0;
  float mean = 0;        // mA/m
  float percentage = 0;  // % of counted points strictly inside the good band
};

// Points stride, 2 stride, ... up to columns * rows, at trial current It
// (table state open). An empty grid gives all zeros.
Statistics StatisticsAtCurrent(Engine& lv, float It, int stride);

// The stored field combined with a joined loop's H: "+" stored + H, "-" stored - H,
// "&" sqrt(H^2 + stored^2); any other operation acts as "+".
float CombineField(float stored, float H, std::string_view joinOperation);

}  // namespace lusveld
