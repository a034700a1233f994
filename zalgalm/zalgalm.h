// SPDX-License-Identifier: GPL-3.0-or-later
// ZALGALM: the reverberation time of a hall by Sabine's formula T = 0.16·V / A,
// on one screen form, and the number of seated persons that would bring it to 0.8 s.
#pragma once
#include <array>

#include "console/screen/screen.h"

namespace zalgalm {

// One of the six bounding surfaces, partly covered by another material.
struct Surface {
  float coefficient = 0;       // absorption coefficient of the surface itself
  float percentage = 0;        // % of the surface covered by the other material
  float otherCoefficient = 0;  // absorption coefficient of the other material
  float absorption = 0;        // sabin, as last computed (after the surface's third field)
};

// Ceiling, floor, long side 1 and 2, short side 1 and 2, in the order of the form.
constexpr int kSurfaceCount = 6;

// Every value of the form; all start at 0 and survive a new start.
struct Zalgalm {
  float height = 0;  // m
  float length = 0;  // m
  float width = 0;   // m
  float volume = 0;  // m3
  std::array<Surface, kSurfaceCount> surfaces{};
  float extraSurface = 0;       // m2
  float extraCoefficient = 0;   // absorption coefficient of the extra surface
  float persons = 0;            // at most 4 per m2 of floor
  float total = 0;              // sabin, as last refreshed
  float reverberationTime = 0;  // s, as last refreshed
  float extraPersons = 0;       // persons more that would give 0.8 s, as last refreshed
};

// The whole program: the form, pass after pass, until a stop key.
void RunReverberation(con::Console& c, Zalgalm& z);
// RunReverberation on a fresh state, for main.
void RunReverberationMain(con::Console& c);
// Sabin of a surface of area m2 with coefficient a, of which p % has coefficient b.
float SurfaceAbsorption(float area, float a, float p, float b);
// Sums the absorptions, works out the time and redraws rows 20 to 23.
void RefreshResults(con::Console& c, Zalgalm& z);

}  // namespace zalgalm
