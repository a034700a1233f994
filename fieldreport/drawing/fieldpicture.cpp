// SPDX-License-Identifier: GPL-3.0-or-later
// The field picture: the map, its contours with their labels, the outlines,
// the worst points, the axes and the legend; laid out once, then drawn.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "fieldreport/drawing/layout.h"

namespace lusrapp {

namespace {

// Fixed parts of the picture, in points.
constexpr double kAxisLeft = 34, kAxisBottom = 28, kRightPad = 8;

struct MapFrame {
  double left, top, width, height;  // points, the map's rectangle
  double ex0, ey1;                  // m at the rectangle's left and top
  double scale;                     // points per metre
  double X(double x) const { return left + (x - ex0) * scale; }
  double Y(double y) const { return top + (ey1 - y) * scale; }
};

const FieldPicture& MapAt(const Report& report, std::size_t mapIndex) {
  if (mapIndex >= report.maps.size()) throw RenderError("geen veldkaart om te tekenen");
  const FieldPicture& m = report.maps[mapIndex];
  if (m.nx < 2 || m.ny < 2 || !(m.step > 0) ||
      m.field.size() < static_cast<std::size_t>(m.nx) * static_cast<std::size_t>(m.ny))
    throw RenderError("veldkaart zonder punten om te tekenen");
  if (m.nx > 32767 || m.ny > 32767) throw RenderError("veldkaart te groot om als beeld te tekenen");
  return m;
}

void DrawAxes(cairo_t* cr, const MapFrame& f, double ex1, double ey0) {
  const Style tick{7.5};
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, f.left, f.top, f.width, f.height);
  cairo_stroke(cr);
  const double step = NiceStep(45.0 / f.scale);
  const int dec = DecimalsFor(step);
  for (double v = std::ceil(f.ex0 / step - 1e-9) * step; v <= ex1 + 1e-9; v += step) {
    const double x = f.X(v);
    cairo_move_to(cr, x, f.top + f.height);
    cairo_line_to(cr, x, f.top + f.height + 3);
    const std::string s = Number(v, dec);
    const Extent e = Measure(cr, s, tick);
    Text(cr, x - e.w / 2, f.top + f.height + 3.5, s, tick);
  }
  for (double v = std::ceil(ey0 / step - 1e-9) * step; v <= f.ey1 + 1e-9; v += step) {
    const double y = f.Y(v);
    cairo_move_to(cr, f.left, y);
    cairo_line_to(cr, f.left - 3, y);
    const std::string s = Number(v, dec);
    const Extent e = Measure(cr, s, tick);
    Text(cr, f.left - 4.5 - e.w, y - e.h / 2, s, tick);
  }
  cairo_stroke(cr);
  const Style axis{8, false, true};
  const Extent ex = Measure(cr, "x (m)", axis);
  Text(cr, f.left + f.width - ex.w, f.top + f.height + 14, "x (m)", axis);
  cairo_save(cr);
  cairo_translate(cr, f.left - kAxisLeft + 1, f.top + f.height / 2);
  cairo_rotate(cr, -M_PI / 2);
  const Extent ey = Measure(cr, "y (m)", axis);
  Text(cr, -ey.w / 2, 0, "y (m)", axis);
  cairo_restore(cr);
  cairo_restore(cr);
}

void PolygonPath(cairo_t* cr, const MapFrame& f, const Polygon& p) {
  for (std::size_t k = 0; k < p.size(); ++k)
    (k == 0 ? cairo_move_to : cairo_line_to)(cr, f.X(p[k].x), f.Y(p[k].y));
  cairo_close_path(cr);
}

// Whether the segment from a to b (points) crosses the box (left, top, right, bottom).
bool SegmentMeetsBox(double ax, double ay, double bx, double by, const std::array<double, 4>& box) {
  // Clip the segment against the box, one side after the other (Liang-Barsky).
  double t0 = 0, t1 = 1;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - box[0], box[2] - ax, ay - box[1], box[3] - ay};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// The contour lines at each level, and the places of their labels: along
// each long line, clear of the other labels and of the loop's wire, inside
// the map. Worked out once: the drawing strokes and labels what it holds.
struct ContourLayout {
  std::vector<std::vector<Polyline>> lines;  // per entry of Levels()
  std::vector<LabelPlace> labels;
};

ContourLayout LayOutContours(cairo_t* cr, const MapFrame& f, const FieldPicture& m,
                             const std::vector<float>& db, const std::vector<Polygon>& loops) {
  const Style labelStyle{6.5, true};
  ContourLayout out;
  // Labels already placed (points: left, top, right, bottom): the next one
  // looks along its line for a place clear of them and inside the map, since
  // the -20 and -30 dB lines often run side by side.
  std::vector<std::array<double, 4>> placed;
  auto clear = [&](const std::array<double, 4>& b) {
    if (b[0] < f.left || b[2] > f.left + f.width || b[1] < f.top || b[3] > f.top + f.height) return false;
    for (const auto& q : placed)
      if (b[0] < q[2] + 2 && q[0] < b[2] + 2 && b[1] < q[3] + 1 && q[1] < b[3] + 1) return false;
    const std::array<double, 4> wide = {b[0] - 2, b[1] - 2, b[2] + 2, b[3] + 2};
    for (const Polygon& loop : loops)
      for (std::size_t k = 0; k < loop.size(); ++k) {
        const Point& a = loop[k];
        const Point& c = loop[(k + 1) % loop.size()];
        if (SegmentMeetsBox(f.X(a.x), f.Y(a.y), f.X(c.x), f.Y(c.y), wide)) return false;
      }
    return true;
  };
  for (const ContourLevel& lv : Levels()) {
    const std::vector<Polyline>& lines =
        out.lines.emplace_back(Contours(db, m.nx, m.ny, m.x0, m.y0, m.step, lv.db));
    std::vector<std::pair<double, const Polyline*>> lengths;
    for (const Polyline& line : lines) {
      double len = 0;
      for (std::size_t k = 1; k < line.size(); ++k)
        len += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y) * f.scale;
      lengths.push_back({len, &line});
    }
    // A label on each of the longest lines, halfway along.
    std::sort(lengths.begin(), lengths.end(), [](auto& a, auto& b) { return a.first > b.first; });
    const Extent e = Measure(cr, lv.name, labelStyle);
    for (std::size_t k = 0; k < lengths.size() && k < 4; ++k) {
      if (lengths[k].first < 60) break;
      const Polyline& line = *lengths[k].second;
      for (const double at : {0.5, 0.375, 0.625, 0.25, 0.75, 0.125, 0.875, 0.0625, 0.9375}) {
        const Point& p = line[static_cast<std::size_t>(at * static_cast<double>(line.size() - 1))];
        const double x = f.X(p.x), y = f.Y(p.y);
        const std::array<double, 4> box = {x - e.w / 2 - 1.5, y - e.h / 2, x + e.w / 2 + 1.5, y + e.h / 2};
        if (!clear(box)) continue;
        placed.push_back(box);
        out.labels.push_back({x, y, box[0], box[1], box[2], box[3], lv.name});
        break;
      }
    }
  }
  return out;
}

