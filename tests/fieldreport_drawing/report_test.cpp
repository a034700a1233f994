// SPDX-License-Identifier: GPL-3.0-or-later
// The design report's drawing: contours against fields whose iso-lines are
// known, the colour scale, and each output format read back for what matters.
#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "console/files/textfile.h"
#include "fieldreport/drawing/report.h"
#include "support/report_text.h"
#include "support/temp_folder.h"

namespace lusrapp {
namespace {

using report_text::Capture;

// ---------------------------------------------------------------- contours

double Length(const Polyline& line) {
  double len = 0;
  for (std::size_t k = 1; k < line.size(); ++k)
    len += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
  return len;
}

// A radial field that falls by 3 dB at r = 4 m: its −3 dB line is that circle.
TEST(Contours, RadialFieldGivesTheKnownCircle) {
  const int n = 201;
  const double x0 = -10, step = 0.1;
  std::vector<float> db(n * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double x = x0 + i * step, y = x0 + j * step;
      const float field = static_cast<float>(100 * std::pow(10.0, -3.0 * (x * x + y * y) / 16 / 20));
      db[j * n + i] = FieldDb(field, 100);
    }
  const std::vector<Polyline> lines = Contours(db, n, n, x0, x0, step, -3.0f);
  ASSERT_EQ(lines.size(), 1u);
  const Polyline& c = lines[0];
  EXPECT_DOUBLE_EQ(c.front().x, c.back().x);  // closed
  EXPECT_DOUBLE_EQ(c.front().y, c.back().y);
  for (const Point& p : c) EXPECT_NEAR(std::hypot(p.x, p.y), 4.0, 0.005);
  EXPECT_NEAR(Length(c), 2 * M_PI * 4, 0.01);
  // About one point per cell crossed: the line is chained, not left in pieces.
  EXPECT_GT(c.size(), 300u);
}

// Two peaks give two closed lines; a plane gives one open line edge to edge.
TEST(Contours, SeparateIslandsAndOpenLines) {
  const int nx = 121, ny = 61;
  const double step = 0.1;
  std::vector<float> peaks(nx * ny), plane(nx * ny);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const double x = i * step, y = j * step;
      const double r1 = std::hypot(x - 3, y - 3), r2 = std::hypot(x - 9, y - 3);
      peaks[j * nx + i] = static_cast<float>(-std::min(r1, r2));
      plane[j * nx + i] = static_cast<float>(x);
    }
  const std::vector<Polyline> islands = Contours(peaks, nx, ny, 0, 0, step, -2.0f);
  ASSERT_EQ(islands.size(), 2u);
  for (const Polyline& c : islands) {
    EXPECT_NEAR(Length(c), 2 * M_PI * 2, 0.05);
    EXPECT_DOUBLE_EQ(c.front().x, c.back().x);
  }
  const std::vector<Polyline> edge = Contours(plane, nx, ny, 0, 0, step, 2.55f);
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_EQ(edge[0].size(), static_cast<std::size_t>(ny));
  for (const Point& p : edge[0]) EXPECT_NEAR(p.x, 2.55, 1e-6);
  EXPECT_NEAR(std::min(edge[0].front().y, edge[0].back().y), 0.0, 1e-9);
  EXPECT_NEAR(std::max(edge[0].front().y, edge[0].back().y), 6.0, 1e-9);
  EXPECT_TRUE(Contours(plane, nx, ny, 0, 0, step, 50.0f).empty());
}

// One cell whose opposite corners lie on the same side of the level: the
// cell's mean settles which pair of corners the two segments cut off.
TEST(Contours, SaddleCellSettledByItsMean) {
  using Segment = std::pair<Point, Point>;
  struct Case {
    std::vector<float> v;  // bottom-left, bottom-right, top-left, top-right
    float level;
    Segment a, b;  // each in either direction, the pair in either order
  };
  const Case cases[] = {
      // Mean 0.5 above the level: the two low corners (bottom-right, top-left) are cut off.
      {{1, 0, 0, 1}, 0.4f, {{0.6, 0}, {1, 0.4}}, {{0.4, 1}, {0, 0.6}}},
      // Mean below the level: the two high corners are cut off instead.
      {{1, 0, 0, 1}, 0.6f, {{0.4, 0}, {0, 0.4}}, {{1, 0.6}, {0.6, 1}}},
      {{0, 1, 1, 0}, 0.4f, {{0.4, 0}, {0, 0.4}}, {{1, 0.6}, {0.6, 1}}},
      {{0, 1, 1, 0}, 0.6f, {{0.6, 0}, {1, 0.4}}, {{0.4, 1}, {0, 0.6}}},
  };
  auto near = [](Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y) < 1e-6; };
  auto is = [&](const Polyline& l, const Segment& s) {
    return l.size() == 2 &&
           ((near(l[0], s.first) && near(l[1], s.second)) || (near(l[0], s.second) && near(l[1], s.first)));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v[0] << c.v[1] << c.v[2] << c.v[3] << " at " << c.level);
    const std::vector<Polyline> lines = Contours(c.v, 2, 2, 0, 0, 1, c.level);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE((is(lines[0], c.a) && is(lines[1], c.b)) || (is(lines[0], c.b) && is(lines[1], c.a)));
  }
}

