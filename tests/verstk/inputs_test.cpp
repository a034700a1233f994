// SPDX-License-Identifier: GPL-3.0-or-later
// The log intake, the start screen and the parameter menu with its editors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "verstk_support.h"

namespace {

using namespace verstk_test;
using verstk::Verstk;

// Row texts from row 1 on. With seven entries the banner ends at row 7, which is why the Ctrl-C
// test looks for blanks from row 8.
const std::vector<std::string> kBannerRows = {
    "     VERSTK.EXE-  De berekening is incl. reserve wattage (zie Parameters).",
    "▒▒▒  Nominale lusstroom en lusomtrek afkomstig van LUSVELD.      (Werkgr.RL)▒▒▒",
    "▒W▒  Bereken VERSTERKER(voed.spanning V==),Rcorr.,wattage bij 400 mA/m.     ▒▒▒",
    "▒B▒  Draaddikte ZELF NAAR WENS veranderen. Let op watt in Rcorr(=dun draad).▒▒▒",
    "▒R▒  Draad afstand bij 2 wdg parallel is 2.5 m===>Probeer dan dikker draad !▒▒▒",
    "▒K▒  Trafo niet nodig als men kantelpunt varieert.Lees het (P)arameter menu.▒▒▒",
    "▒▒▒  L bij N wdg: LxNx(1+(N-1)x0.829).  Aanpassing op Rringl+Rcorr (niet Z).▒▒▒",
};
// The blank at the end belongs to the prompt: the answer is echoed behind it, as in kKindPrompt +
// "V". A row read back with Row() has no blanks at its end, so a bare prompt is compared through
// Trimmed.
const std::string kKindPrompt = "Spanningsversterker V of stroomversterker A : ";
const std::string kMenuPrompt = "                              P=Parameters  : ";
// After 71 blanks the nine characters of "ok? j/n ▓" fill columns 72 to 80, so the blinking mark
// stands in the last column of the row.
const std::string kOkRow = Spaces(71) + "ok? j/n ▓";

class LogIntake : public InFolder {};

// The first number of the line is not kept; the next three become current, circumference and
// measuring height, in that order. Reading stops at the first field that is absent or no number,
// and what came before stays: "95,2.5" leaves 2.5 A with logRead false. 1e39 is beyond a float
// (about 3.4e38) and counts as unreadable, while -34 is taken as it is. Lines after the first have
// no effect.
TEST_F(LogIntake, WhatTheFileGives) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
    bool read;
    float i1, u, hm;
  } cases[] = {
      {"no log", nullptr, false, 0, 0, 0},
      {"empty", "", false, 0, 0, 0},
      {"cut short", "95,2.5", false, 2.5f, 0, 0},
      {"text for the current", "95,abc,34,1.2\r\n", false, 0, 0, 0},
      {"text for the height", "95,2.5,34,hoog\r\n", false, 2.5f, 34, 0},
      {"full log", "95,2.5,34,1.2\r\n2,3,4,5\r\n999,999,999,999\r\n", true, 2.5f, 34, 1.2f},
      {"short form", "999,1,34,1.2\r\n", true, 1, 34, 1.2f},
      {"line ends only LF", "95,2.5,34,1.2\n", true, 2.5f, 34, 1.2f},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "95,2.5,34,1.2\r\n",
       true, 2.5f, 34, 1.2f},
      {"absurd values", "95,10000,-34,1.2\r\n", true, 10000, -34, 1.2f},
      {"overflowing number", "95,1e39,34,1.2\r\n", false, 0, 0, 0},
  };
  for (const Case& k : cases) {
    // A log left by the case before would be read by a case that writes none, so the result would
    // depend on the order of the table.
    std::filesystem::remove("lusveld.log");
    if (k.content) WriteLog(k.content);
    Verstk v;
    verstk::InitialiseVerstk(v);
    verstk::ReadLoopLog(v);
    EXPECT_EQ(v.logRead, k.read) << k.name;
    EXPECT_FLOAT_EQ(v.loopCurrent, k.i1) << k.name;
    EXPECT_FLOAT_EQ(v.circumference, k.u) << k.name;
    EXPECT_FLOAT_EQ(v.measuringHeight, k.hm) << k.name;
  }
}

