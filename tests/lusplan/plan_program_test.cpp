// SPDX-License-Identifier: GPL-3.0-or-later
// lusplan through the whole program: every layout's figures are those that
// lusrapp reports from the loop files written (both run here); the files
// load as loop files; bad input writes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "fieldengine/loopfile.h"
#include "fieldengine/state.h"
#include "lusplan/program.h"
#include "lusrapp/program.h"
#include "support/loop_text.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both programs run in the test's own folder, so the loop files that lusplan writes can be handed
// to lusrapp by the bare names found in the plan.
class Plan : public ::testing::Test {
 protected:
  int RunPlan(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return lusplan::Run(args, out, err, nullptr, false);
  }
  int RunReport(std::vector<std::string> args) {
    // Streams of its own, because the test still looks at lusplan's output in out after all the
    // report runs.
    std::ostringstream o, e;
    const int status = lusrapp::Run(args, o, e, nullptr, false);
    EXPECT_EQ(status, 0) << e.str();
    return status;
  }
  json Read(const std::string& name) {
    std::ifstream f(folder / name, std::ios::binary);
    // A missing or broken file makes parse throw, which fails the test instead of yielding an
    // empty value.
    return json::parse(f);
  }
  void WriteHall(const std::string& name, const std::vector<loop_text::Corners>& polygons) {
    loop_text::WriteLoopFile(folder / name, polygons);
  }
  std::set<std::string> Files() { return loop_text::FileNames(folder.Path()); }
  TempFolder folder{"lusplan", TempFolder::Enter::Yes};
  std::ostringstream out, err;
};

// The share in band as the report's uniformity row prints it.
double ShareOf(const json& report) {
  for (const json& row : report["toetsing"]) {
    const std::string c = row["criterium"];
    // Searching backwards from position 0 matches at the start alone, so this is a test on the
    // prefix; whatever follows in the criterion's text does not matter.
    if (c.rfind("Gelijkmatigheid op luisterhoogte", 0) != 0) continue;
    std::smatch m;
    const std::string v = row["gevonden"];
    // The report writes a decimal comma, so the two digit groups are joined by a point before
    // conversion: 97,5 % becomes 97.5.
    if (std::regex_search(v, m, std::regex(R"(([0-9]+),([0-9]) %)")))
      return std::stod(m[1].str() + "." + m[2].str());
  }
  // No such row, or no percentage in it: NaN makes the caller's EXPECT_NEAR fail, where 0 could
  // pass for a real share.
  return NAN;
}

// A 30 x 20 m hall with two seat blocks and an office beside it.
const std::vector<std::vector<std::pair<double, double>>> kHall = {
    {{0, 0}, {0, 20}, {30, 20}, {30, 0}},
    {{2, 2}, {2, 18}, {14, 18}, {14, 2}},
    {{16, 2}, {16, 18}, {28, 18}, {28, 2}},
};

