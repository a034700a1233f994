// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp -o: the design report through the whole program. Its figures
// against fields worked out wire by wire here, each output format read back
// by its own tools, and the bad input that must write nothing.
#include <cairo.h>
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>

#include "fieldreport/design/designreport.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/map/finemap.h"
#include "lusrapp/independent_field.h"
#include "lusrapp/program.h"
#include "support/loop_text.h"
#include "support/report_text.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Corners = std::vector<std::pair<double, double>>;
using lusrapp_test::PolygonField;
using report_text::After;
using report_text::Capture;

class Report : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return lusrapp::Run(args, out, err, nullptr, false);
  }
  // A loop file: the loop, then each seat area, each closed, then the end row.
  void WriteLoop(const fs::path& name, const Corners& loop, const std::vector<Corners>& seats = {}) {
    std::vector<Corners> all{loop};
    all.insert(all.end(), seats.begin(), seats.end());
    loop_text::WriteLoopFile(folder / name, all);
  }
  std::string PdfText(const fs::path& name) {
    return Capture("pdftotext -layout '" + (folder / name).string() + "' -");
  }
  std::set<std::string> Files() { return loop_text::FileNames(folder.Path()); }

  TempFolder folder{"lusrapp_rapport", TempFolder::Enter::Yes};
  std::ostringstream out, err;
};

const Corners kSquare = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

// The seat points of the grid that lusrapp lays over kSquare with a margin
// of 3 m at 0.05 m: centres at -2.975 + 0.05 i; those inside [a, b]^2.
std::vector<double> GridCoordinates(double a, double b) {
  std::vector<double> c;
  for (int i = 0; i < 320; ++i) {
    const double x = -2.975 + 0.05 * i;
    if (x > a && x < b) c.push_back(x);
  }
  return c;
}

// A square whose field is worked out here: the mean over a seat area at
// both heights, the share within the band, the resistance of the wire, the
// 4 x I peak current.
TEST_F(Report, FiguresOfASquareAgreeWithTheWireByWireField) {
  WriteLoop("lusveld.lus", kSquare, {{{0.6, 0.6}, {0.6, 9.4}, {9.4, 9.4}, {9.4, 0.6}}});
  ASSERT_EQ(Run({"--stroom", "1,3", "--draad", "2,5", "-q", "-o", "r.pdf"}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::string text = PdfText("r.pdf");
  const std::vector<double> c = GridCoordinates(0.6, 9.4);
  for (const double h : {1.2, 1.7}) {
    double sum = 0;
    std::size_t good = 0;
    for (double x : c) {
      for (double y : c) {
        const double H = 1.3 * std::fabs(PolygonField(kSquare, x, y, h));
        sum += H;
        good += H > 50 * std::sqrt(2.0) && H < 100 * std::sqrt(2.0);
      }
    }
    const double n = static_cast<double>(c.size() * c.size());
    const std::string at = h == 1.2 ? "luisterhoogte" : "stahoogte";
    const std::optional<double> mean = After(text, "Veldsterkte op " + at + R"([^\n]*?\s{2,})");
    const std::optional<double> share = After(text, "Gelijkmatigheid op\\s+[^\\n]*?\\s{2,}");
    ASSERT_TRUE(mean) << text;
    EXPECT_NEAR(*mean, sum / n, 0.051) << at;
    if (h == 1.2) {
      ASSERT_TRUE(share);
      EXPECT_NEAR(*share, 100 * good / n, 0.051);
      EXPECT_LT(*share, 100);  // near the wire the field rises above +3 dB
    }
  }
  // 40 m of 2.5 mm2 copper at 0.01717 ohm mm2/m; 4 x 1.3 A for 400 mA/m.
  EXPECT_NEAR(*After(text, "Weerstand R\\s+"), 0.01717 * 40 / 2.5, 0.0006);
  EXPECT_NEAR(*After(text, "Versterker: voor 400 mA/m bij 1 kHz\\s+"), 5.2, 0.005);
  // The square as laid, 2.5 mm2 wire of radius a, by Grover's square of side
  // l = 10 m: 0.4 (2 l ln(2 l / a) - 2 l asinh 1 + 2 l sqrt 2 - 4 l) uH.
  const double a = std::sqrt(2.5 / std::numbers::pi) * 1e-3;
  const double square = 0.4 * (20 * std::log(20 / a) - 20 * std::asinh(1.0) + 2 * std::hypot(10, 10) - 40);
  EXPECT_NEAR(After(text, "Zelfinductie L van de lus zoals gelegd\\s+").value_or(0), square, 0.051);
  EXPECT_NE(text.find("opgegeven met --stroom"), std::string::npos);
  EXPECT_NE(text.find("Regel van MEERWDG"), std::string::npos);
  EXPECT_NE(text.find("gelijkwaardige rechthoek 10,00 × 10,00 m"), std::string::npos);
}

// A seat area written counter-clockwise counts the points inside it and is
// named; the standing height is judged only with --staand.
TEST_F(Report, ACounterClockwiseSeatAreaIsNamedAndTheStandingHeightJudgedOnlyWhenAsked) {
  WriteLoop("lusveld.lus", kSquare, {{{0.6, 0.6}, {9.4, 0.6}, {9.4, 9.4}, {0.6, 9.4}}});
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    std::vector<std::string> args = {"--stroom", "1,3", "-q", "-o", "r.pdf"};
    if (asked) args.insert(args.end(), {"--staand", "1,7"});
    ASSERT_EQ(Run(args), 0) << err.str();
    const std::string text = PdfText("r.pdf");
    EXPECT_NE(text.find("stoelvak 1 loopt tegen de klok in"), std::string::npos) << text;
    const std::vector<double> c = GridCoordinates(0.6, 9.4);
    double sum = 0;
    for (double x : c)
      for (double y : c) sum += 1.3 * std::fabs(PolygonField(kSquare, x, y, 1.2));
    EXPECT_NEAR(*After(text, R"(Veldsterkte op luisterhoogte[^\n]*?\s{2,})"),
                sum / static_cast<double>(c.size() * c.size()), 0.051);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("Veldsterkte op stahoogte[^\n]*")));
    EXPECT_EQ(m[0].str().find("ter informatie") != std::string::npos, !asked) << m[0].str();
    EXPECT_EQ(m[0].str().find("voldoet") != std::string::npos, asked) << m[0].str();
  }
}

