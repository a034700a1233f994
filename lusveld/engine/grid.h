// The measuring field and its grid, the results table per grid point, the
// grid pass that fills and reads it, and the statistics at a trial current.
#pragma once
#include <string_view>

#include "lusveld/engine/state.h"

namespace lusveld {

// Derives the MeasuringField and the grid (columns, rows, their X and Y) from
// the rows after the loop (or the loop itself when there are none). A field of
// zero height gets a one-line message on row 24 and an empty grid
// (gridReady false); returns whether a grid was made.
bool DeriveGrid(Lusveld& lv);

// After a read: perimeter of the loop, seatsPresent, firstComputation := true.
// Uses lv.lastPoint and resultsMode off. Abandoned when "q" answers a FOUT.
Outcome SummariseLoop(Lusveld& lv);

// resultsMode := clear; every seatMark := -888888; every fieldPerAmpere := 0
// as well when commandWord is "rot", "h", "load", "ted" or "shell".
void ClearResults(Lusveld& lv);

// One pass over the grid at current I: walks unevaluated points (combining
// with the stored field by joinOperation), seats them, stores and marks them,
// keeps fieldMin/fieldMax and their places, draws each finished row.
// Polls InKey once per point: Esc or Ctrl-C -> interrupted at once (the key
// is left in computation.lastKey). "q" to a FOUT -> abandoned, the point in
// hand neither stored nor marked. No grid (gridReady false) -> failed, with
// the message on row 24. Allocates nothing of its own.
Outcome GridPass(Lusveld& lv, float I);

// The statistics of one pass over the stored table.
struct Statistics {
  int counted = 0;
  int good = 0;
  float mean = 0;        // mA/m
  float percentage = 0;  // % of counted points strictly inside the good band
};

// Points stride, 2 stride, ... up to columns * rows, at trial current It
// (resultsMode := statistics). An empty grid gives all zeros.
Statistics StatisticsAtCurrent(Lusveld& lv, float It, int stride);

// The table operation selected by resultsMode on point i: lookUp and statistics
// return fieldPerAmpere[i]; store sets it to value; markEvaluated sets seatMark[i]
// to value; clear runs ClearResults. Any other mode writes "fout 11111 in cache",
// reads an answer line and acts as lookUp. Returns fieldPerAmpere[i] afterwards.
float ResultsTableOperation(Lusveld& lv, int i, float value = 0);

// The stored field combined with a joined loop's H: "+" stored + H, "-" stored - H,
// "&" sqrt(H^2 + stored^2); any other operation acts as "+".
float CombineField(Lusveld& lv, float stored, float H, std::string_view joinOperation);

}  // namespace lusveld
