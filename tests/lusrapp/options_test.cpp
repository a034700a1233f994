// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: GNU forms, the joined loops in their order, numbers.
#include "fieldreport/design/options.h"

#include <gtest/gtest.h>

namespace {

using lusrapp::Join;
using lusrapp::ParseOptions;

// Parses nothing at all first, for the defaults, then one long mixed command line twice: once with
// a tail that must be refused, once without it so the fields can be read back. Short checks of
// single spellings close the test.
TEST(Options, DefaultsAndGnuForms) {
  const lusrapp::ParseResult none = ParseOptions({});
  ASSERT_EQ(none.error, "");
  EXPECT_EQ(none.options.loopFile, "lusveld.lus");
  EXPECT_EQ(none.options.margin, 3);
  EXPECT_EQ(none.options.step, 0.05);
  EXPECT_EQ(none.options.threads, 0);
  // Left unset rather than given a default number, so a caller can tell an option that was not
  // typed from one that was; Program's tests take these three from the log beside the loop when
  // the option is absent.
  EXPECT_FALSE(none.options.current || none.options.height || none.options.counterField);

  // zaal.lus already fills the one place for a loop file. After "--" the leading dash of -raar.lus
  // no longer makes it an option, so it counts as a second loop file and the error speaks of that,
  // not of an unknown option.
  const lusrapp::ParseResult r = ParseOptions({"--plus",       "b.lus",     "zaal.lus", "--kwadratisch=c.lus",
                                               "--min",        "d.lus",     "--plus",   "b.lus",
                                               "--stroom=2,5", "--hoogte",  "1.5",      "--tegenveld",
                                               "-30",          "--marge=0", "--stap",   "0,1",
                                               "-qj3",         "--csv",     "-",        "--",
                                               "-raar.lus"});
  // "-" alone is a name, and so is everything after "--"; only one loop file.
  EXPECT_EQ(r.error,
            "meer dan een LUSBESTAND: '-raar.lus'; verdere lussen met --plus, --min of --kwadratisch");
  // The same line without the tail. It mixes "--name value" with "--name=value", decimal comma
  // with decimal point, and packs -q and -j 3 into -qj3. The -30 after --tegenveld must be read as
  // its value although it starts like an option.
  const lusrapp::ParseResult o =
      ParseOptions({"--plus", "b.lus", "zaal.lus", "--kwadratisch=c.lus", "--min", "d.lus", "--plus", "b.lus",
                    "--stroom=2,5", "--hoogte", "1.5", "--tegenveld", "-30", "--marge=0", "--stap", "0,1",
                    "-qj3", "--csv", "k.csv"});
  ASSERT_EQ(o.error, "");
  const lusrapp::Options& p = o.options;
  EXPECT_EQ(p.loopFile, "zaal.lus");
  ASSERT_EQ(p.joined.size(), 4u);
  // One list holds all three kinds of join in the order typed, and b.lus, named twice, stays in
  // twice. The order carries meaning: a loop joined in quadrature and then one added gives
  // hypot(a, b) + c, while the other way round gives hypot(a + c, b).
  const std::pair<Join, const char*> order[] = {
      {Join::plus, "b.lus"}, {Join::squares, "c.lus"}, {Join::minus, "d.lus"}, {Join::plus, "b.lus"}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(p.joined[k].join, order[k].first);
    EXPECT_EQ(p.joined[k].file, order[k].second);
  }
  EXPECT_EQ(*p.current, 2.5);
  EXPECT_EQ(*p.height, 1.5);
  EXPECT_EQ(*p.counterField, 30);  // by its magnitude, as LUSVELD takes it
  EXPECT_EQ(p.margin, 0);
  EXPECT_EQ(p.step, 0.1);
  EXPECT_TRUE(p.quiet);
  EXPECT_EQ(p.threads, 3);
  EXPECT_EQ(p.csvFile, "k.csv");

  EXPECT_TRUE(ParseOptions({"--threads", "8", "--stil"}).options.quiet);
  EXPECT_EQ(ParseOptions({"-j", "12"}).options.threads, 12);
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
  EXPECT_TRUE(ParseOptions({"--version"}).options.version);
  // The "=" form belongs to options that take a value; a plain switch refuses it instead of
  // ignoring what follows.
  EXPECT_EQ(ParseOptions({"--help=ja"}).error, "optie '--help' neemt geen waarde");
}

// ParseNumber must use up the whole text and yield a finite double, else it returns no value. So
// "3m" and "1,2,3" fail on what is left over, " 3" on its leading blank, and "1e999" because it
// lies beyond the range of a double.
TEST(Options, NumbersAreWholeAndFinite) {
  struct Case {
    const char* text;
    bool ok;
    // Read only when ok is true; the 0 in the refused rows is filler.
    double value;
  };
  for (const Case& k :
       {Case{"0.05", true, 0.05}, Case{"0,05", true, 0.05}, Case{"+3", true, 3}, Case{"-1e-2", true, -0.01},
        Case{"", false, 0}, Case{"1,2,3", false, 0}, Case{"3m", false, 0}, Case{"inf", false, 0},
        Case{"nan", false, 0}, Case{"1e999", false, 0}, Case{" 3", false, 0}}) {
    const std::optional<double> n = lusrapp::ParseNumber(k.text);
    EXPECT_EQ(n.has_value(), k.ok) << k.text;
    // The check above does not end the test when it fails, so n is tested again before it is
    // dereferenced.
    if (n && k.ok) {
      EXPECT_DOUBLE_EQ(*n, k.value) << k.text;
    }
  }
}

}  // namespace

