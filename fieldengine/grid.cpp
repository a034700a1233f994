// SPDX-License-Identifier: GPL-3.0-or-later
// The measuring field, the grid pass over it and the results table.
#include "fieldengine/grid.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "fieldengine/field.h"
#include "fieldengine/map.h"

namespace lusveld {

namespace {

// An empty grid: nothing to walk, nothing to count.
GridDerivation RefuseGrid(Engine& lv, GridDerivation found) {
  lv.field.gridReady = false;
  lv.field.columns = 0;
  lv.field.rows = 0;
  // A missing loop is told from the table itself. All other refusals, a width or height that is
  // not finite included, come out as noHeight.
  found.refusal = lv.loop.loopRowCount == 0 ? GridRefusal::noLoop : GridRefusal::noHeight;
  return found;
}

}  // namespace

GridDerivation DeriveGrid(Engine& lv) {
  MeasuringField& f = lv.field;
  GridDerivation found;
  if (lv.loop.loopRowCount == 0) return RefuseGrid(lv, found);
  const auto& rows = lv.loop.rows;
  // With no rows after the loop, the loop's own corners span the measuring field; otherwise the
  // scan starts at the row just after the loop.
  const int r = lv.loop.extraRowCount == 0 ? 1 : lv.loop.loopRowCount + 1;
  f.xMin = f.xMax = rows[r].x;
  f.yMin = f.yMax = rows[r].y;
  bool ended = false;
  // The scan runs on through all polygons up to the end row, so several seating areas share one
  // bounding box.
  for (int k = r + 1; k <= kLoopRows; ++k) {
    if (rows[k].x == kEndX) {
      ended = true;
      break;
    }
    if (rows[k].x < f.xMin) f.xMin = rows[k].x;
    if (rows[k].x > f.xMax) f.xMax = rows[k].x;
    if (rows[k].y < f.yMin) f.yMin = rows[k].y;
    if (rows[k].y > f.yMax) f.yMax = rows[k].y;
  }
  if (ended) {
    f.width = f.xMax - f.xMin;
    f.height = f.yMax - f.yMin;
  } else {
    found.endRowMissing = true;
  }
  // A zero step would never let the doubling below end nor the grid advance.
  if (!std::isfinite(f.width) || !std::isfinite(f.height)) return RefuseGrid(lv, found);
  // A field 8 m high and 20 m wide starts with steps of 0.2 and 0.4 m. That would need 100
  // columns, so both steps double once, to 0.4 and 0.8 m, giving about 50 columns and 10 rows.
  f.xStep = std::fabs(f.height) / 40;
  f.yStep = 2 * f.xStep;
  if (!(f.xStep > 0)) return RefuseGrid(lv, found);
  while (f.width / f.xStep > 70) {
    f.xStep = 2 * f.xStep;
    f.yStep = 2 * f.yStep;
  }
  // The columns and rows exactly as the pass walks them, by repeated addition;
  // a step lost in the rounding of large coordinates counts as no height.
  f.columns = 0;
  // Points sit at the middle of their cells, half a step in from the edge. Numbering starts at 1,
  // so entry 0 of columnX is not filled here.
  for (float X = f.xMin + f.xStep / 2; X <= f.xMax - f.xStep / 2 && f.columns < kGridColumns;) {
    f.columnX[++f.columns] = X;
    const float next = X + f.xStep;
    if (next == X) return RefuseGrid(lv, found);
    X = next;
  }
  f.rows = 0;
  // Row 1 is the highest Y and the rows run downwards. The small margin drops a row that falls on
  // the lower edge: 8 m high with a yStep of 3.2 m gives Y at 6.4 and 3.2 above yMin, and the
  // third, at about 0, is left out.
  for (float Y = f.yMax - f.yStep / 2; Y >= f.yMin + 0.00001f && f.rows < kGridRows;) {
    f.rowY[++f.rows] = Y;
    const float next = Y - f.yStep;
    if (next == Y) return RefuseGrid(lv, found);
    Y = next;
  }
  // Set only once both lists are whole, because GridPass and StatisticsAtCurrent rely on this flag
  // alone before they use them.
  f.gridReady = true;
  return found;
}

// Each polygon's nextRow is the start of the following one and lies further down the table, so the
// walk must end: a start past the last row gives 0 corners. A field of exactly 0 does not hold the
// point.
SeatTest SeatAt(const Engine& lv, float X, float Y, const FaultAnswer& fault) {
  SeatTest result;
  int start = lv.loop.loopRowCount + 1;
  for (;;) {
    const LoopField seat = LoopFieldAt(lv, X, Y, 0, start, fault);
    if (seat.abandoned) {
      result.abandoned = true;
      return result;
    }
    if (seat.cornerCount <= 2) return result;
    if (seat.field > 0) {
      result.cornerCount = seat.cornerCount;
      return result;
    }
    start = seat.nextRow;
  }
}

std::vector<int> CounterClockwiseSeatAreas(const Engine& lv) {
  std::vector<int> found;
  const FaultAnswer quiet = [](LoopFault) { return true; };
  const LoopTable& t = lv.loop;
  int start = t.loopRowCount + 1;
  for (int n = 1;; ++n) {
    // The point (0, 0) is arbitrary, since only the corner count and nextRow are used.
    const LoopField seat = LoopFieldAt(lv, 0, 0, 0, start, quiet);
    if (seat.abandoned || seat.cornerCount <= 2) return found;
    // Shoelace over the rows walked, the closing row included: positive counter-clockwise.
    double twice = 0;
    // The square (0,0), (1,0), (1,1), (0,1), (0,0) adds 0 + 1 + 1 + 0 = 2, twice its area and
    // positive, so it is listed.
    for (int k = start; k + 1 < seat.nextRow && k + 1 <= kLoopRows; ++k)
      twice += static_cast<double>(t.rows[k].x) * t.rows[k + 1].y -
               static_cast<double>(t.rows[k + 1].x) * t.rows[k].y;
    if (twice > 0) found.push_back(n);
    start = seat.nextRow;
  }
}

Outcome SummariseLoop(Engine& lv, const FaultAnswer& fault) {
  lv.results.state = WorkedOn(lv.results.state);
  lv.results.seatsPresent = false;
  const float h = lv.design.measuringHeight;
  // Only the perimeter and the corner counts are wanted, and neither depends
  // on the point the walks are made at.
  const LoopField loop = LoopFieldAt(lv, 0, 0, h, 1, fault);
  if (loop.abandoned) return Outcome::abandoned;
  lv.design.perimeter = loop.perimeter;
  // The first walk's nextRow leads to the first polygon after the loop. If this second walk is
  // abandoned, the new perimeter is already stored but firstComputation is not set.
  const LoopField first = LoopFieldAt(lv, 0, 0, h, loop.nextRow, fault);
  if (first.abandoned) return Outcome::abandoned;
  if (first.cornerCount >= 3) lv.results.seatsPresent = true;
  lv.computation.firstComputation = true;
  return Outcome::done;
}

void ClearResults(Engine& lv, ClearFields fields) {
  ResultsTable& t = lv.results;
  t.state = TableState::cleared;
  // This mark makes GridPass walk the point again; a fieldPerAmpere that was kept then enters
  // CombineField as the stored value.
  t.seatMark.fill(kNotEvaluated);
  if (fields == ClearFields::clear) t.fieldPerAmpere.fill(0);
}

Outcome GridPass(Engine& lv, float I, const PassHooks& hooks) {
  if (!lv.field.gridReady) return Outcome::failed;
  const MeasuringField& f = lv.field;
  ResultsTable& t = lv.results;
  const DesignState& d = lv.design;
  GridExtremes& e = lv.extremes;
  // If no counted point exceeds the lower limit, these starting values remain and the two places
  // are not updated.
  e.fieldMin = 100000;
  e.fieldMax = 0;
  std::array<std::uint8_t, kGridColumns> characters{};
  std::array<float, kGridColumns> rowField{};
  int i = 0;
  for (int r = 1; r <= f.rows; ++r) {
    const float Y = f.rowY[r];
    // The loop's field for a row with points still open, all at once; a
    // faulty loop is walked point by point, with its messages.
    bool anyOpen = false;
    for (int k = i + 1; k <= i + f.columns; ++k) anyOpen = anyOpen || t.seatMark[k] == kNotEvaluated;
    // columnX counts from 1 and rowField from 0, hence the + 1 here and the col - 1 below.
    const bool rowComputed =
        anyOpen && LoopFieldRow(lv, std::span<const float>(f.columnX.data() + 1, f.columns), Y,
                                d.measuringHeight, std::span<float>(rowField.data(), f.columns));
    for (int col = 1; col <= f.columns; ++col) {
      const float X = f.columnX[col];
      // Polled before i moves on, so pointCount still names the last finished point after an
      // interruption.
      if (hooks.interrupted && hooks.interrupted()) return Outcome::interrupted;
      ++i;
      t.pointCount = i;
      const bool evaluated = t.seatMark[i] != kNotEvaluated;
      float perAmpere;
      if (evaluated) {
        t.state = WorkedOn(t.state);
        perAmpere = t.fieldPerAmpere[i];
      } else {
        float H;
        if (rowComputed) {
          H = rowField[col - 1];
        } else {
          const LoopField loop = LoopFieldAt(lv, X, Y, d.measuringHeight, 1, hooks.fault);
          if (loop.abandoned) return Outcome::abandoned;
          H = loop.field;
        }
        perAmpere = CombineField(t.fieldPerAmpere[i], H, d.joinOperation);
      }
      // The table holds field per ampere, so a pass at another current only multiplies and walks
      // nothing again. No counter-field is taken off here, so the extremes are without it.
      float F = I * perAmpere;
      bool counted = true;
      float mark = t.seatMark[i];
      if (t.seatsPresent) {
        bool inside = false;
        if (evaluated) {
          inside = mark > 0;
        } else {
          const SeatTest seat = SeatAt(lv, X, Y, hooks.fault);
          if (seat.abandoned) return Outcome::abandoned;
          if (seat.cornerCount > 0) {
            inside = true;
            mark = static_cast<float>(seat.cornerCount);
          }
        }
        if (inside) {
          F = std::fabs(F);
        } else {
          // A point outside the seats gets a negative value for its map character and stays out of
          // the extremes.
          F = -std::fabs(F);
          counted = false;
        }
      }
      if (counted) {
        if (d.absoluteMode) F = std::fabs(F);
        // Two separate tests, because the first counted point usually has to set both the maximum
        // and the minimum.
        if (F > d.lowerLimit && F > e.fieldMax) {
          e.fieldMax = F;
          e.maxAt = {X, Y};
        }
        if (F > d.lowerLimit && F < e.fieldMin) {
          e.fieldMin = F;
          e.minAt = {X, Y};
        }
      }
      if (!evaluated) {
        // Stored only now that the point is whole, so an abandoned walk
        // leaves the point as it was.
        t.state = WorkedOn(t.state);
        t.fieldPerAmpere[i] = perAmpere;
        // A stored mark is the corner count inside a seating area, -1 outside them, and 0 when
        // there are none.
        if (mark == kNotEvaluated) mark = t.seatsPresent ? -1.0f : 0.0f;
        t.seatMark[i] = mark;
      }
      const std::optional<std::uint8_t> character = FieldCharacter(lv, F);
      if (!character && hooks.noBand) hooks.noBand();
      characters[col - 1] = character.value_or(' ');
    }
    // The characters buffer is reused for the next row, so a hook that needs them later must copy
    // them.
    if (hooks.rowDone) hooks.rowDone(r, std::span<const std::uint8_t>(characters.data(), f.columns), Y);
  }
  return Outcome::done;
}

Statistics StatisticsAtCurrent(Engine& lv, float It, int stride) {
  Statistics s;
  ResultsTable& t = lv.results;
  t.state = WorkedOn(t.state);
  if (!lv.field.gridReady) return s;
  if (stride < 1) stride = 1;
  const DesignState& d = lv.design;
  const int n = lv.field.columns * lv.field.rows;
  const bool byMagnitude = d.absoluteMode || t.seatsPresent;
  float sum = 0;
  for (int i = stride; i <= n; i += stride) {
    // A negative mark covers both points outside the seats and points not yet evaluated.
    if (t.seatMark[i] < 0 || t.fieldPerAmpere[i] == -999999) continue;
    float F = std::fabs(It * t.fieldPerAmpere[i]);
    F = CounterFieldCorrection(lv, F, It);
    // The correction can push F below zero: 100 less a counter-field of 120 is -20. By magnitude
    // that counts as 20; otherwise the point is left out.
    if (byMagnitude) {
      ++s.counted;
      sum += std::fabs(F);
      if (d.lowerLimit < std::fabs(F) && std::fabs(F) < d.upperLimit) ++s.good;
    } else if (F > 0) {
      ++s.counted;
      sum += F;
      if (d.lowerLimit < F && F < d.upperLimit) ++s.good;
    }
  }
  // With nothing counted, the mean and percentage stay 0 instead of dividing by zero.
  if (s.counted > 0) {
    s.percentage = static_cast<float>(s.good) * 100 / static_cast<float>(s.counted);
    s.mean = sum / static_cast<float>(s.counted);
  }
  return s;
}

float CombineField(float stored, float H, std::string_view joinOperation) {
  if (joinOperation == "-") return stored - H;
  // The root drops both signs: stored -3 with H 4 gives 5.
  if (joinOperation == "&") return std::sqrt(H * H + stored * stored);
  return stored + H;
}

}  // namespace lusveld
