// SPDX-License-Identifier: GPL-3.0-or-later
// A typed command line as words (SplitCommandLine itself is in interpreter.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace con::interp {

// The words of a command line as the interpreter runs them: split as
// SplitCommandLine does, and "dir/w" or "cd.." read as a command word and its
// argument, as the old interpreter read them.
std::vector<std::string> ParseCommandLine(std::string_view line);

// Whether the words are the prompt's way out (EXIT in any letter case).
bool IsExit(const std::vector<std::string>& words);

}  // namespace con::interp