void DrawContours(cairo_t* cr, const MapFrame& f, const ContourLayout& layout) {
  for (std::size_t l = 0; l < layout.lines.size(); ++l) {
    const ContourLevel& lv = Levels()[l];
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, lv.width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetDash(cr, lv.dash);
    for (const Polyline& line : layout.lines[l])
      for (std::size_t k = 0; k < line.size(); ++k)
        (k == 0 ? cairo_move_to : cairo_line_to)(cr, f.X(line[k].x), f.Y(line[k].y));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// The worst points' labels: beside each mark on the side with room inside
// the map, else just right of the map (the axis' numbers hold its left);
// moved up or down, a line at a time, clear of the contour labels and of
// each other (a narrow corridor puts min and max on the same few points).
std::vector<LabelPlace> LayOutMarks(cairo_t* cr, const MapFrame& f, const FieldPicture& m,
                                    const std::vector<LabelPlace>& contours, double boxRight) {
  const Style markStyle{7, true};
  std::vector<LabelPlace> out;
  std::vector<LabelPlace> taken = contours;
  auto clash = [&](const LabelPlace& a) {
    for (const LabelPlace& b : taken)
      if (a.left < b.right + 1 && b.left < a.right + 1 && a.top < b.bottom && b.top < a.bottom) return true;
    return false;
  };
  for (const MarkedPoint& mk : m.marks) {
    if (mk.label.empty()) continue;
    const double px = f.X(mk.x), py = f.Y(mk.y);
    const Extent e = Measure(cr, mk.label, markStyle);
    const double halfW = e.w / 2 + 1.5, mapRight = f.left + f.width;
    std::vector<double> centres;  // the label's centre x, in the order tried
    if (px + 6 + 2 * halfW <= mapRight) centres.push_back(px + 6 + halfW);
    if (px - 6 - 2 * halfW >= f.left) centres.push_back(px - 6 - halfW);
    if (mapRight + 4 + 2 * halfW <= boxRight) centres.push_back(mapRight + 4 + halfW);
    if (centres.empty()) centres.push_back(std::max(f.left + halfW, boxRight - halfW));
    const double lowest = f.top + e.h / 2, highest = f.top + f.height - e.h / 2;
    std::optional<LabelPlace> chosen;
    for (int shift = 0; shift < 40 && !chosen; ++shift) {
      // 0, +1, -1, +2, -2 ... lines from the mark
      const double dy = (shift % 2 ? 1 : -1) * ((shift + 1) / 2) * e.h;
      const double cy = std::clamp(py + dy, lowest, std::max(lowest, highest));
      for (const double cx : centres) {
        const LabelPlace l{cx, cy, cx - halfW, cy - e.h / 2, cx + halfW, cy + e.h / 2, mk.label};
        if (!clash(l)) {
          chosen = l;
          break;
        }
      }
    }
    if (!chosen) {
      const double cx = centres.front(), cy = std::clamp(py, lowest, std::max(lowest, highest));
      chosen = LabelPlace{cx, cy, cx - halfW, cy - e.h / 2, cx + halfW, cy + e.h / 2, mk.label};
    }
    out.push_back(*chosen);
    taken.push_back(*chosen);
  }
  return out;
}

// The map's image: one pixel per node, the first row at the bottom.
cairo_surface_t* MapImage(const FieldPicture& m, const std::vector<float>& db) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.nx, m.ny);
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    throw RenderError("geen geheugen voor het beeld van de veldkaart");
  }
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  for (int j = 0; j < m.ny; ++j) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(m.ny - 1 - j) * stride);
    const float* src = &db[static_cast<std::size_t>(j) * m.nx];
    for (int i = 0; i < m.nx; ++i) row[i] = LevelColour(src[i]);
  }
  cairo_surface_mark_dirty(img);
  return img;
}

