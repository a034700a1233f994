// SPDX-License-Identifier: GPL-3.0-or-later
// MEERWDG's dialogue driven by typed keys: screens compared row by row with
// the texts the program must show, the limits of every question, the key line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/text/cp437.h"
#include "meerwdg/meerwdg.h"
#include "support/script.h"
#include "support/test_console.h"

namespace {

// The 28 characters of key names start after 49 blanks and end in column 77. Tests look for this
// row on screen row 24 whenever the program waits for a single key instead of a typed answer.
const std::string kKeyLine = std::string(49, ' ') + "<Start><Esc><PrtScrn><Enter>";

// The box has no bottom border here, because the question goes on row 5 right below it. The
// closing screen opens with the same four rows, so a change of wording has to be made in both
// places.
const std::vector<std::string> kOpeningBox = {
    "          ╔═════════════════════════════════════════════════════════╗",
    "          ║   MEERWINDINGSRINGLEIDINGEN EN NAASTLIGGENDE LUS(SEN)   ║",
    "          ║      BEREKENINGEN >MEERWDG.EXE, lees MEERWDG.DOC        ║",
    "          ╠═════════════════════════════════════════════════════════╣",
};
// An accepted answer replaces this row by one of the two titles below, so row 5 alone tells
// whether the question is still open and which amplifier was taken.
const std::string kAmplifierRow = "              Spanningsversterker V of stroomversterker A : ?";
const std::string kVoltageTitle = "                       SPANNINGSVERSTERKER BEREKENING";
const std::string kCurrentTitle = "                        STROOMVERSTERKER BEREKENING";

// Printed from row 16 on after the plain current report. The four rows have to stay together in
// this order, since tests look for them as one block, also after the screen has scrolled.
const std::vector<std::string> kVoltageAdvice = {
    "Spann.versterker watt= (4 x amp)^2 x Rversterker(=Rcor+Rlus) zie kolom: W",
    "Rcorr watt= (4 x amp)^2 x Rcorrectie  zie kolom: Rcor en kolom: 4xAmp",
    "Rcorr watt bij grote spann.verst.= (Rcorr/(Rcorr+Rlus))^2 x W (versterker)",
    "De 1e kolom Rver moet groter of gelijk aan de spann.verst. impedantie zijn.",
};

// The first row (1..25) from which the screen reads the lines, whole; 0 when none.
int FindLines(const TestConsole& t, const std::vector<std::string>& lines) {
  // Kept as a signed int so that the row arithmetic below stays signed. With four lines the last
  // start tried is row 22, as 22 + 4 - 1 = 25. An empty list would match at row 1.
  const int n = static_cast<int>(lines.size());
  for (int r = 1; r + n - 1 <= 25; ++r) {
    bool all = true;
    // Rows must be equal from end to end and follow each other without a gap, so a match also
    // proves that no other text stands behind or between the lines.
    for (int i = 0; i < n && all; ++i) all = t.Row(r + i) == lines[i];
    if (all) return r;
  }
  // Rows count from 1, so 0 can't be mistaken for a find; tests therefore compare the result with
  // 0.
  return 0;
}

// The loop of the worked examples, up to the key line after the advice.
constexpr std::string_view kTenByTwenty = "10\n20\n0\n\n\n";

// Fixture for tests that look at the screen several times in one session. Each call of Run replays
// the whole key history, so a test can split its keys at the points where it wants to look, and
// the split itself does not alter the session.
class Dialogue : public ::testing::Test {
 protected:
  // Held by pointer because Run puts a new console in its place. A reference obtained from t()
  // before a Run is dangling after it.
  std::unique_ptr<TestConsole> console = std::make_unique<TestConsole>();
  // Reset by Run as well, so values set here before a Run are lost. Afterwards it holds what the
  // replayed session left, such as the current, Rcor, spacing and neighbour distance that tests
  // read.
  meerwdg::Meerwdg m;
  std::string typed;  // every key of the test so far

  // Types keys after those of earlier calls and runs the program afresh on
  // them all (it is deterministic, so earlier screens come back the same);
  // true when it ended by itself, false when it was still waiting for a key.
  bool Run(std::string_view keys) {
    // The history grows before the replay and is not cleared within a test, so a call with only a
    // space still passes through every earlier question.
    typed += keys;
    console = std::make_unique<TestConsole>();
    // Without fresh values the replay would start with answers remembered from the previous run:
    // an empty amplifier answer, for one, would repeat the last choice instead of showing the key
    // line.
    m = meerwdg::Meerwdg();
    const SceneEnd end =
        RunScene(*console, typed, [this](con::Console& c) { meerwdg::RunMultiWinding(c, m); }).end;
    // The return value only separates a normal return from the rest, so an exit by Ctrl-C would
    // look like waiting for a key. This check makes it fail; the Ctrl-C cases call RunScene
    // themselves.
    EXPECT_NE(end, SceneEnd::Exit);
    return end == SceneEnd::Returned;
  }
  // Call it again after each Run instead of keeping the reference, because it points into the
  // console of the latest run.
  const TestConsole& t() const { return *console; }

