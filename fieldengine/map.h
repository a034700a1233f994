// SPDX-License-Identifier: GPL-3.0-or-later
// The field map: the translation table (file "LUSVELD.sys" or built in) and
// the character of a field value.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "fieldengine/state.h"

namespace con {
class TextReader;
}

namespace lusveld {

inline const std::filesystem::path kTranslationFileName = "LUSVELD.sys";

// Reads the table from the file; when it is missing, cut short, holds a
// non-number or a code outside 0..255 (other than 999), or has no end pair in
// 256 entries: the built-in table over entries 1..22, and false.
bool ReadTranslationTable(Engine& lv, const std::filesystem::path& fileName = kTranslationFileName);

// As ReadTranslationTable, from text already in a reader.
bool ReadTranslationText(Engine& lv, con::TextReader& reader);

// Writes the built-in entries 1..22; later entries keep what they held.
void LoadDefaultTable(Engine& lv);

// The code-page-437 character for field F (mA/m at the present current, before
// the counter-field correction, which it applies itself); remembers the band.
// None when the table has no band for it (no end entry where one is needed).
std::optional<std::uint8_t> FieldCharacter(Engine& lv, float F);

}  // namespace lusveld
