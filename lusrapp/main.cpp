// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp: the fine field map of a loop design, from the command line.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <string>
#include <vector>

#include "console/files/textfile.h"
#include "lusrapp/program.h"
#include "manifest/manifest.h"

namespace {

// Raised by Ctrl-C (and by a hang-up or a kill): the map stops at the next
// piece of a row, the CSV's temporary is removed, and the signal is then
// taken as usual, so the shell sees how the program ended.
std::atomic<bool> stopRequested{false};
volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
  stopSignal = signal;
  stopRequested.store(true);
}

}  // namespace

int main(int argc, char** argv) {
  static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);

  con::SetWorkingFileNames(suite::kWorkingFiles);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = lusrapp::Run(args, std::cout, std::cerr, &stopRequested, ::isatty(2) == 1);
  if (status == lusrapp::kExitStopped && stopSignal != 0) {
    std::cout.flush();
    signal(stopSignal, SIG_DFL);
    raise(stopSignal);
  }
  return status;
}
