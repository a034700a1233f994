// SPDX-License-Identifier: GPL-3.0-or-later
// lusplan: the loop layouts of the trade, laid out and compared for a hall.
#include <iostream>

#include "fieldreport/design/command.h"
#include "lusplan/program.h"

int main(int argc, char** argv) {
  return lusrapp::RunCommand(argc, argv, [](const auto& args, const std::atomic<bool>* stop, bool terminal) {
    return lusplan::Run(args, std::cout, std::cerr, stop, terminal);
  });
}
