// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf naar-dxf on loop files in a folder of its own: the drawing, read
// back by ezdxf, holds each wire on its channel's layer where the loop file
// has it, moved by the shift beside the first file, with the design's
// figures in its title; bad input says one line and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

#include "fieldreport_dxf/ezdxf_reader.h"
#include "lusdxf/todxf.h"
#include "support/loop_text.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using Corners = std::vector<std::pair<double, double>>;

class ToDxf : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return lusdxf::ToDxf(args, out, err, nullptr);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream f(folder / name, std::ios::binary);
    f << text;
  }
  // A loop file: the loop, then seat areas, each closed by its first corner again.
  void WriteLoop(const std::string& name, const std::vector<Corners>& polygons) {
    Write(name, loop_text::LoopFileText(polygons));
  }
  std::set<std::string> Files() { return loop_text::FileNames(folder.Path()); }
  const std::string* Title(const dxftest::ReadBack& r, const std::string& start) {
    for (const dxftest::Text& t : r.texts)
      if (t.text.rfind(start, 0) == 0) return &t.text;
    return nullptr;
  }
  TempFolder folder{"todxf", TempFolder::Enter::Yes};
  std::ostringstream out, err;
};

const Corners kHall = {{0, 0}, {0, 8}, {10, 8}, {10, 0}};
const Corners kSeats = {{2, 2}, {2, 6}, {8, 6}, {8, 2}};
const Corners kOther = {{12, 0}, {12, 4}, {16, 4}, {16, 0}};

void ExpectWire(const dxftest::ReadBack& r, const std::string& layer, const Corners& corners, double sx,
                double sy) {
  const auto on = r.On(layer);
  ASSERT_EQ(on.size(), 1u) << layer << "\n" << r.output;
  EXPECT_TRUE(on[0]->closed) << layer;
  ASSERT_EQ(on[0]->points.size(), corners.size()) << layer;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    EXPECT_EQ(on[0]->points[k].x, corners[k].first + sx) << layer << " " << k;
    EXPECT_EQ(on[0]->points[k].y, corners[k].second + sy) << layer << " " << k;
  }
}

TEST_F(ToDxf, TheLoopsLieOnTheirLayersShiftedBackOntoThePlan) {
  WriteLoop("zaal.lus", {kHall, kSeats});
  WriteLoop("naast.lus", {kOther});
  // The shift as naar-lus keeps it, found without regard to letter case.
  Write("Zaal.LUS.dxf", "250000.125,480000.0625\r\n");
  ASSERT_EQ(Run({"zaal.lus", "--plus", "naast.lus", "--stroom", "5", "--windingen", "2", "--stap", "0.2",
                 "-q", "-o", "Plan.DXF"}),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("Plan.DXF"), std::string::npos) << out.str();
  const dxftest::ReadBack r = dxftest::ReadWithEzdxf((folder / "Plan.DXF").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.version, "AC1015");
  EXPECT_EQ(r.insunits, 6);
  EXPECT_EQ(r.layers.at("LUS_A"), 1);
  EXPECT_EQ(r.layers.at("LUS_B"), 5);
  ExpectWire(r, "LUS_A", kHall, 250000.125, 480000.0625);
  ExpectWire(r, "LUS_B", kOther, 250000.125, 480000.0625);
  ASSERT_EQ(r.On("STOELVAKKEN").size(), 1u);
  EXPECT_EQ(r.On("STOELVAKKEN")[0]->points[2].x, 8 + 250000.125);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[0].at.x, 250000.125);
  EXPECT_EQ(r.points[1].at.x, 12 + 250000.125);

  // Outside the loops the field falls away: a -20 dB line runs round them,
  // beyond the box of both.
  bool beyond = false;
  for (const dxftest::Polyline* line : r.On("VELD_-20DB"))
    for (const dxftest::XY& p : line->points) {
      const double x = p.x - 250000.125, y = p.y - 480000.0625;
      beyond = beyond || x < -1 || x > 17 || y < -1 || y > 9;
    }
  EXPECT_TRUE(beyond) << r.output;

  // The figures: the current as given, two windings round both loops (2 x (36 + 16) m).
  ASSERT_TRUE(Title(r, "Stroom ")) << r.output;
  EXPECT_EQ(*Title(r, "Stroom "), "Stroom 5,000 A (opgegeven met --stroom)");
  ASSERT_TRUE(Title(r, "Draad ")) << r.output;
  EXPECT_EQ(*Title(r, "Draad "), "Draad 104,0 m van 1,50 mm², 2 windingen in serie");
  ASSERT_TRUE(Title(r, "Zelfinductie L zoals gelegd ")) << r.output;
  EXPECT_NE(Title(r, "Zelfinductie L zoals gelegd ")->find("LUS_B"), std::string::npos);
  EXPECT_NE(Title(r, "Zelfinductie L zoals gelegd ")->find(" µH"), std::string::npos);
  EXPECT_TRUE(Title(r, "LUS_A: zaal.lus")) << r.output;
  EXPECT_TRUE(Title(r, "LUS_B: naast.lus")) << r.output;
  EXPECT_TRUE(Title(r, "Datum ")) << r.output;
}

