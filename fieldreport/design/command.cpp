// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldreport/design/command.h"

#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <new>

#include "console/files/textfile.h"
#include "fieldreport/design/error.h"
#include "manifest/manifest.h"

namespace lusrapp {
namespace {

// Raised by OnStopSignal and read by the work through the pointer RunCommand passes on; nothing
// lowers it again.
std::atomic<bool> stopRequested{false};
volatile sig_atomic_t stopSignal = 0;

// Two plain stores and no more, since a handler may interrupt the program anywhere; the number
// goes in before the flag.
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
  // The zeroed sa_flags leave out SA_RESTART, so a blocking read or write is interrupted instead
  // of silently resumed.
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
  con::SetWorkingFileNames(suite::kWorkingFiles);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = run(args, &stopRequested, ::isatty(2) == 1);
  // Both tests are needed: work that finished before noticing the signal keeps its own status.
  if (status == kExitStopped && stopSignal != 0) {
    // Death by signal skips the usual flush at exit, so buffered output goes out first.
    std::cout.flush();
    // Without the default action restored, raise would merely run OnStopSignal again.
    signal(stopSignal, SIG_DFL);
    raise(stopSignal);
  }
  return status;
}

int Reported(const std::string& program, std::ostream& out, std::ostream& err,
             const std::function<void()>& work) {
  try {
    work();
    // What goes to standard output must arrive there (a full disk, a closed pipe).
    if (out.flush()) return kExitOk;
    err << program << ": schrijffout op de standaarduitvoer\n";
    return kExitBadInput;
  } catch (const Error& e) {
    // An Error with empty text prints nothing and passes on its status alone.
    if (*e.what()) err << program << ": " << e.what() << "\n";
    return e.Status();
  } catch (const con::FileFailure& e) {
    // The failures that reach here are those of the files the program writes.
    err << program << ": " << e.fileName << ": kan niet schrijven"
        << (e.reason.empty() ? "" : ": " + e.reason) << "\n";
    return kExitBadInput;
  } catch (const std::bad_alloc&) {
    err << program << ": interne fout: te weinig geheugen\n";
    return kExitInternal;
  } catch (const std::exception& e) {
    err << program << ": interne fout: " << e.what() << "\n";
    return kExitInternal;
  }
}

}  // namespace lusrapp
