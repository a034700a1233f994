// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf naar-dxf: a design's loops, seat areas and field contours, with its
// current, wire and inductance, as a DXF drawing on the architect's plan.
#pragma once
#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace lusdxf {

// args: what follows "naar-dxf" (LUS.lus [--plus|--min|--kwadratisch LUS
// ...] -o LAYOUT.dxf and the options of the field). Exit 0 when written; 1
// for bad input, 2 for a fault of our own, 130 when stopped, each with at
// most one line "lusdxf: ..." on err and nothing written.
int ToDxf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
          const std::atomic<bool>* stop);

}  // namespace lusdxf