TEST_F(ToDxf, WithoutAShiftTheDrawingHasTheLoopFilesCoordinates) {
  WriteLoop("zaal.lus", {kHall, kSeats});
  ASSERT_EQ(Run({"zaal.lus", "--stroom", "5", "--stap", "0.2", "-q", "-o", "plan.dxf"}), 0) << err.str();
  const dxftest::ReadBack r = dxftest::ReadWithEzdxf((folder / "plan.dxf").string());
  ASSERT_EQ(r.status, 0) << r.output;
  ExpectWire(r, "LUS_A", kHall, 0, 0);
  EXPECT_TRUE(Title(r, "Draad 36,0 m van 1,50 mm²")) << r.output;
  // The inductance as laid, against the closed form for a rectangle of round
  // wire (w x h, radius a): mu0/pi [h ln(2h/a) + w ln(2w/a) + 2 d - 2 (w + h)
  // - h asinh(h/w) - w asinh(w/h)], d the diagonal; 62.6 uH for 10 x 8 m of 1.5 mm2.
  const double w = 10, h = 8, a = std::sqrt(1.5 / std::numbers::pi) * 1e-3, diagonal = std::hypot(w, h);
  const double expected = 0.4 * (h * std::log(2 * h / a) + w * std::log(2 * w / a) + 2 * diagonal -
                                 2 * (w + h) - h * std::asinh(h / w) - w * std::asinh(w / h));
  const std::string* line = Title(r, "Zelfinductie L zoals gelegd ");
  ASSERT_TRUE(line) << r.output;
  std::string figure = line->substr(std::string("Zelfinductie L zoals gelegd ").size());
  std::replace(figure.begin(), figure.end(), ',', '.');
  EXPECT_NEAR(std::stod(figure), expected, 0.02 * expected) << *line;
}

TEST_F(ToDxf, BadInputSaysOneLineAndWritesNothing) {
  WriteLoop("zaal.lus", {kHall, kSeats});
  WriteLoop("kapot.lus", {{{0, 0}, {0, 8}}});
  WriteLoop("hal.dxf", {kOther});
  const struct {
    std::vector<std::string> args;
    std::string shift;  // beside zaal.lus; empty: none
    std::string says;
  } cases[] = {
      {{"zaal.lus", "--stroom", "5"}, "", "geen -o"},
      {{"zaal.lus", "--stroom", "5", "-o", "plan.txt"}, "", ".dxf"},
      {{"zaal.lus", "--stroom", "5", "-o", "a.dxf", "-o", "b.dxf"}, "", "-o"},
      {{"weg.lus", "--stroom", "5", "-o", "plan.dxf"}, "", "weg.lus"},
      {{"zaal.lus", "--stroom", "5", "-o", "ZAAL.lus.dxf"}, "1,2\r\n", "verschuiving"},
      {{"zaal.lus", "--stroom", "5", "-o", "plan.dxf"}, "1,2,3\r\n", "zaal.lus.dxf"},
      {{"zaal.lus", "--stroom", "5", "--buur", "0,0,1,1", "-o", "plan.dxf"}, "", "--buur"},
      {{"zaal.lus", "--plus", "kapot.lus", "--stroom", "5", "-o", "plan.dxf"}, "", "kapot.lus"},
      {{"zaal.lus", "--plus", "hal.dxf", "--stroom", "5", "-o", "HAL.DXF"}, "", "lusbestand"},
  };
  for (const auto& c : cases) {
    fs::remove(folder / "zaal.lus.dxf");
    if (!c.shift.empty()) Write("zaal.lus.dxf", c.shift);
    const std::set<std::string> before = Files();
    EXPECT_EQ(Run(c.args), 1) << c.args.back();
    const std::string e = err.str();
    EXPECT_EQ(e.rfind("lusdxf: ", 0), 0u) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_NE(e.find(c.says), std::string::npos) << e;
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Files(), before) << e;
  }
}

}  // namespace
