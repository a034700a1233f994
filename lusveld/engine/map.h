// The field map: the translation table (file "LUSVELD.sys" or built in), the
// character of a field value, and the drawing of one map row.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

#include "lusveld/engine/state.h"

namespace lusveld {

inline const std::filesystem::path kTranslationFileName = "LUSVELD.sys";

// Reads the table from the file; when it is missing, cut short, holds a
// non-number or a code outside 0..255 (other than 999), or has no end pair in
// 256 entries: the message on row 24 and the built-in table over entries 1..22.
void ReadTranslationTable(Lusveld& lv,
                          const std::filesystem::path& fileName = kTranslationFileName);

// Writes the built-in entries 1..22; later entries keep what they held.
void LoadDefaultTable(Lusveld& lv);

// The code-page-437 character for field F (mA/m at the present current, before
// the counter-field correction, which it applies itself); remembers the band.
std::uint8_t FieldCharacter(Lusveld& lv, float F);

// Writes grid row r (1..20) on screen row r: the characters, blanks to column
// 71, Y through "###.## m"; ends the line, then (r <= 23) one blank at (r+1, 1).
void DrawMapRow(Lusveld& lv, int r, std::span<const std::uint8_t> characters, float Y);

}  // namespace lusveld
