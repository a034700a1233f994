// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp: the fine field map of a loop design, from the command line.
#include <iostream>

#include "fieldreport/design/command.h"
#include "lusrapp/program.h"

int main(int argc, char** argv) {
  return lusrapp::RunCommand(argc, argv, [](const auto& args, const std::atomic<bool>* stop, bool terminal) {
    return lusrapp::Run(args, std::cout, std::cerr, stop, terminal);
  });
}
