// SPDX-License-Identifier: GPL-3.0-or-later
// The translation table (built in and from LUSVELD.sys) and the character of
// a field value with its remembered band.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/text/cp437.h"
#include "fieldengine/map.h"
#include "fieldengine/state.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using lusveld::Engine;

class MapTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> lv = std::make_unique<Engine>();
  TempFolder folder{"lusveld_map"};
  const fs::path dir = folder.Path();

  // Whether the file was taken (else the built-in table stands in).
  bool ReadTable(const std::string& text) {
    std::ofstream(dir / "LUSVELD.sys", std::ios::binary) << text;
    return lusveld::ReadTranslationTable(*lv, dir / "LUSVELD.sys");
  }
  // The character as the screen shows it, UTF-8.
  std::string Char(float F) {
    const std::uint8_t code = lusveld::FieldCharacter(*lv, F).value();
    return con::FromCp437(std::string(1, static_cast<char>(code)));
  }
  void ExpectBuiltIn() {
    EXPECT_EQ(lv->translation.code[1], 219);
    EXPECT_EQ(lv->translation.value[16], 2.5f);
    EXPECT_EQ(lv->translation.code[22], 999);
  }
};

struct CharCase {
  float F;
  const char* character;
};

TEST_F(MapTest, BuiltInTable) {
  lusveld::LoadDefaultTable(*lv);
  const CharCase cases[] = {{100, "5"},  {109.9f, "5"}, {110, "6"},   {250, "▓"},    {270, "█"},  {5000, "█"},
                            {0.2f, "O"}, {0.1f, "∙"},   {-150, "∙"},  {89.99f, "4"}, {200, "X"},  {225, "░"},
                            {240, "▒"},  {12, "½"},     {3, "¼"},     {1.5f, "%"},   {0.5f, "+"}, {0, "∙"},
                            {20, "1"},   {15, "1"},     {14.9f, "½"}, {-60000, "█"}};
  for (const CharCase& c : cases) {
    SCOPED_TRACE(c.F);
    EXPECT_EQ(Char(c.F), c.character);
  }
}

TEST_F(MapTest, CounterFieldActsBeforeTheTable) {
  lusveld::LoadDefaultTable(*lv);
  lv->design.counterField = 30;
  lv->design.current = 1;
  const CharCase cases[] = {{115, "4"}, {-20, "½"}, {20, "∙"}};
  for (const CharCase& c : cases) {
    SCOPED_TRACE(c.F);
    EXPECT_EQ(Char(c.F), c.character);
  }
  lv->design.current = -2;  // |I| counts: 115 - 60 = 55
  EXPECT_EQ(Char(115), "3");
}

TEST_F(MapTest, FileTableWithItsOwnBands) {
  EXPECT_TRUE(ReadTable("219 200\r\n88 100\r\n46 0\r\n32 -1000\r\n999 999\r\n"));
  const CharCase cases[] = {{50, "X"},      {149.9f, "X"}, {150, "█"},  {49.9f, "."}, {-500, "."},
                            {-500.1f, "█"}, {-2000, "█"},  {1000, "█"}, {-0.6f, "."}};
  for (const CharCase& c : cases) {
    SCOPED_TRACE(c.F);
    EXPECT_EQ(Char(c.F), c.character);
  }
}

TEST_F(MapTest, FaultyFilesAreRefusedForTheBuiltInTable) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"last line 999 alone", "219 200\n88 100\n999\n"},
      {"code out of range", "219 200\n300 100\n46 0\n999 999\n"},
      {"negative code", "219 200\n-5 100\n999 999\n"},
      {"text for a value", "219 200\n88 veel\n999 999\n"},
      {"no end pair", "219 200\n88 100\n46 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lv->translation = {};
    EXPECT_FALSE(ReadTable(c.text));
    ExpectBuiltIn();
  }
  // 256 entries without an end pair.
  std::string many;
  for (int k = 0; k < 256; ++k) many += "50 " + std::to_string(1000 - k) + "\n";
  EXPECT_FALSE(ReadTable(many + "999 999\n"));
  EXPECT_EQ(lv->translation.value[200], 1000 - 199);  // entries read stay beyond the built-in ones

  EXPECT_FALSE(lusveld::ReadTranslationTable(*lv, dir / "missing.sys"));
  ExpectBuiltIn();
}

TEST_F(MapTest, TableWithNoEntriesFindsNothing) {
  // The end pair first: the search from entry 2 meets only the zeros of a
  // fresh table and no end entry. (Entry 2 borders on the end pair's 999, so
  // 0 up to 499.5 would still find the code 0 there.)
  EXPECT_TRUE(ReadTable("999 999\n"));
  EXPECT_EQ(lusveld::FieldCharacter(*lv, -5), std::nullopt);
}

TEST_F(MapTest, RememberedBandOutlivesANewTable) {
  lusveld::LoadDefaultTable(*lv);
  EXPECT_EQ(Char(100), "5");
  ReadTable("219 200\n88 100\n46 0\n32 -1000\n999 999\n");
  EXPECT_EQ(Char(95), "5");   // still in the remembered band 90..110
  EXPECT_EQ(Char(120), "X");  // a new search
}

}  // namespace
