// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf naar-lus: the hall's outline and seat areas of an architect's DXF
// drawing as a LUSVELD loop file, and the shift that puts it back.
#pragma once
#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "lusdxf/dxfshapes.h"

namespace lusdxf {

struct Xy {
  double x = 0, y = 0;  // m
};
using Ring = std::vector<Xy>;  // a closed shape, its first corner not repeated

// No straight piece of an arc lies farther than this from the arc.
inline constexpr double kMostChordError = 0.05;  // m
// Line ends this close are one corner.
inline constexpr double kJoinDistance = 0.001;  // m

// The closed shapes of a layer in metres (metresPerUnit the drawing's unit):
// closed polylines (a last corner on the first closes one too), circles, and
// chains of lines, arcs and open polylines that close; arcs and bulges as
// straight pieces within kMostChordError of the curve.
std::vector<Ring> ClosedShapes(const DxfLayer& layer, double metresPerUnit);

// args: the arguments after "naar-lus"; exit status as lusrapp's.
int ToLus(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
          const std::atomic<bool>* stop);

}  // namespace lusdxf
