// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp as a whole: the CSV of the example loop and of the largest loop
// against the wire-by-wire sum, the design from the log, bad input, stop.
#include "lusrapp/program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <regex>
#include <sstream>

#include "console/files/textfile.h"
#include "fieldengine/field.h"
#include "fieldengine/loopfile.h"
#include "fieldreport/map/drawing.h"
#include "lusrapp/independent_field.h"
#include "support/killed_writer.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Corners = std::vector<std::pair<double, double>>;

// One data line of the CSV. x and y are in metres, H in mA/m; seat is 1 when the point lies in a
// seat area and otherwise 0.
struct CsvPoint {
  double x, y, H;
  int seat;
};

// The whole text must be a number: from_chars stops at the first character it can't use, so "1,5"
// ends at the comma and fails the pointer check. The failure is recorded but not fatal, and the
// caller gets whatever was parsed, or 0.
double ToDouble(std::string_view s) {
  double v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  EXPECT_TRUE(ec == std::errc() && p == s.data() + s.size()) << s;
  return v;
}

// Reads a CSV of lusrapp, checking its form on the way: the header, CR LF
// after every line, four fields of three decimals (the last 0 or 1).
std::vector<CsvPoint> ReadCsv(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::vector<CsvPoint> points;
  std::size_t at = text.find("\r\n");
  EXPECT_EQ(text.substr(0, at), "x_m,y_m,H_mA_per_m,zitplaats");
  // Steps over the header's CR LF. Without any CR LF, at is npos and the addition wraps to 1; the
  // search below then finds nothing and the loop ends with a failure.
  for (at += 2; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line without CR LF";
      break;
    }
    const std::string_view line(text.data() + at, end - at);
    std::string_view field[4];
    std::size_t from = 0;
    // The fourth field takes the rest of the line, so a fifth field ends up in it and fails the 0
    // or 1 check. With a comma too few, from wraps to 0 and the fourth field starts again at the
    // line's beginning, which fails the same check.
    for (int k = 0; k < 4; ++k) {
      const std::size_t comma = k < 3 ? line.find(',', from) : line.size();
      field[k] = line.substr(from, comma - from);
      from = comma + 1;
      if (k < 3) {
        // Point plus three decimals is four characters: "12.345" has size 6 and its dot at 2. A
        // negative zero is refused, so a value rounded to zero must be written without a sign.
        const std::size_t dot = field[k].find('.');
        if (dot == std::string_view::npos || field[k].size() - dot != 4 || field[k] == "-0.000") {
          ADD_FAILURE() << "not three decimals: " << line;
          return points;
        }
      }
    }
    if (field[3] != "0" && field[3] != "1") ADD_FAILURE() << line;
    points.push_back({ToDouble(field[0]), ToDouble(field[1]), ToDouble(field[2]), field[3] == "1"});
    at = end + 2;
  }
  return points;
}