// The legend of a picture the given width: at the left of the map's column.
LegendLayout PictureLegend(cairo_t* cr, const Report& report, double x, double width) {
  return LayOutLegend(cr, report, x + kAxisLeft, width - kAxisLeft - kRightPad);
}

// The map's rectangle in the box, with the title above it and the axes and
// a legend of legendH under it.
MapFrame FrameFor(const FieldPicture& m, double legendH, double x, double y, double width, double height) {
  const double ex0 = m.x0 - m.step / 2, ex1 = m.x0 + (m.nx - 0.5) * m.step;
  const double ey0 = m.y0 - m.step / 2, ey1 = m.y0 + (m.ny - 0.5) * m.step;
  const double availW = width - kAxisLeft - kRightPad, availH = height - kTitleH - kAxisBottom - legendH;
  const double scale = std::max(1e-6, std::min(availW / (ex1 - ex0), availH / (ey1 - ey0)));
  const double w = (ex1 - ex0) * scale, h = (ey1 - ey0) * scale;
  return {
      x + kAxisLeft + (availW - w) / 2, y + kTitleH + std::max(0.0, (availH - h) / 2), w, h, ex0, ey1, scale};
}

}  // namespace

void SetPictureField(FieldPicture& p, const float* field, std::size_t nx, std::size_t ny, double x0,
                     double y0, double step, std::size_t most) {
  if (nx == 0 || ny == 0) {  // nothing to draw: the drawing refuses it
    p.nx = p.ny = 0;
    p.field.clear();
    return;
  }
  // The least k with (longest - 1) / k + 1 <= most.
  most = std::max<std::size_t>(most, 2);
  const std::size_t longest = std::max(nx, ny), k = longest <= most ? 1 : (longest + most - 3) / (most - 1);
  const std::size_t px = (nx - 1) / k + 1, py = (ny - 1) / k + 1;
  // The nodes left over at the ends, shared between both sides.
  const std::size_t ox = (nx - 1 - (px - 1) * k) / 2, oy = (ny - 1 - (py - 1) * k) / 2;
  p.nx = static_cast<int>(px);
  p.ny = static_cast<int>(py);
  p.x0 = x0 + static_cast<double>(ox) * step;
  p.y0 = y0 + static_cast<double>(oy) * step;
  p.step = step * static_cast<double>(k);
  p.field.resize(px * py);
  for (std::size_t j = 0; j < py; ++j)
    for (std::size_t i = 0; i < px; ++i) p.field[j * px + i] = field[(oy + j * k) * nx + ox + i * k];
}

