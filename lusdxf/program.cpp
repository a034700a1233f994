// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf: the subcommand dispatched, --help and --version answered.
#include "lusdxf/program.h"

#include "fieldreport/design/error.h"
#include "lusdxf/todxf.h"
#include "lusdxf/tolus.h"

namespace lusdxf {

// Takes the first argument as the command and hands the remaining ones, with both streams and the
// stop flag, to ToLus or ToDxf, whose status is returned unchanged. Only the two texts answered
// here pass the flush check in Run.
std::string VersionText() { return std::string("lusdxf (ringleiding) ") + SUITE_VERSION + "\n"; }

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::atomic<bool>* stop) {
  // Output is buffered, so a full disk may show only at the flush; success is reported after it.
  auto delivered = [&](int status) {
    if (out.flush()) return status;
    err << "lusdxf: schrijffout op de standaarduitvoer\n";
    return lusrapp::kExitBadInput;
  };
  // front() and begin() + 1 below need at least one argument.
  if (args.empty()) {
    err << "lusdxf: geen opdracht; kies naar-lus of naar-dxf (zie lusdxf --help)\n";
    return lusrapp::kExitBadInput;
  }
  const std::string& command = args.front();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help") return delivered((out << HelpText(), lusrapp::kExitOk));
  if (command == "--version") return delivered((out << VersionText(), lusrapp::kExitOk));
  if (command == "naar-lus") return ToLus(rest, out, err, stop);
  if (command == "naar-dxf") return ToDxf(rest, out, err, stop);
  err << "lusdxf: onbekende opdracht '" << command << "'; kies naar-lus of naar-dxf (zie lusdxf --help)\n";
  return lusrapp::kExitBadInput;
}

}  // namespace lusdxf