// Where file names are case-sensitive, LUSVELD.LOG and lusveld.log are different files, so opening
// the lower-case name alone would leave logRead false here.
TEST_F(LogIntake, NameInAnyLetterCase) {
  WriteLog("95,2.5,34,1.2\r\n", "LUSVELD.LOG");
  Verstk v;
  verstk::InitialiseVerstk(v);
  verstk::ReadLoopLog(v);
  EXPECT_TRUE(v.logRead);
  EXPECT_FLOAT_EQ(v.circumference, 34);
}

class StartScreen : public InFolder {};

TEST_F(StartScreen, WithLogShowsValuesAndAsks) {
  WriteLog("95,2.5,34,1.2\r\n");
  ProgramRun run;
  verstk::ReadLoopLog(run.v);
  // The log has supplied both loop values, so the first key already answers the kind question.
  run.Go("V\n");  // stops at the menu question
  ExpectRows(run.t, 1, kBannerRows);
  // Counted from row 8: the loop values come on row 10, the kind question on 12 and the menu
  // question on 14, with blank rows between them.
  ExpectRows(run.t, 8,
             {"", "", "Lusstroom voor 1 winding in amp : 2.50    Lus omtrek (1x rond gaand) m : 34.0", "",
              kKindPrompt + "V", "", kMenuPrompt, ""});
}

TEST_F(StartScreen, WithoutLogEntryMode) {
  ProgramRun asking;
  verstk::ReadLoopLog(asking.v);
  // Enter alone is a valid answer and keeps the value shown, even a 0; the check on a usable loop
  // does not happen at this question.
  asking.Go("\n");  // keeps I1 at 0; stops at the circumference
  EXPECT_EQ(asking.Row(10), "Lusstroom voor 1 winding in amp : 0.00    Lus omtrek (1x rond gaand) m :  0.0");
  // The first prompt takes 34 columns, its value 4 and the gap 4; the second prompt takes 31. That
  // makes 73, so the circumference is typed from column 74.
  EXPECT_EQ(asking.t.con.screen.column, 74);  // behind the prompt

  ProgramRun typed;
  verstk::ReadLoopLog(typed.v);
  typed.Go("2.5\n34\nV\n");
  EXPECT_EQ(typed.Row(10), "Lusstroom voor 1 winding in amp : 2.50    Lus omtrek (1x rond gaand) m : 34.0");
  EXPECT_FLOAT_EQ(typed.v.loopCurrent, 2.5f);
  EXPECT_FLOAT_EQ(typed.v.circumference, 34);
}

// Ctrl-C at a question of the start screen or of the menu ends the program as
// the stop keys of "ok?" do: the banner alone, status 0.
TEST_F(StartScreen, CtrlCAtAQuestionEndsTheProgramAfterTheBanner) {
  // The first script breaks off halfway through a number. The second answers both loop values and
  // the kind, opens the menu with P, refuses the shown values with n and breaks off in the reserve
  // field.
  for (const char* keys : {"2.\x03", "2.5\n34\nV\nP\nn5\x03"}) {
    ProgramRun run;
    verstk::ReadLoopLog(run.v);  // no log: the loop values are asked
    run.Go(keys);
    EXPECT_EQ(run.ended, SceneEnd::Exit) << keys;
    ExpectRows(run.t, 1, kBannerRows);
    // Prompts, half-typed numbers and menu rows must all be gone, down to the last of the 25 rows.
    for (int r = 8; r <= 25; ++r) EXPECT_EQ(run.Row(r), "") << "row " << r;
  }
}

// "2.50000" fills columns 35 to 41, but the value is shown again as 2.50 in 35 to 38. The three
// surplus zeros would stay in the gap before the second prompt if they were not wiped. The second
// answer is nine characters from column 74, more than the row has left.
TEST_F(StartScreen, LongAnswersLeaveNoDigitsBehind) {
  ProgramRun run;
  run.Go("2.50000\n34.000000\nV\n");
  EXPECT_EQ(run.Row(10), "Lusstroom voor 1 winding in amp : 2.50    Lus omtrek (1x rond gaand) m : 34.0");
}

