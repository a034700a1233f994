// The measuring field, the grid pass over it and the results table.
#include "lusveld/engine/grid.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "lusveld/engine/field.h"
#include "lusveld/engine/map.h"

namespace lusveld {

namespace {

constexpr std::string_view kNoEndRow = "te veel x y coordinaten of EIND 999 999 ontbreekt .";
constexpr std::string_view kNoHeight =
    "Meetveld heeft geen hoogte: voeg stoelvakken of punten toe in LUSVELD.LUS.";
constexpr std::string_view kNoLoop = "Geen lus ingelezen: maak of laad eerst een lus (new of load).";
constexpr std::string_view kCacheFault = "fout 11111 in cache";

// Why there is no grid, on the message row. No line end: on row 24 it would
// scroll the title away; the cursor goes back to where it stood, so that what
// the caller writes next (the help at start) lands where it belongs.
void ShowNoGrid(Lusveld& lv) {
  con::Console& c = lv.con;
  const int row = c.screen.row, column = c.screen.column;
  con::Locate(c, 24, 1);
  con::PrintText(c, std::string(79, ' '));
  con::Locate(c, 24, 1);
  con::PrintText(c, lv.loop.loopRowCount == 0 ? kNoLoop : kNoHeight);
  con::Locate(c, row, column);
}

// An empty grid: nothing to walk, nothing to count.
bool RefuseGrid(Lusveld& lv) {
  lv.field.gridReady = false;
  lv.field.columns = 0;
  lv.field.rows = 0;
  ShowNoGrid(lv);
  return false;
}

bool IsInterruptKey(const std::string& key) { return key == "\x1b" || key == "\x03"; }

}  // namespace

bool DeriveGrid(Lusveld& lv) {
  MeasuringField& f = lv.field;
  if (lv.loop.loopRowCount == 0) return RefuseGrid(lv);
  const auto& rows = lv.loop.rows;
  const int r = lv.loop.extraRowCount == 0 ? 1 : lv.loop.loopRowCount + 1;
  f.xMin = f.xMax = rows[r].x;
  f.yMin = f.yMax = rows[r].y;
  bool ended = false;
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
    con::PrintText(lv.con, kNoEndRow);
    con::EndLine(lv.con);
  }
  // A zero step would never let the doubling below end nor the grid advance.
  if (!std::isfinite(f.width) || !std::isfinite(f.height)) return RefuseGrid(lv);
  f.xStep = std::fabs(f.height) / 40;
  f.yStep = 2 * f.xStep;
  if (!(f.xStep > 0)) return RefuseGrid(lv);
  while (f.width / f.xStep > 70) {
    f.xStep = 2 * f.xStep;
    f.yStep = 2 * f.yStep;
  }
  // The columns and rows exactly as the pass walks them, by repeated addition;
  // a step lost in the rounding of large coordinates counts as no height.
  f.columns = 0;
  for (float X = f.xMin + f.xStep / 2; X <= f.xMax - f.xStep / 2 && f.columns < kGridColumns;) {
    f.columnX[++f.columns] = X;
    const float next = X + f.xStep;
    if (next == X) return RefuseGrid(lv);
    X = next;
  }
  f.rows = 0;
  for (float Y = f.yMax - f.yStep / 2; Y >= f.yMin + 0.00001f && f.rows < kGridRows;) {
    f.rowY[++f.rows] = Y;
    const float next = Y - f.yStep;
    if (next == Y) return RefuseGrid(lv);
    Y = next;
  }
  f.gridReady = true;
  return true;
}

Outcome SummariseLoop(Lusveld& lv) {
  lv.results.resultsMode = ResultsMode::off;
  lv.results.seatsPresent = false;
  const float h = lv.design.measuringHeight;
  const LoopField loop = LoopFieldAt(lv, lv.lastPoint.x, lv.lastPoint.y, h, 1);
  if (loop.abandoned) return Outcome::abandoned;
  lv.design.perimeter = loop.perimeter;
  const LoopField first = LoopFieldAt(lv, lv.lastPoint.x, lv.lastPoint.y, h, loop.nextRow);
  if (first.abandoned) return Outcome::abandoned;
  if (first.cornerCount >= 3) lv.results.seatsPresent = true;
  lv.computation.firstComputation = true;
  return Outcome::done;
}

void ClearResults(Lusveld& lv) {
  ResultsTable& t = lv.results;
  t.resultsMode = ResultsMode::clear;
  t.seatMark.fill(kNotEvaluated);
  const std::string& w = lv.design.commandWord;
  // Only a join builds on the stored fields. After shell the working file is
  // read afresh, so keeping them would add its loop to fields that already
  // hold it: joined loops have to be joined again after a visit to the shell.
  if (w == "rot" || w == "h" || w == "load" || w == "ted" || w == "shell") t.fieldPerAmpere.fill(0);
}