namespace {

TEST(Options, TheReportsOptions) {
  const lusrapp::Options d = ParseOptions({}).options;
  EXPECT_TRUE(d.outputs.empty());
  EXPECT_EQ(d.dpi, 150);
  EXPECT_FALSE(d.wire);  // verstk.log's, else 1.5 mm2 and one winding
  EXPECT_FALSE(d.windings);
  EXPECT_EQ(d.standing, 1.7);
  EXPECT_FALSE(d.amplifier);
  EXPECT_FALSE(d.section);

  // Three spellings of the output option, "-o r.pdf", "-ok.png" and "--uitvoer=k.svg", fill one
  // list in the order typed. The comma in the project's name is text and stays, while the one in
  // 2,5 and 3,5 is a decimal comma.
  const lusrapp::ParseResult r =
      ParseOptions({"-o", "r.pdf", "-ok.png", "--uitvoer=k.svg", "--dpi", "300", "--project",
                    "Raadzaal, Oordam", "--draad", "2,5", "--windingen", "3", "--staand", "0", "--versterker",
                    "stroom", "--doorsnede", "x=3,5", "-q"});
  ASSERT_EQ(r.error, "");
  const lusrapp::Options& o = r.options;
  EXPECT_EQ(o.outputs, (std::vector<std::string>{"r.pdf", "k.png", "k.svg"}));
  EXPECT_EQ(o.dpi, 300);
  EXPECT_EQ(o.project, "Raadzaal, Oordam");
  EXPECT_EQ(o.wire, 2.5);
  EXPECT_EQ(o.windings, 3);
  EXPECT_EQ(o.standing, 0);
  EXPECT_EQ(o.amplifier, lusrapp::Amplifier::current);
  // Must stop the test when unset, since the next lines dereference it.
  ASSERT_TRUE(o.section);
  // x=3,5 holds x fixed, so the section runs in the y direction and alongX is false; y=-1 below is
  // the reverse case, with a negative position.
  EXPECT_FALSE(o.section->alongX);
  EXPECT_EQ(o.section->at, 3.5);
  EXPECT_TRUE(o.quiet);
  EXPECT_TRUE(ParseOptions({"--doorsnede", "y=-1"}).options.section->alongX);
  EXPECT_EQ(ParseOptions({"-o"}).error, "optie '-o' vraagt een bestandsnaam");
  EXPECT_EQ(ParseOptions({"--doorsnede", "y="}).error, "--doorsnede 'y=': schrijf y=M of x=M (M in meter)");
}

}  // namespace

