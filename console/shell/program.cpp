// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/program.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "console/files/textfile.h"
#include "console/screen/terminal.h"
#include "console/shell/interpreter.h"

namespace con {
namespace {

// SIGTERM, SIGHUP and an outside SIGINT still give the terminal back, and
// leave no temporary of a write under way.
extern "C" void OnSignal(int sig) {
  RemoveOpenTemporaries();
  RestoreTerminal();
  _exit(128 + sig);
}

// All 25 rows for a pipe; on a terminal the empty rows at the bottom are left
// out, so that the shell's prompt does not scroll the last screen away.
void WriteScreen(const Console& c, bool terminal) {
  std::string text = DumpText(c.screen);
  if (terminal)
    while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n')
      text.pop_back();
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// An argument as it may be echoed to a terminal: control codes become '?'.
std::string Echoed(std::string_view arg) {
  std::string out(arg);
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
  return out;
}

}  // namespace

// SUITE_VERSION: the version of the project, given by the build.
std::string_view SuiteVersion() { return SUITE_VERSION; }

namespace {

// What every full-screen program's help ends with: its two options and the
// exit statuses RunProgram gives.
constexpr std::string_view kHelpTail = R"(
Opties:
  --help        deze hulp tonen en stoppen
  --version     de versie van de suite tonen en stoppen

Afloopstatus:
  0   gewoon einde, of na --help en --version
  1   een fout die het programma stopte (de melding staat op standaardfout)
  2   een onbekend argument
)";

}  // namespace

std::optional<int> AnswerArguments(const std::vector<std::string>& args, std::string_view command,
                                   std::string_view help, std::ostream& out, std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && args[0] == "--help") {
    out << help << kHelpTail;
    return out.flush() ? 0 : 1;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << command << " (ringleiding) " << SuiteVersion() << '\n';
    return out.flush() ? 0 : 1;
  }
  const bool known = args[0] == "--help" || args[0] == "--version";
  err << command << ": " << (known ? "te veel argumenten" : "onbekend argument '" + Echoed(args[0]) + "'")
      << "; het programma kent alleen --help en --version\n";
  return 2;
}

void UseManifest(const Manifest& suite) {
  SetSuitePrograms(suite.programs);
  SetWorkingFileNames(suite.workingFiles);
}

int RunProgram(const Manifest& suite, int argc, char** argv, std::string_view command, std::string_view help,
               const char* programName, void (*body)(Console&)) {
  UseManifest(suite);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (auto status = AnswerArguments(args, command, help, std::cout, std::cerr)) return *status;
  return RunProgram(programName, body);
}

int RunProgram(const char* programName, void (*body)(Console&)) {
  std::setlocale(LC_ALL, "");
  // The block and line characters need a UTF-8 terminal encoding; a bare C
  // locale would show them as blanks.
  if (std::string(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(sig, OnSignal);
  // What a run killed while it saved left behind is cleared before anything is written.
  RemoveStaleTemporaries();
  bool terminal = isatty(0) && isatty(1);
  std::unique_ptr<Console> c;
  std::string report;
  int status = 0;
  try {
    c = std::make_unique<Console>(terminal ? MakeTerminalBackend() : MakePipeBackend());
    body(*c);
  } catch (const ProgramExit& e) {
    status = e.status;
  } catch (const Failure& f) {
    report = std::string(programName) + ": fout: " + f.what() + " (in " + f.place + ")";
    status = 1;
  } catch (const std::exception& e) {
    report = std::string(programName) + ": fout: " + e.what() + " (plaats onbekend)";
    status = 1;
  } catch (...) {
    report = std::string(programName) + ": fout: onbekende fout (plaats onbekend)";
    status = 1;
  }
  if (c) c->backend.reset();  // gives the terminal back
  RestoreTerminal();
  // The last screen stays readable after the program has ended.
  if (c) WriteScreen(*c, terminal);
  if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
  return status;
}

}  // namespace con
