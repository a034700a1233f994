// SPDX-License-Identifier: GPL-3.0-or-later
// The load, join and save dialogues and the rows of the command loop that
// run them: the questions and messages, the extension and existence tests,
// joining with +, - and &, the answers of save, and typed names that must
// stay file names.
#include "lusveld/commands/dialogues.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands_test_fixture.h"
#include "lusveld/commands/commandloop.h"
#include "lusveld/commands/computation.h"
#include "lusveld/commands/logfile.h"
#include "support/script.h"

namespace {

using lusveld::TableState;
using lvtest::DesignTest;

const std::vector<std::string> kLoadRows = {
    "                       OMSCHRIJVING VAN DE load OPDRACHT.",
    "Met deze opdracht wordt de (eerste) lusfile naam voor de berekening ingevoerd.",
    "Als men lussen wil toevoegen (meer versterkers) dan erna join opdracht geven.",
    "Als men geen filenaam opgeeft, wordt het file LUSVELD.LUS gebruikt.",
    "De load opdracht overschrijft vorige gegevens in LUSVELD.LUS en -.LOG file.",
    "Bepaal stroom (met functie max of mam, NIET VERGETEN na load (of join!)).",
};
const std::vector<std::string> kJoinRows = {
    "             OMSCHRIJVING VAN DE join VERWERKINGS OPDRACHT: + - &",
    "Optellen +,- of vierkantswortel &, van lus-veld. Eerste lus is met load gedaan.",
    "Lussen naast/boven elkaar mag, MITS alle meetvelden(stoelenrijen) gelijk zijn.",
    "Stoelenrij coordinaten 0  0  0  0  999  0  0  0  0",
    "2 punten L-onder/R-boven geven mag ook. Berekening doen, dan volgende joinen.",
    "Bepaal stroom (met functie max of mam, NIET VERGETEN na laatste join opdracht!).",
};
const std::vector<std::string> kSaveRows = {
    "                       OMSCHRIJVING VAN DE save OPDRACHT.",
    "Met deze opdracht wordt het lusfile gesaved ook met de zelf gekozen naam.",
    "Omdat er een lijst verschijnt met bestaande namen kan men de beste naam kiezen.",
    "Altijd wordt bij een save opdracht lusveld.lus en lusveld.log gesaved.",
    "De save opdracht wordt niet gedaan voor het opgegeven file als men n invult",
    "Deleten van een lusfile kan ook als men d of D invult in plaats van j of n.",
};
const std::string kNoExtension = "Filenaam (met .lus) invullen.                           ";
const std::string kMissing = " op andere directory of bestaat niet.";
const std::string kNoJoin = "NOG GEEN join MOGELIJK. START 1e LUS MET OPDRACHT load. Tekening afmaken.";
// Another loop over the same measuring field: a square of 4 m inside the
// rectangle's corner, with the rectangle's corners as extra points.
const char* const kOtherLoop = "0,0\r\n0,4\r\n4,4\r\n4,0\r\n0,0\r\n0,0\r\n5,12\r\n0,0\r\n999,999\r\n";
constexpr int kPoints = 320;  // the rectangle's grid

class DialogueTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    WriteFile("zaal.lus", lvtest::kRectangle);
    // Should a refused ted run the edit batch after all, it only leaves a note.
    WriteFile("lusedit.bat", "#!/bin/sh\necho \"$1\" > edited.txt\n");
    ::chmod("lusedit.bat", 0755);
  }
  void Pass(const std::string& typed) {
    script.Type(typed);
    lusveld::RunCommandPass(*lv);
  }
  // The dialogue by itself, with the answers given; the script running dry
  // means the dialogue asked for more.
  bool Dialogue(const std::string& word, const std::string& typed) {
    lusveld::SetCommand(*lv, word);
    script.Type(typed);
    return lusveld::RunLoadOrJoinDialogue(*lv);
  }
  void Save(const std::string& typed) {
    script.Type(typed);
    lusveld::RunSaveDialogue(*lv);
  }
  void ExpectRows(const std::vector<std::string>& rows) {
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(Row(r), rows[r - 1]) << "row " << r;
  }
  std::array<float, lusveld::kResultPoints + 1> Fields() const { return lv->results.fieldPerAmpere; }
};

