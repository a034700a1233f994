// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing read through dxflib's creation adapter: only what a hall's
// outline and seat areas can be made of is kept, per layer.
#include "lusdxf/dxfshapes.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <sstream>
#include <string_view>

#include "console/files/textfile.h"

namespace lusdxf {
namespace {

// An architect's drawing is far larger than a loop file; beyond this it is
// no hall plan but a site survey.
constexpr std::size_t kMostDxfBytes = std::size_t{512} << 20;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// dxflib reads anything without complaint, so the first group is looked at
// here: an ASCII drawing begins with "0 / SECTION" (after any 999 comments).
std::string KindFault(const std::string& text) {
  if (text.rfind("AutoCAD Binary DXF", 0) == 0)
    return "een binaire DXF; sla de tekening op als ASCII-DXF (DXF-tekst)";
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (Trimmed(code) == "999") continue;
    if (Trimmed(code) == "0" && Trimmed(value) == "SECTION") return "";
    break;
  }
  return "geen DXF-tekening";
}

class Collector : public DL_CreationAdapter {
 public:
  explicit Collector(DxfContent& c) : content_(c) {}

  void addLayer(const DL_LayerData& d) override { Layer(d.name); }
  void addBlock(const DL_BlockData&) override {
    Finish();
    inBlock_ = true;
  }
  void endBlock() override {
    Finish();
    inBlock_ = false;
  }
  void addPolyline(const DL_PolylineData& d) override {
    Finish();
    if (!Taken()) return;
    // A polygon mesh or polyface mesh is no outline.
    if (d.flags & (16 | 64)) return;
    open_ = true;
    current_ = {};
    current_.closed = (d.flags & 1) != 0;
    layer_ = LayerIndex(getAttributes().getLayer());
  }
  void addVertex(const DL_VertexData& d) override {
    if (open_) current_.corners.push_back({d.x, d.y, d.bulge});
  }
  void endSequence() override { Finish(); }
  void addLine(const DL_LineData& d) override {
    Finish();
    if (Taken()) Layer(getAttributes().getLayer()).lines.push_back({d.x1, d.y1, d.x2, d.y2});
  }
  void addArc(const DL_ArcData& d) override {
    Finish();
    if (Taken()) Layer(getAttributes().getLayer()).arcs.push_back({d.cx, d.cy, d.radius, d.angle1, d.angle2});
  }
  void addCircle(const DL_CircleData& d) override {
    Finish();
    if (Taken()) Layer(getAttributes().getLayer()).circles.push_back({d.cx, d.cy, d.radius});
  }
  void addInsert(const DL_InsertData&) override {
    Finish();
    if (Taken()) ++Layer(getAttributes().getLayer()).inserts;
  }
  void setVariableInt(const std::string& key, int value, int) override {
    if (key == "$INSUNITS") content_.insunits = value;
  }

  // A polyline still open when another entity or the end comes.
  void Finish() {
    if (open_ && !current_.corners.empty()) content_.layers[layer_].polylines.push_back(std::move(current_));
    open_ = false;
  }

 private:
  // Block definitions are drawn only where inserted, and paper space is the
  // sheet, not the building.
  bool Taken() { return !inBlock_ && !getAttributes().isInPaperSpace(); }
  // Layer names are the same in any letter case, as CAD programs take them.
  std::size_t LayerIndex(const std::string& name) {
    for (std::size_t k = 0; k < content_.layers.size(); ++k)
      if (con::SameIgnoringCase(content_.layers[k].name, name)) return k;
    content_.layers.push_back({});
    content_.layers.back().name = name;
    return content_.layers.size() - 1;
  }
  DxfLayer& Layer(const std::string& name) { return content_.layers[LayerIndex(name)]; }

  DxfContent& content_;
  bool inBlock_ = false;
  bool open_ = false;
  DxfPolyline current_;
  std::size_t layer_ = 0;  // of the open polyline
};

}  // namespace

bool ReadDxf(const std::string& file, DxfContent& content, std::string& error) {
  std::string text;
  try {
    text = con::ReadWholeFile(file, kMostDxfBytes);
  } catch (const con::FileFailure& e) {
    error = e.reason.empty() ? "kan niet lezen" : "kan niet lezen: " + e.reason;
    return false;
  }
  error = KindFault(text);
  if (!error.empty()) return false;
  content = {};
  Collector collector(content);
  std::istringstream in(std::move(text));
  DL_Dxf dxf;
  if (!dxf.in(in, &collector)) {
    error = "dxflib kan de tekening niet lezen";
    return false;
  }
  collector.Finish();
  return true;
}

}  // namespace lusdxf