TEST_F(Plan, EveryLayoutsFiguresAreThoseLusrappReportsFromItsFiles) {
  WriteHall("zaal.lus", kHall);
  // The same step, neighbour and floor go to both programs; the figures can be equal only if both
  // work from the same settings.
  const std::vector<std::string> shared = {"--stap", "0.1", "--buur", "31,0,37,20,kantoor", "--boven", "3"};
  std::vector<std::string> args = {"-q", "zaal.lus", "-o", "plan.json"};
  args.insert(args.end(), shared.begin(), shared.end());
  ASSERT_EQ(RunPlan(args), 0) << err.str();
  const json plan = Read("plan.json");
  ASSERT_EQ(plan["indelingen"].size(), 5u) << plan["opmerkingen"].dump();
  int chosen = 0;
  for (const json& l : plan["indelingen"]) {
    SCOPED_TRACE(l["soort"].get<std::string>());
    // Adds 1 for a layout marked as chosen; after the loop the count must be exactly one.
    chosen += l["gekozen"].get<bool>();
    const json& ch = l["kanalen"];
    std::vector<std::string> report = {"-q", ch[0]["bestand"].get<std::string>(), "-o", "r.json"};
    // A layout of two channels has two files, and the second goes to lusrapp as the quadrature
    // loop.
    if (ch.size() == 2) report.insert(report.end(), {"--kwadratisch", ch[1]["bestand"].get<std::string>()});
    report.insert(report.end(), shared.begin(), shared.end());
    // Each round overwrites r.json, so a failed run must stop the test here: otherwise the figures
    // of the previous layout would be read.
    ASSERT_EQ(RunReport(report), 0);
    const json r = Read("r.json");
    EXPECT_EQ(ch[0]["stroom_A"], r["stroom_A"]);
    for (std::size_t k = 0; k < ch.size(); ++k) {
      // With one channel the report holds a plain number, with two an array in channel order,
      // while the plan gives each channel its own entry. The same goes for the inductance.
      const json& rw = ch.size() == 1 ? r["weerstand_ohm"] : r["weerstand_ohm"][k];
      const json& rl = ch.size() == 1 ? r["zelfinductie_uH"]["exact"] : r["zelfinductie_uH"]["exact"][k];
      EXPECT_EQ(ch[k]["weerstand_ohm"], rw);
      EXPECT_EQ(ch[k]["zelfinductie_uH"], rl);
      EXPECT_TRUE(fs::exists(folder / ch[k]["bestand"].get<std::string>()));
    }
    if (ch.size() == 2) {
      // Row 0, column 1 is the mutual inductance between the first channel and the second; a
      // single channel has none to compare.
      EXPECT_EQ(l["wederzijds_uH"], r["wederzijds_uH"][0][1]);
    }
    EXPECT_EQ(l["overspraak_m"], r["overspraak_m"]);
    EXPECT_EQ(l["buren"][0]["max_dB"], r["buren"][0]["max_dB"]);
    EXPECT_EQ(l["boven_max_dB"], r["boven_max_dB"]);
    // The report prints one decimal, so its figure can be off by half of 0.1 from the plan's:
    // 97.46 is printed as 97,5.
    EXPECT_NEAR(l["aandeel_in_band_pct"].get<double>(), ShareOf(r), 0.05);
    // Each file reads back as a loop file of LUSVELD.
    for (const json& c : ch) {
      // A fresh engine for each file, so that nothing loaded from one can help the next to be
      // read.
      auto engine = std::make_unique<lusveld::Engine>();
      EXPECT_TRUE(lusveld::ReadLoopFile(*engine, (folder / c["bestand"].get<std::string>()).string()).read);
    }
  }
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(plan["waarom"].get<std::string>().empty());
  // The chosen layout's report is in the plan whole.
  EXPECT_TRUE(plan["rapport"]["toetsing"].is_array());
  // Standard output: a row per layout, the chosen one marked.
  EXPECT_NE(out.str().find("* "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Gekozen: "), std::string::npos);
}

TEST_F(Plan, BadInputWritesNothing) {
  WriteHall("leeg.lus", {kHall[0]});
  // Named as lusplan would name its own output: --uit zaal with --soort omtrek leads to
  // zaal-omtrek.lus, which here is the hall file itself and must not be overwritten.
  WriteHall("zaal-omtrek.lus", kHall);
  // The outline runs along y = 2 between x = 0 and x = 4 twice, as a laid figure of eight does. It
  // has a seat block, so that the lack of seats is not what gets it refused.
  WriteHall("acht.lus", {{{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 4}, {4, 4}, {4, 2}, {0, 2}}, kHall[1]});
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"leeg.lus"},
       "lusplan: leeg.lus: geen stoelvakken; lusplan vergelijkt de indelingen over de stoelen: zet ze in "
       "het lusbestand\n"},
      {{"--soort", "ster", "zaal-omtrek.lus"},
       "lusplan: --soort 'ster': kies omtrek, acht, array, fase, laagspill of alle\n"},
      {{"--stroom", "2", "zaal-omtrek.lus"}, "lusplan: onbekende optie '--stroom'; zie lusplan --help\n"},
      {{"--inspringen", "11", "zaal-omtrek.lus"}, "lusplan: --inspringen 11: kies 0 tot en met 10 m\n"},
      {{"-o", "plan.png", "zaal-omtrek.lus"},
       "lusplan: -o plan.png: onbekende soort uitvoer; bekend zijn .pdf (vergelijking en rapport), .json (cijfers) en "
       ".dxf (tekening van de gekozen indeling)\n"},
      {{"--uit", "zaal", "--soort", "omtrek", "zaal-omtrek.lus"},
       "lusplan: --uit zaal: zaal-omtrek.lus is het zaalbestand, een werkbestand of een uitvoer; kies een andere "
       "naam\n"},
      {{"acht.lus"},
       "lusplan: acht.lus: de wandlijn (de eerste veelhoek) raakt of kruist zichzelf; is dit een gelegde lus in "
       "plaats van de zaal?\n"},
      {{"geen.lus"}, ""},
  };
  // Taken after the three inputs are written, so that any further file, or a missing one, shows as
  // a difference.
  const std::set<std::string> before = Files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(RunPlan(c.args), 1);
    // An empty error text means that the wording is not compared; the exit status and the files
    // still are.
    if (!c.error.empty()) {
      EXPECT_EQ(err.str(), c.error);
    }
    EXPECT_EQ(Files(), before);
  }
}

