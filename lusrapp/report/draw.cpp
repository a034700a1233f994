// SPDX-License-Identifier: GPL-3.0-or-later
// The one drawing of the report: the field picture, the cross-section and the
// pages, onto any cairo_t; text through pango so that Dutch words and units
// come out right in every output.
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lusrapp/report/report.h"

namespace lusrapp {

// ---------------------------------------------------------------- numbers

float FieldDb(float field, double nominal) {
  // The negated tests also catch NaN, which fails every comparison, so a missing, zero or negative
  // field gives -200 dB instead of a NaN that would spread through the picture.
  if (!(field > 0) || !(nominal > 0)) return -200.0f;
  if (std::isinf(field)) return 200.0f;
  // The factor 20 is that of a field ratio: half the nominal field gives about -6 dB, 1.41 times
  // it about +3 dB. A tiny positive field can still come out below -200, which is why
  // DrawFieldPicture clamps the result again.
  return static_cast<float>(20.0 * std::log10(field / nominal));
}

namespace {

// Paul Tol's "sunset" diverging scale (colour-blind safe, made for
// interpolation): the blue half from the middle outwards, then the
// orange-red half from the middle outwards.
constexpr std::uint32_t kBelow[] = {0xC2E4EF, 0x98CAE1, 0x6EA6CD, 0x4A7BB7, 0x364B9A};
constexpr std::uint32_t kAbove[] = {0xFEDA8B, 0xFDB366, 0xF67E4B, 0xDD3D2D, 0xA50026};
constexpr float kBelowEnd = -30.0f, kAboveEnd = 12.0f;  // dB where the scales end

// Mixes a colour from five stops, with t running from 0 at the first to 1 at the last; values
// outside that range take the end colours.
std::uint32_t Ramp(const std::uint32_t (&stops)[5], float t) {
  t = std::clamp(t, 0.0f, 1.0f) * 4.0f;
  // The cap at 3 keeps stops[k + 1] inside the array: t = 1 becomes 4.0, which gives k = 3 and f =
  // 1, exactly the last stop. A t of 0.6 becomes 2.4, so two fifths of the way from stop 2 to stop
  // 3.
  const int k = std::min(3, static_cast<int>(t));
  const float f = t - k;
  std::uint32_t out = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    // Red, green and blue are mixed one at a time, since mixing the packed number would carry from
    // one channel into the next. Halfway from 0xC2 (194) to 0x98 (152) is 173.
    const float a = (stops[k] >> shift) & 0xFF, b = (stops[k + 1] >> shift) & 0xFF;
    out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * f)) << shift;
  }
  return out;
}

}  // namespace

std::uint32_t LevelColour(float db) {
  // Without this line a NaN would fail both comparisons below and be painted in the band's colour,
  // as if the field were good there.
  if (std::isnan(db)) db = -200.0f;
  // Rescales the part below -3 dB to 0..1: -16.5 dB gives 13.5 / 27 = 0.5, the middle blue stop.
  // Both comparisons are strict, so exactly -3 and exactly +3 dB belong to the band.
  if (db < -3.0f) return Ramp(kBelow, (-3.0f - db) / (-3.0f - kBelowEnd));
  if (db > 3.0f) return Ramp(kAbove, (db - 3.0f) / (kAboveEnd - 3.0f));
  return kBandColour;
}

namespace {

// ---------------------------------------------------------------- drawing aids

constexpr const char* kFont = "DejaVu Sans";

void SetRgb(cairo_t* cr, std::uint32_t c, double alpha = 1) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                        alpha);
}

// Filled by position throughout, as in Style{8, false, true} for an italic of 8 points, so a new
// field belongs at the end or those uses change meaning.
struct Style {
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
  std::uint32_t colour = 0x000000;
  PangoAlignment align = PANGO_ALIGN_LEFT;
};

// A layout in user units (points): absolute font size and no hinting of
// metrics, so that measuring and drawing agree on every surface and scale.
PangoLayout* Layout(cairo_t* cr, const std::string& text, const Style& st, double width = -1) {
  // The caller owns the layout returned and must release it with g_object_unref, as Measure and
  // Text do.
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  cairo_font_options_destroy(fo);
  // Pango has to be told that the context of an existing layout changed; otherwise the layout may
  // go on using what it worked out with the earlier font options.
  pango_layout_context_changed(layout);
  PangoFontDescription* fd = pango_font_description_from_string(kFont);
  // An absolute size is in device units times PANGO_SCALE, so the resolution Pango assumes for the
  // surface has no part in it and 9 stays 9 user units.
  pango_font_description_set_absolute_size(fd, st.size * PANGO_SCALE);
  pango_font_description_set_weight(fd, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(fd, st.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, fd);
  pango_font_description_free(fd);
  // Without a positive width the text stays on one line unless it holds line breaks itself. With
  // one it breaks between words, and inside a word too long for the line, such as a long file
  // name.
  if (width > 0) {
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout, st.align);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

struct Extent {
  double w, h;
};

// Takes the same parameters as Text and builds the same layout, so a height measured here can be
// reserved before anything is drawn. The size is the logical one, line spacing included, not the
// bounds of the ink.
Extent Measure(cairo_t* cr, const std::string& text, const Style& st, double width = -1) {
  PangoLayout* layout = Layout(cr, text, st, width);
  int w = 0, h = 0;
  pango_layout_get_size(layout, &w, &h);
  g_object_unref(layout);
  return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(h) / PANGO_SCALE};
}

// Draws text with its top-left at (x, y) (with a width: the box's left, the
// text wrapped and aligned in it); returns its extent.
Extent Text(cairo_t* cr, double x, double y, const std::string& text, const Style& st, double width = -1) {
  PangoLayout* layout = Layout(cr, text, st, width);
  int w = 0, h = 0;
  pango_layout_get_size(layout, &w, &h);
  // The save and restore bring back the caller's colour, but cairo does not save the path: a path
  // under construction is still there afterwards, with its current point moved.
  cairo_save(cr);
  SetRgb(cr, st.colour);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
  return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(h) / PANGO_SCALE};
}

// Text centred on (x, y), on a white patch so it reads over the map.
void Label(cairo_t* cr, double x, double y, const std::string& text, const Style& st) {
  // The white patch is filled here, which uses up the current path, so a caller must have stroked
  // or filled its own path first.
  const Extent e = Measure(cr, text, st);
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_rectangle(cr, x - e.w / 2 - 1.5, y - e.h / 2, e.w + 3, e.h);
  cairo_fill(cr);
  cairo_restore(cr);
  Text(cr, x - e.w / 2, y - e.h / 2, text, st);
}

