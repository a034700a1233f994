// SPDX-License-Identifier: GPL-3.0-or-later
// What lusdxf takes from a DXF drawing, read by dxflib: per layer the
// polylines (with their bulges), lines, arcs and circles of the model space,
// the block references, and the drawing's unit. Nothing is converted here.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lusdxf {

struct DxfCorner {
  double x = 0, y = 0;
  double bulge = 0;  // of the side to the next corner: tan(a quarter of its arc), positive counter-clockwise
};

struct DxfPolyline {
  std::vector<DxfCorner> corners;
  bool closed = false;  // the closed flag; a last corner on the first is closed too, found later
};

struct DxfLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct DxfArc {
  double cx = 0, cy = 0, r = 0;
  double from = 0, to = 0;  // degrees, counter-clockwise from `from` to `to`
};

struct DxfCircle {
  double cx = 0, cy = 0, r = 0;
};

struct DxfLayer {
  std::string name;  // as the drawing spells it
  std::vector<DxfPolyline> polylines;
  std::vector<DxfLine> lines;
  std::vector<DxfArc> arcs;
  std::vector<DxfCircle> circles;
  int inserts = 0;  // block references (a chair drawn as a block)
};

struct DxfContent {
  std::vector<DxfLayer> layers;  // the layer table's order, then layers only entities name
  std::optional<int> insunits;   // $INSUNITS when the header has it
};

// Reads the drawing; false with a Dutch reason in error when it is no ASCII
// DXF drawing dxflib can read.
bool ReadDxf(const std::string& file, DxfContent& content, std::string& error);

}  // namespace lusdxf
