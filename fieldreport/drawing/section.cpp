// SPDX-License-Identifier: GPL-3.0-or-later
// The cross-section: the field in dB along one line across the seats, one
// curve per height, with the band, both scales and where the wire crosses;
// laid out once, then drawn from the layout.
#include <algorithm>
#include <cmath>

#include "fieldreport/drawing/layout.h"

namespace lusrapp {

namespace {

// The cross-section's height on a page, in points.
constexpr double kSectionH = 230;

// Where the line of the cross-section crosses the loop outlines (position along it).
std::vector<double> LoopCrossings(const Report& report, const CrossSection& s) {
  std::vector<double> out;
  const bool alongX = s.along == CrossSection::Along::X;
  for (const Polygon& p : report.loops)
    for (std::size_t k = 0; k < p.size(); ++k) {
      // The index wraps at the end, so the last point joins the first and an outline need not
      // repeat its first point.
      const Point a = p[k], b = p[(k + 1) % p.size()];
      const double ca = alongX ? a.y : a.x, cb = alongX ? b.y : b.x;
      // An end exactly on the line counts as not below it, so an outline passing through a corner
      // there gives one crossing, not two: with the line at 2, the edge 1 to 2 counts and the edge
      // 2 to 3 does not. An edge lying along the line gives none, which also keeps the division
      // below from a zero divisor.
      if ((ca < s.at) == (cb < s.at) || ca == cb) continue;
      // The fraction of the edge at which the line is met: from (0, 1) to (4, 3) with y = 2, t is
      // 0.5 and the crossing lies at x = 2.
      const double t = (s.at - ca) / (cb - ca);
      out.push_back(alongX ? a.x + t * (b.x - a.x) : a.y + t * (b.y - a.y));
    }
  return out;
}

}  // namespace

// The caller makes sure that report.section holds a value. Every y in the layout counts from the
// section's own top; DrawSection adds the place on the page.
SectionLayout LayOutSection(cairo_t* cr, const Report& report, double x, double width) {
  const CrossSection& s = *report.section;
  const Style tick{7.5};
  const bool alongX = s.along == CrossSection::Along::X;
  SectionLayout l;
  l.height = kSectionH;
  l.title = PlaceText(cr, x, 0,
                      "Doorsnede langs " + std::string(alongX ? "y = " : "x = ") + Number(s.at, 2) +
                          " m, in dB t.o.v. " + Number(report.nominal, 0) + " mA/m",
                      Style{10, true});
  // The margins hold the dB labels at the left, the mA/m labels at the right, and the tick labels,
  // axis name and key below.
  const double left = x + 36, right = x + width - 40, top = kTitleH + 4, bottom = kSectionH - 40;
  l.plot = {left, top, right, bottom};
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
  // Without samples, or with all of them at one position, X below would divide by zero; the layout
  // then ends with its title, height and plot box.
  if (!(p1 > p0)) return l;
  l.plotted = true;
  // The range is rounded outwards to whole steps of 3 dB, spans at least −6 to +6 and stays within
  // −30 to +15: levels from −7.2 to 4.1 give −9 to +6.
  const double dbLo = std::max(-30.0, std::min(-6.0, std::floor(lo / 3.0) * 3)),
               dbHi = std::min(15.0, std::max(6.0, std::ceil(hi / 3.0) * 3));
  auto X = [&](double p) { return left + (p - p0) / (p1 - p0) * (right - left); };
  // Page y grows downwards, hence the subtraction from bottom. A level beyond the range is held at
  // the plot's edge, such as the −200 dB that FieldDb gives for a zero field.
  auto Y = [&](double d) {
    return bottom - (std::clamp(d, dbLo, dbHi) - dbLo) / (dbHi - dbLo) * (bottom - top);
  };

  // The ±3 dB band, the grid and the scales: dB at the left, mA/m at the right.
  l.band = {left, Y(3), right, Y(-3)};
  // dbLo is a multiple of 3, so grid lines fall on 0 and on both edges of the band; the small
  // margin keeps the last line despite rounding.
  for (double d = dbLo; d <= dbHi + 1e-9; d += 3) {
    const std::string sd = (d > 0 ? "+" : "") + Number(d, 0);
    const Extent e = Measure(cr, sd, tick);
    // The right-hand scale is the same level turned back into field: with nominal 100, +6 dB
    // stands at about 200 mA/m.
    l.levels.push_back(
        {Y(d), PlaceText(cr, left - 4 - e.w, Y(d) - e.h / 2, sd, tick),
         PlaceText(cr, right + 4, Y(d) - e.h / 2, Number(report.nominal * std::pow(10.0, d / 20), 0), tick)});
  }
  // The metres that 45 points cover, rounded up to a round step so that tick labels keep their
  // distance: 12 m over 450 points asks for 1.2 m and gets 2 m.
  const double pstep = NiceStep(45.0 * (p1 - p0) / (right - left));
  const int pdec = DecimalsFor(pstep);
  // Starts at the first multiple of the step at or after p0; the tolerance keeps a p0 that is
  // itself a multiple.
  for (double p = std::ceil(p0 / pstep - 1e-9) * pstep; p <= p1 + 1e-9; p += pstep) {
    const std::string sp = Number(p, pdec);
    const Extent e = Measure(cr, sp, tick);
    l.ticks.push_back({X(p), PlaceText(cr, X(p) - e.w / 2, bottom + 3.5, sp, tick)});
  }
  const Style axis{8, false, true};
  const std::string px = alongX ? "x (m)" : "y (m)";
  l.axes.push_back(PlaceText(cr, right - Measure(cr, px, axis).w, bottom + 14, px, axis));
  l.axes.push_back(PlaceText(cr, x, top - 12, "dB", axis));
  l.axes.push_back(PlaceText(cr, right + 4, top - 12, "mA/m", axis));
  // The wire where the line crosses it.
  const Extent lus = Measure(cr, "lus", tick);
  for (double c : LoopCrossings(report, s))
    if (c >= p0 && c <= p1)
      l.wires.push_back({X(c), PlaceText(cr, X(c) - lus.w / 2, top - lus.h - 1, "lus", tick)});
  for (const SectionCurve& cv : s.curves) {
    // A curve without samples still gets its empty line, so that curves and key entries keep the
    // same index, by which DrawSection picks colour and dash.
    std::vector<Point>& line = l.curves.emplace_back();
    for (std::size_t k = 0; k < cv.position.size() && k < cv.field.size(); ++k)
      line.push_back({X(cv.position[k]), Y(FieldDb(cv.field[k], report.nominal))});
  }
  // The key below the axis: a sample of each curve's line, then the band's.
  double kx = left;
  const double ky = bottom + 26;
  for (const SectionCurve& cv : s.curves) {
    SectionLayout::KeyEntry& k = l.key.emplace_back(SectionLayout::KeyEntry{
        kx, kx + 20, ky + 5, PlaceText(cr, kx + 24, ky, "op " + Number(cv.height, 2) + " m hoogte", tick)});
    // The next entry starts after the sample, the label and a gap: a label 60 points wide moves kx
    // by 100. The band's sample takes the place after the last curve.
    kx += 24 + k.label.extent.w + 16;
  }
  l.bandSample = {kx, ky + 1, kx + 20, ky + 9};
  l.bandLabel = PlaceText(cr, kx + 24, ky, "binnen ±3 dB (" + BandText(report.nominal) + ")", tick);
  return l;
}

// Paints from back to front: band, grid, wires, curves, then the frame over the curve ends.
void DrawSection(cairo_t* cr, const SectionLayout& l, double top) {
  DrawText(cr, l.title, top);
  if (!l.plotted) return;
  const PageBox plot{l.plot.left, l.plot.top + top, l.plot.right, l.plot.bottom + top};
  SetRgb(cr, kBandColour);
  cairo_rectangle(cr, l.band.left, l.band.top + top, l.band.right - l.band.left, l.band.bottom - l.band.top);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.4);
  for (const SectionLayout::Level& v : l.levels) {
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_move_to(cr, plot.left, v.y + top);
    cairo_line_to(cr, plot.right, v.y + top);
    cairo_stroke(cr);
    DrawText(cr, v.db, top);
    DrawText(cr, v.field, top);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const SectionLayout::Tick& t : l.ticks) {
    cairo_move_to(cr, t.x, plot.bottom);
    cairo_line_to(cr, t.x, plot.bottom + 3);
    cairo_stroke(cr);
    DrawText(cr, t.label, top);
  }
  for (const TextPlace& a : l.axes) DrawText(cr, a, top);
  for (const SectionLayout::Wire& w : l.wires) {
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_set_line_width(cr, 0.6);
    const double d[] = {2, 2};
    cairo_set_dash(cr, d, 2, 0);
    cairo_move_to(cr, w.x, plot.top);
    cairo_line_to(cr, w.x, plot.bottom);
    cairo_stroke(cr);
    // Back to solid, or the strokes that follow would inherit the dashes.
    cairo_set_dash(cr, nullptr, 0, 0);
    DrawText(cr, w.label, top);
  }
  // The curves: the first solid black, the next dashed blue (Tol's bright blue).
  const std::uint32_t colours[] = {0x000000, 0x004488, 0x882255};
  const std::vector<std::vector<double>> dashes = {{}, {5, 2.5}, {1.5, 1.5}};
  cairo_save(cr);
  cairo_rectangle(cr, plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
  // Keeps the thick stroke inside the plot where a curve runs along its edge; the restore lifts
  // the clip again, as the key lies outside it.
  cairo_clip(cr);
  for (std::size_t c = 0; c < l.curves.size(); ++c) {
    SetRgb(cr, colours[c % 3]);
    SetDash(cr, dashes[c % 3]);
    cairo_set_line_width(cr, 1.4);
    for (std::size_t k = 0; k < l.curves[c].size(); ++k)
      (k == 0 ? cairo_move_to : cairo_line_to)(cr, l.curves[c][k].x, l.curves[c][k].y + top);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
  cairo_stroke(cr);
  for (std::size_t c = 0; c < l.key.size(); ++c) {
    const SectionLayout::KeyEntry& k = l.key[c];
    SetRgb(cr, colours[c % 3]);
    SetDash(cr, dashes[c % 3]);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, k.x0, k.y + top);
    cairo_line_to(cr, k.x1, k.y + top);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    DrawText(cr, k.label, top);
  }
  SetRgb(cr, kBandColour);
  cairo_rectangle(cr, l.bandSample.left, l.bandSample.top + top, l.bandSample.right - l.bandSample.left,
                  l.bandSample.bottom - l.bandSample.top);
  cairo_fill(cr);
  DrawText(cr, l.bandLabel, top);
}
}  // namespace lusrapp