// Where the counter-field takes more than the loop gives, the picture shows
// 0, and the seat statistics count what LUSVELD counts: the magnitude left.
TEST_F(Report, SeatStatisticsKeepLusveldsRuleBeyondTheLoop) {
  WriteLoop("lusveld.lus", kSquare, {{{-2.5, -2.5}, {-2.5, 12.5}, {12.5, 12.5}, {12.5, -2.5}}});
  ASSERT_EQ(Run({"--stroom", "1", "--tegenveld", "20", "--staand", "0", "-q", "-o", "r.pdf"}), 0)
      << err.str();
  const std::vector<double> c = GridCoordinates(-2.5, 12.5);
  double sum = 0;
  for (double x : c)
    for (double y : c) sum += std::fabs(std::fabs(PolygonField(kSquare, x, y, 1.2)) - 20);
  EXPECT_NEAR(*After(PdfText("r.pdf"), R"(Veldsterkte op luisterhoogte[^\n]*?\s{2,})"),
              sum / static_cast<double>(c.size() * c.size()), 0.051);
}

// Far too little current: every seat point below the band, the mean too.
TEST_F(Report, ALoopTooWeakFailsLevelAndUniformity) {
  WriteLoop("lusveld.lus", kSquare, {{{3, 3}, {3, 7}, {7, 7}, {7, 3}}});
  ASSERT_EQ(Run({"--stroom", "0,5", "--staand", "0", "-q", "-o", "r.pdf"}), 0) << err.str();
  const std::string text = PdfText("r.pdf");
  const double centre = 0.5 * lusrapp_test::RectangleCentreField(5, 5, 1.2);
  ASSERT_LT(centre, 70);
  EXPECT_NEAR(*After(text, "Gelijkmatigheid op\\s+[^\\n]*?\\s{2,}"), 0.0, 1e-9);
  EXPECT_EQ(text.find("stahoogte ("), std::string::npos);  // --staand 0: no standing rows
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("Gelijkmatigheid op[^\\n]*voldoet niet")));
  ASSERT_TRUE(std::regex_search(text, m, std::regex("Veldsterkte op luisterhoogte[^\\n]*voldoet niet")));
}

