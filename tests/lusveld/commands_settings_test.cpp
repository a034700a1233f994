// SPDX-License-Identifier: GPL-3.0-or-later
// The h dialogue with its limits and pause, the sign modes, the quarter turn
// and the bell.
#include "lusveld/commands/settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands_test_fixture.h"
#include "lusveld/commands/computation.h"
#include "support/script.h"

namespace {

using lusveld::Outcome;
using lvtest::DesignTest;

// Rows 1 to 10 of the dialogue, compared as kIntroRows[r - 1]. The blank last entry is row 10,
// which puts the "Meethoogte was" line on row 11; adding or dropping an entry shifts every row
// number used below.
const std::vector<std::string> kIntroRows = {
    "Probeer meer meethoogtes met functie max of mam voor maximum percentage ok !",
    "Tip:neem h die 10% van de lusbreedte is.(Andersom: lusbreedte mag 10 x h zijn).",
    "Dus:een brede lus heeft meer meethoogte nodig voor goede veldsterkteverdeling.",
    "Doe na elke verandering max of mam functie.",
    "",
    "Opgeven van een vast tegenveld (mA/m) bij betonwapening.",
    "Het vaste tegenveld blijft evenredig met de lusstroom maar",
    "moet handmatig worden aangepast bij andere meethoogte,",
    "als de lus op andere afstand van vloer of plafond ligt.",
    "",
};
// Both prompts end in a blank because the typed answer follows directly. Where nothing was typed,
// the expected rows are spelled without that blank, since the compared rows carry no trailing
// blanks.
const std::string kHeightPrompt = "Meethoogte h in meter : ";
const std::string kCounterPrompt = "Nieuw tegenveld (ong 20-50 mA/m) is  : ";

// Row r (1..25) of a screen dump.
std::string DumpRow(const std::string& dump, int r) {
  // Counts lines from 1, like the screen rows. A dump that ends before row r gives "" as well, so
  // an expected "" does not tell a blank row from an absent one.
  std::istringstream in(dump);
  std::string line;
  for (int k = 1; k <= r && std::getline(in, line); ++k) {
    if (k == r) return line;
  }
  return "";
}

class HeightDialogueTest : public DesignTest {
 protected:
  // The computation fills the table first, otherwise TableCleared() would hold before the dialogue
  // had done anything. searchHint is lowered last so that a test can see the dialogue raise it.
  void SetUp() override {
    DesignTest::SetUp();
    ReadLoop();
    lusveld::SetCommand(*lv, "h");
    lv->commandGiven = false;
    ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);  // a whole table
    lv->commandGiven = true;
    lv->design.searchHint = false;
  }
  // The dialogue with the typed answers; the screen as it stood at the pause.
  std::string Ask(const std::string& typed) {
    // Expects exactly one pause and a clock at 5, both counted from the start of the test. A test
    // that calls this again must first empty screensAtDelay and set the clock back to 0.
    script.Type(typed);
    lusveld::AskHeightAndCounterField(*lv);
    EXPECT_EQ(backend->screensAtDelay.size(), 1u);
    EXPECT_FLOAT_EQ(backend->clock, 5);
    // The dialogue wipes the screen after its pause, so its text can only be checked in the dump
    // taken when the pause began.
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(r), "") << "cleared, row " << r;
    // A missing dump gives "" here, as the size check above records a failure but does not stop
    // the function.
    return backend->screensAtDelay.empty() ? "" : backend->screensAtDelay.back();
  }
  // Samples point 1 only, the first one in use, and wants both its mark and its field reset.
  bool TableCleared() const {
    return lv->results.seatMark[1] == lusveld::kNotEvaluated && lv->results.fieldPerAmpere[1] == 0;
  }
};