// An open line whose first cell found lies midway along it (an upturned V
// from the left edge down to y = 0.5 and up to the right edge) is one polyline.
TEST(Contours, AnOpenLineFoundInItsMiddleIsOnePolyline) {
  const int nx = 7, ny = 5;
  std::vector<float> v(nx * ny);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) v[j * nx + i] = static_cast<float>(j - std::abs(i - 3));
  const std::vector<Polyline> lines = Contours(v, nx, ny, 0, 0, 1, 0.5f);
  ASSERT_EQ(lines.size(), 1u);
  const Polyline& l = lines[0];
  EXPECT_NEAR(std::min(l.front().x, l.back().x), 0, 1e-9);
  EXPECT_NEAR(std::max(l.front().x, l.back().x), 6, 1e-9);
  EXPECT_NEAR(l.front().y, 3.5, 1e-6);
  EXPECT_NEAR(l.back().y, 3.5, 1e-6);
}

// ---------------------------------------------------------------- colours and numbers

double Luminance(std::uint32_t c) {
  auto lin = [](double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((c >> 16) & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin(c & 0xFF);
}

TEST(LevelColour, OneColourInTheBandDarkeningOutwards) {
  for (float db : {-3.0f, -1.5f, 0.0f, 2.9f, 3.0f}) EXPECT_EQ(LevelColour(db), kBandColour) << db;
  EXPECT_NE(LevelColour(-3.01f), kBandColour);
  EXPECT_NE(LevelColour(3.01f), kBandColour);
  // Below: blue (blue channel leads), darker as the field falls; above: red leads.
  double last = 2;
  for (float db = -3.1f; db >= -30; db -= 0.5f) {
    const std::uint32_t c = LevelColour(db);
    EXPECT_GT(c & 0xFF, (c >> 16) & 0xFF) << db;
    EXPECT_LT(Luminance(c), last) << db;
    last = Luminance(c);
  }
  last = 2;
  for (float db = 3.1f; db <= 12; db += 0.5f) {
    const std::uint32_t c = LevelColour(db);
    EXPECT_GT((c >> 16) & 0xFF, c & 0xFF) << db;
    EXPECT_LT(Luminance(c), last) << db;
    last = Luminance(c);
  }
  EXPECT_EQ(LevelColour(-80), LevelColour(-30));
  EXPECT_EQ(LevelColour(FieldDb(0, 100)), LevelColour(-30));
  EXPECT_EQ(LevelColour(40), LevelColour(12));
}

TEST(DutchNumber, CommaAndRealMinus) {
  EXPECT_EQ(Number(12.5, 2), "12,50");
  EXPECT_EQ(Number(-3, 0), "\u22123");
  EXPECT_EQ(Number(-0.001, 1), "0,0");
  EXPECT_EQ(Number(70.79, 0), "71");
  EXPECT_NEAR(FieldDb(70.79f, 100), -3.0, 0.001);
}

// ---------------------------------------------------------------- a report to draw

// The field of a straight wire from a to b (z = 0) at p (height h), A/m per A.
std::array<double, 3> WireField(Point a, Point b, double px, double py, double h) {
  const double ux = b.x - a.x, uy = b.y - a.y, len = std::hypot(ux, uy);
  const double dx = ux / len, dy = uy / len;
  const double wx = px - a.x, wy = py - a.y;
  const double along = wx * dx + wy * dy;
  const double rx = wx - along * dx, ry = wy - along * dy, rz = h;  // perpendicular from the line
  const double d = std::sqrt(rx * rx + ry * ry + rz * rz);
  const double c1 = along / std::sqrt(wx * wx + wy * wy + h * h);
  const double bx = px - b.x, by = py - b.y;
  const double c2 = (bx * dx + by * dy) / std::sqrt(bx * bx + by * by + h * h);
  const double mag = (c1 - c2) / (4 * M_PI * d);
  // Direction u x r / d.
  return {mag * (dy * rz) / d, mag * (-dx * rz) / d, mag * (dx * ry - dy * rx) / d};
}

float LoopField(const Polygon& loop, double current, double x, double y, double h) {
  double s[3] = {0, 0, 0};
  for (std::size_t k = 0; k < loop.size(); ++k) {
    const auto f = WireField(loop[k], loop[(k + 1) % loop.size()], x, y, h);
    for (int c = 0; c < 3; ++c) s[c] += f[c];
  }
  return static_cast<float>(current * 1000 * std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]));
}

