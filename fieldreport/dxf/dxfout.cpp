// SPDX-License-Identifier: GPL-3.0-or-later
// The design as an R2000 DXF through dxflib, and the shift kept beside a
// loop file made from a drawing.
#include "fieldreport/dxf/dxfout.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "console/files/textfile.h"
#include "fieldreport/drawing/aids.h"

namespace lusrapp {

namespace {

// DL_Dxf writes through a DL_WriterA, which would write a file of its own
// by its own rule; this one never opens its file and keeps the text, so that
// the suite's one writer writes it. Reals are written shortest round-trip:
// a coordinate shifted back onto the architect's plan keeps every digit.
class MemoryWriter final : public DL_WriterA {
 public:
  explicit MemoryWriter(DL_Codes::version version) : DL_WriterA("", version) {}
  void dxfReal(int gc, double value) const override {
    char text[64];
    const double a = std::fabs(value);
    const std::chars_format form =
        a == 0 || (a >= 1e-6 && a < 1e15) ? std::chars_format::fixed : std::chars_format::general;
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, form);
    std::string s(text, ec == std::errc() ? end : text);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    dxfString(gc, s);
  }
  void dxfInt(int gc, int value) const override { dxfString(gc, std::to_string(value)); }
  void dxfHex(int gc, int value) const override {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    dxfString(gc, text);
  }
  void dxfString(int gc, const char* value) const override { dxfString(gc, std::string(value)); }
  void dxfString(int gc, const std::string& value) const override {
    // The group code right-aligned in three columns, as every DXF has it.
    text_ += gc < 10 ? "  " : gc < 100 ? " " : "";
    text_ += std::to_string(gc);
    text_ += '\n';
    text_ += value;
    text_ += '\n';
  }
  std::string Take() { return std::move(text_); }

 private:
  mutable std::string text_;
};

// The text of a TEXT entity in the drawing's code page (ANSI_1252, the R2000
// default): ASCII and Latin-1 ("µ", "²") as their bytes, any other
// character as the DXF's \U+XXXX, a control character or broken UTF-8 "?".
std::string DrawingText(std::string_view utf8) {
  std::string out;
  for (std::size_t k = 0; k < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[k]);
    const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    unsigned cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    bool whole = length > 0 && k + length <= utf8.size();
    for (int m = 1; whole && m < length; ++m) {
      const auto c = static_cast<unsigned char>(utf8[k + m]);
      whole = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!whole) {
      out += '?';
      ++k;
      continue;
    }
    k += static_cast<std::size_t>(length);
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
      out += '?';
    } else if (cp < 0x100) {
      out += static_cast<char>(cp);
    } else {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\U+%04X", cp);
      out += escape;
    }
  }
  return out;
}

constexpr const char* kFeedLayer = "VOEDING";
constexpr const char* kSeatLayer = "STOELVAKKEN";
constexpr const char* kTitleLayer = "TITEL";
constexpr const char* kStyle = "Standard";
constexpr int kSeatLayerColour = 8;        // grey
constexpr int kPlainColour = 7;            // black on white, white on black
constexpr double kFeedRadius = 0.1;        // m, the circle round a feed point
constexpr double kTitleLineSpacing = 1.5;  // text heights from baseline to baseline

// The corners of a closed polygon without a closing repeat of the first.
std::size_t CornersOf(const std::vector<Point>& p, bool closed) {
  if (closed && p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) return p.size() - 1;
  return p.size();
}

// The baseline of title line k, 0 the top one.
Point TitleLineAt(const DxfDrawing& d, std::size_t k) {
  const std::size_t n = d.title.size();
  return {d.titleAt.x, d.titleAt.y + static_cast<double>(n - 1 - k) * kTitleLineSpacing * d.textHeight};
}

// The box of every point the entities put down, shifted, for the header's
// extents; none when nothing is drawn.
std::optional<Box> DrawnBox(const DxfDrawing& d) {
  std::vector<Polygon> drawn;
  for (const DxfChannel& c : d.channels) {
    drawn.insert(drawn.end(), c.wires.begin(), c.wires.end());
    drawn.push_back(
        {{c.feed.x - kFeedRadius, c.feed.y - kFeedRadius}, {c.feed.x + kFeedRadius, c.feed.y + kFeedRadius}});
  }
  drawn.insert(drawn.end(), d.seats.begin(), d.seats.end());
  for (const DxfContour& c : d.contours) drawn.insert(drawn.end(), c.lines.begin(), c.lines.end());
  for (std::size_t k = 0; k < d.title.size(); ++k) {
    const Point at = TitleLineAt(d, k);
    drawn.push_back({at, {at.x, at.y + d.textHeight}});
  }
  if (std::all_of(drawn.begin(), drawn.end(), [](const Polygon& p) { return p.empty(); }))
    return std::nullopt;
  Box b = BoundingBox(drawn);
  b.xMin += d.shift.x;
  b.xMax += d.shift.x;
  b.yMin += d.shift.y;
  b.yMax += d.shift.y;
  return b;
}

}  // namespace