TEST_F(Plan, AHallTooSmallForALayoutLeavesItOutAndSaysSo) {
  // 2.6 x 2 m: within 0.5 m of the walls 1.6 x 1 m, where no phased array of
  // two elements at least 1 m wide fits either way.
  WriteHall("kamer.lus",
            {{{0, 0}, {0, 2}, {2.6, 2}, {2.6, 0}}, {{0.6, 0.6}, {0.6, 1.4}, {2, 1.4}, {2, 0.6}}});
  // Leaving out a layout is no error: the run succeeds with the kinds that do fit.
  ASSERT_EQ(RunPlan({"-q", "kamer.lus", "--stap", "0.1", "-o", "k.json"}), 0) << err.str();
  const json k = Read("k.json");
  std::set<std::string> kinds;
  for (const json& l : k["indelingen"]) kinds.insert(l["soort"]);
  EXPECT_TRUE(kinds.count("omtrek"));
  EXPECT_FALSE(kinds.count("fase"));
  bool said = false;
  // The reason for leaving a kind out is among the plan's remarks, starting with the name of the
  // kind; one such remark is enough.
  for (const json& n : k["opmerkingen"]) said |= n.get<std::string>().rfind("fase: niet gelegd: ", 0) == 0;
  EXPECT_TRUE(said) << k["opmerkingen"].dump();
  // A kind that was left out must leave no loop file behind either, here that of the first of its
  // two channels.
  EXPECT_FALSE(fs::exists(folder / "kamer-fase-a.lus"));
}

// A requirement no layout can meet (an office against the wall, at most
// -40 dB) is said plainly, with the best compromise chosen all the same.
TEST_F(Plan, ARequirementNoLayoutMeetsIsSaidWithTheBestCompromise) {
  WriteHall("zaal.lus", kHall);
  // The office starts at x = 30, on the hall's own wall, so the field there is strong and -40 dB
  // is out of reach. The exit status is 0 even so: an unmet requirement is a result, not a
  // failure.
  ASSERT_EQ(RunPlan({"-q", "zaal.lus", "--stap", "0.2", "--soort", "omtrek,acht", "--buur",
                     "30,0,36,20,kantoor", "--buureis", "-40", "-o", "p.json"}),
            0)
      << err.str();
  const json p = Read("p.json");
  ASSERT_EQ(p["indelingen"].size(), 2u);
  // Both layouts must be marked as failing, so that the remark checked below agrees with the
  // figures of each.
  for (const json& l : p["indelingen"]) EXPECT_FALSE(l["voldoet_aan_eisen"].get<bool>());
  bool said = false;
  for (const json& n : p["opmerkingen"])
    said |= n.get<std::string>().rfind(
                "Geen indeling voldoet aan elke eis voor buren en verdiepingen; de beste "
                "benadering is ",
                0) == 0;
  EXPECT_TRUE(said) << p["opmerkingen"].dump();
  EXPECT_FALSE(fs::exists(folder / "zaal-array.lus"));  // only the kinds asked
}

}  // namespace
