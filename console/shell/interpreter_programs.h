// SPDX-License-Identifier: GPL-3.0-or-later
// Starting programs: a command word looked up as a program (FindProgram in
// interpreter.h), run as a child with its arguments as they are, no shell
// between, while the terminal is handed over to it.
#pragma once
#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"

namespace con::interp {

inline constexpr std::string_view kCannotStart = "Programma kan niet worden gestart: ";

// While a child runs, Ctrl-C and Ctrl-\ on the terminal are for the child alone.
class QuietInterrupts {
 public:
  QuietInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt_);
    sigaction(SIGQUIT, &ignore, &oldQuit_);
  }
  ~QuietInterrupts() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGQUIT, &oldQuit_, nullptr);
  }
  QuietInterrupts(const QuietInterrupts&) = delete;
  QuietInterrupts& operator=(const QuietInterrupts&) = delete;

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldQuit_ {};
};

// Gives the terminal back to the screen model on every way out.
class HandOver {
 public:
  explicit HandOver(Console& c) : c_(c) {
    Show(c_);
    c_.backend->Suspend(c_);
  }
  ~HandOver() { c_.backend->Resume(c_); }
  HandOver(const HandOver&) = delete;
  HandOver& operator=(const HandOver&) = delete;

 private:
  Console& c_;
};

// Starts argv[0] (a path) with the arguments as they are; standard input
// from /dev/null with nullInput, standard output and error to outputFd when
// it is not -1, standard error alone to errorFd when that is not -1.
// Returns 0 or the errno.
int Spawn(const std::vector<std::string>& argv, bool nullInput, int outputFd, pid_t& pid, int errorFd = -1);

// Waits for the child to end; its wait status, or -1.
int Wait(pid_t pid);

// Runs the program that argv[0] names (FindProgram) with the other words as
// its arguments and waits for it; the screen says when there is no such
// program or it cannot be started. With lastError, the program's standard
// error is read through a pipe instead, and its last line that is not blank
// (or the screen's message) is kept there, made safe to show.
void RunProgram(Console& c, const std::vector<std::string>& argv, std::string* lastError = nullptr);

// A program of the system: a full path as it is, a bare name in the full
// paths of PATH; nothing from the working folder.
std::optional<std::filesystem::path> FindSystemProgram(std::string_view word);

}  // namespace con::interp
