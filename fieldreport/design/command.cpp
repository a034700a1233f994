// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldreport/design/command.h"

#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "console/files/textfile.h"
#include "fieldreport/design/error.h"
#include "manifest/manifest.h"

namespace lusrapp {
namespace {

std::atomic<bool> stopRequested{false};
volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
  stopSignal = signal;
  stopRequested.store(true);
}

}  // namespace

int RunCommand(int argc, char** argv, const CommandRun& run) {
  static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
  con::SetWorkingFileNames(suite::kWorkingFiles);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = run(args, &stopRequested, ::isatty(2) == 1);
  if (status == kExitStopped && stopSignal != 0) {
    std::cout.flush();
    signal(stopSignal, SIG_DFL);
    raise(stopSignal);
  }
  return status;
}

}  // namespace lusrapp