TEST_F(StartScreen, TypedAnswerStandsAloneInTheField) {
  // "57" over the shown 0.00: the field shows only what is typed, not "5700".
  ProgramRun typing;
  // Without Enter the script runs dry inside the field, so the row is seen in the middle of
  // typing, before the circumference prompt is written.
  typing.Go("57");
  EXPECT_EQ(typing.Row(10), "Lusstroom voor 1 winding in amp : 57");
  // Until something is typed the value shown stays.
  ProgramRun waiting;
  waiting.Loop(2.5f, 34);
  // Loop values are present, so without the negative wait the current would not be asked and there
  // would be no waiting field to look at.
  waiting.v.p.wait = -1;
  waiting.Go("");
  EXPECT_EQ(waiting.Row(10), "Lusstroom voor 1 winding in amp : 2.50");
}

// A number cut off at the comma would give 1 and 34, which differ from the expected values in both
// the variables and the row.
TEST_F(StartScreen, DecimalCommaIsAPoint) {
  ProgramRun run;
  run.Go("1,2\n34,5\nV\n");
  EXPECT_FLOAT_EQ(run.v.loopCurrent, 1.2f);
  EXPECT_FLOAT_EQ(run.v.circumference, 34.5f);
  EXPECT_EQ(run.Row(10), "Lusstroom voor 1 winding in amp : 1.20    Lus omtrek (1x rond gaand) m : 34.5");
}

// A negative wait asks for the loop values although they are known. Otherwise the 3 would go to
// the kind question and the current would stay 2.5.
TEST_F(StartScreen, NegativeWaitMeansEntryMode) {
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.v.p.wait = -1;
  run.Go("3\n");
  EXPECT_FLOAT_EQ(run.v.loopCurrent, 3);
  EXPECT_EQ(run.t.con.screen.column, 74);  // asking the circumference
}

// V and U choose the voltage amplifier; A, I, C and J the current amplifier, in either letter case
// where both are tried. A doubled letter or a blank behind it still counts, but "Vx" is refused,
// so the first letter alone does not decide.
TEST_F(StartScreen, AmplifierKindAnswers) {
  struct Case {
    const char* answer;
    char kind;  // 0: asked again
  } cases[] = {{"v", 'V'},  {"U", 'V'},  {"vV", 'V'}, {"a", 'A'}, {"I", 'A'}, {"c", 'A'}, {"j", 'A'},
               {"aA", 'A'}, {"J ", 'A'}, {"x", 0},    {" ", 0},   {"", 0},    {"Vx", 0}};
  for (const Case& k : cases) {
    ProgramRun run;
    run.Loop(2.5f, 34);
    // A repeated question is answered with a, so a wrong default shows.
    run.t.script.Type(std::string(k.answer) + "\n");
    if (!k.kind) run.t.script.Type("a\n");
    // This Enter answers the menu question with no, so the start screen returns.
    run.t.script.Type("\n");
    verstk::RunStartScreen(run.t.con, run.v);
    EXPECT_EQ(run.v.kind, k.kind ? k.kind : 'A') << "[" << k.answer << "]";
    // An empty script shows that the question was asked the right number of times. If "Vx" were
    // accepted, the "a" meant for the repeat would go to the menu question and the last Enter
    // would be left over.
    EXPECT_TRUE(run.t.script.keys.empty()) << "[" << k.answer << "]";
  }
}

TEST_F(StartScreen, RepeatedQuestionStandsAlone) {
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.Go("xyz\n");
  // The refused "xyz" is wiped and the question is put again on its own row, not on the one below.
  EXPECT_EQ(run.Row(12), Trimmed(kKindPrompt));
  EXPECT_EQ(run.Row(13), "");
}