namespace {

// Every figure of a design within what a loop can be: LUSVELD's current
// search up to 1000 A and its h up to 30 m, MEERWDG's wire of 0.1 to 8 mm2.
TEST(Options, FiguresBeyondWhatALoopCanBeAreRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: taken
  };
  // The rows stand on either side of each bound: 1000 A is taken and 1000,001 A refused, 0,1 and 8
  // mm2 are taken and 0,09 and 8.01 refused. The message repeats the figure as it was typed, comma
  // or point. The counter-field is held to its bound by magnitude, so -1000,5 is too much and
  // -1000 is not.
  const Case cases[] = {
      {{"--stroom", "1e308"}, "--stroom 1e308: de stroom mag hoogstens 1000 A zijn"},
      {{"--stroom", "1000,001"}, "--stroom 1000,001: de stroom mag hoogstens 1000 A zijn"},
      {{"--stroom", "1000"}, ""},
      {{"--stroom", "-1"}, "--stroom -1: de stroom moet groter dan 0 A zijn"},
      {{"--draad", "1e-9"}, "--draad 1e-9: kies een draaddoorsnede van 0,1 tot en met 8 mm2"},
      {{"--draad", "0,09"}, "--draad 0,09: kies een draaddoorsnede van 0,1 tot en met 8 mm2"},
      {{"--draad", "8.01"}, "--draad 8.01: kies een draaddoorsnede van 0,1 tot en met 8 mm2"},
      {{"--draad", "0,1"}, ""},
      {{"--draad", "8"}, ""},
      {{"--hoogte", "30,01"}, "--hoogte 30,01: de meethoogte mag hoogstens 30 m zijn"},
      {{"--hoogte", "30"}, ""},
      {{"--staand", "31"}, "--staand 31: de stahoogte mag hoogstens 30 m zijn"},
      {{"--staand", "30"}, ""},
      {{"--tegenveld", "-1000,5"}, "--tegenveld -1000,5: het tegenveld mag hoogstens 1000 mA/m per A zijn"},
      {{"--tegenveld", "1e300"}, "--tegenveld 1e300: het tegenveld mag hoogstens 1000 mA/m per A zijn"},
      {{"--tegenveld", "-1000"}, ""},
      {{"--marge", "1001"}, "--marge 1001: de marge mag hoogstens 1000 m zijn"},
      {{"--marge", "1000"}, ""},
      {{"--stap", "1e10"}, "--stap 1e10: de stap mag hoogstens 1000 m zijn"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.front() + " " + k.args.back());
    // A parse that succeeds leaves the error empty, so one comparison serves both the taken and
    // the refused rows.
    EXPECT_EQ(ParseOptions(k.args).error, k.error);
  }
  EXPECT_EQ(*ParseOptions({"--tegenveld", "-1000"}).options.counterField, 1000);
}

}  // namespace

