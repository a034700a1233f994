// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf naar-lus on drawings made by ezdxf, an independent DXF writer: the
// loop file written gives the field of the same loop typed by hand, in every
// unit; arcs become pieces within 5 cm; bad drawings write nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "console/files/textfile.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/map/finemap.h"
#include "lusdxf/program.h"
#include "support/loop_text.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Corners = std::vector<lusveld::WireCorner>;

// The Python that has Debian's python3-ezdxf, when one has.
std::string PythonWithEzdxf() {
  // Each candidate is tried by running it: only a zero exit status from the import counts, so a
  // Python without ezdxf is passed over. When neither has it the result is empty, which the
  // fixture takes as the sign to skip.
  for (const char* p : {"/usr/bin/python3", "python3"})
    if (std::system((std::string(p) + " -c 'import ezdxf' >/dev/null 2>&1").c_str()) == 0) return p;
  return "";
}

// Making the drawings starts a Python process, so they are made once for the suite and shared
// through the static members. Each test has its own folder as working directory, which is why bare
// names such as zaal.lus land there and Files() sees them.
class NaarLus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    python = new std::string(PythonWithEzdxf());
    // Without ezdxf the drawings pointer stays null and ToLus would dereference it; SetUp skips
    // each test in that case.
    if (python->empty()) return;
    drawings = new TempFolder("lusdxf-tekeningen");
    // The outcome is kept here and asserted in SetUp, so that a failing script shows up in each
    // test that needs its drawings.
    made =
        std::system((*python + " " SOURCE_DIR "/tests/lusdxf/make_drawings.py " + drawings->Path().string())
                        .c_str()) == 0;
  }
  static void TearDownTestSuite() {
    // When the suite was skipped this pointer is null, and deleting null does nothing.
    delete drawings;
    delete python;
    drawings = nullptr;
  }
  void SetUp() override {
    // This check has to come before the one on made, which is false as well when Python was not
    // found: in the other order a missing ezdxf would be a failure instead of a skip.
    if (python->empty()) GTEST_SKIP() << "python3-ezdxf ontbreekt (tools/deps.sh installeert het)";
    ASSERT_TRUE(made) << "make_drawings.py faalde";
  }
  int Run(std::vector<std::string> args) {
    // Both streams are emptied first, so that out and err hold the text of the latest run alone.
    out.str("");
    err.str("");
    return lusdxf::Run(args, out, err, nullptr);
  }
  // naar-lus on a drawing of the set, with further arguments.
  int ToLus(const std::string& drawing, std::vector<std::string> more) {
    // The command and the drawing go in front of the caller's options, giving for example
    // naar-lus, the path, -o, z.lus.
    more.insert(more.begin(), {"naar-lus", (drawings->Path() / drawing).string()});
    return Run(more);
  }
  std::set<std::string> Files() const { return loop_text::FileNames(folder.Path()); }
  static lusrapp::LoopDrawing Read(const std::string& file) {
    lusrapp::LoopDrawing d;
    std::string error;
    EXPECT_TRUE(lusrapp::ReadDrawing(file, d, error)) << error;
    return d;
  }

  static inline std::string* python = nullptr;
  static inline TempFolder* drawings = nullptr;
  static inline bool made = false;
  TempFolder folder{"lusdxf", TempFolder::Enter::Yes};
  std::ostringstream out, err;
};

// Shoelace sum, negative for a clockwise outline. There is no step from the last corner to the
// first, so the outline must repeat its first corner at the end: 0,0 0,1 1,1 0,0 gives (0 - 1 + 0)
// / 2 = -0.5.
double SignedArea(const Corners& c) {
  double a = 0;
  for (std::size_t k = 0; k + 1 < c.size(); ++k) a += c[k].x * c[k + 1].y - c[k + 1].x * c[k].y;
  return a / 2;
}

lusrapp::Bounds Box(const Corners& c) {
  // Starting from the first corner avoids made-up extremes, but requires c to have at least one
  // corner. Bounds takes both x values before the y values, whereas ExpectBox takes its limits
  // corner by corner.
  lusrapp::Bounds b{c[0].x, c[0].x, c[0].y, c[0].y};
  for (const auto& p : c)
    b = {std::min(b.xMin, p.x), std::max(b.xMax, p.x), std::min(b.yMin, p.y), std::max(b.yMax, p.y)};
  return b;
}

void ExpectBox(const Corners& c, double x0, double y0, double x1, double y1, double tolerance) {
  const lusrapp::Bounds b = Box(c);
  EXPECT_NEAR(b.xMin, x0, tolerance);
  EXPECT_NEAR(b.yMin, y0, tolerance);
  EXPECT_NEAR(b.xMax, x1, tolerance);
  EXPECT_NEAR(b.yMax, y1, tolerance);
}

