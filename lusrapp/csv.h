// SPDX-License-Identifier: GPL-3.0-or-later
// The fine map as CSV (RFC 4180): one header line, then one line per point,
// rows from the lowest y up and x rising within a row, every line ended by
// CR LF; numbers with a point as decimal mark and three decimals.
#pragma once
#include <atomic>
#include <string>

#include "console/files/textfile.h"
#include "fieldreport/map/finemap.h"

namespace lusrapp {

inline constexpr const char* kCsvHeader = "x_m,y_m,H_mA_per_m,zitplaats\r\n";

// Appends value with three decimals (std::to_chars); a value that rounds to
// zero is written 0.000, never -0.000.
void AppendFixed3(std::string& out, double value);

// Writes the header and every point, the field as an aid sees it at current
// I with counter-field c (mA/m per A). Formats blocks of rows on `threads`
// threads (0: every core) and hands them to out in order, so that only one
// block is held at a time. False when stop was raised (out is then left for
// the caller to abandon).
bool WriteCsv(const FineMap& map, double I, double c, con::StreamingFileWriter& out,
              const std::atomic<bool>* stop, int threads = 0);

}  // namespace lusrapp
