// The command line: GNU forms, the joined loops in their order, numbers.
#include "lusrapp/options.h"

#include <gtest/gtest.h>

namespace {

using lusrapp::Join;
using lusrapp::ParseOptions;

TEST(Options, DefaultsAndGnuForms) {
  const lusrapp::ParseResult none = ParseOptions({});
  ASSERT_EQ(none.error, "");
  EXPECT_EQ(none.options.loopFile, "lusveld.lus");
  EXPECT_EQ(none.options.margin, 3);
  EXPECT_EQ(none.options.step, 0.05);
  EXPECT_EQ(none.options.threads, 0);
  EXPECT_FALSE(none.options.current || none.options.height || none.options.counterField);

  const lusrapp::ParseResult r =
      ParseOptions({"--plus", "b.lus", "zaal.lus", "--kwadratisch=c.lus", "--min", "d.lus", "--plus", "b.lus",
                    "--stroom=-2,5", "--hoogte", "1.5", "--tegenveld", "-30", "--marge=0", "--stap", "0,1", "-qj3",
                    "--csv", "-", "--", "-raar.lus"});
  // "-" alone is a name, and so is everything after "--"; only one loop file.
  EXPECT_EQ(r.error, "meer dan een LUSBESTAND: '-raar.lus'; verdere lussen met --plus, --min of --kwadratisch");
  const lusrapp::ParseResult o =
      ParseOptions({"--plus", "b.lus", "zaal.lus", "--kwadratisch=c.lus", "--min", "d.lus", "--plus", "b.lus",
                    "--stroom=-2,5", "--hoogte", "1.5", "--tegenveld", "-30", "--marge=0", "--stap", "0,1", "-qj3",
                    "--csv", "k.csv"});
  ASSERT_EQ(o.error, "");
  const lusrapp::Options& p = o.options;
  EXPECT_EQ(p.loopFile, "zaal.lus");
  ASSERT_EQ(p.joined.size(), 4u);
  const std::pair<Join, const char*> order[] = {
      {Join::plus, "b.lus"}, {Join::squares, "c.lus"}, {Join::minus, "d.lus"}, {Join::plus, "b.lus"}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(p.joined[k].join, order[k].first);
    EXPECT_EQ(p.joined[k].file, order[k].second);
  }
  EXPECT_EQ(*p.current, -2.5);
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
  EXPECT_EQ(ParseOptions({"--help=ja"}).error, "optie '--help' neemt geen waarde");
}

TEST(Options, NumbersAreWholeAndFinite) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  for (const Case& k : {Case{"0.05", true, 0.05}, Case{"0,05", true, 0.05}, Case{"+3", true, 3}, Case{"-1e-2", true, -0.01},
                        Case{"", false, 0}, Case{"1,2,3", false, 0}, Case{"3m", false, 0}, Case{"inf", false, 0},
                        Case{"nan", false, 0}, Case{"1e999", false, 0}, Case{" 3", false, 0}}) {
    const std::optional<double> n = lusrapp::ParseNumber(k.text);
    EXPECT_EQ(n.has_value(), k.ok) << k.text;
    if (n && k.ok) {
      EXPECT_DOUBLE_EQ(*n, k.value) << k.text;
    }
  }
}

}  // namespace
