// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's own names, kept once above the console and handed to it at each
// program's start: the programs and scripts it ships (run only from the
// suite's folder, never from the working folder) and LUSVELD's working files
// (a new one takes the lower case the documents use).
#pragma once
#include <string_view>

namespace suite {

inline constexpr std::string_view kPrograms[] = {"lusveld",     "verstk",     "meerwdg",    "zalgalm",
                                                 "startmnu",    "lusrapp",    "lusplan",    "lusdxf",
                                                 "lusedit.bat", "docsee.bat", "docpri.bat", "kblok.com"};

inline constexpr std::string_view kWorkingFiles[] = {"lusveld.lus", "lusveld.log", "backup.lus"};

}  // namespace suite
