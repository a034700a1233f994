// SPDX-License-Identifier: GPL-3.0-or-later
// What the pieces of the report's drawing share: pango text that measures
// as it draws, the colours, dashes and symbols of the map and its key, round
// steps for scales, and small owners of cairo and pango handles.
#pragma once
#include <pango/pangocairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fieldreport/drawing/report.h"

namespace lusrapp {

// ---- owners of handles

struct GObjectUnref {
  void operator()(void* p) const { g_object_unref(p); }
};
struct SurfaceDestroy {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using LayoutHandle = std::unique_ptr<PangoLayout, GObjectUnref>;
using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using ContextHandle = std::unique_ptr<cairo_t, ContextDestroy>;

// A context on a 1 x 1 image, for measuring text where nothing is drawn.
struct ScratchContext {
  SurfaceHandle surface{cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)};
  ContextHandle cr{cairo_create(surface.get())};
  cairo_t* get() const { return cr.get(); }
};

// ---- text

struct Style {
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
  std::uint32_t colour = 0x000000;
  PangoAlignment align = PANGO_ALIGN_LEFT;
};

struct Extent {
  double w, h;
};

void SetRgb(cairo_t* cr, std::uint32_t c, double alpha = 1);
// The glyphs pango finds in no font for text in that style.
int UnknownGlyphs(cairo_t* cr, const std::string& text, const Style& st);
// The text as it is measured and drawn: a character no font has (which would
// show as a box with its code) becomes a close ASCII form, else "?".
std::string DrawableText(cairo_t* cr, const std::string& text, const Style& st);
// The text shortened with "…" at its end until it fits on one line that wide.
std::string OneLine(cairo_t* cr, const std::string& text, const Style& st, double width);
void SetDash(cairo_t* cr, const std::vector<double>& dash);
// The extent text takes (with a width: wrapped in it).
Extent Measure(cairo_t* cr, const std::string& text, const Style& st, double width = -1);
// Draws text with its top-left at (x, y) (with a width: the box's left, the
// text wrapped and aligned in it); returns its extent.
Extent Text(cairo_t* cr, double x, double y, const std::string& text, const Style& st, double width = -1);
// Text centred on (x, y), on a white patch so it reads over the map.
void Label(cairo_t* cr, double x, double y, const std::string& text, const Style& st);

// A round step for ticks: 1, 2 or 5 times a power of ten, at least minStep.
double NiceStep(double minStep);
// The decimals a multiple of step needs.
int DecimalsFor(double step);
// The good band around nominal, as the key prints it ("71–141 mA/m").
std::string BandText(double nominal);
std::string MapCaption(const FieldPicture& m);

// ---- colours, lines and symbols

inline constexpr float kBelowEnd = -30.0f, kAboveEnd = 12.0f;  // dB where the colour scales end

// The contour levels: dash pattern and width carry them in black and white.
struct ContourLevel {
  float db;
  const char* name;
  std::vector<double> dash;
  double width;
};
const std::vector<ContourLevel>& Levels();

inline constexpr double kLoopWidth = 2.4;  // points: the wire stands out above every contour
inline constexpr std::uint32_t kSeatColour = 0x333333;
inline constexpr std::uint32_t kNeighbourColour = 0x6A1B9A;

// Diagonal hatching of the current clip over the box, 4 pt apart.
void SeatHatch(cairo_t* cr, double x0, double y0, double x1, double y1);
void SectionLineStyle(cairo_t* cr);
// A neighbouring room's outline: purple, dash-dot.
void NeighbourLineStyle(cairo_t* cr);
// The worst point's mark: a white disc with a cross.
void MarkSymbol(cairo_t* cr, double x, double y);

// ---- output

// A PDF of A4 pages drawn by draw, as bytes; its title and subject from the
// header, its creator the program and the header's version. RenderError
// when cairo fails on the way.
std::string PdfDocument(const ReportHeader& meta, const std::string& program,
                        const std::function<void(cairo_t*)>& draw);

// ---- the pieces, for the page flow

inline constexpr double kTitleH = 18;  // points: the title row of a picture or section

}  // namespace lusrapp