// Each test gets its own folder and works inside it, which is why the tests can pass bare file
// names to the program while Write and Read go through folder.
class Program : public ::testing::Test {
 protected:
  // Empties both streams first, so out and err hold the text of the latest run alone and can be
  // compared whole.
  int Run(std::vector<std::string> args, const std::atomic<bool>* stop = nullptr) {
    out.str("");
    err.str("");
    return lusrapp::Run(args, out, err, stop, false);
  }
  // Binary mode keeps the CR LF as given. The stream is a temporary, so the file is closed and
  // complete before the next statement runs the program.
  void Write(const fs::path& name, const std::string& text) {
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  std::string Read(const fs::path& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Lets LUSVELD's own reader work out the checksum of a loop file, so that a test can write a log
  // that belongs to that loop. The file must exist already.
  float Checksum(const fs::path& name) {
    auto engine = std::make_unique<lusveld::Engine>();
    EXPECT_TRUE(lusveld::ReadLoopFile(*engine, name).read);
    return engine->design.loopChecksum;
  }
  // Gives the corners as rows with six decimals, but doesn't close the polygon: callers add the
  // first corner once more, as the loop file needs.
  static std::string Rows(const Corners& c) {
    std::string s;
    for (const auto& [x, y] : c) s += std::to_string(x) + "," + std::to_string(y) + "\r\n";
    return s;
  }

  TempFolder folder{"lusrapp", TempFolder::Enter::Yes};
  std::ostringstream out, err;
};

// Runs clockwise with y upward. Several tests compare field values with H without fabs, so they
// count on this order giving a positive field inside the loop.
const Corners kExampleLoop = {{0, 0}, {0, 20}, {12, 20}, {12, 0}};

TEST_F(Program, ExampleLoopMapMatchesTheWireByWireSumAtEveryPoint) {
  // Without a file argument the program reads lusveld.lus. No current is given either, so the run
  // has to find one itself.
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  ASSERT_EQ(Run({"--csv", "kaart.csv"}), 0) << err.str();
  EXPECT_EQ(out.str(), "");  // with --csv nothing else
  EXPECT_EQ(err.str(), "");
  const std::vector<CsvPoint> points = ReadCsv("kaart.csv");
  // 12 x 20 m and 3 m around it at 0.05 m: 360 x 520 points, rows upward.
  ASSERT_EQ(points.size(), 360u * 520u);
  // Points are cell centres: -3 + 0.05 / 2 = -2.975, and the last x is 15 - 0.025 = 14.975. Exact
  // comparison works because both sides are the double nearest to the same three-decimal text.
  EXPECT_EQ(points.front().x, -2.975);
  EXPECT_EQ(points.front().y, -2.975);
  EXPECT_EQ(points[360].y, -2.925);
  EXPECT_EQ(points.back().x, 14.975);
  // The two seat areas of 4.5 x 16 m hold 90 x 320 points each; their mean is
  // 100 mA/m at the current found.
  double seatSum = 0;
  std::size_t seats = 0;
  for (const CsvPoint& p : points) {
    // Centres end in 25 or 75 thousandths, such as 1.025 and 5.475, so none falls on a border and
    // strict comparison leaves no doubtful point.
    const bool in = ((p.x > 1 && p.x < 5.5) || (p.x > 6.5 && p.x < 11)) && p.y > 1 && p.y < 17;
    ASSERT_EQ(p.seat, in) << p.x << "," << p.y;
    if (in) {
      seatSum += p.H;
      ++seats;
    }
  }
  EXPECT_EQ(seats, 2u * 90u * 320u);
  EXPECT_NEAR(seatSum / static_cast<double>(seats), 100, 0.01);
  // The current follows from the field at one point; every point then
  // agrees with the wire-by-wire sum at that current.
  const CsvPoint& c = points[260 * 360 + 180];  // (6.025, 10.025)
  const double I = c.H / lusrapp_test::PolygonField(kExampleLoop, c.x, c.y, 1.2);
  double worst = 0;
  for (const CsvPoint& p : points) {
    const double want = std::fabs(I * lusrapp_test::PolygonField(kExampleLoop, p.x, p.y, 1.2));
    // The error is kept as a fraction of what is allowed, so 1 is the limit. At 1 A the allowance
    // is 0.021 mA/m, and the relative part takes over above 210 mA/m. The 0.001 leaves room for
    // rounding to three decimals, at most 0.0005.
    worst = std::fmax(worst, std::fabs(p.H - want) / std::fmax(0.02 * I + 0.001, 1e-4 * want));
  }
  EXPECT_LE(worst, 1.0);
  // At the centre of the loop the closed form: (6, 10) lies between four points.
  EXPECT_NEAR(I * lusrapp_test::RectangleCentreField(6, 10, 1.2), c.H, 0.02);
}

TEST_F(Program, EveryPointAgreesWithLusveldsOwnFigure) {
  // LUSVELD's figure at a point: its own walk of the loop (single precision,
  // its value of pi), at the current, less the counter-field.
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  auto lusveld = std::make_unique<lusveld::Engine>();
  ASSERT_TRUE(lusveld::ReadLoopFile(*lusveld, "lusveld.lus").read);
  for (const double h : {0.8, 1.2, 2.5}) {
    SCOPED_TRACE(h);
    ASSERT_EQ(Run({"--stroom", "1.5", "--tegenveld", "20", "--hoogte", std::to_string(h), "--csv", "k.csv"}),
              0);
    const std::vector<CsvPoint> points = ReadCsv("k.csv");
    double worst = 0;
    for (std::size_t k = 0; k < points.size(); k += 97) {
      const CsvPoint& p = points[k];
      const float X = static_cast<float>(p.x), Y = static_cast<float>(p.y);
      const float F = 1.5f * lusveld::LoopFieldAt(*lusveld, X, Y, static_cast<float>(h), 1).field;
      // The counter-field weakens LUSVELD's figure, never past 0.
      const double own = std::max(0.0, std::fabs(F) - 20 * 1.5);
      worst = std::fmax(worst, std::fabs(p.H - own));
    }
    EXPECT_LT(worst, 0.01);
  }
}

TEST_F(Program, LargestLoopMapMatchesTheWireByWireSum) {
  // An ellipse of 1990 corners, semi-axes 17 and 9.5 m around (17.5, 10),
  // clockwise, in one seat area (0,0)-(35,20).
  Corners ellipse;
  for (int k = 0; k < 1990; ++k) {
    const double t = -2 * std::numbers::pi * k / 1990;
    ellipse.push_back({17.5 + 17 * std::cos(t), 10 + 9.5 * std::sin(t)});
  }
  std::string file =
      Rows(ellipse) + Rows({ellipse.front()}) + "0,0\r\n0,20\r\n35,20\r\n35,0\r\n0,0\r\n999,999\r\n";
  Write("ellips.lus", file);
  // The corners as the file holds them (single precision).
  Corners held;
  for (const auto& [x, y] : ellipse)
    held.push_back(
        {static_cast<float>(std::stod(std::to_string(x))), static_cast<float>(std::stod(std::to_string(y)))});
  ASSERT_EQ(Run({"ellips.lus", "--marge", "0", "--stap", "0.05", "--stroom", "2", "--csv", "e.csv"}), 0)
      << err.str();
  const std::vector<CsvPoint> points = ReadCsv("e.csv");
  ASSERT_EQ(points.size(), 700u * 400u);
  for (const CsvPoint& p : points) ASSERT_EQ(p.seat, 1);
  double worst = 0;
  for (std::size_t k = 0; k < points.size(); k += 53) {
    const CsvPoint& p = points[k];
    const double want = std::fabs(2 * lusrapp_test::PolygonField(held, p.x, p.y, 1.2));
    worst = std::fmax(worst, std::fabs(p.H - want) / std::fmax(0.04 + 0.001, 1e-4 * want));
  }
  EXPECT_LE(worst, 1.0);
}

// The counter-field weakens the loop's field and never makes one: outside
// the 12 x 20 m loop, where the loop gives less than the counter-field takes
// (4.31 mA/m at (12.975, 12.975)), an aid sees nothing.
TEST_F(Program, TheCounterFieldOnlyWeakensTheField) {
  const Corners centred = {{-6, -10}, {-6, 10}, {6, 10}, {6, -10}};
  Write("lus.lus", Rows(centred) + Rows({centred[0]}) + "999,999\r\n");
  for (const double c : {20.0, 25.0}) {
    SCOPED_TRACE(c);
    ASSERT_EQ(
        Run({"lus.lus", "--stroom", "1", "--tegenveld", std::to_string(c), "--marge", "8", "--csv", "k.csv"}),
        0)
        << err.str();
    const std::vector<CsvPoint> points = ReadCsv("k.csv");
    double worst = 0;
    bool corner = false;
    for (const CsvPoint& p : points) {
      const double f = std::fabs(lusrapp_test::PolygonField(centred, p.x, p.y, 1.2));
      worst = std::fmax(worst, std::fabs(p.H - std::max(0.0, f - c)) / std::fmax(0.021, 1e-4 * f));
      if (std::fabs(p.x - 12.975) < 1e-6 && std::fabs(p.y - 12.975) < 1e-6) {
        corner = true;
        EXPECT_NEAR(f, 4.31, 0.005);  // less than either counter-field
        EXPECT_EQ(p.H, 0);
      }
    }
    EXPECT_TRUE(corner);
    EXPECT_LE(worst, 1.0);
  }
}

// The seat statistics keep LUSVELD's rule: a seat point where the counter-
// field takes more than the loop gives counts with the magnitude of what is
// left, though the map shows 0 there.
TEST_F(Program, SeatStatisticsKeepLusveldsRuleWhereTheMapShowsNothing) {
  const Corners seat = {{-2.5, -2.5}, {-2.5, 22.5}, {14.5, 22.5}, {14.5, -2.5}};
  Write("lus.lus",
        Rows(kExampleLoop) + Rows({kExampleLoop[0]}) + Rows(seat) + Rows({seat[0]}) + "999,999\r\n");
  const std::vector<std::string> args = {"lus.lus", "--stroom", "1", "--tegenveld", "20", "--stap", "0.1"};
  std::vector<std::string> csv = args;
  csv.insert(csv.end(), {"--csv", "k.csv"});
  ASSERT_EQ(Run(csv), 0) << err.str();
  double sum = 0;
  std::size_t seats = 0, below = 0;
  for (const CsvPoint& p : ReadCsv("k.csv")) {
    if (!p.seat) continue;
    const double f = std::fabs(lusrapp_test::PolygonField(kExampleLoop, p.x, p.y, 1.2));
    sum += std::fabs(f - 20);
    ++seats;
    if (f < 19.9) {
      ++below;
      EXPECT_EQ(p.H, 0);
    }
  }
  ASSERT_GT(below, 100u);
  ASSERT_EQ(Run(args), 0) << err.str();
  const std::string text = out.str();
  const std::size_t at = text.find("gemiddeld ", text.find("in de stoelvakken: "));
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_NEAR(std::stod(text.substr(at + 10)), sum / static_cast<double>(seats), 0.051) << text;
}

// Two seat blocks count the same points whichever way their corners run,
// the points that lie in them; the summary names the ones that run
// counter-clockwise, which LUSVELD turns inside out.
TEST_F(Program, SeatAreasCountWhereThePointsLieWhicheverWayTheyRun) {
  const Corners left = {{1, 1}, {1, 17}, {5.5, 17}, {5.5, 1}},
                right = {{6.5, 1}, {6.5, 17}, {11, 17}, {11, 1}};
  auto reversed = [](Corners c) { return Corners(c.rbegin(), c.rend()); };
  auto file = [&](const Corners& a, const Corners& b) {
    return Rows(kExampleLoop) + Rows({kExampleLoop[0]}) + Rows(a) + Rows({a[0]}) + Rows(b) + Rows({b[0]}) +
           "999,999\r\n";
  };
  struct Case {
    const char* what;
    std::string text;
    const char* named;  // the summary's line, or empty
  };
  const Case cases[] = {
      {"clockwise", file(left, right), ""},
      {"the second counter-clockwise", file(left, reversed(right)), "stoelvak 2 loopt tegen de klok in"},
      {"both counter-clockwise", file(reversed(left), reversed(right)),
       "stoelvakken 1 en 2 lopen tegen de klok in"},
  };
  std::string seatLine;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Write("lus.lus", k.text);
    ASSERT_EQ(Run({"lus.lus", "--stroom", "2", "--stap", "0.1", "--csv", "k.csv"}), 0) << err.str();
    std::size_t seats = 0;
    for (const CsvPoint& p : ReadCsv("k.csv")) {
      const bool in = ((p.x > 1 && p.x < 5.5) || (p.x > 6.5 && p.x < 11)) && p.y > 1 && p.y < 17;
      ASSERT_EQ(p.seat, in) << p.x << "," << p.y;
      seats += in;
    }
    EXPECT_EQ(seats, 2u * 45u * 160u);
    ASSERT_EQ(Run({"lus.lus", "--stroom", "2", "--stap", "0.1"}), 0) << err.str();
    const std::string text = out.str();
    const std::size_t at = text.find("in de stoelvakken: ");
    ASSERT_NE(at, std::string::npos) << text;
    if (seatLine.empty()) seatLine = text.substr(at, text.find('\n', at) - at);
    EXPECT_EQ(text.substr(at, text.find('\n', at) - at), seatLine);
    EXPECT_EQ(text.find("tegen de klok in") != std::string::npos, *k.named != 0) << text;
    if (*k.named) {
      EXPECT_NE(text.find(std::string("\n") + k.named + ";"), std::string::npos) << text;
    }
  }
}

// The winding number round the corners (±2 in the middle of a pentagram).
int Winding(const Corners& c, double x, double y) {
  double turn = 0;
  for (std::size_t k = 0; k < c.size(); ++k) {
    const auto [ax, ay] = c[k];
    const auto [bx, by] = c[(k + 1) % c.size()];
    turn += std::atan2((ax - x) * (by - y) - (ay - y) * (bx - x), (ax - x) * (bx - x) + (ay - y) * (by - y));
  }
  return static_cast<int>(std::lround(turn / (2 * std::numbers::pi)));
}

// Without seat areas the current is for a mean of 100 mA/m over the points
// inside the loop, by their winding number: a pentagram's middle, wound
// twice, counts, and the points between its tips, outside it, do not.
TEST_F(Program, WithoutSeatAreasTheCurrentIsForTheInsideOfTheLoop) {
  Corners star;
  for (int k = 0; k < 5; ++k) {
    const double a = std::numbers::pi / 2 - k * 4 * std::numbers::pi / 5;
    star.push_back({10 + 8 * std::cos(a), 10 + 8 * std::sin(a)});
  }
  Write("ster.lus", Rows(star) + Rows({star[0]}) + "999,999\r\n");
  ASSERT_EQ(Run({"ster.lus", "--stap", "0.1", "--tegenveld", "10", "--csv", "s.csv"}), 0) << err.str();
  double sum = 0;
  std::size_t inside = 0, twice = 0;
  for (const CsvPoint& p : ReadCsv("s.csv")) {
    const int w = Winding(star, p.x, p.y);
    if (w == 0) continue;
    sum += p.H;
    ++inside;
    twice += std::abs(w) == 2;
  }
  ASSERT_GT(twice, 1000u);
  EXPECT_NEAR(sum / static_cast<double>(inside), 100, 0.02);
  // The summary counts those points.
  ASSERT_EQ(Run({"ster.lus", "--stap", "0.1", "--tegenveld", "10"}), 0) << err.str();
  EXPECT_NE(out.str().find("over " + std::to_string(inside) + " punten binnen de lus"), std::string::npos)
      << out.str();
}

// The generator's short form (999 first) stands beside a loop before any
// design: its current of 1 A is no design current, and the summary says
// where the current came from.
TEST_F(Program, AShortFormLogGivesNoCurrent) {
  Write("lus.lus", Rows(kExampleLoop) + Rows({kExampleLoop[0]}) + "999,999\r\n");
  ASSERT_EQ(Run({"lus.lus"}), 0) << err.str();
  const std::string without = out.str();
  Write("lusveld.log", "999,1,64,1.2\r\n");
  ASSERT_EQ(Run({"lus.lus"}), 0) << err.str();
  const std::string text = out.str();
  const std::size_t at = text.find("stroom "), end = text.find(" (", at);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.substr(at, end - at), without.substr(without.find("stroom "), end - at));
  EXPECT_NE(text.substr(at, end - at), "stroom 1.000 A");
  EXPECT_NE(text.find("lusveld.log is de korte vorm, zonder ontwerp)"), std::string::npos) << text;
}