TEST_F(DialogueTest, ACopyThatFailsSaysSoAndAsksTheNameAgain) {
  // A folder in the working file's place: the copy lands elsewhere, if at all.
  std::filesystem::create_directory("lusveld.lus");
  EXPECT_THROW(Dialogue("load", "zaal.lus\n"), con::ScriptExhausted);
  ExpectRows(kLoadRows);  // drawn again, whatever the interpreter wrote below
  EXPECT_EQ(Row(24), "zaal.lus kan niet naar lusveld.lus worden gekopieerd.");
  EXPECT_EQ(Row(23), "Inlezen lus file :");
  EXPECT_EQ(lv->design.loopFileName, "");
}

TEST(ExtensionTest, LusOrCapitalLusAnywhereButFirst) {
  struct Case {
    const char* name;
    bool passes;
  } cases[] = {{"zaal", false},    {".lus", false},     {".LUS", false},    {"zaal.Lus", false},
               {"ZAAL.LUS", true}, {"zaal.lusx", true}, {"zaal.lus", true}, {"a.lus.b", true},
               {".lus.LUS", true}, {"x.LUS", true},     {"", false}};
  for (const Case& c : cases) EXPECT_EQ(lusveld::PassesExtensionTest(c.name), c.passes) << c.name;
}

TEST_F(DialogueTest, LoadRefusesNamesWithTheirMessagesAndAsksAgain) {
  struct Case {
    const char* typed;
    std::string row24;
  } cases[] = {
      {"zaal", kNoExtension}, {".lus", kNoExtension}, {"weg.lus", std::string("weg.lus") + kMissing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    script.keys.clear();
    EXPECT_THROW(Dialogue("load", std::string(c.typed) + "\n"), con::ScriptExhausted);
    ExpectRows(kLoadRows);
    EXPECT_EQ(FullRow(24).substr(0, c.row24.size()), c.row24);
    EXPECT_EQ(Row(23), "Inlezen lus file :");  // asked again
    EXPECT_FALSE(Exists("lusveld.lus"));       // nothing copied
  }
}

TEST_F(DialogueTest, LoadCopiesTheChosenFileAndAsksTheHeight) {
  WriteFile("lusveld.log", "95,1,34,1.2\r\n");
  WriteFile("zaal.lusx", lvtest::kRectangle);
  struct Case {
    const char* name;
    const char* height;
    float expected;
  } cases[] = {{"ZAAL.LUS", "", 1.2f}, {"zaal.lusx", "-2.5", 2.5f}, {"zaal.lus", "0", 1.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("lusveld.lus", "0,0\r\n");
    lv->design.measuringHeight = 1.2f;
    ASSERT_TRUE(Dialogue("load", std::string(c.name) + "\n" + c.height + "\n"));
    EXPECT_EQ(Slurp("lusveld.lus"), lvtest::kRectangle);
    EXPECT_FLOAT_EQ(lv->design.measuringHeight, c.expected);
    EXPECT_EQ(lv->design.loopFileName, c.name);
    EXPECT_EQ(lv->design.joinOperation, "+");
    EXPECT_EQ(lv->results.state, TableState::cleared);
    EXPECT_FALSE(Exists("lusveld.log"));
    EXPECT_EQ(Row(24), "");
  }
}

TEST_F(DialogueTest, EmptyNameChangesNothing) {
  WriteFile("lusveld.log", "95,1,34,1.2\r\n");
  lv->design.joinOperation = "-";
  lv->design.loopFileName = "oud.lus";
  EXPECT_FALSE(Dialogue("join", "\n"));
  ExpectRows(kJoinRows);
  EXPECT_EQ(lv->design.joinOperation, "-");
  EXPECT_EQ(lv->design.loopFileName, "oud.lus");
  EXPECT_TRUE(Exists("lusveld.log"));
  EXPECT_FALSE(Exists("lusveld.lus"));
}

TEST_F(DialogueTest, JoinAsksTheOperationUntilOneIsGiven) {
  // An empty answer is asked again; "x" sends the user back to the name, and
  // the operation is asked again after it.
  lv->design.measuringHeight = 1.5f;
  ASSERT_TRUE(Dialogue("join", "zaal.lus\n2\n\nx\nzaal.lus\n\n-\n"));
  EXPECT_EQ(lv->design.joinOperation, "-");
  EXPECT_FLOAT_EQ(lv->design.measuringHeight, 1.5f);  // the 2 m of the refused round is gone
  EXPECT_EQ(Slurp("lusveld.lus"), lvtest::kRectangle);
}

TEST_F(DialogueTest, RefusedOperationThenNoNameLeavesTheWorkingFile) {
  WriteFile("lusveld.lus", kOtherLoop);
  WriteFile("lusveld.log", "95,1,34,1.2\r\n");
  lv->design.loopFileName = "vierkant.lus";
  EXPECT_FALSE(Dialogue("join", "zaal.lus\n2\nx\n\n"));
  EXPECT_EQ(Slurp("lusveld.lus"), kOtherLoop);
  EXPECT_EQ(lv->design.joinOperation, "+");
  EXPECT_FLOAT_EQ(lv->design.measuringHeight, 1.2f);
  EXPECT_EQ(lv->design.loopFileName, "vierkant.lus");
  EXPECT_TRUE(Exists("lusveld.log"));
}

TEST_F(DialogueTest, LoadOfTheWorkingFileItselfDeletesTheLogAndStartsEmpty) {
  ReadLoop();
  Pass("\n");  // a complete computation
  lusveld::WriteLog(*lv);
  ASSERT_EQ(Slurp("lusveld.log").substr(0, 3), "95,");
  Pass("load\nlusveld.lus\n\n");
  EXPECT_FALSE(Exists("lusveld.log"));
  EXPECT_EQ(lv->design.loopFileName, "lusveld.lus");
  EXPECT_GE(lv->design.current, 1.074f);  // the max search over a table computed afresh
  EXPECT_LT(lv->design.current, 1.086f);
  EXPECT_EQ(Row(23), "max           lusveld.lus");
}

TEST_F(DialogueTest, LoadWithoutANameReadsTheWorkingFileAndItsLogAgain) {
  ReadLoop();
  Pass("\n");
  lusveld::WriteLog(*lv);
  const std::string log = Slurp("lusveld.log");
  Pass("load\n\n");  // no height question: the script holds none
  EXPECT_EQ(Slurp("lusveld.log"), log);
  EXPECT_TRUE(lusveld::IsValid(lv->results.state));
  EXPECT_GE(lv->design.current, 1.074f);
  EXPECT_LT(lv->design.current, 1.086f);
}

class JoinTest : public DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    Pass("load\nzaal.lus\n\n");  // load, then the max search
    ASSERT_EQ(lv->results.state, TableState::complete);
    single = Fields();
  }
  void ExpectFields(float factor) {
    for (int i = 1; i <= kPoints; ++i)
      ASSERT_NEAR(lv->results.fieldPerAmpere[i], factor * single[i], 1e-3f) << i;
  }
  std::array<float, lusveld::kResultPoints + 1> single{};
};

