// SPDX-License-Identifier: GPL-3.0-or-later
// The LUSVELD.sys shipped beside the program must draw exactly as the built-in
// table does, so a user who edits it starts from the familiar scale.
#include <gtest/gtest.h>

#include <memory>

#include "fieldengine/map.h"
#include "fieldengine/state.h"

TEST(SuiteTranslationTable, DrawsLikeTheBuiltInTable) {
  auto fromFile = std::make_unique<lusveld::Engine>();
  auto builtIn = std::make_unique<lusveld::Engine>();
  EXPECT_TRUE(lusveld::ReadTranslationTable(*fromFile, SOURCE_DIR "/suite/LUSVELD.sys"))
      << "the shipped table must read without a fault";
  lusveld::LoadDefaultTable(*builtIn);
  for (float F = -300; F <= 6000; F += 0.0625f) {
    ASSERT_EQ(lusveld::FieldCharacter(*fromFile, F), lusveld::FieldCharacter(*builtIn, F)) << F;
  }
}
