// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf naar-dxf: a designed loop and its field as a drawing for the
// architect and the electrician.
#pragma once
#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace lusdxf {

// args: the arguments after "naar-dxf"; exit status as lusrapp's.
int ToDxf(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
          const std::atomic<bool>* stop);

}  // namespace lusdxf
