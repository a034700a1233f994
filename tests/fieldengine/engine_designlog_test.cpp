// SPDX-License-Identifier: GPL-3.0-or-later
// The text of verstk.log written and read back, in memory, and the texts that
// hold no design.
#include "fieldengine/designlog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/files/textfile.h"

namespace {

// Parses from memory, so no test needs a file on disk; an empty optional means the text holds no
// design.
std::optional<lusveld::AmplifierDesign> Read(const std::string& text) {
  con::TextReader reader = con::TextReader::FromText(text);
  return lusveld::ReadDesignLog(reader);
}

// A transformer design of two turns, every field its own value.
const lusveld::AmplifierDesign kTrafo{.logChecksum = 95,
                                      .current = 1.25f,
                                      .perimeter = 34,
                                      .kind = lusveld::kDesignVoltageAmplifier,
                                      .windings = 2,
                                      .wire = 0.28f,
                                      .correction = 0.5f,
                                      .transformer = 0.9f,
                                      .corner = 2740,
                                      .voltage = 12.55f,
                                      .turnCurrent = 2.828427f,
                                      .inductance = 242.2f,
                                      .ratedVoltage = 14.44444f,
                                      .ratedCurrent = 2.925f,
                                      .reserve = 105};
// Four records of four numbers follow the field order of the struct, and a row of 999s ends the
// text. The fifteen fields leave the sixteenth place over, which is written as 0. Fractions below
// one lose their leading zero (0.28 becomes .28) and lines end in CR LF.
const std::string kTrafoText =
    "95,1.25,34,1\r\n2,.28,.5,.9\r\n2740,12.55,2.828427,242.2\r\n14.44444,2.925,105,0\r\n999,999,999,999\r\n";

// A current amplifier on two parallel conductors, for no loop.
const lusveld::AmplifierDesign kCurrent{.logChecksum = 0,
                                        .current = 2.5f,
                                        .perimeter = 36.5f,
                                        .kind = lusveld::kDesignCurrentAmplifier,
                                        .windings = lusveld::kDesignParallelConductors,
                                        .wire = 8,
                                        .correction = 0,
                                        .transformer = 0,
                                        .corner = 4711,
                                        .voltage = 3.5f,
                                        .turnCurrent = 14.14214f,
                                        .inductance = 50.1f,
                                        .ratedVoltage = 13,
                                        .ratedCurrent = 0,
                                        .reserve = -50};

TEST(DesignLog, TheTextAndBackAgain) {
  EXPECT_EQ(lusveld::DesignLogText(kTrafo), kTrafoText);
  // The second design adds zeros, a negative reserve and the parallel-conductor value of windings
  // to the round trip.
  for (const lusveld::AmplifierDesign& d : {kTrafo, kCurrent}) {
    const std::optional<lusveld::AmplifierDesign> back = Read(lusveld::DesignLogText(d));
    // Stops the test here if nothing was read, since the next line dereferences the optional.
    ASSERT_TRUE(back);
    // Exact equality works because the sample values have at most seven significant digits, which
    // the text keeps; a longer value could come back slightly different.
    EXPECT_EQ(*back, d);
  }
}

TEST(DesignLog, ATextThatIsNotWholeHoldsNoDesign) {
  const std::string r1 = "95,1.25,34,1\r\n", r2 = "2,.28,.5,.9\r\n", r3 = "2740,12.55,2.828427,242.2\r\n",
                    r4 = "14.44444,2.925,105,0\r\n", end = "999,999,999,999\r\n";
  // Without this check a mistake in one of the pieces would make the cases below pass for the
  // wrong reason.
  ASSERT_TRUE(Read(r1 + r2 + r3 + r4 + end));  // the pieces make a design
  // Each case spoils one thing and keeps the rest whole, so a refusal points at that one rule. For
  // example, 1e39 is a well-formed number but lies above the largest float, about 3.4e38, and
  // kinds 0 and 3 fall on either side of the accepted ones.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"record 3 cut short", r1 + r2 + "2740,12.55,2.828427\r\n" + r4 + end},
      {"cut off in record 4", r1 + r2 + r3 + "14.44444,2.925"},
      {"text for the voltage", r1 + r2 + "2740,hoog,2.828427,242.2\r\n" + r4 + end},
      {"a number beyond single precision", r1 + r2 + r3 + "1e39,2.925,105,0\r\n" + end},
      {"no terminator", r1 + r2 + r3 + r4},
      {"terminator cut short", r1 + r2 + r3 + r4 + "999,999,999"},
      {"a fifth record of other numbers", r1 + r2 + r3 + r4 + "1,2,999,999\r\n"},
      {"kind 3", "95,1.25,34,3\r\n" + r2 + r3 + r4 + end},
      {"kind 0", "95,1.25,34,0\r\n" + r2 + r3 + r4 + end},
  };
  // EXPECT lets the remaining cases run after a failure, and the name tells which text was wrongly
  // accepted.
  for (const auto& k : cases) EXPECT_FALSE(Read(k.text)) << k.name;
}

}  // namespace
