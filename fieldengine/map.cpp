// SPDX-License-Identifier: GPL-3.0-or-later
// The translation table and the characters of the field map.
#include "fieldengine/map.h"

#include <array>
#include <cmath>
#include <optional>

#include "console/files/textfile.h"
#include "fieldengine/field.h"

namespace lusveld {

namespace {

constexpr int kReadEntries = 256;
constexpr std::uint8_t kFullBlock = 219;

struct Entry {
  float code;
  float value;
};
constexpr std::array<Entry, 22> kBuiltIn{
    {{219, 280},  {178, 260},   {177, 240},    {176, 220}, {88, 200},     {57, 180}, {56, 160}, {55, 140},
     {54, 120},   {53, 100},    {52, 80},      {51, 60},   {50, 40},      {49, 20},  {171, 10}, {172, 2.5f},
     {37, 1.25f}, {43, 0.625f}, {79, 0.3125f}, {249, 0},   {249, -99999}, {999, 0}}};

// A code the map can draw: 0..255 after rounding to the nearest (ties to even).
bool DrawableCode(float code) {
  if (!(code >= -0.5f && code <= 255.5f)) return false;
  const float rounded = std::nearbyint(code);
  return rounded >= 0 && rounded <= 255;
}

// Reads the file's pairs into the table; false when the file is faulty.
bool ReadEntries(Engine& lv, con::TextReader& reader) {
  TranslationTable& t = lv.translation;
  for (int k = 1; k <= kReadEntries; ++k) {
    const con::TextReader::Item code = reader.Next();
    if (code.status != con::TextReader::Status::Ok) return false;
    // A code with no character would draw as anything at all; we take the
    // file for faulty rather than guess.
    if (code.value != 999 && !DrawableCode(code.value)) return false;
    t.code[k] = code.value;
    const con::TextReader::Item value = reader.Next();
    if (value.status != con::TextReader::Status::Ok) return false;
    t.value[k] = value.value;
    if (code.value == 999) return true;
  }
  return false;  // no end pair within 256 entries
}

}  // namespace

bool ReadTranslationText(Engine& lv, con::TextReader& reader) {
  if (ReadEntries(lv, reader)) return true;
  LoadDefaultTable(lv);
  return false;
}

bool ReadTranslationTable(Engine& lv, const std::filesystem::path& fileName) {
  try {
    con::TextReader reader(fileName);
    return ReadTranslationText(lv, reader);
  } catch (const con::FileFailure&) {
    LoadDefaultTable(lv);
    return false;
  }
}

void LoadDefaultTable(Engine& lv) {
  for (std::size_t k = 0; k < kBuiltIn.size(); ++k) {
    lv.translation.code[k + 1] = kBuiltIn[k].code;
    lv.translation.value[k + 1] = kBuiltIn[k].value;
  }
}

std::optional<std::uint8_t> FieldCharacter(Engine& lv, float F) {
  const float G = CounterFieldCorrection(lv, F, lv.design.current);
  TranslationTable& t = lv.translation;
  if (t.bandLower <= G && G < t.bandUpper) return t.bandCode;
  for (int k = 2; k <= kReadEntries; ++k) {
    if (t.code[k] == 999) return kFullBlock;
    const float lower = (t.value[k + 1] + t.value[k]) / 2;
    const float upper = (t.value[k] + t.value[k - 1]) / 2;
    if (lower <= G && G < upper) {
      const std::uint8_t code =
          DrawableCode(t.code[k]) ? static_cast<std::uint8_t>(std::nearbyint(t.code[k])) : kFullBlock;
      t.bandLower = lower;
      t.bandUpper = upper;
      t.bandCode = code;
      return code;
    }
  }
  return std::nullopt;
}

}  // namespace lusveld
