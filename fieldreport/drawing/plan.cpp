// SPDX-License-Identifier: GPL-3.0-or-later
// lusplan's comparison of loop layouts: the header, the table "Vergelijking"
// with a column per layout, why one was chosen, the layouts' field pictures
// small on one scale, then the chosen layout's report, all in one PDF.
#include <algorithm>
#include <memory>

#include "fieldreport/drawing/layout.h"

namespace lusrapp {

namespace {

constexpr double kMargin = kPageMargin;
constexpr std::uint32_t kChosenColour = 0x117733;  // the verdict's green: the chosen layout
constexpr double kPad = 4;                         // a cell's text from its column's sides

void FillBox(cairo_t* cr, std::uint32_t colour, double alpha, const PageBox& b, double top) {
  SetRgb(cr, colour, alpha);
  cairo_rectangle(cr, b.left, b.top + top, b.right - b.left, b.bottom - b.top);
  cairo_fill(cr);
}

const PlanColumn* ChosenColumn(const PlanComparison& plan) {
  for (const PlanColumn& c : plan.columns)
    if (c.chosen) return &c;
  return nullptr;
}

// The small field pictures, perRow to a row, every map at one scale so that
// the layouts compare at a glance; a caption under each.
struct PictureGrid {
  std::size_t perRow = 0;
  double slotW = 0, gap = 12, scale = 0;
};

PictureGrid GridFor(const PlanComparison& plan, double width) {
  PictureGrid g;
  const std::size_t n = plan.columns.size();
  g.perRow = n <= 2 || n == 4 ? 2 : 3;
  g.slotW = (width - static_cast<double>(g.perRow - 1) * g.gap) / static_cast<double>(g.perRow);
  // No map taller than this: a tall hall does not take the page.
  const double mostH = std::min(g.slotW * 1.2, 230.0);
  g.scale = 1e300;
  for (const PlanColumn& c : plan.columns)
    g.scale = std::min(g.scale, PlaceCompactMap(c.report, 0, 0, 0, g.slotW, mostH).scale);
  return g;
}

std::vector<PageItem> PictureItems(cairo_t* cr, const PlanComparison& plan, double width) {
  const PictureGrid g = GridFor(plan, width);
  std::vector<PageItem> items;
  items.push_back(HeadingItem(cr, "Veldbeelden"));
  const Style name{8, true, false, 0x000000, PANGO_ALIGN_CENTER};
  const Style mark{8, true, false, kChosenColour, PANGO_ALIGN_CENTER};
  std::vector<PageItem> rows;  // a row of pictures each, then the legend
  for (std::size_t first = 0; first < plan.columns.size(); first += g.perRow) {
    const std::size_t last = std::min(first + g.perRow, plan.columns.size());
    struct Slot {
      const PlanColumn* column;
      double x;
      std::vector<TextPlace> caption;
    };
    std::vector<Slot> slots;
    double mapH = 0, captionH = 0;
    for (std::size_t k = first; k < last; ++k) {
      const PlanColumn& c = plan.columns[k];
      const double x = kMargin + static_cast<double>(k - first) * (g.slotW + g.gap);
      mapH = std::max(mapH, PlaceCompactMap(c.report, 0, x, 0, g.slotW, 1e6, g.scale).height);
      Slot s{&c, x, {PlaceText(cr, x, 0, c.name, name, g.slotW)}};
      if (c.chosen) s.caption.push_back(PlaceText(cr, x, s.caption[0].extent.h, "✔ gekozen", mark, g.slotW));
      captionH = std::max(captionH, s.caption.back().y + s.caption.back().extent.h);
      slots.push_back(std::move(s));
    }
    const double height = 4 + mapH + 3 + captionH + 10;
    rows.push_back({height, [=](double y) {
                      for (const Slot& s : slots) {
                        DrawCompactFieldPicture(cr, s.column->report, 0, s.x, y + 4, g.slotW, mapH, g.scale);
                        for (const TextPlace& t : s.caption) DrawText(cr, t, y + 4 + mapH + 3);
                      }
                    }});
  }

  // One legend for all: the colour scale is the same dB scale in every
  // picture, and so is the length scale.
  const PlanColumn& lead = ChosenColumn(plan) ? *ChosenColumn(plan) : plan.columns.front();
  Report key;
  key.nominal = lead.report.nominal;
  for (const PlanColumn& c : plan.columns) {
    if (key.seats.empty()) key.seats = c.report.seats;
    if (key.neighbours.empty()) key.neighbours = c.report.neighbours;
  }
  LegendLayout legend = LayOutLegend(cr, key, kMargin, width, false);
  PlaceScaleBar(cr, legend, g.scale, g.slotW);
  rows.push_back({legend.height + 4, [=](double y) { DrawLegend(cr, legend, y + 2); }});

  // The pictures and their legend stay together on one page where a page
  // holds them (they are read side by side); else a row after another.
  double height = 0;
  for (const PageItem& r : rows) height += r.height;
  if (items.front().height + height <= kA4Height - kPageTop - kPageBottom) {
    items.push_back({height, [=](double y) {
                       for (const PageItem& r : rows) {
                         r.draw(y);
                         y += r.height;
                       }
                     }});
  } else {
    rows[rows.size() - 2].keepWithNext = true;  // the legend under the last row
    items.insert(items.end(), rows.begin(), rows.end());
  }
  return items;
}

std::vector<PageItem> ComparisonItems(cairo_t* cr, const PlanComparison& plan) {
  const double width = kA4Width - 2 * kMargin;
  std::vector<PageItem> items;
  const HeaderLayout header = LayOutHeader(cr, plan.header, kMargin, width, "lusplan", "Zaalbestand");
  items.push_back({header.height, [=](double y) { DrawHeader(cr, header, y); }});

  items.push_back(HeadingItem(cr, "Vergelijking"));
  const ComparisonLayout table = LayOutComparison(cr, plan, kMargin, width);
  const ComparisonHeadLayout head = table.head;
  auto headItem = std::make_shared<const PageItem>(
      PageItem{head.height, [=](double y) { DrawComparisonHead(cr, head, y); }, true});
  items.push_back(*headItem);
  for (const ComparisonRowLayout& row : table.rows)
    items.push_back({row.height, [=](double y) { DrawComparisonRow(cr, row, y); }, false, headItem});

  if (!plan.why.empty()) {
    const TextPlace why = PlaceText(cr, kMargin, 8, plan.why, Style{9, true}, width);
    items.push_back({why.extent.h + 10, [=](double y) { DrawText(cr, why, y); }});
  }
  for (const std::string& note : plan.notes) {
    const TextPlace t = PlaceText(cr, kMargin, 1.5, note, Style{9, false, false, 0x333333}, width);
    items.push_back({t.extent.h + 3, [=](double y) { DrawText(cr, t, y); }});
  }
  const std::vector<PageItem> pictures = PictureItems(cr, plan, width);
  items.insert(items.end(), pictures.begin(), pictures.end());
  return items;
}

}  // namespace

ComparisonLayout LayOutComparison(cairo_t* cr, const PlanComparison& plan, double left, double width) {
  const std::size_t n = plan.columns.size();
  // Five layouts beside the labels on A4 portrait: a smaller size, and every cell wraps.
  const Style cell{n > 3 ? 8.0 : 9.0};
  const double labelW = n == 0 ? width : width * (n > 3 ? 0.2 : 0.28);
  const double colW = n == 0 ? 0 : (width - labelW) / static_cast<double>(n);
  ComparisonLayout out;
  out.columns.push_back({left, 0, left + labelW, 0});
  for (std::size_t k = 0; k < n; ++k) {
    const double x = left + labelW + static_cast<double>(k) * colW;
    out.columns.push_back({x, 0, x + colW, 0});
  }

  const Style title{cell.size, true, false, 0xFFFFFF};
  double titlesH = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const PageBox& c = out.columns[k + 1];
    out.head.titles.push_back(PlaceText(cr, c.left + kPad, 3, plan.columns[k].name, title, colW - 2 * kPad));
    titlesH = std::max(titlesH, out.head.titles.back().extent.h);
  }
  double headH = titlesH + 7;
  for (std::size_t k = 0; k < n; ++k) {
    if (!plan.columns[k].chosen || out.head.chosen) continue;
    const PageBox& c = out.columns[k + 1];
    const double under = 3 + out.head.titles[k].extent.h + 1;
    out.head.mark = PlaceText(cr, c.left + kPad, under, "✔ gekozen",
                              Style{cell.size - 0.5, true, false, 0xFFFFFF}, colW - 2 * kPad);
    headH = std::max(headH, under + out.head.mark->extent.h + 4);
    out.head.chosen = c;
  }
  out.head.height = headH;
  out.head.bar = {left, 0, left + width, headH};
  if (out.head.chosen) out.head.chosen->bottom = headH;
  for (PageBox& c : out.columns) c.bottom = headH;

