// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf: the architect's drawing in as a loop file, the design out as a drawing.
#include <iostream>

#include "fieldreport/design/command.h"
#include "lusdxf/program.h"

int main(int argc, char** argv) {
  return lusrapp::RunCommand(argc, argv, [](const auto& args, const std::atomic<bool>* stop, bool) {
    return lusdxf::Run(args, std::cout, std::cerr, stop);
  });
}