// A round step for ticks: 1, 2 or 5 times a power of ten, at least minStep.
double NiceStep(double minStep) {
  // Zero, negative and NaN steps have no usable logarithm and give 1.
  if (!(minStep > 0)) return 1;
  // The power of ten at or below minStep. For 1.5 it is 1, and the loop passes over 1 and returns
  // 2; for 0.7 it is 0.1, and the loop goes through 0.1, 0.2 and 0.5 to 1. The factor 0.999 keeps
  // a step that is a rounding error too small from jumping to the next one.
  const double p = std::pow(10.0, std::floor(std::log10(minStep)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= minStep * 0.999) return m * p;
  return 10 * p;
}

int DecimalsFor(double step) {
  // Counts the decimals up from none until the step times ten to that power is whole: 20 needs 0,
  // 0.5 needs 1 and 0.25 needs 2. It stops at four, however fine the step.
  int d = 0;
  while (d < 4 && std::fabs(step * std::pow(10.0, d) - std::round(step * std::pow(10.0, d))) > 1e-6) ++d;
  return d;
}

// The contour levels: dash pattern and width carry them in black and white.
struct ContourLevel {
  // In dB relative to the nominal field, the unit of the values handed to Contours. An empty dash
  // list means a solid line.
  float db;
  const char* name;
  std::vector<double> dash;
  double width;
};
// One list serves both the map and the legend's key, so a line and its sample cannot differ. The
// order counts as well: labels are placed level by level, so the first levels get the first choice
// of room.
const std::vector<ContourLevel>& Levels() {
  static const std::vector<ContourLevel> levels = {
      {-3.0f, "\u22123 dB", {}, 1.0},
      {3.0f, "+3 dB", {4.0, 2.0}, 1.0},
      {-20.0f, "\u221220 dB", {1.0, 1.8}, 0.9},
      {-30.0f, "\u221230 dB", {6.0, 2.0, 1.0, 2.0}, 0.9},
  };
  return levels;
}

void SetDash(cairo_t* cr, const std::vector<double>& dash) {
  // A count of zero switches dashing off in cairo, which is how a solid level undoes the dashes of
  // an earlier line.
  cairo_set_dash(cr, dash.empty() ? nullptr : dash.data(), static_cast<int>(dash.size()), 0);
}

constexpr double kLoopWidth = 2.4;       // points: the wire stands out above every contour
constexpr std::uint32_t kSeatColour = 0x333333;

// Draws over the whole rectangle given and relies on the caller having clipped to the seat area;
// without that clip the lines would run past its edges.
void SeatHatch(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // Diagonal hatching of the current clip, 4 pt apart.
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.4);
  cairo_set_line_width(cr, 0.35);
  // Each line climbs to the right over the full height, so the first must start that height to the
  // left of x0 to reach the top left corner. For the 16 by 8 sample in the legend d runs -8, -4,
  // 0, 4, 8, 12: six lines.
  for (double d = -(y1 - y0); d < (x1 - x0); d += 4.0) {
    cairo_move_to(cr, x0 + d, y1);
    cairo_line_to(cr, x0 + d + (y1 - y0), y0);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Changes the pen and does not put it back, so callers wrap it in a save and restore.
void SectionLineStyle(cairo_t* cr) {
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  // Dash-dot-dot: the -30 dB contour has dash-dot, and print may be grey.
  const double d[] = {9, 2, 1.2, 2, 1.2, 2};
  cairo_set_dash(cr, d, 6, 0);
}

void MarkSymbol(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  // An arc joins itself with a straight line to a current point that is left over, so the path is
  // emptied first. The dash is cleared for a like reason: the cross must be solid whatever was
  // drawn before.
  cairo_new_path(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_arc(cr, x, y, 4.2, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The circle is kept after the white fill so that the black stroke follows the same path.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_move_to(cr, x - 2.8, y - 2.8);
  cairo_line_to(cr, x + 2.8, y + 2.8);
  cairo_move_to(cr, x - 2.8, y + 2.8);
  cairo_line_to(cr, x + 2.8, y - 2.8);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
}

std::string BandText(double nominal) {
  // Turns ±3 dB into field strengths: a nominal 400 mA/m gives bounds of 400 × 0.708 = 283.2 and
  // 400 × 1.413 = 565.0.
  return Number(nominal * std::pow(10.0, -3.0 / 20), 0) + "–" +
         Number(nominal * std::pow(10.0, 3.0 / 20), 0) + " mA/m";
}

std::string MapCaption(const FieldPicture& m) {
  return m.caption.empty() ? "hoogte " + Number(m.height, 2) + " m" : m.caption;
}

// ---------------------------------------------------------------- field picture

// Fixed parts of the picture, in points.
constexpr double kTitleH = 18, kAxisLeft = 34, kAxisBottom = 28, kRightPad = 8;

// Ties metres to points for one drawn map. Points grow downwards and y in metres grows upwards, so
// Y measures from the top edge ey1: with top 60, ey1 10 m and scale 20, y = 7 m lands at 60 + 3 ×
// 20 = 120.
struct MapFrame {
  double left, top, width, height;  // points, the map's rectangle
  double ex0, ey1;                  // m at the rectangle's left and top
  double scale;                     // points per metre
  double X(double x) const { return left + (x - ex0) * scale; }
  double Y(double y) const { return top + (ey1 - y) * scale; }
};
// Declared ahead because the two are linked: FrameFor needs the height of the Legend before it can
// tell how much room is left for the map.
MapFrame FrameFor(cairo_t* cr, const Report& report, const FieldPicture& m, double x, double y, double width,
                  double height);
double Legend(cairo_t* cr, const Report& report, double scale, double mapWidth, double x, double y, double width,
              bool draw);

// PlaceMap, FieldPictureHeight and DrawFieldPicture fetch their map here, so the code after it may
// count on at least two nodes each way, a positive step and a field value for every node.
const FieldPicture& MapAt(const Report& report, std::size_t mapIndex) {
  if (mapIndex >= report.maps.size()) throw RenderError("geen veldkaart om te tekenen");
  const FieldPicture& m = report.maps[mapIndex];
  if (m.nx < 2 || m.ny < 2 || !(m.step > 0) ||
      m.field.size() < static_cast<std::size_t>(m.nx) * static_cast<std::size_t>(m.ny))
    throw RenderError("veldkaart zonder punten om te tekenen");
  // A cairo image surface cannot be wider or taller than 32767 pixels, and MapImage uses one pixel
  // per node.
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
  // Asks for at least 45 points between ticks so that their numbers do not run together: at 30
  // points per metre that is 1.5 m, which becomes a step of 2 m.
  const double step = NiceStep(45.0 / f.scale);
  const int dec = DecimalsFor(step);
  // Starts at the first multiple of the step inside the map: from 0.3 m with a step of 2 the first
  // tick is at 2 m. The 1e-9 here and in the end test keeps a tick that lies on the edge itself,
  // where rounding could drop it.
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
  // The tick marks of both axes have been gathering in one path and are stroked together here.
  // That works because Text leaves the path in place and restores the black.
  cairo_stroke(cr);
  const Style axis{8, false, true};
  const Extent ex = Measure(cr, "x (m)", axis);
  Text(cr, f.left + f.width - ex.w, f.top + f.height + 14, "x (m)", axis);
  cairo_save(cr);
  // The origin moves to the middle of the left side before the quarter turn. After it the x
  // direction runs up the page, so starting at minus half the text's width centres the words along
  // the axis.
  cairo_translate(cr, f.left - kAxisLeft + 1, f.top + f.height / 2);
  cairo_rotate(cr, -M_PI / 2);
  const Extent ey = Measure(cr, "y (m)", axis);
  Text(cr, -ey.w / 2, 0, "y (m)", axis);
  cairo_restore(cr);
  cairo_restore(cr);
}

// Adds to the current path and leaves it unpainted, so the caller decides between clip, fill and
// stroke. The closing edge is drawn here, and the last point need not repeat the first.
void PolygonPath(cairo_t* cr, const MapFrame& f, const Polygon& p) {
  for (std::size_t k = 0; k < p.size(); ++k)
    (k == 0 ? cairo_move_to : cairo_line_to)(cr, f.X(p[k].x), f.Y(p[k].y));
  cairo_close_path(cr);
}

// A contour's label, placed; drawn after the wire, so that nothing covers it.
struct ContourLabel {
  double x, y;  // points, its centre
  // Points into the static list of Levels(), so the label may outlive DrawContours without owning
  // the text.
  const char* name;
};

// Whether the segment from a to b (points) crosses the box (left, top, right, bottom).
bool SegmentMeetsBox(double ax, double ay, double bx, double by, const std::array<double, 4>& box) {
  // Clip the segment against the box, one side after the other (Liang-Barsky).
  double t0 = 0, t1 = 1;
  // The segment is a + t(b - a) with t from 0 to 1. Each side of the box moves the start t0 up or
  // the end t1 down, and what is left between them lies inside.
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - box[0], box[2] - ax, ay - box[1], box[3] - ay};
  for (int k = 0; k < 4; ++k) {
    // The segment runs parallel to this side, so t says nothing about it: it lies wholly on one
    // side, and a negative q means outside. A segment of length zero takes this branch four times
    // and is tested as a point.
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    // For a segment from (0, 5) to (10, 5) and a box from x 4 to 6 and y 0 to 10, the left side
    // raises t0 to 4 / 10 and the right side lowers t1 to 6 / 10. Since 0.4 is not above 0.6, they
    // meet.
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    // Strict, so a segment that just touches the box counts as crossing it.
    if (t0 > t1) return false;
  }
  return true;
}

// The contour lines, and the places of their labels: along each long line,
// clear of the other labels and of the loop's wire, inside the map.
std::vector<ContourLabel> DrawContours(cairo_t* cr, const MapFrame& f, const FieldPicture& m,
                                       const std::vector<float>& db, const std::vector<Polygon>& loops) {
  // Must stay equal to the style in DrawContourLabels: the boxes are measured with this one, and a
  // larger font there would break the clearances found here.
  const Style labelStyle{6.5, true};
  std::vector<ContourLabel> labels;
  // Labels already placed (points: left, top, right, bottom): the next one
  // looks along its line for a place clear of them and inside the map, since
  // the -20 and -30 dB lines often run side by side.
  std::vector<std::array<double, 4>> placed;
  auto clear = [&](const std::array<double, 4>& b) {
    if (b[0] < f.left || b[2] > f.left + f.width || b[1] < f.top || b[3] > f.top + f.height) return false;
    for (const auto& q : placed)
      if (b[0] < q[2] + 2 && q[0] < b[2] + 2 && b[1] < q[3] + 1 && q[1] < b[3] + 1) return false;
    // Two points is half the wire with its white casing, (2.4 + 1.6) / 2, so testing the widened
    // box against the wire's centre line accounts for the thickness drawn.
    const std::array<double, 4> wide = {b[0] - 2, b[1] - 2, b[2] + 2, b[3] + 2};
    for (const Polygon& loop : loops)
      for (std::size_t k = 0; k < loop.size(); ++k) {
        const Point& a = loop[k];
        // The modulo takes in the edge from the last point back to the first, which PolygonPath
        // draws too.
        const Point& c = loop[(k + 1) % loop.size()];
        if (SegmentMeetsBox(f.X(a.x), f.Y(a.y), f.X(c.x), f.Y(c.y), wide)) return false;
      }
    return true;
  };
  for (const ContourLevel& lv : Levels()) {
    std::vector<Polyline> lines = Contours(db, m.nx, m.ny, m.x0, m.y0, m.step, lv.db);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, lv.width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetDash(cr, lv.dash);
    // The pointers lead into lines, which therefore must not grow or shrink before the labels of
    // this level are placed.
    std::vector<std::pair<double, const Polyline*>> lengths;
    for (const Polyline& line : lines) {
      double len = 0;
      for (std::size_t k = 0; k < line.size(); ++k) {
        const double x = f.X(line[k].x), y = f.Y(line[k].y);
        if (k == 0) {
          cairo_move_to(cr, x, y);
        } else {
          cairo_line_to(cr, x, y);
          // Measured in points on the page, not in metres, because what matters is whether a label
          // fits on the line as drawn.
          len += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y) * f.scale;
        }
      }
      lengths.push_back({len, &line});
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // A label on each of the longest lines, halfway along.
    std::sort(lengths.begin(), lengths.end(), [](auto& a, auto& b) { return a.first > b.first; });
    const Extent e = Measure(cr, lv.name, labelStyle);
    for (std::size_t k = 0; k < lengths.size() && k < 4; ++k) {
      // The list runs from long to short, so the first line under 60 points ends the search. This
      // also keeps an empty line, whose length is 0, from reaching line.size() - 1 below.
      if (lengths[k].first < 60) break;
      const Polyline& line = *lengths[k].second;
      // The middle comes first, then places ever further out on both sides. They are fractions of
      // the number of points, not of the length: on a line of 101 points 0.375 gives point 37.
      // When none of the nine is clear, the line goes without a label.
      for (const double at : {0.5, 0.375, 0.625, 0.25, 0.75, 0.125, 0.875, 0.0625, 0.9375}) {
        const Point& p = line[static_cast<std::size_t>(at * static_cast<double>(line.size() - 1))];
        const double x = f.X(p.x), y = f.Y(p.y);
        const std::array<double, 4> box = {x - e.w / 2 - 1.5, y - e.h / 2, x + e.w / 2 + 1.5, y + e.h / 2};
        if (!clear(box)) continue;
        placed.push_back(box);
        labels.push_back({x, y, lv.name});
        break;
      }
    }
  }
  return labels;
}

void DrawContourLabels(cairo_t* cr, const std::vector<ContourLabel>& labels) {
  const Style labelStyle{6.5, true};
  for (const ContourLabel& l : labels) Label(cr, l.x, l.y, l.name, labelStyle);
}

// The map's image: one pixel per node, the first row at the bottom.
cairo_surface_t* MapImage(const FieldPicture& m, const std::vector<float>& db) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.nx, m.ny);
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through the status of a surface object rather than a null pointer, and
    // that object is released like any other.
    cairo_surface_destroy(img);
    throw RenderError("geen geheugen voor het beeld van de veldkaart");
  }
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, so
  // that it neither holds back earlier drawing nor uses stale copies.
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  for (int j = 0; j < m.ny; ++j) {
    // Turns the picture over: node row 0 has the lowest y and goes to the last image row, so with
    // 100 rows j = 0 is written to row 99. Rows are found through the stride, the distance in
    // bytes that cairo chose.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(m.ny - 1 - j) * stride);
    const float* src = &db[static_cast<std::size_t>(j) * m.nx];
    // An RGB24 pixel is a 32-bit number in the machine's own byte order with red in the third
    // byte, the same layout as the colours here, so they are stored without conversion.
    for (int i = 0; i < m.nx; ++i) row[i] = LevelColour(src[i]);
  }
  cairo_surface_mark_dirty(img);
  return img;
}