TEST_F(StartScreen, MenuQuestionAnswers) {
  struct Case {
    const char* answer;
    bool menu;
  } cases[] = {{"p", true},  {"P", true}, {"ja", true}, {"JA", true}, {"J", true},
               {"n", false}, {"", false}, {" ", false}, {"x", false}};
  for (const Case& k : cases) {
    ProgramRun run;
    run.Loop(2.5f, 34);
    // The j has no Enter behind it because "ok?" takes a single key, unlike the questions of the
    // start screen, which take a line.
    run.t.script.Type(std::string("V\n") + k.answer + "\nj");
    verstk::RunStartScreen(run.t.con, run.v);
    // The menu's "ok?" takes the j; without the menu it is left over.
    EXPECT_EQ(run.t.script.keys.empty(), k.menu) << "[" << k.answer << "]";
    // The starting indices hold on both paths, with and without the menu: W = -2, 5 kHz and the
    // thickest wire, 8 mm2.
    EXPECT_EQ(run.v.windingIndex, 1);
    EXPECT_EQ(run.v.cornerIndex, 1);
    EXPECT_EQ(run.v.wireIndex, 12);
    // DumpText gives one line end per row, so 25 of them and nothing else is a blank screen, ready
    // for the design to be drawn.
    EXPECT_EQ(con::DumpText(run.t.con.screen), std::string(25, '\n'));
  }
}

// The run is a member, so a test can set parameters before it calls Menu and look at the screen
// and the values afterwards. The kind has to be set before the menu runs, since it decides which
// rows appear.
class ParameterMenu : public InFolder {
 protected:
  // The menu for the kind on keys; the script runs dry at "ok?" unless it ends.
  void Menu(char kind, const std::string& keys) {
    run.v.kind = kind;
    const SceneEnd end =
        RunScene(run.t, keys, [this](con::Console& c) { verstk::RunParameterMenu(c, run.v); }).end;
    // A fatal assertion in a helper leaves the helper, not the test that called it; the test goes
    // on with returned still false.
    ASSERT_NE(end, SceneEnd::Exit);
    returned = end == SceneEnd::Returned;
  }
  ProgramRun run;
  bool returned = false;
};

// Five rows, so the parameter fields begin at row 6, where the tests below start comparing.
const std::vector<std::string> kMenuHeading = {
    "BIJZONDERE PARAMETERS VOOR DE RINGLEIDING met PRINTSCREEN BIJ DE BEREKENING",
    "Kantelfreq. 1.25 kHz is kwal. goede cassetterec., 3.5 kHz is van FM zender.",
    "Neem toevoerdraad van 2.5 mm2 of extra reserve wattage. Zie VERSTK.DOC.",
    "Om hieronder het getal 0 in te kunnen voeren typt men 0.0001",
    "     ,,      de rubriek ongewijzigd te laten typt men de <Enter> toets.",
};

// Without keys the menu shows its values and waits at "ok?" on row 23. TRAFO is 2, so row 8, the
// place of the transformer loss, stays blank.
TEST_F(ParameterMenu, ShowOnlyVoltage) {
  Menu('V', "");
  ExpectRows(run.t, 1, kMenuHeading);
  ExpectRows(run.t, 6,
             {
                 "Versterker reserve wattage in %         :  100",
                 "Met trafo berekenen=1,zonder=2          :  2",
                 "",
                 "",
                 "",
                 "Afstand tussen 2 parallelle lusdraden(m):  0.00",
                 "",
                 "L correctiefaktor >1=meer L,<1=minder L :  1.00",
                 "Rlus correctiefaktor >1=meer R,<1=minder:  1.00",
                 "Spann.verst. interne kantelp.cor=1 ext=2:  2",
                 "Spann.verst. uitgangs impedantie        :    4.0",
                 "Spann.verst. eff. uitgangsvermogen(watt):   42.3",  // 42.25 through ###.#
                 "Wachttijd berek. in sec; negatief=trace :    0.00",
                 "vrije tekst onderste regel=>",
                 kBottomRow,
                 "",
                 "",
                 kOkRow,
                 "",
                 "",
             });
}

// The rows have fixed places for both kinds: those that concern the voltage amplifier are left
// blank, and row 17 carries the maximum output voltage instead of the output power.
TEST_F(ParameterMenu, ShowOnlyCurrent) {
  run.v.p.trafo = 1;  // a transformer setting plays no part here
  Menu('A', "");
  ExpectRows(run.t, 6,
             {
                 "Versterker reserve wattage in %         :  100",
                 "",
                 "",
                 "",
                 "",
                 "Afstand tussen 2 parallelle lusdraden(m):  0.00",
                 "",
                 "L correctiefaktor >1=meer L,<1=minder L :  1.00",
                 "Rlus correctiefaktor >1=meer R,<1=minder:  1.00",
                 "",
                 "",
                 "Stroomverst. max.onbel.eff.uitg.spanning:   13.0",
                 "Wachttijd berek. in sec; negatief=trace :    0.00",
             });
}