std::vector<float> ShiftIn(const std::string& file) {
  con::TextReader r(file);
  std::vector<float> v;
  // Reading stops at the first item that is not Ok, be it the end or an error, so callers must
  // check how many values came back.
  for (con::TextReader::Item i = r.Next(); i.status == con::TextReader::Status::Ok; i = r.Next())
    v.push_back(i.value);
  return v;
}

// The 30 x 20 m hall drawn in mm far from the origin, its wall with both
// faces: the inner face is the loop, the two seat blocks (one a chain of
// lines) its seats, the chairs as blocks only reported.
TEST_F(NaarLus, HallInMillimetresGivesTheFieldOfTheSameLoopTypedByHand) {
  // The layer is asked for as wanden while the drawing has WANDEN: layer names match without
  // regard to case.
  ASSERT_EQ(ToLus("zaal_mm.dxf", {"--laag-zaal", "wanden", "--laag-stoelen", "STOELEN", "-o", "zaal.lus"}), 0)
      << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("12 blokken (INSERT) op laag STOELEN"), std::string::npos) << out.str();
  EXPECT_EQ(Files(), (std::set<std::string>{"zaal.lus", "zaal.lus.dxf"}));

  // The inner face lies at 152347.25, 48210.5 m; the shift is its corner down
  // to whole metres.
  EXPECT_EQ(ShiftIn("zaal.lus.dxf"), (std::vector<float>{152347, 48210}));
  {
    // Typed by hand, clockwise from another corner.
    std::ofstream f("hand.lus", std::ios::binary);
    // Three outlines, the hall and then its seat blocks, each closed by its first corner again.
    // The braces around this close the stream, so the text is on disk before Read opens the file.
    f << "30.25,20.5\r\n30.25,.5\r\n.25,.5\r\n.25,20.5\r\n30.25,20.5\r\n"
         "2.25,2.5\r\n2.25,18.5\r\n14.25,18.5\r\n14.25,2.5\r\n2.25,2.5\r\n"
         "16.25,2.5\r\n16.25,18.5\r\n28.25,18.5\r\n28.25,2.5\r\n16.25,2.5\r\n999,999\r\n";
  }
  const lusrapp::LoopDrawing made = Read("zaal.lus"), hand = Read("hand.lus");
  // Four corners and the first one repeated.
  ASSERT_EQ(made.loop.size(), 5u);
  EXPECT_LT(SignedArea(made.loop), 0) << "clockwise";
  // What the shift leaves of the coordinates: 152347.25 - 152347 = 0.25 and 48210.5 - 48210 = 0.5.
  // Quarters and halves are exact in binary, so the tolerance can be 0.
  ExpectBox(made.loop, 0.25, 0.5, 30.25, 20.5, 0);
  ASSERT_EQ(made.seatAreas, 2);
  ASSERT_EQ(made.seats.size(), 2u);
  for (const Corners& s : made.seats) EXPECT_LT(SignedArea(s), 0) << "clockwise";
  ExpectBox(made.seats[0], 2.25, 2.5, 14.25, 18.5, 0);
  ExpectBox(made.seats[1], 16.25, 2.5, 28.25, 18.5, 0.001);  // its lines meet within 1 mm

  // The two loops may start at different corners, so their corner lists need not be equal; the
  // field does not depend on the starting corner and is compared instead.
  std::vector<lusrapp::MapLoop> a(1), b(1);
  a[0].wire.Add(made.loop);
  b[0].wire.Add(hand.loop);
  // Points near the middle, close to the wire in two opposite corners, and outside the loop both
  // near and far.
  for (const auto& [x, y] :
       std::vector<std::pair<double, double>>{{15, 10}, {1, 1}, {29.9, 20}, {-3, 7}, {45, 40}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    const double expected = lusrapp::FieldPerAmpereAt(b, x, y);
    // The tolerance is relative, since the field differs widely in size between these points; it
    // leaves room for rounding when the sides are added in another order.
    EXPECT_NEAR(lusrapp::FieldPerAmpereAt(a, x, y), expected, 1e-9 * std::fabs(expected));
  }
  EXPECT_GT(lusrapp::FieldPerAmpereAt(a, 15, 10), 0) << "clockwise: positive inside";
}

