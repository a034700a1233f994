// SPDX-License-Identifier: GPL-3.0-or-later
// Text through pango in user units, so that measuring and drawing agree on
// every surface and scale; the round steps and captions of the scales.
#include <cmath>
#include <utility>

#include <glib.h>

#include "fieldreport/drawing/layout.h"

namespace lusrapp {

namespace {

constexpr const char* kFont = "DejaVu Sans";

// A layout in user units (points): absolute font size and no hinting of
// metrics, so that measuring and drawing agree on every surface and scale.
LayoutHandle Layout(cairo_t* cr, const std::string& text, const Style& st, double width) {
  LayoutHandle owned(pango_cairo_create_layout(cr));
  PangoLayout* layout = owned.get();
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  cairo_font_options_destroy(fo);
  pango_layout_context_changed(layout);
  PangoFontDescription* fd = pango_font_description_from_string(kFont);
  pango_font_description_set_absolute_size(fd, st.size * PANGO_SCALE);
  pango_font_description_set_weight(fd, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(fd, st.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, fd);
  pango_font_description_free(fd);
  if (width > 0) {
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout, st.align);
  pango_layout_set_text(layout, text.c_str(), -1);
  if (pango_layout_get_unknown_glyphs_count(layout) > 0)
    pango_layout_set_text(layout, DrawableText(cr, text, st).c_str(), -1);
  return owned;
}

// A close ASCII form of a character, where there is one.
const char* AsciiForm(gunichar c) {
  switch (c) {
    case 0x2013:
    case 0x2014:
    case 0x2212: return "-";
    case 0x2018:
    case 0x2019: return "'";
    case 0x201C:
    case 0x201D: return "\"";
    case 0x2026: return "...";
    case 0x00B1: return "+/-";
    case 0x2264: return "<=";
    case 0x2265: return ">=";
    case 0x00B5:
    case 0x03BC: return "u";
    case 0x00D7: return "x";
    case 0x2022: return "*";
    case 0x2714: return "v";
    case 0x2718: return "x";
    default: return "?";
  }
}

// The glyphs the fonts lack in text alone, as pango counts them.
int UnknownGlyphsIn(cairo_t* cr, const std::string& text, const Style& st) {
  LayoutHandle owned(pango_cairo_create_layout(cr));
  PangoFontDescription* fd = pango_font_description_from_string(kFont);
  pango_font_description_set_absolute_size(fd, st.size * PANGO_SCALE);
  pango_font_description_set_weight(fd, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(fd, st.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(owned.get(), fd);
  pango_font_description_free(fd);
  pango_layout_set_text(owned.get(), text.c_str(), -1);
  return pango_layout_get_unknown_glyphs_count(owned.get());
}

}  // namespace

int UnknownGlyphs(cairo_t* cr, const std::string& text, const Style& st) {
  return UnknownGlyphsIn(cr, text, st);
}

std::string DrawableText(cairo_t* cr, const std::string& text, const Style& st) {
  if (!g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) return text;
  if (UnknownGlyphsIn(cr, text, st) == 0) return text;
  // Only the characters that show a box are replaced: each is tried alone.
  std::string out;
  for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
    const char* next = g_utf8_next_char(p);
    const std::string one(p, next);
    const gunichar c = g_utf8_get_char(p);
    out += c < 0x80 || c == '\n' || UnknownGlyphsIn(cr, one, st) == 0 ? one : std::string(AsciiForm(c));
  }
  return out;
}

void SetRgb(cairo_t* cr, std::uint32_t c, double alpha) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, alpha);
}

Extent Measure(cairo_t* cr, const std::string& text, const Style& st, double width) {
  const LayoutHandle layout = Layout(cr, text, st, width);
  int w = 0, h = 0;
  pango_layout_get_size(layout.get(), &w, &h);
  return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(h) / PANGO_SCALE};
}

// Draws text with its top-left at (x, y) (with a width: the box's left, the
// text wrapped and aligned in it); returns its extent.
Extent Text(cairo_t* cr, double x, double y, const std::string& text, const Style& st, double width) {
  const LayoutHandle layout = Layout(cr, text, st, width);
  int w = 0, h = 0;
  pango_layout_get_size(layout.get(), &w, &h);
  cairo_save(cr);
  SetRgb(cr, st.colour);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
  return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(h) / PANGO_SCALE};
}

TextPlace PlaceText(cairo_t* cr, double x, double y, std::string text, const Style& st, double wrap) {
  const Extent e = Measure(cr, text, st, wrap);
  return {std::move(text), st, x, y, wrap, e};
}

void DrawText(cairo_t* cr, const TextPlace& t, double dy) {
  Text(cr, t.x, t.y + dy, t.text, t.style, t.wrap);
}

// Text centred on (x, y), on a white patch so it reads over the map.
void Label(cairo_t* cr, double x, double y, const std::string& text, const Style& st) {
  const Extent e = Measure(cr, text, st);
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_rectangle(cr, x - e.w / 2 - 1.5, y - e.h / 2, e.w + 3, e.h);
  cairo_fill(cr);
  cairo_restore(cr);
  Text(cr, x - e.w / 2, y - e.h / 2, text, st);
}

std::string OneLine(cairo_t* cr, const std::string& text, const Style& st, double width) {
  if (Measure(cr, text, st).w <= width) return text;
  // Whole characters off the end, so that no UTF-8 sequence is cut.
  std::string head = text;
  while (!head.empty()) {
    const char* start = head.c_str();
    const char* last = g_utf8_find_prev_char(start, start + head.size());
    head.resize(last ? static_cast<std::size_t>(last - start) : 0);
    if (Measure(cr, head + "…", st).w <= width) return head + "…";
  }
  return "";
}

// A round step for ticks: 1, 2 or 5 times a power of ten, at least minStep.
double NiceStep(double minStep) {
  if (!(minStep > 0)) return 1;
  const double p = std::pow(10.0, std::floor(std::log10(minStep)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= minStep * 0.999) return m * p;
  return 10 * p;
}

int DecimalsFor(double step) {
  int d = 0;
  while (d < 4 && std::fabs(step * std::pow(10.0, d) - std::round(step * std::pow(10.0, d))) > 1e-6) ++d;
  return d;
}

void SetDash(cairo_t* cr, const std::vector<double>& dash) {
  cairo_set_dash(cr, dash.empty() ? nullptr : dash.data(), static_cast<int>(dash.size()), 0);
}

std::string BandText(double nominal) {
  return Number(nominal * std::pow(10.0, -3.0 / 20), 0) + "–" +
         Number(nominal * std::pow(10.0, 3.0 / 20), 0) + " mA/m";
}

std::string MapCaption(const FieldPicture& m) {
  return m.caption.empty() ? "hoogte " + Number(m.height, 2) + " m" : m.caption;
}

}  // namespace lusrapp