// The legend under the map (colour bar, scale bar, caption, line key); its
// height at a width. With draw false it only measures.
double Legend(cairo_t* cr, const Report& report, double scale, double mapWidth, double x, double y, double width,
              bool draw) {
  const Style small{7.5};
  const Style caption{7.5, false, true, 0x333333};
  // The colour bar: −30 dB to +12 dB, each dB as wide as any other.
  const double barW = std::min(width * 0.55, 300.0), barH = 10;
  const double total = kAboveEnd - kBelowEnd;
  // The scale runs over 42 dB, so on a bar of 300 points 0 dB stands 30 / 42 × 300 = 214 points
  // from the left.
  auto bx = [&](double db) { return x + (db - kBelowEnd) / total * barW; };
  const std::string unit = "dB t.o.v. " + Number(report.nominal, 0) + " mA/m";
  if (draw) {
    // Over 42 dB this makes slices of a quarter dB, each in the colour of its middle. The extra
    // 0.3 point in their width lets neighbours overlap, so no hairline shows between them.
    const int slices = 168;
    for (int k = 0; k < slices; ++k) {
      const double d0 = kBelowEnd + total * k / slices, d1 = kBelowEnd + total * (k + 1) / slices;
      SetRgb(cr, LevelColour(static_cast<float>((d0 + d1) / 2)));
      cairo_rectangle(cr, bx(d0), y, bx(d1) - bx(d0) + 0.3, barH);
      cairo_fill(cr);
    }
    // One rectangle over the 24 slices from -3 to +3 dB shows the band as a single unbroken block.
    SetRgb(cr, kBandColour);
    cairo_rectangle(cr, bx(-3), y, bx(3) - bx(-3), barH);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.5);
    cairo_rectangle(cr, x, y, barW, barH);
    cairo_stroke(cr);
    for (double d : {-30.0, -20.0, -10.0, -3.0, 3.0, 12.0}) {
      cairo_move_to(cr, bx(d), y + barH);
      cairo_line_to(cr, bx(d), y + barH + 2.5);
      cairo_stroke(cr);
      std::string t = (d > 0 ? "+" : "") + Number(d, 0);
      if (d == kBelowEnd) t = "≤ " + t;
      if (d == kAboveEnd) t = "≥ " + t;
      const Extent e = Measure(cr, t, small);
      // The outermost labels carry a ≤ or ≥ and are set inside the ends of the bar; the others are
      // centred on their tick.
      const double lx = d == kBelowEnd ? bx(d) : d == kAboveEnd ? bx(d) - e.w : bx(d) - e.w / 2;
      Text(cr, lx, y + barH + 2.5, t, small);
    }
    Text(cr, x + barW + 4, y - 0.5, unit, small);

    // Scale bar at the right: a round length near a fifth of the map, in two halves.
    const double room = width - barW - Measure(cr, unit, small).w - 24;
    double len = NiceStep(std::min(mapWidth / 5, room) / scale * 0.6);
    while (len * scale > room && len > 1e-3) len = NiceStep(len * 0.45);
    const double sw = len * scale, sx = x + width - sw - 16, sy = y + 1;
    for (int k = 0; k < 2; ++k) {
      cairo_rectangle(cr, sx + k * sw / 2, sy, sw / 2, 4);
      if (k == 0) cairo_set_source_rgb(cr, 0, 0, 0); else cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    }
    // Half and full length each get their own number of decimals: a bar of 5 m is marked 2.5 in
    // the middle and 5 at the end.
    const std::string marks[] = {"0", Number(len / 2, DecimalsFor(len / 2)), Number(len, DecimalsFor(len))};
    for (int k = 0; k < 3; ++k) {
      const double at = sx + k * sw / 2 - Measure(cr, marks[k], small).w / 2;
      Text(cr, at, sy + 5, k == 2 ? marks[k] + " m" : marks[k], small);
    }
  }
  double cy = y + barH + 14;
  const std::string cap = "Binnen ±3 dB (" + BandText(report.nominal) +
                          ") één kleur; zwakker blauw, sterker oranje-rood (schaal \u201csunset\u201d van "
                          "Paul Tol, kleurenblind-veilig).";
  // Drawing and measuring advance by the same height, since Text returns what Measure would. The
  // result of a dry call is therefore the height the real one takes.
  cy += (draw ? Text(cr, x, cy, cap, caption, width) : Measure(cr, cap, caption, width)).h + 4;

  // The line key, wrapping over as many rows as it needs.
  double ky = cy, kx = x;
  const double rowH = 12;
  auto key = [&](const std::string& text, const std::function<void(double, double)>& sample) {
    const Extent e = Measure(cr, text, small);
    // Starts a new row when sample and text no longer fit, unless the row is still empty: an entry
    // wider than the legend would gain nothing from moving down.
    if (kx + 20 + e.w > x + width && kx > x) {
      kx = x;
      ky += rowH;
    }
    // The position moves on outside this test, so a call that only measures wraps its rows just as
    // the drawing does.
    if (draw) {
      cairo_new_path(cr);
      sample(kx, ky + e.h / 2);
      Text(cr, kx + 20, ky, text, small);
    }
    kx += 20 + e.w + 12;
  };
  key("lus", [&](double sx, double sy) {
    cairo_save(cr);
    cairo_set_line_width(cr, kLoopWidth);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx + 16, sy);
    cairo_stroke(cr);
    cairo_restore(cr);
  });
  if (!report.seats.empty())
    key("stoelvak", [&](double sx, double sy) {
      cairo_save(cr);
      cairo_rectangle(cr, sx, sy - 4, 16, 8);
      cairo_clip_preserve(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
      SeatHatch(cr, sx, sy - 4, sx + 16, sy + 4);
      // Half the outline's width lies outside the rectangle and would be cut off by the clip. The
      // restore below brings back whatever clip held before the sample.
      cairo_reset_clip(cr);
      cairo_rectangle(cr, sx, sy - 4, 16, 8);
      SetRgb(cr, kSeatColour);
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
      cairo_restore(cr);
    });
  for (const ContourLevel& lv : Levels())
    key(lv.name, [&](double sx, double sy) {
      cairo_save(cr);
      cairo_set_line_width(cr, lv.width);
      cairo_set_source_rgb(cr, 0, 0, 0);
      SetDash(cr, lv.dash);
      cairo_move_to(cr, sx, sy);
      cairo_line_to(cr, sx + 16, sy);
      cairo_stroke(cr);
      cairo_restore(cr);
    });
  key("slechtste punt", [&](double sx, double sy) { MarkSymbol(cr, sx + 8, sy); });
  if (report.section)
    key("doorsnede", [&](double sx, double sy) {
      cairo_save(cr);
      SectionLineStyle(cr);
      cairo_move_to(cr, sx, sy);
      cairo_line_to(cr, sx + 16, sy);
      cairo_stroke(cr);
      cairo_restore(cr);
    });
  return ky + rowH - y;
}