TEST_F(Program, TheLogBesideTheLoopGivesTheDesignWhenItBelongsToIt) {
  const Corners seat = {{1, 1}, {1, 19}, {11, 19}, {11, 1}};
  Write("zaal/lus.lus",
        Rows(kExampleLoop) + Rows({kExampleLoop[0]}) + Rows(seat) + Rows({seat[0]}) + "999,999\r\n");
  const float checksum = Checksum("zaal/lus.lus");
  // The point (6.025, 10.025) is on the grid with the default margin and step.
  auto valueAt = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"zaal/lus.lus", "--csv", "k.csv"});
    EXPECT_EQ(Run(args), 0) << err.str();
    for (const CsvPoint& p : ReadCsv("k.csv"))
      if (std::fabs(p.x - 6.025) < 1e-6 && std::fabs(p.y - 10.025) < 1e-6) return p.H;
    ADD_FAILURE() << "no point at (6.025, 10.025)";
    return 0.0;
  };
  auto field = [&](double h) { return lusrapp_test::PolygonField(kExampleLoop, 6.025, 10.025, h); };
  auto cs = [&](float v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
  };
  const std::string tail = "\r\n10,0,1,10\r\n0,12,1,12\r\n25,5,240,0\r\n999,999,999,999\r\n";
  struct Case {
    const char* what;
    std::string log;
    std::vector<std::string> args;
    double expected;
  };
  const Case cases[] = {
      {"full log of this loop",
       cs(checksum) + ",2.5,64,1.5" + tail,
       {},
       std::fabs(2.5 * field(1.5) - 2.5 * 25)},
      {"log for any loop", "0,2.5,64,1.5" + tail, {}, std::fabs(2.5 * field(1.5) - 2.5 * 25)},
      {"short form: its height, no counter-field, no current", "999,1,64,2", {"--stroom", "3"}, 3 * field(2)},
      {"overridden",
       cs(checksum) + ",2.5,64,1.5" + tail,
       {"--stroom", "4", "--hoogte", "1", "--tegenveld", "10"},
       std::fabs(4 * field(1) - 40)},
      {"no log: 1.2 m", "", {"--stroom", "2"}, 2 * field(1.2)},
      {"another loop's log", "95,2.5,64,1.5" + tail, {"--stroom", "2"}, 2 * field(1.2)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fs::remove("zaal/LUSVELD.LOG");
    if (!k.log.empty()) Write("zaal/LUSVELD.LOG", k.log);
    EXPECT_NEAR(valueAt(k.args), k.expected, 0.02 * 4 + 0.001);
  }
  // A log in the working folder is not the loop's.
  fs::remove("zaal/LUSVELD.LOG");
  Write("lusveld.log", "0,2.5,64,1.5" + tail);
  EXPECT_NEAR(valueAt({"--stroom", "1"}), field(1.2), 0.021);
  EXPECT_EQ(Read("lusveld.log"), "0,2.5,64,1.5" + tail);  // nothing is deleted
}

