// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of the report: the header, the tables, the pictures and the
// cross-section flowed onto A4, a heading kept with what follows it.
#include <algorithm>
#include <memory>

#include "fieldreport/drawing/layout.h"

namespace lusrapp {

namespace {

constexpr double kMargin = kPageMargin, kTop = kPageTop, kBottom = kPageBottom;

}  // namespace

PageItem HeadingItem(cairo_t* cr, const std::string& text) {
  const HeadingLayout l = LayOutHeading(cr, text, kMargin);
  return {l.height, [=](double y) { DrawHeading(cr, l, y); }, true};
}

std::vector<Page> Paginate(const std::vector<PageItem>& list) {
  // Fill each page in turn; a heading stays with what follows it.
  std::vector<Page> pages(1);
  double y = kTop;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const PageItem& it = list[k];
    double need = it.height;
    if (it.keepWithNext && k + 1 < list.size()) need += list[k + 1].height;
    if (y + need > kA4Height - kBottom && y > kTop) {
      pages.emplace_back();
      y = kTop;
      if (it.repeatAtTop) {
        pages.back().push_back({it.repeatAtTop.get(), y});
        y += it.repeatAtTop->height;
      }
    }
    pages.back().push_back({&it, y});
    y += it.height;
  }
  return pages;
}

void DrawPages(cairo_t* cr, const std::vector<Page>& pages, const ReportHeader& header, std::size_t first,
               std::size_t total) {
  const double width = kA4Width - 2 * kMargin;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const auto& [it, top] : pages[p]) it->draw(top);
    DrawFooter(cr, LayOutFooter(cr, header, first + p, total, kMargin, width), kA4Height - kBottom + 14);
    cairo_show_page(cr);
  }
}

FooterLayout LayOutFooter(cairo_t* cr, const ReportHeader& h, std::size_t page, std::size_t pages,
                          double left, double width) {
  const Style st{7.5, false, false, 0x555555};
  FooterLayout l;
  l.left = left;
  l.right = left + width;
  const std::string number = "blad " + std::to_string(page) + " van " + std::to_string(pages);
  const double numberW = Measure(cr, number, st).w;
  l.page = PlaceText(cr, l.right - numberW, 4, number, st);
  // One line, whatever the project (a wrapped foot ran off the page): the
  // title and project shortened, the date kept.
  const std::string date = h.date.empty() ? "" : " — " + h.date;
  const double room = width - numberW - 12 - Measure(cr, date, st).w;
  const std::string head = OneLine(cr, h.title + (h.project.empty() ? "" : " — " + h.project), st, room);
  l.text = PlaceText(cr, left, 4, head + date, st);
  l.height = 4 + std::max(l.text.extent.h, l.page.extent.h);
  return l;
}

void DrawFooter(cairo_t* cr, const FooterLayout& l, double top) {
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.5);
  cairo_move_to(cr, l.left, l.ruleY + top);
  cairo_line_to(cr, l.right, l.ruleY + top);
  cairo_stroke(cr);
  DrawText(cr, l.text, top);
  DrawText(cr, l.page, top);
}

std::vector<PageItem> ReportItems(cairo_t* cr, const Report& report) {
  const double width = kA4Width - 2 * kMargin;
  std::vector<PageItem> items;

  const HeaderLayout header = LayOutHeader(cr, report.header, kMargin, width);
  items.push_back({header.height, [=](double y) { DrawHeader(cr, header, y); }});

  if (!report.numbers.empty()) {
    items.push_back(HeadingItem(cr, "Het ontwerp in cijfers"));
    for (const NumberRowLayout& row : LayOutNumbers(cr, report.numbers, kMargin, width))
      items.push_back({row.height, [=](double y) { DrawNumberRow(cr, row, y); }});
  }

  if (!report.verdict.empty()) {
    items.push_back(HeadingItem(cr, "Toetsing aan IEC 60118-4"));
    const VerdictLayout verdict = LayOutVerdict(cr, report.verdict, kMargin, width);
    const VerdictHeadLayout head = verdict.head;
    auto headItem = std::make_shared<const PageItem>(
        PageItem{head.height, [=](double y) { DrawVerdictHead(cr, head, y); }, true});
    items.push_back(*headItem);
    for (const VerdictRowLayout& row : verdict.rows)
      items.push_back({row.height, [=](double y) { DrawVerdictRow(cr, row, y); }, false, headItem});
  }

  // The field pictures, at most as tall as a page leaves room for.
  std::vector<PageItem> pictures;
  const double pageRoom = kA4Height - kTop - kBottom;
  for (std::size_t k = 0; k < report.maps.size(); ++k) {
    const double h = std::min(FieldPictureHeight(cr, report, k, width), pageRoom - 40);
    pictures.push_back(HeadingItem(cr, k == 0 ? "Veldbeeld" : "Veldbeeld, " + MapCaption(report.maps[k])));
    pictures.push_back(
        {h + 8, [=, &report](double y) { DrawFieldPicture(cr, report, k, kMargin, y + 4, width, h); }});
  }
  std::vector<PageItem> section;
  if (report.section && !report.section->curves.empty()) {
    section.push_back(HeadingItem(cr, "Doorsnede"));
    const SectionLayout l = LayOutSection(cr, report, kMargin, width);
    section.push_back({l.height, [=](double y) { DrawSection(cr, l, y); }});
  }
  // The cross-section goes before the pictures when it fits on the page the
  // tables end on: a page with a few rows of the verdict is not left half empty.
  std::vector<PageItem> before = items;
  before.insert(before.end(), section.begin(), section.end());
  const bool sectionFirst = !section.empty() && Paginate(before).size() == Paginate(items).size();
  if (sectionFirst) {
    items = std::move(before);
    items.insert(items.end(), pictures.begin(), pictures.end());
  } else {
    items.insert(items.end(), pictures.begin(), pictures.end());
    items.insert(items.end(), section.begin(), section.end());
  }
  return items;
}

void DrawReport(cairo_t* cr, const Report& report) {
  const std::vector<PageItem> items = ReportItems(cr, report);
  const std::vector<Page> pages = Paginate(items);
  DrawPages(cr, pages, report.header, 1, pages.size());
}

}  // namespace lusrapp