TEST_F(JoinTest, PlusDoublesTheFieldsAndHalvesTheMamCurrent) {
  Pass("mam\n");
  const float alone = lv->design.current;
  EXPECT_NEAR(alone, 0.9322f, 0.0005f);
  Pass("join\nzaal.lus\n\n+\n");
  ExpectFields(2);
  EXPECT_EQ(Row(23), "max           zaal.lus");
  Pass("mam\n");
  EXPECT_NEAR(lv->design.current, alone / 2, 1e-4f);
  EXPECT_NEAR(lv->design.current, 0.4661f, 0.0005f);
}

TEST_F(JoinTest, MinusLeavesZeroFieldsAndAskForMoreCurrent) {
  Pass("join\nzaal.lus\n\n-\n");
  ExpectFields(0);
  // The max search never sees a field: the first trial, 0 A, stays.
  EXPECT_FLOAT_EQ(lv->design.current, 0);
  EXPECT_EQ(FullRow(20).substr(0, 77), "Probeer meer  dan   0.00 A in te vullen." + std::string(37, ' '));
}

TEST_F(JoinTest, RootOfSquaresIsKeptForTheNextJoinUntilALoad) {
  Pass("join\nzaal.lus\n\n&\n");
  ExpectFields(std::sqrt(2.0f));
  EXPECT_EQ(lv->design.joinOperation, "&");
  Pass("join\nzaal.lus\n\n");  // no operation question: the script holds no answer
  ExpectFields(std::sqrt(3.0f));
  Pass("load\nzaal.lus\n\n");
  EXPECT_EQ(lv->design.joinOperation, "+");
  ExpectFields(1);
}