TEST_F(HeightDialogueTest, NewHeightClearsTheTableAndSaysSo) {
  // 2.5 answers the height question; the bare Enter after it leaves the counter-field at 0.
  const std::string screen = Ask("2.5\n\n");
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(DumpRow(screen, r), kIntroRows[r - 1]) << "row " << r;
  EXPECT_EQ(DumpRow(screen, 11), "Meethoogte was     1.20 m");
  EXPECT_EQ(DumpRow(screen, 12), kHeightPrompt + "2.5");
  EXPECT_EQ(DumpRow(screen, 13), "Alle berekeningen zijn nu uitgewist.");
  EXPECT_EQ(DumpRow(screen, 14), "");
  EXPECT_EQ(DumpRow(screen, 15), "Vaste tegenveld door betonwapening is   0 mA/m");
  EXPECT_EQ(DumpRow(screen, 16), "Nieuw tegenveld (ong 20-50 mA/m) is  :");
  EXPECT_EQ(DumpRow(screen, 17), "Tegenveld is nu   0 mA/m");
  EXPECT_EQ(DumpRow(screen, 18), "");
  EXPECT_FLOAT_EQ(lv->design.measuringHeight, 2.5f);
  EXPECT_TRUE(TableCleared());
  EXPECT_FALSE(lusveld::IsValid(lv->results.state));
  EXPECT_TRUE(lv->design.searchHint);
}

TEST_F(HeightDialogueTest, KeptHeightClearsNothing) {
  // Enter, 0, 999 and text without a number all keep the height. So do 1.2, which is the present
  // height, and -1.2, whose magnitude is the same. 999 is not refused as too large, unlike 35 in
  // the next test.
  for (const char* typed : {"\n\n", "0\n\n", "999\n\n", "hoog\n\n", "1.2\n\n", "-1.2\n\n"}) {
    SCOPED_TRACE(typed);
    backend->screensAtDelay.clear();
    backend->clock = 0;
    const std::string screen = Ask(typed);
    EXPECT_EQ(DumpRow(screen, 13), "Meethoogte is nu   1.20 m");
    EXPECT_FLOAT_EQ(lv->design.measuringHeight, 1.2f);
    EXPECT_FALSE(TableCleared());
    EXPECT_FALSE(lv->design.searchHint);
  }
}

TEST_F(HeightDialogueTest, HeightAbove30IsAskedAgain) {
  // The exception leaves the dialogue at the repeated question, so the live screen can be read
  // here instead of a dump.
  script.Type("35\n");  // and no second answer: the question waits
  EXPECT_THROW(lusveld::AskHeightAndCounterField(*lv), con::ScriptExhausted);
  EXPECT_EQ(Row(11), "Meethoogte was     1.20 m");
  EXPECT_EQ(Row(12), "Meethoogte h in meter :");  // the refused answer wiped
  EXPECT_EQ(Row(13), "h mag niet te groot zijn");
  EXPECT_FLOAT_EQ(lv->design.measuringHeight, 1.2f);

  // The clock needs no reset this time: the dialogue above was broken off before its pause, so it
  // still stands at 0.
  backend->screensAtDelay.clear();
  const std::string screen = Ask("-35\n30\n\n");  // the magnitude counts; 30 is the limit
  EXPECT_EQ(DumpRow(screen, 12), kHeightPrompt + "30");
  EXPECT_FLOAT_EQ(lv->design.measuringHeight, 30);
}

TEST_F(HeightDialogueTest, CounterField999AsksAgainAndAbove60Warns) {
  // Enter keeps the height, 999 brings the counter-field question back, and 40 is taken. Row 16
  // then shows only the 40.
  std::string screen = Ask("\n999\n40\n");
  EXPECT_EQ(DumpRow(screen, 16), kCounterPrompt + "40");
  EXPECT_EQ(DumpRow(screen, 17), "Tegenveld is nu  40 mA/m");
  EXPECT_FLOAT_EQ(lv->design.counterField, 40);
  EXPECT_FALSE(TableCleared());  // a counter-field alone clears nothing

  backend->screensAtDelay.clear();
  backend->clock = 0;
  // Same design as before, so the dialogue now reports the 40 just set as the present
  // counter-field.
  screen = Ask("\n75\n");
  EXPECT_EQ(DumpRow(screen, 15), "Vaste tegenveld door betonwapening is  40 mA/m");
  EXPECT_EQ(DumpRow(screen, 17), "Tegenveld is nu  75 mA/m");
  EXPECT_EQ(DumpRow(screen, 18), "Tegenveld mag niet te groot zijn");
  EXPECT_FLOAT_EQ(lv->design.counterField, 75);  // the warning does not refuse

  backend->screensAtDelay.clear();
  backend->clock = 0;
  Ask("\n\n");  // empty keeps it
  EXPECT_FLOAT_EQ(lv->design.counterField, 75);
}