TEST_F(Program, AJoinedLoopTakesItsOwnLogsHeight) {
  Write("a/lus.lus", Rows(kExampleLoop) + Rows({kExampleLoop[0]}) + "999,999\r\n");
  Write("b/lus.lus", Rows(kExampleLoop) + Rows({kExampleLoop[0]}) + "999,999\r\n");
  Write("b/lusveld.log", "0,9,64,2.5\r\n");
  auto valueAt = [&](std::vector<std::string> args) {
    EXPECT_EQ(Run(args), 0) << err.str();
    for (const CsvPoint& p : ReadCsv("k.csv"))
      if (std::fabs(p.x - 6.025) < 1e-6 && std::fabs(p.y - 10.025) < 1e-6) return p.H;
    return 0.0;
  };
  auto field = [&](double h) { return lusrapp_test::PolygonField(kExampleLoop, 6.025, 10.025, h); };
  EXPECT_NEAR(valueAt({"a/lus.lus", "--min", "b/lus.lus", "--stroom", "1", "--csv", "k.csv"}),
              field(1.2) - field(2.5), 0.03);
  EXPECT_NEAR(valueAt({"a/lus.lus", "--kwadratisch", "b/lus.lus", "--plus", "a/lus.lus", "--stroom", "1",
                       "--csv", "k.csv"}),
              std::hypot(field(1.2), field(2.5)) + field(1.2), 0.05);
  // --hoogte is every loop's height.
  EXPECT_NEAR(
      valueAt({"a/lus.lus", "--plus", "b/lus.lus", "--hoogte", "0.8", "--stroom", "1", "--csv", "k.csv"}),
      2 * field(0.8), 0.05);
}

