// SPDX-License-Identifier: GPL-3.0-or-later
// The main of a command-line program of the suite (lusrapp, lusplan,
// lusdxf): Ctrl-C, a hang-up or a kill raise the stop flag the work polls,
// so that nothing half is written; when the work ended stopped by such a
// signal, the signal is then taken as usual, so the shell sees how the
// program ended.
#pragma once
#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lusrapp {

using CommandRun = std::function<int(const std::vector<std::string>& args, const std::atomic<bool>* stop,
                                     bool stderrIsTerminal)>;

int RunCommand(int argc, char** argv, const CommandRun& run);

// Runs work and gives the program's exit status: 0 when it ends and what it
// wrote to out arrived there; otherwise one line "PROGRAM: ..." on err, with
// Error's own status, 1 for a file that cannot be written or an output that
// did not arrive, 2 for a fault of our own.
int Reported(const std::string& program, std::ostream& out, std::ostream& err,
             const std::function<void()>& work);

}  // namespace lusrapp
