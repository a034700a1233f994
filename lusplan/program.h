// SPDX-License-Identifier: GPL-3.0-or-later
// lusplan as a whole: a hall in, its layouts laid out, judged, compared and
// written.
#pragma once
#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fieldreport/design/options.h"
#include "lusplan/layouts.h"

namespace lusplan {

struct PlanOptions {
  lusrapp::Options report;           // the options lusrapp shares; loopFile is the hall
  std::optional<double> floorLimit;  // --verdiepingeis, dB re the nominal
  std::vector<Kind> kinds;           // --soort; every kind when empty
  double inset = 0.5;                // --inspringen, m: the least distance of a wire from the walls
  std::string outName;               // --uit; empty: the hall file's name without .lus
};

struct PlanParse {
  PlanOptions options;
  std::string error;  // one line without the program's name; empty when parsed
};

PlanParse ParsePlanOptions(const std::vector<std::string>& args);
std::string PlanHelpText();
std::string PlanVersionText();

// Runs lusplan on args (without the program's name): the comparison on out,
// errors as one line "lusplan: ..." on err; exit status as lusrapp's.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::atomic<bool>* stop, bool stderrIsTerminal);

}  // namespace lusplan
