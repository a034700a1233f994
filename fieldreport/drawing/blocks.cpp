// SPDX-License-Identifier: GPL-3.0-or-later
// The text blocks of the pages: the header, the headings and the two tables,
// each laid out once into a record that gives the page flow its height and
// the drawing its places.
#include <algorithm>

#include "fieldreport/drawing/layout.h"

namespace lusrapp {

namespace {

// The mark goes with the word, so that the verdict reads without colour too.
std::string VerdictText(Status v) {
  // The default takes every status not named above it, so such a status gets a dash here and the
  // grey of VerdictColour.
  switch (v) {
    case Status::Meets: return "✔ " + std::string(StatusText(v));
    case Status::Fails: return "✘ " + std::string(StatusText(v));
    case Status::ForInformation: return "• " + std::string(StatusText(v));
    default: return "– " + std::string(StatusText(v));
  }
}
std::uint32_t VerdictColour(Status v) {
  switch (v) {
    case Status::Meets: return 0x117733;           // Tol's green
    case Status::Fails: return 0xCC3311;           // Tol's vibrant red
    case Status::ForInformation: return 0x0077BB;  // Tol's blue
    default: return 0x555555;
  }
}

// Sets the colour and line width on the context without saving or restoring them, so whatever is
// drawn next must set its own. The y is final: callers add the block's top before the call.
void Rule(cairo_t* cr, double grey, double lineWidth, double left, double right, double y) {
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_set_line_width(cr, lineWidth);
  cairo_move_to(cr, left, y);
  cairo_line_to(cr, right, y);
  cairo_stroke(cr);
}

// Only the vertical places move by top; the box's left and right are already page positions.
void Fill(cairo_t* cr, double grey, const PageBox& b, double top) {
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_rectangle(cr, b.left, b.top + top, b.right - b.left, b.bottom - b.top);
  cairo_fill(cr);
}

const Style kBody{9};

}  // namespace

// Draws nothing: y runs down from 0 at the block's top while the x places already include left, so
// DrawHeader has only top to add and one layout serves at any height on a page.
HeaderLayout LayOutHeader(cairo_t* cr, const ReportHeader& h, double left, double width,
                          const std::string& program, const std::string& filesKey) {
  // The facts' values stand in a column of their own, this far from the keys.
  constexpr double kValueAt = 90, kFactH = 13;
  HeaderLayout l;
  l.left = left;
  l.right = left + width;
  double y = 0;
  l.title = PlaceText(cr, left, y, h.title, Style{20, true}, width);
  y += l.title.extent.h + 6;
  // Without a project the optional stays empty and takes no height, and DrawHeader skips it.
  if (!h.project.empty()) {
    l.project = PlaceText(cr, left, y, h.project, Style{13}, width);
    y += l.project->extent.h + 4;
  }
  std::string files;
  for (std::size_t k = 0; k < h.loopFiles.size(); ++k) files += (k ? ", " : "") + h.loopFiles[k];
  if (!h.combination.empty()) files += " (" + h.combination + ")";
  // A given filesKey wins over both Dutch words; otherwise the plural needs at least two files, so
  // an empty list reads as singular.
  const std::pair<std::string, std::string> facts[] = {{!filesKey.empty()        ? filesKey
                                                        : h.loopFiles.size() > 1 ? "Lusbestanden"
                                                                                 : "Lusbestand",
                                                        files},
                                                       {"Datum", h.date},
                                                       {"Programma", program + " " + h.version}};
  for (const auto& [key, value] : facts) {
    // The value may fill only what is left beside the key column: at a width of 500 it wraps at
    // 410.
    l.facts.push_back({PlaceText(cr, left, y, key, Style{9, true}),
                       PlaceText(cr, left + kValueAt, y, value, kBody, width - kValueAt)});
    // A long list of loop files wraps: the next fact goes under its last line.
    y += std::max(kFactH, l.facts.back().second.extent.h + 2);
  }
  // With the facts ending at y = 100 the rule lies at 104 and the block ends at 110, which keeps 6
  // points clear under the rule.
  l.ruleY = y + 4;
  l.height = y + 10;
  return l;
}

void DrawHeader(cairo_t* cr, const HeaderLayout& l, double top) {
  DrawText(cr, l.title, top);
  if (l.project) DrawText(cr, *l.project, top);
  for (const auto& [key, value] : l.facts) {
    DrawText(cr, key, top);
    DrawText(cr, value, top);
  }
  Rule(cr, 0.3, 0.8, l.left, l.right, l.ruleY + top);
}

// The text starts 8 below the block's top and the height adds 14 to its own, leaving 6 under it: a
// text 16 high makes a block of 30. No width is passed, unlike for the table cells.
HeadingLayout LayOutHeading(cairo_t* cr, const std::string& text, double left) {
  HeadingLayout l{PlaceText(cr, left, 8, text, Style{13, true}), 0};
  l.height = l.text.extent.h + 14;
  return l;
}

void DrawHeading(cairo_t* cr, const HeadingLayout& l, double top) { DrawText(cr, l.text, top); }

std::vector<NumberRowLayout> LayOutNumbers(cairo_t* cr, const std::vector<NumberRow>& rows, double left,
                                           double width) {
  // For a width of 500 the label column is 230 and the value gets 258, running from 238 to 496, so
  // both columns keep 4 points from the table's edges.
  const double labelW = width * 0.46, valueW = width - labelW - 12;
  std::vector<NumberRowLayout> out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // This reference holds only until the next emplace_back may move the rows, so each row is
    // finished within its own pass.
    NumberRowLayout& l = out.emplace_back();
    l.label = PlaceText(cr, left + 4, 2.5, rows[r].label, kBody, labelW - 8);
    l.value = PlaceText(cr, left + labelW + 8, 2.5, rows[r].value, kBody, valueW);
    l.height = std::max(l.label.extent.h, l.value.extent.h) + 5;
    // Rows 0, 2, 4 and so on are striped. The box copies l.height, so the height has to be settled
    // first.
    if (r % 2 == 0) l.stripe = PageBox{left, 0, left + width, l.height};
  }
  return out;
}

