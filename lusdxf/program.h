// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf as a whole: the subcommand chosen, its help and version.
#pragma once
#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace lusdxf {

std::string HelpText();
std::string VersionText();

// Runs lusdxf on args (without the program's name): naar-lus or naar-dxf,
// errors as one line "lusdxf: ..." on err; exit status as lusrapp's.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::atomic<bool>* stop);

}  // namespace lusdxf