// A rectangular loop of w x l metres with a 3 m margin, one seat area, two heights.
Report MakeReport(double w, double l, double step) {
  Report r;
  r.header.loopFiles = {"zaal.lus"};
  r.header.date = "22-12-2026";
  r.header.version = "1.0";
  r.header.project = "Gemeentehuis, raadzaal";
  const Polygon loop = {{0, 0}, {0, l}, {w, l}, {w, 0}};
  r.loops = {loop};
  r.seats = {{{1, 1}, {1, l - 1}, {w - 1, l - 1}, {w - 1, 1}}};
  const double current = 100 / LoopField(loop, 1, w / 2, l / 2, 1.2);
  r.numbers = {{"Lusafmetingen", Number(w, 2) + " × " + Number(l, 2) + " m"},
               {"Lusstroom", Number(current, 2) + " A (berekend voor 100 mA/m)"}};
  r.verdict = {
      {"Veldsterkte op 1,20 m", "100 mA/m", "100 mA/m (−12 dB t.o.v. 400 mA/m)", Status::Meets, "", ""},
      {"Gelijkmatigheid op 1,20 m", "92 %", "100 % binnen ±3 dB", Status::Fails,
       "zwakste punt (1,00; 1,00) −4,1 dB", "een smallere lus of een array van smalle lussen"},
      {"Metaalverlies", "—", "≤ 3 dB", Status::NotComputed, "wordt ter plaatse gemeten", ""}};
  const int nx = static_cast<int>(std::lround((w + 6) / step)) + 1;
  const int ny = static_cast<int>(std::lround((l + 6) / step)) + 1;
  for (double h : {1.2, 1.7}) {
    FieldPicture m;
    m.x0 = -3;
    m.y0 = -3;
    m.step = step;
    m.nx = nx;
    m.ny = ny;
    m.height = h;
    m.field.resize(static_cast<std::size_t>(nx) * ny);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        m.field[j * nx + i] = LoopField(loop, current, -3 + i * step, -3 + j * step, h);
    m.marks = {{"min", 1, 1}};
    r.maps.push_back(std::move(m));
  }
  CrossSection s;
  s.along = CrossSection::Along::X;
  s.at = l / 2;
  for (double h : {1.2, 1.7}) {
    SectionCurve c;
    c.height = h;
    for (double x = -3; x <= w + 3 + 1e-9; x += 0.05) {
      c.position.push_back(x);
      c.field.push_back(LoopField(loop, current, x, l / 2, h));
    }
    s.curves.push_back(std::move(c));
  }
  r.section = s;
  return r;
}