  // Returns copies that outlive the next Run. The first row counts from 1, so Rows(5, 11) covers
  // rows 5 to 15.
  std::vector<std::string> Rows(int from, int count) const {
    std::vector<std::string> rows;
    for (int r = from; r < from + count; ++r) rows.push_back(t().Row(r));
    return rows;
  }
  int Find(const std::vector<std::string>& lines) const { return FindLines(t(), lines); }
  // The whole screen as one text, used as the message of a failed check and to prove that a word
  // appears nowhere.
  std::string Screen() const { return con::DumpText(t().con.screen); }
  // The last row that ends with the text.
  std::string LastRowEndingWith(std::string_view end) const {
    // Searches from the bottom up, because an older table may still stand higher on the screen and
    // the newest output is the lowest.
    for (int r = 25; r >= 1; --r) {
      std::string row = t().Row(r);
      // The length is tested first: both sizes are unsigned, so for a row shorter than the text
      // the subtraction would wrap around.
      if (row.size() >= end.size() && row.compare(row.size() - end.size(), end.size(), end) == 0) return row;
    }
    // An empty result means not found. Callers that go on with substr(40) then get
    // std::out_of_range, which fails the test as well.
    return "";
  }
};

// With no key typed at all, the screen shows what the program draws before its first read.
TEST_F(Dialogue, OpeningBoxAndAmplifierQuestion) {
  EXPECT_FALSE(Run(""));
  EXPECT_EQ(Rows(1, 4), kOpeningBox);
  EXPECT_EQ(t().Row(5), kAmplifierRow);
}

// The answer is judged as a whole, not by its first character: 3 means voltage but 33 current, and
// v is taken while vi is refused. Each case has its own console and values, so no earlier choice
// can be repeated.
TEST(AmplifierQuestion, AnswerRules) {
  struct Case {
    std::string keys;
    const std::string* title;
  } cases[] = {
      {"u\n", &kVoltageTitle},
      {"1\n", &kVoltageTitle},
      {"13\n", &kVoltageTitle},
      {"3\n", &kVoltageTitle},
      {"V\n", &kVoltageTitle},
      {"c\n", &kCurrentTitle},
      {"4\n", &kCurrentTitle},
      {"24\n", &kCurrentTitle},
      {"33\n", &kCurrentTitle},
      {"A\n", &kCurrentTitle},
      {"i\n", &kCurrentTitle},
      // Not V or A: the question again on row 5, where the next answer counts.
      {"x\nv\n", &kVoltageTitle},
      {" \nv\n", &kVoltageTitle},
      {"vi\nA\n", &kCurrentTitle},
  };
  for (const Case& k : cases) {
    TestConsole t;
    meerwdg::Meerwdg m;
    // ScriptDry means that the keys ran out while the program still wanted one, here at the width
    // question.
    EXPECT_EQ(RunScene(t, k.keys, [&](con::Console& c) { meerwdg::RunMultiWinding(c, m); }).end,
              SceneEnd::ScriptDry)
        << k.keys;
    // This holds for the cases with a refused answer too, which shows that the repeated question
    // does not move down a row.
    EXPECT_EQ(t.Row(5), *k.title) << k.keys;
    EXPECT_EQ(t.Row(6), "BREEDTE van de ringleiding lus in m :") << k.keys;
  }
}

// At the very first question there is no earlier answer to repeat, so Enter alone leads to the key
// line. After a new start the same key repeats the last choice, as the next test shows.
TEST_F(Dialogue, EmptyFirstAnswerShowsTheKeyLine) {
  EXPECT_FALSE(Run("\n"));
  EXPECT_EQ(t().Row(24), kKeyLine);
  // Any other key: row 24 is cleared and the question comes back.
  EXPECT_FALSE(Run("x"));
  EXPECT_EQ(t().Row(24), "");
  EXPECT_FALSE(Run("a\n"));
  EXPECT_EQ(t().Row(5), kCurrentTitle);
}

// The session runs three times through the loop questions: first with a current amplifier and a
// height of 2 m, then with that amplifier repeated by Enter, then with a voltage amplifier. Height
// and wire are typed only once and must last to the end.
TEST_F(Dialogue, NewStartRepeatsThePreviousAnswerAndKeepsTheValues) {
  EXPECT_FALSE(Run("a\n10\n20\n0\n2\n\n"));  // height 2 m
  EXPECT_FALSE(Run("S"));
  EXPECT_EQ(Rows(1, 4), kOpeningBox);
  EXPECT_EQ(t().Row(5), kAmplifierRow);
  // Row 6 held the width question of the first round, so an empty row shows that the new start
  // cleared the old screen.
  EXPECT_EQ(t().Row(6), "");
  EXPECT_FALSE(Run("\n"));
  EXPECT_EQ(t().Row(5), kCurrentTitle);
  // These keys leave the height empty. The question offers 1.2 m, but the height typed before the
  // new start is kept.
  EXPECT_FALSE(Run(kTenByTwenty));
  // The leading space leaves the key line. Then come the cross-section, an empty maximum voltage
  // and an empty spacing.
  EXPECT_FALSE(Run(" 1.5\n\n\n"));
  EXPECT_NE(LastRowEndingWith(" Veff  H= 2.0 m"), "");  // the height survived
  // S starts anew, v changes the amplifier, and the space after the loop answers leaves the key
  // line. The three empty answers that follow are cross-section, Rcor and spacing, so the 1.50 mm2
  // in the table can only be the remembered one.
  EXPECT_FALSE(Run("Sv\n10\n20\n0\n\n\n \n\n\n"));
  EXPECT_NE(Find({"Rver Rcor Rlus  L (uH) Hz-3dB 4xAeff  W k=0.819 20.0 x 10.0 m  1.50 mm2 1.38 mm"}),
            0);  // and so did the wire
  EXPECT_NE(LastRowEndingWith(" amp H= 2.0 m"), "") << Screen();
}

// A width of 0 and Esc make the program return, while Ctrl-C ends it as SceneEnd::Exit. All must
// leave the same closing screen behind.
TEST_F(Dialogue, EscWidthZeroAndCtrlCShowTheClosingScreen) {
  // Entry 0 is screen row 1. Entry 14, the bottom border, is used a second time for row 22, so
  // inserting or removing a line means adjusting that index and the row numbers in the check.
  const std::vector<std::string> closing = {
      "          ╔═════════════════════════════════════════════════════════╗",
      "          ║   MEERWINDINGSRINGLEIDINGEN EN NAASTLIGGENDE LUS(SEN)   ║",
      "          ║      BEREKENINGEN >MEERWDG.EXE, lees MEERWDG.DOC        ║",
      "          ╠═════════════════════════════════════════════════════════╣",
      "          ║ Veld bij 1 en 5kHz st.versterker is resp. 400 en 71 mA/m║",
      "          ║ Rver AANPASSEN aan sp.versterker.   afst.      dikte   _║",
      "          ║ Rver=Rcor+Rlus.    (alleen bij   |--v----------^----|s|n║",
      "          ║ Rver uitproberen!   sp.verst.)   ||-^-------------| |a|a║",
      "          ║  |----|?Watt  amp. gezamelijke   || 1-3 WINDINGEN | |m|a║",
      "          ║  |Rver|->------>--|Rcorrectie!|---| met totale R  | |e|s║",
      "          ║  |____|->------------------------|| en totale L   | |n|t║",
      "          ║ Draadafstand beinvloedt zelfind. ||__    __   ____| |v|e║",
      "          ║ Kantelfr. afh.v. str.verst.spann.|___Rlus__ L ______|.|_║",
      "          ║ 1/2/3 WDG.PARALLEL OF SERIE (met 1 Rcor) + LUS ernaast! ║",
      "          ╚═════════════════════════════════════════════════════════╝",
      "                         BEREKENEN GROTE INSTALLATIES",
      "                         HET GEBRUIK IS VOOR UW RISICO",
      "          ╔═════════════════════════════════════════════════════════╗",
      "          ║<ESC>=stop XXXXX  XXXXXX  XXXXX <PrtScr>=print XXX  XXXXX║",
  };
  auto check = [&](const TestConsole& tc) {
    for (int r = 1; r <= 19; ++r) EXPECT_EQ(tc.Row(r), closing[r - 1]) << "row " << r;
    // Our credit lines, framed like the rest, then the bottom border on row 22.
    for (int r = 20; r <= 21; ++r) {
      const std::string row = tc.Row(r);
      // Counts characters, not bytes: 10 blanks, two frame characters and 57 between them make 69.
      // In UTF-8 a frame character takes three bytes, so size() would give more.
      EXPECT_EQ(con::CharCount(row), 69u) << row;
      // A search backwards from position 0 can only match at the start of the row, so this tests
      // the left margin and frame.
      EXPECT_EQ(row.rfind("          ║", 0), 0u) << row;
      // The frame character is three bytes long in UTF-8, hence the last three bytes of the row.
      EXPECT_EQ(row.substr(row.size() - 3), "║") << row;
    }
    EXPECT_EQ(tc.Row(22), closing[14]);
    EXPECT_EQ(tc.Row(23), "");
  };

  EXPECT_TRUE(Run("v\n0\n"));
  check(t());

  TestConsole t2;
  meerwdg::Meerwdg m2;
  // Esc is sent as a key code through the script, after the text that leads to the key line. The
  // direct call must return by itself; if the program still wanted a key, ScriptExhausted would
  // fail the test.
  t2.script.Type("v\n10\n20\n0\n\n\n").Key(con::kEsc);
  meerwdg::RunMultiWinding(t2.con, m2);
  check(t2);

  // Esc at the key line of the empty amplifier answer too.
  TestConsole t3;
  meerwdg::Meerwdg m3;
  t3.script.Type("\n").Key(con::kEsc);
  meerwdg::RunMultiWinding(t3.con, m3);
  check(t3);

  // Ctrl-C at a question, half typed or not, ends the program the same way.
  for (const char* keys : {"\x03", "v\n10\n2\x03"}) {
    // Ctrl-C does not come back as a normal return, so these cases go through RunScene, which
    // reports it as Exit. The second one interrupts the length after its first digit.
    TestConsole t4;
    meerwdg::Meerwdg m4;
    EXPECT_EQ(RunScene(t4, keys, [&](con::Console& c) { meerwdg::RunMultiWinding(c, m4); }).end,
              SceneEnd::Exit);
    check(t4);
  }
}

// The report follows from the fields per ampere of this loop: 90.84 x 1.263 gives 115 at the side,
// 67.49 x 1.263 gives 85 in the middle, and the root of their product is 99.
TEST_F(Dialogue, NominalCurrentReportAndAdvice) {
  EXPECT_FALSE(Run(std::string("v\n") + std::string(kTenByTwenty)));
  const std::vector<std::string> expected = {
      kVoltageTitle,
      "BREEDTE van de ringleiding lus in m : 10",
      "LENGTE  van de ringleiding lus in m : 20",
      "Samenvallende lengte vd  NAASTE lus.(minus=tegengestelde stroom) m : 0",
      "MEETHOOGTE gemiddelde <Enter>=1.2 m :",
      "",
      "De hierna berekende nominale stroom 4 x  tbv 400 mA/m (exclusief reserve)",
      "Stroom (nominaal) in  de lus  is nu  1.26 amp waarbij de veldsterkte",
      " langs de lange zijkant 115 en in het midden  85 is (middelevenredig  99 mA/m)",
      "AMPERE in de lus <Enter>=zo laten A :",
      "",
  };
  EXPECT_EQ(Rows(5, 11), expected);
  EXPECT_EQ(Rows(16, 4), kVoltageAdvice);
  // The advice ends on row 19, and the rows between it and the key line stay blank.
  EXPECT_EQ(Rows(20, 4), std::vector<std::string>(4, ""));
  EXPECT_EQ(t().Row(24), kKeyLine);
  // Any key: row 24 is cleared and the wire is asked there.
  EXPECT_FALSE(Run(" "));
  EXPECT_EQ(t().Row(24), "Draadopp.  in mm2:");
  // The wire question fits on row 24 without scrolling, so the last line of the advice is still
  // where it was.
  EXPECT_EQ(t().Row(19), kVoltageAdvice[3]);
}

// In a loop of 4 by 30 m the middle is stronger than the point near the long side, 101 against 99,
// so the side figure is not necessarily the larger one. The current amplifier has two lines of
// advice, again from row 16.
TEST_F(Dialogue, CurrentAmplifierAdviceAndNarrowLoop) {
  EXPECT_FALSE(Run("a\n4\n30\n0\n\n\n"));
  EXPECT_EQ(Rows(12, 3), (std::vector<std::string>{
                             "Stroom (nominaal) in  de lus  is nu  0.85 amp waarbij de veldsterkte",
                             " langs de lange zijkant  99 en in het midden 101 is (middelevenredig 100 mA/m)",
                             "AMPERE in de lus <Enter>=zo laten A :",
                         }));
  EXPECT_EQ(Rows(16, 2), (std::vector<std::string>{
                             "Stroomversterker watt= (4 x amp) x max eff uitgangsspanning zie kolom: W",
                             "Bij stroomversterkers MOET men de  max eff uitgangsspanning weten.(=Vbat/3)",
                         }));
  EXPECT_EQ(t().Row(24), kKeyLine);
}

// The field grows in proportion to the current: at 2 A, 90.84 x 2 gives 182 and 67.49 x 2 gives
// 135. Each typed current brings the report and the question again, until an empty answer accepts
// the last one.
TEST_F(Dialogue, TypedCurrentRepeatsTheReport) {
  EXPECT_FALSE(Run("v\n10\n20\n0\n\n2\n5\n\n"));
  EXPECT_NE(Find({
                "AMPERE in de lus <Enter>=zo laten A : 2",
                "Stroom (nominaal) in  de lus  is nu  2.00 amp waarbij de veldsterkte",
                " langs de lange zijkant 182 en in het midden 135 is (middelevenredig 157 mA/m)",
                "AMPERE in de lus <Enter>=zo laten A : 5",
                "Stroom (nominaal) in  de lus  is nu  5.00 amp waarbij de veldsterkte",
            }),
            0)
      << Screen();
  // A current above 4 A is questioned and kept.
  EXPECT_NE(Find({"AMPERE in de lus <Enter>=zo laten A :", "ONWAARSCHIJNLIJKE AMPERES; WAAROM ?", "", "",
                  kVoltageAdvice[0]}),
            0)
      << Screen();
  // The advice reached the bottom: it moves up whole, clear of the key line
  // and of the wire question after it.
  EXPECT_EQ(t().Row(24), kKeyLine);
  EXPECT_FALSE(Run(" "));
  // The four lines of advice and the question must adjoin. Found at row 20, they fill rows 20 to
  // 24, so nothing of the key line is left between them.
  std::vector<std::string> adviceAndWire = kVoltageAdvice;
  adviceAndWire.push_back("Draadopp.  in mm2:");
  EXPECT_EQ(Find(adviceAndWire), 20) << Screen();
  EXPECT_FALSE(Run("1.5\n\n\n"));
  EXPECT_NE(LastRowEndingWith("afstand 1x nom stroom 5.00 amp H= 1.2 m"), "") << Screen();
}

// 1e38 itself still fits in single precision, but multiplied by some 90 mA/m per ampere it passes
// the limit of about 3.4e38. The answer is refused and the report returns with the old current.
TEST_F(Dialogue, CurrentTooLargeToComputeKeepsTheOldOne) {
  EXPECT_FALSE(Run("v\n10\n20\n0\n\n1e38\n"));
  EXPECT_NE(Find({
                "AMPERE in de lus <Enter>=zo laten A : 1e38",
                "Met zoveel ampere is niet te rekenen.",
                "Stroom (nominaal) in  de lus  is nu  1.26 amp waarbij de veldsterkte",
                " langs de lange zijkant 115 en in het midden  85 is (middelevenredig  99 mA/m)",
                "AMPERE in de lus <Enter>=zo laten A :",
            }),
            0)
      << Screen();
  // Enter keeps the nominal current: no doubt about it, and the table uses it.
  EXPECT_FALSE(Run("\n"));
  // The refused value must leave no trace: neither the doubt about large currents nor the table
  // may refer to it.
  EXPECT_EQ(Screen().find("ONWAARSCHIJNLIJKE"), std::string::npos) << Screen();
  EXPECT_FALSE(Run(" 1.5\n\n\n"));
  EXPECT_NE(LastRowEndingWith("afstand 1x nom stroom 1.26 amp H= 1.2 m"), "") << Screen();
  EXPECT_FLOAT_EQ(m.current, meerwdg::NominalCurrent(10, 20, 1.2f).current);
}

// The answer is questioned although its size, 2 A, is below the 4 A of the other doubt. The table
// then goes on with 2.00.
TEST_F(Dialogue, NegativeCurrentTurnsPositive) {
  EXPECT_FALSE(Run("v\n10\n20\n0\n\n-2\n\n"));
  EXPECT_NE(Find({"AMPERE in de lus <Enter>=zo laten A :", "ONWAARSCHIJNLIJKE AMPERES; WAAROM ?"}), 0);
  EXPECT_FALSE(Run(" 1.5\n\n\n"));
  EXPECT_NE(LastRowEndingWith("afstand 1x nom stroom 2.00 amp H= 1.2 m"), "") << Screen();
}

// The mean of 204 and 71 is 120, just above the limit of 119 for this warning. The current
// question still follows, so the warning does not stop the calculation.
TEST_F(Dialogue, RatioWarning) {
  EXPECT_FALSE(Run("v\n30\n40\n0\n\n"));
  EXPECT_NE(Find({
                "Stroom (nominaal) in  de lus  is nu  2.68 amp waarbij de veldsterkte",
                " langs de lange zijkant 204 en in het midden  71 is (middelevenredig 120 mA/m)",
                "VERHOUDING TUSSEN MAX EN MIDDEN VELDSTERKTE TE GROOT DUS BREEDTE TE GROOT",
                "                                                EN/OF MEETHOOGTE TE KLEIN",
                "",
                "AMPERE in de lus <Enter>=zo laten A :",
            }),
            0)
      << Screen();
}

// The limits of the loop questions: what the screen reads after each.
TEST(LoopQuestions, Limits) {
  // The keys of each case stop at the question that shows the outcome, and the lines must adjoin
  // on the screen. For a loop of 10 by 20 m a coinciding length of 120 is still taken, while 200
  // is dropped and the distance is not asked.
  struct Case {
    std::string name, keys;
    std::vector<std::string> lines;
  } cases[] = {
      {"width above length",
       "v\n5\n3\n",
       {"BREEDTE van de ringleiding lus in m : 5", "LENGTE  van de ringleiding lus in m : 3",
        "LENGTE EN BREEDTE ZIJN NU OMGEWISSELD", "",
        "Samenvallende lengte vd  NAASTE lus.(minus=tegengestelde stroom) m :"}},
      {"coinciding too long",
       "v\n10\n20\n200\n",
       {"Samenvallende lengte vd  NAASTE lus.(minus=tegengestelde stroom) m : 200",
        "SAMENVALLENDE LENGTE NIET OVERGENOMEN; LEES >MEERWDG.DOC", "MEETHOOGTE gemiddelde <Enter>=1.2 m :"}},
      {"coinciding opposite",
       "v\n10\n20\n-20\n",
       {"Samenvallende lengte vd  NAASTE lus.(minus=tegengestelde stroom) m : -20",
        "Wat is de afstand tot de NAASTE lus.                             m :"}},
      {"coinciding at the limit",
       "v\n10\n20\n120\n",
       {"Samenvallende lengte vd  NAASTE lus.(minus=tegengestelde stroom) m : 120",
        "Wat is de afstand tot de NAASTE lus.                             m :"}},
      {"negative height",
       "v\n10\n20\n0\n-1\n",
       {"MEETHOOGTE gemiddelde <Enter>=1.2 m : -1", "MEETHOOGTE gemiddelde <Enter>=1.2 m :"}},
      {"height above 10 m",
       "v\n10\n20\n0\n12\n",
       {"MEETHOOGTE gemiddelde <Enter>=1.2 m : 12", "MEETHOOGTE IN METERS IS ONWAARSCHIJNLIJK", "", "",
        "De hierna berekende nominale stroom 4 x  tbv 400 mA/m (exclusief reserve)"}},
  };
  for (const Case& k : cases) {
    TestConsole t;
    meerwdg::Meerwdg m;
    EXPECT_EQ(RunScene(t, k.keys, [&](con::Console& c) { meerwdg::RunMultiWinding(c, m); }).end,
              SceneEnd::ScriptDry)
        << k.name;
    EXPECT_NE(FindLines(t, k.lines), 0) << k.name << "\n" << con::DumpText(t.con.screen);
  }
}

// A length of 0 is not an end but a restart: the opening box returns and the width is asked at
// once on row 5, without a new amplifier question. Only a width of 0 ends the program.
TEST_F(Dialogue, LengthZeroStartsOverAtTheWidth) {
  EXPECT_FALSE(Run("v\n10\n0\n"));
  EXPECT_EQ(Rows(1, 4), kOpeningBox);
  EXPECT_EQ(t().Row(5), "BREEDTE van de ringleiding lus in m :");
  EXPECT_TRUE(Run("0\n"));  // width 0 there ends the program
}

// The voltage table of the worked loop, whole.
TEST_F(Dialogue, VoltageTable) {
  // After the space come 1.5 mm2, no Rcor and an empty spacing, which means twice the wire
  // diameter, 0.00276 m. In the first row 4xAeff is 4 x 1.263 = 5.05 and W is 5.05 squared x 0.687
  // ohm, about 18.
  EXPECT_FALSE(Run(std::string("v\n") + std::string(kTenByTwenty) + " 1.5\n\n\n"));
  const std::vector<std::string> table = {
      "Afstand per wdg m:",
      "Rver Rcor Rlus  L (uH) Hz-3dB 4xAeff  W k=0.819 20.0 x 10.0 m  1.50 mm2 1.38 mm",
      " 0.7  0.0  0.7  108.73   1005 5.05   18 afstand 1x nom stroom 1.26 amp H= 1.2 m",
      " 0.7  0.0  0.7  197.83    553 2.53    4 0.00276 1x versterker 1 (stereo set)",
      " 0.7  0.0  0.7  197.83    553 2.53    4 idem    1x versterker 2",
      " 1.4  0.0  1.4  395.66    553 2.53    9 0.00276 2x serie",
      " 0.3  0.0  0.3   98.91    553 5.05    9 0.00276 2x parallel",
      " 1.4  0.0  1.4  395.66    553 2.53    9 0.00276 2x serie in 1 kabel",
      " 2.1  0.0  2.1  844.15    388 1.68    6 0.00553 3x serie",
      " 0.2  0.0  0.2   93.78    389 5.05    6 0.00553 3x parallel",
      " 2.1  0.0  2.1  860.78    381 1.68    6 0.00276 3x serie in 1 kabel",
  };
  EXPECT_EQ(Rows(13, 11), table) << Screen();
  EXPECT_EQ(t().Row(24), kKeyLine);  // below the table, not over its last row
  EXPECT_FALSE(Run(" "));
  // The table takes rows 13 to 23, so the next question fits on row 24 without moving it.
  EXPECT_EQ(t().Row(23), table.back());
  EXPECT_EQ(t().Row(24), "Draadopp.  in mm2:");
}

// With a correction resistance: 3 A, Rcor 0.3 ohm, windings as close as the
// wire allows (0.0001 m becomes d). Rcor is split over parallel windings and
// added per winding in series; 4xAeff of 12 overflows its field.
TEST_F(Dialogue, VoltageTableWithCorrectionResistance) {
  // W counts Rcor too: 12 squared x 0.987 ohm gives 142 in the first row. The rows for one cable
  // keep 0.00276 m, whatever spacing is typed for the others.
  EXPECT_FALSE(Run("v\n10\n20\n0\n\n3\n\n 1.5\n.3\n.0001\n"));
  const std::vector<std::string> table = {
      "Afstand per wdg m: .0001",
      "Rver Rcor Rlus  L (uH) Hz-3dB 4xAeff  W k=0.896 20.0 x 10.0 m  1.50 mm2 1.38 mm",
      " 1.0  0.3  0.7  108.73   1444 %12   142 afstand 1x nom stroom 3.00 amp H= 1.2 m",
      " 1.0  0.3  0.7  206.15    762 6.00   36 0.00138 1x versterker 1 (stereo set)",
      " 1.0  0.3  0.7  206.15    762 6.00   36 idem    1x versterker 2",
      " 2.0  0.6  1.4  412.29    762 6.00   71 0.00138 2x serie",
      " 0.5  0.2  0.3  103.07    762 %12    71 0.00138 2x parallel",
      " 2.0  0.6  1.4  395.66    794 6.00   71 0.00276 2x serie in 1 kabel",
      " 3.0  0.9  2.1  894.05    527 4.00   47 0.00276 3x serie",
      " 0.3  0.1  0.2   99.32    527 %12    47 0.00276 3x parallel",
      " 3.0  0.9  2.1  860.78    547 4.00   47 0.00276 3x serie in 1 kabel",
  };
  // Searched for instead of read at a fixed row, because the typed current repeats the report and
  // pushes the table down.
  EXPECT_NE(Find(table), 0) << Screen();
  EXPECT_EQ(t().Row(24), kKeyLine);
}

// The current table with a neighbouring loop 20 m alongside at 0.5 m, windings 0.5 m apart.
TEST_F(Dialogue, CurrentTableWithNeighbour) {
  // The answers in order: amplifier, width, length, coinciding length, distance, height and
  // current, then a space, the wire, an empty voltage that becomes 10 V, and the spacing. Fields
  // stop at 400 mA/m; the last row, with the largest inductance, only reaches 383 at 1 kHz.
  EXPECT_FALSE(Run("a\n10\n20\n20\n.5\n\n\n 1.5\n\n.5\n"));
  const std::vector<std::string> table = {
      "Afstand per wdg m: .5",
      "Berekening L is 1.082 maal door de samenvallende 20.0 m op afstand 0.50000 m",
      "mA/m mA/m <== veldsterkte moet bij 1 kHz 400 mA/m en bij 5 kHz minimaal 71 mA/m",
      "1kHz 5kHz Rlus  L (uH) Hz-3dB 4xAeff  W k=0.247 20.0 x 10.0 m  1.50 mm2 1.38 mm",
      " 400  211  0.7  117.67  15070 5.05   51 afstand 1x max spann  10 Veff  H= 1.2 m",
      " 400  170  1.4  293.40  12029 2.53   25 0.50000 2x serie",
      " 400  340  0.3   73.35  24177 5.05   51 0.50000 2x parallel",
      " 400  117  1.4  428.19   8243 2.53   25 0.00276 2x serie in 1 kabel",
      " 400  147  2.1  509.39  10342 1.68   17 1.00000 3x serie",
      " 400  400  0.2   56.57  31350 5.05   51 1.00000 3x parallel",
      " 383   81  2.1  931.56   5655 1.68   17 0.00276 3x serie in 1 kabel",
  };
  EXPECT_EQ(Rows(13, 11), table) << Screen();
  EXPECT_EQ(t().Row(24), kKeyLine);
}

TEST_F(Dialogue, NeighbourFactorInTheVoltageTable) {
  // A minus sign means opposite current and lowers the inductance: 108.73 x 0.918 gives 99.79, and
  // the cut-off rises from 1005 to 1095 Hz. The value -20 doesn't fit its print field, which the
  // leading percent sign marks.
  EXPECT_FALSE(Run("v\n10\n20\n-20\n.5\n\n\n 1.5\n\n\n"));
  EXPECT_NE(Find({"Berekening L is 0.918 maal door de samenvallende %-20  m op afstand 0.50000 m",
                  "Rver Rcor Rlus  L (uH) Hz-3dB 4xAeff  W k=0.819 20.0 x 10.0 m  1.50 mm2 1.38 mm"}),
            0)
      << Screen();
  EXPECT_NE(LastRowEndingWith("  99.79   1095 5.05   18 afstand 1x nom stroom 1.26 amp H= 1.2 m"), "")
      << Screen();
}

TEST_F(Dialogue, NeighbourDistanceZeroBecomesTwiceTheWire) {
  EXPECT_FALSE(Run("v\n10\n20\n20\n0\n\n\n 1.5\n\n\n"));
  EXPECT_NE(Find({"Berekening L is 1.273 maal door de samenvallende 20.0 m op afstand 0.00276 m"}), 0)
      << Screen();
  // The replacement is stored, not just printed, so the values no longer hold the typed 0.
  EXPECT_FLOAT_EQ(m.distance, 2 * meerwdg::WireData(1.5f, 10, 20).diameter);
}

// The whole perimeter alongside with the opposite current, at twice the wire
// diameter (distance 0): 1 + kn = 1 - 2 k is negative, and the screen says why.
TEST_F(Dialogue, NeighbourCancellingTheLoopGivesNoTable) {
  // With k = 0.819 the factor would be 1 - 2 x 0.819 = -0.638, and a negative inductance has no
  // cut-off frequency to show.
  EXPECT_FALSE(Run("v\n10\n20\n-120\n0\n\n\n 1.5\n\n\n"));
  EXPECT_NE(Find({"Afstand per wdg m:",
                  "GEEN TABEL: de naaste lus ligt te dichtbij of loopt te lang mee (1 + kn <= 0).",
                  "Kies andere waarden, of begin opnieuw met <S>."}),
            0)
      << Screen();
  // The check must come before any output that uses the factor, so neither the factor line nor the
  // table heading may appear.
  EXPECT_EQ(Screen().find("Berekening L"), std::string::npos) << Screen();
  EXPECT_EQ(Screen().find("Rver Rcor"), std::string::npos) << Screen();
  EXPECT_EQ(t().Row(24), kKeyLine);
  EXPECT_FLOAT_EQ(m.distance, 2 * meerwdg::WireData(1.5f, 10, 20).diameter);
  // Half the perimeter alongside leaves 1 - k: a table again.
  EXPECT_FALSE(Run("Sv\n10\n20\n-60\n0\n\n\n 1.5\n\n\n"));
  // The factor is now 1 - 0.819 = 0.181, small but positive, so the table is printed.
  EXPECT_NE(Find({"Berekening L is 0.181 maal door de samenvallende %-60  m op afstand 0.00276 m"}), 0)
      << Screen();
}

// The wire loop's limits: what follows each refused or questioned answer.
TEST(WireLoop, Limits) {
  // Unlike kTenByTwenty, this ends with the space that leaves the key line, so the next character
  // of a case already belongs to the cross-section.
  const std::string tenByTwenty = "v\n10\n20\n0\n\n\n ";
  // The two long loops lie on either side of a limit: 40 by 60 m gives 34.34 ohm and only the wire
  // is asked again, while 40 by 56.7 m gives 33.21 ohm and leads back to the width.
  struct Case {
    std::string name, keys;
    std::vector<std::string> lines;
  } cases[] = {
      {"too thick",
       tenByTwenty + "9\n",
       {"Draadopp.  in mm2: 9", "Niet meer dan 8 mm2", "", "Draadopp.  in mm2:"}},
      {"too thin",
       tenByTwenty + ".05\n",
       {"Draadopp.  in mm2: .05", "Niet minder dan 0.1 mm2", "", "Draadopp.  in mm2:"}},
      {"8 mm2 taken", tenByTwenty + "8\n", {"Draadopp.  in mm2: 8", "Rcor. per lus ohm:"}},
      {"winding above 33.3 ohm",
       "v\n40\n60\n0\n\n\n .1\n",
       {"Draadopp.  in mm2: .1", "FOUT, te dun", "", "Draadopp.  in mm2:"}},
      {"winding between 33 and 33.3 ohm",
       "v\n40\n56.7\n0\n\n\n .1\n",
       {"Draadopp.  in mm2: .1",
        "CONTROLEER DRAAD mm2, LENGTExBREEDTE EN BEGIN OPNIEUW; 1 wdg IS MEER DAN 33 OHM", "",
        "BREEDTE van de ringleiding lus in m :"}},
      {"Rcor too large",
       tenByTwenty + "1.5\n33\n",
       {"Rcor. per lus ohm: 33", "Rcor te groot en/of draad te dun (Rcor+Rlus > 99 ohm)", "",
        "Draadopp.  in mm2:"}},
      {"watts in Rcor",
       tenByTwenty + "1.5\n1\n",
       {"Rcor. per lus ohm: 1",
        "Probeer dunner draad om watts in Rcor te verminderen (bij spanningsversterkers)",
        "Afstand per wdg m:"}},
      {"small Rcor at 3 A",
       "v\n10\n20\n0\n\n3\n\n 1.5\n.3\n",
       {"Rcor. per lus ohm: .3", "Afstand per wdg m:"}},
      {"spacing too wide",
       tenByTwenty + "1.5\n\n10\n",
       {"Afstand per wdg m: 10", "ONNODIG; afstand tussen de wdg mag tot 9.99 m", "Afstand per wdg m:"}},
      {"current amplifier voltage",
       "a\n10\n20\n0\n\n\n 1.5\n",
       {"Draadopp.  in mm2: 1.5", "Max. eff.spanning:"}},
  };
  for (const Case& k : cases) {
    TestConsole t;
    meerwdg::Meerwdg m;
    EXPECT_EQ(RunScene(t, k.keys, [&](con::Console& c) { meerwdg::RunMultiWinding(c, m); }).end,
              SceneEnd::ScriptDry)
        << k.name;
    EXPECT_NE(FindLines(t, k.lines), 0) << k.name << "\n" << con::DumpText(t.con.screen);
  }
}

// Refusal comes after the value is stored, so 33 stays in the state while the wire is asked again.
// The second round repeats the wire with Enter and needs the -1 to set Rcor to 0.
TEST_F(Dialogue, RefusedRcorIsStillRemembered) {
  EXPECT_FALSE(Run("v\n10\n20\n0\n\n\n 1.5\n33\n"));
  EXPECT_FLOAT_EQ(m.rcor, 33);
  EXPECT_FALSE(Run("\n-1\n\n"));  // a negative Rcor is 0
  EXPECT_FLOAT_EQ(m.rcor, 0);
  EXPECT_NE(LastRowEndingWith("afstand 1x nom stroom 1.26 amp H= 1.2 m"), "");
}

TEST_F(Dialogue, CrossSectionAndSpacingAnswers) {
  // Spacing typed 0.5, then kept by empty answers, until -1 ties it to the wire again.
  EXPECT_FALSE(Run("v\n10\n20\n0\n\n\n 1.5\n\n.5\n"));
  // The first 40 characters of a table row hold the figures up to W, so the spacing starts at
  // offset 40. Matching the row's end keeps the 2x serie in 1 kabel row out.
  EXPECT_EQ(LastRowEndingWith("2x serie").substr(40), "0.50000 2x serie");
  EXPECT_FALSE(Run(" \n\n\n"));
  EXPECT_NE(Find({"Rver Rcor Rlus  L (uH) Hz-3dB 4xAeff  W k=0.247 20.0 x 10.0 m  1.50 mm2 1.38 mm"}), 0)
      << Screen();  // an empty cross-section repeats the last one
  EXPECT_EQ(LastRowEndingWith("2x serie").substr(40), "0.50000 2x serie");
  EXPECT_FALSE(Run(" \n\n-1\n"));
  EXPECT_EQ(LastRowEndingWith("2x serie").substr(40), "0.00276 2x serie");
  EXPECT_FALSE(Run(" -1\n\n\n"));  // -1 mm2 is 0.35 mm2, and the spacing follows its diameter
  EXPECT_NE(Find({"Rver Rcor Rlus  L (uH) Hz-3dB 4xAeff  W k=0.833 20.0 x 10.0 m  0.35 mm2 0.67 mm"}), 0)
      << Screen();
  // The diameter for 0.35 mm2 is 0.67 mm, and twice that prints as 0.00134, so the spacing was
  // worked out anew for the thinner wire.
  EXPECT_EQ(LastRowEndingWith("2x serie").substr(40), "0.00134 2x serie");
  // A spacing below the wire diameter is the diameter.
  EXPECT_FALSE(Run(" 1.5\n\n.0001\n"));
  EXPECT_EQ(LastRowEndingWith("2x serie").substr(40), "0.00138 2x serie");
  // The raised value is what is stored, not the typed .0001.
  EXPECT_NEAR(m.spacing, 0.001382f, 5e-7f);
}

// The sides are 0.1 mm and the wire is 1.38 mm thick, so no sensible inductance exists. The
// program must say so in words and must not print the result of an impossible calculation.
TEST_F(Dialogue, LoopTooSmallForTheWire) {
  EXPECT_FALSE(Run("v\n.0001\n.0001\n0\n\n\n 1.5\n\n\n"));
  EXPECT_NE(Find({"Afstand per wdg m:",
                  "GEEN TABEL: de lus is te klein voor deze draad (zelfinductie niet positief).",
                  "Kies dunner draad, of begin opnieuw met <S> en een grotere lus."}),
            0)
      << Screen();
  EXPECT_EQ(t().Row(24), kKeyLine);
  EXPECT_EQ(Screen().find("nan"), std::string::npos);
  EXPECT_EQ(Screen().find("inf"), std::string::npos);
  // The session goes on at the wire question, where a thinner wire can be tried without entering
  // the loop again.
  EXPECT_FALSE(Run(" "));
  EXPECT_EQ(t().Row(24), "Draadopp.  in mm2:");
}

// Here the current is accepted, since its fields can still be computed. The watts need its square:
// (4 x 10^20)^2 is 1.6 x 10^41, beyond the single-precision limit, so the check falls at the
// table.
TEST_F(Dialogue, ValuesBeyondWhatCanBeComputed) {
  // A current of 10^20 A gives watts beyond single precision.
  EXPECT_FALSE(Run("v\n10\n20\n0\n\n1e20\n\n 1.5\n\n\n"));
  EXPECT_NE(Find({"GEEN TABEL: met deze waarden is de tabel niet te berekenen.",
                  "Kies andere waarden, of begin opnieuw met <S>."}),
            0)
      << Screen();
  EXPECT_EQ(t().Row(24), kKeyLine);
  for (std::string_view bad : {"nan", "NAN", "inf", "INF"}) EXPECT_EQ(Screen().find(bad), std::string::npos);

  // A measuring height at which the field per ampere is nothing: no current, the loop again.
  TestConsole t2;
  meerwdg::Meerwdg m2;
  t2.script.Type("v\n10\n20\n0\n1e30\n");
  // The exception is the expected end: the keys run out while the program waits for a new width,
  // and the screen can still be read afterwards.
  EXPECT_THROW(meerwdg::RunMultiWinding(t2.con, m2), con::ScriptExhausted);
  const std::string screen = con::DumpText(t2.con.screen);
  // Rows are joined by line breaks, so three in a row stand for two blank rows. One search thus
  // fixes the texts, their order and the gaps between them.
  EXPECT_NE(screen.find("MEETHOOGTE IN METERS IS ONWAARSCHIJNLIJK\n\n\n"
                        "GEEN STROOM TE BEREKENEN: de lus is te groot of de meethoogte te groot.\n"
                        "Geef de maten van de lus opnieuw.\n\nBREEDTE van de ringleiding lus in m :"),
            std::string::npos)
      << screen;
}

}  // namespace
