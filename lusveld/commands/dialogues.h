// The file dialogues of load, join and save: the listing of the loop files,
// the name question with its checks, and what each answer does to the
// working file "lusveld.lus", the log and the design state.
#pragma once
#include <string_view>

#include "lusveld/engine/state.h"

namespace lusveld {

// Said after a file name that cannot be written.
inline constexpr std::string_view kNotWritten = " kan niet worden geschreven.";

// Whether a typed name holds ".lus" or ".LUS" anywhere but at its very first character.
bool PassesExtensionTest(std::string_view name);

// The dialogue of load and join (by commandWord). Returns true when a file was
// chosen: it is in place as "lusveld.lus", height and loopFileName are set
// (and joinOperation for join), the table awaits its clear and the log is
// deleted. False when the user gave no name: nothing has changed.
bool RunLoadOrJoinDialogue(Lusveld& lv);

// The dialogue of save: sets loopFileName to the name to save under (empty
// after "n"), or deletes the named file after "d".
void RunSaveDialogue(Lusveld& lv);

}  // namespace lusveld
