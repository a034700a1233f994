// SPDX-License-Identifier: GPL-3.0-or-later
// The page elements' layouts: every text they place stays inside the
// element, clear of its rules and frames and of the other texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fieldreport/drawing/layout.h"

namespace lusrapp {
namespace {

bool Overlap(const PageBox& a, const PageBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void ExpectInside(const PageBox& b, const PageBox& frame, const std::string& what) {
  EXPECT_GE(b.left, frame.left) << what;
  EXPECT_LE(b.right, frame.right) << what;
  EXPECT_GE(b.top, frame.top) << what;
  EXPECT_LE(b.bottom, frame.bottom) << what;
}

void ExpectApart(const std::vector<TextPlace>& texts) {
  for (std::size_t a = 0; a < texts.size(); ++a)
    for (std::size_t b = a + 1; b < texts.size(); ++b)
      EXPECT_FALSE(Overlap(texts[a].box(), texts[b].box())) << texts[a].text << " | " << texts[b].text;
}

// ---------------------------------------------------------------- the header

// A short header and one whose project line and list of loop files wrap:
// each text within the page's column, above the rule, none over another.
TEST(HeaderLayout, TextsStayInTheColumnAboveTheRuleAndApart) {
  ReportHeader plain;
  plain.loopFiles = {"zaal.lus"};
  plain.date = "22-12-2026";
  plain.version = "1.0";
  ReportHeader wrapping = plain;
  wrapping.project =
      "Gemeentehuis, raadzaal met een heel lange naam die niet op één regel past en verder loopt";
  wrapping.loopFiles = {"/home/installateur/projecten/gemeentehuis/raadzaal-noordvleugel.lus",
                        "/home/installateur/projecten/gemeentehuis/raadzaal-zuidvleugel.lus",
                        "/home/installateur/projecten/gemeentehuis/raadzaal-podium.lus"};
  wrapping.combination = "serie";
  ReportHeader oneWord = plain;  // 200 characters and no space to wrap at
  oneWord.project = std::string(200, 'W');
  const ScratchContext scratch;
  const double width = kA4Width - 2 * kPageMargin;
  for (const ReportHeader& h : {plain, wrapping, oneWord}) {
    SCOPED_TRACE(h.loopFiles.size() + h.project.size());
    const HeaderLayout l = LayOutHeader(scratch.get(), h, kPageMargin, width);
    std::vector<TextPlace> texts = {l.title};
    if (l.project) texts.push_back(*l.project);
    for (const auto& [key, value] : l.facts) {
      texts.push_back(key);
      texts.push_back(value);
    }
    ASSERT_EQ(l.facts.size(), 3u);
    EXPECT_EQ(l.project.has_value(), !h.project.empty());
    for (const TextPlace& t : texts)
      ExpectInside(t.box(), {kPageMargin, 0, kPageMargin + width, l.ruleY}, t.text);
    ExpectApart(texts);
    EXPECT_EQ(l.left, kPageMargin);
    EXPECT_EQ(l.right, kPageMargin + width);
    EXPECT_LT(l.ruleY, l.height);
    EXPECT_LT(kPageTop + l.height, kA4Height - kPageBottom);
  }
}

// ---------------------------------------------------------------- the cross-section

// A loop 10 m wide at y = 0 and 6 m at y = 6 (a slanted side tells where a
// line crosses it) and a line across it from 3 m before the hall to 3 m
// beyond: a field that vanishes at the hall's ends and rises to +4 dB at the
// line's.
Report SectionReport(CrossSection::Along along) {
  Report r;
  r.loops = {{{0, 0}, {2, 6}, {8, 6}, {10, 0}}};
  CrossSection s;
  s.along = along;
  const double length = along == CrossSection::Along::X ? 10 : 6;
  s.at = along == CrossSection::Along::X ? 3 : 5;
  for (const double h : {1.2, 1.7}) {
    SectionCurve c;
    c.height = h;
    for (double p = -3; p <= length + 3 + 1e-9; p += 0.05) {
      c.position.push_back(p);
      c.field.push_back(static_cast<float>(100 * std::fabs(p) * std::fabs(p - length) /
                                           (length * length / 4) / (1 + 0.2 * (h - 1.2))));
    }
    s.curves.push_back(std::move(c));
  }
  r.section = s;
  return r;
}

// Every text inside the element, none on the curves' frame (and so none on
// the wires and curves drawn in it); "lus" stands over each wire where the
// line crosses it; ticks, levels and the key each clear of one another.
TEST(SectionLayout, LabelsStayOutsideTheFrameInsideTheElementAndOverTheirWires) {
  const ScratchContext scratch;
  const double x = kPageMargin, width = kA4Width - 2 * kPageMargin;
  for (const auto along : {CrossSection::Along::X, CrossSection::Along::Y}) {
    SCOPED_TRACE(along == CrossSection::Along::X ? "langs x" : "langs y");
    const Report r = SectionReport(along);
    const SectionLayout l = LayOutSection(scratch.get(), r, x, width);
    ASSERT_TRUE(l.plotted);
    const PageBox element{x, 0, x + width, l.height};
    ExpectInside(l.plot, element, "frame");
    std::vector<TextPlace> texts = {l.title, l.bandLabel};
    std::vector<TextPlace> ticks, left, right, key = {l.bandLabel};
    for (const auto& v : l.levels) {
      texts.insert(texts.end(), {v.db, v.field});
      left.push_back(v.db);
      right.push_back(v.field);
    }
    for (const auto& t : l.ticks) {
      texts.push_back(t.label);
      ticks.push_back(t.label);
    }
    for (const auto& k : l.key) {
      texts.push_back(k.label);
      key.push_back(k.label);
      EXPECT_LT(k.x1, k.label.x);
      EXPECT_FALSE(Overlap({k.x0, k.y - 1, k.x1, k.y + 1}, l.plot));
    }
    for (const auto& w : l.wires) texts.push_back(w.label);
    texts.insert(texts.end(), l.axes.begin(), l.axes.end());
    for (const TextPlace& t : texts) {
      ExpectInside(t.box(), element, t.text);
      EXPECT_FALSE(Overlap(t.box(), l.plot)) << t.text;
    }
    for (const auto* group : {&ticks, &left, &right, &key}) ExpectApart(*group);
    ExpectApart({l.axes[0], ticks.back()});
    // The line y = 3 meets the slanted sides at x = 1 and 9; the line x = 5 the
    // straight ones at y = 0 and 6. The line starts 3 m before the hall.
    const bool alongX = along == CrossSection::Along::X;
    const double length = alongX ? 10 : 6, first = alongX ? 1 : 0, last = alongX ? 9 : 6;
    ASSERT_EQ(l.wires.size(), 2u);
    for (const auto& w : l.wires) {
      const PageBox b = w.label.box();
      EXPECT_NEAR((b.left + b.right) / 2, w.x, 1e-9);
      EXPECT_LE(b.bottom, l.plot.top);
    }
    const double perMetre = (l.plot.right - l.plot.left) / (length + 6);
    EXPECT_NEAR(std::min(l.wires[0].x, l.wires[1].x), l.plot.left + (first + 3) * perMetre, 1e-9);
    EXPECT_NEAR(std::max(l.wires[0].x, l.wires[1].x), l.plot.left + (last + 3) * perMetre, 1e-9);
    // The band lies within the frame, +3 dB above −3 dB; the curves run inside the frame.
    ExpectInside(l.band, l.plot, "band");
    EXPECT_LT(l.band.top, l.band.bottom);
    ASSERT_EQ(l.curves.size(), 2u);
    for (const auto& curve : l.curves)
      for (const Point& p : curve) ExpectInside({p.x, p.y, p.x, p.y}, l.plot, "curve");
  }
}

// ---------------------------------------------------------------- the legend

// At the PNG's width, the page's and a narrow one (where the key wraps):
// every text inside the legend's column and clear of the others, the scale
// bar clear of the unit beside the colour bar, each key's sample before its
// text. The scale bar first tries three fifths of a fifth of the map: at
// 1,92 m that rounds to 2 m, at 2,1 m to 5 m, too long beside the unit on the
// page's width and the narrow one, so it steps down to 2 m (where it once
// stuck at 5 m for ever: an 11 x 8 m loop's report never ended).
TEST(LegendLayout, TextsAndScaleBarStayInTheColumnAndApart) {
  Report r = SectionReport(CrossSection::Along::X);
  r.seats = {{{1, 1}, {1, 5}, {9, 5}, {9, 1}}};
  const ScratchContext scratch;
  for (const double width : {712.0, 469.0, 300.0})
    for (const double first : {1.92, 2.1}) {
      SCOPED_TRACE(testing::Message() << width << " pt, first " << first << " m");
      LegendLayout l = LayOutLegend(scratch.get(), r, 40, width);
      const double scale = 0.6 * width / 5 / first;  // a map across the column
      PlaceScaleBar(scratch.get(), l, scale, width);
      ASSERT_TRUE(l.scaleBar);
      const PageBox column{40, -0.5, 40 + width, l.height};  // the unit stands half a point above the bar
      std::vector<TextPlace> texts = {l.unit, l.caption};
      for (const auto& t : l.barTicks) texts.push_back(t.label);
      texts.insert(texts.end(), l.scaleBar->marks.begin(), l.scaleBar->marks.end());
      for (const auto& k : l.key) {
        texts.push_back(k.label);
        EXPECT_LE(k.x + 16, k.label.x) << k.label.text;
      }
      for (const TextPlace& t : texts) ExpectInside(t.box(), column, t.text);
      ExpectApart(texts);
      const LegendLayout::ScaleBar& s = *l.scaleBar;
      EXPECT_GT(s.x, l.unit.box().right);
      EXPECT_LE(s.x + s.width, column.right);
      EXPECT_NEAR(s.width / scale, width > 700 && first > 2 ? 5 : 2, 1e-9);
      EXPECT_EQ(l.key.size(), 4 + Levels().size());  // wire, seats, levels, worst point, section
      if (width < 400) {
        EXPECT_GT(l.key.back().y, l.key.front().y);  // the key wraps
      }
    }
}

// ---------------------------------------------------------------- the footer

// A project of 200 characters (and one without a space): the foot stays one
// line, shortened with "…", inside the column and clear of the page number
// (it once wrapped to three lines under the page's edge).
TEST(FooterLayout, OneLineInsideTheColumnClearOfThePageNumber) {
  const ScratchContext scratch;
  const double width = kA4Width - 2 * kPageMargin;
  ReportHeader h;
  h.date = "02-01-2027";
  const double line = Measure(scratch.get(), "Ag", Style{7.5}).h;
  std::string words;
  while (words.size() < 200) words += "Zaal de Eendracht, renovatie ";
  for (const std::string& project : {std::string(), words.substr(0, 200), std::string(200, 'W')}) {
    SCOPED_TRACE(project.size());
    h.project = project;
    const FooterLayout l = LayOutFooter(scratch.get(), h, 12, 12, kPageMargin, width);
    EXPECT_NEAR(l.text.extent.h, line, 1e-9) << l.text.text;
    EXPECT_TRUE(l.text.text.ends_with(" — 02-01-2027")) << l.text.text;
    EXPECT_EQ(l.text.text.find("…") != std::string::npos, !project.empty()) << l.text.text;
    if (project.empty()) {
      EXPECT_EQ(l.text.text, "Ontwerprapport ringleiding — 02-01-2027");
    }
    ExpectInside(l.text.box(), {kPageMargin, 0, kPageMargin + width, l.height}, l.text.text);
    ExpectInside(l.page.box(), {kPageMargin, 0, kPageMargin + width, l.height}, l.page.text);
    ExpectApart({l.text, l.page});
    EXPECT_EQ(l.page.text, "blad 12 van 12");
    EXPECT_LT(kA4Height - kPageBottom + 14 + l.height, kA4Height);
  }
}

// ---------------------------------------------------------------- text

// A character no font has (a private-use one, a musical symbol) becomes "?"
// in what is measured and drawn, and nothing else changes; a text with no
// such character is left alone (it once drew a box with the hex code).
TEST(DrawableText, CharactersTheFontsLackAreSubstituted) {
  const ScratchContext scratch;
  const Style st{9};
  const std::string lacking = "Zaal \U000F0001 en \U0001D11E — ±3 dB, 5 µH";
  ASSERT_GT(UnknownGlyphs(scratch.get(), lacking, st), 0);
  const std::string drawn = DrawableText(scratch.get(), lacking, st);
  EXPECT_EQ(drawn, "Zaal ? en ? — ±3 dB, 5 µH");
  EXPECT_EQ(UnknownGlyphs(scratch.get(), drawn, st), 0);
  const std::string plain = "Veldsterkte −3 dB … “sunset” ≤ ≥ ✔ ✘ •";
  EXPECT_EQ(DrawableText(scratch.get(), plain, st), plain);
  // Measuring goes by the text as drawn.
  EXPECT_NEAR(Measure(scratch.get(), lacking, st).w, Measure(scratch.get(), drawn, st).w, 1e-9);
}

// ---------------------------------------------------------------- the field picture

// A map's field into a picture: a map within kPictureNodes a side is taken
// whole; a longer one every k-th node, k the least that fits, centred, each
// value a node of the map (a 50-million-point grid was once copied whole,
// twice, into its pictures).
TEST(PictureField, TakenWholeOrEveryKthNodeWithinTheLimit) {
  struct Case {
    std::size_t nx, ny;
    std::size_t k;  // the node step expected
  };
  const std::size_t most = kPictureNodes;
  for (const Case c : {Case{300, 20, 1}, Case{most, 7, 1}, Case{most + 1, 7, 2}, Case{9, 2 * most - 1, 2},
                       Case{3 * most + 5, 2 * most, 4}}) {
    SCOPED_TRACE(testing::Message() << c.nx << " x " << c.ny);
    std::vector<float> field(c.nx * c.ny);
    for (std::size_t p = 0; p < field.size(); ++p) field[p] = static_cast<float>(p % 9973);
    FieldPicture pic;
    SetPictureField(pic, field.data(), c.nx, c.ny, -3, 2, 0.01);
    EXPECT_LE(pic.nx, kPictureNodes);
    EXPECT_LE(pic.ny, kPictureNodes);
    EXPECT_NEAR(pic.step, 0.01 * static_cast<double>(c.k), 1e-12);
    ASSERT_EQ(pic.field.size(), static_cast<std::size_t>(pic.nx) * static_cast<std::size_t>(pic.ny));
    // Centred: the nodes left over at the two ends differ by at most one.
    const double leftOver = static_cast<double>(c.nx - 1) - (pic.nx - 1) * static_cast<double>(c.k);
    EXPECT_NEAR(pic.x0 - -3, std::floor(leftOver / 2) * 0.01, 1e-9);
    for (const int j : {0, pic.ny / 2, pic.ny - 1})
      for (const int i : {0, pic.nx / 3, pic.nx - 1}) {
        const auto mi = static_cast<std::size_t>(std::lround((pic.x0 + i * pic.step - -3) / 0.01));
        const auto mj = static_cast<std::size_t>(std::lround((pic.y0 + j * pic.step - 2) / 0.01));
        ASSERT_LT(mi, c.nx);
        ASSERT_LT(mj, c.ny);
        EXPECT_EQ(pic.field[static_cast<std::size_t>(j) * pic.nx + i], field[mj * c.nx + mi]);
      }
  }
}

// A corridor 2 x 60 m on a page's picture box, its worst points close
// together in the middle: the title stays inside the box, the worst points'
// labels stay off the axis' numbers (left of the map), inside the box and
// clear of each other and of the contour labels. It once ran the title off
// the page ("…100 mA/") and put "1,7 dB" over "−1,4 dB" on the axis.
TEST(FieldPictureLayout, CorridorTitleAndWorstPointLabelsInsideTheBoxAndApart) {
  Report r;
  r.loops = {{{0, 0}, {0, 60}, {2, 60}, {2, 0}}};
  FieldPicture m;
  m.x0 = -3;
  m.y0 = -3;
  m.step = 0.05;
  m.nx = 161;
  m.ny = 1321;
  for (int j = 0; j < m.ny; ++j)
    for (int i = 0; i < m.nx; ++i) {
      const double x = m.x0 + i * m.step, y = m.y0 + j * m.step;
      const double out = std::max({-x, x - 2, -y, y - 60, 0.0});
      m.field.push_back(static_cast<float>(100 / (1 + out * out)));
    }
  m.marks = {{"min −1,9 dB", 1, 30}, {"max +1,7 dB", 1, 30.3}, {"max +1,4 dB", 1.9, 59}};
  r.maps = {m};
  const double x = kPageMargin, y = 100, width = kA4Width - 2 * kPageMargin, height = 640;
  const FieldPictureLabels l = PlaceFieldPictureLabels(r, 0, x, y, width, height);
  const PageBox box{x, y, x + width, y + height};
  const auto asBox = [](const LabelPlace& p) { return PageBox{p.left, p.top, p.right, p.bottom}; };
  ExpectInside(asBox(l.title), box, l.title.text);
  EXPECT_TRUE(l.title.text.ends_with("100 mA/m")) << l.title.text;
  EXPECT_LE(l.title.bottom, l.map.top);
  ASSERT_EQ(l.marks.size(), 3u);
  const PageBox beside{l.map.left, l.map.top, x + width, l.map.top + l.map.height};
  for (std::size_t a = 0; a < l.marks.size(); ++a) {
    ExpectInside(asBox(l.marks[a]), beside, l.marks[a].text);
    for (std::size_t b = a + 1; b < l.marks.size(); ++b)
      EXPECT_FALSE(Overlap(asBox(l.marks[a]), asBox(l.marks[b])))
          << l.marks[a].text << " | " << l.marks[b].text;
    for (const LabelPlace& c : l.contours)
      EXPECT_FALSE(Overlap(asBox(l.marks[a]), asBox(c))) << l.marks[a].text << " | " << c.text;
  }
  // In a wide hall a label stays beside its mark inside the map.
  Report wide = r;
  wide.maps[0].marks = {{"min −5,0 dB", -2.5, 30}};
  const FieldPictureLabels w = PlaceFieldPictureLabels(wide, 0, x, y, width, 120);
  ASSERT_EQ(w.marks.size(), 1u);
  EXPECT_NEAR(w.marks[0].y, w.map.top + (w.map.yTop - 30) * w.map.scale, 1e-9);
}

// The scale bar under the corridor's narrow map (11,7 pt a metre, 23 pt
// wide): its numbers stand apart (it once put "0,5" on top of "1 m").
TEST(LegendLayout, ScaleBarUnderANarrowMapKeepsItsNumbersApart) {
  Report r;
  const ScratchContext scratch;
  for (const double scale : {11.7, 40.0, 3.0, 0.5}) {
    SCOPED_TRACE(scale);
    LegendLayout l = LayOutLegend(scratch.get(), r, 76, 469);
    PlaceScaleBar(scratch.get(), l, scale, 2 * scale);
    ASSERT_TRUE(l.scaleBar);
    ExpectApart(l.scaleBar->marks);
    EXPECT_GE(l.scaleBar->marks.size(), 2u);
    EXPECT_TRUE(l.scaleBar->marks.back().text.ends_with(" m"));
    EXPECT_GT(l.scaleBar->x, l.unit.box().right);
  }
}

}  // namespace
}  // namespace lusrapp
