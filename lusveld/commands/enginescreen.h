// SPDX-License-Identifier: GPL-3.0-or-later
// The engine on the screen: what its procedures report (a fault of the loop
// table, a refused grid, a faulty file) said to the user, the keys that stop
// a pass, and the map rows as a pass finishes them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string_view>

#include "console/text/format.h"
#include "fieldengine/grid.h"
#include "fieldengine/hooks.h"
#include "fieldengine/loopfile.h"
#include "fieldengine/map.h"
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// Writes the FOUT line of the fault at the cursor and reads an answer line;
// true (abandon) when it is "q".
bool AskLoopFault(Lusveld& lv, LoopFault fault);

// AskLoopFault for the engine's walks.
FaultAnswer FaultQuestion(Lusveld& lv);

// The hooks of a pass on the screen: the fault question, Esc or Ctrl-C from
// con::InKey, each finished row drawn (DrawMapRow), the table's missing band
// said (ShowNoBand), and the progress of a search at the top right.
PassHooks ScreenHooks(Lusveld& lv);

// A masked line from the given column, kept within its row: a value too
// large for its mask widens the line by its "%" form, and what would then
// reach past column 79 is cut off rather than wrapped onto the next row (the
// status word on row 23). Like the masks, it writes its own characters only.
void PrintWithinRow(Lusveld& lv, int row, int column, std::string_view mask,
                    std::initializer_list<con::UsingValue> values);

// Writes grid row r (1..20) on screen row r: the characters, blanks to column
// 71, Y through "###.## m"; ends the line, then (r <= 23) one blank at (r+1, 1).
void DrawMapRow(Lusveld& lv, int r, std::span<const std::uint8_t> characters, float Y);

// That the translation table has no band for a field, on row 20.
void ShowNoBand(Lusveld& lv);

// FieldCharacter, with ShowNoBand (and a blank) when the table has no band.
std::uint8_t MapCharacter(Lusveld& lv, float F);

// Why there is no grid, on row 24; the cursor goes back to where it stood.
void ShowGridRefusal(Lusveld& lv, GridRefusal refusal);

// What deriving the grid found: a missing end row at the cursor, a refusal on row 24.
void ShowGridDerivation(Lusveld& lv, const GridDerivation& found);

// ReadLoopFile with its messages: the read message on row 24 when the file
// is missing or faulty (false), else what deriving the grid found.
bool ReadLoopFileOnScreen(Lusveld& lv, const std::filesystem::path& fileName = kLoopFileName);

// ReadTranslationTable; a faulty table is said on row 24 (the built-in one is used).
void LoadTranslationTable(Lusveld& lv, const std::filesystem::path& fileName = kTranslationFileName);

}  // namespace lusveld
