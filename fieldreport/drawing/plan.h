// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of loop layouts (lusplan): a table with one column per
// layout, each layout's field picture small beside the others on the same
// colour scale, then the chosen layout's whole design report.
#pragma once
#include <string>
#include <vector>

#include "fieldreport/drawing/report.h"

namespace lusrapp {

struct PlanColumn {
  std::string name;                 // the layout and its dimensions, e.g. "acht, dwars op 50 %"
  bool chosen = false;              // marked in the table and under its picture
  std::vector<std::string> values;  // one per PlanComparison::rows, as printed ("–" where none)
  Report report;                    // the layout's report: its loops, seats, neighbours and maps[0] are drawn
};

struct PlanComparison {
  ReportHeader header;            // title "Vergelijking van lusindelingen", the hall file, date, version
  std::vector<std::string> rows;  // the labels of the table's rows
  std::vector<PlanColumn> columns;
  std::string why;                 // one line: why the chosen layout
  std::vector<std::string> notes;  // layouts left out and requirements no layout meets, a line each
};

// The comparison, then the chosen column's report (its own pages, headed
// as lusrapp heads them), A4 portrait, as PDF bytes, the pages numbered over
// the whole. RenderError for a plan without columns and when a picture
// cannot be drawn (a column without maps[0]); with no column chosen, the
// comparison alone (the first chosen one's report when several are).
std::string RenderPlanPdf(const PlanComparison& plan);

}  // namespace lusrapp
