// SPDX-License-Identifier: GPL-3.0-or-later
// The runner every program's main uses: picks the backend, restores the
// terminal on every way out and gives the one-line failure report.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace con {

// The suite's version, one for all its programs.
std::string_view SuiteVersion();

// The answer to a full-screen program's command line before it starts:
// nothing to start it (no arguments); 0 after --help (help on out, then the
// options and exit statuses every full-screen program shares) or
// --version; 2 after one line on err for anything else. command is the
// program's name as it is typed ("lusveld").
std::optional<int> AnswerArguments(const std::vector<std::string>& args, std::string_view command,
                                   std::string_view help, std::ostream& out, std::ostream& err);

// AnswerArguments over main's arguments, then RunProgram when it says start.
int RunProgram(int argc, char** argv, std::string_view command, std::string_view help, const char* programName,
               void (*body)(Console&));

// Runs body on a console for the real terminal (standard input a terminal)
// or the pipe mode (otherwise); returns the exit status for main.
int RunProgram(const char* programName, void (*body)(Console&));

}  // namespace con
