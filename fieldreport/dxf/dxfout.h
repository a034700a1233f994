// SPDX-License-Identifier: GPL-3.0-or-later
// A hall's design as a drawing for the architect and the electrician: the
// loops (each channel on its own layer), the seat areas, the field's
// contours at the listening height, the feed points and a title block, in
// metres, shifted back onto the architect's plan, as an ASCII DXF of
// release 2000 (AC1015) written through dxflib.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/drawing/report.h"
#include "fieldreport/verdict/geometry.h"

namespace lusrapp {

struct DxfChannel {
  std::string layer;           // e.g. "LUS_A"; letters, digits, '_' and '-'
  int colour = 1;              // AutoCAD colour index, 1..255
  std::vector<Polygon> wires;  // closed polylines, corners as the loop file has them
  Point feed;                  // the feed point, marked on layer "VOEDING" in the channel's colour
};

struct DxfContour {
  double dB = 0;  // re the nominal field
  std::string layer;
  int colour = 8;
  std::vector<Polyline> lines;  // a closed one repeats its first point
};

struct DxfDrawing {
  std::vector<DxfChannel> channels;
  std::vector<Polygon> seats;  // on layer "STOELVAKKEN"
  std::vector<DxfContour> contours;
  std::vector<std::string> title;  // the title block's lines, top first
  Point titleAt;                   // m, the lower left of the title block (before the shift)
  double textHeight = 0.25;        // m
  Point shift;                     // m, added to every coordinate written
};

// The drawing as DXF text (ASCII DXF, AC1015, $INSUNITS 6 = metres; the
// title's text in the drawing's code page ANSI_1252, other characters as
// \U+XXXX).
std::string DxfText(const DxfDrawing& d);

// The layer of channel k (0 the first loop file) when the caller names
// none: "LUS_A", "LUS_B", ...
std::string ChannelLayer(std::size_t k);

// The drawing of a design report (lusrapp's or lusplan's chosen one): its
// loops as the channels (names, one per loop: the layer names; a name not
// given is ChannelLayer's), its seats,
// the -3, +3, -20 and -30 dB contours of its listening map (maps[0]), the
// title lines, shifted by shift.
DxfDrawing DesignDrawing(const Report& report, const std::vector<std::string>& channelNames,
                         const std::vector<std::string>& title, Point shift);

// The shift kept beside a loop file made from a drawing ("ZAAL.lus.dxf":
// two numbers, x and y in metres, in the suite's file format): what was
// subtracted from the drawing's coordinates. None when there is no such file
// or it holds no two numbers.
std::optional<Point> ReadShiftBeside(const std::string& loopFile);
// Its text.
std::string ShiftText(Point shift);

}  // namespace lusrapp