MapPlacement PlaceMap(const Report& report, std::size_t mapIndex, double x, double y, double width,
                      double height) {
  const ScratchContext scratch;
  const MapFrame f = FrameFor(MapAt(report, mapIndex), PictureLegend(scratch.get(), report, x, width).height,
                              x, y, width, height);
  return {f.left, f.top, f.width, f.height, f.scale, f.ex0, f.ey1};
}

namespace {

// The picture's frame and everything placed in it, before a line is drawn.
struct PictureLayout {
  MapFrame frame;
  std::vector<float> db;  // the map's nodes in dB, clamped to ±200
  TextPlace title;
  ContourLayout contours;
  std::vector<LabelPlace> marks;
  LegendLayout legend;
};

PictureLayout LayOutPicture(cairo_t* cr, const Report& report, const FieldPicture& m, double x, double y,
                            double width, double height) {
  LegendLayout legend = PictureLegend(cr, report, x, width);
  PictureLayout p{FrameFor(m, legend.height, x, y, width, height), {}, {}, {}, {}, std::move(legend)};
  // The title over the map, moved left as far as it must to stay in the box.
  const Style titleStyle{10, true};
  const std::string title =
      OneLine(cr, "Veldsterkte op " + MapCaption(m) + ", in dB t.o.v. " + Number(report.nominal, 0) + " mA/m",
              titleStyle, width);
  const double titleW = Measure(cr, title, titleStyle).w;
  p.title = PlaceText(cr, std::max(x, std::min(p.frame.left, x + width - titleW)), y, title, titleStyle);
  PlaceScaleBar(cr, p.legend, p.frame.scale, p.frame.width);
  const std::size_t n = static_cast<std::size_t>(m.nx) * m.ny;
  p.db.resize(n);
  for (std::size_t k = 0; k < n; ++k)
    p.db[k] = std::clamp(FieldDb(m.field[k], report.nominal), -200.0f, 200.0f);
  p.contours = LayOutContours(cr, p.frame, m, p.db, report.loops);
  p.marks = LayOutMarks(cr, p.frame, m, p.contours.labels, x + width);
  return p;
}

}  // namespace

FieldPictureLabels PlaceFieldPictureLabels(const Report& report, std::size_t mapIndex, double x, double y,
                                           double width, double height) {
  const ScratchContext scratch;
  const PictureLayout p = LayOutPicture(scratch.get(), report, MapAt(report, mapIndex), x, y, width, height);
  const MapFrame& f = p.frame;
  const PageBox t = p.title.box();
  const LabelPlace title{
      (t.left + t.right) / 2, (t.top + t.bottom) / 2, t.left, t.top, t.right, t.bottom, p.title.text};
  return {{f.left, f.top, f.width, f.height, f.scale, f.ex0, f.ey1}, title, p.contours.labels, p.marks};
}