std::string DxfText(const DxfDrawing& d) {
  // The layers in the order they are first named; a name given twice is one layer.
  std::vector<std::pair<std::string, int>> layers{{"0", kPlainColour}};
  auto layer = [&](const std::string& name, int colour) {
    if (std::none_of(layers.begin(), layers.end(), [&](const auto& l) { return l.first == name; }))
      layers.emplace_back(name, colour);
  };
  for (const DxfChannel& c : d.channels) layer(c.layer, c.colour);
  if (!d.channels.empty()) layer(kFeedLayer, kPlainColour);
  layer(kSeatLayer, kSeatLayerColour);
  for (const DxfContour& c : d.contours) layer(c.layer, c.colour);
  layer(kTitleLayer, kPlainColour);

  DL_Dxf dxf;
  MemoryWriter dw(DL_Codes::AC1015);
  dxf.writeHeader(dw);
  dw.dxfString(9, "$INSUNITS");
  dw.dxfInt(70, 6);  // metres
  dw.dxfString(9, "$MEASUREMENT");
  dw.dxfInt(70, 1);  // metric
  dw.dxfString(9, "$DWGCODEPAGE");
  dw.dxfString(3, "ANSI_1252");
  if (const std::optional<Box> b = DrawnBox(d)) {
    dw.dxfString(9, "$EXTMIN");
    dw.dxfReal(10, b->xMin);
    dw.dxfReal(20, b->yMin);
    dw.dxfReal(30, 0);
    dw.dxfString(9, "$EXTMAX");
    dw.dxfReal(10, b->xMax);
    dw.dxfReal(20, b->yMax);
    dw.dxfReal(30, 0);
  }
  dw.sectionEnd();

  // The tables R2000 must have, as dxflib lays them out.
  dw.sectionTables();
  dxf.writeVPort(dw);
  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();
  dw.tableLayers(static_cast<int>(layers.size()));
  for (const auto& [name, colour] : layers)
    dxf.writeLayer(dw, DL_LayerData(name, 0), DL_Attributes("", colour, -3, "CONTINUOUS", 1.0));
  dw.tableEnd();
  dw.tableStyle(1);
  dxf.writeStyle(dw, DL_StyleData(kStyle, 0, 0.0, 1.0, 0.0, 0, d.textHeight, "txt", ""));
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();

  dw.sectionBlocks();
  for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, block);
  }
  dw.sectionEnd();

  dw.sectionEntities();
  const double sx = d.shift.x, sy = d.shift.y;
  auto attributes = [](const std::string& onLayer, int colour = 256) {  // 256: the layer's colour
    return DL_Attributes(onLayer, colour, -1, "BYLAYER", 1.0);
  };
  auto polyline = [&](const std::vector<Point>& line, bool closed, const std::string& onLayer) {
    const std::size_t n = CornersOf(line, closed);
    if (n < 2) return;
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(n), 0, 0, closed ? 1 : 0), attributes(onLayer));
    for (std::size_t k = 0; k < n; ++k) dxf.writeVertex(dw, DL_VertexData(line[k].x + sx, line[k].y + sy, 0));
    dxf.writePolylineEnd(dw);
  };
  for (const DxfChannel& c : d.channels) {
    for (const Polygon& w : c.wires) polyline(w, true, c.layer);
    // The feed in the channel's colour, so that each loop's is told apart.
    dxf.writePoint(dw, DL_PointData(c.feed.x + sx, c.feed.y + sy, 0), attributes(kFeedLayer, c.colour));
    dxf.writeCircle(dw, DL_CircleData(c.feed.x + sx, c.feed.y + sy, 0, kFeedRadius),
                    attributes(kFeedLayer, c.colour));
  }
  for (const Polygon& s : d.seats) polyline(s, true, kSeatLayer);
  for (const DxfContour& c : d.contours)
    for (const Polyline& l : c.lines) {
      const bool closed = l.size() > 3 && l.front().x == l.back().x && l.front().y == l.back().y;
      polyline(l, closed, c.layer);
    }
  for (std::size_t k = 0; k < d.title.size(); ++k) {
    const Point at = TitleLineAt(d, k);
    dxf.writeText(dw,
                  DL_TextData(at.x + sx, at.y + sy, 0, at.x + sx, at.y + sy, 0, d.textHeight, 1.0, 0, 0, 0,
                              DrawingText(d.title[k]), kStyle, 0.0),
                  attributes(kTitleLayer));
  }
  dw.sectionEnd();

  dxf.writeObjects(dw);
  dxf.writeObjectsEnd(dw);
  dw.dxfEOF();
  return dw.Take();
}

