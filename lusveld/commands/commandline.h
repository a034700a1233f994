// SPDX-License-Identifier: GPL-3.0-or-later
// Commands for the command interpreter run on names the user typed, and the
// checks those names pass first: a typed name is only ever one file name,
// never a piece of a command.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"

namespace lusveld {

// Runs the words as one command of the interpreter (con::RunArguments): the
// first names the built-in or program, each other word reaches it as one
// argument however it is spelt. A word holding a line end (CR or LF) is
// refused: nothing is run, that is said on the screen and false returned.
bool RunCommandWords(con::Console& c, const std::vector<std::string>& words);

// Whether the name can stand for one file in a command line: no double quote,
// and no * or ?, which the interpreter's copy and del would widen to many files.
bool IsPlainFileName(std::string_view name);

// Whether the file can be opened for reading (letter case ignored).
bool CanOpenForReading(const std::filesystem::path& name);

// Whether both files hold the same bytes (letter case of the names ignored).
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace lusveld
