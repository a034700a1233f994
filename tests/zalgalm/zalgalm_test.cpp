// SPDX-License-Identifier: GPL-3.0-or-later
// The reverberation form driven by scripted keys: whole rows against the
// form's texts, with every number worked out by hand from Sabine's formula.
#include "zalgalm/zalgalm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "console/text/cp437.h"
#include "support/test_console.h"

namespace {

using zalgalm::Zalgalm;

const std::string kHeadingRows[3] = {
    "                                ZALGALM.EXE",
    "▒▒▒              Bepalen van nagalmtijd (-60dB) in een ruimte.              ▒▒▒",
    "▒▒▒              Ontwerp en programma: Werkgroep Ringleidingen              ▒▒▒",
};
const std::string kTableRows[6] = {
    "               DIVERSE MATERIAALSOORTEN MET ABSORBTIE COEFFICIENT",
    "Absorbtie-  ▓▓ Hout   0.1  Steen/beton 0.04  Akoestisch paneel  0.75 ▓▓ per",
    "coefficient ▓▓ Tapijt 0.3  Gordijnen   0.35  Zittend persoon 1x 0.50 ▓▓  m2",
    "",
    "ZAALWANDEN MATERIAAL    PROCENTUEEL IN ANDERE MATERIAALSOORT",
    "Absorbtie coefficient   waarvan %  met absorbtie coefficient => geeft absorptie",
};
const std::string kKeyLineRow = std::string(49, ' ') + "<Start><Esc><PrtScrn><Enter>";
const std::string kMessage = "Absorptie coefficient mag tussen 0 en 1.Zie materiaalsoorten tabel hierboven.";
const std::string kGood = "Nagalmtijd in de bovenstaande ruimte is goed.";

// The hall of 20 by 10 by 5 m.
const std::string kHallKeys = "5\n20\n10\n";
// Ceiling 0.1, floor and walls 0.04, nothing else, then the persons.
std::string MaterialKeys(const std::string& persons) {
  std::string keys = "0.1\n\n\n";
  for (int i = 0; i < 5; ++i) keys += ".04\n\n\n";
  return keys + "\n\n" + persons + "\n";
}
// A pass that keeps every value but (when given) the persons.
std::string KeepKeys(const std::string& persons = "") { return std::string(20, '\n') + persons + "\n"; }

std::string Spaces(int n) { return std::string(n, ' '); }

// Rows 12 to 19 of the worked hall with 100 persons; every piece is one mask at its column.
const std::vector<std::string> kWorkedMaterialRows = {
    "plafond     coeff  :0.10   "
    "% :  0"
    "      "
    "coeff :0.00   " +
        Spaces(16) + "  20.00",
    "vloer       coeff  :0.04   "
    "% :  0 "
    "     "
    "coeff :0.00   " +
        Spaces(16) + "   8.00",
    "lange zijde 1 coeff:0.04   "
    "% :  0 "
    "     "
    "coeff :0.00   " +
        Spaces(16) + "   4.00",
    "lange zijde 2 coeff:0.04   "
    "% :  0 "
    "     "
    "coeff :0.00   " +
        Spaces(16) + "   4.00",
    "korte zijde 1 coeff:0.04   "
    "% :  0 "
    "     "
    "coeff :0.00   " +
        Spaces(16) + "   2.00",
    "korte zijde 2 coeff:0.04   "
    "% :  0 "
    "     "
    "coeff :0.00   " +
        Spaces(16) + "   2.00",
    "EXTRA OPP(2 ZIJDIG?) m2 :   0      "
    "met coeff :0.00   " +
        Spaces(16) + "   0.00",
    "AANTAL PERSONEN AANWEZIG: 100      " + Spaces(34) + "  50.00",
};
const std::string kWorkedDimensionRow =
    "Hoogte  zaal : 5.00"
    "  "
    "Lengte  zaal :20.00"
    "   "
    "Breedte zaal :10.00"
    "   "
    "is 1000.00 m3";

struct FormRun {
  TestConsole t;
  Zalgalm z;
  bool stopped = false;  // returned by a stop key (else the script ran dry)