using SettingsTest = DesignTest;

TEST_F(SettingsTest, RotTurnsTheSquareAQuarterClockwiseAndShiftsItBack) {
  ReadLoop("0,0\r\n0,10\r\n10,10\r\n10,0\r\n0,0\r\n999,999\r\n");
  ASSERT_TRUE(lusveld::RotateDrawing(*lv));
  const auto& rows = lv->loop.rows;
  // A point (x, y) goes to (y, -x), and adding the side of 10 brings it back above zero: (0,0)
  // becomes (0,10) and (10,10) becomes (10,0). The closing 999,999 row must not turn along.
  const float expected[][2] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}, {999, 999}};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_FLOAT_EQ(rows[k].x, expected[k - 1][0]) << "row " << k;
    EXPECT_FLOAT_EQ(rows[k].y, expected[k - 1][1]) << "row " << k;
  }
  EXPECT_EQ(lv->design.rotationAngle, 90);
  EXPECT_EQ(lv->results.state, lusveld::TableState::cleared);
}

// With unequal sides the shift alternates between 5 and 12. The first corner runs (0,0), (0,5),
// (5,12), (12,0) and back to (0,0), so a shift by the wrong side would show. The angle returns to
// 0 rather than 360.
TEST_F(SettingsTest, FourTurnsBringTheRectangleBack) {
  ReadLoop();
  for (int turn = 1; turn <= 4; ++turn) ASSERT_TRUE(lusveld::RotateDrawing(*lv));
  const float expected[][2] = {{0, 0}, {0, 12}, {5, 12}, {5, 0}, {0, 0}, {999, 999}};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_FLOAT_EQ(lv->loop.rows[k].x, expected[k - 1][0]) << "row " << k;
    EXPECT_FLOAT_EQ(lv->loop.rows[k].y, expected[k - 1][1]) << "row " << k;
  }
  EXPECT_EQ(lv->design.rotationAngle, 0);
}

TEST_F(SettingsTest, SignModeShowsItsLineBelowTheTitle) {
  lusveld::SetCommand(*lv, "abs");
  lusveld::SetFieldSignMode(*lv);
  ExpectTitleScreen();
  EXPECT_TRUE(lv->design.absoluteMode);
  EXPECT_EQ(Row(21), "NU alle + en - veldsterktes(alleen in de eventueel aanwezige stoelvakken)");
  lusveld::SetCommand(*lv, "nor");
  lusveld::SetFieldSignMode(*lv);
  // FullRow keeps the trailing blanks: 63 characters of text and 17 blanks make the full 80, so
  // nothing of the longer abs line may remain.
  EXPECT_FALSE(lv->design.absoluteMode);
  EXPECT_EQ(FullRow(21),
            "NU alleen + veldsterktes. Kijk ook eens met negatieve stroom ! " + std::string(17, ' '));
  EXPECT_EQ(Row(8), "");
}

TEST_F(SettingsTest, BeepRingsTwiceOnlyWhenSwitchedOn) {
  lusveld::ToggleBeep(*lv);
  EXPECT_TRUE(lv->design.beepOn);
  EXPECT_EQ(script.beeps, 2);
  // The count runs on from the first toggle, so staying at 2 means that switching off is silent.
  lusveld::ToggleBeep(*lv);
  EXPECT_FALSE(lv->design.beepOn);
  EXPECT_EQ(script.beeps, 2);
}

}  // namespace