  for (std::size_t r = 0; r < plan.rows.size(); ++r) {
    ComparisonRowLayout& l = out.rows.emplace_back();
    l.cells.push_back(PlaceText(cr, left + kPad, 2.5, plan.rows[r], cell, labelW - 2 * kPad));
    double h = l.cells.back().extent.h;
    for (std::size_t k = 0; k < n; ++k) {
      const PlanColumn& c = plan.columns[k];
      Style st = cell;
      st.bold = out.head.chosen && out.head.chosen->left == out.columns[k + 1].left;
      const std::string value = r < c.values.size() ? c.values[r] : "";
      l.cells.push_back(PlaceText(cr, out.columns[k + 1].left + kPad, 2.5, value, st, colW - 2 * kPad));
      h = std::max(h, l.cells.back().extent.h);
    }
    l.height = h + 5;
    if (r % 2 == 0) l.stripe = PageBox{left, 0, left + width, l.height};
    if (out.head.chosen) l.chosen = PageBox{out.head.chosen->left, 0, out.head.chosen->right, l.height};
  }
  return out;
}

void DrawComparisonHead(cairo_t* cr, const ComparisonHeadLayout& l, double top) {
  FillBox(cr, 0x383838, 1, l.bar, top);  // the verdict table's dark head
  if (l.chosen) FillBox(cr, kChosenColour, 1, *l.chosen, top);
  for (const TextPlace& t : l.titles) DrawText(cr, t, top);
  if (l.mark) DrawText(cr, *l.mark, top);
}