// A refused number uses up one line of the script and the same field is asked again. The answers
// are therefore tied to their order: were -51 accepted, -50 would go to TRAFO and the answers
// after it would slip too.
TEST_F(ParameterMenu, EditWithRulesAndRepeats) {
  Menu('V',
       "n"
       "-51\n-50\n"    // RES: -51 asked again, -50 taken
       "3\n1\n"        // TRAFO: 3 asked again, 1 taken, so TLOSS is asked
       "51\n-1\n50\n"  // TLOSS: 51 and -1 asked again, 50 taken
       "-2.5\n"        // DIST: magnitude
       "\n"            // LCF kept
       "x\n"           // RCF: no number, kept
       "2\n"           // CORR
       "-8\n"          // ZOUT: magnitude
       "100\n"         // PAMP
       "-1\n"          // WAIT: as typed
       "\n");          // bottom text kept
  // After the edit pass "ok?" is asked once more, and the script ends there.
  EXPECT_FALSE(returned);
  const verstk::Parameters& p = run.v.p;
  EXPECT_EQ(p.reserve, -50);
  EXPECT_EQ(p.trafo, 1);
  EXPECT_EQ(p.trafoLoss, 50);
  EXPECT_FLOAT_EQ(p.distance, 2.5f);
  EXPECT_EQ(p.inductanceFactor, 1);
  EXPECT_EQ(p.resistanceFactor, 1);
  EXPECT_EQ(p.correction, 2);
  EXPECT_EQ(p.outputImpedance, 8);
  EXPECT_EQ(p.amplifierPower, 100);
  EXPECT_EQ(p.wait, -1);
  ExpectRows(run.t, 6,
             {
                 "Versterker reserve wattage in %         :  -50",
                 "Met trafo berekenen=1,zonder=2          :  1",
                 "    trafo wattage verlies in %          :   50",
                 "",
                 "",
                 "Afstand tussen 2 parallelle lusdraden(m):  2.50",
                 "",
                 "L correctiefaktor >1=meer L,<1=minder L :  1.00",
                 "Rlus correctiefaktor >1=meer R,<1=minder:  1.00",
                 "Spann.verst. interne kantelp.cor=1 ext=2:  2",
                 "Spann.verst. uitgangs impedantie        :    8.0",
                 "Spann.verst. eff. uitgangsvermogen(watt):  100.0",
                 "Wachttijd berek. in sec; negatief=trace :   -1.00",
                 "vrije tekst onderste regel=>",
                 kBottomRow,
                 kBottomRow,
             });
  EXPECT_EQ(run.Row(23), Spaces(71) + "ok? j/n ▓");
}

TEST_F(ParameterMenu, TinyDistanceIsNone) {
  run.v.p.distance = 1;
  Menu('A', "n\n0.0005\n");  // RES kept, DIST 0.0005
  // The value is checked apart from the row, because 0.0005 would be shown as 0.00 even if it were
  // stored unchanged. The start value of 1 shows that the answer was taken and not skipped.
  EXPECT_EQ(run.v.p.distance, 0);
  EXPECT_EQ(run.Row(11), "Afstand tussen 2 parallelle lusdraden(m):  0.00");
}

TEST_F(ParameterMenu, EditFieldShowsMaskWhileAsking) {
  Menu('V', "n");
  EXPECT_EQ(run.Row(6), "Versterker reserve wattage in %         :  ###");
  // The label with its colon and blanks takes 43 columns; the cursor waits on the first character
  // of the mask.
  EXPECT_EQ(run.t.con.screen.column, 44);
  // The first typed character takes the mask's place.
  ProgramRun typing;
  typing.v.kind = 'V';
  typing.t.script.Type("n5");
  // Called without RunScene, so the exception of the empty script comes through to the test.
  EXPECT_THROW(verstk::RunParameterMenu(typing.t.con, typing.v), con::ScriptExhausted);
  EXPECT_EQ(typing.Row(6), "Versterker reserve wattage in %         :  5");
}

