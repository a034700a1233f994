// SPDX-License-Identifier: GPL-3.0-or-later
// The elements of the report's pages laid out before anything is drawn: each
// works out its boxes and text places once, the page flow takes its height
// from that record and the drawing its places, so the two cannot disagree and
// tests can check that nothing runs over a line or off the page. An element
// is laid out from its own top (0); the page flow draws it at a top of its
// choosing.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/drawing/aids.h"
#include "fieldreport/drawing/plan.h"

namespace lusrapp {

// The A4 page: the margin at the left and right, the first top of a page and
// the room kept free for the footer at the bottom (points).
inline constexpr double kPageMargin = 42, kPageTop = 46, kPageBottom = 54;

// A box on the page, in points.
struct PageBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// A text with its style, its top-left, the width it wraps in (-1: none) and
// the extent it takes there (its box, for text aligned left).
struct TextPlace {
  std::string text;
  Style style;
  double x = 0, y = 0, wrap = -1;
  Extent extent{0, 0};
  PageBox box() const { return {x, y, x + extent.w, y + extent.h}; }
};
TextPlace PlaceText(cairo_t* cr, double x, double y, std::string text, const Style& st, double wrap = -1);
// Draws a placed text lowered by dy.
void DrawText(cairo_t* cr, const TextPlace& t, double dy = 0);

// ---- the head of the first page: title, project line, the facts, a rule under them

struct HeaderLayout {
  TextPlace title;
  std::optional<TextPlace> project;
  std::vector<std::pair<TextPlace, TextPlace>> facts;  // key, value
  double left = 0, right = 0, ruleY = 0;               // the rule under the facts
  double height = 0;
};
// The facts name the program that drew the page and the files it read
// (filesKey; empty: "Lusbestand", or "Lusbestanden" for more than one).
HeaderLayout LayOutHeader(cairo_t* cr, const ReportHeader& h, double left, double width,
                          const std::string& program = "lusrapp", const std::string& filesKey = "");
void DrawHeader(cairo_t* cr, const HeaderLayout& l, double top);

// ---- the foot of every page: a rule, the title, project and date on one
// line (shortened with "…" when long) and the page number at the right

struct FooterLayout {
  TextPlace text, page;
  double left = 0, right = 0, ruleY = 0;
  double height = 0;
};
FooterLayout LayOutFooter(cairo_t* cr, const ReportHeader& h, std::size_t page, std::size_t pages,
                          double left, double width);
void DrawFooter(cairo_t* cr, const FooterLayout& l, double top);

// ---- a heading over a table, a picture or the cross-section

struct HeadingLayout {
  TextPlace text;
  double height = 0;
};
HeadingLayout LayOutHeading(cairo_t* cr, const std::string& text, double left);
void DrawHeading(cairo_t* cr, const HeadingLayout& l, double top);

// ---- "Het ontwerp in cijfers": label and value, every other row striped

struct NumberRowLayout {
  std::optional<PageBox> stripe;
  TextPlace label, value;
  double height = 0;
};
std::vector<NumberRowLayout> LayOutNumbers(cairo_t* cr, const std::vector<NumberRow>& rows, double left,
                                           double width);
void DrawNumberRow(cairo_t* cr, const NumberRowLayout& l, double top);

// ---- "Toetsing aan IEC 60118-4": a dark head, then one row per criterion with its note under it

struct VerdictHeadLayout {
  PageBox bar;
  std::vector<TextPlace> titles;
  double height = 0;
};
struct VerdictRowLayout {
  std::vector<TextPlace> cells;  // criterion, found, requirement, verdict (in its colour)
  std::optional<TextPlace> note;
  std::optional<TextPlace> remedy;        // "Oplossing: ..." under the note of a failing row
  double left = 0, right = 0, ruleY = 0;  // the rule under the row
  double height = 0;
};
struct VerdictLayout {
  VerdictHeadLayout head;
  std::vector<VerdictRowLayout> rows;
};
VerdictLayout LayOutVerdict(cairo_t* cr, const std::vector<VerdictRow>& rows, double left, double width);
void DrawVerdictHead(cairo_t* cr, const VerdictHeadLayout& l, double top);
void DrawVerdictRow(cairo_t* cr, const VerdictRowLayout& l, double top);

// ---- the cross-section

struct SectionLayout {
  TextPlace title;
  bool plotted = false;  // false: no length along the line to plot, the title alone
  PageBox plot;          // the curves' frame
  PageBox band;          // the ±3 dB band's shading
  struct Level {         // a grid line every 3 dB, dB at its left, mA/m at its right
    double y;
    TextPlace db, field;
  };
  std::vector<Level> levels;
  struct Tick {  // a position along the line, under the frame
    double x;
    TextPlace label;
  };
  std::vector<Tick> ticks;
  std::vector<TextPlace> axes;  // the position's unit, "dB", "mA/m"
  struct Wire {                 // where the line crosses the loop, "lus" over it
    double x;
    TextPlace label;
  };
  std::vector<Wire> wires;
  std::vector<std::vector<Point>> curves;  // points, one per height
  struct KeyEntry {                        // a sample of a curve's line and its height
    double x0, x1, y;
    TextPlace label;
  };
  std::vector<KeyEntry> key;
  PageBox bandSample;
  TextPlace bandLabel;
  double height = 0;
};
// The cross-section of report.section across the width from x.
SectionLayout LayOutSection(cairo_t* cr, const Report& report, double x, double width);
void DrawSection(cairo_t* cr, const SectionLayout& l, double top);

// ---- the legend under a field picture: colour bar, scale bar, caption, line key

struct LegendLayout {
  PageBox bar;  // the colour bar, −30 to +12 dB
  struct Tick {
    double x;
    TextPlace label;
  };
  std::vector<Tick> barTicks;
  TextPlace unit;    // "dB t.o.v. ... mA/m" beside the bar
  struct ScaleBar {  // a round length in two halves, 0, half and whole under it
    double x = 0, y = 0, width = 0;
    std::vector<TextPlace> marks;
  };
  std::optional<ScaleBar> scaleBar;  // placed once the map's scale is known
  TextPlace caption;
  enum class Sample { Loop, Seats, Level, Worst, Section, Neighbour };
  struct KeyEntry {
    Sample sample;
    std::size_t level;  // for Sample::Level: the entry of Levels()
    double x, y;        // the sample's left end and middle line
    TextPlace label;
  };
  std::vector<KeyEntry> key;
  double left = 0, right = 0;
  double height = 0;
};
// The legend across the width from x; its scale bar waits for PlaceScaleBar.
// worstPoints: the key names the worst point's mark (a picture without marks leaves it out).
LegendLayout LayOutLegend(cairo_t* cr, const Report& report, double x, double width, bool worstPoints = true);
// The scale bar at the map's scale (points per metre) for a map that wide (points).
void PlaceScaleBar(cairo_t* cr, LegendLayout& l, double scale, double mapWidth);
void DrawLegend(cairo_t* cr, const LegendLayout& l, double top);

// ---- "Vergelijking" (lusplan): the row labels, then a column per layout,
// the chosen one tinted and marked in its head; every cell wraps in its column

struct ComparisonHeadLayout {
  PageBox bar;
  std::optional<PageBox> chosen;  // the chosen column's part of the bar
  std::vector<TextPlace> titles;  // a name per column
  std::optional<TextPlace> mark;  // "✔ gekozen" under the chosen name
  double height = 0;
};
struct ComparisonRowLayout {
  std::optional<PageBox> stripe;
  std::optional<PageBox> chosen;  // the chosen column's tint
  std::vector<TextPlace> cells;   // the label, then a value per column
  double height = 0;
};
struct ComparisonLayout {
  std::vector<PageBox> columns;  // each column's box across the head (the labels' first)
  ComparisonHeadLayout head;
  std::vector<ComparisonRowLayout> rows;
};
ComparisonLayout LayOutComparison(cairo_t* cr, const PlanComparison& plan, double left, double width);
void DrawComparisonHead(cairo_t* cr, const ComparisonHeadLayout& l, double top);
void DrawComparisonRow(cairo_t* cr, const ComparisonRowLayout& l, double top);

// ---- the page flow: pieces stacked down an A4 page, the next page when one does not fit

// One piece of a page: its height and how to draw it at a given top.
struct PageItem {
  double height = 0;
  std::function<void(double)> draw;
  bool keepWithNext = false;                              // a heading stays with what follows it
  std::shared_ptr<const PageItem> repeatAtTop = nullptr;  // a table's head, drawn again on a new page
};
// The pieces of a page with their tops; they point into the list paginated.
using Page = std::vector<std::pair<const PageItem*, double>>;
PageItem HeadingItem(cairo_t* cr, const std::string& text);
std::vector<Page> Paginate(const std::vector<PageItem>& items);
// The report's pieces in the order its pages show them.
std::vector<PageItem> ReportItems(cairo_t* cr, const Report& report);
// Draws the pages, each with its foot "blad first+p van total" under the header's title.
void DrawPages(cairo_t* cr, const std::vector<Page>& pages, const ReportHeader& header, std::size_t first,
               std::size_t total);

}  // namespace lusrapp