  explicit FormRun(const std::string& keys, std::vector<std::string> extraKeys = {}) {
    t.script.Type(keys);
    for (auto& k : extraKeys) t.script.Key(k);
    Go();
  }
  FormRun() = default;
  void Go() {
    const SceneEnd end = RunScene(t, "", [&](con::Console& c) { zalgalm::RunReverberation(c, z); }).end;
    ASSERT_NE(end, SceneEnd::Exit);
    stopped = end == SceneEnd::Returned;
  }
  std::string Row(int r) const { return t.Row(r); }
  std::pair<int, int> Cursor() const { return {t.con.screen.row, t.con.screen.column}; }
};

void ExpectRows(const FormRun& run, int firstRow, const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(run.Row(firstRow + static_cast<int>(i)), Trimmed(rows[i])) << "row " << firstRow + i;
}

// Where the cursor stands while a field waits for its answer.
const std::pair<int, int> kAtHeight{4, 16};
const std::pair<int, int> kAtLength{4, 37};
const std::pair<int, int> kAtCeiling{12, 22};
const std::pair<int, int> kAtCeilingPercentage{12, 32};
const std::pair<int, int> kAtKeyLine{24, 78};

TEST(SurfaceAbsorption, PlainAndPartlyCovered) {
  struct Case {
    float area, a, p, b, sabin;
  } cases[] = {
      {200, 0.1f, 0, 0, 20},           // ceiling of the 20 x 10 m hall
      {200, 0.04f, 0, 0, 8},           // its floor
      {100, 0.04f, 0, 0, 4},           // a long side, 5 m high
      {50, 0.04f, 0, 0, 2},            // a short side
      {200, 0.1f, 30, 0.75f, 59},      // 0.7*200*0.1 + 200*0.3*0.75
      {100, 0.04f, 50, 0.35f, 19.5f},  // 0.5*100*0.04 + 100*0.5*0.35
      {50, 0.04f, 20, 0.3f, 4.6f},     // 0.8*50*0.04 + 50*0.2*0.3
      {100, 0.04f, 100, 0.35f, 35},    // wholly covered: only the other material counts
  };
  for (const Case& k : cases)
    EXPECT_NEAR(zalgalm::SurfaceAbsorption(k.area, k.a, k.p, k.b), k.sabin, 1e-4f)
        << k.area << " " << k.a << " " << k.p << " " << k.b;
}

TEST(Zalgalm, WorkedHallWholeScreen) {
  FormRun run(kHallKeys + MaterialKeys("100") + "9");
  ASSERT_TRUE(run.stopped);
  ExpectRows(run, 1, {kHeadingRows[0], kHeadingRows[1], kHeadingRows[2], kWorkedDimensionRow, ""});
  ExpectRows(run, 6, {std::begin(kTableRows), std::end(kTableRows)});
  ExpectRows(run, 12, kWorkedMaterialRows);
  // 0.16*1000/90 = 1.777.. s; 0.4*1000 - 2*90 = 220 more persons give 0.8 s.
  ExpectRows(run, 20,
             {Spaces(54) + "totaal (sabin)   90.00", "Nagalmtijd  1.78 seconden", "",
              "Aantal extra personen om dit tot 0.8 sec terug te brengen  220", "", ""});
  EXPECT_FLOAT_EQ(run.z.volume, 1000);
  EXPECT_FLOAT_EQ(run.z.total, 90);
}

TEST(Zalgalm, FourHundredPersonsMakeTheHallGood) {
  FormRun run(kHallKeys + MaterialKeys("100") + "x" + KeepKeys("400") + "9");
  ASSERT_TRUE(run.stopped);
  // 40 sabin of surfaces and 200 of persons: 160/240 = 0.667 s, no more persons needed.
  ExpectRows(run, 19,
             {"AANTAL PERSONEN AANWEZIG: 400      " + Spaces(34) + " 200.00",
              Spaces(54) + "totaal (sabin)  240.00", "Nagalmtijd  0.67 seconden", kGood, ""});
  ExpectRows(run, 12, {kWorkedMaterialRows.begin(), kWorkedMaterialRows.begin() + 7});
}

TEST(Zalgalm, AHallThatIsNoLongerGoodClearsTheGoodRow) {
  // 400 persons make the time good; back to 100 the time is 1.78 s again.
  FormRun run(kHallKeys + MaterialKeys("400") + "x" + KeepKeys("100") + "9");
  ASSERT_TRUE(run.stopped);
  ExpectRows(
      run, 21,
      {"Nagalmtijd  1.78 seconden", "", "Aantal extra personen om dit tot 0.8 sec terug te brengen  220"});
}

TEST(Zalgalm, PartlyCoveredSurfaces) {
  std::string keys = kHallKeys + "0.1\n30\n0.75\n" + ".04\n\n\n" + ".04\n50\n.35\n" + ".04\n\n\n" +
                     ".04\n\n\n" + ".04\n20\n.3\n" + "\n\n100\n" + "9";
  FormRun run(keys);
  ASSERT_TRUE(run.stopped);
  EXPECT_EQ(run.Row(12), "plafond     coeff  :0.10   % : 30      coeff :0.75" + Spaces(21) + "59.00");
  EXPECT_EQ(run.Row(14), "lange zijde 1 coeff:0.04   % : 50      coeff :0.35" + Spaces(21) + "19.50");
  EXPECT_EQ(run.Row(17), "korte zijde 2 coeff:0.04   % : 20      coeff :0.30" + Spaces(22) + "4.60");
  // 59 + 8 + 19.5 + 4 + 2 + 4.6 + 50 = 147.1 sabin; 160/147.1 = 1.088 s; 400 - 294.2 = 105.8.
  ExpectRows(run, 20,
             {Spaces(54) + "totaal (sabin)  147.10", "Nagalmtijd  1.09 seconden", "",
              "Aantal extra personen om dit tot 0.8 sec terug te brengen  106"});
}

TEST(Zalgalm, PersonsAreCutToFourPerSquareMetre) {
  FormRun run(kHallKeys + MaterialKeys("900") + "x" + KeepKeys() + "9");
  ASSERT_TRUE(run.stopped);
  EXPECT_FLOAT_EQ(run.z.persons, 800);  // the cut value was the one kept
  // 40 + 400 sabin: 160/440 = 0.36 s.
  ExpectRows(run, 19,
             {"AANTAL PERSONEN AANWEZIG: 800      " + Spaces(34) + " 400.00",
              Spaces(54) + "totaal (sabin)  440.00", "Nagalmtijd  0.36 seconden", kGood, ""});
}

TEST(Zalgalm, CeilingCoefficientOutsideZeroToOne) {
  struct Case {
    const char* answer;
    bool refused;
  } cases[] = {{"1.2", true}, {"-0.1", true}, {"1", false}, {"0.5", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.answer);
    FormRun run(kHallKeys + k.answer + "\n");
    ASSERT_FALSE(run.stopped);
    if (k.refused) {
      EXPECT_EQ(run.Row(13), kMessage);
      EXPECT_EQ(run.Row(24), kKeyLineRow);
      EXPECT_EQ(run.Cursor(), kAtKeyLine);
    } else {
      EXPECT_EQ(run.Row(13), "");
      EXPECT_EQ(run.Cursor(), kAtCeilingPercentage);
    }
  }
}

TEST(Zalgalm, RefusedCeilingCoefficientIsAskedAgainAndKept) {
  // An empty answer keeps 1.20, which is refused once more.
  FormRun again(kHallKeys + "1.2\nx\n");
  ASSERT_FALSE(again.stopped);
  EXPECT_EQ(again.Row(12), "plafond     coeff  :1.20");
  EXPECT_EQ(again.Row(13), kMessage);
  EXPECT_EQ(again.Row(24), kKeyLineRow);
  EXPECT_FLOAT_EQ(again.z.surfaces[0].coefficient, 1.2f);

  // While the ceiling is asked again the message still says why.
  FormRun asking(kHallKeys + "1.2\nx");
  ASSERT_FALSE(asking.stopped);
  EXPECT_EQ(asking.Row(13), kMessage);
  EXPECT_EQ(asking.Row(24), "");

  // A good answer goes on to the percentage; the message is gone from the floor row.
  FormRun good(kHallKeys + "1.2\nx0.1\n");
  ASSERT_FALSE(good.stopped);
  EXPECT_EQ(good.Row(12), "plafond     coeff  :0.10   % :  0");
  EXPECT_EQ(good.Row(13), "");
  EXPECT_EQ(good.Row(24), "");
  EXPECT_EQ(good.Cursor(), kAtCeilingPercentage);

  // The key line there offers the same choices.
  FormRun stop(kHallKeys + "1.2\n9");
  EXPECT_TRUE(stop.stopped);
  FormRun restart(kHallKeys + "1.2\nS");
  ASSERT_FALSE(restart.stopped);
  EXPECT_EQ(restart.Cursor(), kAtHeight);
}

TEST(Zalgalm, LengthBelowWidthAsksLengthAndWidthAgain) {
  // Width 12 against length 10: the next answer (20) is a length, the empty one keeps 12.
  FormRun run("5\n10\n12\n20\n\n");
  ASSERT_FALSE(run.stopped);
  EXPECT_EQ(run.Row(4), "Hoogte  zaal : 5.00  Lengte  zaal :20.00   Breedte zaal :12.00   is 1200.00 m3");
  EXPECT_EQ(run.Cursor(), kAtCeiling);
}

TEST(Zalgalm, HeightOutOfRangeShowsTheKeyLine) {
  struct Case {
    const char* answer;
    bool keyLine;
  } cases[] = {{"0", true},   {"", true},     {"abc", true},    {"-5", true},
               {"100", true}, {"-100", true}, {"99.99", false}, {"0.5", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.answer);
    FormRun run(std::string(k.answer) + "\n");
    ASSERT_FALSE(run.stopped);
    EXPECT_EQ(run.Cursor(), k.keyLine ? kAtKeyLine : kAtLength);
    EXPECT_EQ(run.Row(24), k.keyLine ? kKeyLineRow : "");
  }
}

TEST(Zalgalm, HeightStaysAsTypedAfterTheKeyLine) {
  // 150 m is kept: 20 x 10 x 150 = 30000 m3, too wide for the volume mask.
  FormRun tall("150\nx20\n10\n");
  ASSERT_FALSE(tall.stopped);
  EXPECT_EQ(tall.Row(4), "Hoogte  zaal :%150   Lengte  zaal :20.00   Breedte zaal :10.00   is %30000  m3");
  EXPECT_EQ(tall.Cursor(), kAtCeiling);

  // A height of 0 gives no volume: back to the height after length and width.
  FormRun flat("0\nx20\n10\n");
  ASSERT_FALSE(flat.stopped);
  EXPECT_EQ(flat.Cursor(), kAtHeight);
  EXPECT_FLOAT_EQ(flat.z.height, 0);
}

TEST(Zalgalm, NegativeSidesAreNoHall) {
  // Length -10 is not below width -20 and the product is +1000 m3: still asked again.
  FormRun run("5\n-10\n-20\n");
  ASSERT_FALSE(run.stopped);
  EXPECT_EQ(run.Cursor(), kAtHeight);
  // A negative height times a positive floor: the volume is negative, height again.
  FormRun low("-5\nx20\n10\n");
  ASSERT_FALSE(low.stopped);
  EXPECT_EQ(low.Cursor(), kAtHeight);
}

TEST(Zalgalm, KeysAtTheKeyLine) {
  const std::vector<std::string> stops = {"\x03", con::kEsc, "e", "E", "q", "Q", "9", "(", "-"};
  for (const std::string& key : stops) {
    SCOPED_TRACE(static_cast<int>(key[0]));
    FormRun run("0\n", {key});
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.Row(24), "");
  }
  for (const std::string& key : {std::string("s"), std::string("S")}) {
    FormRun run("0\n", {key});
    ASSERT_FALSE(run.stopped);
    EXPECT_EQ(run.Cursor(), kAtHeight);
  }
  // Anything else goes on with the length, an extended key too (its scan code is no stop key).
  const std::vector<std::string> goOn = {"x", con::kEnter,          " ",
                                         "8", con::ExtendedKey(59), std::string("\0(", 2)};
  for (const std::string& key : goOn) {
    SCOPED_TRACE(key);
    FormRun run("0\n", {key});
    ASSERT_FALSE(run.stopped);
    EXPECT_EQ(run.Cursor(), kAtLength);
    EXPECT_EQ(run.Row(24), "");
  }
}

