// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of the report: the header, the tables, the pictures and the
// cross-section flowed onto A4, a heading kept with what follows it.
#include <algorithm>
#include <functional>
#include <memory>

#include "lusrapp/report/aids.h"

namespace lusrapp {

namespace {

// Lays out a report in two passes: first everything is measured and stored as items, each a height
// plus a drawing closure, then the items are placed on pages and drawn. Sections add their items
// in reading order, and a page splitter walks the list with a cursor that advances by each stored
// height. Drawing waits until all pages are known, because the footer prints the total number of
// pages. Measuring and drawing must therefore use the same text, style and width, or neighbouring
// items overlap.
constexpr double kMargin = 42, kTop = 46, kBottom = 54;

// One piece of a page: its height and how to draw it at a given top.
struct Item {
  // The page splitter trusts this number alone, so it has to include any padding that draw adds
  // around its content.
  double height;
  // Runs long after the block that made it has ended, so closures copy their locals and hold
  // references only into the report.
  std::function<void(double)> draw;
  bool keepWithNext = false;
  // Not owned; the item pointed to must stay alive until the last page is drawn.
  const Item* repeatAtTop = nullptr;  // a table's head, drawn again on a new page
};

// The mark goes with the word, so that the verdict reads without colour too.
std::string VerdictText(Status v) {
  switch (v) {
    case Status::Meets: return "✔ " + std::string(StatusText(v));
    case Status::Fails: return "✘ " + std::string(StatusText(v));
    case Status::ForInformation: return "• " + std::string(StatusText(v));
    // Any status not named above gets a dash here and grey in VerdictColour; a new status that
    // needs its own look has to be added to both.
    default: return "– " + std::string(StatusText(v));
  }
}
std::uint32_t VerdictColour(Status v) {
  switch (v) {
    case Status::Meets: return 0x117733;  // Tol's green
    case Status::Fails: return 0xCC3311;  // Tol's vibrant red
    case Status::ForInformation: return 0x0077BB;  // Tol's blue
    default: return 0x555555;
  }
}

}  // namespace

void DrawReport(cairo_t* cr, const Report& report) {
  const double width = kA4Width - 2 * kMargin;
  std::vector<Item> items;
  std::vector<std::unique_ptr<Item>> heads;  // stable addresses for repeatAtTop
  const Style body{9};

  // Header.
  {
    const ReportHeader& h = report.header;
    std::vector<std::pair<std::string, std::string>> info;
    std::string files;
    for (std::size_t k = 0; k < h.loopFiles.size(); ++k) files += (k ? ", " : "") + h.loopFiles[k];
    if (!h.combination.empty()) files += " (" + h.combination + ")";
    info.push_back({h.loopFiles.size() > 1 ? "Lusbestanden" : "Lusbestand", files});
    info.push_back({"Datum", h.date});
    info.push_back({"Programma", "lusrapp " + h.version});
    const Style title{20, true};
    const Style project{13};
    // hh adds up the same steps the closure below takes. With the three info rows the fixed part
    // is 3 * 13 + 10 = 49: the rule sits 4 under the rows and 6 remain free beneath it.
    double hh = Measure(cr, h.title, title, width).h + 6;
    if (!h.project.empty()) hh += Measure(cr, h.project, project, width).h + 4;
    hh += info.size() * 13 + 10;
    items.push_back({hh, [=, &report](double y) {
                       const ReportHeader& hd = report.header;
                       y += Text(cr, kMargin, y, hd.title, title, width).h + 6;
                       if (!hd.project.empty()) y += Text(cr, kMargin, y, hd.project, project, width).h + 4;
                       for (const auto& [k, v] : info) {
                         Text(cr, kMargin, y, k, Style{9, true});
                         Text(cr, kMargin + 90, y, v, body, width - 90);
                         y += 13;
                       }
                       cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
                       cairo_set_line_width(cr, 0.8);
                       cairo_move_to(cr, kMargin, y + 4);
                       cairo_line_to(cr, kMargin + width, y + 4);
                       cairo_stroke(cr);
                     }});
  }
  auto heading = [&](const std::string& text) {
    const Style st{13, true};
    // text is a reference parameter, but the closure's copy capture stores the string itself, so
    // passing a temporary is fine. Of the 14 extra, 8 go above the text and 6 below.
    items.push_back({Measure(cr, text, st).h + 14, [=](double y) { Text(cr, kMargin, y + 8, text, st); }, true});
  };

  // The design in numbers: label and value, striped rows.
  if (!report.numbers.empty()) {
    heading("Het ontwerp in cijfers");
    // The value column starts 8 past labelW and is labelW + 12 narrower than the full width, which
    // leaves 4 free at the right edge.
    const double labelW = width * 0.46, valueW = width - labelW - 12;
    for (std::size_t r = 0; r < report.numbers.size(); ++r) {
      const NumberRow& row = report.numbers[r];
      // The taller of the two cells sets the row height; the 5 extra is split by drawing at y +
      // 2.5.
      const double h = std::max(Measure(cr, row.label, body, labelW - 8).h, Measure(cr, row.value, body, valueW).h) + 5;
      items.push_back({h, [=, &row](double y) {
                         // Striping follows the row's index in the table, not its place on the
                         // page, so it carries on unchanged over a page break.
                         if (r % 2 == 0) {
                           cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
                           cairo_rectangle(cr, kMargin, y, width, h);
                           cairo_fill(cr);
                         }
                         Text(cr, kMargin + 4, y + 2.5, row.label, body, labelW - 8);
                         Text(cr, kMargin + labelW + 8, y + 2.5, row.value, body, valueW);
                       }});
    }
  }

  // The verdict: one row per criterion, a note line under it where there is one.
  if (!report.verdict.empty()) {
    heading("Toetsing aan IEC 60118-4");
    // The four shares add up to 1.00, so the columns fill the width exactly; cx then holds the
    // running left edges, such as kMargin + 0.55 * width for the third.
    const double cw[] = {width * 0.30, width * 0.25, width * 0.26, width * 0.19};
    double cx[4] = {kMargin};
    for (int k = 1; k < 4; ++k) cx[k] = cx[k - 1] + cw[k - 1];
    const Style head{8.5, true, false, 0xFFFFFF};
    const char* titles[] = {"Criterium", "Gevonden", "Eis", "Oordeel"};
    auto headItem = std::make_unique<Item>(Item{16, [=](double y) {
      cairo_set_source_rgb(cr, 0.22, 0.22, 0.22);
      cairo_rectangle(cr, kMargin, y, width, 16);
      cairo_fill(cr);
      for (int k = 0; k < 4; ++k) Text(cr, cx[k] + 4, y + 3, titles[k], head, cw[k] - 8);
    }, true});
    items.push_back(*headItem);
    // Rows point at this separate copy, not at the one in items, because that vector reallocates
    // as it grows and is later copied and replaced.
    const Item* headPtr = heads.emplace_back(std::move(headItem)).get();
    const Style note{7.5, false, true, 0x444444};
    const Style verdictStyle{9, true};
    for (const VerdictRow& row : report.verdict) {
      double h = 0;
      const std::string* cells[] = {&row.criterion, &row.value, &row.requirement};
      for (int k = 0; k < 3; ++k) h = std::max(h, Measure(cr, *cells[k], body, cw[k] - 8).h);
      h = std::max(h, Measure(cr, VerdictText(row.status), verdictStyle, cw[3] - 8).h);
      const double noteH = row.note.empty() ? 0 : Measure(cr, row.note, note, width - 8).h + 2;
      // With cells 12 high and a note 10 high, noteH is 12 and total 31: the note starts at y +
      // 17, ends at y + 27, and the rule is drawn at y + 31. Without a note, total is 19.
      const double total = h + 7 + noteH;
      items.push_back({total,
                       [=, &row](double y) {
                         for (int k = 0; k < 3; ++k) Text(cr, cx[k] + 4, y + 3.5, *cells[k], body, cw[k] - 8);
                         Style vs = verdictStyle;
                         vs.colour = VerdictColour(row.status);
                         Text(cr, cx[3] + 4, y + 3.5, VerdictText(row.status), vs, cw[3] - 8);
                         if (!row.note.empty()) Text(cr, kMargin + 4, y + h + 5, row.note, note, width - 8);
                         cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
                         cairo_set_line_width(cr, 0.5);
                         cairo_move_to(cr, kMargin, y + total);
                         cairo_line_to(cr, kMargin + width, y + total);
                         cairo_stroke(cr);
                       },
                       false, headPtr});
    }
  }

  // Pages: fill each in turn; a heading stays with what follows it.
  using Pages = std::vector<std::vector<std::pair<const Item*, double>>>;
  // The result points into the list passed in, so that list must not change while the pages are in
  // use.
  auto paginate = [&](const std::vector<Item>& list) {
    Pages pages(1);
    double y = kTop;
    for (std::size_t k = 0; k < list.size(); ++k) {
      const Item& it = list[k];
      double need = it.height;
      if (it.keepWithNext && k + 1 < list.size()) need += list[k + 1].height;
      // The y > kTop test lets an item taller than a page go on a fresh page instead of leaving an
      // empty one before it.
      if (y + need > kA4Height - kBottom && y > kTop) {
        pages.emplace_back();
        y = kTop;
        // The repeated head takes up room too, so the row that caused the break starts below it.
        if (it.repeatAtTop) {
          pages.back().push_back({it.repeatAtTop, y});
          y += it.repeatAtTop->height;
        }
      }
      pages.back().push_back({&it, y});
      y += it.height;
    }
    return pages;
  };

  // The field pictures, at most as tall as a page leaves room for.
  std::vector<Item> pictures;
  const double pageRoom = kA4Height - kTop - kBottom;
  const Style headingStyle{13, true};
  auto headingItem = [&](const std::string& text) {
    return Item{Measure(cr, text, headingStyle).h + 14, [=](double y) { Text(cr, kMargin, y + 8, text, headingStyle); },
                true};
  };
  for (std::size_t k = 0; k < report.maps.size(); ++k) {
    // The 40 held back covers the 8 of padding added below and the picture's heading, 14 of
    // padding plus 18 for its line of text.
    const double h = std::min(FieldPictureHeight(cr, report, k, width), pageRoom - 40);
    pictures.push_back(headingItem(k == 0 ? "Veldbeeld" : "Veldbeeld, " + MapCaption(report.maps[k])));
    pictures.push_back({h + 8, [=, &report](double y) { DrawFieldPicture(cr, report, k, kMargin, y + 4, width, h); }});
  }
  std::vector<Item> section;
  if (report.section && !report.section->curves.empty()) {
    section.push_back(headingItem("Doorsnede"));
    section.push_back({kSectionH, [=, &report](double y) { DrawSection(cr, report, kMargin, y, width); }});
  }
  // The cross-section goes before the pictures when it fits on the page the
  // tables end on: a page with a few rows of the verdict is not left half empty.
  std::vector<Item> before = items;
  before.insert(before.end(), section.begin(), section.end());
  // Only page counts matter here: if the tables take 2 pages and still take 2 with the section
  // added, it goes first; if that makes 3, it follows the pictures.
  const bool sectionFirst = !section.empty() && paginate(before).size() == paginate(items).size();
  if (sectionFirst) {
    items = std::move(before);
    items.insert(items.end(), pictures.begin(), pictures.end());
  } else {
    items.insert(items.end(), pictures.begin(), pictures.end());
    items.insert(items.end(), section.begin(), section.end());
  }
  // From here on items must stay untouched, since pages holds pointers to its elements.
  const Pages pages = paginate(items);

  const Style footer{7.5, false, false, 0x555555};
  const std::string footLeft = report.header.title +
                               (report.header.project.empty() ? "" : " — " + report.header.project);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const auto& [it, top] : pages[p]) it->draw(top);
    // The footer text starts 18 below the limit for items and its rule 14 below it, so neither
    // meets a page filled to the end.
    const double fy = kA4Height - kBottom + 18;
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, kMargin, fy - 4);
    cairo_line_to(cr, kMargin + width, fy - 4);
    cairo_stroke(cr);
    Text(cr, kMargin, fy, footLeft + (report.header.date.empty() ? "" : " — " + report.header.date), footer,
         width * 0.75);
    Style right = footer;
    right.align = PANGO_ALIGN_RIGHT;
    // Shares its line with the left text: it is right-aligned over the full width, while the left
    // one is held to three quarters.
    Text(cr, kMargin, fy, "blad " + std::to_string(p + 1) + " van " + std::to_string(pages.size()), right, width);
    // Emits the finished page, the last one included, so the caller need not do so after this
    // returns.
    cairo_show_page(cr);
  }
}

}  // namespace lusrapp
