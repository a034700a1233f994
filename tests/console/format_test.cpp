// SPDX-License-Identifier: GPL-3.0-or-later
// Free format, file format and print masks.
#include "console/text/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/files/textfile.h"
#include "console/text/cp437.h"

namespace {

struct FreeCase {
  float value;
  const char* file;  // FileFormat; FreeFormat adds the sign position and a blank
};

TEST(FreeFormat, LayoutOfIntegersFractionsAndExponents) {
  const FreeCase cases[] = {
      {2, "2"},
      {-3, "-3"},
      {2000, "2000"},
      {0, "0"},
      {-0.0f, "0"},
      {0.5f, ".5"},
      {-0.5f, "-.5"},
      {-0.25f, "-.25"},
      {0.1f, ".1"},
      {1.2f, "1.2"},
      {123.456f, "123.456"},
      {100.5f, "100.5"},
      {0.001f, ".001"},
      // Integral values show all the digits they hold.
      {123456789.0f, "123456792"},
      {1e16f, "10000000272564224"},
      {1e17f, "99999998430674944"},  // the float nearest 1e17 has 17 digits
      // Past 17 positions before the point, or beyond 16 places behind it.
      {1.0000001e17f, "1.0000001E+17"},
      {1e20f, "1E+20"},
      {-3.4028235e38f, "-3.4028235E+38"},
      {1e-16f, ".0000000000000001"},
      {1.5e-16f, ".00000000000000015"},
      {1e-17f, "1E-17"},
      {1.5e-17f, "1.5E-17"},
      {-2.5e-20f, "-2.5E-20"},
      {1e-30f, "1E-30"},
  };
  for (const FreeCase& c : cases) {
    EXPECT_EQ(con::FileFormat(c.value), c.file) << c.value;
    std::string free = (c.value < 0 ? "" : " ") + std::string(c.file) + " ";
    EXPECT_EQ(con::FreeFormat(c.value), free) << c.value;
  }
}

// Every file text must read back to the very float it came from.
TEST(FileFormat, ReadsBackToTheSameFloat) {
  const float table[] = {0.1f,          1.2f,   2.675f,          1.0f / 3, -3.4028235e38f,
                         3.4028235e38f, 1e-30f, 1.17549435e-38f, 1e17f,    1.0000001e17f,
                         16777217.0f,   1e-17f, 9.999999e-17f,   1.4e-45f, -7.006492e-45f};
  auto check = [](float v) {
    const std::string text = con::FileFormat(v);
    const con::NumberScan scan = con::ScanNumber(text);
    EXPECT_EQ(scan.length, text.size()) << text;
    EXPECT_TRUE(scan.finite) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(scan.value), std::bit_cast<std::uint32_t>(v)) << text;
  };
  for (float v : table) check(v);
  // A sweep over the bit patterns of all finite positive and negative floats.
  for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 4099) {
    check(std::bit_cast<float>(bits));
    check(-std::bit_cast<float>(bits));
  }
}

struct MaskCase {
  const char* mask;
  float value;
  const char* shown;
};

TEST(Using, NumericFields) {
  const MaskCase cases[] = {
      {"###.##", 1.2f, "  1.20"},
      {"###.##", 0, "  0.00"},
      {"###.##", -0.004f, " -0.00"},
      {"###.##", -12.5f, "-12.50"},
      {"####", 99.5f, " 100"},
      {"####", 99.4f, "  99"},
      {"#.##", 0.5f, "0.50"},
      {".##", 0.5f, ".50"},
      {"##", 0, " 0"},
      // Half up on the decimal text free format shows.
      {"#.##", 0.125f, "0.13"},
      {"#.##", 2.675f, "2.68"},
      {"#.##", 1.005f, "1.01"},
      {"##", -2.5f, "-3"},
      {"#", 0.5f, "1"},
      {"#", 2.5f, "3"},
      {".#", 0.05f, ".1"},
      {"#.##", 0.004f, "0.00"},
      {"#.##", 1e-30f, "0.00"},
      {"###.##", 0.999f, "  1.00"},
      {"#.#####", 0.12345f, "0.12345"},
      {"#########", 123456789.0f, "123456792"},
      {"#.##", -0.5f, "%-.5 "},  // no room for both the sign and the zero
      {"##.##", -0.5f, "-0.50"},
      // Overflow: "%" and the value in free format.
      {"###.##", 1000, "%1000 "},
      {"###.##", -100, "%-100 "},
      {"##.##", 123.4f, "%123.4 "},
      {"#.##", 9.995f, "%9.995 "},  // the carry needs a second position
      {".#", 0.96f, "%.96 "},
      {".##", -0.5f, "%-.5 "},
      {"####", 1e20f, "%1E+20 "},
      {"##", 99.5f, "%99.5 "},
  };
  for (const MaskCase& c : cases)
    EXPECT_EQ(con::Using(c.mask, {c.value}), c.shown) << c.mask << " " << c.value;
}

