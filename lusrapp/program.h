// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp as a whole: the command line in, the fine map out.
#pragma once
#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "fieldreport/design/error.h"

namespace lusrapp {

// Runs lusrapp on args (without the program's name): help, version, the
// summary on out when there is no --csv; errors as one line "lusrapp: ..."
// on err. stop: raised from outside (a signal handler) to end the
// computation at once; then nothing is written and kExitStopped returned.
// stderrIsTerminal: whether the progress bar may be drawn (on descriptor 2).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::atomic<bool>* stop, bool stderrIsTerminal);

}  // namespace lusrapp
