// SPDX-License-Identifier: GPL-3.0-or-later
// The command interpreter: command lines run without a shell. Built-in copy,
// del/erase, dir, type and cd; any other first word names a program, run with
// the other words as its arguments; an empty line opens an interactive prompt.
// Its parts: the words of a line (interpreter_parse), the built-ins
// (interpreter_builtins), starting programs (interpreter_programs) and the
// prompt (interpreter_prompt), with their output (interpreter_output).
#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"

namespace con {

// Runs the command line and waits for it to end; messages go to the screen.
// The line is split into words (SplitCommandLine; "dir/w" and "cd.." also
// part after the command word) and run as RunArguments runs them; an empty
// line opens the interactive prompt.
void RunCommand(Console& c, std::string_view commandLine);

// Runs the built-in or program that argv[0] names with the other words as
// its arguments, each exactly as given (blanks, quotes, semicolons and all:
// nothing is split or read again), and waits for it to end. An empty argv
// runs nothing.
void RunArguments(Console& c, const std::vector<std::string>& argv);

// RunArguments for a command that writes its failure as one line on standard
// error: that line, read through a pipe instead of reaching the terminal, is
// returned (made safe to show; "" when it wrote none), or the message of a
// program that cannot be found or started, for the caller to show where the
// next screen does not wipe it.
std::string RunArgumentsKeepingError(Console& c, const std::vector<std::string>& argv);

// The del of one named file (letter case ignored, no * or ? widening, never a
// folder), with del's own messages on the screen when it finds nothing or
// may not remove it.
void DeleteFile(Console& c, const std::filesystem::path& name);

// The words of a command line: split at blanks and tabs; "double quotes" group
// a word. DOS-style switches stay attached ("*.lus/p" is one word).
std::vector<std::string> SplitCommandLine(std::string_view line);

// The program a command word names: the current directory, then the folder of
// the running program, then PATH; letter case ignored; a name ending in .exe,
// .com or .bat also finds the file without that ending. The suite's own
// programs and scripts (SetSuitePrograms) are taken from the suite's folder
// or its files folder only, so that a file of that name in the working
// folder never runs in their place.
std::optional<std::filesystem::path> FindProgram(std::string_view word);

// The suite's own programs and scripts, as they lie in its folder, handed
// over once at the start; the names must outlive every command.
void SetSuitePrograms(std::span<const std::string_view> names);

// The folder of the suite's own programs and scripts: the folder of the
// running program, or the one SetSuiteFolder gave (empty: back to that).
std::filesystem::path SuiteFolder();
void SetSuiteFolder(std::filesystem::path folder);

// The folder of the suite's own files (LUSVELD.sys, the documents, forms,
// example loop and scripts): <prefix>/share/ringleiding for an installed
// suite, found from the program's folder so that a moved prefix still works;
// in a build tree, where that folder is missing, the program's folder itself.
std::filesystem::path SuiteFilesFolder();

// A suite file a user may keep a copy of: the one in the working folder
// (letter case ignored) when there is one, else the suite's own.
std::filesystem::path WorkingOrSuiteFile(const std::filesystem::path& name);

}  // namespace con