TEST_F(ParameterMenu, TransformerOffBlanksLossRow) {
  run.v.p.trafo = 1;
  // The show pass has the loss row; in the edit pass TRAFO becomes 2 and the
  // row goes, the script running dry at DIST.
  Menu('V', "n\n2\n");
  EXPECT_EQ(run.Row(7), "Met trafo berekenen=1,zonder=2          :  2");
  EXPECT_EQ(run.Row(8), "");
  // The mask on the distance row shows that this is the next question, so the loss was not asked.
  EXPECT_EQ(run.Row(11), "Afstand tussen 2 parallelle lusdraden(m):  #.##");
}

TEST_F(ParameterMenu, RefusedAndAcceptedPasses) {
  // n: edit pass; nine rows and the text kept; y accepts like j and clears the screen.
  Menu('V', std::string("n") + std::string(10, '\n') + "y");
  EXPECT_TRUE(returned);
  // EditTextLine asks for text while this flag is set, so accepting the values has to leave it
  // off.
  EXPECT_FALSE(run.v.menuEditing);
  EXPECT_EQ(con::DumpText(run.t.con.screen), std::string(25, '\n'));
}

// The n after the first text starts a second edit pass, in which Enter keeps the text. What is
// kept must be the newly typed line, not the one from before the menu.
TEST_F(ParameterMenu, BottomTextReplacedOrKept) {
  // Nine rows with TRAFO 2, then the text line.
  Menu('V', std::string("n") + std::string(9, '\n') + "Zaal De Harmonie\nn" + std::string(9, '\n') + "\nj");
  EXPECT_TRUE(returned);
  EXPECT_EQ(run.v.bottomText, "Zaal De Harmonie");
}

class TextLine : public InFolder {};

TEST_F(TextLine, BarLengthRuleAndBell) {
  ProgramRun run;
  run.v.menuEditing = true;
  // 11 characters for a field of 10
  EXPECT_EQ(RunScene(run.t, "abcdefghijk\n",
                     [&](con::Console& c) { verstk::EditTextLine(c, run.v, 21, "oud", 10); })
                .end,
            SceneEnd::ScriptDry);
  // One beep for one refusal; the repeated question itself makes no sound.
  EXPECT_EQ(run.t.script.beeps, 1);
  EXPECT_EQ(run.Row(21), "▓▓▓▓▓▓▓▓▓▓");  // the bar again, waiting
  EXPECT_EQ(run.t.con.screen.column, 1);

  ProgramRun ok;
  ok.v.menuEditing = true;
  ok.t.script.Type("kort\n");
  EXPECT_EQ(verstk::EditTextLine(ok.t.con, ok.v, 21, "oud", 10), "kort");
  // Four letters over a bar of ten blocks: the other six have to be wiped.
  EXPECT_EQ(ok.Row(21), "kort");

  ProgramRun keep;
  keep.v.menuEditing = true;
  keep.t.script.Type("\n");
  EXPECT_EQ(verstk::EditTextLine(keep.t.con, keep.v, 21, "oud", 10), "oud");
  EXPECT_EQ(keep.Row(21), "oud");

  // With menuEditing off the old text comes back at once: no key is read, which would throw on
  // this empty script, and no bar is drawn.
  ProgramRun show;
  EXPECT_EQ(verstk::EditTextLine(show.t.con, show.v, 21, "oud", 10), "oud");
  EXPECT_EQ(show.Row(21), "");
}

TEST_F(TextLine, EightyCharactersFitAndEightyOneAreRefused) {
  std::string eighty;
  // The letters run through the alphabet, so a lost or shifted character would show in the
  // comparison.
  for (int k = 0; k < 80; ++k) eighty += static_cast<char>('a' + k % 26);
  ProgramRun full;
  full.v.menuEditing = true;
  full.t.script.Type(eighty + "\n");
  EXPECT_EQ(verstk::EditTextLine(full.t.con, full.v, 21, "oud", 80), eighty);
  EXPECT_EQ(full.Row(21), eighty);
  EXPECT_EQ(full.t.script.beeps, 0);

  ProgramRun over;
  over.v.menuEditing = true;
  over.t.script.Type(eighty + "z\n");
  // After the refusal the line is asked again with no keys left, so the exception is the expected
  // way out here.
  try {
    verstk::EditTextLine(over.t.con, over.v, 21, "oud", 80);
  } catch (const con::ScriptExhausted&) {
  }
  EXPECT_EQ(over.t.script.beeps, 1);  // refused by the length rule, not cut
  std::string bar;
  // The block is more than one byte in UTF-8, so the bar is built from strings and not from a
  // repeated char.
  for (int k = 0; k < 80; ++k) bar += "▓";
  EXPECT_EQ(over.Row(21), bar);  // asked again
  // The 81st character must not run on to the next row.
  EXPECT_EQ(over.Row(22), "");
}

