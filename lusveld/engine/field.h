// The vertical field of one polygon of the LoopTable at a point (Biot and
// Savart for straight segments), and the counter-field of reinforcement.
#pragma once
#include <span>

#include "lusveld/engine/state.h"

namespace lusveld {

// What one polygon walk delivers.
struct LoopField {
  float field = 0;       // mA/m at 1 A, signed (clockwise polygon: positive inside)
  int cornerCount = 0;   // rows after startRow up to the closing row; 0 at the end row
  float perimeter = 0;   // m, sum of the segment lengths walked
  int nextRow = 0;       // row after the closing row: where the next polygon starts
  bool abandoned = false;  // the user answered "q" to a FOUT message: no result
};

// Field per ampere of the polygon starting at startRow, at (X, Y) and height h
// above its plane. Writes FOUT 633/632/632a/860 at the cursor and reads an
// answer line when the table is faulty; "q" gives abandoned = true.
// A startRow outside 1..2000 is treated like the end row (field 0, 0 corners).
LoopField LoopFieldAt(Lusveld& lv, float X, float Y, float h, int startRow);

// The loop's field per ampere (the polygon from row 1) at the points
// (X[j], Y) of one grid row, height h: the very values LoopFieldAt gives,
// worked out for several points side by side. Only for a loop whose walk needs
// no FOUT message; otherwise it computes nothing and returns false, and the
// caller walks point by point. field must hold X.size() values.
bool LoopFieldRow(Lusveld& lv, std::span<const float> X, float Y, float h, std::span<float> field);

// F (mA/m at current I) less the counter-field counterField * |I|, towards zero
// from either sign (F >= 0: F - c|I|; F < 0: F + c|I|).
float CounterFieldCorrection(Lusveld& lv, float F, float I);

}  // namespace lusveld
