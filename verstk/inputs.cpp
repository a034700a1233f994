// SPDX-License-Identifier: GPL-3.0-or-later
// The loop values from the log, the start screen, and the parameter menu
// with its field editor, text-line editor and "ok?" prompt.
#include <cmath>
#include <string>
#include <string_view>

#include "console/files/textfile.h"
#include "console/text/cp437.h"
#include "console/text/format.h"
#include "fieldengine/logformat.h"
#include "verstk/screenrows.h"
#include "verstk/verstk.h"

namespace verstk {
namespace {

constexpr std::string_view kBottomText =
    "Type W of w,  F of f,  D of d, P(arameters), B(egin), S<top>, <PrintScreen> ▓";

constexpr std::array<std::string_view, 7> kBanner = {
    "     VERSTK.EXE-  De berekening is incl. reserve wattage (zie Parameters).",
    // Six blanks and our short credit fill the row up to its frame at column 79.
    "▒▒▒  Nominale lusstroom en lusomtrek afkomstig van LUSVELD.      (Werkgr.RL)▒▒▒",
    "▒W▒  Bereken VERSTERKER(voed.spanning V==),Rcorr.,wattage bij 400 mA/m.     ▒▒▒",
    "▒B▒  Draaddikte ZELF NAAR WENS veranderen. Let op watt in Rcorr(=dun draad).▒▒▒",
    "▒R▒  Draad afstand bij 2 wdg parallel is 2.5 m===>Probeer dan dikker draad !▒▒▒",
    "▒K▒  Trafo niet nodig als men kantelpunt varieert.Lees het (P)arameter menu.▒▒▒",
    "▒▒▒  L bij N wdg: LxNx(1+(N-1)x0.829).  Aanpassing op Rringl+Rcorr (niet Z).▒▒▒",
};

// Start screen.
constexpr int kLoopRow = 10;
constexpr int kCurrentColumn = 1;
constexpr int kCircumferenceColumn = 43;
constexpr std::string_view kCurrentMask = "Lusstroom voor 1 winding in amp : #.##";
constexpr std::string_view kCurrentPrompt = "Lusstroom voor 1 winding in amp : ";
constexpr std::string_view kCircumferenceMask = "Lus omtrek (1x rond gaand) m :###.#";
constexpr std::string_view kCircumferencePrompt = "Lus omtrek (1x rond gaand) m : ";
constexpr int kKindRow = 12;
constexpr std::string_view kKindPrompt = "Spanningsversterker V of stroomversterker A : ";
constexpr std::string_view kVoltageKeys = " vVuU";
constexpr std::string_view kCurrentKeys = " iIaAcCjJ ";
constexpr int kMenuQuestionRow = 14;
constexpr std::string_view kMenuPrompt = "                              P=Parameters  : ";
constexpr std::string_view kMenuKeys = " pPjJjaJAJa";

// Parameter menu.
constexpr std::array<std::string_view, 5> kMenuHeading = {
    "BIJZONDERE PARAMETERS VOOR DE RINGLEIDING met PRINTSCREEN BIJ DE BEREKENING",
    "Kantelfreq. 1.25 kHz is kwal. goede cassetterec., 3.5 kHz is van FM zender.",
    "Neem toevoerdraad van 2.5 mm2 of extra reserve wattage. Zie VERSTK.DOC.",
    "Om hieronder het getal 0 in te kunnen voeren typt men 0.0001",
    "     ,,      de rubriek ongewijzigd te laten typt men de <Enter> toets.",
};
constexpr int kFieldColumn = 44;
constexpr std::string_view kResPrompt = "Versterker reserve wattage in %         : ";
constexpr std::string_view kTrafoPrompt = "Met trafo berekenen=1,zonder=2          : ";
constexpr std::string_view kTlossPrompt = "    trafo wattage verlies in %          : ";
constexpr std::string_view kDistPrompt = "Afstand tussen 2 parallelle lusdraden(m): ";
constexpr std::string_view kLcfPrompt = "L correctiefaktor >1=meer L,<1=minder L : ";
constexpr std::string_view kRcfPrompt = "Rlus correctiefaktor >1=meer R,<1=minder: ";
constexpr std::string_view kCorrPrompt = "Spann.verst. interne kantelp.cor=1 ext=2: ";
constexpr std::string_view kZoutPrompt = "Spann.verst. uitgangs impedantie        : ";
constexpr std::string_view kVcPrompt = "Stroomverst. max.onbel.eff.uitg.spanning: ";
constexpr std::string_view kPampPrompt = "Spann.verst. eff. uitgangsvermogen(watt): ";
constexpr std::string_view kWaitPrompt = "Wachttijd berek. in sec; negatief=trace : ";
constexpr std::string_view kTextLabel = "vrije tekst onderste regel=>";
constexpr int kTextLabelRow = 19;
constexpr int kOldTextRow = 20;
constexpr int kTextRow = 21;
constexpr int kTextLength = 80;

// "ok?" prompt.
constexpr int kOkRow = 23;
constexpr int kOkColumn = 72;
constexpr std::string_view kOkPrompt = "ok? j/n ";
constexpr int kOkPollHalf = 250;
constexpr int kOkPollEnd = 500;

// Whether the answer stands in keys from its second character on; an empty
// answer or a blank never does, since the keys begin with a blank.
bool AnswerIn(std::string_view keys, const std::string& answer) {
  std::size_t at = keys.find(answer);
  return !answer.empty() && at != std::string_view::npos && at >= 1;
}

// The field at column 44, blanked to the row's end so that nothing of a
// longer value or of what was typed stays behind it.
void ShowField(con::Console& c, int row, std::string_view mask, float value) {
  BlankAt(c, row, kFieldColumn, con::kCols - kFieldColumn + 1);
  WriteUsingAt(c, row, kFieldColumn, mask, {value});
  con::EndLine(c);
}

// The prompt at column 1 and the field; in edit mode the row is asked until
// accept says the new value fits (a rejected value is not taken).
template <typename Accept>
float MenuRow(con::Console& c, Verstk& v, int row, std::string_view prompt, std::string_view mask,
              float value, Accept accept) {
  for (;;) {
    WriteAt(c, row, 1, prompt);
    float typed = EditNumberField(c, v, row, mask, value);
    if (!v.menuEditing || typed == value) return value;
    if (accept(typed)) return typed;
    ShowField(c, row, mask, value);
  }
}

// The field of a value shown through mask and asked with prompt over it: the
// columns behind the prompt that the shown value takes.
con::InputField ValueField(std::string_view mask, std::string_view prompt, float value) {
  con::InputField field;
  field.width =
      static_cast<int>(con::CharCount(con::Using(mask, {value}))) - static_cast<int>(con::CharCount(prompt));
  return field;
}

bool Always(float) { return true; }
bool OneOrTwo(float x) { return x == 1 || x == 2; }

// The magnitude of a new value, shown as stored.
float MenuMagnitude(con::Console& c, Verstk& v, int row, std::string_view prompt, std::string_view mask,
                    float value) {
  float typed = MenuRow(c, v, row, prompt, mask, value, Always);
  float stored = std::fabs(typed);
  if (stored != typed) ShowField(c, row, mask, stored);
  return stored;
}

void MenuPass(con::Console& c, Verstk& v) {
  for (std::size_t k = 0; k < kMenuHeading.size(); ++k) {
    WriteAt(c, static_cast<int>(k) + 1, 1, kMenuHeading[k]);
    con::EndLine(c);
  }
  Parameters& p = v.p;
  bool voltage = v.kind == 'V';
  p.reserve = MenuRow(c, v, 6, kResPrompt, "###", p.reserve, [](float x) { return x >= -50; });
  if (voltage) p.trafo = MenuRow(c, v, 7, kTrafoPrompt, "#", p.trafo, OneOrTwo);
  if (voltage && p.trafo == 1) {
    p.trafoLoss =
        MenuRow(c, v, 8, kTlossPrompt, " ##", p.trafoLoss, [](float x) { return x >= 0 && x <= 50; });
  } else {
    BlankAt(c, 8, 1, con::kCols);
  }
  // A distance of a millimetre or less counts as none.
  float dist = MenuMagnitude(c, v, 11, kDistPrompt, "#.##", p.distance);
  if (dist <= 0.001f && dist != 0) {
    dist = 0;
    ShowField(c, 11, "#.##", dist);
  }
  p.distance = dist;
  p.inductanceFactor = MenuMagnitude(c, v, 13, kLcfPrompt, "#.##", p.inductanceFactor);
  p.resistanceFactor = MenuMagnitude(c, v, 14, kRcfPrompt, "#.##", p.resistanceFactor);
  if (voltage) {
    p.correction = MenuRow(c, v, 15, kCorrPrompt, "#", p.correction, OneOrTwo);
    p.outputImpedance = MenuMagnitude(c, v, 16, kZoutPrompt, "###.#", p.outputImpedance);
    p.amplifierPower = MenuMagnitude(c, v, 17, kPampPrompt, "###.#", p.amplifierPower);
  } else {
    p.currentAmpVoltage = MenuMagnitude(c, v, 17, kVcPrompt, "###.#", p.currentAmpVoltage);
  }
  p.wait = MenuRow(c, v, 18, kWaitPrompt, "###.##", p.wait, Always);

  WriteAt(c, kTextLabelRow, 1, kTextLabel);
  BlankAt(c, kOldTextRow, 1, con::kCols);
  WriteAt(c, kOldTextRow, 1, v.bottomText);
  v.bottomText = EditTextLine(c, v, kTextRow, v.bottomText, kTextLength);
}

}  // namespace

void InitialiseVerstk(Verstk& v) {
  v.wireAreas = {kWireCount, 0.14f, 0.28f, 0.4f, 0.5f, 0.75f, 1, 1.5f, 2.5f, 4, 5, 6, 8};
  v.cornerFrequencies = {kCornerCount, 5000, 3500, 2500, 1750, 1250, 1000, 880, 625, 440, 312.5f, 220};
  v.windingEntries[0] = kWindingCount;
  v.windingEntries[1] = -2;  // two conductors side by side, in parallel
  for (int m = 2; m <= 15; ++m) v.windingEntries[m] = static_cast<float>(m - 1);
  for (int m = 16; m <= 21; ++m) v.windingEntries[m] = static_cast<float>(16 + 2 * (m - 16));
  for (int m = 22; m <= kWindingCount; ++m) v.windingEntries[m] = static_cast<float>(30 + 4 * (m - 22));
  v.p = Parameters{};
  v.bottomText = std::string(kBottomText);
}

void ReadLoopLog(Verstk& v) {
  // Checksum, I1, U, HM; what is not read stays 0.
  lusveld::LogReading reading;
  try {
    con::TextReader log(con::FindFile(lusveld::kLogName));
    reading = lusveld::ReadLogRecord(log);
  } catch (const con::FileFailure&) {
    // No log at all.
  }
  v.loopCurrent = reading.log.current;
  v.circumference = reading.log.perimeter;
  v.measuringHeight = reading.log.measuringHeight;
  v.logRead = reading.firstNumbers == 4;
  // The design belongs to the loop only when the log is whole and holds results.
  const bool ofLoop = reading.whole && reading.log.checksum != lusveld::kLogShortForm;
  v.logChecksum = ofLoop ? reading.log.checksum : 0;
}

void ShowBanner(con::Console& c) {
  con::ClearScreen(c);
  for (std::string_view line : kBanner) con::PrintLine(c, line);
}

void RunStartScreen(con::Console& c, Verstk& v) {
  bool entry = v.p.wait < 0 || !v.logRead || v.afterFailure;
  v.afterFailure = false;
  // Values typed here belong to no loop that LUSVELD logged.
  if (entry) v.logChecksum = 0;
  ShowBanner(c);

  WriteUsingAt(c, kLoopRow, kCurrentColumn, kCurrentMask, {v.loopCurrent});
  if (entry) {
    con::Locate(c, kLoopRow, kCurrentColumn);
    float typed =
        con::InputNumber(c, kCurrentPrompt, ValueField(kCurrentMask, kCurrentPrompt, v.loopCurrent));
    if (typed != 0) v.loopCurrent = typed;
    // The whole row (the circumference is drawn next), so that no digit typed
    // beyond the mask stays, however far the answer ran.
    BlankAt(c, kLoopRow, kCurrentColumn, con::kCols);
    WriteUsingAt(c, kLoopRow, kCurrentColumn, kCurrentMask, {v.loopCurrent});
  }
  WriteUsingAt(c, kLoopRow, kCircumferenceColumn, kCircumferenceMask, {v.circumference});
  if (entry) {
    con::Locate(c, kLoopRow, kCircumferenceColumn);
    float typed = con::InputNumber(c, kCircumferencePrompt,
                                   ValueField(kCircumferenceMask, kCircumferencePrompt, v.circumference));
    if (typed != 0) v.circumference = typed;
    BlankAt(c, kLoopRow, kCircumferenceColumn, con::kCols - kCircumferenceColumn + 1);
    WriteUsingAt(c, kLoopRow, kCircumferenceColumn, kCircumferenceMask, {v.circumference});
  }

  for (;;) {
    con::Locate(c, kKindRow, 1);
    std::string answer = con::InputTexts(c, kKindPrompt, 1)[0];
    if (AnswerIn(kVoltageKeys, answer)) {
      v.kind = 'V';
      break;
    }
    if (AnswerIn(kCurrentKeys, answer)) {
      v.kind = 'A';
      break;
    }
    // Asked again in the same place, without the rejected answer beside it.
    BlankAt(c, kKindRow, 1, con::kCols);
  }

  con::Locate(c, kMenuQuestionRow, 1);
  std::string answer = con::InputTexts(c, kMenuPrompt, 1)[0];
  if (AnswerIn(kMenuKeys, answer)) RunParameterMenu(c, v);

  con::ClearScreen(c);
  v.windingIndex = 1;
  v.cornerIndex = 1;
  v.wireIndex = kWireCount;
}

void RunParameterMenu(con::Console& c, Verstk& v) {
  con::ClearScreen(c);
  v.menuEditing = false;
  for (;;) {
    MenuPass(c, v);
    if (AskOk(c, v)) break;
    v.menuEditing = true;
  }
  v.menuEditing = false;
}

float EditNumberField(con::Console& c, Verstk& v, int row, std::string_view mask, float value) {
  ShowField(c, row, mask, value);
  if (!v.menuEditing) return value;
  const std::string shownMask = std::string(mask) + "  ";
  WriteAt(c, row, kFieldColumn, shownMask);
  con::Locate(c, row, kFieldColumn);
  // The mask stays until the first typed character, which takes its place.
  con::InputField field;
  field.width = static_cast<int>(con::CharCount(shownMask));
  float typed = con::InputNumber(c, "", field);
  if (typed != 0) value = typed;
  ShowField(c, row, mask, value);
  return value;
}

std::string EditTextLine(con::Console& c, Verstk& v, int row, const std::string& text, int maxLength) {
  if (!v.menuEditing) return text;
  std::string bar;
  for (int k = 0; k < maxLength; ++k) bar += "▓";
  std::string line;
  for (;;) {
    WriteAt(c, row, 1, bar);
    con::Locate(c, row, 1);
    line = con::InputText(c, "");
    int length = static_cast<int>(con::CharCount(line));
    if (length <= maxLength) break;
    BlankAt(c, row, 1, length);
    con::EndLine(c);
    con::Beep(c);
  }
  BlankAt(c, row, 1, maxLength);
  std::string result = line.empty() ? text : line;
  WriteAt(c, row, 1, result);
  return result;
}

bool AskOk(con::Console& c, Verstk& v) {
  // Each redraw is one poll; the mark changes at half the count.
  auto prompt = [&c, &v] {
    std::string text(kOkPrompt);
    text += v.okPolls < kOkPollHalf ? "▓" : "░";
    WriteAt(c, kOkRow, kOkColumn, text);
    v.okPolls = v.okPolls >= kOkPollEnd ? 0 : v.okPolls + 1;
  };
  for (;;) {
    std::string key = con::WaitForKey(c, prompt);
    if (key.size() != 1) continue;
    switch (key[0]) {
      case 'j':
      case 'J':
      case 'y':
      case 'Y':
      case 'o':
      case 'O':
        BlankAt(c, kOkRow, 76, 5);
        con::ClearScreen(c);
        return true;
      case 'n':
      case 'N': BlankAt(c, kOkRow, 76, 5); return false;
      case 'e':
      case 'E':
      case 'q':
      case 'Q':
      case 27: ShowBanner(c); throw con::ProgramExit{0};
      default: break;  // any other key: the prompt stays
    }
  }
}

}  // namespace verstk