TEST_F(JoinTest, JoinLocksTedHeightAndRotUntilTheNextLoad) {
  Pass("join\nzaal.lus\n\n+\n");
  const std::string lus = Slurp("lusveld.lus");
  for (const char* word : {"ted\n", "h\n", "rot\n"}) Pass(word);  // each would ask or edit
  EXPECT_FALSE(Exists("edited.txt"));
  EXPECT_EQ(lv->design.rotationAngle, 0);
  EXPECT_EQ(Slurp("lusveld.lus"), lus);
  ExpectFields(2);
  Pass("load\nzaal.lus\n\n");
  EXPECT_TRUE(lv->design.tedAllowed && lv->design.heightAllowed && lv->design.rotateAllowed);
}

TEST_F(JoinTest, RefusedUntilAComputationHasRunToItsEnd) {
  // Esc in the max search after the load: the table is not complete.
  script.Type("load\nzaal.lus\n\n");
  script.KeyAtPoll(con::kEsc, 30);
  lusveld::RunCommandPass(*lv);
  Pass("join\n");  // refused: no dialogue
  EXPECT_EQ(Row(24), kNoJoin);
  EXPECT_EQ(Row(1), lvtest::kTitleRows[0]);
  Pass("\n");                                          // completes the table
  EXPECT_THROW(Pass("join\n"), con::ScriptExhausted);  // the dialogue asks for a name
  ExpectRows(kJoinRows);
}

TEST_F(JoinTest, JoinWithoutANameAddsNothing) {
  // The working file is not read again: its loop would count twice.
  Pass("join\n\n");
  ExpectFields(1);
  EXPECT_TRUE(lv->design.tedAllowed);
  EXPECT_GE(lv->design.current, 1.074f);
  EXPECT_LT(lv->design.current, 1.086f);
}

TEST_F(JoinTest, AnotherLoopAddsItsOwnField) {
  WriteFile("vierkant.lus", kOtherLoop);
  Pass("join\nvierkant.lus\n\n+\n");
  // The square's field by itself, from a fresh design on its file.
  const auto joined = Fields();
  lusveld::Lusveld other(console);
  lusveld::InitialiseDesign(other);
  lusveld::LoadDefaultTable(other);
  ASSERT_TRUE(lusveld::ReadLoopFileAndLog(other));
  ASSERT_EQ(lusveld::CheckLogTable(other), lusveld::Outcome::done);
  lusveld::SetCommand(other, "");
  ASSERT_EQ(lusveld::RunFieldComputation(other), lusveld::Outcome::done);
  for (int i = 1; i <= kPoints; ++i)
    ASSERT_NEAR(joined[i], single[i] + other.results.fieldPerAmpere[i], 1e-3f) << i;
}

class SaveTest : public DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    Pass("load\nzaal.lus\n\n");
  }
};