// Ctrl-C at any field, half typed or not, ends the program as a stop key
// does: status 0 and the form left standing.
TEST(Zalgalm, CtrlCAtAFieldEndsTheProgram) {
  for (const std::string& keys : {std::string("\x03"), std::string("5\n2\x03"), kHallKeys + "0.1\n3\x03"}) {
    TestConsole t;
    Zalgalm z;
    const Scene scene = RunScene(t, keys, [&](con::Console& c) { zalgalm::RunReverberation(c, z); });
    EXPECT_EQ(scene.end, SceneEnd::Exit) << keys;
    EXPECT_EQ(scene.exitStatus, 0);
    EXPECT_EQ(t.Row(1), kHeadingRows[0]);
  }
}

TEST(Zalgalm, NewStartKeepsEveryValue) {
  // While the height is asked again, nothing of the old form has been cleared.
  FormRun asking(kHallKeys + MaterialKeys("100") + "S");
  ASSERT_FALSE(asking.stopped);
  EXPECT_EQ(asking.Cursor(), kAtHeight);
  ExpectRows(asking, 1, {kHeadingRows[0], kHeadingRows[1], kHeadingRows[2]});
  ExpectRows(asking, 12, kWorkedMaterialRows);
  EXPECT_EQ(asking.Row(20), Spaces(54) + "totaal (sabin)   90.00");
  EXPECT_EQ(asking.Row(24), "");

  // The height takes its 0 as typed, so it is typed again; empty answers
  // everywhere else give the same form again.
  FormRun again(kHallKeys + MaterialKeys("100") + "s" + "5\n\n\n" + KeepKeys() + "9");
  ASSERT_TRUE(again.stopped);
  EXPECT_EQ(again.Row(4), kWorkedDimensionRow);
  ExpectRows(again, 6, {std::begin(kTableRows), std::end(kTableRows)});
  ExpectRows(again, 12, kWorkedMaterialRows);
  ExpectRows(again, 20,
             {Spaces(54) + "totaal (sabin)   90.00", "Nagalmtijd  1.78 seconden", "",
              "Aantal extra personen om dit tot 0.8 sec terug te brengen  220"});
}

