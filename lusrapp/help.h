// SPDX-License-Identifier: GPL-3.0-or-later
// What lusrapp --help and --version print.
#pragma once
#include <string>

namespace lusrapp {

std::string HelpText();
std::string VersionText();

}  // namespace lusrapp
