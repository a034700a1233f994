// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the loop file.
#include "fieldengine/loopfile.h"

#include <cmath>
#include <memory>
#include <optional>

#include "console/files/textfile.h"
#include "fieldengine/grid.h"

namespace lusveld {

namespace {

// A hall is never more than a few kilometres across. Far beyond that, but
// small enough that every square of a coordinate difference (at most
// (2·limit)² = 4e10), every sum of such squares, every product of two of them
// (1.6e21) and the perimeter of 2000 such sides stay far below the largest
// float: the engine then never meets an infinity or a NaN.
constexpr float kCoordinateLimit = 100000;  // m

bool InRange(const Point& p) {
  return std::fabs(p.x) <= kCoordinateLimit && std::fabs(p.y) <= kCoordinateLimit;
}

// The next pair of the file, or false when the file ends, or holds text or a
// number too large for a float, where a coordinate should stand.
bool ReadPair(con::TextReader& reader, Point& p) {
  const con::TextReader::Item x = reader.Next();
  if (x.status != con::TextReader::Status::Ok) return false;
  const con::TextReader::Item y = reader.Next();
  if (y.status != con::TextReader::Status::Ok) return false;
  p = {x.value, y.value};
  return true;
}

// Reads the file into a scratch table; false on any fault of the file.
bool ReadRows(con::TextReader& reader, LoopTable& table, float& checksum) {
  checksum = 0;
  table.extraRowCount = 0;
  auto& rows = table.rows;
  // The loop polygon: no end-row test here, a 999 pair before the loop
  // closes is a corner (the walk reports it later).
  int k = 1;
  for (;; ++k) {
    if (k > kLoopRows) return false;  // more rows than the table holds
    if (!ReadPair(reader, rows[k]) || !InRange(rows[k])) return false;
    checksum = (rows[k].y + rows[k].x) * static_cast<float>(k) + checksum;
    if (k >= 3 && rows[k].x == rows[1].x && rows[k].y == rows[1].y) break;
  }
  table.loopRowCount = k;
  for (int j = k + 1;; ++j) {
    if (j > kLoopRows) return false;
    if (!ReadPair(reader, rows[j])) return false;
    if (std::fabs(rows[j].x) >= kEndX) {
      // Any x of 999 or more ends the file, but the walk, the grid and the
      // writer know the end row only as x = 999: store such an end as 999,999.
      // Its y is not read by anything but the writer, yet must stay finite.
      if (rows[j].x != kEndX || std::fabs(rows[j].y) > kCoordinateLimit) rows[j] = {kEndX, kEndX};
      return true;
    }
    if (!InRange(rows[j])) return false;
    checksum = (rows[j].y + rows[j].x) * static_cast<float>(j) + checksum;
    ++table.extraRowCount;
  }
}

// The whole file into the scratch table; false on any fault of the file.
bool ReadInto(const std::filesystem::path& fileName, LoopTable& scratch, float& checksum) {
  try {
    con::TextReader reader(fileName);
    return ReadRows(reader, scratch, checksum);
  } catch (const con::FileFailure&) {
    return false;
  }
}

}  // namespace

bool IsReadableLoopFile(const std::filesystem::path& fileName) {
  // On the heap: the table is 16 kB, and nothing of it is kept.
  auto scratch = std::make_unique<LoopTable>();
  float checksum = 0;
  return ReadInto(fileName, *scratch, checksum);
}

LoopRead ReadLoopText(Engine& lv, con::TextReader& reader) {
  // Read into a copy and take it over only when the whole file was good: a
  // half-read file mixed with the previous loop would give a field of neither.
  LoopTable scratch = lv.loop;
  float checksum = 0;
  LoopRead outcome;
  if (!ReadRows(reader, scratch, checksum)) return outcome;
  lv.loop = scratch;
  lv.design.loopChecksum = checksum;
  outcome.read = true;
  outcome.grid = DeriveGrid(lv);
  return outcome;
}

LoopRead ReadLoopFile(Engine& lv, const std::filesystem::path& fileName) {
  std::optional<con::TextReader> reader;
  try {
    reader.emplace(fileName);
  } catch (const con::FileFailure&) {
    return {};
  }
  return ReadLoopText(lv, *reader);
}

std::string LoopText(std::span<const Point> rows) {
  // The suite's one rule for a record of numbers; the writer only collects.
  con::TextWriter text{std::filesystem::path{}};
  for (const Point& p : rows) {
    text.WriteRecord({p.x, p.y});
    if (p.x == kEndX) break;
  }
  return text.Content();
}

void WriteLoopFile(const Engine& lv, const std::string& fileName) {
  if (fileName.empty()) return;
  con::WriteFileAtomic(fileName, LoopText(std::span(lv.loop.rows).subspan(1, kLoopRows)));
}

}  // namespace lusveld
