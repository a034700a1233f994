// SPDX-License-Identifier: GPL-3.0-or-later
// The counter-field of reinforcement (steel in a floor) as the suite corrects
// for it: the field at current I less counterField * |I|, towards zero.
#pragma once
#include <cmath>

namespace physics {

// F is the field at current I (mA/m), counterField in mA/m per ampere.
// LUSVELD works in float, lusrapp in double: the same steps in either.
template <class T>
T CounterFieldCorrected(T F, T counterField, T I) {
  return F >= 0 ? F - counterField * std::abs(I) : F + counterField * std::abs(I);
}

}  // namespace physics
