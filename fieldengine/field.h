// SPDX-License-Identifier: GPL-3.0-or-later
// The vertical field of one polygon of the LoopTable at a point (Biot and
// Savart for straight segments), and the counter-field of reinforcement.
#pragma once
#include <span>

#include "fieldengine/hooks.h"
#include "fieldengine/state.h"

namespace lusveld {

// What one polygon walk delivers.
struct LoopField {
  float field = 0;         // mA/m at 1 A, signed (clockwise polygon: positive inside)
  int cornerCount = 0;     // rows after startRow up to the closing row; 0 at the end row
  float perimeter = 0;     // m, sum of the segment lengths walked
  int nextRow = 0;         // row after the closing row: where the next polygon starts
  bool abandoned = false;  // the fault answer abandoned the walk: no result
};

// Field per ampere of the polygon starting at startRow, at (X, Y) and height h
// above its plane. Asks `fault` at each fault of the table as the walk meets
// it; an answer that abandons gives abandoned = true.
// A startRow outside 1..2000 is treated like the end row (field 0, 0 corners).
LoopField LoopFieldAt(const Engine& lv, float X, float Y, float h, int startRow,
                      const FaultAnswer& fault = {});

// The loop's field per ampere (the polygon from row 1) at the points
// (X[j], Y) of one grid row, height h: the very values LoopFieldAt gives,
// worked out for several points side by side. Only for a loop whose walk meets
// no fault; otherwise it computes nothing and returns false, and the
// caller walks point by point. field must hold X.size() values.
bool LoopFieldRow(const Engine& lv, std::span<const float> X, float Y, float h, std::span<float> field);

// F (mA/m at current I) less the counter-field counterField * |I|, towards zero
// from either sign (F >= 0: F - c|I|; F < 0: F + c|I|).
float CounterFieldCorrection(const Engine& lv, float F, float I);

}  // namespace lusveld