namespace {

// Neighbouring rooms and the floors: corners in either order, a name or a
// number for it, and one-line refusals of what is no room or storey.
TEST(Options, NeighboursAndFloors) {
  // The first four commas separate fields, and whatever follows the fourth is the name, comma
  // included. Coordinates therefore need a decimal point, as in 5.5, while --boven may still take
  // 3,2.
  const lusrapp::ParseResult r = ParseOptions({"--buur", "20,5.5,12,-1,keuken, oost", "--buur=-3,0,-1,4",
                                               "--buureis", "-20", "--boven", "3,2", "--onder=2.8"});
  ASSERT_EQ(r.error, "");
  const lusrapp::Options& o = r.options;
  ASSERT_EQ(o.neighbours.size(), 2u);
  const lusrapp::NeighbourArea& k = o.neighbours[0];
  // Each axis is sorted by itself: x 20 and 12 become 12 and 20, y 5.5 and -1 become -1 and 5.5.
  // Code that uses the area can count on x0 < x1 and y0 < y1.
  EXPECT_EQ(std::vector<double>({k.x0, k.y0, k.x1, k.y1}), std::vector<double>({12, -1, 20, 5.5}));
  EXPECT_EQ(k.name, "keuken, oost");
  // Without a name an area gets its place in the list, counted from 1.
  EXPECT_EQ(o.neighbours[1].name, "2");
  EXPECT_EQ(*o.neighbourLimit, -20);
  EXPECT_EQ(*o.storeyAbove, 3.2);
  EXPECT_EQ(*o.storeyBelow, 2.8);
  const lusrapp::Options d = ParseOptions({}).options;
  EXPECT_TRUE(d.neighbours.empty() && !d.neighbourLimit && !d.storeyAbove && !d.storeyBelow);

  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // An empty field, as in 0,0,,4, is refused like a word. In 0,2,4,2 both y values are 2, so the
  // rectangle is 4 by 0 m. A limit that is no number gets another message than a number out of
  // range.
  const Case cases[] = {
      {{"--buur", "0,0,4"}, "--buur '0,0,4': schrijf X0,Y0,X1,Y1[,NAAM] in meter"},
      {{"--buur", "0,0,4,x"}, "--buur '0,0,4,x': schrijf X0,Y0,X1,Y1[,NAAM] in meter"},
      {{"--buur", "0,0,,4"}, "--buur '0,0,,4': schrijf X0,Y0,X1,Y1[,NAAM] in meter"},
      {{"--buur", "0,2,4,2"}, "--buur '0,2,4,2': de rechthoek heeft geen oppervlak"},
      {{"--buureis", "-61"}, "--buureis -61: kies een eis van -60 tot en met 60 dB"},
      {{"--buureis", "twintig"}, "--buureis 'twintig': geen getal"},
      {{"--boven", "0"}, "--boven 0: de verdiepingshoogte moet groter dan 0 m zijn"},
      {{"--onder", "100,5"}, "--onder 100,5: de verdiepingshoogte mag hoogstens 100 m zijn"},
      {{"--onder", "100"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    EXPECT_EQ(ParseOptions(c.args).error, c.error);
  }
}

}  // namespace

namespace {

// The drive as built: its figures, the metal loss as measured, and the
// combinations no installation can have.
TEST(Options, TheAmplifierAsBuiltAndTheMetalLoss) {
  // Commas separate the pairs in the loss list, so the dB figures are written with a point.
  const lusrapp::ParseResult r =
      ParseOptions({"--serieweerstand", "2,5", "--maxspanning=40", "--maxstroom", "6", "--aansluiting",
                    "apart", "--metaalverlies", "5000:-2.5,100:0.5,2000:-1"});
  ASSERT_EQ(r.error, "");
  const lusrapp::Options& o = r.options;
  EXPECT_EQ(*o.seriesResistance, 2.5);
  EXPECT_EQ(*o.maxVoltage, 40);
  EXPECT_EQ(*o.maxCurrent, 6);
  EXPECT_EQ(*o.connection, lusrapp::Connection::separate);
  ASSERT_EQ(o.metalLoss.size(), 3u);
  // The pairs keep the order typed, 5000, 100, 2000 Hz; whoever needs them by rising frequency
  // must sort them.
  EXPECT_EQ(o.metalLoss[0].frequency, 5000);
  EXPECT_EQ(o.metalLoss[0].dB, -2.5);
  EXPECT_EQ(o.metalLoss[2].frequency, 2000);
  const lusrapp::Options d = ParseOptions({}).options;
  EXPECT_TRUE(!d.seriesResistance && !d.maxVoltage && !d.maxCurrent && !d.connection && d.metalLoss.empty());

  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The first rows test one option by itself: a trailing comma leaves an empty pair and is
  // refused, and 1000 Hz, being the reference, may be listed only with 0 dB. The last five test
  // options against each other. There the value counts and not just the presence: a series
  // resistance of 1 ohm clashes with a current amplifier, 0 ohm does not.
  const Case cases[] = {
      {{"--serieweerstand", "-1"}, "--serieweerstand -1: kies 0 tot en met 1000 ohm"},
      {{"--serieweerstand", "0"}, ""},
      {{"--maxspanning", "0"}, "--maxspanning 0: kies meer dan 0 en hoogstens 10000 V (effectief)"},
      {{"--maxstroom", "1001"}, "--maxstroom 1001: kies meer dan 0 en hoogstens 1000 A (effectief)"},
      {{"--aansluiting", "parallel"}, "--aansluiting 'parallel': kies serie of apart"},
      {{"--metaalverlies", "5000"}, "--metaalverlies '5000': schrijf F:DB,F:DB,... (Hz en dB t.o.v. 1 kHz)"},
      {{"--metaalverlies", "5000:-2,"},
       "--metaalverlies '5000:-2,': schrijf F:DB,F:DB,... (Hz en dB t.o.v. 1 kHz)"},
      {{"--metaalverlies", "5000:x"},
       "--metaalverlies '5000:x': schrijf F:DB,F:DB,... (Hz en dB t.o.v. 1 kHz)"},
      {{"--metaalverlies", "5:-2"}, "--metaalverlies '5:-2': een frequentie van 20 tot en met 20000 Hz"},
      {{"--metaalverlies", "5000:-70"}, "--metaalverlies '5000:-70': een verlies van -60 tot en met 60 dB"},
      {{"--metaalverlies", "5000:-2,5000:-3"},
       "--metaalverlies '5000:-2,5000:-3': 5000 Hz staat er twee keer in"},
      {{"--metaalverlies", "1000:-1"},
       "--metaalverlies '1000:-1': het verlies is t.o.v. 1 kHz, dus 0 dB bij 1000 Hz"},
      {{"--metaalverlies", "1000:0,5000:-2"}, ""},
      {{"--kwadratisch", "b.lus", "--aansluiting", "serie"},
       "--aansluiting serie: lussen in kwadratuur (--kwadratisch) hebben elk een eigen versterker"},
      {{"--aansluiting", "serie", "--plus", "b.lus"}, ""},
      {{"--serieweerstand", "1", "--versterker", "stroom"},
       "--serieweerstand: een serieweerstand hoort bij een spanningsversterker"},
      {{"--serieweerstand", "0", "--versterker", "stroom"}, ""},
  };
  for (const Case& c : cases) {
    // The trace shows just the first and last argument, so the quadrature row reads "--kwadratisch
    // serie".
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    EXPECT_EQ(ParseOptions(c.args).error, c.error);
  }
}

}  // namespace