// The same rectangle in every unit the drawing can say or --eenheid gives.
TEST_F(NaarLus, EveryUnitGivesMetres) {
  struct Case {
    const char* drawing;
    std::vector<std::string> args;
    // One drawing gives different metres by the unit applied: the 30000 units of zaal_cm.dxf are
    // 300 m as centimetres and 30 m as millimetres. In inches, 4000 x 0.0254 = 101.6 m.
    double x0, y0, w, h;  // m, in the drawing
  } cases[] = {
      {"zaal_cm.dxf", {}, 300, 100, 30, 20},            // $INSUNITS 5, a POLYLINE
      {"zaal_inch.dxf", {}, 101.6, 38.1, 10.16, 7.62},  // $INSUNITS 1
      {"zaal_zonder.dxf", {"--eenheid", "m"}, 300, 100, 30, 20},
      {"zaal_zonder.dxf", {"--eenheid=cm"}, 3, 1, 0.3, 0.2},
      {"zaal_cm.dxf", {"--eenheid", "mm"}, 30, 10, 3, 2},  // --eenheid over $INSUNITS
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing + (c.args.empty() ? "" : " " + c.args[0]));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", "z.lus"});
    ASSERT_EQ(ToLus(c.drawing, args), 0) << err.str();
    const lusrapp::LoopDrawing d = Read("z.lus");
    const std::vector<float> shift = ShiftIn("z.lus.dxf");
    // Fatal on purpose, as both values are indexed below.
    ASSERT_EQ(shift.size(), 2u);
    const lusrapp::Bounds b = Box(d.loop);
    // Loop file coordinate plus shift must give back the place in the drawing: 101.6 m is kept as
    // 0.6 with a shift of 101.
    EXPECT_NEAR(b.xMin + shift[0], c.x0, 1e-5);
    EXPECT_NEAR(b.yMin + shift[1], c.y0, 1e-5);
    EXPECT_NEAR(b.xMax - b.xMin, c.w, 1e-5);
    EXPECT_NEAR(b.yMax - b.yMin, c.h, 1e-5);
    // The shift is rounded down to whole metres, so the remainder lies from 0 up to but not
    // including 1.
    EXPECT_GE(b.xMin, 0);
    EXPECT_LT(b.xMin, 1);
    EXPECT_LT(SignedArea(d.loop), 0);
  }
}

// Distance from p to the outline of the 20 x 12 m rectangle with corners
// rounded to 2 m that boog.dxf draws by bulges.
double FromRoundedHall(double x, double y) {
  // Signed distance to a rounded rectangle, made absolute at the end. qx and qy measure how far
  // the point lies beyond the inner 16 x 8 m rectangle. At 0,6 they are 2 and -4, giving 2 + 0 - 2
  // = 0, on the wall; at the sharp corner 0,0 both are 2, giving 2.83 - 2 = 0.83 m.
  const double r = 2, qx = std::fabs(x - 10) - (10 - r), qy = std::fabs(y - 6) - (6 - r);
  return std::fabs(std::hypot(std::fmax(qx, 0), std::fmax(qy, 0)) + std::fmin(std::fmax(qx, qy), 0) - r);
}

// The pillar drawn inside it on the same layer leaves the hall as it is.
TEST_F(NaarLus, ArcCornersBecomePiecesWithin5cmOfTheCurve) {
  ASSERT_EQ(ToLus("boog.dxf", {"-o", "boog.lus"}), 0) << err.str();
  const lusrapp::LoopDrawing d = Read("boog.lus");
  // Four straight sides and one chord per corner would make 8 corners, 9 with the first repeated.
  ASSERT_GT(d.loop.size(), 9u) << "the quarter circles are more than their chords";
  EXPECT_LT(SignedArea(d.loop), 0);
  double worst = 0;
  for (std::size_t k = 0; k + 1 < d.loop.size(); ++k) {
    const auto& p = d.loop[k];
    const auto& q = d.loop[k + 1];
    EXPECT_LT(FromRoundedHall(p.x, p.y), 1e-5) << "a corner on the curve";
    // The ends of a piece lie on the curve, so it strays only in between. The samples include i =
    // 10, the middle, where a chord is farthest from its arc.
    for (int i = 1; i < 20; ++i) {
      const double t = i / 20.0;
      worst = std::fmax(worst, FromRoundedHall(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t));
    }
  }
  // For a radius of 2 m a quarter circle in three equal pieces strays 2 (1 - cos 15°) = 0.068 m,
  // too much; in four it strays 0.038 m.
  EXPECT_LE(worst, 0.05 + 1e-6);
  // Eight equal pieces per quarter would stray just 0.0096 m and fail here, so needlessly many
  // corners are caught too.
  EXPECT_GT(worst, 0.01) << "no finer than the rule asks";
}