MapFrame FrameFor(cairo_t* cr, const Report& report, const FieldPicture& m, double x, double y, double width,
                  double height) {
  // With draw false the scale and the map's width are not used, so 1 stands in for both. The width
  // does count, since it decides where caption and key wrap, and must match the one
  // DrawFieldPicture passes.
  const double kLegendH = Legend(cr, report, 1, 1, 0, 0, width - kAxisLeft - kRightPad, false);
  // A node is the centre of its pixel, so the picture reaches half a step beyond the outer nodes:
  // 101 nodes from 0 with a step of 0.1 m cover -0.05 to 10.05 m, or 101 pixels of 0.1 m.
  const double ex0 = m.x0 - m.step / 2, ex1 = m.x0 + (m.nx - 0.5) * m.step;
  const double ey0 = m.y0 - m.step / 2, ey1 = m.y0 + (m.ny - 0.5) * m.step;
  const double availW = width - kAxisLeft - kRightPad, availH = height - kTitleH - kAxisBottom - kLegendH;
  // One scale for both directions keeps the map true to shape; the tighter of width and height
  // decides. The lower bound keeps it positive when title, axis and legend leave no height.
  const double scale = std::max(1e-6, std::min(availW / (ex1 - ex0), availH / (ey1 - ey0)));
  const double w = (ex1 - ex0) * scale, h = (ey1 - ey0) * scale;
  return {x + kAxisLeft + (availW - w) / 2, y + kTitleH + std::max(0.0, (availH - h) / 2), w, h, ex0, ey1,
          scale};
}

}  // namespace