TEST_F(SaveTest, NewNameIsSavedAndConfirmed) {
  Save("neu.lus\nj\n");
  ExpectRows(kSaveRows);
  EXPECT_EQ(Row(24), "neu.lus bestaat nog niet.");
  EXPECT_EQ(lv->design.loopFileName, "neu.lus");

  Pass("save\nneu.lus\nJ\n");
  EXPECT_EQ(Slurp("neu.lus"), lvtest::kRectangle);
  EXPECT_EQ(Slurp("lusveld.log").substr(0, 3), "95,");
  EXPECT_EQ(Row(24), "save          lusveld.lus   neu.lus       lusveld.log   gedaan.");
  EXPECT_EQ(Row(1), lvtest::kTitleRows[0]);
}

TEST_F(SaveTest, ExistingNameWipesTheMessageRow) {
  WriteFile("oud.lus", "1,1\r\n");
  Save("OUD.LUS\n\n");  // an empty answer counts as yes
  EXPECT_EQ(Row(24), "");
  // Typed over the present name zaal.lus, one letter longer: the field shows
  // what is typed and nothing of the name before it.
  EXPECT_EQ(Row(23), "Save lus file : OUD.LUS       Overschrijven bestaande lus file j/n:");
  EXPECT_EQ(lv->design.loopFileName, "OUD.LUS");
}

// A long save name: the "gedaan." line stays on row 24, cut at its end; the
// title keeps row 1 and nothing lands on row 25.
TEST_F(SaveTest, ALongNameKeepsTheSavedLineOnItsRow) {
  const std::string name = std::string(60, 'k') + ".lus";
  Pass("save\n" + name + "\nj\n");
  EXPECT_EQ(Slurp(name), lvtest::kRectangle);
  const std::string want = "save          lusveld.lus   " + name + "        lusveld.log   gedaan.";
  EXPECT_EQ(Row(24), want.substr(0, 79));
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(Row(1), lvtest::kTitleRows[0]);
}

// After a refused name the question comes back with nothing of that name
// behind it, and what is typed stands alone.
TEST_F(SaveTest, ARefusedNameLeavesNoTailOnTheQuestionRow) {
  Save("map.lus/../LUSVELD.sys\nabc.lus\nj\n");
  EXPECT_EQ(Row(23).find("SVELD"), std::string::npos) << Row(23);
  EXPECT_EQ(Row(23).rfind("Save lus file : abc.lus ", 0), 0u) << Row(23);
}

TEST_F(SaveTest, AnswerNSavesOnlyTheWorkingFileAndTheLog) {
  Pass("save\nneu.lus\nn\n");
  EXPECT_FALSE(Exists("neu.lus"));
  EXPECT_EQ(lv->design.loopFileName, "");
  EXPECT_TRUE(Exists("lusveld.log"));
  EXPECT_EQ(Row(24), "save          lusveld.lus                 lusveld.log   gedaan.");
}

TEST_F(SaveTest, AnswerDDeletesTheFileAndSavesUnderTheNameShownBefore) {
  WriteFile("oud.lus", "1,1\r\n");
  WriteFile("zaal.lus", "oud\r\n");
  Pass("save\noud.lus\nD\n");
  EXPECT_FALSE(Exists("oud.lus"));
  EXPECT_EQ(lv->design.loopFileName, "zaal.lus");
  EXPECT_EQ(Slurp("zaal.lus"), lvtest::kRectangle);
}

TEST_F(SaveTest, NameWithoutExtensionIsAskedAgainAndEmptyKeepsTheName) {
  EXPECT_THROW(Save("zaal\n"), con::ScriptExhausted);
  EXPECT_EQ(FullRow(24).substr(0, kNoExtension.size()), kNoExtension);
  EXPECT_EQ(Row(23), "Save lus file : zaal.lus");  // the present name under the question
  script.keys.clear();
  Save("\n");
  EXPECT_EQ(lv->design.loopFileName, "zaal.lus");
}

TEST_F(SaveTest, RefusedBeforeTheTableIsValid) {
  lv->results.state = lusveld::TableState::open;
  Pass("save\n");  // no dialogue: the script holds no answer
  EXPECT_EQ(Row(24), "");
}