double FieldPictureHeight(cairo_t* cr, const Report& report, std::size_t mapIndex, double width) {
  const FieldPicture& m = MapAt(report, mapIndex);
  const double aspect = static_cast<double>(m.ny) / m.nx;
  const double legend = PictureLegend(cr, report, 0, width).height;
  return kTitleH + kAxisBottom + legend + (width - kAxisLeft - kRightPad) * aspect;
}

namespace {

// The map's image over its own extent in the frame (a map reduced for a
// small picture lies a node or two inside the full map's frame).
void PaintMap(cairo_t* cr, const MapFrame& f, const FieldPicture& m, const std::vector<float>& db) {
  cairo_surface_t* img = MapImage(m, db);
  cairo_save(cr);
  cairo_translate(cr, f.X(m.x0 - m.step / 2), f.Y(m.y0 + (m.ny - 0.5) * m.step));
  cairo_scale(cr, m.step * f.scale, m.step * f.scale);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

// What lies on the map, clipped to its frame: the colours, the seat areas,
// the contours, the neighbouring rooms, the section line, the loops, then
// the contour labels and the worst points. A compact picture leaves out the
// section line and the worst points, and names the rooms smaller.
void DrawOnMap(cairo_t* cr, const MapFrame& f, const Report& report, const FieldPicture& m,
               const std::vector<float>& db, const ContourLayout& contours, bool compact) {
  cairo_save(cr);
  cairo_rectangle(cr, f.left, f.top, f.width, f.height);
  cairo_clip(cr);
  PaintMap(cr, f, m, db);

  // Seat areas: hatched and outlined, under the contour lines.
  for (const Polygon& seat : report.seats) {
    if (seat.size() < 3) continue;
    cairo_save(cr);
    PolygonPath(cr, f, seat);
    cairo_clip(cr);
    SeatHatch(cr, f.left, f.top, f.left + f.width, f.top + f.height);
    cairo_restore(cr);
    PolygonPath(cr, f, seat);
    SetRgb(cr, kSeatColour);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  DrawContours(cr, f, contours);
  // Neighbouring rooms: dashed, named inside their top-left corner.
  for (const Neighbour& n : report.neighbours) {
    const Box& b = n.area;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, f.X(b.xMin), f.Y(b.yMax), f.X(b.xMax) - f.X(b.xMin), f.Y(b.yMin) - f.Y(b.yMax));
    NeighbourLineStyle(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A small picture names a room only where the name fits inside it.
    const Style name{compact ? 6.0 : 7.0, true, false, kNeighbourColour};
    const double roomW = f.X(b.xMax) - f.X(b.xMin) - 4;
    if (!compact || Measure(cr, n.name, name).w <= roomW)
      Text(cr, f.X(b.xMin) + 2, f.Y(b.yMax) + 2, n.name, name);
  }
  if (report.section && !compact) {
    const CrossSection& s = *report.section;
    cairo_save(cr);
    cairo_new_path(cr);
    SectionLineStyle(cr);
    if (s.along == CrossSection::Along::X) {
      cairo_move_to(cr, f.left, f.Y(s.at));
      cairo_line_to(cr, f.left + f.width, f.Y(s.at));
    } else {
      cairo_move_to(cr, f.X(s.at), f.top);
      cairo_line_to(cr, f.X(s.at), f.top + f.height);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The loop outlines: a thin white casing keeps the wire clear of the colours.
  for (const Polygon& loop : report.loops) {
    if (loop.size() < 2) continue;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    PolygonPath(cr, f, loop);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, kLoopWidth + 1.6);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, kLoopWidth);
    cairo_stroke(cr);
  }
  // Labels after the wire, so that nothing covers them.
  for (const LabelPlace& l : contours.labels) Label(cr, l.x, l.y, l.text, Style{6.5, true});
  if (!compact)
    for (const MarkedPoint& mk : m.marks) MarkSymbol(cr, f.X(mk.x), f.Y(mk.y));
  cairo_restore(cr);  // the clip
}

// A compact picture's frame: the whole map at scale (0, or more than the box
// allows: as large as it allows), centred in the box.
MapFrame CompactFrame(const FieldPicture& m, double x, double y, double width, double height, double scale) {
  const double ex0 = m.x0 - m.step / 2, ex1 = m.x0 + (m.nx - 0.5) * m.step;
  const double ey0 = m.y0 - m.step / 2, ey1 = m.y0 + (m.ny - 0.5) * m.step;
  const double fit = std::max(1e-6, std::min(width / (ex1 - ex0), height / (ey1 - ey0)));
  const double s = scale > 0 ? std::min(scale, fit) : fit;
  const double w = (ex1 - ex0) * s, h = (ey1 - ey0) * s;
  return {x + (width - w) / 2, y + (height - h) / 2, w, h, ex0, ey1, s};
}

}  // namespace

void DrawFieldPicture(cairo_t* cr, const Report& report, std::size_t mapIndex, double x, double y,
                      double width, double height) {
  const FieldPicture& m = MapAt(report, mapIndex);
  const PictureLayout layout = LayOutPicture(cr, report, m, x, y, width, height);
  const MapFrame& f = layout.frame;

  cairo_save(cr);
  DrawText(cr, layout.title);
  DrawOnMap(cr, f, report, m, layout.db, layout.contours, false);
  // A worst point's label may stand beside a narrow map.
  for (const LabelPlace& l : layout.marks) Label(cr, l.x, l.y, l.text, Style{7, true});

  const double ex1 = m.x0 + (m.nx - 0.5) * m.step, ey0 = m.y0 - m.step / 2;
  DrawAxes(cr, f, ex1, ey0);
  DrawLegend(cr, layout.legend, f.top + f.height + kAxisBottom - 2);
  cairo_restore(cr);
}

MapPlacement PlaceCompactMap(const Report& report, std::size_t mapIndex, double x, double y, double width,
                             double height, double scale) {
  const MapFrame f = CompactFrame(MapAt(report, mapIndex), x, y, width, height, scale);
  return {f.left, f.top, f.width, f.height, f.scale, f.ex0, f.ey1};
}

void DrawCompactFieldPicture(cairo_t* cr, const Report& report, std::size_t mapIndex, double x, double y,
                             double width, double height, double scale) {
  const FieldPicture& full = MapAt(report, mapIndex);
  const MapFrame f = CompactFrame(full, x, y, width, height, scale);
  // Four nodes to the point (about 300 dpi) are all a small picture shows.
  const std::size_t most =
      std::max<std::size_t>(2, static_cast<std::size_t>(std::ceil(4 * std::max(f.width, f.height))));
  FieldPicture reduced;
  const bool reduce = static_cast<std::size_t>(std::max(full.nx, full.ny)) > most;
  if (reduce)
    SetPictureField(reduced, full.field.data(), full.nx, full.ny, full.x0, full.y0, full.step, most);
  const FieldPicture& m = reduce ? reduced : full;
  const std::size_t n = static_cast<std::size_t>(m.nx) * m.ny;
  std::vector<float> db(n);
  for (std::size_t k = 0; k < n; ++k)
    db[k] = std::clamp(FieldDb(m.field[k], report.nominal), -200.0f, 200.0f);
  // The contours without labels: the lines' dashes tell them apart, and the
  // shared legend names them.
  ContourLayout contours;
  for (const ContourLevel& lv : Levels())
    contours.lines.push_back(Contours(db, m.nx, m.ny, m.x0, m.y0, m.step, lv.db));
  cairo_save(cr);
  DrawOnMap(cr, f, report, m, db, contours, true);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, f.left, f.top, f.width, f.height);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace lusrapp
