// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogues of load, join and save: the listing of the loop files,
// the name question with its checks, and what each answer does to the
// working file "lusveld.lus", the log and the design state.
#pragma once
#include <string_view>

#include "console/files/textfile.h"
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// Said after a file name that cannot be written.
inline constexpr std::string_view kNotWritten = " kan niet worden geschreven.";

// A write that failed, on row 24 in one line: the file and the reason, as in
// "lusveld.log kan niet worden geschreven: schijf vol." The cursor goes back
// to where it stood.
void ShowWriteFailure(Lusveld& lv, const con::FileFailure& failure);

// Whether a typed name may be saved under: its last part ends in ".lus" (or
// ".LUS") and, as written, it names no folder outside the working folder
// (where its links lead is con::LinkRefusal's to judge).
bool IsSaveName(std::string_view name);

// Whether a typed name holds ".lus" or ".LUS" anywhere but at its very first character.
bool PassesExtensionTest(std::string_view name);

// The dialogue of load and join (by the command). Returns true when a file was
// chosen: it is in place as "lusveld.lus", height and loopFileName are set
// (and joinOperation for join), the table awaits its clear and the log is
// deleted. A file that does not read as a loop file is refused before it is
// copied, and the name asked again. False when the user gave no name:
// nothing has changed.
bool RunLoadOrJoinDialogue(Lusveld& lv);

// The dialogue of save: sets loopFileName to the name to save under (empty
// after "n"), or deletes the named file after "d". Only a name that passes
// IsSaveName is taken.
void RunSaveDialogue(Lusveld& lv);

}  // namespace lusveld
