// SPDX-License-Identifier: GPL-3.0-or-later
// The design report as JSON for scripts: every figure a number with its unit
// in its key, a figure not computed null, the verdict's rows as they print.
#pragma once
#include <filesystem>
#include <string>

#include "fieldreport/design/designreport.h"
#include "fieldreport/drawing/report.h"

namespace lusrapp {

// Whether an output name asks for JSON (".json", letter case ignored).
bool IsJsonName(const std::filesystem::path& name);

// The report and its figures as one JSON object, indented, ending in a newline.
std::string RenderJson(const Report& report, const ReportFigures& figures);

}  // namespace lusrapp
