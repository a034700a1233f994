// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of LUSVELD.sys on any text. A table it takes holds only codes
// the map can draw (0..255 once rounded) up to its end pair within 256
// entries; a table it refuses gives the built-in one. Either way every field
// value finds a character or no band, never anything else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/files/textfile.h"
#include "fieldengine/map.h"
#include "fuzz/require.h"

namespace {

using fuzz::Require;

bool Drawable(float code) { return std::nearbyint(code) >= 0 && std::nearbyint(code) <= 255; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto lv = std::make_unique<lusveld::Engine>();
  auto builtIn = std::make_unique<lusveld::Engine>();
  lusveld::LoadDefaultTable(*builtIn);
  con::TextReader reader = con::TextReader::FromText(text);
  const lusveld::TranslationTable& t = lv->translation;
  if (lusveld::ReadTranslationText(*lv, reader)) {
    int k = 1;
    for (; k <= 256 && t.code[k] != 999; ++k) {
      Require(Drawable(t.code[k]), "a taken table holds only drawable codes");
      Require(std::isfinite(t.value[k]), "a taken table holds finite values");
    }
    Require(k <= 256, "a taken table ends within 256 entries");
  } else {
    for (int k = 1; k <= 22; ++k)
      Require(t.code[k] == builtIn->translation.code[k] && t.value[k] == builtIn->translation.value[k],
              "a refused table gives the built-in one");
  }
  // Field values across the table's range and beyond: each gets the full
  // block, no band, or the character of one of the table's entries.
  bool inTable[256] = {};
  inTable[219] = true;
  for (int k = 2; k <= 256 && t.code[k] != 999; ++k)
    if (Drawable(t.code[k])) inTable[static_cast<int>(std::nearbyint(t.code[k]))] = true;
  lv->design.current = 1;
  for (float F : {-1e6f, -1.0f, 0.0f, 0.3f, 5.0f, 70.0f, 100.0f, 141.0f, 270.0f, 1e6f, t.value[1], t.value[2],
                  t.value[3], (t.value[2] + t.value[3]) / 2}) {
    const std::optional<std::uint8_t> c = lusveld::FieldCharacter(*lv, F);
    Require(!c || inTable[*c], "a field's character comes from the table");
  }
  return 0;
}
