// SPDX-License-Identifier: GPL-3.0-or-later
// The runner every program's main uses: picks the backend, restores the
// terminal on every way out and gives the one-line failure report.
#pragma once
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"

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

// What a suite hands its console: its own programs and scripts (the shell
// runs them from the suite's folder only) and its working files (a new one
// is written in the form given). The names must outlive the program.
struct Manifest {
  std::span<const std::string_view> programs;
  std::span<const std::string_view> workingFiles;
};
void UseManifest(const Manifest& suite);

// UseManifest, AnswerArguments over main's arguments, then RunProgram when it says start.
int RunProgram(const Manifest& suite, int argc, char** argv, std::string_view command, std::string_view help,
               const char* programName, void (*body)(Console&));

// Runs body on a console for the real terminal (standard input a terminal)
// or the pipe mode (otherwise); returns the exit status for main.
int RunProgram(const char* programName, void (*body)(Console&));

}  // namespace con
