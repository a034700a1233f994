// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of a design report made from loop files, for every program
// that hands one to the electrician (lusdxf naar-dxf, lusplan -o .dxf): its
// channels on their layers, the contours, and a title block with the
// design's current, wire and inductance.
#pragma once
#include <string>

#include "fieldreport/design/options.h"
#include "fieldreport/design/stages.h"
#include "fieldreport/verdict/geometry.h"

namespace lusrapp {

// The DXF text of the report made (MakeReport) from the options o, shifted
// by shift; the title's first lines are extra (e.g. the layout), then o's
// project and files, the current, the wire, the inductance, the date.
std::string DesignDxfText(const Options& o, const MadeReport& made, Point shift,
                          const std::vector<std::string>& extra = {});

}  // namespace lusrapp