// A row with too little room for an overflowed value: its "%" stays, its
// digits get fewer decimals, then the exponent form where that is shorter;
// fields that fit and what no shortening can save are left alone.
TEST(Using, OverflowShortenedToTheRoom) {
  struct Case {
    const char* mask;
    float a, b;
    std::size_t room;
    const char* shown;
  } cases[] = {
      {"##.## Aeff ##.##", 1287.7246f, 1.5f, 80, "%1287.7246  Aeff  1.50"},  // room enough
      {"##.## Aeff ##.##", 1287.7246f, 1.5f, 20, "%1287.72  Aeff  1.50"},
      {"##.## Aeff ##.##", 1287.7246f, 1.5f, 17, "%1288  Aeff  1.50"},
      {"##.## Aeff ##.##", 1287.7246f, 1.5f, 16, "%1288  Aeff  1.50"},  // 1.29E+03 is no shorter
      {"##.## Aeff ##.##", -1287.7246f, 1.5f, 18, "%-1288  Aeff  1.50"},
      {"##.## Aeff ##.##", 99.996f, 1.5f, 16, "%100  Aeff  1.50"},  // rounding carries
      {"#### uH ##.##", 5278973.5f, 1.5f, 18, "%5278974  uH  1.50"},
      {"#### uH ##.##", 5278973.5f, 1.5f, 15, "%5E+06  uH  1.50"},
      {"#### uH ##.##", 5278973.5f, 1.5f, 10, "%5E+06  uH  1.50"},         // the caller cuts
      {"##.## Aeff ##.##", 12.5f, 1.5f, 10, "12.50 Aeff  1.50"},           // nothing overflows
      {"##.## ##.##      ", 123.456f, 1.5f, 15, "%123.456   1.50      "},  // trailing blanks take no room
      {"##.## ##.##", 123.456f, 987.654f, 14, "%123.5  %987.7 "},          // every overflow alike
  };
  for (const Case& k : cases)
    EXPECT_EQ(con::UsingWithin(k.mask, {k.a, k.b}, k.room), k.shown) << k.mask << " " << k.a << " " << k.room;
}

TEST(Using, MaskStructure) {
  EXPECT_EQ(con::Using("(###.#_,###.#)", {12.34f, 5.67f}), "( 12.3,  5.7)");
  EXPECT_EQ(con::Using("###%", {50}), " 50%");
  EXPECT_EQ(con::Using("#### mA_/m", {100}), " 100 mA/m");
  // A full stop with no "#" behind it ends a sentence, not a field.
  EXPECT_EQ(con::Using("is ####.", {5}), "is    5.");
  EXPECT_EQ(con::Using("##.##. Klaar", {1.5f}), " 1.50. Klaar");
  EXPECT_EQ(con::Using("###.", {5}), "  5.");
  EXPECT_EQ(con::Using("in te vullen_.", {}), "in te vullen.");
  EXPECT_EQ(con::Using("_#_\\_", {}), "#\\_");
  // More values than fields: the mask starts again.
  EXPECT_EQ(con::Using("##,", {1, 2, 3}), " 1, 2, 3,");
  EXPECT_EQ(con::Using("a#b", {1, 2}), "a1ba2b");
  // After the last value, the literals up to the next field.
  EXPECT_EQ(con::Using("a#b#c", {1}), "a1b");
  EXPECT_EQ(con::Using("x=# y=#", {}), "x=");
  // A mask without fields is written once, whatever the values.
  EXPECT_EQ(con::Using("geen veld", {1, 2}), "geen veld");
}

TEST(Using, StringFields) {
  EXPECT_EQ(con::Using("\\  \\|", {"abcdef"}), "abcd|");
  EXPECT_EQ(con::Using("\\  \\|", {"a"}), "a   |");
  EXPECT_EQ(con::Using("\\\\|", {"xyz"}), "xy|");
  EXPECT_EQ(con::Using("\\\\=###.##", {"*", 70.71f}), "* = 70.71");
  // Width counts characters, not bytes.
  EXPECT_EQ(con::Using("\\  \\|", {"µ²▒█xyz"}), "µ²▒█|");
  EXPECT_EQ(con::Using("\\  \\|", {"²"}), "²   |");
  // A backslash that opens no field is text.
  EXPECT_EQ(con::Using("a\\b #", {1}), "a\\b 1");
}