TEST(Zalgalm, ResultsAreRedrawnOnlyForAUsableTotal) {
  struct Case {
    const char* name;
    float absorption;
  } cases[] = {
      {"no absorption", 0},
      {"negative", -10},
      {"too small to divide by", 1e-38f},  // 160 / 1e-38 is beyond single precision
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestConsole t;
    Zalgalm z;
    z.volume = 1000;
    z.surfaces[0].absorption = k.absorption;
    zalgalm::RefreshResults(t.con, z);
    for (int r = 20; r <= 23; ++r) EXPECT_EQ(t.Row(r), "") << "row " << r;
  }
  // The persons and the extra surface are counted from their current values.
  TestConsole t;
  Zalgalm z;
  z.volume = 1000;
  z.persons = 100;
  z.extraSurface = 20;
  z.extraCoefficient = 0.5f;
  zalgalm::RefreshResults(t.con, z);
  // 50 + 10 sabin: 160/60 = 2.67 s; 400 - 120 = 280 more persons.
  EXPECT_EQ(t.Row(20), Spaces(54) + "totaal (sabin)   60.00");
  EXPECT_EQ(t.Row(21), "Nagalmtijd  2.67 seconden");
  EXPECT_EQ(t.Row(23), "Aantal extra personen om dit tot 0.8 sec terug te brengen  280");
}