TEST_F(SaveTest, NameTheFileSystemRefusesDoesNotEndTheProgram) {
  std::filesystem::create_directory("map.lus");
  Pass("save\ngeenmap/x.lus\nj\n");
  // One line on the message row, with the reason; the log is written all the same.
  EXPECT_EQ(Row(24), "geenmap/x.lus kan niet worden geschreven: map bestaat niet.");
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(lv->design.loopFileName, "");
  EXPECT_EQ(Slurp("lusveld.log").substr(0, 3), "95,");
  Pass("save\nmap.lus\nj\n");
  EXPECT_EQ(Row(24).substr(0, 35), "map.lus kan niet worden geschreven:");
  EXPECT_TRUE(std::filesystem::is_directory("map.lus"));
  ExpectTitleScreen();
}

// A link (to the file, or to a folder on the way) that leads out of the
// working folder is refused before the question, with its reason: neither
// j nor d may reach the stand-in file it points at.
TEST_F(SaveTest, ANameThatLinksOutOfTheWorkingFolderIsAskedAgain) {
  TempFolder elsewhere{"elders"};
  const std::string standIn = (elsewhere / "geheim.lus").string();
  WriteFile(standIn, "van buiten");
  std::filesystem::create_symlink(standIn, "zaal2.lus");
  std::filesystem::create_directory_symlink(elsewhere.Path(), "uit");
  for (const std::string name : {"zaal2.lus", "uit/geheim.lus"}) {
    SCOPED_TRACE(name);
    script.keys.clear();
    EXPECT_THROW(Save(name + "\n"), con::ScriptExhausted);  // asked again
    EXPECT_EQ(Row(24), name + " kan niet worden geschreven: koppeling naar buiten de werkmap.");
    EXPECT_EQ(Slurp(standIn), "van buiten");
  }
}

// Names that a shell would read as commands: each is one file name.
class HostileNameTest : public DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    WriteFile("canary.txt", "levend");
    WriteFile("canary.lus", lvtest::kRectangle);
  }
  void ExpectNothingRan() {
    EXPECT_EQ(Slurp("canary.txt"), "levend");
    EXPECT_EQ(Slurp("canary.lus"), lvtest::kRectangle);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned.lus"));
  }
};

const char* const kHostile[] = {
    "$(touch pwned).lus",   "`touch pwned`.lus",
    "a.lus;touch pwned",    "a.lus | touch pwned",
    "a.lus > pwned",        "a.lus && rm canary.txt",
    "x.lus; rm canary.lus", "canary.lus canary.txt",
    "$(rm canary.lus).lus", "..lus",
};

TEST_F(HostileNameTest, MissingFilesOfSuchNamesAreOnlyMissing) {
  for (const char* name : kHostile) {
    SCOPED_TRACE(name);
    script.keys.clear();
    EXPECT_THROW(Dialogue("load", std::string(name) + "\n"), con::ScriptExhausted);
    EXPECT_EQ(Row(24), std::string(name) + kMissing);
    EXPECT_FALSE(Exists("lusveld.lus"));
  }
  ExpectNothingRan();
}

TEST_F(HostileNameTest, ExistingFilesOfSuchNamesAreCopied) {
  int n = 0;
  for (const char* name : kHostile) {
    SCOPED_TRACE(name);
    // Each file its own content, to see which one arrived.
    const std::string content = "0,0\r\n0," + std::to_string(++n) + "\r\n5,1\r\n0,0\r\n999,999\r\n";
    WriteFile(name, content);
    ASSERT_TRUE(Dialogue("load", std::string(name) + "\n\n"));
    EXPECT_EQ(Slurp("lusveld.lus"), content);
    EXPECT_EQ(lv->design.loopFileName, name);
    std::filesystem::remove(name);
  }
  ExpectNothingRan();
}

TEST_F(HostileNameTest, SaveWritesAndDeletesExactlyTheNamedFile) {
  ReadLoop();
  Pass("\n");
  for (const char* name : kHostile) {
    SCOPED_TRACE(name);
    if (!lusveld::IsSaveName(name)) continue;  // the others are refused (below)
    Pass("save\n" + std::string(name) + "\nj\n");
    EXPECT_EQ(Slurp(name), lvtest::kRectangle);
    Save(std::string(name) + "\nd\n");
    EXPECT_FALSE(std::filesystem::exists(name));
  }
  ExpectNothingRan();
}