void DrawComparisonRow(cairo_t* cr, const ComparisonRowLayout& l, double top) {
  if (l.stripe) FillBox(cr, 0xF0F0F0, 1, *l.stripe, top);
  if (l.chosen) FillBox(cr, kChosenColour, 0.12, *l.chosen, top);
  for (const TextPlace& t : l.cells) DrawText(cr, t, top);
}

std::string RenderPlanPdf(const PlanComparison& plan) {
  if (plan.columns.empty()) throw RenderError("geen lusindeling om te vergelijken");
  return PdfDocument(plan.header, "lusplan", [&](cairo_t* cr) {
    // Everything is laid out before the first page is drawn, so that a
    // picture that cannot be drawn stops the document before it starts.
    const std::vector<PageItem> comparison = ComparisonItems(cr, plan);
    const std::vector<Page> first = Paginate(comparison);
    const PlanColumn* chosen = ChosenColumn(plan);
    std::vector<PageItem> report;
    if (chosen) report = ReportItems(cr, chosen->report);
    const std::vector<Page> second = chosen ? Paginate(report) : std::vector<Page>{};
    const std::size_t total = first.size() + second.size();
    DrawPages(cr, first, plan.header, 1, total);
    if (chosen) DrawPages(cr, second, chosen->report.header, first.size() + 1, total);
  });
}

}  // namespace lusrapp
