// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's reports on the screen.
#include "lusveld/commands/enginescreen.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"
#include "console/text/cp437.h"
#include "console/text/format.h"
#include "fieldengine/messages.h"

namespace lusveld {

namespace {

constexpr std::string_view kNoEndRow = "te veel x y coordinaten of EIND 999 999 ontbreekt .";
constexpr std::string_view kNoHeight =
    "Meetveld heeft geen hoogte: voeg stoelvakken of punten toe in LUSVELD.LUS.";
constexpr std::string_view kNoLoop = "Geen lus ingelezen: maak of laad eerst een lus (new of load).";
constexpr std::string_view kTableFault =
    "FOUT in LUSVELD.SYS; is eind 999 999 ? Kontroleer met (pnt). NU default tabel.";
constexpr std::string_view kNoEndEntry = "Data fout 999 ? achter in LUSVELD.SYS: niets gevonden.";
constexpr std::string_view kProgressHead = "ampère mA/m  %";
constexpr std::string_view kProgressMask = "###.## ### ###";

std::string FaultLine(LoopFault fault) { return std::string(LoopFaultText(fault)) + " type q na ?"; }

bool IsInterruptKey(const std::string& key) { return key == con::kEsc || key == "\x03"; }

}  // namespace

bool AskLoopFault(Lusveld& lv, LoopFault fault) {
  con::PrintText(lv.con, FaultLine(fault));
  con::EndLine(lv.con);
  return con::InputLine(lv.con, "", true) == "q";
}

FaultAnswer FaultQuestion(Lusveld& lv) {
  return [&lv](LoopFault fault) { return AskLoopFault(lv, fault); };
}

PassHooks ScreenHooks(Lusveld& lv) {
  PassHooks hooks;
  hooks.fault = FaultQuestion(lv);
  hooks.interrupted = [&lv] { return IsInterruptKey(con::InKey(lv.con)); };
  hooks.rowDone = [&lv](int r, std::span<const std::uint8_t> characters, float Y) {
    DrawMapRow(lv, r, characters, Y);
  };
  hooks.noBand = [&lv] { ShowNoBand(lv); };
  hooks.trial = [&lv](float current, float mean, float percentage) {
    con::Console& c = lv.con;
    con::Locate(c, 1, 66);
    con::PrintText(c, kProgressHead);
    con::EndLine(c);
    PrintWithinRow(lv, 2, 66, kProgressMask, {current, mean, percentage});
  };
  return hooks;
}

void PrintWithinRow(Lusveld& lv, int row, int column, std::string_view mask,
                    std::initializer_list<con::UsingValue> values) {
  con::Console& c = lv.con;
  const std::size_t room = static_cast<std::size_t>(80 - column);
  const std::string text = con::FirstChars(con::Using(mask, values), room);
  con::Locate(c, row, column);
  con::PrintText(c, text);
  con::Locate(c, row + 1, 1);
}

void DrawMapRow(Lusveld& lv, int r, std::span<const std::uint8_t> characters, float Y) {
  con::Console& c = lv.con;
  con::Locate(c, r, 1);
  for (std::uint8_t ch : characters) con::PutCell(c, ch);
  // The mask is (71 - c) blanks and "###.## m". The blanks go straight to the
  // screen and only the short field through the mask, which keeps the pass
  // free of allocation; a Y too wide for its field falls back on the whole
  // mask, so that the wrap comes out the same.
  const int blanks = 71 - static_cast<int>(characters.size());
  const std::string field = con::Using("###.## m", {Y});
  const int column = c.screen.column;
  if (column - 1 + blanks + static_cast<int>(field.size()) <= con::kCols) {
    for (int k = 0; k < blanks; ++k) con::PutCell(c, ' ');
    con::PrintText(c, field);
  } else {
    const std::string mask = std::string(static_cast<std::size_t>(blanks > 0 ? blanks : 0), ' ') + "###.## m";
    con::PrintText(c, con::Using(mask, {Y}));
  }
  con::EndLine(c);
  if (r <= 23) {
    con::Locate(c, r + 1, 1);
    con::PrintText(c, " ");
  }
}

void ShowNoBand(Lusveld& lv) {
  con::Locate(lv.con, 20, 1);
  con::PrintText(lv.con, kNoEndEntry);
  con::PutCell(lv.con, 25);
  con::EndLine(lv.con);
}

std::uint8_t MapCharacter(Lusveld& lv, float F) {
  const std::optional<std::uint8_t> character = FieldCharacter(lv, F);
  if (character) return *character;
  ShowNoBand(lv);
  return ' ';
}

void ShowGridRefusal(Lusveld& lv, GridRefusal refusal) {
  if (refusal == GridRefusal::none) return;
  // No line end: on row 24 it would scroll the title away; the cursor goes
  // back to where it stood, so that what the caller writes next (the help at
  // start) lands where it belongs.
  con::Console& c = lv.con;
  const int row = c.screen.row, column = c.screen.column;
  con::Locate(c, 24, 1);
  con::PrintText(c, std::string(79, ' '));
  con::Locate(c, 24, 1);
  con::PrintText(c, refusal == GridRefusal::noLoop ? kNoLoop : kNoHeight);
  con::Locate(c, row, column);
}

void ShowGridDerivation(Lusveld& lv, const GridDerivation& found) {
  if (found.endRowMissing) {
    con::PrintText(lv.con, kNoEndRow);
    con::EndLine(lv.con);
  }
  ShowGridRefusal(lv, found.refusal);
}

// The seat areas that run counter-clockwise, on row 24 as ShowGridRefusal
// writes: their seat test holds the points outside them.
void ShowCounterClockwiseSeats(Lusveld& lv) {
  const std::vector<int> areas = CounterClockwiseSeatAreas(lv);
  if (areas.empty()) return;
  const std::string tail = " tegen de klok in: LUSVELD telt de punten erbuiten.";
  std::string list = std::to_string(areas.front());
  for (std::size_t k = 1; k < areas.size(); ++k)
    list += (k + 1 == areas.size() ? " en " : ", ") + std::to_string(areas[k]);
  std::string text =
      (areas.size() == 1 ? "Stoelvak " + list + " loopt" : "Stoelvakken " + list + " lopen") + tail;
  // Many areas: the first and how many more, so that the line stays one line.
  if (text.size() > 79)
    text = "Stoelvak " + std::to_string(areas.front()) + " en " + std::to_string(areas.size() - 1) +
           " andere lopen" + tail;
  con::Console& c = lv.con;
  const int row = c.screen.row, column = c.screen.column;
  con::Locate(c, 24, 1);
  con::PrintText(c, std::string(79, ' '));
  con::Locate(c, 24, 1);
  con::PrintText(c, text);
  con::Locate(c, row, column);
}

bool ReadLoopFileOnScreen(Lusveld& lv, const std::filesystem::path& fileName) {
  const LoopRead read = ReadLoopFile(lv, fileName);
  if (!read.read) {
    con::Locate(lv.con, 24, 1);
    con::PrintText(lv.con, kLoopReadFault);
    return false;
  }
  ShowGridDerivation(lv, read.grid);
  if (read.grid.refusal == GridRefusal::none) ShowCounterClockwiseSeats(lv);
  return true;
}

void LoadTranslationTable(Lusveld& lv, const std::filesystem::path& fileName) {
  if (ReadTranslationTable(lv, fileName)) return;
  con::Locate(lv.con, 24, 1);
  con::PrintText(lv.con, kTableFault);
  con::EndLine(lv.con);
}

}  // namespace lusveld