TEST_F(Program, BadInputIsOneLineAndExitStatusOne) {
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  Write("kapot.lus", "0,0\r\n0,5\r\n5,5\r\n");  // never closes
  Write("open.lus",
        "0,0\r\n0,5\r\n5,5\r\n0,0\r\n1,1\r\n1,2\r\n2,2\r\n999,999\r\n");    // a seat area that never closes
  Write("lus999.lus", "0,0\r\n0,5\r\n999,5\r\n5,0\r\n0,0\r\n999,999\r\n");  // an end row inside the loop
  Write("oud.csv", "oud\r\n");
  ::chmod("oud.csv", 0444);
  const std::string readFault =
      "FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--stap", "0"}, "--stap 0: de stap moet groter dan 0 m zijn"},
      {{"--stap=-0.05"}, "--stap -0.05: de stap moet groter dan 0 m zijn"},
      {{"--stap", "0.0001"},
       "--stap 0.0001: het raster zou 46800000000 punten tellen, meer dan 50000000; kies een grotere stap of een "
       "kleinere marge"},
      {{"--marge", "-1"}, "--marge -1: de marge mag niet negatief zijn"},
      {{"--marge", "drie"}, "--marge 'drie': geen getal"},
      {{"--marge"}, "optie '--marge' vraagt een waarde"},
      {{"--hoogte", "0"}, "--hoogte 0: de meethoogte moet groter dan 0 m zijn"},
      {{"--hoogte", "-1,2"}, "--hoogte -1,2: de meethoogte moet groter dan 0 m zijn"},
      {{"--stroom", "1A"}, "--stroom '1A': geen getal"},
      {{"--stroom", "0"}, "--stroom 0: de stroom moet groter dan 0 A zijn"},
      {{"--stap", "20"}, "--stap 20: geen rasterpunt valt in een stoelvak; kies een kleinere stap"},
      {{"--stroom", "-1", "--csv", "n.csv"}, "--stroom -1: de stroom moet groter dan 0 A zijn"},
      {{"-j", "0"}, "-j '0': geef een geheel getal van 1 tot en met 1024"},
      {{"-j", "100000"}, "-j '100000': geef een geheel getal van 1 tot en met 1024"},
      // An output never replaces what the run reads, nor another output.
      {{"--csv", "LUSVELD.LUS"},
       "--csv LUSVELD.LUS: dat is een lusbestand of zijn lusveld.log; kies een andere naam voor de uitvoer"},
      {{"--plus", "kapot.lus", "--csv", "./kapot.lus"},
       "--csv ./kapot.lus: dat is een lusbestand of zijn lusveld.log; kies een andere naam voor de uitvoer"},
      {{"--csv", "lusveld.log"},
       "--csv lusveld.log: dat is een lusbestand of zijn lusveld.log; kies een andere naam voor de uitvoer"},
      {{"--csv", "k.pdf", "-o", "K.PDF"}, "-o K.PDF: hetzelfde bestand als --csv k.pdf"},
      {{"--plus", "weg.lus"}, "weg.lus: " + readFault},
      {{"--kwadratisch", "kapot.lus"}, "kapot.lus: " + readFault},
      {{"open.lus"}, "open.lus: FOUT 633  in LUSVELD.LUS (de stoelvakken)"},
      {{"lus999.lus"}, "lus999.lus: FOUT 633  in LUSVELD.LUS (de lus)"},
      {{"weg.lus"}, "weg.lus: " + readFault},
      {{"lusveld.lus", "tweede.lus"},
       "meer dan een LUSBESTAND: 'tweede.lus'; verdere lussen met --plus, --min of --kwadratisch"},
      {{"--onbekend"}, "onbekende optie '--onbekend'; zie lusrapp --help"},
      {{"-x"}, "onbekende optie '-x'; zie lusrapp --help"},
      {{"--csv", "geen_map/k.csv"}, "geen_map/k.csv: kan niet schrijven: map bestaat niet"},
      {{"--csv", "oud.csv"}, "oud.csv: kan niet schrijven: geen schrijfrecht"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.front());
    EXPECT_EQ(Run(k.args), 1);
    EXPECT_EQ(err.str(), "lusrapp: " + k.message + "\n");
    EXPECT_EQ(out.str(), "");
  }
  EXPECT_EQ(Read("oud.csv"), "oud\r\n");
  // The widest margin at the default step: too many points, and the count is said.
  // (12 + 2000) / 0.05 = 40240 by (20 + 2000) / 0.05 = 40400.
  EXPECT_EQ(Run({"--marge", "1000"}), 1);
  EXPECT_EQ(err.str(),
            "lusrapp: --stap 0.05: het raster zou 1625696000 punten tellen, meer dan 50000000; kies een "
            "grotere stap of een kleinere marge\n");
  // No loop file at all: the default name is said.
  fs::remove("lusveld.lus");
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(err.str(), "lusrapp: lusveld.lus: " + readFault + "\n");
  // Nothing else was left behind.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder.Path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kapot.lus", "lus999.lus", "open.lus", "oud.csv"}));
}