TEST(Zalgalm, ResultRowsLeaveNoTailOfAnEarlierValue) {
  // A hall of 10 x 60 x 45 m: ceiling 0.01, floor 0.30, walls 0.04, 1000 m2
  // of coefficient 0, nobody. While the floor is asked the total is the
  // ceiling's 27 sabin alone, 0.4*27000 - 54 = 10746 persons (too wide for
  // "####"); at the end 27 + 810 + 48 + 36 = 921 sabin, 0.16*27000/921 = 4.69 s
  // and (0.16*27000/0.8 - 921)/0.5 = 8958 persons.
  std::string keys =
      "10\n60\n45\n"
      "0.01\n\n\n"
      "0.30\n";
  FormRun early(keys);
  EXPECT_EQ(early.Row(23), "Aantal extra personen om dit tot 0.8 sec terug te brengen %10746");
  keys += "\n\n";
  for (int i = 0; i < 4; ++i) keys += ".04\n\n\n";
  FormRun run(keys + "1000\n\n" + "\n" + "9");
  ASSERT_TRUE(run.stopped);
  EXPECT_EQ(run.Row(20), Spaces(54) + "totaal (sabin)  921.00");
  EXPECT_EQ(run.Row(21), "Nagalmtijd  4.69 seconden");
  EXPECT_EQ(run.Row(23), "Aantal extra personen om dit tot 0.8 sec terug te brengen 8958");

  // The time row after a "%" time: 0.16*1000/1.25 = 128 s, then /68.67 = 2.33 s.
  TestConsole t;
  Zalgalm z;
  z.volume = 1000;
  z.surfaces[0].absorption = 1.25f;
  zalgalm::RefreshResults(t.con, z);
  EXPECT_EQ(t.Row(21), "Nagalmtijd %128  seconden");
  z.surfaces[0].absorption = 0.09f;  // 1777.78 s, in single precision 1777.7777: wider still
  zalgalm::RefreshResults(t.con, z);
  EXPECT_EQ(t.Row(21), "Nagalmtijd %1777.7777  seconden");
  z.surfaces[0].absorption = 68.67f;
  zalgalm::RefreshResults(t.con, z);
  EXPECT_EQ(t.Row(21), "Nagalmtijd  2.33 seconden");
  EXPECT_EQ(t.Row(20), Spaces(54) + "totaal (sabin)   68.67");
}