float ResultsTableOperation(Lusveld& lv, int i, float value) {
  ResultsTable& t = lv.results;
  if (i < 1 || i > kResultPoints) return 0;
  switch (t.resultsMode) {
    case ResultsMode::lookUp:
    case ResultsMode::statistics:
      break;
    case ResultsMode::store:
      t.fieldPerAmpere[i] = value;
      break;
    case ResultsMode::markEvaluated:
      t.seatMark[i] = value;
      break;
    case ResultsMode::clear:
      ClearResults(lv);
      break;
    default:
      // Only a fault of our own gets here; say so and carry on reading.
      con::PrintText(lv.con, kCacheFault);
      con::EndLine(lv.con);
      con::InputLine(lv.con, "", true);
      break;
  }
  return t.fieldPerAmpere[i];
}

Outcome GridPass(Lusveld& lv, float I) {
  if (!lv.field.gridReady) {
    ShowNoGrid(lv);
    return Outcome::failed;
  }
  const MeasuringField& f = lv.field;
  ResultsTable& t = lv.results;
  const DesignState& d = lv.design;
  GridExtremes& e = lv.extremes;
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
    const bool rowComputed =
        anyOpen && LoopFieldRow(lv, std::span<const float>(f.columnX.data() + 1, f.columns), Y,
                                d.measuringHeight, std::span<float>(rowField.data(), f.columns));
    for (int col = 1; col <= f.columns; ++col) {
      const float X = f.columnX[col];
      const std::string key = con::InKey(lv.con);
      if (IsInterruptKey(key)) {
        lv.computation.lastKey = key;
        return Outcome::interrupted;
      }
      ++i;
      t.pointCount = i;
      lv.lastPoint = {X, Y};
      const bool evaluated = t.seatMark[i] != kNotEvaluated;
      float perAmpere;
      if (evaluated) {
        t.resultsMode = ResultsMode::lookUp;
        perAmpere = ResultsTableOperation(lv, i);
      } else {
        float H;
        if (rowComputed) {
          H = rowField[col - 1];
        } else {
          const LoopField loop = LoopFieldAt(lv, X, Y, d.measuringHeight, 1);
          if (loop.abandoned) return Outcome::abandoned;
          H = loop.field;
        }
        perAmpere = CombineField(lv, t.fieldPerAmpere[i], H, d.joinOperation);
      }
      float F = I * perAmpere;
      bool counted = true;
      float mark = t.seatMark[i];
      if (t.seatsPresent) {
        bool inside = false;
        if (evaluated) {
          inside = mark > 0;
        } else {
          // The seating areas in table order; a polygon of two corners or
          // fewer (or the end row) ends the list. Such a polygon encloses
          // nothing, so its rounding noise must not seat a point.
          int start = lv.loop.loopRowCount + 1;
          for (;;) {
            const LoopField seat = LoopFieldAt(lv, X, Y, 0, start);
            if (seat.abandoned) return Outcome::abandoned;
            if (seat.cornerCount <= 2) break;
            if (seat.field > 0) {
              inside = true;
              mark = static_cast<float>(seat.cornerCount);
              break;
            }
            start = seat.nextRow;
          }
        }
        if (inside) {
          F = std::fabs(F);
        } else {
          F = -std::fabs(F);
          counted = false;
        }
      }
      if (counted) {
        if (d.absoluteMode) F = std::fabs(F);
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
        t.resultsMode = ResultsMode::store;
        ResultsTableOperation(lv, i, perAmpere);
        if (mark == kNotEvaluated) mark = t.seatsPresent ? -1.0f : 0.0f;
        t.resultsMode = ResultsMode::markEvaluated;
        ResultsTableOperation(lv, i, mark);
      }
      characters[col - 1] = FieldCharacter(lv, F);
    }
    DrawMapRow(lv, r, std::span<const std::uint8_t>(characters.data(), f.columns), Y);
  }
  return Outcome::done;
}

Statistics StatisticsAtCurrent(Lusveld& lv, float It, int stride) {
  Statistics s;
  ResultsTable& t = lv.results;
  t.resultsMode = ResultsMode::statistics;
  if (!lv.field.gridReady) return s;
  if (stride < 1) stride = 1;
  const DesignState& d = lv.design;
  const int n = lv.field.columns * lv.field.rows;
  const bool byMagnitude = d.absoluteMode || t.seatsPresent;
  float sum = 0;
  for (int i = stride; i <= n; i += stride) {
    if (t.seatMark[i] < 0 || t.fieldPerAmpere[i] == -999999) continue;
    float F = std::fabs(It * t.fieldPerAmpere[i]);
    F = CounterFieldCorrection(lv, F, It);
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
  if (s.counted > 0) {
    s.percentage = static_cast<float>(s.good) * 100 / static_cast<float>(s.counted);
    s.mean = sum / static_cast<float>(s.counted);
  }
  return s;
}

float CombineField(Lusveld&, float stored, float H, std::string_view joinOperation) {
  if (joinOperation == "-") return stored - H;
  if (joinOperation == "&") return std::sqrt(H * H + stored * stored);
  return stored + H;
}

}  // namespace lusveld
