// SPDX-License-Identifier: GPL-3.0-or-later
// The interpreter's built-in commands: copy, del (erase), dir with its
// switches, type and cd (chdir); command words in any letter case, file
// names matched without regard to letter case.
#pragma once
#include <string>
#include <vector>

#include "console/shell/interpreter_output.h"

namespace con::interp {

// Runs the built-in command that words[0] names, the other words its
// arguments; false when words[0] names none (words is not empty).
bool RunBuiltIn(Out& out, const std::vector<std::string>& words);

}  // namespace con::interp