MapPlacement PlaceMap(const Report& report, std::size_t mapIndex, double x, double y, double width,
                      double height) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  const FieldPicture& m = MapAt(report, mapIndex);
  // The same computation as in DrawFieldPicture, so for the same rectangle the placement returned
  // is that of the map as drawn. The one-pixel surface merely gives the text something to be
  // measured on.
  const MapFrame f = FrameFor(cr, report, m, x, y, width, height);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return {f.left, f.top, f.width, f.height, f.scale, f.ex0, f.ey1};
}

double FieldPictureHeight(cairo_t* cr, const Report& report, std::size_t mapIndex, double width) {
  const FieldPicture& m = MapAt(report, mapIndex);
  const double aspect = static_cast<double>(m.ny) / m.nx;
  const double legend = Legend(cr, report, 1, 1, 0, 0, width - kAxisLeft - kRightPad, false);
  // The height at which the map just fills the width, adding the same fixed parts FrameFor
  // subtracts. With 500 points free and 200 by 100 nodes the map itself takes 250.
  return kTitleH + kAxisBottom + legend + (width - kAxisLeft - kRightPad) * aspect;
}

void DrawFieldPicture(cairo_t* cr, const Report& report, std::size_t mapIndex, double x, double y,
                      double width, double height) {
  const FieldPicture& m = MapAt(report, mapIndex);
  const MapFrame f = FrameFor(cr, report, m, x, y, width, height);
  const std::size_t n = static_cast<std::size_t>(m.nx) * m.ny;
  std::vector<float> db(n);
  // The contours interpolate between neighbouring nodes, so the values are kept finite and within
  // ±200 dB; that lies far outside the levels drawn.
  for (std::size_t k = 0; k < n; ++k) db[k] = std::clamp(FieldDb(m.field[k], report.nominal), -200.0f, 200.0f);

  cairo_save(cr);
  Text(cr, f.left, y, "Veldsterkte op " + MapCaption(m) + ", in dB t.o.v. " + Number(report.nominal, 0) +
                          " mA/m", Style{10, true});

  // The map: one image at its own resolution, scaled onto the frame.
  cairo_save(cr);
  // From here to the matching restore everything is clipped to the map, so wires, contours, marks
  // and their labels cannot run into the axes or the legend.
  cairo_rectangle(cr, f.left, f.top, f.width, f.height);
  cairo_clip(cr);
  cairo_surface_t* img = MapImage(m, db);
  cairo_save(cr);
  cairo_translate(cr, f.left, f.top);
  // After this one image pixel is one node's cell on the page, and the image's top left corner is
  // the frame's.
  cairo_scale(cr, f.width / m.nx, f.height / m.ny);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  // Smoothing at the border would otherwise blend with the transparency outside the image and
  // leave a pale edge; padding repeats the outermost pixels instead.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);

  // Seat areas: hatched and outlined, under the contour lines.
  for (const Polygon& seat : report.seats) {
    if (seat.size() < 3) continue;
    cairo_save(cr);
    PolygonPath(cr, f, seat);
    cairo_clip(cr);
    SeatHatch(cr, f.left, f.top, f.left + f.width, f.top + f.height);
    cairo_restore(cr);
    // The path is built again because cairo_clip used up the first one. The outline comes after
    // the restore, so the seat's own clip does not halve its width.
    PolygonPath(cr, f, seat);
    SetRgb(cr, kSeatColour);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  // The labels are only placed here and are drawn after the wires, which would otherwise run over
  // them.
  const std::vector<ContourLabel> labels = DrawContours(cr, f, m, db, report.loops);
  if (report.section) {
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
    // The same path is stroked twice, first 4 points wide in white and then 2.4 in black, which
    // leaves 0.8 point of white on either side.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, kLoopWidth);
    cairo_stroke(cr);
  }
  DrawContourLabels(cr, labels);
  const Style markStyle{7, true};
  for (const MarkedPoint& mk : m.marks) {
    const double px = f.X(mk.x), py = f.Y(mk.y);
    MarkSymbol(cr, px, py);
    if (!mk.label.empty()) {
      const Extent e = Measure(cr, mk.label, markStyle);
      // Beside the mark, on the side with room.
      const double lx = px + 6 + e.w + 3 < f.left + f.width ? px + 6 + e.w / 2 + 1.5 : px - 6 - e.w / 2 - 1.5;
      Label(cr, lx, py, mk.label, markStyle);
    }
  }
  cairo_restore(cr);  // the clip

  const double ex1 = m.x0 + (m.nx - 0.5) * m.step, ey0 = m.y0 - m.step / 2;
  DrawAxes(cr, f, ex1, ey0);
  Legend(cr, report, f.scale, f.width, x + kAxisLeft, f.top + f.height + kAxisBottom - 2, width - kAxisLeft - kRightPad,
         true);
  cairo_restore(cr);
}

namespace {

// ---------------------------------------------------------------- cross-section

constexpr double kSectionH = 230;

// Where the line of the cross-section crosses the loop outlines (position along it).
std::vector<double> LoopCrossings(const Report& report, const CrossSection& s) {
  std::vector<double> out;
  const bool alongX = s.along == CrossSection::Along::X;
  for (const Polygon& p : report.loops)
    for (std::size_t k = 0; k < p.size(); ++k) {
      const Point a = p[k], b = p[(k + 1) % p.size()];
      const double ca = alongX ? a.y : a.x, cb = alongX ? b.y : b.x;
      // A corner lying on the line counts as not below it, so it is found once: with the line at 2
      // and corners at 1, 2 and 3 the first edge crosses and the second does not. An edge along
      // the line gives no crossing.
      if ((ca < s.at) == (cb < s.at) || ca == cb) continue;
      const double t = (s.at - ca) / (cb - ca);
      out.push_back(alongX ? a.x + t * (b.x - a.x) : a.y + t * (b.y - a.y));
    }
  return out;
}

void DrawSection(cairo_t* cr, const Report& report, double x, double y, double width) {
  const CrossSection& s = *report.section;
  const Style tick{7.5};
  const bool alongX = s.along == CrossSection::Along::X;
  Text(cr, x, y,
       "Doorsnede langs " + std::string(alongX ? "y = " : "x = ") + Number(s.at, 2) +
           " m, in dB t.o.v. " + Number(report.nominal, 0) + " mA/m",
       Style{10, true});
  // The 40 points under the plot hold the tick numbers, the axis name and the key, so they go
  // together with kSectionH, the height the page reserves for this drawing.
  const double left = x + 36, right = x + width - 40, top = y + kTitleH + 4, bottom = y + kSectionH - 40;
  double p0 = 1e300, p1 = -1e300;
  float lo = 1e30f, hi = -1e30f;
  for (const SectionCurve& c : s.curves)
    for (std::size_t k = 0; k < c.position.size() && k < c.field.size(); ++k) {
      p0 = std::min(p0, c.position[k]);
      p1 = std::max(p1, c.position[k]);
      const float d = FieldDb(c.field[k], report.nominal);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
  // Without two different positions there is no axis to draw, and X below would divide by zero.
  // The title is on the page by then and stays.
  if (!(p1 > p0)) return;
  // The range is widened to whole steps of 3 dB, so that grid lines fall on ±3. A lowest value of
  // -13.2 gives -15 and a highest of 4.1 gives 6; the scale covers at least ±6 and at most -30 to
  // +15 dB.
  const double dbLo = std::max(-30.0, std::min(-6.0, std::floor(lo / 3.0) * 3)),
               dbHi = std::min(15.0, std::max(6.0, std::ceil(hi / 3.0) * 3));
  auto X = [&](double p) { return left + (p - p0) / (p1 - p0) * (right - left); };
  // Values beyond the scale are drawn on its edge, so a zero field, -200 dB, runs along the bottom
  // instead of leaving the plot.
  auto Y = [&](double d) { return bottom - (std::clamp(d, dbLo, dbHi) - dbLo) / (dbHi - dbLo) * (bottom - top); };

  // The ±3 dB band, the grid and the scales: dB at the left, mA/m at the right.
  SetRgb(cr, kBandColour);
  // Y(3) is the upper edge, since points grow downwards; that makes the height positive.
  cairo_rectangle(cr, left, Y(3), right - left, Y(-3) - Y(3));
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.4);
  for (double d = dbLo; d <= dbHi + 1e-9; d += 3) {
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_move_to(cr, left, Y(d));
    cairo_line_to(cr, right, Y(d));
    cairo_stroke(cr);
    const std::string sd = (d > 0 ? "+" : "") + Number(d, 0);
    const Extent e = Measure(cr, sd, tick);
    Text(cr, left - 4 - e.w, Y(d) - e.h / 2, sd, tick);
    // The same grid line read as a field strength: at a nominal 400 mA/m the line at -6 dB stands
    // for 400 × 0.501 = 200.5.
    Text(cr, right + 4, Y(d) - e.h / 2, Number(report.nominal * std::pow(10.0, d / 20), 0), tick);
  }
  const double pstep = NiceStep(45.0 * (p1 - p0) / (right - left));
  const int pdec = DecimalsFor(pstep);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (double p = std::ceil(p0 / pstep - 1e-9) * pstep; p <= p1 + 1e-9; p += pstep) {
    cairo_move_to(cr, X(p), bottom);
    cairo_line_to(cr, X(p), bottom + 3);
    cairo_stroke(cr);
    const std::string sp = Number(p, pdec);
    const Extent e = Measure(cr, sp, tick);
    Text(cr, X(p) - e.w / 2, bottom + 3.5, sp, tick);
  }
  const Style axis{8, false, true};
  const std::string px = alongX ? "x (m)" : "y (m)";
  Text(cr, right - Measure(cr, px, axis).w, bottom + 14, px, axis);
  Text(cr, x, top - 12, "dB", axis);
  Text(cr, right + 4, top - 12, "mA/m", axis);
  // The wire where the line crosses it.
  for (double c : LoopCrossings(report, s)) {
    if (c < p0 || c > p1) continue;
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_set_line_width(cr, 0.6);
    const double d[] = {2, 2};
    cairo_set_dash(cr, d, 2, 0);
    cairo_move_to(cr, X(c), top);
    cairo_line_to(cr, X(c), bottom);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const Extent e = Measure(cr, "lus", tick);
    Text(cr, X(c) - e.w / 2, top - e.h - 1, "lus", tick);
  }
  // The curves: the first solid black, the next dashed blue (Tol's bright blue).
  cairo_save(cr);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_clip(cr);
  const std::uint32_t colours[] = {0x000000, 0x004488, 0x882255};
  const std::vector<std::vector<double>> dashes = {{}, {5, 2.5}, {1.5, 1.5}};
  for (std::size_t c = 0; c < s.curves.size(); ++c) {
    const SectionCurve& cv = s.curves[c];
    // Colour and dash repeat after three curves. The key below uses the same index, so line and
    // sample stay alike.
    SetRgb(cr, colours[c % 3]);
    SetDash(cr, dashes[c % 3]);
    cairo_set_line_width(cr, 1.4);
    for (std::size_t k = 0; k < cv.position.size() && k < cv.field.size(); ++k)
      (k == 0 ? cairo_move_to : cairo_line_to)(cr, X(cv.position[k]), Y(FieldDb(cv.field[k], report.nominal)));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Later drawing strokes its rules without setting a dash, so the one of the last curve must not
  // be left on.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_stroke(cr);
  // The key below the axis.
  double kx = left;
  const double ky = bottom + 26;
  for (std::size_t c = 0; c < s.curves.size(); ++c) {
    SetRgb(cr, colours[c % 3]);
    SetDash(cr, dashes[c % 3]);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, kx, ky + 5);
    cairo_line_to(cr, kx + 20, ky + 5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const std::string t = "op " + Number(s.curves[c].height, 2) + " m hoogte";
    kx += 24 + Text(cr, kx + 24, ky, t, tick).w + 16;
  }
  SetRgb(cr, kBandColour);
  cairo_rectangle(cr, kx, ky + 1, 20, 8);
  cairo_fill(cr);
  Text(cr, kx + 24, ky, "binnen ±3 dB (" + BandText(report.nominal) + ")", tick);
}

// ---------------------------------------------------------------- pages

constexpr double kMargin = 42, kTop = 46, kBottom = 54;

// One piece of a page: its height and how to draw it at a given top.
struct Item {
  // The page is divided by this figure before anything is drawn, so draw has to stay within it
  // below the top it is given.
  double height;
  std::function<void(double)> draw;
  bool keepWithNext = false;
  const Item* repeatAtTop = nullptr;  // a table's head, drawn again on a new page
};

// The mark goes with the word, so that the verdict reads without colour too.
std::string VerdictText(Status v) {
  switch (v) {
    case Status::Meets: return "✔ " + std::string(StatusText(v));
    case Status::Fails: return "✘ " + std::string(StatusText(v));
    case Status::ForInformation: return "• " + std::string(StatusText(v));
    default: return "– " + std::string(StatusText(v));
  }
}
std::uint32_t VerdictColour(Status v) {
  switch (v) {
    case Status::Meets: return 0x117733;  // Tol's green
    case Status::Fails: return 0xCC3311;  // Tol's vibrant red
    case Status::ForInformation: return 0x0077BB;  // Tol's blue
    default: return 0x555555;
  }
}

}  // namespace

void DrawReport(cairo_t* cr, const Report& report) {
  const double width = kA4Width - 2 * kMargin;
  std::vector<Item> items;
  std::vector<std::unique_ptr<Item>> heads;  // stable addresses for repeatAtTop
  const Style body{9};

  // Header.
  {
    const ReportHeader& h = report.header;
    std::vector<std::pair<std::string, std::string>> info;
    std::string files;
    for (std::size_t k = 0; k < h.loopFiles.size(); ++k) files += (k ? ", " : "") + h.loopFiles[k];
    if (!h.combination.empty()) files += " (" + h.combination + ")";
    info.push_back({h.loopFiles.size() > 1 ? "Lusbestanden" : "Lusbestand", files});
    info.push_back({"Datum", h.date});
    info.push_back({"Programma", "lusrapp " + h.version});
    const Style title{20, true};
    const Style project{13};
    // Adds up the same heights by which the drawing below moves y. A change in the spacing of one
    // has to be made in the other, or the next item lands in the wrong place.
    double hh = Measure(cr, h.title, title, width).h + 6;
    if (!h.project.empty()) hh += Measure(cr, h.project, project, width).h + 4;
    hh += info.size() * 13 + 10;
    // Runs only once the pages are known, after this block has ended, so the local values are
    // copied in. The report is held by reference, which is enough because the pages are drawn
    // before DrawReport returns.
    items.push_back({hh, [=, &report](double y) {
                       const ReportHeader& hd = report.header;
                       y += Text(cr, kMargin, y, hd.title, title, width).h + 6;
                       if (!hd.project.empty()) y += Text(cr, kMargin, y, hd.project, project, width).h + 4;
                       for (const auto& [k, v] : info) {
                         Text(cr, kMargin, y, k, Style{9, true});
                         Text(cr, kMargin + 90, y, v, body, width - 90);
                         y += 13;
                       }
                       cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
                       cairo_set_line_width(cr, 0.8);
                       cairo_move_to(cr, kMargin, y + 4);
                       cairo_line_to(cr, kMargin + width, y + 4);
                       cairo_stroke(cr);
                     }});
  }
  auto heading = [&](const std::string& text) {
    const Style st{13, true};
    items.push_back({Measure(cr, text, st).h + 14, [=](double y) { Text(cr, kMargin, y + 8, text, st); }, true});
  };

  // The design in numbers: label and value, striped rows.
  if (!report.numbers.empty()) {
    heading("Het ontwerp in cijfers");
    const double labelW = width * 0.46, valueW = width - labelW - 12;
    for (std::size_t r = 0; r < report.numbers.size(); ++r) {
      const NumberRow& row = report.numbers[r];
      // The taller of label and value sets the row, with the same widths as in the drawing, so a
      // text that wraps makes its row higher. The 5 leaves 2.5 points above and below.
      const double h = std::max(Measure(cr, row.label, body, labelW - 8).h, Measure(cr, row.value, body, valueW).h) + 5;
      items.push_back({h, [=, &row](double y) {
                         // Striped by the row's place in the report, so the pattern runs on across
                         // a page break.
                         if (r % 2 == 0) {
                           cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
                           cairo_rectangle(cr, kMargin, y, width, h);
                           cairo_fill(cr);
                         }
                         Text(cr, kMargin + 4, y + 2.5, row.label, body, labelW - 8);
                         Text(cr, kMargin + labelW + 8, y + 2.5, row.value, body, valueW);
                       }});
    }
  }

  // The verdict: one row per criterion, a note line under it where there is one.
  if (!report.verdict.empty()) {
    heading("Toetsing aan IEC 60118-4");
    const double cw[] = {width * 0.30, width * 0.25, width * 0.26, width * 0.19};
    double cx[4] = {kMargin};
    for (int k = 1; k < 4; ++k) cx[k] = cx[k - 1] + cw[k - 1];
    const Style head{8.5, true, false, 0xFFFFFF};
    const char* titles[] = {"Criterium", "Gevonden", "Eis", "Oordeel"};
    auto headItem = std::make_unique<Item>(Item{16, [=](double y) {
      cairo_set_source_rgb(cr, 0.22, 0.22, 0.22);
      cairo_rectangle(cr, kMargin, y, width, 16);
      cairo_fill(cr);
      for (int k = 0; k < 4; ++k) Text(cr, cx[k] + 4, y + 3, titles[k], head, cw[k] - 8);
    }, true});
    items.push_back(*headItem);
    // The list gets a copy and the original stays in heads: items is still growing and is copied
    // later, which moves its elements, while the rows need an address that holds until the last
    // page is drawn.
    const Item* headPtr = heads.emplace_back(std::move(headItem)).get();
    const Style note{7.5, false, true, 0x444444};
    const Style verdictStyle{9, true};
    for (const VerdictRow& row : report.verdict) {
      double h = 0;
      const std::string* cells[] = {&row.criterion, &row.value, &row.requirement};
      for (int k = 0; k < 3; ++k) h = std::max(h, Measure(cr, *cells[k], body, cw[k] - 8).h);
      h = std::max(h, Measure(cr, VerdictText(row.status), verdictStyle, cw[3] - 8).h);
      const double noteH = row.note.empty() ? 0 : Measure(cr, row.note, note, width - 8).h + 2;
      // The 7 is 3.5 points above and below the cells; a note adds its own height and 2 points of
      // space.
      const double total = h + 7 + noteH;
      items.push_back({total,
                       [=, &row](double y) {
                         for (int k = 0; k < 3; ++k) Text(cr, cx[k] + 4, y + 3.5, *cells[k], body, cw[k] - 8);
                         Style vs = verdictStyle;
                         vs.colour = VerdictColour(row.status);
                         Text(cr, cx[3] + 4, y + 3.5, VerdictText(row.status), vs, cw[3] - 8);
                         if (!row.note.empty()) Text(cr, kMargin + 4, y + h + 5, row.note, note, width - 8);
                         cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
                         cairo_set_line_width(cr, 0.5);
                         cairo_move_to(cr, kMargin, y + total);
                         cairo_line_to(cr, kMargin + width, y + total);
                         cairo_stroke(cr);
                       },
                       false, headPtr});
    }
  }

  // Pages: fill each in turn; a heading stays with what follows it.
  using Pages = std::vector<std::vector<std::pair<const Item*, double>>>;
  auto paginate = [&](const std::vector<Item>& list) {
    Pages pages(1);
    double y = kTop;
    for (std::size_t k = 0; k < list.size(); ++k) {
      const Item& it = list[k];
      double need = it.height;
      // A heading asks for room for itself and the item after it, so a heading of 30 before a row
      // of 20 moves to the next page when fewer than 50 points are left.
      if (it.keepWithNext && k + 1 < list.size()) need += list[k + 1].height;
      // The second condition lets an item taller than a page stay on a fresh one; breaking again
      // would give no more room and leave an empty page.
      if (y + need > kA4Height - kBottom && y > kTop) {
        pages.emplace_back();
        y = kTop;
        // A row that opens a new page gets the table's head above it. The head itself has no
        // repeatAtTop, so when the break falls on the head it is drawn once.
        if (it.repeatAtTop) {
          pages.back().push_back({it.repeatAtTop, y});
          y += it.repeatAtTop->height;
        }
      }
      // Stores an address in the list handed in, so that list must stay as it is for as long as
      // the pages are used.
      pages.back().push_back({&it, y});
      y += it.height;
    }
    return pages;
  };

  // The field pictures, at most as tall as a page leaves room for.
  std::vector<Item> pictures;
  const double pageRoom = kA4Height - kTop - kBottom;
  const Style headingStyle{13, true};
  auto headingItem = [&](const std::string& text) {
    return Item{Measure(cr, text, headingStyle).h + 14, [=](double y) { Text(cr, kMargin, y + 8, text, headingStyle); },
                true};
  };
  for (std::size_t k = 0; k < report.maps.size(); ++k) {
    // The 40 points kept free are for the heading above the picture and the 8 points added to its
    // item, so that both fit on one page.
    const double h = std::min(FieldPictureHeight(cr, report, k, width), pageRoom - 40);
    pictures.push_back(headingItem(k == 0 ? "Veldbeeld" : "Veldbeeld, " + MapCaption(report.maps[k])));
    pictures.push_back({h + 8, [=, &report](double y) { DrawFieldPicture(cr, report, k, kMargin, y + 4, width, h); }});
  }
  std::vector<Item> section;
  if (report.section && !report.section->curves.empty()) {
    section.push_back(headingItem("Doorsnede"));
    section.push_back({kSectionH, [=, &report](double y) { DrawSection(cr, report, kMargin, y, width); }});
  }
  // The cross-section goes before the pictures when it fits on the page the
  // tables end on: a page with a few rows of the verdict is not left half empty.
  std::vector<Item> before = items;
  before.insert(before.end(), section.begin(), section.end());
  // Both orders are paged in full and only the number of pages is compared: if the tables take two
  // pages and still take two with the cross-section, it fits in the space left.
  const bool sectionFirst = !section.empty() && paginate(before).size() == paginate(items).size();
  if (sectionFirst) {
    items = std::move(before);
    items.insert(items.end(), pictures.begin(), pictures.end());
  } else {
    items.insert(items.end(), pictures.begin(), pictures.end());
    items.insert(items.end(), section.begin(), section.end());
  }
  // Paged once more now that the order is settled; items may not change after this, since the
  // pages point into it.
  const Pages pages = paginate(items);

  const Style footer{7.5, false, false, 0x555555};
  const std::string footLeft = report.header.title +
                               (report.header.project.empty() ? "" : " — " + report.header.project);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const auto& [it, top] : pages[p]) it->draw(top);
    const double fy = kA4Height - kBottom + 18;
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, kMargin, fy - 4);
    cairo_line_to(cr, kMargin + width, fy - 4);
    cairo_stroke(cr);
    Text(cr, kMargin, fy, footLeft + (report.header.date.empty() ? "" : " — " + report.header.date), footer,
         width * 0.75);
    Style right = footer;
    right.align = PANGO_ALIGN_RIGHT;
    // The total can be printed on the first page because paging is finished before any drawing
    // starts. The text is aligned right over the full width, while the title on the left wraps at
    // three quarters of it.
    Text(cr, kMargin, fy, "blad " + std::to_string(p + 1) + " van " + std::to_string(pages.size()), right, width);
    // Ends the page on surfaces that have pages and gives the next one a blank sheet.
    cairo_show_page(cr);
  }
}

}  // namespace lusrapp
