// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/interpreter_prompt.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "console/shell/interpreter_builtins.h"
#include "console/shell/interpreter_output.h"
#include "console/shell/interpreter_parse.h"
#include "console/shell/interpreter_programs.h"
#include "console/text/cp437.h"

namespace con::interp {
namespace {

namespace fs = std::filesystem;

// The user's own shell for lines that are no built-ins: COMSPEC, SHELL, sh.
// Taken from the system only: a full path, or a bare name looked up in the
// full paths of PATH, never the working folder.
std::string UserShell() {
  for (const char* var : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(var);
    if (value == nullptr || *value == '\0') continue;
    if (auto found = FindSystemProgram(value)) return found->string();
  }
  return "/bin/sh";
}

std::string Prompt() {
  std::error_code ec;
  return Shown(fs::current_path(ec).string()) + "> ";
}

// On the real terminal, in its ordinary line mode, with standard output.
void InteractiveOnTerminal(Console& c) {
  HandOver handOver(c);
  QuietInterrupts quiet;  // Ctrl-C at our prompt must not end the program
  Out out{};
  // The program's screen stays in view above the prompt, as it did in the old
  // shell: it may carry a notice such as how to come back.
  std::string screen = DumpText(c.screen);
  while (screen.size() >= 2 && screen.substr(screen.size() - 2) == "\n\n") screen.pop_back();
  std::cout << "\n" << screen;
  for (;;) {
    std::cout << Prompt() << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) {
      std::cin.clear();
      std::cout << '\n';
      break;
    }
    auto words = ParseCommandLine(line);
    if (words.empty()) continue;
    if (IsExit(words)) break;
    if (RunBuiltIn(out, words)) {
      std::cout << std::flush;
      continue;
    }
    std::vector<std::string> argv{UserShell(), "-c", line};
    pid_t pid = 0;
    if (Spawn(argv, false, -1, pid) == 0) {
      Wait(pid);
    } else {
      std::cout << kCannotStart << Shown(argv.front()) << '\n';
    }
  }
  std::cout << std::flush;
}

// A shell line whose output is caught and written to the screen model.
void RunCaptured(Console& c, const std::string& line) {
  Out out{&c};
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    Line(out, std::string(kCannotStart) + Shown(line));
    return;
  }
  std::vector<std::string> argv{UserShell(), "-c", line};
  pid_t pid = 0;
  QuietInterrupts quiet;
  int err = Spawn(argv, true, fds[1], pid);
  ::close(fds[1]);
  if (err == 0) {
    LineSplitter lines(out);
    char buffer[4096];
    for (;;) {
      ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      lines.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    lines.Finish();
    Wait(pid);
  } else {
    Line(out, std::string(kCannotStart) + Shown(argv.front()));
  }
  ::close(fds[0]);
}

// Without a terminal (pipe and test): lines typed on the screen model.
void InteractiveOnScreen(Console& c) {
  Out out{&c};
  for (;;) {
    std::string prompt = Prompt();
    // A deep folder must leave room on the row for the typed line.
    if (CharCount(prompt) > 40) prompt = "..." + Shown(prompt.substr(prompt.size() - 37));
    std::string line = InputLine(c, prompt);
    auto words = ParseCommandLine(line);
    if (words.empty()) continue;
    if (IsExit(words)) return;
    out.rowsOnPage = 0;
    if (!RunBuiltIn(out, words)) RunCaptured(c, line);
  }
}

// The program goes on in its own folder whatever cd did at the prompt, so
// that it never reads or writes its files in another one.
class KeepFolder {
 public:
  KeepFolder() : folder_(fs::current_path(ec_)) {}
  ~KeepFolder() {
    if (!ec_) fs::current_path(folder_, ec_);
  }
  KeepFolder(const KeepFolder&) = delete;
  KeepFolder& operator=(const KeepFolder&) = delete;

 private:
  std::error_code ec_;
  fs::path folder_;
};

}  // namespace

void RunPrompt(Console& c) {
  KeepFolder keep;
  if (c.backend->IsTerminal()) {
    InteractiveOnTerminal(c);
  } else {
    InteractiveOnScreen(c);
  }
}

}  // namespace con::interp