TEST(Zalgalm, RedisplayCoversAllThatWasTyped) {
  // "13.5" is longer than the ceiling's "% : ##", which has no trailing blank;
  // "12.166" is longer than the height's "##.##".
  FormRun run(
      "12.166\n20\n10\n"
      "0.1\n13.5\n");
  ASSERT_FALSE(run.stopped);
  EXPECT_EQ(run.Row(4).substr(0, 22), "Hoogte  zaal :12.17  L");
  // (The prompt of the field being asked stands over the first position of its value.)
  EXPECT_EQ(run.Row(12), "plafond     coeff  :0.10   % : 14      coeff : .00");
  // An answer running far past its field is wiped before the next field is drawn.
  FormRun longer("5\n20.000000000000000000000000000000\n10\n");
  ASSERT_FALSE(longer.stopped);
  EXPECT_EQ(longer.Row(4), kWorkedDimensionRow);
}

TEST(Zalgalm, TypedAnswerStandsAloneInTheField) {
  // A new start shows the height 12.50; "5" typed over it shows as 5, not 5.50.
  FormRun run("12.5\n20\n10\n" + MaterialKeys("100") + "S5");
  ASSERT_FALSE(run.stopped);
  EXPECT_EQ(run.Row(4).substr(0, 22), "Hoogte  zaal : 5     L");
  // Before anything is typed the value stands there (behind the prompt's blank).
  FormRun waiting("12.5\n20\n10\n" + MaterialKeys("100") + "S");
  EXPECT_EQ(waiting.Row(4).substr(0, 22), "Hoogte  zaal : 2.50  L");
}