// The -20 dB point off the middle of a side of kSquare at 1 A: bisection on
// the wire-by-wire field along the axis y = 5, outside the field's peak.
double AxisReach(double threshold, double h) {
  double lo = 11.5, hi = 300;
  for (int k = 0; k < 80; ++k) {
    const double mid = (lo + hi) / 2;
    (std::fabs(PolygonField(kSquare, mid, 5, h)) > threshold ? lo : hi) = mid;
  }
  return lo - 10;
}

// Overspill from the wires, not the map: at the default margin of 3 m the
// -20 dB point lies some 5 m off, and the row gives it with its side; the
// neighbouring room and the floors above and below against the wire sum
// and the closed form on the axis.
TEST_F(Report, OverspillNeighboursAndFloorsBeyondTheMap) {
  WriteLoop("lusveld.lus", kSquare);
  ASSERT_EQ(Run({"--stroom", "1", "--staand", "0", "--buur", "14,0,20,10,kantoor", "--buureis", "-15",
                 "--boven", "3", "--onder", "3", "-q", "-o", "r.pdf"}),
            0)
      << err.str();
  const std::string text = PdfText("r.pdf");
  const double reach = AxisReach(10, 1.2);
  ASSERT_GT(reach, 3.5);  // beyond the map's margin
  const std::optional<double> found = After(text, R"(Overspraak buiten de lus\s+)");
  ASSERT_TRUE(found) << text;
  EXPECT_NEAR(*found, reach, 0.01);
  EXPECT_EQ(text.find("buiten de kaart"), std::string::npos);
  EXPECT_TRUE(std::regex_search(text, std::regex("m aan de [+−][xy]-kant")));
  // Without --marge the map reaches that point, a metre more, and the office's
  // far wall (10 m beyond the loop) half a metre more, in whole metres.
  const int margin = static_cast<int>(std::fmax(std::ceil(reach + 1), 11));
  EXPECT_NE(text.find("marge " + std::to_string(margin) + ",00 m"), std::string::npos);
  ASSERT_EQ(Run({"--stroom", "1", "--staand", "0", "-q", "-o", "r.pdf"}), 0) << err.str();
  EXPECT_NE(
      PdfText("r.pdf").find("marge " + std::to_string(static_cast<int>(std::ceil(reach + 1))) + ",00 m"),
      std::string::npos);

  // The CSV beside the report keeps the margin asked for (3 m by default):
  // only the report's picture widens.
  ASSERT_EQ(Run({"--stroom", "1", "--staand", "0", "--stap", "0,5", "-q", "--csv", "k.csv", "-o", "r.pdf"}),
            0)
      << err.str();
  std::ifstream csv("k.csv", std::ios::binary);
  std::string header, firstRow;
  std::getline(csv, header);
  std::getline(csv, firstRow);
  EXPECT_EQ(firstRow.rfind("-2.750,-2.750,", 0), 0u) << firstRow;

  // The office (−16,8 dB): its near wall x = 14, strongest on the axis y = 5.
  const double office = 20 * std::log10(std::fabs(PolygonField(kSquare, 14, 5, 1.2)) / 100);
  const std::optional<double> shown = After(text, R"(Buurruimte kantoor\s+)");
  ASSERT_TRUE(shown) << text;
  EXPECT_NEAR(*shown, office, 0.051);
  std::smatch m;
  EXPECT_TRUE(std::regex_search(text, m, std::regex(R"(Buurruimte kantoor[^\n]*voldoet)")));
  EXPECT_EQ(m.str().find("niet"), std::string::npos);

  // Above at 3 + 1.2 m strongest over the centre; below, only 1.8 m off the
  // plane, near the wire: a dense search of the wire sum over the footprint.
  const double above = 20 * std::log10(lusrapp_test::RectangleCentreField(5, 5, 4.2) / 100);
  double strongest = 0;
  for (int i = 0; i <= 500; ++i)
    for (int j = 0; j <= 500; ++j)
      strongest = std::fmax(strongest, std::fabs(PolygonField(kSquare, i * 0.02, j * 0.02, 1.8)));
  ASSERT_GT(strongest, lusrapp_test::RectangleCentreField(5, 5, 1.8) * 1.05);
  const double below = 20 * std::log10(strongest / 100);
  EXPECT_NEAR(*After(text, R"(Verdieping erboven \(3,00 m\)\s+)"), above, 0.051);
  EXPECT_NEAR(*After(text, R"(Verdieping eronder \(3,00 m\)\s+)"), below, 0.051);
}

