// SPDX-License-Identifier: GPL-3.0-or-later
// The legend under a field picture: the colour bar, the scale bar, the
// caption and the key of lines and symbols, wrapping over as many rows as it
// needs; laid out once, then drawn from the layout.
#include <algorithm>

#include "fieldreport/drawing/layout.h"

namespace lusrapp {

namespace {

const Style kSmall{7.5};
constexpr double kBarH = 10, kKeyRowH = 12;
constexpr double kSampleW = 16, kSampleGap = 20;  // a key's sample, and the room it takes before its text

// Where a level falls on the colour bar: each dB as wide as any other.
double BarX(const PageBox& bar, double db) {
  return bar.left + (db - kBelowEnd) / (kAboveEnd - kBelowEnd) * (bar.right - bar.left);
}

void KeySample(cairo_t* cr, const LegendLayout::KeyEntry& k, double sy) {
  const double sx = k.x;
  cairo_save(cr);
  switch (k.sample) {
    case LegendLayout::Sample::Loop:
      cairo_set_line_width(cr, kLoopWidth);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, sx, sy);
      cairo_line_to(cr, sx + kSampleW, sy);
      cairo_stroke(cr);
      break;
    case LegendLayout::Sample::Seats:
      cairo_rectangle(cr, sx, sy - 4, kSampleW, 8);
      cairo_clip_preserve(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
      SeatHatch(cr, sx, sy - 4, sx + kSampleW, sy + 4);
      cairo_reset_clip(cr);
      cairo_rectangle(cr, sx, sy - 4, kSampleW, 8);
      SetRgb(cr, kSeatColour);
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
      break;
    case LegendLayout::Sample::Level: {
      const ContourLevel& lv = Levels()[k.level];
      cairo_set_line_width(cr, lv.width);
      cairo_set_source_rgb(cr, 0, 0, 0);
      SetDash(cr, lv.dash);
      cairo_move_to(cr, sx, sy);
      cairo_line_to(cr, sx + kSampleW, sy);
      cairo_stroke(cr);
      break;
    }
    case LegendLayout::Sample::Worst: MarkSymbol(cr, sx + kSampleW / 2, sy); break;
    case LegendLayout::Sample::Section:
    case LegendLayout::Sample::Neighbour:
      if (k.sample == LegendLayout::Sample::Section)
        SectionLineStyle(cr);
      else
        NeighbourLineStyle(cr);
      cairo_move_to(cr, sx, sy);
      cairo_line_to(cr, sx + kSampleW, sy);
      cairo_stroke(cr);
      break;
  }
  cairo_restore(cr);
}

}  // namespace

LegendLayout LayOutLegend(cairo_t* cr, const Report& report, double x, double width, bool worstPoints) {
  LegendLayout l;
  l.left = x;
  l.right = x + width;
  l.bar = {x, 0, x + std::min(width * 0.55, 300.0), kBarH};
  for (double d : {-30.0, -20.0, -10.0, -3.0, 3.0, 12.0}) {
    std::string t = (d > 0 ? "+" : "") + Number(d, 0);
    if (d == kBelowEnd) t = "≤ " + t;
    if (d == kAboveEnd) t = "≥ " + t;
    const Extent e = Measure(cr, t, kSmall);
    const double bx = BarX(l.bar, d);
    const double lx = d == kBelowEnd ? bx : d == kAboveEnd ? bx - e.w : bx - e.w / 2;
    l.barTicks.push_back({bx, PlaceText(cr, lx, kBarH + 2.5, t, kSmall)});
  }
  l.unit = PlaceText(cr, l.bar.right + 4, -0.5, "dB t.o.v. " + Number(report.nominal, 0) + " mA/m", kSmall);
  double cy = kBarH + 14;
  const Style caption{7.5, false, true, 0x333333};
  l.caption = PlaceText(cr, x, cy,
                        "Binnen ±3 dB (" + BandText(report.nominal) +
                            ") één kleur; zwakker blauw, sterker oranje-rood (schaal \u201csunset\u201d van "
                            "Paul Tol, kleurenblind-veilig).",
                        caption, width);
  cy += l.caption.extent.h + 4;

  // The line key, a row after another as the width fills.
  double ky = cy, kx = x;
  auto key = [&](const std::string& text, LegendLayout::Sample sample, std::size_t level = 0) {
    const Extent e = Measure(cr, text, kSmall);
    if (kx + kSampleGap + e.w > x + width && kx > x) {
      kx = x;
      ky += kKeyRowH;
    }
    l.key.push_back({sample, level, kx, ky + e.h / 2, PlaceText(cr, kx + kSampleGap, ky, text, kSmall)});
    kx += kSampleGap + e.w + 12;
  };
  key("lus", LegendLayout::Sample::Loop);
  if (!report.seats.empty()) key("stoelvak", LegendLayout::Sample::Seats);
  for (std::size_t k = 0; k < Levels().size(); ++k) key(Levels()[k].name, LegendLayout::Sample::Level, k);
  if (worstPoints) key("slechtste punt", LegendLayout::Sample::Worst);
  if (report.section) key("doorsnede", LegendLayout::Sample::Section);
  if (!report.neighbours.empty()) key("buurruimte", LegendLayout::Sample::Neighbour);
  l.height = ky + kKeyRowH;
  return l;
}

void PlaceScaleBar(cairo_t* cr, LegendLayout& l, double scale, double mapWidth) {
  // A round length near a fifth of the map, at the right, clear of the unit.
  const double width = l.right - l.left, barW = l.bar.right - l.bar.left;
  const double room = width - barW - l.unit.extent.w - 24;
  // At least 60 pt, so that its three numbers stand apart under a narrow map.
  double len = NiceStep(std::min(std::max(mapWidth / 5, 60.0), room) / scale * 0.6);
  // Down the 1-2-5 steps one at a time (5 to 2, 2 to 1, 1 to 0,5): a step of
  // 0,45 took 5 back to 5 for ever.
  while (len * scale > room && len > 1e-3) len = NiceStep(len * 0.3);
  LegendLayout::ScaleBar s;
  s.width = len * scale;
  s.x = l.left + width - s.width - 16;
  s.y = 1;
  const std::string marks[] = {"0", Number(len / 2, DecimalsFor(len / 2)), Number(len, DecimalsFor(len))};
  for (int k = 0; k < 3; ++k) {
    const double at = s.x + k * s.width / 2 - Measure(cr, marks[k], kSmall).w / 2;
    s.marks.push_back(PlaceText(cr, at, s.y + 5, k == 2 ? marks[k] + " m" : marks[k], kSmall));
  }
  // Where the room beside the unit keeps the bar short, the half goes before
  // it runs into its neighbours.
  const auto apart = [](const TextPlace& a, const TextPlace& b) { return a.box().right + 2 <= b.box().left; };
  if (!apart(s.marks[0], s.marks[1]) || !apart(s.marks[1], s.marks[2])) s.marks.erase(s.marks.begin() + 1);
  l.scaleBar = std::move(s);
}

void DrawLegend(cairo_t* cr, const LegendLayout& l, double top) {
  const PageBox bar{l.bar.left, l.bar.top + top, l.bar.right, l.bar.bottom + top};
  const int slices = 168;
  const double total = kAboveEnd - kBelowEnd;
  for (int k = 0; k < slices; ++k) {
    const double d0 = kBelowEnd + total * k / slices, d1 = kBelowEnd + total * (k + 1) / slices;
    SetRgb(cr, LevelColour(static_cast<float>((d0 + d1) / 2)));
    cairo_rectangle(cr, BarX(bar, d0), bar.top, BarX(bar, d1) - BarX(bar, d0) + 0.3, kBarH);
    cairo_fill(cr);
  }
  SetRgb(cr, kBandColour);
  cairo_rectangle(cr, BarX(bar, -3), bar.top, BarX(bar, 3) - BarX(bar, -3), kBarH);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.5);
  cairo_rectangle(cr, bar.left, bar.top, bar.right - bar.left, kBarH);
  cairo_stroke(cr);
  for (const LegendLayout::Tick& t : l.barTicks) {
    cairo_move_to(cr, t.x, bar.bottom);
    cairo_line_to(cr, t.x, bar.bottom + 2.5);
    cairo_stroke(cr);
    DrawText(cr, t.label, top);
  }
  DrawText(cr, l.unit, top);
  if (l.scaleBar) {
    const LegendLayout::ScaleBar& s = *l.scaleBar;
    for (int k = 0; k < 2; ++k) {
      cairo_rectangle(cr, s.x + k * s.width / 2, s.y + top, s.width / 2, 4);
      if (k == 0)
        cairo_set_source_rgb(cr, 0, 0, 0);
      else
        cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    }
    for (const TextPlace& m : s.marks) DrawText(cr, m, top);
  }
  DrawText(cr, l.caption, top);
  for (const LegendLayout::KeyEntry& k : l.key) {
    cairo_new_path(cr);
    KeySample(cr, k, k.y + top);
    DrawText(cr, k.label, top);
  }
}

}  // namespace lusrapp
