// SPDX-License-Identifier: GPL-3.0-or-later
// The loop file "lusveld.lus": reading it into the LoopTable and writing the
// table back, one x,y pair per CR LF line; the text is read and written here only.
#pragma once
#include <filesystem>
#include <span>
#include <string>

#include "fieldengine/grid.h"
#include "fieldengine/state.h"

namespace con {
class TextReader;
}

namespace lusveld {

inline const std::filesystem::path kLoopFileName = "lusveld.lus";

// How a read of the loop file went.
struct LoopRead {
  bool read = false;    // false: the file is missing or faulty, nothing taken over
  GridDerivation grid;  // what deriving the grid found (after a read only)
};

// Reads the loop file into the LoopTable (loopRowCount, extraRowCount,
// loopChecksum), then derives the grid (DeriveGrid, which may refuse an empty
// measuring field; the read still counts as done). Not read when the file is
// missing or faulty (a coordinate beyond 100 km counts as a fault: nothing
// the engine computes from the file can then overflow); the table, counts and
// checksum then stay as they were.
// It does NOT read the log: the commands call ReadLog after a successful
// read, so the engine need not know the commands.
// fileName is "lusveld.lus" in the program; tests may pass another file.
LoopRead ReadLoopFile(Engine& lv, const std::filesystem::path& fileName = kLoopFileName);

// As ReadLoopFile, from text already in a reader (the file form opens the file
// and comes here).
LoopRead ReadLoopText(Engine& lv, con::TextReader& reader);

// Whether the file reads as a whole loop file, as ReadLoopFile would take it;
// changes nothing and shows nothing.
bool IsReadableLoopFile(const std::filesystem::path& fileName);

// The text of a loop file: the rows in turn up to and including the first
// whose x is 999 (all of them when none is), each as "x,y" CR LF in file format.
std::string LoopText(std::span<const Point> rows);

// Writes LoopText of rows 1 to 2000 of the table, replacing the file
// atomically; an empty name writes nothing. A file that cannot be written
// raises con::FileFailure.
void WriteLoopFile(const Engine& lv, const std::string& fileName);

}  // namespace lusveld
