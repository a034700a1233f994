// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the fine map as CSV.
#include "lusrapp/csv.h"

#include <omp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace lusrapp {

void AppendFixed3(std::string& out, double value) {
  // Rounding to three decimals would keep the sign of a small negative: -0.0004 becomes plain 0
  // here, while -0.0006 passes through and prints as -0.001.
  if (std::fabs(value) < 0.0005) value = 0;  // no "-0.000"
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  // The conversion fails when the text does not fit the 64 characters. Nothing is appended then,
  // so out keeps what it held and the caller's commas still follow.
  if (ec == std::errc()) out.append(buffer, end);
}

bool WriteCsv(const FineMap& map, double I, double c, con::StreamingFileWriter& out,
              const std::atomic<bool>* stop, int threads) {
  if (threads <= 0) threads = omp_get_num_procs();
  const MapGrid& g = map.grid;
  out.Write(kCsvHeader);
  // About a quarter of a million points (some 7 MB of text) per block.
  const std::size_t blockRows =
      std::max<std::size_t>(1, (std::size_t{1} << 18) / std::max<std::size_t>(1, g.nx));
  // One string per row of a block, reused by later blocks so that their storage is not allocated
  // afresh. With 1000 points in a row a block is 262144 / 1000 = 262 rows; a map of fewer rows
  // needs only g.ny strings.
  std::vector<std::string> lines(std::min(blockRows, g.ny));
  for (std::size_t j0 = 0; j0 < g.ny; j0 += blockRows) {
    // Checked once per block, outside the parallel loop, which cannot be left by a return. By now
    // the header, and perhaps earlier blocks, have gone to out.
    if (stop && stop->load()) return false;
    const std::size_t rows = std::min(blockRows, g.ny - j0);
#pragma omp parallel for schedule(dynamic) num_threads(threads)
    for (long r = 0; r < static_cast<long>(rows); ++r) {
      const std::size_t j = j0 + static_cast<std::size_t>(r);
      // Each iteration fills only the string of its own row, so the threads need no lock and may
      // finish in any order.
      std::string& s = lines[static_cast<std::size_t>(r)];
      s.clear();
      s.reserve(g.nx * 32);
      // y is the same for the whole row: format it once.
      std::string y;
      AppendFixed3(y, g.Y(j));
      for (std::size_t i = 0; i < g.nx; ++i) {
        const std::size_t p = j * g.nx + i;
        AppendFixed3(s, g.X(i));
        s += ',';
        s += y;
        s += ',';
        AppendFixed3(s, SeenField(map.perAmpere[p], I, c));
        // Only the lowest bit of the seat byte decides the last column; the CR LF is part of the
        // text because every point is a full line.
        s += (map.seat[p] & 1) ? ",1\r\n" : ",0\r\n";
      }
    }
    // Runs after all threads have finished the block, which keeps the rows in rising y. The bound
    // is rows, not lines.size(): with 600 rows in blocks of 262 the last block has 76, and the
    // strings beyond those still hold text of the block before.
    for (std::size_t r = 0; r < rows; ++r) out.Write(lines[r]);
  }
  // A stop raised during the last block also gives false, even though every line has been handed
  // to out by then.
  return !(stop && stop->load());
}

}  // namespace lusrapp
