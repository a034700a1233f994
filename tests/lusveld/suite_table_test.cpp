// The LUSVELD.sys shipped beside the program must draw exactly as the built-in
// table does, so a user who edits it starts from the familiar scale.
#include <gtest/gtest.h>

#include <cstdint>

#include "lusveld/engine/map.h"
#include "lusveld/engine/state.h"
#include "support/test_console.h"

TEST(SuiteTranslationTable, DrawsLikeTheBuiltInTable) {
  TestConsole fileConsole, builtInConsole;
  lusveld::Lusveld fromFile(fileConsole.con), builtIn(builtInConsole.con);
  lusveld::ReadTranslationTable(fromFile, SOURCE_DIR "/suite/LUSVELD.sys");
  EXPECT_EQ(fileConsole.Row(24), "") << "the shipped table must read without a fault";
  lusveld::LoadDefaultTable(builtIn);
  for (float F = -300; F <= 6000; F += 0.0625f) {
    ASSERT_EQ(lusveld::FieldCharacter(fromFile, F), lusveld::FieldCharacter(builtIn, F)) << F;
  }
}
