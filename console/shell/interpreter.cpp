// SPDX-License-Identifier: GPL-3.0-or-later
// The interpreter's front: a command line, or the words of one, to the
// built-in command, the program or the prompt that it names.
#include "console/shell/interpreter.h"

#include "console/shell/interpreter_builtins.h"
#include "console/shell/interpreter_output.h"
#include "console/shell/interpreter_parse.h"
#include "console/shell/interpreter_programs.h"
#include "console/shell/interpreter_prompt.h"

namespace con {

void RunCommand(Console& c, std::string_view commandLine) {
  std::vector<std::string> words = interp::ParseCommandLine(commandLine);
  if (words.empty()) {
    interp::RunPrompt(c);
    return;
  }
  RunArguments(c, words);
}

namespace {

void RunWords(Console& c, const std::vector<std::string>& argv, std::string* lastError) {
  // Nothing to leave outside the prompt loop, and no prompt for no words: a
  // caller's empty list is no request for a shell.
  if (argv.empty() || interp::IsExit(argv)) return;
  interp::Out out{&c};
  if (interp::RunBuiltIn(out, argv)) return;
  interp::RunProgram(c, argv, lastError);
}

}  // namespace

void RunArguments(Console& c, const std::vector<std::string>& argv) { RunWords(c, argv, nullptr); }

std::string RunArgumentsKeepingError(Console& c, const std::vector<std::string>& argv) {
  std::string lastError;
  RunWords(c, argv, &lastError);
  return lastError;
}

}  // namespace con
