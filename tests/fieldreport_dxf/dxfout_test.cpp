// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF writer, read back by an independent reader (ezdxf): a design of
// two channels, seats and a radial field whose contours are circles of known
// radius, shifted far onto an architect's plan; and the shift kept beside a
// loop file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "fieldreport/dxf/dxfout.h"
#include "fieldreport_dxf/ezdxf_reader.h"
#include "support/temp_folder.h"

namespace {

using lusrapp::Point;

// Binary mode keeps each "\r\n" as given. The stream closes when this returns, so the file is
// complete before a reader opens it. An existing file is replaced, which lets the shift tests
// reuse one name.
void WriteBytes(const std::filesystem::path& name, const std::string& bytes) {
  std::ofstream f(name, std::ios::binary);
  f << bytes;
}

// Far from the origin, and with bits a float would lose.
constexpr Point kShift{123456.78901234567, 654321.12345678901};
// The field falls 1 dB a metre from +6 dB at the centre: +3 dB at 3 m, -3 dB at 9 m.
constexpr Point kCentre{5, 4};
// Grid spacing in metres, and also the greatest error allowed to a contour's radius.
constexpr double kStep = 0.1;

// The map covers x from -6 to 16 and y from -7 to 15, so each edge lies 11 m from the centre and
// each corner about 15.6 m. The 9 m circle therefore closes inside it, while the -20 and -30 dB
// levels are never reached.
lusrapp::Report RadialReport() {
  lusrapp::Report r;
  r.nominal = 100;
  // One ring repeats its first corner and the other does not; both must come out as four corners.
  r.loops = {{{0, 0}, {0, 8}, {10, 8}, {10, 0}, {0, 0}},  // closed by a repeat
             {{2, 2}, {2, 6}, {8, 6}, {8, 2}}};
  r.seats = {{{1, 1}, {1, 3}, {4, 3}, {4, 1}}, {{6, 5}, {6, 7}, {9, 7}, {9, 5}}};
  lusrapp::FieldPicture m;
  m.x0 = -6;
  m.y0 = -7;
  m.step = kStep;
  m.nx = 221;
  m.ny = 221;
  // Row by row from the lowest y, x running fastest: the value for (i, j) lands at j * nx + i.
  for (int j = 0; j < m.ny; ++j)
    for (int i = 0; i < m.nx; ++i) {
      // Distance to the centre. For i = 140, j = 110 the point is (8, 4), so r0 is 3 and the field
      // is 100 * 10^(3/20), about 141.3 or +3 dB. At r0 = 6 it equals the nominal 100.
      const double r0 = std::hypot(m.x0 + i * m.step - kCentre.x, m.y0 + j * m.step - kCentre.y);
      m.field.push_back(static_cast<float>(r.nominal * std::pow(10.0, (6 - r0) / 20)));
    }
  r.maps.push_back(m);
  return r;
}

// The drawing is written and read back once for the whole suite. The tests share that one result
// and only read it, so their order does not matter.
class Drawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const lusrapp::DxfDrawing d = lusrapp::DesignDrawing(
        RadialReport(), {"LUS_A"},  // the second named by default
        {"Zaal: proef.lus", "Zelfinductie L zoals gelegd 45,2 µH", "Draad 36,0 m van 1,50 mm²", "−3 dB"},
        kShift);
    folder = new TempFolder("dxfout");
    // The folder must exist before this write, and the write must be done before the reader starts
    // on the next line.
    WriteBytes(*folder / "ontwerp.dxf", lusrapp::DxfText(d));
    read = new dxftest::ReadBack(dxftest::ReadWithEzdxf((*folder / "ontwerp.dxf").string()));
  }
  static void TearDownTestSuite() {
    delete read;
    delete folder;
  }
  // A fatal failure here keeps the test body from running, so the tests can use the result without
  // checking the status again.
  void SetUp() override { ASSERT_EQ(read->status, 0) << read->output; }
  static TempFolder* folder;
  static dxftest::ReadBack* read;
};
TempFolder* Drawing::folder = nullptr;
dxftest::ReadBack* Drawing::read = nullptr;