// Every format from one run, each checked by what matters in it.
TEST_F(Report, EachFormatFromTheProgram) {
  const Corners loop = {{0, 0}, {0, 6}, {10, 6}, {10, 0}};
  WriteLoop("lusveld.lus", loop, {{{1, 1}, {1, 5}, {9, 5}, {9, 1}}});
  // The margin given: the picture below is laid out on the same grid.
  ASSERT_EQ(Run({"-q", "--marge", "3", "--project", "Raadzaal", "-o", "r.pdf", "-o", "k.png", "--dpi", "100",
                 "-o", "k.svg"}),
            0)
      << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(Files(), (std::set<std::string>{"lusveld.lus", "r.pdf", "k.png", "k.svg"}));

  const std::string info = Capture("pdfinfo r.pdf");
  EXPECT_NE(info.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages:\\s+([0-9]+)")));
  EXPECT_GE(std::stoi(m[1]), 2);
  EXPECT_LE(std::stoi(m[1]), 6);
  const std::string text = PdfText("r.pdf");
  for (const char* part :
       {"Ontwerprapport ringleiding", "Raadzaal", "Het ontwerp in cijfers", "Toetsing aan IEC 60118-4",
        "Veldbeeld", "Doorsnede", "Metaalverlies", "niet berekend", "stahoogte 1,70 m"})
    EXPECT_NE(text.find(part), std::string::npos) << part;

  EXPECT_EQ(std::system("xmllint --noout k.svg"), 0);

  // The PNG: the field picture alone at 100 dpi, the wire where the map puts it.
  lusrapp::Options o;
  lusrapp::LoopDrawing d;
  std::string error;
  ASSERT_TRUE(lusrapp::ReadDrawing("lusveld.lus", d, error));
  lusrapp::MapGrid grid;
  double n = 0;
  ASSERT_TRUE(lusrapp::MakeGrid(d.extent, 3, 0.05, grid, n));
  std::vector<lusrapp::MapLoop> loops;
  loops.push_back({});
  loops[0].wire.Add(d.loop);
  lusrapp::MapControl control;
  lusrapp::FineMap map;
  ASSERT_TRUE(lusrapp::ComputeFineMap(loops, lusrapp::SeatMaskOf(d, grid), grid, control, map));
  lusrapp::DesignInput in;
  in.options = &o;
  in.first = &d;
  in.heights = {1.2};
  in.listening = &map;
  in.current = 1;
  in.section.at = 3;
  const lusrapp::Report r = lusrapp::MakeDesignReport(in);
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  const double h = std::ceil(lusrapp::FieldPictureHeight(cr, r, 0, 720));
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);

  cairo_surface_t* png = cairo_image_surface_create_from_png("k.png");
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 1000);
  EXPECT_EQ(cairo_image_surface_get_height(png), static_cast<int>(std::ceil(h * 100 / 72)));
  const lusrapp::MapPlacement place = lusrapp::PlaceMap(r, 0, 0, 0, 720, h);
  const unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  auto pixel = [&](double x, double y) {
    const lusrapp::Point p = place.ToPicture({x, y});
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(p.y * 100 / 72) * stride);
    return row[static_cast<int>(p.x * 100 / 72)] & 0xFFFFFF;
  };
  for (const auto& [x, y] : Corners{{0, 3}, {10, 3}, {5, 0}, {5, 6}, {0, 0}, {10, 6}})
    EXPECT_EQ(pixel(x, y), 0x000000u) << x << "," << y;
  // Half a metre inside and outside the wire: no wire.
  for (const auto& [x, y] : Corners{{0.5, 3}, {-0.5, 3}, {9.5, 3}, {10.5, 3}})
    EXPECT_NE(pixel(x, y), 0x000000u) << x << "," << y;
  cairo_surface_destroy(png);
}

