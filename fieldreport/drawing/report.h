// SPDX-License-Identifier: GPL-3.0-or-later
// The design report of lusrapp: what the program hands over (plain data,
// filled from the fine map and the verdict) and the three outputs drawn from
// it. One drawing serves PDF, PNG and SVG, so the outputs never drift apart.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fieldreport/verdict/verdict.h"

namespace lusrapp {

// Point, Polygon and the verdict's rows are the verdict's own: the report
// draws them as they are judged.

// Head of the first page.
struct ReportHeader {
  std::string title = "Ontwerprapport ringleiding";
  std::vector<std::string> loopFiles;  // as given on the command line
  std::string combination;             // how the files combine, e.g. "serie"; empty for one file
  std::string date;                    // as it is to be printed, e.g. "22-12-2026"
  std::string version;                 // the program's version, e.g. "1.0"
  std::string project;                 // the optional --project line; empty: left out
};

// One row of "Het ontwerp in cijfers": label and value, both text as printed.
struct NumberRow {
  std::string label;
  std::string value;
};

// A marked place on a map (the worst seat point below or above the band).
struct MarkedPoint {
  std::string label;  // short, printed beside the mark, e.g. "min −4,2 dB"
  double x = 0;       // m
  double y = 0;       // m
};

// The field over a regular grid at one height: node (i, j) lies at
// (x0 + i*step, y0 + j*step), its value is field[j*nx + i].
struct FieldPicture {
  double x0 = 0, y0 = 0;           // m, the first node
  double step = 0.1;               // m
  int nx = 0, ny = 0;              // nodes along x and y
  std::vector<float> field;        // mA/m, magnitude at the design current
  double height = 1.2;             // m above the loop plane
  std::string caption;             // e.g. "luisterhoogte 1,20 m"; empty: made from height
  std::vector<MarkedPoint> marks;  // worst points at this height
};

// The most nodes along a side of a picture: finer than the A4 page prints at
// 300 dpi, so that a map of millions of points is not copied whole into it.
inline constexpr int kPictureNodes = 2000;
// Sets the picture's grid and field from a map's (node (i, j) at (x0 + i
// step, y0 + j step), value field[j nx + i]): every k-th node, k the least
// that keeps each side within most nodes (at least 2), centred on the map.
void SetPictureField(FieldPicture& p, const float* field, std::size_t nx, std::size_t ny, double x0,
                     double y0, double step, std::size_t most = kPictureNodes);

// The field along one line across the seats.
struct SectionCurve {
  double height = 1.2;           // m
  std::vector<double> position;  // m along the line (x for y=M, y for x=M)
  std::vector<float> field;      // mA/m at each position
};
struct CrossSection {
  enum class Along { X, Y };  // X: the line y = at (position is x); Y: the line x = at
  Along along = Along::X;
  double at = 0;                     // m
  std::vector<SectionCurve> curves;  // usually the listening and the standing height
};

struct Report {
  ReportHeader header;
  std::vector<NumberRow> numbers;       // "Het ontwerp in cijfers"
  std::vector<VerdictRow> verdict;      // "Toetsing aan IEC 60118-4"
  std::vector<FieldPicture> maps;       // the listening height first
  double nominal = 100;                 // mA/m, 0 dB of the maps
  std::vector<Polygon> loops;           // loop outlines
  std::vector<Polygon> seats;           // seat areas
  std::vector<Neighbour> neighbours;    // neighbouring rooms, outlined by name
  std::optional<CrossSection> section;  // none: the report leaves it out
};

// What a drawing cannot do (a map without nodes, a picture beyond the image
// size a PNG can have); what() is one Dutch line.
struct RenderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Format { Pdf, Png, Svg };

// The format an output name asks for by its extension (letter case ignored);
// none for any other extension.
std::optional<Format> FormatForName(const std::filesystem::path& name);

// The pixels per inch a PNG may have: the command line holds --dpi to them.
inline constexpr double kLeastDpi = 10, kMostDpi = 600;

// The whole report, A4 portrait, as PDF bytes.
std::string RenderPdf(const Report& report);
// The field picture of maps[mapIndex] alone, as PNG bytes at dpi pixels per inch.
std::string RenderPng(const Report& report, double dpi = 150, std::size_t mapIndex = 0);
// The field picture of maps[mapIndex] alone, as SVG (vectors; the map as one image).
std::string RenderSvg(const Report& report, std::size_t mapIndex = 0);

// Renders by the name's extension and writes by write-and-rename
// (con::WriteFileAtomic: FileFailure DiskError when that fails, the old file
// untouched); RenderError for an unknown extension or a drawing that cannot be made.
void WriteOutput(const std::filesystem::path& name, const Report& report, double dpi = 150);

// ---- the drawing itself and its pieces (open for tests) ----

// The field picture of maps[mapIndex] (title, map, contours, outlines,
// marks, axes, scale bar, legend) into the box at (x, y) of the given width
// and height, in points; the map keeps its aspect and is centred.
void DrawFieldPicture(cairo_t* cr, const Report& report, std::size_t mapIndex, double x, double y,
                      double width, double height);
// Where DrawFieldPicture with the same box puts the map: its rectangle in
// points and the point of the picture for a place in metres.
struct MapPlacement {
  double left = 0, top = 0, width = 0, height = 0;  // points
  double scale = 1;                                 // points per metre
  double xLeft = 0, yTop = 0;                       // m at the left and the top edge
  Point ToPicture(Point m) const { return {left + (m.x - xLeft) * scale, top + (yTop - m.y) * scale}; }
};
MapPlacement PlaceMap(const Report& report, std::size_t mapIndex, double x, double y, double width,
                      double height);
// A label's place (points): its centre and its box, patch included.
struct LabelPlace {
  double x = 0, y = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  std::string text;
};
// Where DrawFieldPicture with the same box puts the map and its labels: the
// contour labels and the worst points' labels, as the drawing places them.
struct FieldPictureLabels {
  MapPlacement map;
  LabelPlace title;  // the title over the map
  std::vector<LabelPlace> contours;
  std::vector<LabelPlace> marks;
};
FieldPictureLabels PlaceFieldPictureLabels(const Report& report, std::size_t mapIndex, double x, double y,
                                           double width, double height);
// The picture small, beside others (lusplan's comparison): the map with its
// contours, seats, neighbouring rooms and loops in a thin frame, without
// title, axes, worst points or legend, at scale points per metre (0, or more
// than the box allows: as large as the box allows), centred in the box.
void DrawCompactFieldPicture(cairo_t* cr, const Report& report, std::size_t mapIndex, double x, double y,
                             double width, double height, double scale = 0);
// Where DrawCompactFieldPicture with the same box and scale puts the map.
MapPlacement PlaceCompactMap(const Report& report, std::size_t mapIndex, double x, double y, double width,
                             double height, double scale = 0);
// The height the picture wants at a width (points) when nothing limits it.
double FieldPictureHeight(cairo_t* cr, const Report& report, std::size_t mapIndex, double width);
// The whole report onto an A4 portrait surface, page after page (cairo_show_page).
void DrawReport(cairo_t* cr, const Report& report);
inline constexpr double kA4Width = 595.276, kA4Height = 841.890;  // points

// dB of field re nominal; a field of 0 or below (or not a number) gives -200.
float FieldDb(float field, double nominal);

// The colour of a level in dB: one colour inside the ±3 dB band, the blue
// half of Paul Tol's "sunset" scale below (−3 to −30 dB), its orange-red half
// above (+3 to +12 dB), clamped beyond. Packed 0xRRGGBB.
std::uint32_t LevelColour(float db);
inline constexpr std::uint32_t kBandColour = 0xEAECCC;  // the sunset scale's own pale middle

// Iso-lines of a grid (values v[j*nx + i] at (x0 + i*step, y0 + j*step)) at
// one level, by marching squares with linear interpolation along the cell
// edges; saddles are split by the cell's mean. Segments are chained into
// polylines; a closed one repeats its first point at the end.
using Polyline = std::vector<Point>;
std::vector<Polyline> Contours(const std::vector<float>& v, int nx, int ny, double x0, double y0, double step,
                               float level);

}  // namespace lusrapp