TEST_F(TextLine, BarOfTheMenuIsEightyBlocks) {
  ProgramRun run;
  run.v.menuEditing = true;
  EXPECT_EQ(RunScene(run.t, "", [&](con::Console& c) { verstk::EditTextLine(c, run.v, 21, "oud", 80); }).end,
            SceneEnd::ScriptDry);
  std::string bar;
  for (int k = 0; k < 80; ++k) bar += "▓";
  EXPECT_EQ(run.Row(21), bar);
}

class OkPrompt : public InFolder {};

// The first key with a meaning decides, without Enter; x, a blank and Enter itself are passed
// over, as "x j" and "\nn" show. The stop keys do not return but throw ProgramExit.
TEST_F(OkPrompt, KeysAndAnswers) {
  struct Case {
    const char* keys;
    int answer;  // 1 accepted, 0 refused, -1 program ended
  } cases[] = {{"j", 1},   {"J", 1},   {"y", 1},  {"Y", 1},  {"o", 1},  {"O", 1},  {"n", 0},    {"N", 0},
               {"x j", 1}, {"\nn", 0}, {"e", -1}, {"E", -1}, {"q", -1}, {"Q", -1}, {"\x1b", -1}};
  for (const Case& k : cases) {
    ProgramRun run;
    run.t.script.Type(k.keys);
    // A value outside the table, so that a case without an outcome cannot pass as one.
    int answer = -2;
    try {
      answer = verstk::AskOk(run.t.con, run.v) ? 1 : 0;
    } catch (const con::ProgramExit& e) {
      answer = -1;
      EXPECT_EQ(e.status, 0);
      ExpectRows(run.t, 1, kBannerRows);
    }
    EXPECT_EQ(answer, k.answer) << k.keys;
    if (answer == 0) {
      // Refusing wipes "j/n" and the mark but leaves "ok?" standing.
      EXPECT_EQ(run.Row(23), Spaces(71) + "ok?");
    }
    if (answer == 1) {
      EXPECT_EQ(con::DumpText(run.t.con.screen), std::string(25, '\n'));
    }
  }
  // A function key is no answer.
  ProgramRun run;
  run.t.script.Key(con::ExtendedKey(59)).Type("j");
  EXPECT_TRUE(verstk::AskOk(run.t.con, run.v));
}

// The count is kept in the program state, so the blinking goes on from one question to the next.
// Each script here gives two polls: the first reads the x and ignores it, the second shows its
// mark and finds no key. The count has moved on before that read fails, hence 251 after a start at
// 249.
TEST_F(OkPrompt, BlinkingMarkCountsPolls) {
  ProgramRun run;
  run.v.okPolls = 249;
  EXPECT_EQ(RunScene(run.t, "x", [&](con::Console& c) { verstk::AskOk(c, run.v); }).end, SceneEnd::ScriptDry);
  // Poll 249 showed the dark mark, poll 250 the light one.
  EXPECT_EQ(run.Row(23), Spaces(71) + "ok? j/n ░");
  EXPECT_EQ(run.v.okPolls, 251);

  ProgramRun wrap;
  // 500 is the last count before it starts again at 0, so a full round is 501 polls.
  wrap.v.okPolls = 500;
  EXPECT_EQ(RunScene(wrap.t, "x", [&](con::Console& c) { verstk::AskOk(c, wrap.v); }).end,
            SceneEnd::ScriptDry);
  EXPECT_EQ(wrap.Row(23), Spaces(71) + "ok? j/n ▓");  // 500, then 0
  EXPECT_EQ(wrap.v.okPolls, 1);
}

}  // namespace
