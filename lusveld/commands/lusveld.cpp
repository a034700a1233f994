// SPDX-License-Identifier: GPL-3.0-or-later
// The command words and what a command means for the design.
#include "lusveld/commands/lusveld.h"

#include <array>
#include <utility>

#include "fieldengine/design.h"

namespace lusveld {

namespace {

// Turns a typed word into a Command by exact, case-sensitive lookup in this table; SetCommand
// stores the word and its command together, and FieldsClearedBy derives from the command how far a
// clear of the results goes.
constexpr std::array<std::pair<std::string_view, Command>, 15> kWords = {{
    {"mam", Command::mam},
    {"max", Command::max},
    {"pnt", Command::pnt},
    {"h", Command::h},
    {"ted", Command::ted},
    {"abs", Command::abs},
    {"nor", Command::nor},
    {"load", Command::load},
    {"rot", Command::rot},
    {"shell", Command::shell},
    {"save", Command::save},
    {"new", Command::newLoop},
    {"stop", Command::stop},
    {"join", Command::join},
    {"beep", Command::beep},
}};

}  // namespace

Command CommandOf(std::string_view word) {
  // Tested first, since an empty word matches no entry and would otherwise come out as current.
  if (word.empty()) return Command::none;
  for (const auto& [text, command] : kWords)
    if (word == text) return command;
  // Any unmatched word lands here unchecked: "2.5", but also "MAX".
  return Command::current;
}

void SetCommand(Lusveld& lv, std::string_view word) {
  lv.commandWord = word;
  lv.command = CommandOf(word);
}

bool IsSearch(Command command) { return command == Command::max || command == Command::mam; }

ClearFields FieldsClearedBy(Command command) {
  switch (command) {
    case Command::rot:
    case Command::h:
    case Command::load:
    case Command::ted:
    case Command::shell: return ClearFields::clear;
    // A command added without a case here keeps the field values.
    default: return ClearFields::keep;
  }
}

void StartDesign(Lusveld& lv) {
  InitialiseDesign(lv);
  // Set last, so load stands whatever the initialisation left.
  SetCommand(lv, "load");
}

}  // namespace lusveld