// The figures a log gives are held to the bounds of the options: a log
// that says what no loop can be is refused, in every mode, unless the option
// that goes before it is given.
TEST_F(Program, ALogBeyondWhatALoopCanBeIsRefused) {
  Write("lusveld.lus", Rows(kExampleLoop) + Rows({kExampleLoop[0]}) + "999,999\r\n");
  const std::string table = "\r\n10,0,1,10\r\n0,12,1,12\r\n";
  struct Case {
    std::string log;
    std::string message;
    std::vector<std::string> cure;
  };
  const Case cases[] = {
      {"0,5000,64,1.2",
       "lusveld.log: stroom 5000 A; de stroom mag hoogstens 1000 A zijn; geef --stroom",
       {"--stroom", "2"}},
      {"0,0,64,1.2",
       "lusveld.log: stroom 0 A; de stroom moet groter dan 0 A zijn; geef --stroom",
       {"--stroom", "2"}},
      {"0,-3,64,1.2",
       "lusveld.log: stroom -3 A; de stroom moet groter dan 0 A zijn; geef --stroom",
       {"--stroom", "2"}},
      {"0,2,64,35",
       "lusveld.log: meethoogte 35.00 m; de meethoogte mag hoogstens 30 m zijn; geef --hoogte",
       {"--hoogte", "1.2"}},
      {"0,2,64,0",
       "lusveld.log: meethoogte 0.00 m; de meethoogte moet groter dan 0 m zijn; geef --hoogte",
       {"--hoogte", "1.2"}},
      {"0,2,64,1.2" + table + "-2000,5,240,0\r\n999,999,999,999\r\n",
       "lusveld.log: tegenveld 2000 mA/m per A; het tegenveld mag hoogstens 1000 mA/m per A zijn; geef --tegenveld",
       {"--tegenveld", "20"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.log);
    Write("lusveld.log", k.log);
    for (const bool csv : {false, true}) {
      EXPECT_EQ(Run(csv ? std::vector<std::string>{"--csv", "k.csv"} : std::vector<std::string>{}), 1);
      EXPECT_EQ(err.str(), "lusrapp: " + k.message + "\n");
      EXPECT_EQ(out.str(), "");
    }
    EXPECT_FALSE(fs::exists("k.csv"));
    EXPECT_EQ(Run(k.cure), 0) << err.str();
  }
}

// Wire that runs back along itself encloses nothing: its field is rounding
// noise and no current gives a design. A figure-of-eight, whose halves
// cancel in the signed area, encloses two halves and is taken.
TEST_F(Program, ALoopThatEnclosesNothingIsRefused) {
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  Write("twee.lus", "0,0\r\n5,5\r\n0,0\r\n999,999\r\n");
  Write("lijn.lus", "0,0\r\n0,10\r\n0,4\r\n0,7\r\n0,0\r\n999,999\r\n");
  Write("acht.lus", "0,0\r\n0,5\r\n5,0\r\n5,5\r\n0,0\r\n999,999\r\n");
  const std::string nothing =
      ": de lus omsluit niets (de draad gaat heen en terug langs dezelfde lijn) en geeft dus geen veld\n";
  struct Case {
    std::vector<std::string> args;
    const char* refused;
  };
  const Case cases[] = {{{"twee.lus"}, "twee.lus"},
                        {{"twee.lus", "--stroom", "1"}, "twee.lus"},
                        {{"lijn.lus", "-o", "r.pdf"}, "lijn.lus"},
                        {{"--plus", "twee.lus"}, "twee.lus"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.back());
    EXPECT_EQ(Run(k.args), 1);
    EXPECT_EQ(err.str(), "lusrapp: " + std::string(k.refused) + nothing);
  }
  EXPECT_FALSE(fs::exists("r.pdf"));
  EXPECT_EQ(Run({"acht.lus", "--stroom", "1"}), 0) << err.str();
}

// The summary's share never reads 100 % while points lie outside the band,
// and it says how many: at 1.2365 A a few points beside the wire pass
// 141.4 mA/m, far fewer than the 0.05 % that would round the share up.
TEST_F(Program, TheSummarySaysThePointsOutsideTheBand) {
  const Corners seat = {{1, 1}, {1, 19}, {11, 19}, {11, 1}};
  Write("lusveld.lus",
        Rows(kExampleLoop) + Rows({kExampleLoop[0]}) + Rows(seat) + Rows({seat[0]}) + "999,999\r\n");
  ASSERT_EQ(Run({"--stroom", "1.2365"}), 0) << err.str();
  std::size_t outside = 0, all = 0;
  for (int i = 0; i < 360; ++i) {
    for (int j = 0; j < 520; ++j) {
      const double x = -2.975 + 0.05 * i, y = -2.975 + 0.05 * j;
      if (!(x > 1 && x < 11 && y > 1 && y < 19)) continue;
      const double H = 1.2365 * std::fabs(lusrapp_test::PolygonField(kExampleLoop, x, y, 1.2));
      outside += !(H > 50 * std::sqrt(2.0) && H < 100 * std::sqrt(2.0));
      ++all;
    }
  }
  ASSERT_EQ(all, 72000u);
  ASSERT_GE(outside, 1u);
  ASSERT_LT(outside, 36u);
  std::smatch m;
  const std::string text = out.str();
  const std::regex line(
      R"(, ([0-9.]+) % tussen 70.7 en 141.4 mA/m \(([0-9]+) van ([0-9]+) punten erbuiten\)\n)");
  ASSERT_TRUE(std::regex_search(text, m, line)) << text;
  EXPECT_EQ(m[1].str(), "99.9");
  EXPECT_NEAR(std::stod(m[2].str()), static_cast<double>(outside), 2);
  EXPECT_EQ(m[3].str(), "72000");
}

// The summary's overspill, neighbour and floor lines, against the wire sum:
// off the middle of a long side for -20 dB (bisection along y = 10), the
// office's near wall, and the closed form over the centre for the floor above
// (5.2 m up the field along the long axis is flat to 0.001 dB).
TEST_F(Program, TheSummaryGivesOverspillNeighboursAndFloors) {
  Write("lusveld.lus", Rows(kExampleLoop) + Rows({kExampleLoop[0]}) + "999,999\r\n");
  ASSERT_EQ(Run({"--stroom", "1", "--buur", "20,5,25,15,kantoor", "--boven", "4"}), 0) << err.str();
  const std::string text = out.str();
  double lo = 13.5, hi = 300;
  for (int k = 0; k < 80; ++k) {
    const double mid = (lo + hi) / 2;
    (std::fabs(lusrapp_test::PolygonField(kExampleLoop, mid, 10, 1.2)) > 10 ? lo : hi) = mid;
  }
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      text, m, std::regex(R"(overspraak buiten de lus: -20 dB tot ([0-9.]+) m \([+-]x-kant\))")))
      << text;
  EXPECT_NEAR(std::stod(m[1].str()), lo - 12, 0.01);
  ASSERT_TRUE(std::regex_search(
      text, m, std::regex(R"(buurruimte kantoor: hoogst (-?[0-9.]+) dB bij x 20.00, y 10.00 m)")))
      << text;
  EXPECT_NEAR(std::stod(m[1].str()),
              20 * std::log10(std::fabs(lusrapp_test::PolygonField(kExampleLoop, 20, 10, 1.2)) / 100), 0.051);
  ASSERT_TRUE(std::regex_search(
      text, m, std::regex(R"(verdieping erboven: hoogst (-?[0-9.]+) dB bij x 6.00, y [0-9.]+ m)")))
      << text;
  EXPECT_NEAR(std::stod(m[1].str()), 20 * std::log10(lusrapp_test::RectangleCentreField(6, 10, 5.2) / 100),
              0.051);
}

