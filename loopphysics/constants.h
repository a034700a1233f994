// SPDX-License-Identifier: GPL-3.0-or-later
// The constants of loop physics, each written once, in the precision and with
// the digits each program has always computed with.
#pragma once
#include <cmath>

namespace physics {

// The field a hearing loop is designed for (IEC 60118-4), mA/m.
inline constexpr float kNominalField = 100;

// The good band around the nominal field: strictly between 50 sqrt 2 and
// 100 sqrt 2 mA/m (3 dB below and above the nominal field).
// These are the floats LUSVELD counts with (std::sqrt(2.0f) * 50.0f and
// * 100.0f, the nearest floats to the exact values); lusrapp widens the same
// floats to double, so a point at the band's edge is judged alike by both.
inline constexpr float kGoodBandLow = 70.71067811865476f;
inline constexpr float kGoodBandHigh = 141.4213562373095f;

// Pi as each program works with it: the loop field has always used 3.1415,
// VERSTK 3.1415926, MEERWDG 4 atan 1 at float precision.
inline constexpr float kLusveldPi = 3.1415f;
inline constexpr float kVerstkPi = 3.1415926f;
inline float MeerwdgPi() { return 4.0f * std::atan(1.0f); }

// MEERWDG sizes its nominal current on the centre field rounded as its hand
// calculation wrote 50 sqrt 2.
inline constexpr float kMeerwdgReferenceField = 70.71f;  // mA/m

// Copper, for the winding resistance of VERSTK and MEERWDG.
inline constexpr float kCopperResistivity = 0.01717f;  // ohm mm2 / m

}  // namespace physics