namespace {

// Each loop's colour in turn: red, blue, green, magenta, cyan, orange.
constexpr int kChannelColours[] = {1, 5, 3, 6, 4, 30};

// The contours' colours, apart from the loops': light blue below the band,
// orange above it, darker blue and grey further out.
int LevelAci(float dB) {
  if (dB == -3.0f) return 140;
  if (dB == 3.0f) return 32;
  if (dB == -20.0f) return 150;
  if (dB == -30.0f) return 252;
  return 8;
}

std::string LevelLayer(float dB) {
  return std::string("VELD_") + (dB > 0 ? "+" : "-") + std::to_string(std::lround(std::fabs(dB))) + "DB";
}

// A layer name as CAD programs take it: letters, digits, '_' and '-'.
std::string LayerName(const std::vector<std::string>& names, std::size_t k) {
  std::string name = k < names.size() ? names[k] : "";
  if (name.empty()) return ChannelLayer(k);
  for (char& c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      c = '_';
  return name;
}

}  // namespace

std::string ChannelLayer(std::size_t k) {
  return k < 26 ? "LUS_" + std::string(1, static_cast<char>('A' + k)) : "LUS_" + std::to_string(k + 1);
}

DxfDrawing DesignDrawing(const Report& report, const std::vector<std::string>& channelNames,
                         const std::vector<std::string>& title, Point shift) {
  DxfDrawing d;
  d.shift = shift;
  d.title = title;
  for (std::size_t k = 0; k < report.loops.size(); ++k) {
    DxfChannel c;
    c.layer = LayerName(channelNames, k);
    c.colour = kChannelColours[k % std::size(kChannelColours)];
    c.wires = {report.loops[k]};
    // LUSVELD's loop starts where the wire is fed.
    if (!report.loops[k].empty()) c.feed = report.loops[k].front();
    d.channels.push_back(std::move(c));
  }
  d.seats = report.seats;

  // The box the title goes under: the hall and the map round it.
  std::vector<Polygon> drawn = report.loops;
  drawn.insert(drawn.end(), report.seats.begin(), report.seats.end());
  if (!report.maps.empty()) {
    const FieldPicture& m = report.maps[0];
    const std::size_t n = static_cast<std::size_t>(m.nx) * m.ny;
    std::vector<float> db(std::min(n, m.field.size()));
    for (std::size_t k = 0; k < db.size(); ++k)
      db[k] = std::clamp(FieldDb(m.field[k], report.nominal), -200.0f, 200.0f);
    for (const ContourLevel& lv : Levels())
      d.contours.push_back(
          {lv.db, LevelLayer(lv.db), LevelAci(lv.db), Contours(db, m.nx, m.ny, m.x0, m.y0, m.step, lv.db)});
    if (m.nx > 0 && m.ny > 0)
      drawn.push_back({{m.x0, m.y0}, {m.x0 + (m.nx - 1) * m.step, m.y0 + (m.ny - 1) * m.step}});
  }
  const Box box = BoundingBox(drawn);
  const double block =
      d.title.empty() ? 0 : (static_cast<double>(d.title.size() - 1) * kTitleLineSpacing + 1) * d.textHeight;
  d.titleAt = {box.xMin, box.yMin - 2 * d.textHeight - block};
  return d;
}

std::optional<Point> ReadShiftBeside(const std::string& loopFile) {
  std::string line;
  try {
    con::TextReader reader(con::FindFile(loopFile + ".dxf"));
    if (reader.AtEnd()) return std::nullopt;
    line = reader.ReadLine();
    if (!reader.AtEnd()) return std::nullopt;
  } catch (const con::FileFailure&) {
    return std::nullopt;
  }
  // Two numbers with a decimal point, a comma between them, read in double
  // precision: the file reader's floats would move the plan by centimetres.
  const std::size_t comma = line.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto number = [](std::string_view s) -> std::optional<double> {
    while (!s.empty() && con::IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && con::IsBlank(s.back())) s.remove_suffix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
      return std::nullopt;
    return v;
  };
  const std::optional<double> x = number(std::string_view(line).substr(0, comma));
  const std::optional<double> y = number(std::string_view(line).substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

std::string ShiftText(Point shift) {
  // The shortest text that reads back to the same double, in the suite's
  // file style: a point, no leading zero before it (".5"), no "-0".
  auto text = [](double v) {
    if (v == 0) return std::string("0");
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    std::string s(buffer, ec == std::errc() ? end : buffer);
    const std::size_t digits = s[0] == '-' ? 1 : 0;
    if (s.compare(digits, 2, "0.") == 0) s.erase(digits, 1);
    return s;
  };
  return text(shift.x) + "," + text(shift.y) + "\r\n";
}

}  // namespace lusrapp
