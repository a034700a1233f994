// SPDX-License-Identifier: GPL-3.0-or-later
// The log file "lusveld.log": the result handed to VERSTK in its first record,
// and the results table of the last computation, tied to the loop file by its
// checksum so that the next run can reuse it.
#pragma once
#include <filesystem>

#include "fieldengine/logformat.h"
#include "lusveld/commands/lusveld.h"

namespace con {
class TextReader;
}

namespace lusveld {

inline const std::filesystem::path kLogFileName{kLogName};

// Writes the full form of the log (replacing the file in one piece) when
// the results table is valid; does nothing otherwise.
void WriteLog(Lusveld& lv);

// Reads the log after a loop file was read: restores current, perimeter and
// height (and counter-field and table from a full form) when it belongs to
// this loop; deletes a log of another loop; a missing, cut-short or overlong
// log leaves the table cleared (table state cleared).
void ReadLog(Lusveld& lv);

// How the text of a log read. belongs: current, perimeter, height and
// logChecksum taken over (and counter-field and table from a full form).
// otherLoop: nothing taken. faulty: cut short, text where a number should
// stand, or overlong; what came before the fault may have been taken.
enum class LogRead { belongs, otherLoop, faulty };

// The reading part of ReadLog, from text already in a reader; it deletes and
// clears nothing, that is left to its caller.
LogRead ReadLogText(Engine& lv, con::TextReader& reader);

// Decides whether the table from the log may be used (valid), says
// "Bestaande logtabel." when it may, and ends with SummariseLoop.
Outcome CheckLogTable(Lusveld& lv);

// The working loop file read in full: ReadLoopFileOnScreen, then ReadLog. False when
// the loop file could not be read (its message is on row 24).
bool ReadLoopFileAndLog(Lusveld& lv);

}  // namespace lusveld