TEST_F(Drawing, IsRelease2000InMetresWithNamedColouredLayers) {
  EXPECT_EQ(read->version, "AC1015");
  EXPECT_EQ(read->insunits, 6);
  EXPECT_EQ(read->auditErrors, 0) << read->output;
  const std::map<std::string, int> expected = {{"LUS_A", 1},       {"LUS_B", 5},      {"STOELVAKKEN", 8},
                                               {"VELD_-3DB", 140}, {"VELD_+3DB", 32}, {"VELD_-20DB", 150},
                                               {"VELD_-30DB", 252}};
  // Only the listed layers are checked, so further layers are allowed. The assertion comes first
  // because at() throws on a missing name.
  for (const auto& [name, colour] : expected) {
    ASSERT_TRUE(read->layers.count(name)) << name << "\n" << read->output;
    EXPECT_EQ(read->layers.at(name), colour) << name;
  }
  EXPECT_TRUE(read->layers.count("VOEDING") && read->layers.count("TITEL")) << read->output;
  // Nothing but polylines, points, circles and texts may be in the drawing.
  EXPECT_TRUE(read->others.empty()) << read->output;
}

TEST_F(Drawing, EachWireIsOneClosedPolylineOnItsLayerWhereItLiesShifted) {
  const std::vector<std::pair<std::string, std::vector<Point>>> wires = {
      {"LUS_A", {{0, 0}, {0, 8}, {10, 8}, {10, 0}}}, {"LUS_B", {{2, 2}, {2, 6}, {8, 6}, {8, 2}}}};
  for (const auto& [layer, corners] : wires) {
    const auto on = read->On(layer);
    ASSERT_EQ(on.size(), 1u) << layer;
    EXPECT_TRUE(on[0]->closed);
    ASSERT_EQ(on[0]->points.size(), corners.size()) << layer << ": the closing repeat is no corner";
    // Corners are compared index by index, so their order and starting corner must be kept too.
    for (std::size_t k = 0; k < corners.size(); ++k) {
      // Exact: the shift's bits survive the text.
      EXPECT_EQ(on[0]->points[k].x, corners[k].x + kShift.x) << layer << " " << k;
      EXPECT_EQ(on[0]->points[k].y, corners[k].y + kShift.y) << layer << " " << k;
    }
  }
  const auto seats = read->On("STOELVAKKEN");
  ASSERT_EQ(seats.size(), 2u);
  EXPECT_TRUE(seats[0]->closed && seats[1]->closed);
  EXPECT_EQ(seats[1]->points[2].x, 9 + kShift.x);
}

// Points and circles are matched to the loops by index, so both must be written in loop order.
TEST_F(Drawing, TheFeedPointIsEachLoopsFirstCornerMarkedInItsColour) {
  ASSERT_EQ(read->points.size(), 2u) << read->output;
  ASSERT_EQ(read->circles.size(), 2u);
  const Point feeds[] = {{0, 0}, {2, 2}};
  const int colours[] = {1, 5};
  for (int k = 0; k < 2; ++k) {
    for (const dxftest::Mark* m : {&read->points[k], &read->circles[k]}) {
      EXPECT_EQ(m->layer, "VOEDING");
      EXPECT_EQ(m->colour, colours[k]);
      EXPECT_EQ(m->at.x, feeds[k].x + kShift.x);
      EXPECT_EQ(m->at.y, feeds[k].y + kShift.y);
    }
    EXPECT_GT(read->circles[k].r, 0);
  }
}

TEST_F(Drawing, ContoursAreClosedCirclesAtTheirRadiusWithinAStep) {
  // The level is 6 minus the radius: 6 - 3 = +3 dB and 6 - 9 = -3 dB.
  const std::pair<std::string, double> levels[] = {{"VELD_+3DB", 3}, {"VELD_-3DB", 9}};
  for (const auto& [layer, radius] : levels) {
    const auto on = read->On(layer);
    ASSERT_EQ(on.size(), 1u) << layer;
    EXPECT_TRUE(on[0]->closed) << layer;
    // A circle of radius r crosses some 8 r / step cell edges, each a point.
    EXPECT_GT(on[0]->points.size(), static_cast<std::size_t>(4 * radius / kStep)) << layer;
    double worst = 0;
    for (const dxftest::XY& p : on[0]->points)
      worst = std::fmax(
          worst, std::fabs(std::hypot(p.x - kShift.x - kCentre.x, p.y - kShift.y - kCentre.y) - radius));
    // Taking the shift off first means a contour left unshifted fails as well as one of the wrong
    // size.
    EXPECT_LT(worst, kStep) << layer;
  }
  // -20 dB lies 26 m out, beyond the map: no line, but the layer is there to switch on.
  EXPECT_TRUE(read->On("VELD_-20DB").empty());
  EXPECT_TRUE(read->On("VELD_-30DB").empty());
}

