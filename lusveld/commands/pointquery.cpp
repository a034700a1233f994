// SPDX-License-Identifier: GPL-3.0-or-later
// The point query and the translation-table listing.
#include "lusveld/commands/pointquery.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"
#include "console/text/cp437.h"
#include "fieldengine/field.h"
#include "fieldengine/map.h"
#include "lusveld/commands/enginescreen.h"
#include "lusveld/commands/title.h"

namespace lusveld {

namespace {

constexpr std::string_view kTurned = "Let op, bij gedraaide tekening zijn de X Y coordinaten anders.";
constexpr std::string_view kPointQuestion = "Veldsterkte berekenen in X ,Y ,H punt : ";
constexpr std::string_view kPointLine =
    "In ##.## ##.## is####.## mA/m (1 A) of####.## mA/m =\\\\ (###.## A); H=###.## m";
constexpr std::string_view kListQuestion = "Veldsterkte LUSVELD.sys <PrntScr> j/n : ";
constexpr std::string_view kListHeading =
    "P =   mA/m      Vertaling van veldsterkte naar ASCII. Lijst in LUSVELD.SYS.";
constexpr std::string_view kNextPage = "<PrntScr>";
constexpr std::string_view kEntry = "\\\\=###.##";

constexpr float kLastX = 999;    // |X| from here on ends the queries
constexpr float kEndCode = 999;  // a code from here on ends the table
constexpr int kFirstRow = 3, kLastRow = 20;
constexpr int kColumnWidth = 11, kLastColumn = 77;

// A code-page-437 character as text for a mask's text field.
std::string CharacterText(std::uint8_t code) {
  return con::FromCp437(std::string(1, static_cast<char>(code)));
}

// The character an entry's code names; a code no character has shows as "?".
std::string EntryCharacter(float code) {
  const float rounded = std::nearbyint(code);
  if (!(rounded >= 0 && rounded <= 255)) return "?";
  return CharacterText(static_cast<std::uint8_t>(rounded));
}

void WriteHeading(Lusveld& lv) {
  con::ClearScreen(lv.con);
  con::Locate(lv.con, 1, 1);
  con::PrintLine(lv.con, kListHeading);
}

}  // namespace

Outcome RunPointQuery(Lusveld& lv) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  const float noted = d.current;
  ShowTitleScreen(lv);
  con::Locate(c, 10, 1);
  for (;;) {
    if (d.rotationAngle != 0) con::PrintLine(c, kTurned);
    const std::vector<float> in = con::InputNumbers(c, kPointQuestion, 3);
    const float X = in[0], Y = in[1];
    float H = in[2];
    if (std::fabs(X) >= kLastX || (X == 0 && Y == 0 && H == 0)) break;
    if (H == 0) H = d.measuringHeight;
    // Computed afresh, past the results table.
    lv.results.state = WorkedOn(lv.results.state);
    const LoopField loop = LoopFieldAt(lv, X, Y, H, 1, FaultQuestion(lv));
    if (loop.abandoned) {
      d.current = noted;
      return Outcome::abandoned;
    }
    const float F = loop.field;
    const std::string C = CharacterText(MapCharacter(lv, std::fabs(d.current * F)));
    con::PrintUsing(c, kPointLine, {X, Y, F, d.current * F, C, d.current, H});
    con::EndLine(c);
  }
  const std::string answer = con::InputTexts(c, kListQuestion, 1)[0];
  if (!(answer.empty() || answer == "n" || answer == "N")) ListTranslationTable(lv);
  d.current = noted;
  return Outcome::done;
}

void ListTranslationTable(Lusveld& lv) {
  con::Console& c = lv.con;
  const TranslationTable& t = lv.translation;
  WriteHeading(lv);
  int row = kFirstRow - 1;
  int column = 1;
  for (int k = 1; k <= kTranslationEntries; ++k) {
    if (t.code[k] >= kEndCode) break;
    ++row;
    if (row > kLastRow) {
      row = kFirstRow;
      column += kColumnWidth;
      if (column > kLastColumn) {
        // The page is full: the user prints it, then Enter brings the next.
        con::InputTexts(c, kNextPage, 1);
        WriteHeading(lv);
        column = 1;
      }
    }
    con::Locate(c, row, column);
    con::PrintUsing(c, kEntry, {EntryCharacter(t.code[k]), t.value[k]});
    con::EndLine(c);
  }
}

}  // namespace lusveld