TEST_F(HostileNameTest, QuotesAndWildcardsAreRefused) {
  // Even when a file of that very name exists: the command line could not
  // hold it as one name, or would widen it to every loop file.
  for (const char* name : {"q\".lus", "*.lus", "c?nary.lus", "\"canary.lus\""}) {
    SCOPED_TRACE(name);
    WriteFile(name, lvtest::kRectangle);
    script.keys.clear();
    EXPECT_THROW(Dialogue("load", std::string(name) + "\n"), con::ScriptExhausted);
    EXPECT_EQ(Row(24), std::string(name) + kMissing);
    EXPECT_FALSE(Exists("lusveld.lus"));
  }
  for (const char* name : {"q\".lus", "*.lus", "c?nary.lus"}) {
    SCOPED_TRACE(name);
    script.keys.clear();
    EXPECT_THROW(Save(std::string(name) + "\n"), con::ScriptExhausted);
    EXPECT_EQ(Row(24), std::string(name) + " kan niet worden geschreven.");
  }
  EXPECT_TRUE(Exists("zaal.lus"));
  ExpectNothingRan();
}

TEST_F(HostileNameTest, AParentFolderIsAFolderOfFiles) {
  std::filesystem::create_directory("werk");
  std::filesystem::current_path("werk");
  WriteFile("../boven.lus", kOtherLoop);
  ASSERT_TRUE(Dialogue("load", "../boven.lus\n\n"));
  EXPECT_EQ(Slurp("lusveld.lus"), kOtherLoop);
  std::filesystem::current_path(dir);
}

TEST_F(SaveTest, CapitalNWritesNoFileOfItsOwn) {
  WriteFile("zaal.lus", "oud\r\n");  // the name shown: it must not be written either
  Pass("save\nneu.lus\nN\n");
  EXPECT_FALSE(Exists("neu.lus"));
  EXPECT_EQ(Slurp("zaal.lus"), "oud\r\n");
  EXPECT_EQ(lv->design.loopFileName, "");
  EXPECT_EQ(Slurp("lusveld.lus"), lvtest::kRectangle);
  EXPECT_EQ(Row(24), "save          lusveld.lus                 lusveld.log   gedaan.");
}

TEST_F(DialogueTest, CapitalWorkingFileNameIsTheWorkingFileItself) {
  ReadLoop();
  Pass("\n");
  lusveld::WriteLog(*lv);
  Pass("load\nLUSVELD.LUS\n\n");
  EXPECT_EQ(Slurp("lusveld.lus"), lvtest::kRectangle);  // not copied onto itself
  EXPECT_FALSE(Exists("lusveld.log"));
  EXPECT_EQ(lv->design.loopFileName, "LUSVELD.LUS");
  EXPECT_GE(lv->design.current, 1.074f);  // max over a table computed afresh
  EXPECT_LT(lv->design.current, 1.086f);
  EXPECT_EQ(Row(23), "max           LUSVELD.LUS");

  // The dialogue itself runs no copy: nothing of the interpreter's stands
  // between the question and the height question, and nothing scrolls.
  EXPECT_TRUE(Dialogue("load", "LUSVELD.LUS\n\n"));
  ExpectRows(kLoadRows);
  EXPECT_EQ(Row(23), "Inlezen lus file : LUSVELD.LUS   Meethoogte(1.2m) :");
  EXPECT_EQ(Row(24), "");
}