TEST_F(NaarLus, LayersListedWithTheirShapesAndBlocks) {
  ASSERT_EQ(ToLus("zaal_mm.dxf", {"--lagen"}), 0) << err.str();
  std::map<std::string, std::pair<int, int>> listed;
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name;
    // A line with nothing after the name leaves both counts at -1, which matches none of the pairs
    // expected below.
    int shapes = -1, inserts = -1;
    words >> name >> shapes >> inserts;
    listed[name] = {shapes, inserts};
  }
  EXPECT_EQ(listed["WANDEN"], std::make_pair(2, 0));
  // The seat block drawn as a chain of lines counts as one shape, like the closed one beside it.
  EXPECT_EQ(listed["STOELEN"], std::make_pair(2, 12)) << "the chair block's own outline is no shape";
  EXPECT_EQ(listed["MEUBILAIR"], std::make_pair(2, 0)) << "a table, and a stage of a line and an arc";
  EXPECT_EQ(listed["KOLOMMEN"], std::make_pair(3, 0));
  EXPECT_EQ(listed["TEKST"], std::make_pair(0, 0));
  EXPECT_TRUE(Files().empty());
}

TEST_F(NaarLus, BadDrawingsGiveOneLineAndWriteNothing) {
  struct Case {
    const char* drawing;
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {"tekst.dxf", {}, "geen DXF-tekening"},
      {"binair.dxf", {}, "binaire DXF"},
      {"niet-er.dxf", {}, "kan niet lezen"},
      {"open.dxf", {"--laag-zaal", "WANDEN"}, "geen gesloten vorm op laag 'WANDEN'"},
      {"zaal_mm.dxf", {"--laag-zaal", "ZOLDER"}, "staat niet in de tekening"},
      {"zaal_mm.dxf",
       {"--laag-zaal", "WANDEN", "--laag-stoelen", "TEKST"},
       "geen gesloten vorm op laag 'TEKST'"},
      {"zaal_mm.dxf", {}, "--laag-zaal"},  // closed shapes on several layers
      {"vlinder.dxf", {}, "snijdt of raakt zichzelf"},
      {"rond.dxf", {}, "te veel rijen"},
      {"zaal_zonder.dxf", {}, "$INSUNITS"},
      {"zaal_mm.dxf", {"--eenheid", "km"}, "kies mm, cm of m"},
      {"zaal_mm.dxf", {"--laag-zaal", "WANDEN", "--schaal", "2"}, "onbekende optie"},
  };
  {
    // The output file exists beforehand with known contents, so a run that fails after opening or
    // emptying it is caught as well as one that leaves a new file.
    std::ofstream f("zaal.lus", std::ios::binary);
    f << "0,0\r\n0,1\r\n1,1\r\n0,0\r\n999,999\r\n";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing + (c.args.empty() ? "" : " " + c.args[0]));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", "zaal.lus"});
    EXPECT_EQ(ToLus(c.drawing, args), 1);
    const std::string e = err.str();
    EXPECT_EQ(e.rfind("lusdxf: ", 0), 0u) << e;
    // The first line end is the last character, so there is exactly one line. An empty text would
    // pass this, both sides being the largest size_t; the check on the prefix rules that out.
    EXPECT_EQ(e.find('\n'), e.size() - 1) << e;
    EXPECT_NE(e.find(c.says), std::string::npos) << e;
    EXPECT_EQ(Files(), std::set<std::string>{"zaal.lus"});
    EXPECT_EQ(con::ReadWholeFile("zaal.lus"), "0,0\r\n0,1\r\n1,1\r\n0,0\r\n999,999\r\n");
  }
}

// Outside the fixture, because no drawing is needed: this also runs where ezdxf is missing and the
// others are skipped.
TEST(Lusdxf, AnswersHelpVersionAndRefusesAnUnknownCommand) {
  std::ostringstream out, err;
  EXPECT_EQ(lusdxf::Run({"--version"}, out, err, nullptr), 0);
  EXPECT_EQ(out.str().rfind("lusdxf (ringleiding) ", 0), 0u) << out.str();
  out.str("");
  EXPECT_EQ(lusdxf::Run({"--help"}, out, err, nullptr), 0);
  EXPECT_NE(out.str().find("naar-lus"), std::string::npos);
  EXPECT_NE(out.str().find("naar-dxf"), std::string::npos);
  EXPECT_EQ(err.str(), "");
  // The second argument list is empty: calling the program without a command is refused just like
  // an unknown one.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"naar-pdf", "x.lus"}, {}}) {
    err.str("");
    EXPECT_EQ(lusdxf::Run(args, out, err, nullptr), 1);
    EXPECT_EQ(err.str().rfind("lusdxf: ", 0), 0u);
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
  }
}

}  // namespace