TEST(Using, MasksOfTheSuite) {
  struct Line {
    std::string shown;
    std::string expected;
  };
  const Line lines[] = {
      {con::Using("is ####.## m3", {1234.567f}), "is 1234.57 m3"},
      {con::Using("% : ## ", {20}), "% : 20 "},
      {con::Using("% : ##", {5}), "% :  5"},
      {con::Using("plafond     coeff  :#.##   ", {0.02f}), "plafond     coeff  :0.02   "},
      {con::Using("coeff :#.##   ", {0.3f}), "coeff :0.30   "},
      {con::Using("Hoogte  zaal :##.##", {4}), "Hoogte  zaal : 4.00"},
      {con::Using("Nagalmtijd ##.## seconden", {1.234f}), "Nagalmtijd  1.23 seconden"},
      {con::Using("Aantal extra personen om dit tot #.# sec terug te brengen ####", {0.8f, 120}),
       "Aantal extra personen om dit tot 0.8 sec terug te brengen  120"},
      {con::Using("EXTRA OPP(2 ZIJDIG?) m2 :####      ", {12}), "EXTRA OPP(2 ZIJDIG?) m2 :  12      "},
      {con::Using("In ##.## ##.## is####.## mA/m (1 A) of####.## mA/m =\\\\ (###.## A); H=###.## m",
                  {1.5f, 2, 50.25f, 100.5f, "A", 2, 1.2f}),
       "In  1.50  2.00 is  50.25 mA/m (1 A) of 100.50 mA/m =A  (  2.00 A); H=  1.20 m"},
      {con::Using("I=###.## A =>gemidd#### mA_/m en Ok=###% X=####.## m tot####.## m per##.## m ",
                  {1.25f, 100, 85, 0.5f, 9.5f, 0.5f}),
       "I=  1.25 A =>gemidd 100 mA/m en Ok= 85% X=   0.50 m tot   9.50 m per 0.50 m "},
      {con::Using("#### mA/m(###.#_,###.#)#### mA/m(###.#_,###.#) h=##.##m t=###mA/m Omt=###.# m",
                  {62, 0.5f, 19.5f, 150, 5, 10, 1.2f, 0, 60}),
       "  62 mA/m(  0.5, 19.5) 150 mA/m(  5.0, 10.0) h= 1.20m t=  0mA/m Omt= 60.0 m"},
      {con::Using("Rver Rcor Rlus  L (uH) Hz_-3dB 4xAeff  W k=#.### ##.# x ##.# m  #.## mm2 #.## mm",
                  {0.123f, 20, 10, 1.5f, 1.38f}),
       "Rver Rcor Rlus  L (uH) Hz-3dB 4xAeff  W k=0.123 20.0 x 10.0 m  1.50 mm2 1.38 mm"},
      {con::Using("#.##### 2x serie", {0.12345f}), "0.12345 2x serie"},
      {con::Using("Cc=##### pF", {123456}), "Cc=%123456  pF"},
      {con::Using("          ║          ##.## Aeff   (100mA/m)   ###.## ohm  #####.#µH ║          ",
                  {1.5f, 2.25f, 123.4f}),
       "          ║           1.50 Aeff   (100mA/m)     2.25 ohm    123.4µH ║          "},
      {con::Using("          ║ ┌────────┐1:#.## ###.## ohm ### W ││MEETHOOGTE##.## m││ ║          ",
                  {0.5f, 8, 40, 1.2f}),
       "          ║ ┌────────┐1:0.50   8.00 ohm  40 W ││MEETHOOGTE 1.20 m││ ║          "},
      {con::Using("\\                 \\#####.# ####.# ####.# ###.#  ######       ####   ####.##",
                  {"stap", 123.4f, 2, 1, -2, 1500, 5000, 8}),
       "stap                 123.4    2.0    1.0  -2.0    1500       5000      8.00"},
      {con::Using("Probeer meer  dan####.## A in te vullen_.                                     ", {5}),
       "Probeer meer  dan   5.00 A in te vullen." + std::string(37, ' ')},
  };
  for (const Line& l : lines) EXPECT_EQ(l.shown, l.expected);
  // The panel rows keep their 79 cells; the "_." counts once.
  EXPECT_EQ(con::CharCount(lines[15].shown), 79u);
  EXPECT_EQ(con::CharCount(lines[16].shown), 79u);
  EXPECT_EQ(con::CharCount(lines[18].shown), 77u);
}

}  // namespace
