// SPDX-License-Identifier: GPL-3.0-or-later
// lusplan's comparison PDF: five layouts of one hall drawn from synthetic
// reports, read back with pdftotext and pdfinfo; the comparison table's
// cells laid out inside their columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fieldreport/drawing/layout.h"
#include "fieldreport/drawing/plan.h"
#include "support/report_text.h"
#include "support/temp_folder.h"

namespace lusrapp {
namespace {

using report_text::Capture;

// ---------------------------------------------------------------- a plan to draw

constexpr double kHallW = 20, kHallL = 12;

// A field that is nominal inside the box around the loops and falls by
// dbPerMetre outside it: its -3 dB line lies 3 / dbPerMetre m out.
FieldPicture SimpleField(const std::vector<Polygon>& loops, double dbPerMetre) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Polygon& p : loops)
    for (const Point& q : p) {
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
  FieldPicture m;
  m.x0 = -3;
  m.y0 = -3;
  m.step = 0.1;
  m.nx = static_cast<int>(std::lround((kHallW + 6) / m.step)) + 1;
  m.ny = static_cast<int>(std::lround((kHallL + 6) / m.step)) + 1;
  m.field.resize(static_cast<std::size_t>(m.nx) * m.ny);
  for (int j = 0; j < m.ny; ++j)
    for (int i = 0; i < m.nx; ++i) {
      const double x = m.x0 + i * m.step, y = m.y0 + j * m.step;
      const double d = std::hypot(std::max({x0 - x, 0.0, x - x1}), std::max({y0 - y, 0.0, y - y1}));
      m.field[static_cast<std::size_t>(j) * m.nx + i] =
          static_cast<float>(100 * std::pow(10.0, -dbPerMetre * d / 20));
    }
  m.marks = {{"min −4,1 dB", 1, 1}};
  return m;
}

Polygon Rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

Report LayoutReport(const std::string& what, std::vector<Polygon> loops, double dbPerMetre) {
  Report r;
  r.header.loopFiles = {"zaal-" + what + ".lus"};
  r.header.date = "02-01-2027";
  r.header.version = "1.0";
  r.header.project = "Gemeentehuis, raadzaal";
  r.numbers = {{"Indeling", what}, {"Lusstroom", "3,20 A"}};
  r.verdict = {{"Veldsterkte op 1,20 m", "100 mA/m", "100 mA/m", Status::Meets, "", ""},
               {"Gelijkmatigheid op 1,20 m", "97 %", "100 % binnen ±3 dB", Status::Fails,
                "zwakste punt (1,00; 1,00)", "een array van smalle lussen"}};
  r.maps.push_back(SimpleField(loops, dbPerMetre));
  r.loops = std::move(loops);
  r.seats = {Rectangle(2, 2, kHallW - 2, kHallL - 2)};
  r.neighbours = {{{kHallW + 0.5, 0, kHallW + 3, kHallL}, "kantoor"}};
  return r;
}

const std::vector<std::string> kRows = {"Aantal kanalen", "Binnen ±3 dB op de stoelen",
                                        "Veld op 2 m buiten de zaal", "Lusstroom", "Draadlengte"};

PlanColumn Column(const std::string& name, Report report, bool chosen, std::vector<std::string> values) {
  return {name, chosen, std::move(values), std::move(report)};
}

// The five layouts, the figure-of-eight chosen; one column's name and one
// value long enough to wrap in any column of five.
PlanComparison MakePlan() {
  PlanComparison p;
  p.header.title = "Vergelijking van lusindelingen";
  p.header.loopFiles = {"raadzaal.zaal"};
  p.header.date = "02-01-2027";
  p.header.version = "1.0";
  p.header.project = "Gemeentehuis, raadzaal";
  p.rows = kRows;
  p.columns.push_back(Column("omtrek", LayoutReport("omtrek", {Rectangle(0, 0, kHallW, kHallL)}, 1.0), false,
                             {"1", "84 %", "−6 dB", "3,9 A", "64 m"}));
  // Two loops crossing at the hall's middle: one polygon whose diagonals cross.
  const Polygon eight = {{1, 1}, {1, 11}, {9, 11}, {11, 1}, {19, 1}, {19, 11}, {11, 11}, {9, 1}};
  p.columns.push_back(Column("acht, dwars op 50 %", LayoutReport("acht", {eight}, 2.0), true,
                             {"1", "97 %", "−14 dB", "3,2 A", "78 m"}));
  std::vector<Polygon> strips;
  for (int k = 0; k < 5; ++k) strips.push_back(Rectangle(1 + k * 3.6, 1, 3.8 + k * 3.6, 11));
  p.columns.push_back(
      Column("array", LayoutReport("array", strips, 3.0), false,
             {"1", "95 %", "−18 dB", "2,1 A", "150 m, in vijf smalle lussen van 2,80 m naast elkaar"}));
  p.columns.push_back(Column("fase",
                             LayoutReport("fase", {Rectangle(1, 1, 10, 11), Rectangle(10, 1, 19, 11)}, 4.0),
                             false, {"2", "99 %", "−22 dB", "2 × 2,4 A", "96 m"}));
  p.columns.push_back(
      Column("laagspill, met een tweede laag van overlappende lussen onder de vloer",
             LayoutReport("laagspill", {Rectangle(1, 1, 19, 6), Rectangle(1, 6, 19, 11)}, 6.0), false,
             {"2", "98 %", "−27 dB", "2 × 2,8 A", "112 m"}));
  p.why = "Gekozen: acht, dwars op 50 %, omdat die met één kanaal 97 % van de stoelen binnen ±3 dB haalt.";
  p.notes = {"Niet gelegd: een array onder het podium (geen vloer vrij).",
             "Geen indeling haalt −30 dB op 2 m buiten de zaal."};
  return p;
}

// ---------------------------------------------------------------- reading back

struct Pdf {
  std::vector<std::string> pages;  // pdftotext's text, a page each
  int pdfinfoPages = 0;
  std::string info;
};

Pdf ReadBack(const TempFolder& dir, const std::string& name, const std::string& bytes) {
  const std::string path = (dir / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  if (const char* keep = std::getenv("LUSPLAN_PDF_KEEP"))  // to look at
    std::ofstream(std::filesystem::path(keep) / name, std::ios::binary) << bytes;
  Pdf pdf;
  pdf.info = Capture("pdfinfo '" + path + "'");
  std::smatch m;
  if (std::regex_search(pdf.info, m, std::regex(R"(Pages:\s+(\d+))"))) pdf.pdfinfoPages = std::stoi(m[1]);
  std::istringstream text(Capture("pdftotext '" + path + "' -"));
  for (std::string page; std::getline(text, page, '\f');) pdf.pages.push_back(page);
  if (!pdf.pages.empty() && pdf.pages.back().find_first_not_of(" \n") == std::string::npos)
    pdf.pages.pop_back();
  return pdf;
}

// Text with pdftotext's line breaks as spaces: a wrapped cell reads as one line.
std::string Flat(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return std::regex_replace(s, std::regex(" +"), " ");
}

// ---------------------------------------------------------------- the document

// The comparison first (every name, label, value, the reason and the notes,
// the pictures' heading), then the chosen layout's report page for page as
// RenderPdf draws it, numbered on over the whole document.
TEST(PlanPdf, TheComparisonThenTheChosenReport) {
  const PlanComparison plan = MakePlan();
  TempFolder dir("plan");
  const Pdf doc = ReadBack(dir, "plan.pdf", RenderPlanPdf(plan));
  const Pdf alone = ReadBack(dir, "rapport.pdf", RenderPdf(plan.columns[1].report));
  ASSERT_EQ(doc.pdfinfoPages, static_cast<int>(doc.pages.size()));
  ASSERT_GE(alone.pages.size(), 1u);

  // The comparison ends where the report's title page begins.
  std::size_t first = 0;
  while (first < doc.pages.size() && doc.pages[first].find("Ontwerprapport ringleiding") == std::string::npos)
    ++first;
  ASSERT_GE(first, 1u);
  ASSERT_EQ(doc.pages.size(), first + alone.pages.size());
  const std::size_t total = doc.pages.size();

  std::string comparison;
  for (std::size_t k = 0; k < first; ++k) comparison += doc.pages[k] + "\n";
  const std::string flat = Flat(comparison);
  for (const std::string& want :
       {std::string("Vergelijking van lusindelingen"), std::string("Zaalbestand"),
        std::string("raadzaal.zaal"), std::string("lusplan 1.0"), std::string("Vergelijking"),
        std::string("✔ gekozen"), std::string("Veldbeelden"), std::string("dB t.o.v. 100 mA/m"), plan.why,
        plan.notes[0], plan.notes[1]})
    EXPECT_NE(flat.find(want), std::string::npos) << want;
  for (const std::string& row : plan.rows) EXPECT_NE(flat.find(row), std::string::npos) << row;
  for (const PlanColumn& c : plan.columns) {
    EXPECT_NE(flat.find(c.name), std::string::npos) << c.name;
    for (const std::string& v : c.values) EXPECT_NE(flat.find(v), std::string::npos) << v;
  }
  // The pictures, each captioned, and their legend on one page.
  const auto pictures = std::find_if(doc.pages.begin(), doc.pages.begin() + first, [](const std::string& p) {
    return p.find("Veldbeelden") != std::string::npos;
  });
  ASSERT_NE(pictures, doc.pages.begin() + first);
  const std::string picturePage = Flat(pictures->substr(pictures->find("Veldbeelden")));
  for (const PlanColumn& c : plan.columns) EXPECT_NE(picturePage.find(c.name), std::string::npos) << c.name;
  EXPECT_NE(picturePage.find("dB t.o.v. 100 mA/m"), std::string::npos);
  EXPECT_NE(picturePage.find("gekozen"), std::string::npos);
  EXPECT_EQ(comparison.find("Toetsing aan IEC 60118-4"), std::string::npos);
  EXPECT_EQ(comparison.find("slechtste punt"), std::string::npos);  // the small pictures have no marks
  EXPECT_NE(doc.pages[first].find("Toetsing aan IEC 60118-4"), std::string::npos);
  EXPECT_NE(doc.info.find("lusplan 1.0"), std::string::npos);  // the creator

  // Each page numbered over the whole; the report's pages are the report's
  // own but for that number.
  for (std::size_t k = 0; k < total; ++k) {
    const std::string number = "blad " + std::to_string(k + 1) + " van " + std::to_string(total);
    EXPECT_NE(doc.pages[k].find(number), std::string::npos) << number;
  }
  for (std::size_t k = 0; k < alone.pages.size(); ++k) {
    const std::string own = "blad " + std::to_string(k + 1) + " van " + std::to_string(alone.pages.size());
    const std::string there = "blad " + std::to_string(first + k + 1) + " van " + std::to_string(total);
    std::string want = alone.pages[k];
    want.replace(want.find(own), own.size(), there);
    EXPECT_EQ(doc.pages[first + k], want) << "report page " << k + 1;
  }
  // The comparison's foot carries its own title, the report's its own.
  EXPECT_NE(doc.pages[0].find("Vergelijking van lusindelingen — Gemeentehuis, raadzaal — 02-01-2027"),
            std::string::npos);
}

// A table of sixty rows: the rows that do not fit go on to the next page in
// their order, under the table's head drawn again; the pictures follow.
TEST(PlanPdf, ALongTableContinuesUnderItsHeadOnTheNextPage) {
  PlanComparison plan = MakePlan();
  for (int k = 0; k < 60; ++k) {
    plan.rows.push_back("Regel " + std::to_string(k));
    for (PlanColumn& c : plan.columns) c.values.push_back("w" + std::to_string(k));
  }
  TempFolder dir("plan");
  const Pdf doc = ReadBack(dir, "lang.pdf", RenderPlanPdf(plan));
  ASSERT_GE(doc.pages.size(), 3u);
  std::size_t at = 0, page = 0;
  for (int k = 0; k < 60; ++k) {
    const std::string row = "Regel " + std::to_string(k) + "\n";
    while (page < doc.pages.size() && doc.pages[page].find(row, page == 0 ? at : 0) == std::string::npos) {
      ++page;
      at = 0;
    }
    ASSERT_LT(page, doc.pages.size()) << row;
    at = doc.pages[page].find(row, at);
  }
  ASSERT_GE(page, 1u) << "sixty rows fit on the first page";
  // The page the table ends on opens with the head: the names before the first row.
  const std::string& last = doc.pages[page];
  const std::size_t firstRow = last.find("Regel ");
  EXPECT_EQ(last.find("Vergelijking van lusindelingen\n"), std::string::npos);  // no second header
  EXPECT_LT(Flat(last).find("acht, dwars op 50 %"), Flat(last.substr(0, firstRow)).size()) << last;
  EXPECT_LT(last.find("gekozen"), firstRow);
  EXPECT_NE(Flat(last).find(plan.why), std::string::npos);
}

// No layout at all is refused; a layout without a map cannot be pictured;
// none chosen gives the comparison alone; a character no font has is drawn
// as "?" rather than as a box.
TEST(PlanPdf, EmptyMaplessAndUnchosenPlans) {
  PlanComparison none = MakePlan();
  none.columns.clear();
  EXPECT_THROW(RenderPlanPdf(none), RenderError);

  PlanComparison mapless = MakePlan();
  mapless.columns[3].report.maps.clear();
  EXPECT_THROW(RenderPlanPdf(mapless), RenderError);
  PlanComparison empty = MakePlan();
  empty.columns[0].report.maps[0].nx = 0;
  EXPECT_THROW(RenderPlanPdf(empty), RenderError);

  PlanComparison unchosen = MakePlan();
  for (PlanColumn& c : unchosen.columns) c.chosen = false;
  unchosen.columns[4].values[0] = "2 \U000F0001 kanalen";
  TempFolder dir("plan");
  const Pdf doc = ReadBack(dir, "zonder.pdf", RenderPlanPdf(unchosen));
  ASSERT_GE(doc.pages.size(), 1u);
  std::string all;
  for (const std::string& p : doc.pages) all += p;
  EXPECT_EQ(all.find("Toetsing aan IEC 60118-4"), std::string::npos);
  EXPECT_EQ(all.find("gekozen"), std::string::npos);
  EXPECT_NE(all.find("2 ? kanalen"), std::string::npos);
  EXPECT_NE(doc.pages.back().find("blad " + std::to_string(doc.pages.size()) + " van " +
                                  std::to_string(doc.pages.size())),
            std::string::npos);
}

// ---------------------------------------------------------------- the table's layout

bool Overlap(const PageBox& a, const PageBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Five layouts and one, a long name and value among them: every text inside
// its own column and its row (or the head), none over another; the long
// ones wrap to more lines rather than run into the next column.
TEST(ComparisonLayout, CellsWrapInsideTheirColumnsAndRows) {
  const ScratchContext scratch;
  const double width = kA4Width - 2 * kPageMargin;
  PlanComparison five = MakePlan();
  five.rows[1] = "Binnen ±3 dB op de stoelen, gemeten op luisterhoogte 1,20 m boven de vloer";
  five.columns[0].values[2] = std::string(60, 'W');  // no space to wrap at
  PlanComparison one = five;
  one.columns.resize(1);
  for (const PlanComparison& plan : {five, one}) {
    SCOPED_TRACE(plan.columns.size());
    const ComparisonLayout l = LayOutComparison(scratch.get(), plan, kPageMargin, width);
    ASSERT_EQ(l.columns.size(), plan.columns.size() + 1);
    EXPECT_NEAR(l.columns.front().left, kPageMargin, 1e-9);
    EXPECT_NEAR(l.columns.back().right, kPageMargin + width, 1e-6);
    auto inside = [](const PageBox& b, const PageBox& frame) {
      return b.left >= frame.left && b.right <= frame.right && b.top >= frame.top && b.bottom <= frame.bottom;
    };
    ASSERT_EQ(l.head.titles.size(), plan.columns.size());
    std::vector<PageBox> head;
    for (std::size_t k = 0; k < l.head.titles.size(); ++k) {
      const PageBox& c = l.columns[k + 1];
      EXPECT_TRUE(inside(l.head.titles[k].box(), c)) << l.head.titles[k].text;
      head.push_back(l.head.titles[k].box());
    }
    ASSERT_EQ(l.head.mark.has_value(), plan.columns.size() > 1);  // the one column left is not the chosen
    if (l.head.mark) {
      EXPECT_TRUE(inside(l.head.mark->box(), l.columns[2]));
      EXPECT_TRUE(l.head.chosen && l.head.chosen->left == l.columns[2].left);
      head.push_back(l.head.mark->box());
    }
    for (std::size_t a = 0; a < head.size(); ++a)
      for (std::size_t b = a + 1; b < head.size(); ++b) EXPECT_FALSE(Overlap(head[a], head[b]));

    ASSERT_EQ(l.rows.size(), plan.rows.size());
    for (std::size_t r = 0; r < l.rows.size(); ++r) {
      const ComparisonRowLayout& row = l.rows[r];
      ASSERT_EQ(row.cells.size(), plan.columns.size() + 1);
      for (std::size_t k = 0; k < row.cells.size(); ++k) {
        PageBox column = l.columns[k];
        column.top = 0;
        column.bottom = row.height;
        EXPECT_TRUE(inside(row.cells[k].box(), column)) << row.cells[k].text;
        for (std::size_t j = k + 1; j < row.cells.size(); ++j)
          EXPECT_FALSE(Overlap(row.cells[k].box(), row.cells[j].box()));
      }
      EXPECT_EQ(row.chosen.has_value(), plan.columns.size() > 1);
    }
    const double line = Measure(scratch.get(), "Ag", l.rows[0].cells[0].style).h;
    EXPECT_GT(l.rows[1].cells[0].extent.h, 1.5 * line);  // the long label wraps
    EXPECT_GT(l.rows[2].cells[1].extent.h, 1.5 * line);  // and the value without a space
    if (plan.columns.size() == 5) {
      EXPECT_GT(l.head.titles[4].extent.h, 1.5 * line);  // the long name
      EXPECT_GT(l.rows[4].cells[3].extent.h, 1.5 * line);
    }
  }
}

// The small pictures share one scale: the same hall is as wide in each, and
// a map keeps its aspect inside the box.
TEST(CompactFieldPicture, OneScaleAndInsideItsBox) {
  const PlanComparison plan = MakePlan();
  const MapPlacement fit = PlaceCompactMap(plan.columns[0].report, 0, 10, 20, 160, 400);
  const double metres = (kHallW + 6) + 0.1;  // the nodes' cells, half a step beyond each edge
  EXPECT_NEAR(fit.width, 160, 1e-9);
  EXPECT_NEAR(fit.scale, 160 / metres, 1e-9);
  EXPECT_NEAR(fit.height, (kHallL + 6 + 0.1) * fit.scale, 1e-9);
  EXPECT_NEAR(fit.top, 20 + (400 - fit.height) / 2, 1e-9);
  // A scale the box cannot hold is cut to what it can.
  const MapPlacement held = PlaceCompactMap(plan.columns[0].report, 0, 0, 0, 160, 400, 100);
  EXPECT_NEAR(held.scale, fit.scale, 1e-9);
  const MapPlacement smaller = PlaceCompactMap(plan.columns[0].report, 0, 0, 0, 160, 400, 3);
  EXPECT_NEAR(smaller.width, metres * 3, 1e-9);
  EXPECT_NEAR(smaller.ToPicture({-3.05, 0}).x, (160 - smaller.width) / 2, 1e-9);
}

}  // namespace
}  // namespace lusrapp