// The example hall's report as the page flow lays it out: four pages, the
// cross-section (along the line x = 6 m) on the tables' last page before the
// pictures, each picture's worst points with their labels, and the standing
// height's curve drawn in its own colour (Tol's blue) beside the listening one.
TEST_F(Report, TheExampleReportsPagesAndWhatStandsOnThem) {
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  ASSERT_EQ(Run({"-q", "--doorsnede", "x=6", "-o", "r.pdf"}), 0) << err.str();
  const std::string info = Capture("pdfinfo r.pdf");
  EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
  const std::string text = Capture("pdftotext r.pdf -");
  const std::size_t section = text.find("Doorsnede langs x = 6,00 m, in dB t.o.v. 100 mA/m");
  const std::size_t picture = text.find("Veldbeeld");
  ASSERT_NE(section, std::string::npos) << text;
  ASSERT_NE(picture, std::string::npos) << text;
  EXPECT_LT(section, picture);
  EXPECT_LT(text.find("blad 1 van 4"), section);
  EXPECT_LT(section, text.find("blad 2 van 4"));
  EXPECT_NE(text.find("y (m)", section), std::string::npos);
  const std::string standing = "Veldbeeld, stahoogte";
  ASSERT_NE(text.find(standing), std::string::npos);
  for (const std::size_t from : {picture, text.find(standing)}) {
    EXPECT_TRUE(std::regex_search(text.substr(from), std::regex("min (−|\\+)[0-9]+,[0-9] dB"))) << from;
    EXPECT_TRUE(std::regex_search(text.substr(from), std::regex("max (−|\\+)[0-9]+,[0-9] dB"))) << from;
  }
  // The section's page as pixels: the second curve's colour where it is drawn.
  ASSERT_EQ(std::system("pdftoppm -f 2 -l 2 -r 100 -singlefile -png r.pdf blad2"), 0);
  cairo_surface_t* page = cairo_image_surface_create_from_png("blad2.png");
  ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
  const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
  const int stride = cairo_image_surface_get_stride(page);
  const unsigned char* data = cairo_image_surface_get_data(page);
  int blue = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      if (std::abs(r - 0x00) < 24 && std::abs(g - 0x44) < 24 && std::abs(b - 0x88) < 24) ++blue;
    }
  cairo_surface_destroy(page);
  // The key's sample alone is some 60 pixels; a curve across the plot is hundreds.
  EXPECT_GT(blue, 300);
}

// A long narrow loop with a small margin crowds its contours against the
// frame and the wire (at 0.5 m no label finds room; a label that left the
// frame would); with 3 m the labels find places. Every label the picture
// places lies wholly inside the map, clear of the wire, and the worst
// points' labels inside the picture.
TEST_F(Report, LabelsStayInsideTheMapAndClearOfTheWire) {
  WriteLoop("lusveld.lus", {{0, 0}, {0, 4}, {40, 4}, {40, 0}});
  lusrapp::Options o;
  lusrapp::LoopDrawing d;
  std::string error;
  ASSERT_TRUE(lusrapp::ReadDrawing("lusveld.lus", d, error));
  for (const double margin : {0.5, 3.0}) {
    SCOPED_TRACE(margin);
    lusrapp::MapGrid grid;
    double n = 0;
    ASSERT_TRUE(lusrapp::MakeGrid(d.extent, margin, 0.05, grid, n));
    std::vector<lusrapp::MapLoop> loops(1);
    loops[0].wire.Add(d.loop);
    lusrapp::MapControl control;
    lusrapp::FineMap map;
    ASSERT_TRUE(lusrapp::ComputeFineMap(loops, {}, grid, control, map));
    lusrapp::DesignInput in;
    in.options = &o;
    in.first = &d;
    in.heights = {1.2};
    in.listening = &map;
    lusrapp::CurrentSearch search;
    const std::vector<lusrapp::Polygon> outline{lusrapp::ToPolygon(d.loop)};
    ASSERT_TRUE(
        lusrapp::FindMeanCurrent(map, false, lusrapp::InsideMask(lusrapp::Place(grid), outline), 0, search));
    in.current = search.current;
    in.section.at = 2;
    const lusrapp::Report r = lusrapp::MakeDesignReport(in);
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    const double width = 720, height = lusrapp::FieldPictureHeight(cr, r, 0, width);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    const lusrapp::FieldPictureLabels p = lusrapp::PlaceFieldPictureLabels(r, 0, 0, 0, width, height);
    EXPECT_GE(p.contours.size(), margin > 1 ? 2u : 0u);
    for (const lusrapp::LabelPlace& l : p.contours) {
      SCOPED_TRACE(l.text);
      EXPECT_GE(l.left, p.map.left);
      EXPECT_LE(l.right, p.map.left + p.map.width);
      EXPECT_GE(l.top, p.map.top);
      EXPECT_LE(l.bottom, p.map.top + p.map.height);
      for (std::size_t k = 0; k + 1 < d.loop.size(); ++k)
        for (int s = 0; s <= 400; ++s) {
          const double t = s / 400.0;
          const lusrapp::Point w = p.map.ToPicture({d.loop[k].x + t * (d.loop[k + 1].x - d.loop[k].x),
                                                    d.loop[k].y + t * (d.loop[k + 1].y - d.loop[k].y)});
          EXPECT_FALSE(w.x > l.left && w.x < l.right && w.y > l.top && w.y < l.bottom) << w.x << "," << w.y;
        }
    }
    ASSERT_EQ(p.marks.size(), 2u);  // min and max
    for (const lusrapp::LabelPlace& l : p.marks) {
      EXPECT_GE(l.left, 0);
      EXPECT_LE(l.right, width);
    }
  }
}