TEST_F(Program, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(Run({"--help"}), 0);
  for (const char* said : {"--plus",
                           "--min",
                           "--kwadratisch",
                           "--stroom",
                           "--hoogte",
                           "--tegenveld",
                           "--marge",
                           "--stap",
                           "--csv",
                           "--threads",
                           "-q",
                           "--version",
                           "--buur",
                           "--buureis",
                           "--boven",
                           "--onder",
                           "x_m,y_m,H_mA_per_m,zitplaats",
                           "lusveld.log",
                           "100 mA/m",
                           "50 miljoen",
                           "1 mm",
                           "Ctrl-C"})
    EXPECT_NE(out.str().find(said), std::string::npos) << said;
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out.str().rfind("lusrapp (ringleiding) ", 0), 0u);
}

TEST_F(Program, AStopLeavesNoFileAndTheOldOneStands) {
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  Write("kaart.csv", "oud\r\n");
  std::atomic<bool> stop{true};
  EXPECT_EQ(Run({"--csv", "kaart.csv"}, &stop), lusrapp::kExitStopped);
  EXPECT_EQ(Read("kaart.csv"), "oud\r\n");
  EXPECT_EQ(err.str(), "");  // a stop is no fault: no line
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 2u);  // no temporary left
}

// A folder copied from elsewhere may hold links: an output is written through
// one only when it leads to a file in the folder of the name given. A stand-in
// file takes the place of the system file such a link would name.
TEST_F(Program, AnOutputLinkOutOfItsFolderIsRefusedOneWithinIsFollowed) {
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  TempFolder elsewhere{"elders"};
  const fs::path standIn = elsewhere / "geheim.txt";
  std::ofstream(standIn, std::ios::binary) << "van buiten";
  fs::create_symlink(standIn, "pw.csv");
  fs::create_symlink(standIn, "rapport.pdf");
  for (const char* option : {"--csv", "-o"}) {
    const std::string name = option == std::string("--csv") ? "pw.csv" : "rapport.pdf";
    EXPECT_EQ(Run({"--stap", "1", option, name}), 1);
    EXPECT_EQ(err.str(), "lusrapp: " + name + ": kan niet schrijven: koppeling naar buiten de werkmap\n");
  }
  std::ifstream in(standIn, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "van buiten");
  // Within the folder of the name given, wherever the working folder is.
  Write("sub/echt.csv", "oud\r\n");
  fs::create_symlink("echt.csv", "sub/uit.csv");
  ASSERT_EQ(Run({"--stap", "1", "--csv", "sub/uit.csv"}), 0) << err.str();
  EXPECT_TRUE(fs::is_symlink("sub/uit.csv"));
  EXPECT_EQ(Read("sub/echt.csv").rfind("x_m,y_m,H_mA_per_m,zitplaats\r\n", 0), 0u);
}

TEST_F(Program, WhatAKilledRunLeftInTheOutputFolderGoes) {
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  fs::create_directory("sub");
  const std::string temp = TemporaryOfAKilledWriter("sub/uit.csv", "sub").string();
  ASSERT_TRUE(fs::exists(temp)) << temp;
  ASSERT_EQ(Run({"--stap", "1", "--csv", "sub/uit.csv"}), 0) << err.str();
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator("sub")) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"uit.csv"});
}

}  // namespace
