// SPDX-License-Identifier: GPL-3.0-or-later
// The colour scale of the maps, and the lines and symbols drawn on them.
#include <algorithm>
#include <cmath>

#include "fieldreport/drawing/aids.h"

namespace lusrapp {

float FieldDb(float field, double nominal) {
  if (!(field > 0) || !(nominal > 0)) return -200.0f;
  if (std::isinf(field)) return 200.0f;
  return static_cast<float>(20.0 * std::log10(field / nominal));
}
namespace {

// Paul Tol's "sunset" diverging scale (colour-blind safe, made for
// interpolation): the blue half from the middle outwards, then the
// orange-red half from the middle outwards.
constexpr std::uint32_t kBelow[] = {0xC2E4EF, 0x98CAE1, 0x6EA6CD, 0x4A7BB7, 0x364B9A};
constexpr std::uint32_t kAbove[] = {0xFEDA8B, 0xFDB366, 0xF67E4B, 0xDD3D2D, 0xA50026};

std::uint32_t Ramp(const std::uint32_t (&stops)[5], float t) {
  t = std::clamp(t, 0.0f, 1.0f) * 4.0f;
  const int k = std::min(3, static_cast<int>(t));
  const float f = t - k;
  std::uint32_t out = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const float a = (stops[k] >> shift) & 0xFF, b = (stops[k + 1] >> shift) & 0xFF;
    out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * f)) << shift;
  }
  return out;
}

}  // namespace

std::uint32_t LevelColour(float db) {
  if (std::isnan(db)) db = -200.0f;
  if (db < -3.0f) return Ramp(kBelow, (-3.0f - db) / (-3.0f - kBelowEnd));
  if (db > 3.0f) return Ramp(kAbove, (db - 3.0f) / (kAboveEnd - 3.0f));
  return kBandColour;
}

// The contour levels: dash pattern and width carry them in black and white.
const std::vector<ContourLevel>& Levels() {
  static const std::vector<ContourLevel> levels = {
      {-3.0f, "\u22123 dB", {}, 1.0},
      {3.0f, "+3 dB", {4.0, 2.0}, 1.0},
      {-20.0f, "\u221220 dB", {1.0, 1.8}, 0.9},
      {-30.0f, "\u221230 dB", {6.0, 2.0, 1.0, 2.0}, 0.9},
  };
  return levels;
}

void SeatHatch(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // Diagonal hatching of the current clip, 4 pt apart.
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.4);
  cairo_set_line_width(cr, 0.35);
  for (double d = -(y1 - y0); d < (x1 - x0); d += 4.0) {
    cairo_move_to(cr, x0 + d, y1);
    cairo_line_to(cr, x0 + d + (y1 - y0), y0);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void SectionLineStyle(cairo_t* cr) {
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  // Dash-dot-dot: the -30 dB contour has dash-dot, and print may be grey.
  const double d[] = {9, 2, 1.2, 2, 1.2, 2};
  cairo_set_dash(cr, d, 6, 0);
}

void NeighbourLineStyle(cairo_t* cr) {
  SetRgb(cr, kNeighbourColour);
  const double d[] = {5, 2, 1, 2};
  cairo_set_dash(cr, d, 4, 0);
  cairo_set_line_width(cr, 1.2);
}

void MarkSymbol(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_arc(cr, x, y, 4.2, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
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

}  // namespace lusrapp