// A map of one row has no cells to draw: refused, and nothing written.
// A corridor 2 x 60 m at 2 cm, 3300 rows: its picture holds at most
// kPictureNodes rows (every second node both ways), and the figures are the same whether
// the seen field is made beside the map or in its place, as the program
// makes it (the report of a large grid once held the field five times).
TEST_F(Report, ALargeGridsPictureIsThinnedAndItsFiguresStay) {
  WriteLoop("lusveld.lus", {{0, 0}, {0, 60}, {2, 60}, {2, 0}}, {{{0.3, 1}, {0.3, 59}, {1.7, 59}, {1.7, 1}}});
  lusrapp::Options o;
  lusrapp::LoopDrawing d;
  std::string error;
  ASSERT_TRUE(lusrapp::ReadDrawing("lusveld.lus", d, error));
  lusrapp::MapGrid grid;
  double n = 0;
  ASSERT_TRUE(lusrapp::MakeGrid(d.extent, 3, 0.02, grid, n));
  ASSERT_GT(grid.ny, static_cast<std::size_t>(lusrapp::kPictureNodes));
  std::vector<lusrapp::MapLoop> loops(1);
  loops[0].wire.Add(d.loop);
  lusrapp::MapControl control;
  lusrapp::FineMap map;
  ASSERT_TRUE(lusrapp::ComputeFineMap(loops, lusrapp::SeatMaskOf(d, grid), grid, control, map));
  lusrapp::DesignInput in;
  in.options = &o;
  in.first = &d;
  in.heights = {1.2};
  in.listening = &map;
  in.current = 0.8;
  in.section.at = 1;
  const lusrapp::Report beside = lusrapp::MakeDesignReport(in);
  lusrapp::ToSeenFields(map.perAmpere, in.current, in.counterField);
  in.seenListening = &map.perAmpere;
  const lusrapp::Report inPlace = lusrapp::MakeDesignReport(in);
  ASSERT_EQ(beside.verdict.size(), inPlace.verdict.size());
  for (std::size_t k = 0; k < beside.verdict.size(); ++k) {
    EXPECT_EQ(beside.verdict[k].value, inPlace.verdict[k].value);
    EXPECT_EQ(beside.verdict[k].note, inPlace.verdict[k].note);
  }
  const lusrapp::FieldPicture& pic = inPlace.maps.at(0);
  EXPECT_EQ(pic.nx, static_cast<int>((grid.nx - 1) / 2 + 1));
  EXPECT_EQ(pic.ny, static_cast<int>((grid.ny - 1) / 2 + 1));
  EXPECT_NEAR(pic.step, 0.04, 1e-12);
  EXPECT_EQ(pic.field.size(), static_cast<std::size_t>(pic.nx) * static_cast<std::size_t>(pic.ny));
  // A node of the picture is the seen field at that node of the map.
  const auto at = [&](double from, double to) {
    return static_cast<std::size_t>(std::lround((to - from) / grid.step));
  };
  const std::size_t i = at(grid.x0, pic.x0) + 2 * 50, j = at(grid.y0, pic.y0) + 2 * 700;
  EXPECT_EQ(pic.field[700 * static_cast<std::size_t>(pic.nx) + 50], map.perAmpere[j * grid.nx + i]);
}