TEST(Zalgalm, DecimalCommaIsAPoint) {
  FormRun run(
      "12,5\n20\n10\n"
      "0,1\n");
  ASSERT_FALSE(run.stopped);
  EXPECT_FLOAT_EQ(run.z.height, 12.5f);
  EXPECT_FLOAT_EQ(run.z.surfaces[0].coefficient, 0.1f);
  EXPECT_EQ(run.Row(4), "Hoogte  zaal :12.50  Lengte  zaal :20.00   Breedte zaal :10.00   is 2500.00 m3");
}

TEST(Zalgalm, VolumeOfAnySizeStaysOnItsRow) {
  // 33.33 m wide: 10 x 40 x 33.33 is 13332.001 m3 in single precision, wider
  // than "####.##"; it takes the blanks behind the width and ends in column 80.
  FormRun run("10\n40\n33.33\n");
  ASSERT_FALSE(run.stopped);
  EXPECT_EQ(run.Row(4),
            "Hoogte  zaal :10.00  Lengte  zaal :40.00   Breedte zaal :33.33 "
            "is %13332.001  m3");
  EXPECT_EQ(run.Row(5), "");
  // A new start with a small hall leaves nothing of the wide volume.
  FormRun again(
      "10\n40\n33.33\n"
      "x",
      {"S"});
  again.t.script.Type("5\n20\n10\n");
  again.Go();
  EXPECT_EQ(again.Row(4), kWorkedDimensionRow);
  // An absurd hall: still one row.
  FormRun huge("50\n999999\n999999\n");
  EXPECT_EQ(huge.Row(5), "");
  EXPECT_EQ(huge.Row(4).substr(0, 22), "Hoogte  zaal :50.00  L");
}

TEST(Zalgalm, AbsurdAnswersNeverShowInfinity) {
  // Text keeps the value; a million or more counts as no number; the rest is
  // shown through the masks' overflow form but stays finite.
  std::string keys =
      "99\n999999\n999999\n"
      "1\n999999\n999999\n"
      "abc\n1e30\n999999\n";
  for (int i = 0; i < 4; ++i) keys += "999999\n999999\n999999\n";
  keys += "999999\n999999\n1e300\n";
  FormRun run(keys);
  ASSERT_FALSE(run.stopped);
  EXPECT_EQ(run.Cursor(), kAtKeyLine);
  EXPECT_FLOAT_EQ(run.z.surfaces[1].coefficient, 0);  // "abc" kept the 0
  EXPECT_FLOAT_EQ(run.z.surfaces[1].percentage, 0);   // so did 1e30
  EXPECT_FLOAT_EQ(run.z.persons, 0);
  std::string screen = con::DumpText(run.t.con.screen);
  std::transform(screen.begin(), screen.end(), screen.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  EXPECT_EQ(screen.find("inf"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("nan"), std::string::npos) << screen;
  for (float v : {run.z.volume, run.z.total, run.z.reverberationTime, run.z.extraPersons})
    EXPECT_TRUE(std::isfinite(v)) << v;
}

}  // namespace
