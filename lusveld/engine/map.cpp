// The translation table and the drawing of the field map.
#include "lusveld/engine/map.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "console/format.h"
#include "console/screen.h"
#include "console/textfile.h"
#include "lusveld/engine/field.h"

namespace lusveld {

namespace {

constexpr std::string_view kTableFault =
    "FOUT in LUSVELD.SYS; is eind 999 999 ? Kontroleer met (pnt). NU default tabel.";
constexpr std::string_view kNoEndEntry = "Data fout 999 ? achter in LUSVELD.SYS: niets gevonden.";
constexpr int kReadEntries = 256;
constexpr std::uint8_t kFullBlock = 219;

struct Entry {
  float code;
  float value;
};
constexpr std::array<Entry, 22> kBuiltIn{{{219, 280},  {178, 260},   {177, 240},  {176, 220},
                                          {88, 200},   {57, 180},    {56, 160},   {55, 140},
                                          {54, 120},   {53, 100},    {52, 80},    {51, 60},
                                          {50, 40},    {49, 20},     {171, 10},   {172, 2.5f},
                                          {37, 1.25f}, {43, 0.625f}, {79, 0.3125f}, {249, 0},
                                          {249, -99999}, {999, 0}}};

// A code the map can draw: 0..255 after rounding to the nearest (ties to even).
bool DrawableCode(float code) {
  if (!(code >= -0.5f && code <= 255.5f)) return false;
  const float rounded = std::nearbyint(code);
  return rounded >= 0 && rounded <= 255;
}

// Reads the file's pairs into the table; false when the file is faulty.
bool ReadEntries(Lusveld& lv, const std::filesystem::path& fileName) {
  TranslationTable& t = lv.translation;
  con::TextReader reader(fileName);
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

void ReadTranslationTable(Lusveld& lv, const std::filesystem::path& fileName) {
  bool ok = false;
  try {
    ok = ReadEntries(lv, fileName);
  } catch (const con::FileFailure&) {
    ok = false;
  }
  if (ok) return;
  con::Locate(lv.con, 24, 1);
  con::PrintText(lv.con, kTableFault);
  con::EndLine(lv.con);
  LoadDefaultTable(lv);
}

void LoadDefaultTable(Lusveld& lv) {
  for (std::size_t k = 0; k < kBuiltIn.size(); ++k) {
    lv.translation.code[k + 1] = kBuiltIn[k].code;
    lv.translation.value[k + 1] = kBuiltIn[k].value;
  }
}

std::uint8_t FieldCharacter(Lusveld& lv, float F) {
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
  con::Locate(lv.con, 20, 1);
  con::PrintText(lv.con, kNoEndEntry);
  con::PutCell(lv.con, 25);
  con::EndLine(lv.con);
  return ' ';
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

}  // namespace lusveld
