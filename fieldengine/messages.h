// SPDX-License-Identifier: GPL-3.0-or-later
// The words for the loop file's faults, one text for every program that
// reports them: LUSVELD on its screen, lusrapp on standard error.
#pragma once
#include <string_view>

#include "fieldengine/hooks.h"

namespace lusveld {

// A loop file that cannot be read (missing, other folder, faulty layout).
inline constexpr std::string_view kLoopReadFault =
    "FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !";

// A fault a polygon walk meets; LUSVELD's screen adds its question " type q na ?".
constexpr std::string_view LoopFaultText(LoopFault fault) {
  switch (fault) {
    case LoopFault::unclosed: return "FOUT 633  in LUSVELD.LUS";
    case LoopFault::firstCorner: return "FOUT 632  in LUSVELD.LUS";
    case LoopFault::endRowInside: return "FOUT 632a in LUSVELD.LUS";
    case LoopFault::pastTable: return "FOUT 860 in LUSVELD.LUS te veel hoekpunten of 999 999 ontbreekt.";
  }
  return "FOUT 633  in LUSVELD.LUS";
}

}  // namespace lusveld
