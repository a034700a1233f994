// SPDX-License-Identifier: GPL-3.0-or-later
// The cross-section: the field in dB along one line across the seats, one
// curve per height, with the band, both scales and where the wire crosses.
#include <algorithm>
#include <cmath>

#include "lusrapp/report/aids.h"

namespace lusrapp {

namespace {

// Where the line of the cross-section crosses the loop outlines (position along it).
std::vector<double> LoopCrossings(const Report& report, const CrossSection& s) {
  std::vector<double> out;
  const bool alongX = s.along == CrossSection::Along::X;
  for (const Polygon& p : report.loops)
    for (std::size_t k = 0; k < p.size(); ++k) {
      // The modulo joins the last point to the first, so the closing edge of the outline is tested
      // too.
      const Point a = p[k], b = p[(k + 1) % p.size()];
      const double ca = alongX ? a.y : a.x, cb = alongX ? b.y : b.x;
      // A point exactly on the line counts as not below it. With the line at 2, an edge from 1 to
      // 2 gives a crossing and the next one from 2 to 3 does not, so a wire passing through at a
      // corner is marked once. An edge lying along the line gives no crossing.
      if ((ca < s.at) == (cb < s.at) || ca == cb) continue;
      // The fraction of the edge at which it meets the line: from 1 to 5 with the line at 2, t is
      // 0.25.
      const double t = (s.at - ca) / (cb - ca);
      out.push_back(alongX ? a.x + t * (b.x - a.x) : a.y + t * (b.y - a.y));
    }
  return out;
}

}  // namespace

// The caller must have set report.section. A first walk over the samples finds the ranges, from
// which the X and Y mappings are made; everything after that is painted in layers, later ones over
// earlier ones.
void DrawSection(cairo_t* cr, const Report& report, double x, double y, double width) {
  const CrossSection& s = *report.section;
  const Style tick{7.5};
  const bool alongX = s.along == CrossSection::Along::X;
  Text(cr, x, y,
       "Doorsnede langs " + std::string(alongX ? "y = " : "x = ") + Number(s.at, 2) +
           " m, in dB t.o.v. " + Number(report.nominal, 0) + " mA/m",
       Style{10, true});
  // The margins hold the labels: dB at the left, mA/m at the right, and below the frame the ticks,
  // the axis name and the key.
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
  // Without samples, or with all of them at one position, only the title is drawn; X and the tick
  // step need a range above zero.
  if (!(p1 > p0)) return;
  // Whole steps of 3 dB, reaching at least from -6 to +6 and at most from -30 to +15. A lowest
  // value of -7.2 gives -9, a highest of 2 gives 6. The band therefore always fits and Y never
  // divides by zero.
  const double dbLo = std::max(-30.0, std::min(-6.0, std::floor(lo / 3.0) * 3)),
               dbHi = std::min(15.0, std::max(6.0, std::ceil(hi / 3.0) * 3));
  auto X = [&](double p) { return left + (p - p0) / (p1 - p0) * (right - left); };
  // Page y grows downwards, hence the subtraction from bottom. Values beyond the scale are held at
  // its edge, so a very weak field runs along the frame.
  auto Y = [&](double d) { return bottom - (std::clamp(d, dbLo, dbHi) - dbLo) / (dbHi - dbLo) * (bottom - top); };

  // The ±3 dB band, the grid and the scales: dB at the left, mA/m at the right.
  SetRgb(cr, kBandColour);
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
    // The same grid line as a field strength: with a nominal 400 mA/m, +6 dB is about 798.
    Text(cr, right + 4, Y(d) - e.h / 2, Number(report.nominal * std::pow(10.0, d / 20), 0), tick);
  }
  // Asks for a step of roughly 45 page units, to keep the labels apart: 10 m over 450 units asks
  // for about 1 m.
  const double pstep = NiceStep(45.0 * (p1 - p0) / (right - left));
  const int pdec = DecimalsFor(pstep);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Starts at the first multiple of the step inside the range: from -1.3 with step 0.5 that is
  // -1.0. The small tolerance keeps a tick at either end despite rounding.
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
    // X does not clamp, so a crossing beyond the sampled positions would land outside the frame.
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
  // Trims the line width of curves held at the edge of the scale. The restore below lifts the
  // clip, without which the key would not show.
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_clip(cr);
  const std::uint32_t colours[] = {0x000000, 0x004488, 0x882255};
  const std::vector<std::vector<double>> dashes = {{}, {5, 2.5}, {1.5, 1.5}};
  for (std::size_t c = 0; c < s.curves.size(); ++c) {
    const SectionCurve& cv = s.curves[c];
    SetRgb(cr, colours[c % 3]);
    SetDash(cr, dashes[c % 3]);
    cairo_set_line_width(cr, 1.4);
    // Stops at the shorter of the two lists, as the range search above does.
    for (std::size_t k = 0; k < cv.position.size() && k < cv.field.size(); ++k)
      (k == 0 ? cairo_move_to : cairo_line_to)(cr, X(cv.position[k]), Y(FieldDb(cv.field[k], report.nominal)));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_stroke(cr);
  // The key below the axis.
  double kx = left;
  const double ky = bottom + 26;
  // Uses the same index modulo 3 as the curves, so each entry matches its line; a fourth curve
  // would look like the first.
  for (std::size_t c = 0; c < s.curves.size(); ++c) {
    SetRgb(cr, colours[c % 3]);
    SetDash(cr, dashes[c % 3]);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, kx, ky + 5);
    cairo_line_to(cr, kx + 20, ky + 5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const std::string t = "op " + Number(s.curves[c].height, 2) + " m hoogte";
    // Moves past the sample line, the measured text and a gap: a text 60 wide puts the next entry
    // 100 further.
    kx += 24 + Text(cr, kx + 24, ky, t, tick).w + 16;
  }
  SetRgb(cr, kBandColour);
  cairo_rectangle(cr, kx, ky + 1, 20, 8);
  cairo_fill(cr);
  Text(cr, kx + 24, ky, "binnen ±3 dB (" + BandText(report.nominal) + ")", tick);
}
}  // namespace lusrapp
