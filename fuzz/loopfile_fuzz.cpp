// SPDX-License-Identifier: GPL-3.0-or-later
// The loop file reader on any text. A file it takes must hold what the engine
// relies on (a closed loop, finite coordinates within 100 km, an end row), and
// the field and the grid computed from it must stay finite; a file it refuses
// must leave the previous loop as it was. Its text written back reads as the
// same loop, unless a corner has x = 999 (the writer stops at the first).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "console/files/textfile.h"
#include "fieldengine/field.h"
#include "fieldengine/grid.h"
#include "fieldengine/loopfile.h"
#include "fieldengine/map.h"
#include "fuzz/require.h"

namespace {

using fuzz::Require;
using lusveld::kEndX;
using lusveld::kLoopRows;

constexpr float kLimit = 100000;  // m, the reader's bound on a coordinate

bool Within(float v) { return std::isfinite(v) && std::fabs(v) <= kLimit; }

void CheckWrittenBack(const lusveld::Engine& lv, int end) {
  const lusveld::LoopTable& t = lv.loop;
  for (int k = 1; k < end; ++k)
    if (t.rows[k].x == kEndX) return;
  const std::string text = lusveld::LoopText(std::span(t.rows).subspan(1, kLoopRows));
  auto again = std::make_unique<lusveld::Engine>();
  con::TextReader reader = con::TextReader::FromText(text);
  Require(lusveld::ReadLoopText(*again, reader).read, "the written loop reads");
  const lusveld::LoopTable& u = again->loop;
  Require(u.loopRowCount == t.loopRowCount && u.extraRowCount == t.extraRowCount &&
              again->design.loopChecksum == lv.design.loopChecksum,
          "the written loop has the same rows and checksum");
  for (int k = 1; k <= end; ++k)
    Require(u.rows[k].x == t.rows[k].x && u.rows[k].y == t.rows[k].y, "the written loop has the same rows");
}

void CheckTaken(lusveld::Engine& lv) {
  const lusveld::LoopTable& t = lv.loop;
  const int n = t.loopRowCount;
  Require(n >= 3 && n <= kLoopRows, "the loop has 3 to 2000 rows");
  Require(t.rows[n].x == t.rows[1].x && t.rows[n].y == t.rows[1].y, "the loop closes on its first corner");
  const int end = n + t.extraRowCount + 1;
  Require(t.extraRowCount >= 0 && end <= kLoopRows, "the end row lies within the table");
  for (int k = 1; k < end; ++k)
    Require(Within(t.rows[k].x) && Within(t.rows[k].y), "every row within 100 km");
  Require(t.rows[end].x == kEndX && Within(t.rows[end].y), "the end row is 999,y");
  Require(std::isfinite(lv.design.loopChecksum), "the checksum is finite");
  CheckWrittenBack(lv, end);

  const lusveld::MeasuringField& f = lv.field;
  Require(std::isfinite(f.xMin) && std::isfinite(f.xMax) && std::isfinite(f.yMin) && std::isfinite(f.yMax) &&
              f.xMin <= f.xMax && f.yMin <= f.yMax,
          "the measuring field is a finite rectangle");
  if (f.gridReady) {
    // A field narrower than one step has no column: a grid with nothing to walk.
    Require(
        f.columns >= 0 && f.columns <= lusveld::kGridColumns && f.rows >= 0 && f.rows <= lusveld::kGridRows,
        "the grid fits the results table");
    for (int c = 1; c <= f.columns; ++c) Require(std::isfinite(f.columnX[c]), "grid columns finite");
    for (int r = 1; r <= f.rows; ++r) Require(std::isfinite(f.rowY[r]), "grid rows finite");
  }
  // The field above the loop's first corner and above the middle of the
  // measuring field: one walk each, as the grid pass makes them.
  const float points[][2] = {{t.rows[1].x, t.rows[1].y}, {(f.xMin + f.xMax) / 2, (f.yMin + f.yMax) / 2}};
  for (const auto& p : points) {
    const lusveld::LoopField loop = lusveld::LoopFieldAt(lv, p[0], p[1], lv.design.measuringHeight, 1);
    Require(std::isfinite(loop.field) && std::isfinite(loop.perimeter), "the loop's field is finite");
    lusveld::SeatAt(lv, p[0], p[1]);
  }
  lusveld::SummariseLoop(lv);
  Require(std::isfinite(lv.design.perimeter), "the perimeter is finite");
  // A whole grid pass and its statistics, for files small enough to walk
  // quickly (the fuzzer's own are mostly that).
  if (n + t.extraRowCount > 40) return;
  lusveld::LoadDefaultTable(lv);
  lusveld::GridPass(lv, 1);
  const int gridPoints = f.columns * f.rows;
  Require(lv.results.pointCount >= 0 && lv.results.pointCount <= gridPoints,
          "the pass stays within the grid");
  for (int k = 1; k <= lv.results.pointCount; ++k)
    Require(std::isfinite(lv.results.fieldPerAmpere[k]), "every stored field is finite");
  const lusveld::Statistics s = lusveld::StatisticsAtCurrent(lv, 1, 1);
  Require(std::isfinite(s.mean) && s.percentage >= 0 && s.percentage <= 100 && s.good <= s.counted,
          "the statistics are a mean and a percentage");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto lv = std::make_unique<lusveld::Engine>();
  // A loop read before, which a refused file must leave alone.
  lv->loop.rows[1] = {1, 2};
  lv->loop.loopRowCount = 7;
  lv->loop.extraRowCount = 3;
  lv->design.loopChecksum = 42;
  con::TextReader reader = con::TextReader::FromText(std::string(reinterpret_cast<const char*>(data), size));
  if (lusveld::ReadLoopText(*lv, reader).read) {
    CheckTaken(*lv);
  } else {
    Require(lv->loop.rows[1].x == 1 && lv->loop.rows[1].y == 2 && lv->loop.rows[2].x == 0 &&
                lv->loop.loopRowCount == 7 && lv->loop.extraRowCount == 3 && lv->design.loopChecksum == 42,
            "a refused file leaves the previous loop");
  }
  return 0;
}
