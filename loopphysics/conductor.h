// SPDX-License-Identifier: GPL-3.0-or-later
// The field of one finite straight conductor, the building block of every
// loop field in the suite (LUSVELD's polygon walk, MEERWDG's rectangle).
#pragma once
#include <cmath>

namespace physics {

// Vertical field per ampere, in mA/m, at height h above a point whose foot on
// the conductor's line lies d from it in the plane and s from the conductor's
// first end; L is the conductor's length. 250 / pi is 1000 / (4 pi): the
// Biot-Savart 1/(4 pi) and A/m -> mA/m. The caller passes its own pi
// (constants.h) and fixes the sign. Every step is
// a float in the order written, so both programs give the same digits as the
// hand calculations. 0 when the point lies on the conductor's line in its plane.
inline float SideField(float d, float s, float L, float h, float pi) {
  const float D = std::sqrt(h * h + d * d);
  const float R1 = std::sqrt(D * D + s * s);
  const float R2 = std::sqrt(D * D + (L - s) * (L - s));
  if (R1 != 0 && R2 != 0 && D != 0) return d * (s / R1 + (L - s) / R2) * 250.0f / (D * D * pi);
  return 0.0f;
}

}  // namespace physics