TEST_F(Drawing, TheTitleLinesStandTopFirstBelowTheHallAndItsMap) {
  ASSERT_EQ(read->texts.size(), 4u) << read->output;
  EXPECT_EQ(read->texts[0].text, "Zaal: proef.lus");
  EXPECT_EQ(read->texts[1].text, "Zelfinductie L zoals gelegd 45,2 µH");
  EXPECT_EQ(read->texts[2].text, "Draad 36,0 m van 1,50 mm²");
  EXPECT_EQ(read->texts[3].text, "−3 dB");  // beyond the code page: the DXF's \U+2212
  for (std::size_t k = 0; k < read->texts.size(); ++k) {
    const dxftest::Text& t = read->texts[k];
    EXPECT_EQ(t.layer, "TITEL");
    EXPECT_GT(t.height, 0);
    EXPECT_EQ(t.at.x, -6 + kShift.x) << "at the map's left edge";
    if (k > 0) {
      // Each line must drop by more than its own text height, so the lines cannot run into each
      // other.
      EXPECT_LT(t.at.y, read->texts[k - 1].at.y - t.height);
    }
  }
  // The map's lowest row is at y = -7.
  EXPECT_LT(read->texts[0].at.y + read->texts[0].height, -7 + kShift.y);
}

TEST(DxfText, AContourRunningOffTheMapStaysOpen) {
  lusrapp::DxfDrawing d;
  // The first line ends away from its start and stays open with three points. The second repeats
  // its first point, so it is closed and its four points become three.
  d.contours.push_back({-3, "VELD_-3DB", 140, {{{0, 0}, {1, 1}, {2, 0}}, {{0, 0}, {1, 1}, {2, 0}, {0, 0}}}});
  TempFolder folder("dxfout");
  WriteBytes(folder / "lijnen.dxf", lusrapp::DxfText(d));
  const dxftest::ReadBack r = dxftest::ReadWithEzdxf((folder / "lijnen.dxf").string());
  ASSERT_EQ(r.status, 0) << r.output;
  const auto on = r.On("VELD_-3DB");
  ASSERT_EQ(on.size(), 2u) << r.output;
  EXPECT_FALSE(on[0]->closed);
  EXPECT_EQ(on[0]->points.size(), 3u);
  EXPECT_TRUE(on[1]->closed);
  EXPECT_EQ(on[1]->points.size(), 3u);
}

TEST(Shift, KeepsEveryBitOfADoubleInTheSuitesNumberStyle) {
  // A zero before the decimal point is dropped, and a whole number has no point at all.
  EXPECT_EQ(lusrapp::ShiftText({-0.5, 0}), "-.5,0\r\n");
  EXPECT_EQ(lusrapp::ShiftText({123456.25, 2}), "123456.25,2\r\n");
  TempFolder folder("shift", TempFolder::Enter::Yes);
  for (const Point p : {Point{123456.78901234567, -987654.32109876543}, Point{1e-7, 0.1}, Point{0, -0.0}}) {
    // The shift file's name is the loop file's with ".dxf" added. The loop file itself is never
    // created; its name is enough for the lookup.
    WriteBytes("zaal.lus.dxf", lusrapp::ShiftText(p));
    const std::optional<Point> back = lusrapp::ReadShiftBeside("zaal.lus");
    ASSERT_TRUE(back) << lusrapp::ShiftText(p);
    EXPECT_EQ(back->x, p.x);
    EXPECT_EQ(back->y, p.y);
  }
}

TEST(Shift, IsFoundWithoutLetterCaseAndAnythingButTwoNumbersIsNone) {
  TempFolder folder("shift", TempFolder::Enter::Yes);
  EXPECT_FALSE(lusrapp::ReadShiftBeside("zaal.lus"));
  // A space after the comma is accepted.
  WriteBytes("ZAAL.LUS.DXF", "1000.5, 2000.25\r\n");
  const std::optional<Point> found = lusrapp::ReadShiftBeside("zaal.lus");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->x, 1000.5);
  EXPECT_EQ(found->y, 2000.25);
  // In turn: empty, one number, three numbers, wrong separator, a letter for a number, a second
  // line, trailing text, an empty second field and an infinite value.
  for (const char* bad : {"", "1.5\r\n", "1.5,2,3\r\n", "1.5;2\r\n", "x,2\r\n", "1.5,2\r\n3,4\r\n",
                          "1.5,2y\r\n", "1.5,\r\n", "inf,2\r\n"}) {
    // The same file was found and read above, so a refusal here comes from its contents and not
    // from its name.
    WriteBytes("ZAAL.LUS.DXF", bad);
    EXPECT_FALSE(lusrapp::ReadShiftBeside("zaal.lus")) << bad;
  }
}

}  // namespace
