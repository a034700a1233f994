// SPDX-License-Identifier: GPL-3.0-or-later
// The three outputs of the report, each a surface on a stream into memory,
// written by write-and-rename.
#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "console/files/textfile.h"
#include "fieldreport/drawing/aids.h"

namespace lusrapp {

namespace {

// Cairo calls this repeatedly with pieces of the output; closure is the std::string that collects
// them. The length is passed on because the bytes may hold zeros.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Ends a surface and raises a drawing that failed on the way.
void Finish(ContextHandle cr, SurfaceHandle surface) {
  // The context's status is read before the reset gives it up. An error in drawing takes
  // precedence over one from finishing.
  const cairo_status_t drawn = cairo_status(cr.get());
  cr.reset();
  // Finishing makes cairo send what it still holds through Append, so the caller's string is
  // complete only after this call.
  cairo_surface_finish(surface.get());
  const cairo_status_t finished = cairo_surface_status(surface.get());
  const cairo_status_t status = drawn != CAIRO_STATUS_SUCCESS ? drawn : finished;
  if (status != CAIRO_STATUS_SUCCESS)
    throw RenderError(std::string("tekenen mislukt: ") + cairo_status_to_string(status));
}

// The field picture's own size: 720 points wide (10 inch), as tall as the map wants.
constexpr double kPictureWidth = 720;

// Measured on a scratch context because the real surface needs its height at creation. Rounded up
// to whole points, so 500.2 becomes 501 and the last fraction is not cut off.
double PictureHeight(const Report& report, std::size_t mapIndex) {
  const ScratchContext scratch;
  return std::ceil(FieldPictureHeight(scratch.get(), report, mapIndex, kPictureWidth));
}

// Save and restore keep the white source from leaking into the drawing that follows.
void WhitePage(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

// Only the last extension counts, in either case: "plan.PDF" gives Pdf, "a.svg.png" gives Png. A
// name without one gives nullopt, as does a bare ".pdf".
std::optional<Format> FormatForName(const std::filesystem::path& name) {
  std::string ext = name.extension().string();
  // Through unsigned char, since tolower is undefined for negative values other than EOF.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".pdf") return Format::Pdf;
  if (ext == ".png") return Format::Png;
  if (ext == ".svg") return Format::Svg;
  return std::nullopt;
}

// The draw callback must end its own pages with cairo_show_page, as DrawPages does; nothing here
// does it.
std::string PdfDocument(const ReportHeader& meta, const std::string& program,
                        const std::function<void(cairo_t*)>& draw) {
  std::string out;  // outlives the surface that writes into it
  SurfaceHandle surface{cairo_pdf_surface_create_for_stream(Append, &out, kA4Width, kA4Height)};
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, meta.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR,
                                 (program + " " + meta.version).c_str());
  if (!meta.project.empty())
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_SUBJECT, meta.project.c_str());
  ContextHandle cr{cairo_create(surface.get())};
  draw(cr.get());
  Finish(std::move(cr), std::move(surface));
  return out;
}

std::string RenderPdf(const Report& report) {
  return PdfDocument(report.header, "lusrapp", [&](cairo_t* cr) { DrawReport(cr, report); });
}

std::string RenderPng(const Report& report, double dpi, std::size_t mapIndex) {
  // Written as a negated range so that NaN is refused too.
  if (!(dpi >= kLeastDpi && dpi <= kMostDpi)) throw RenderError("--dpi moet tussen 10 en 600 liggen");
  // k is pixels per point: 144 dpi gives 2, so the picture becomes 1440 pixels wide.
  const double h = PictureHeight(report, mapIndex), k = dpi / 72.0;
  // Kept as doubles until the limits are checked, so the casts to int below cannot overflow. At
  // 600 dpi the width is about 6000 pixels, which leaves some 13333 pixels of height, or 1600
  // points.
  const double pw = std::ceil(kPictureWidth * k), ph = std::ceil(h * k);
  // Cairo's side limit, and a ceiling on memory (80 million pixels, 320 MB).
  if (pw > 32767 || ph > 32767 || pw * ph > 80e6) throw RenderError("beeld te groot voor PNG bij deze --dpi");
  SurfaceHandle surface{
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(pw), static_cast<int>(ph))};
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw RenderError("geen geheugen voor een beeld van deze grootte");
  {
    // The context's scope ends before the surface is flushed and encoded.
    const ContextHandle cr{cairo_create(surface.get())};
    // A new RGB24 image starts black.
    WhitePage(cr.get());
    // From here the drawing works in points, with the same numbers as the SVG.
    cairo_scale(cr.get(), k, k);
    DrawFieldPicture(cr.get(), report, mapIndex, 0, 0, kPictureWidth, h);
  }
  cairo_surface_flush(surface.get());
  std::string out;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), Append, &out);
  if (status != CAIRO_STATUS_SUCCESS)
    throw RenderError(std::string("PNG maken mislukt: ") + cairo_status_to_string(status));
  return out;
}

std::string RenderSvg(const Report& report, std::size_t mapIndex) {
  const double h = PictureHeight(report, mapIndex);
  std::string out;  // outlives the surface that writes into it
  // One SVG user unit is a point here, so no scaling is needed.
  SurfaceHandle surface{cairo_svg_surface_create_for_stream(Append, &out, kPictureWidth, h)};
  ContextHandle cr{cairo_create(surface.get())};
  WhitePage(cr.get());
  DrawFieldPicture(cr.get(), report, mapIndex, 0, 0, kPictureWidth, h);
  Finish(std::move(cr), std::move(surface));
  return out;
}

// The whole output is rendered in memory first, so a RenderError leaves an existing file
// untouched. The dpi matters for PNG alone; other formats neither use nor check it.
void WriteOutput(const std::filesystem::path& name, const Report& report, double dpi) {
  const std::optional<Format> format = FormatForName(name);
  if (!format) throw RenderError("onbekende soort uitvoer " + name.string() + " (bekend: .pdf, .png, .svg)");
  std::string bytes;
  switch (*format) {
    case Format::Pdf: bytes = RenderPdf(report); break;
    case Format::Png: bytes = RenderPng(report, dpi); break;
    case Format::Svg: bytes = RenderSvg(report); break;
  }
  // A link is followed only within the folder of the name given.
  con::WriteFileAtomic(name, bytes, con::FolderOf(name));
}

}  // namespace lusrapp