void DrawNumberRow(cairo_t* cr, const NumberRowLayout& l, double top) {
  // The stripe goes first, or it would cover the text.
  if (l.stripe) Fill(cr, 0.94, *l.stripe, top);
  DrawText(cr, l.label, top);
  DrawText(cr, l.value, top);
}

VerdictLayout LayOutVerdict(cairo_t* cr, const std::vector<VerdictRow>& rows, double left, double width) {
  // The four shares add up to 1, so the columns fill the width: 500 gives 150, 125, 130 and 95,
  // starting at 0, 150, 275 and 405 from left.
  const double cw[] = {width * 0.30, width * 0.25, width * 0.26, width * 0.19};
  double cx[4] = {left};
  for (int k = 1; k < 4; ++k) cx[k] = cx[k - 1] + cw[k - 1];
  VerdictLayout out;
  // The head's height is fixed, not measured from its titles, and the bar on the next line copies
  // it.
  out.head.height = 16;
  out.head.bar = {left, 0, left + width, out.head.height};
  const Style head{8.5, true, false, 0xFFFFFF};
  const char* titles[] = {"Criterium", "Gevonden", "Eis", "Oordeel"};
  for (int k = 0; k < 4; ++k)
    out.head.titles.push_back(PlaceText(cr, cx[k] + 4, 3, titles[k], head, cw[k] - 8));
  const Style note{7.5, false, true, 0x444444};
  const Style remedy{7.5, false, false, 0x8B1A1A};
  for (const VerdictRow& row : rows) {
    VerdictRowLayout& l = out.rows.emplace_back();
    Style verdict{9, true};
    verdict.colour = VerdictColour(row.status);
    const std::string* cells[] = {&row.criterion, &row.value, &row.requirement};
    for (int k = 0; k < 3; ++k) l.cells.push_back(PlaceText(cr, cx[k] + 4, 3.5, *cells[k], kBody, cw[k] - 8));
    // The verdict is placed apart from the other cells because its style carries the colour of
    // this row's status.
    l.cells.push_back(PlaceText(cr, cx[3] + 4, 3.5, VerdictText(row.status), verdict, cw[3] - 8));
    double h = 0;
    // The tallest cell decides where the note and remedy start, so a wrapped cell pushes them
    // down.
    for (const TextPlace& c : l.cells) h = std::max(h, c.extent.h);
    if (!row.note.empty()) l.note = PlaceText(cr, left + 4, h + 5, row.note, note, width - 8);
    const double noteH = l.note ? l.note->extent.h + 2 : 0;
    if (!row.remedy.empty())
      l.remedy = PlaceText(cr, left + 4, h + 5 + noteH, "Oplossing: " + row.remedy, remedy, width - 8);
    const double remedyH = l.remedy ? l.remedy->extent.h + 2 : 0;
    l.left = left;
    l.right = left + width;
    // With cells 11 high the row is 18. A note and a remedy of 9 each add 11 apiece: the note
    // starts at 16, the remedy at 27, and the row ends at 40 with its rule on that bottom edge.
    l.height = l.ruleY = h + 7 + noteH + remedyH;
  }
  return out;
}

void DrawVerdictHead(cairo_t* cr, const VerdictHeadLayout& l, double top) {
  Fill(cr, 0.22, l.bar, top);
  for (const TextPlace& t : l.titles) DrawText(cr, t, top);
}

// The places count from this row's own top, not the table's, so the caller passes a new top for
// each row.
void DrawVerdictRow(cairo_t* cr, const VerdictRowLayout& l, double top) {
  for (const TextPlace& c : l.cells) DrawText(cr, c, top);
  if (l.note) DrawText(cr, *l.note, top);
  if (l.remedy) DrawText(cr, *l.remedy, top);
  Rule(cr, 0.6, 0.5, l.left, l.right, l.ruleY + top);
}

}  // namespace lusrapp