TEST_F(Report, AMapOfOneRowIsRefused) {
  WriteLoop("smal.lus", {{0, 0}, {10, 0}, {10, 0.04}, {0, 0.04}});
  EXPECT_EQ(Run({"smal.lus", "--marge", "0", "--stroom", "1", "-q", "-o", "s.pdf", "-o", "s.png"}), 1);
  EXPECT_EQ(err.str(), "lusrapp: s.pdf: veldkaart zonder punten om te tekenen\n");
  EXPECT_EQ(Files(), (std::set<std::string>{"smal.lus"}));
}

// -j N is the one setting of every parallel loop, the verdict's and the
// geometry's as much as the map's; without it every core.
TEST_F(Report, TheThreadsAskedForReachEveryLoop) {
  WriteLoop("lusveld.lus", kSquare, {{{3, 3}, {3, 7}, {7, 7}, {7, 3}}});
  for (const int n : {1, 3, 0}) {
    SCOPED_TRACE(n);
    std::vector<std::string> args = {"--stroom", "1", "--stap", "0,2", "-q", "-o", "r.pdf"};
    if (n > 0) args.insert(args.end(), {"-j", std::to_string(n)});
    ASSERT_EQ(Run(args), 0) << err.str();
    // What a parallel loop without a count of its own, as every loop of the program is, gets.
    EXPECT_EQ(omp_get_max_threads(), n > 0 ? n : omp_get_num_procs());
  }
}

// Bad input: one Dutch line on standard error, exit 1, nothing written and
// an old report as it was.
TEST_F(Report, BadInputWritesNothing) {
  WriteLoop("lusveld.lus", kSquare, {{{3, 3}, {3, 7}, {7, 7}, {7, 3}}});
  std::ofstream(folder / "r.pdf") << "oud rapport";
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {{"-o", "kaart.jpg"},
       "-o kaart.jpg: onbekende soort uitvoer; bekend zijn .pdf (rapport), .png en .svg"},
      {{"-o", "r.pdf", "--doorsnede", "y=20"},
       "--doorsnede y=20: de lijn ligt buiten de kaart (y van −3,00 tot 13,00 m)"},
      {{"-o", "r.pdf", "--doorsnede", "x=-3,5"}, "buiten de kaart"},
      {{"-o", "r.pdf", "--doorsnede", "z=3"}, "--doorsnede 'z=3': schrijf y=M of x=M"},
      {{"-o", "r.pdf", "--draad", "0"}, "--draad 0: kies een draaddoorsnede van 0,1 tot en met 8 mm2"},
      {{"-o", "r.pdf", "--stroom", "0"}, "--stroom 0: de stroom moet groter dan 0 A zijn"},
      {{"-o", "r.pdf", "--stroom", "-2"}, "de stroom moet groter dan 0 A zijn"},
      {{"-o", "r.pdf", "--windingen", "0"}, "--windingen '0': geen geheel getal van 1 tot 100"},
      {{"-o", "r.pdf", "--versterker", "buis"}, "kies spanning of stroom"},
      {{"-o", "r.pdf", "--staand", "-1"}, "de stahoogte mag niet negatief zijn"},
      {{"-o", "r.pdf", "-o", "nergens/k.png"}, "nergens/k.png: kan niet schrijven"},
      {{"-o", "r.pdf", "--dpi", "5"}, "--dpi 5: kies 10 tot 600"},
      {{"-o", "r.png", "--dpi", "1200"}, "--dpi 1200: kies 10 tot 600"},
  };
  const std::set<std::string> before = Files();
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("-q");
    EXPECT_EQ(Run(args), 1) << c.said;
    const std::string e = err.str();
    EXPECT_EQ(e.rfind("lusrapp: ", 0), 0u) << e;
    EXPECT_NE(e.find(c.said), std::string::npos) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_EQ(Files(), before) << c.said;
  }
  std::ifstream old(folder / "r.pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "oud rapport");

  // A current of 0 from the log (one for any loop) is refused too.
  std::ofstream(folder / "lusveld.log") << "0,0,64,1.2\r\n";
  EXPECT_EQ(Run({"-q", "-o", "nieuw.pdf"}), 1);
  EXPECT_NE(err.str().find("lusveld.log: stroom 0 A; de stroom moet groter dan 0 A zijn; geef --stroom"),
            std::string::npos)
      << err.str();
  EXPECT_FALSE(fs::exists(folder / "nieuw.pdf"));
}

}  // namespace
