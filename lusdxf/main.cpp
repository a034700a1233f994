// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf: the architect's drawing in as a loop file, the design out as a drawing.
#include <signal.h>

#include <atomic>
#include <iostream>
#include <string>
#include <vector>

#include "console/files/textfile.h"
#include "fieldreport/design/error.h"
#include "lusdxf/program.h"
#include "manifest/manifest.h"

namespace {

// Raised by Ctrl-C (and by a hang-up or a kill): nothing more is written,
// and the signal is then taken as usual.
std::atomic<bool> stopRequested{false};
volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
  stopSignal = signal;
  stopRequested.store(true);
}

}  // namespace

int main(int argc, char** argv) {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
  con::SetWorkingFileNames(suite::kWorkingFiles);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = lusdxf::Run(args, std::cout, std::cerr, &stopRequested);
  if (status == lusrapp::kExitStopped && stopSignal != 0) {
    std::cout.flush();
    signal(stopSignal, SIG_DFL);
    raise(stopSignal);
  }
  return status;
}