// Pages and page size (points) as pdfinfo reads them.
struct PdfInfo {
  int pages = 0;
  double width = 0, height = 0;
};
PdfInfo ReadPdfInfo(const std::filesystem::path& name) {
  PdfInfo pi;
  std::istringstream lines(Capture("pdfinfo '" + name.string() + "'"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Pages:", 0) == 0) pi.pages = std::stoi(line.substr(6));
    if (line.rfind("Page size:", 0) == 0) std::sscanf(line.c_str() + 10, "%lf x %lf", &pi.width, &pi.height);
  }
  return pi;
}

void Save(const std::filesystem::path& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// ---------------------------------------------------------------- PDF

// The worst map of the fine field (35 x 20 m at 0.05 m, about 820 x 520
// nodes) at two heights: A4 pages, under 2 MB (its speed is the benchmark's).
TEST(ReportPdf, BigMapOnA4UnderTwoMegabytes) {
  const Report r = MakeReport(35, 20, 0.05);
  ASSERT_EQ(r.maps[0].nx, 821);
  const std::string pdf = RenderPdf(r);
  EXPECT_LT(pdf.size(), 2u << 20);
  TempFolder dir("rapport");
  Save(dir / "rapport.pdf", pdf);
  if (const char* keep = std::getenv("LUSRAPP_REPORT_KEEP")) {
    Save(std::filesystem::path(keep) / "rapport.pdf", pdf);
    Save(std::filesystem::path(keep) / "kaart.png", RenderPng(r));
    Save(std::filesystem::path(keep) / "kaart.svg", RenderSvg(r));
  }
  const PdfInfo info = ReadPdfInfo(dir / "rapport.pdf");
  EXPECT_NEAR(info.width, 210 / 25.4 * 72, 0.05);  // A4 portrait
  EXPECT_NEAR(info.height, 297 / 25.4 * 72, 0.05);
  // Header and tables, two maps and the cross-section do not fit on one page.
  EXPECT_GE(info.pages, 2);
  EXPECT_LE(info.pages, 4);
  const std::string text = Capture("pdftotext -layout '" + (dir / "rapport.pdf").string() + "' -");
  for (const char* want : {"Ontwerprapport ringleiding", "Gemeentehuis, raadzaal", "Het ontwerp in cijfers",
                           "Toetsing aan IEC 60118-4", "voldoet niet", "niet berekend",
                           "Doorsnede langs y = 10,00 m", "zwakste punt (1,00; 1,00)", "mA/m", "blad 1 van"})
    EXPECT_NE(text.find(want), std::string::npos) << want;
}

// A long verdict table runs onto the next page rather than off the paper.
TEST(ReportPdf, LongTablesFlowOverPages) {
  Report r = MakeReport(8, 6, 0.1);
  TempFolder dir("rapport");
  Save(dir / "kort.pdf", RenderPdf(r));
  for (int k = 0; k < 80; ++k) r.numbers.push_back({"Regel " + std::to_string(k), "waarde"});
  for (int k = 0; k < 30; ++k)
    r.verdict.push_back({"Criterium " + std::to_string(k), "x", "y", Status::Meets, "toelichting", ""});
  Save(dir / "lang.pdf", RenderPdf(r));
  EXPECT_GE(ReadPdfInfo(dir / "lang.pdf").pages, ReadPdfInfo(dir / "kort.pdf").pages + 2);
  const std::string text = Capture("pdftotext '" + (dir / "lang.pdf").string() + "' -");
  for (int k = 0; k < 80; ++k)
    EXPECT_NE(text.find("Regel " + std::to_string(k) + "\n"), std::string::npos) << k;
  for (int k = 0; k < 30; ++k)
    EXPECT_NE(text.find("Criterium " + std::to_string(k) + "\n"), std::string::npos) << k;
  // The verdict's head stands again on the page the table continues on.
  std::size_t heads = 0;
  for (std::size_t at = text.find("Gevonden"); at != std::string::npos; at = text.find("Gevonden", at + 1))
    ++heads;
  EXPECT_GE(heads, 2u);
}

// ---------------------------------------------------------------- PNG

struct Png {
  cairo_surface_t* s;
  explicit Png(const std::string& bytes) {
    struct Reader {
      const std::string* b;
      std::size_t at;
    } rd{&bytes, 0};
    s = cairo_image_surface_create_from_png_stream(
        [](void* c, unsigned char* data, unsigned int n) {
          auto* r = static_cast<Reader*>(c);
          if (r->at + n > r->b->size()) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(data, r->b->data() + r->at, n);
          r->at += n;
          return CAIRO_STATUS_SUCCESS;
        },
        &rd);
  }
  ~Png() { cairo_surface_destroy(s); }
  std::uint32_t At(double x, double y) const {
    cairo_surface_flush(s);
    const auto* row = cairo_image_surface_get_data(s) +
                      static_cast<std::size_t>(std::lround(y)) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[std::lround(x)] & 0xFFFFFF;
  }
};

std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
  return (std::uint32_t(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<unsigned char>(b[at + 1]) << 16) | (static_cast<unsigned char>(b[at + 2]) << 8) |
         static_cast<unsigned char>(b[at + 3]);
}

TEST(ReportPng, SizeFollowsDpiAndTheLoopLiesWhereItMust) {
  Report r = MakeReport(10, 6, 0.1);
  // A weak strip along the top margin (y above 7 m) tells up from down.
  for (int j = 0; j < r.maps[0].ny; ++j)
    for (int i = 0; i < r.maps[0].nx; ++i)
      if (-3 + j * 0.1 > 7.05)
        r.maps[0].field[j * r.maps[0].nx + i] = static_cast<float>(100 * std::pow(10.0, -25.0 / 20));
  for (double dpi : {72.0, 150.0, 200.0}) {
    const std::string png = RenderPng(r, dpi);
    ASSERT_GT(png.size(), 33u);
    ASSERT_EQ(png.substr(1, 3), "PNG");
    // The picture is 720 points (10 inch) wide; the IHDR says so in pixels.
    EXPECT_EQ(BigEndian32(png, 16), static_cast<std::uint32_t>(std::ceil(10 * dpi))) << dpi;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    const double h = std::ceil(FieldPictureHeight(cr, r, 0, 720));
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    EXPECT_EQ(BigEndian32(png, 20), static_cast<std::uint32_t>(std::ceil(h * dpi / 72))) << dpi;
    if (dpi != 150) continue;

    const Png image(png);
    const MapPlacement place = PlaceMap(r, 0, 0, 0, 720, h);
    const double k = dpi / 72;
    auto pixel = [&](double x, double y) {
      const Point p = place.ToPicture({x, y});
      return image.At(p.x * k, p.y * k);
    };
    // On the wire: black, at a corner and halfway along each side.
    for (Point p : {Point{0, 0}, Point{10, 6}, Point{5, 0}, Point{0, 3}, Point{10, 3}, Point{5, 6}})
      EXPECT_EQ(pixel(p.x, p.y), 0x000000u) << p.x << "," << p.y;
    // The middle of the loop meets the nominal field: the band's colour;
    // 2.5 m outside, the field is weak: the blue of its own level.
    EXPECT_EQ(pixel(5.3, 3.2), kBandColour);
    const float outside = FieldDb(r.maps[0].field[static_cast<std::size_t>(30 * r.maps[0].nx + 2)], 100);
    const std::uint32_t c = pixel(-2.8, 0.0);
    const std::uint32_t want = LevelColour(outside);
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int((c >> shift) & 0xFF), int((want >> shift) & 0xFF), 12) << shift;
    EXPECT_EQ(pixel(5, 8.2), LevelColour(-25));
    EXPECT_NE(pixel(5, -2.2), LevelColour(-25));
  }
}

// ---------------------------------------------------------------- SVG and writing

TEST(ReportSvg, ParsesAndHoldsTheMapAsOneImage) {
  const Report r = MakeReport(10, 6, 0.1);
  const std::string svg = RenderSvg(r);
  TempFolder dir("svg");
  Save(dir / "kaart.svg", svg);
  EXPECT_EQ(std::system(("xmllint --noout '" + (dir / "kaart.svg").string() + "'").c_str()), 0);
  EXPECT_NE(svg.find("width=\"720pt\""), std::string::npos);
  std::size_t images = 0;
  for (std::size_t at = svg.find("<image"); at != std::string::npos; at = svg.find("<image", at + 1))
    ++images;
  EXPECT_EQ(images, 1u);
}

TEST(ReportOutput, FormatByExtensionAndWrittenWhole) {
  EXPECT_EQ(FormatForName("rapport.PDF"), Format::Pdf);
  EXPECT_EQ(FormatForName("kaart.png"), Format::Png);
  EXPECT_EQ(FormatForName("a/b/kaart.Svg"), Format::Svg);
  EXPECT_FALSE(FormatForName("rapport.jpg"));
  EXPECT_FALSE(FormatForName("pdf"));

  const Report r = MakeReport(6, 4, 0.2);
  TempFolder dir("uit");
  WriteOutput(dir / "kaart.png", r, 72);
  WriteOutput(dir / "rapport.pdf", r);
  EXPECT_EQ(con::ReadWholeFile(dir / "kaart.png").substr(1, 3), "PNG");
  EXPECT_EQ(con::ReadWholeFile(dir / "rapport.pdf").substr(0, 5), "%PDF-");
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2u);  // no temporaries left behind
  try {
    WriteOutput(dir / "kaart.jpg", r);
    ADD_FAILURE() << "an unknown extension was written";
  } catch (const RenderError& e) {
    EXPECT_NE(std::string(e.what()).find(".pdf, .png, .svg"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "kaart.jpg"));
  // A folder that is not there: the file layer's failure, nothing written.
  EXPECT_THROW(WriteOutput(dir / "geen" / "kaart.svg", r), con::FileFailure);
}

TEST(ReportOutput, WhatCannotBeDrawnIsRefused) {
  Report r = MakeReport(6, 4, 0.2);
  EXPECT_THROW(RenderPng(r, 150, 2), RenderError);  // no third map
  EXPECT_THROW(RenderPng(r, 5000), RenderError);
  EXPECT_THROW(RenderPng(r, 1500), RenderError);  // 15000 pixels wide: too much memory
  // Nodes on the wire (no number, infinite) and a dead zone draw as the scale's ends.
  Report odd = r;
  odd.maps[0].field[0] = std::nanf("");
  odd.maps[0].field[1] = INFINITY;
  odd.maps[0].field[2] = 0;
  odd.section->curves[0].field[0] = std::nanf("");
  EXPECT_EQ(RenderPng(odd, 72).substr(1, 3), "PNG");
  EXPECT_EQ(RenderPdf(odd).substr(0, 5), "%PDF-");
  r.maps[0].field.resize(3);
  EXPECT_THROW(RenderSvg(r), RenderError);
  r.maps.clear();
  // The report without maps still has its tables.
  EXPECT_EQ(RenderPdf(r).substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace lusrapp