// A save name is a loop file of the working folder: its last part ends in
// .lus, and no folder part leads out of the folder.
TEST_F(SaveTest, NamesOutsideTheFolderOrNotEndingInLusAreRefused) {
  WriteFile("LUSVELD.sys", "tabel");
  std::filesystem::create_directory("map.lus");
  std::filesystem::create_directory("sub");
  std::filesystem::create_directory(dir / ".." / ("buiten_" + std::to_string(::getpid())));
  const std::string outside = "../buiten_" + std::to_string(::getpid()) + "/x.lus";
  struct Case {
    std::string name, message;
  };
  const std::vector<Case> cases = {
      {"map.lus/../LUSVELD.sys", kNoExtension},
      {"a.lus;touch pwned", kNoExtension},
      {"zaal.lus.bak", kNoExtension},
      {"sub/.lus", kNoExtension},
      {outside, outside + " kan niet worden geschreven."},
      {"/tmp/z.lus", "/tmp/z.lus kan niet worden geschreven."},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    script.keys.clear();
    // Refused and asked again: the script runs dry at the next question.
    EXPECT_THROW(Save(tc.name + "\n"), con::ScriptExhausted);
    EXPECT_EQ(FullRow(24).substr(0, tc.message.size()), tc.message);
    EXPECT_EQ(Row(23).substr(0, 16), "Save lus file : ");
  }
  EXPECT_EQ(Slurp("LUSVELD.sys"), "tabel");
  EXPECT_FALSE(Exists(outside));
  std::filesystem::remove_all(dir / ".." / ("buiten_" + std::to_string(::getpid())));

  // A folder inside the working folder, and a way round that stays inside, are fine.
  script.keys.clear();
  Pass("save\nsub/../sub/binnen.lus\nj\n");
  EXPECT_EQ(Slurp("sub/binnen.lus"), lvtest::kRectangle);
  EXPECT_EQ(Slurp("LUSVELD.sys"), "tabel");
}

// A load reads the chosen file before it copies it: a file that is no loop
// file is refused and asked again, the working file and the table stay.
TEST_F(SaveTest, LoadOfAFileThatDoesNotReadKeepsTheWorkingFileAndTheTable) {
  Pass("save\n\n");  // the log of the computed table
  const std::string log = Slurp("lusveld.log");
  const auto fields = Fields();
  ASSERT_NE(fields[1], 0);
  WriteFile("kapot.lus", "0,0\r\n0,5\r\n5,5\r\n999,999\r\n");  // never closes
  WriteFile("leeg.lus", "");
  for (const char* name : {"kapot.lus", "leeg.lus"}) {
    SCOPED_TRACE(name);
    script.keys.clear();
    // Refused, then no name: the working file and its log are read again.
    Pass("load\n" + std::string(name) + "\n\n");
    EXPECT_EQ(Slurp("lusveld.lus"), lvtest::kRectangle);
    EXPECT_TRUE(lusveld::IsValid(lv->results.state));
    // Back from the log, to its seven digits.
    for (int i = 1; i <= kPoints; ++i) ASSERT_NEAR(Fields()[i], fields[i], 1e-4f * std::fabs(fields[i])) << i;
    Pass("save\n\n");
    EXPECT_EQ(Slurp("lusveld.log"), log);
  }
  script.keys.clear();
  EXPECT_THROW(Dialogue("load", "kapot.lus\n"), con::ScriptExhausted);
  EXPECT_EQ(Row(24), "FOUT in kapot.lus, indeling fout; Kontroleer NU !");
}

// The working file itself spoilt behind the program's back (in the shell,
// say): the failed load leaves the design as it was, not a table of zeros
// that save and stop would write as a valid log.
TEST_F(SaveTest, FailedLoadOfTheWorkingFileLeavesTheTableAsItWas) {
  const auto fields = Fields();
  const float current = lv->design.current;
  ASSERT_TRUE(lusveld::IsValid(lv->results.state));
  lusveld::WriteLog(*lv);
  const std::string log = Slurp("lusveld.log");
  WriteFile("lusveld.lus", "0,0\r\n0,5\r\n");
  Pass("load\n\n");
  EXPECT_EQ(Row(24), "FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !");
  EXPECT_EQ(Fields(), fields);
  EXPECT_FLOAT_EQ(lv->design.current, current);
  EXPECT_EQ(lv->design.loopFileName, "zaal.lus");
  EXPECT_TRUE(lusveld::IsValid(lv->results.state));
  lusveld::WriteLog(*lv);  // as stop would
  EXPECT_EQ(Slurp("lusveld.log"), log);
}

}  // namespace
