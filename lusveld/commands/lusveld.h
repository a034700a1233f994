// SPDX-License-Identifier: GPL-3.0-or-later
// The record of one LUSVELD run: the engine's design, the console it is shown
// on and the command the user typed last. Every command procedure takes it;
// the engine's procedures take its Engine part.
#pragma once
#include <string>
#include <string_view>

#include "console/screen/screen.h"
#include "fieldengine/state.h"

namespace lusveld {

// What the user typed at the prompt, each word mapped once to its command.
enum class Command {
  none,     // nothing typed: a computation at the present current
  current,  // a current typed: a computation at that current
  mam,
  max,
  pnt,
  h,
  ted,
  abs,
  nor,
  load,
  rot,
  shell,
  save,
  newLoop,
  stop,
  join,
  beep,
};

struct Lusveld : Engine {
  con::Console& con;
  std::string commandWord = "load";  // the text typed (or set) last, as the status row shows it
  Command command = Command::load;   // what commandWord stands for
  bool commandGiven = false;         // the last input was a command word
  explicit Lusveld(con::Console& c) : con(c) {}
};

// The command a text stands for: a command word, nothing, or (any other
// text) a current.
Command CommandOf(std::string_view word);

// commandWord := word and command := CommandOf(word).
void SetCommand(Lusveld& lv, std::string_view word);

// Whether the command searches a current (max or mam).
bool IsSearch(Command command);

// What a clear of the results table empties besides the marks after this
// command. Only a join builds on the stored fields. After shell the working
// file is read afresh, so keeping them would add its loop to fields that
// already hold it: joined loops have to be joined again after a visit to the
// shell.
ClearFields FieldsClearedBy(Command command);

// InitialiseDesign, and the command load (a fresh design is read as load reads it).
void StartDesign(Lusveld& lv);

}  // namespace lusveld
