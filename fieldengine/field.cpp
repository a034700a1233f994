// SPDX-License-Identifier: GPL-3.0-or-later
// The polygon walk and the field of one straight segment. Every intermediate
// is a float, computed in the order written, so that the figures installers
// have checked by hand come out to the digit.
#include "fieldengine/field.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "loopphysics/conductor.h"
#include "loopphysics/constants.h"
#include "loopphysics/counterfield.h"

namespace lusveld {

namespace {

constexpr float kPi = physics::kLusveldPi;

// True when the answer abandons the walk; no one to ask walks on.
bool Abandons(const FaultAnswer& answer, LoopFault fault) { return answer && answer(fault); }

// Which form finds the foot of the perpendicular. A side steeper than 1e12
// (or flatter than 1e-12) is taken as upright (level): its slope form would
// square or divide by that slope past the largest float (corners 1e-40 m
// apart), while the foot moves by less than a micrometre over 100 km.
enum class Direction { upright, level, slanted };
constexpr float kSteepest = 1e12f;

Direction SideDirection(float x0, float y0, float x1, float y1) {
  if (x0 == x1) return Direction::upright;
  if (y0 == y1) return Direction::level;
  const float m = std::fabs((y1 - y0) / (x1 - x0));
  if (!(m < kSteepest)) return Direction::upright;
  if (!(m > 1 / kSteepest)) return Direction::level;
  return Direction::slanted;
}

// Field at (X, Y, h) of the segment (x0, y0) -> (x1, y1) per ampere, and its length.
// The foot of the perpendicular uses the slope form; the sign tests run in
// the order the hand calculations use.
float SegmentField(float x0, float y0, float x1, float y1, float X, float Y, float h, float& L) {
  float xf, yf;
  const Direction direction = SideDirection(x0, y0, x1, y1);
  if (direction == Direction::upright) {
    xf = x1;
    yf = Y;
  } else if (direction == Direction::level) {
    xf = X;
    yf = y1;
  } else {
    const float m = (y1 - y0) / (x1 - x0);
    const float c = y0 - m * x0;
    const float cp = X / m + Y;
    xf = m * (cp - c) / (m * m + 1);
    yf = (c - cp) / (m * m + 1) + cp;
  }
  L = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
  const float d = std::sqrt((X - xf) * (X - xf) + (Y - yf) * (Y - yf));
  const float a0 = std::sqrt((xf - x0) * (xf - x0) + (yf - y0) * (yf - y0));
  const float a1 = std::sqrt((xf - x1) * (xf - x1) + (yf - y1) * (yf - y1));
  // s = a1 only when the foot lies beyond the first corner; L - s then turns
  // negative and the far-end term subtracts, as it should.
  const float s = (L < a1 && a0 < a1) ? a1 : a0;
  float H = physics::SideField(d, s, L, h, kPi);
  if (yf > Y && x0 > x1) {
    H = -H;
  } else if (yf < Y && x0 < x1) {
    H = -H;
  } else if (xf < X && y0 > y1) {
    H = -H;
  } else if (xf > X && y0 < y1) {
    H = -H;
  }
  return H;
}

// The closing row of the loop (row 1), or 0 when its walk would need a
// fault: first corner at 999 or beyond, or no return before an end row.
int SoundLoopClosingRow(const Engine& lv) {
  const auto& rows = lv.loop.rows;
  const float xs = rows[1].x, ys = rows[1].y;
  if (std::fabs(xs) >= kEndX) return 0;
  for (int k = 2; k <= kLoopRows; ++k) {
    if (k >= 3 && rows[k].x == xs && rows[k].y == ys) return k;
    if (rows[k].x == kEndX) return 0;
  }
  return 0;
}

#if defined(__SSE2__)
// SegmentField for four points of one row at once. Each lane does the float
// operations of SegmentField in the same order, and SSE rounds each of them
// as the scalar instructions do, so every lane gives the scalar's bits.
__m128 SegmentField4(float x0, float y0, float x1, float y1, __m128 X, float Yscalar, float h, float L) {
  const __m128 Y = _mm_set1_ps(Yscalar);
  __m128 xf, yf;
  const Direction direction = SideDirection(x0, y0, x1, y1);
  if (direction == Direction::upright) {
    xf = _mm_set1_ps(x1);
    yf = Y;
  } else if (direction == Direction::level) {
    xf = X;
    yf = _mm_set1_ps(y1);
  } else {
    const float m = (y1 - y0) / (x1 - x0);
    const float c = y0 - m * x0;
    const __m128 mv = _mm_set1_ps(m), cv = _mm_set1_ps(c), m2 = _mm_set1_ps(m * m + 1);
    const __m128 cp = _mm_add_ps(_mm_div_ps(X, mv), Y);
    xf = _mm_div_ps(_mm_mul_ps(mv, _mm_sub_ps(cp, cv)), m2);
    yf = _mm_add_ps(_mm_div_ps(_mm_sub_ps(cv, cp), m2), cp);
  }
  auto square = [](__m128 v) { return _mm_mul_ps(v, v); };
  const __m128 x0v = _mm_set1_ps(x0), y0v = _mm_set1_ps(y0), x1v = _mm_set1_ps(x1), y1v = _mm_set1_ps(y1);
  const __m128 Lv = _mm_set1_ps(L);
  const __m128 d = _mm_sqrt_ps(_mm_add_ps(square(_mm_sub_ps(X, xf)), square(_mm_sub_ps(Y, yf))));
  const __m128 a0 = _mm_sqrt_ps(_mm_add_ps(square(_mm_sub_ps(xf, x0v)), square(_mm_sub_ps(yf, y0v))));
  const __m128 a1 = _mm_sqrt_ps(_mm_add_ps(square(_mm_sub_ps(xf, x1v)), square(_mm_sub_ps(yf, y1v))));
  const __m128 beyondFirst = _mm_and_ps(_mm_cmplt_ps(Lv, a1), _mm_cmplt_ps(a0, a1));
  const __m128 s = _mm_or_ps(_mm_and_ps(beyondFirst, a1), _mm_andnot_ps(beyondFirst, a0));
  const __m128 D = _mm_sqrt_ps(_mm_add_ps(_mm_set1_ps(h * h), square(d)));
  const __m128 D2 = square(D);
  const __m128 Ls = _mm_sub_ps(Lv, s);
  const __m128 R1 = _mm_sqrt_ps(_mm_add_ps(D2, square(s)));
  const __m128 R2 = _mm_sqrt_ps(_mm_add_ps(D2, square(Ls)));
  __m128 H = _mm_mul_ps(_mm_mul_ps(d, _mm_add_ps(_mm_div_ps(s, R1), _mm_div_ps(Ls, R2))), _mm_set1_ps(250));
  H = _mm_div_ps(H, _mm_mul_ps(D2, _mm_set1_ps(kPi)));
  const __m128 zero = _mm_setzero_ps();
  const __m128 nonZero =
      _mm_and_ps(_mm_and_ps(_mm_cmpneq_ps(R1, zero), _mm_cmpneq_ps(R2, zero)), _mm_cmpneq_ps(D, zero));
  H = _mm_and_ps(nonZero, H);
  // The four sign tests; the segment's direction is the same for every lane.
  __m128 flip = zero;
  if (x0 > x1) flip = _mm_or_ps(flip, _mm_cmpgt_ps(yf, Y));
  if (x0 < x1) flip = _mm_or_ps(flip, _mm_cmplt_ps(yf, Y));
  if (y0 > y1) flip = _mm_or_ps(flip, _mm_cmplt_ps(xf, X));
  if (y0 < y1) flip = _mm_or_ps(flip, _mm_cmpgt_ps(xf, X));
  return _mm_xor_ps(H, _mm_and_ps(flip, _mm_set1_ps(-0.0f)));
}
#endif

}  // namespace

bool LoopFieldRow(const Engine& lv, std::span<const float> X, float Y, float h, std::span<float> field) {
  const int closingRow = SoundLoopClosingRow(lv);
  if (closingRow == 0 || field.size() < X.size()) return false;
  const auto& rows = lv.loop.rows;
  const std::size_t n = X.size();
#if defined(__SSE2__)
  for (std::size_t j = 0; j < n; j += 4) {
    // The last block is padded with its last point; the spare lanes are dropped.
    alignas(16) float xs[4], out[4];
    for (std::size_t q = 0; q < 4; ++q) xs[q] = X[j + q < n ? j + q : n - 1];
    const __m128 Xv = _mm_load_ps(xs);
    __m128 sum = _mm_setzero_ps();
    for (int k = 2; k <= closingRow; ++k) {
      const float x0 = rows[k - 1].x, y0 = rows[k - 1].y, x1 = rows[k].x, y1 = rows[k].y;
      const float L = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
      sum = _mm_add_ps(sum, SegmentField4(x0, y0, x1, y1, Xv, Y, h, L));
    }
    _mm_store_ps(out, sum);
    for (std::size_t q = 0; q < 4 && j + q < n; ++q) field[j + q] = out[q];
  }
#else
  for (std::size_t j = 0; j < n; ++j) {
    float sum = 0;
    for (int k = 2; k <= closingRow; ++k) {
      float L = 0;
      sum += SegmentField(rows[k - 1].x, rows[k - 1].y, rows[k].x, rows[k].y, X[j], Y, h, L);
    }
    field[j] = sum;
  }
#endif
  return true;
}

LoopField LoopFieldAt(const Engine& lv, float X, float Y, float h, int startRow, const FaultAnswer& fault) {
  LoopField result;
  result.nextRow = startRow;
  // A row number past the table (after a polygon that ran to row 2000) holds
  // no polygon; reading it would run off the table.
  if (startRow < 1 || startRow > kLoopRows) return result;
  const auto& rows = lv.loop.rows;
  float x0 = rows[startRow].x, y0 = rows[startRow].y;
  const float xs = x0, ys = y0;
  if (x0 == kEndX) return result;

  // The loop itself (row 1) closes from row 3 on, as the reader closes it: a
  // first corner written twice is not a loop of one zero-length side.
  const int firstClosing = startRow == 1 ? 3 : startRow + 1;
  // Closing search: the corner count comes from here, even when the walk
  // below has to go past a faulty end.
  int closingRow = kLoopRows;
  bool closed = false;
  int corners = 0;
  for (int k = startRow + 1; k <= kLoopRows; ++k) {
    ++corners;
    if (k >= firstClosing && rows[k].x == xs && rows[k].y == ys) {
      closingRow = k;
      closed = true;
      break;
    }
    if (rows[k].x == kEndX) {
      closingRow = k;
      break;
    }
  }
  if (!closed) Abandons(fault, LoopFault::unclosed);  // the answer does not matter here
  result.cornerCount = corners;

  float fieldSum = 0;
  float perimeter = 0;
  if (std::fabs(x0) >= kEndX && Abandons(fault, LoopFault::firstCorner)) {
    result.abandoned = true;
    return result;
  }
  for (int k = startRow + 1; k <= kLoopRows; ++k) {
    const float x1 = rows[k].x, y1 = rows[k].y;
    if (x1 == kEndX && Abandons(fault, LoopFault::endRowInside)) {
      result.abandoned = true;
      return result;
    }
    float L = 0;
    fieldSum += SegmentField(x0, y0, x1, y1, X, Y, h, L);
    perimeter += L;
    if (k >= firstClosing && x1 == xs && y1 == ys) {
      result.field = fieldSum;
      result.perimeter = perimeter;
      result.nextRow = closingRow + 1;
      return result;
    }
    x0 = x1;
    y0 = y1;
  }
  if (Abandons(fault, LoopFault::pastTable)) {
    result.abandoned = true;
    return result;
  }
  result.field = fieldSum;
  result.perimeter = perimeter;
  result.nextRow = closingRow + 1;
  return result;
}

float CounterFieldCorrection(const Engine& lv, float F, float I) {
  return physics::CounterFieldCorrected(F, lv.design.counterField, I);
}

}  // namespace lusveld
