// SPDX-License-Identifier: GPL-3.0-or-later
// STARTMNU: the suite's front door. One menu screen whose codes start the
// designer programs or show and print the documents, all through the
// command interpreter.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/screen.h"
#include "console/shell/interpreter.h"

namespace startmnu {

// Runs one command, a program and its arguments, and waits for it to end.
using CommandRunner = std::function<void(con::Console&, const std::vector<std::string>&)>;

// Runs a command that writes a file (the report of code 3, the comparison of
// code 4) and returns the line it wrote on standard error ("" for none): its
// failure, said where the menu's redraw leaves it.
using ReportRunner = std::function<std::string(con::Console&, const std::vector<std::string>&)>;

// What ReadMenuKey returns for a stop key (the codes themselves are 0..8).
constexpr int kMenuStop = -1;

struct MenuState {
  bool seeFlag = false;    // s, S, ?, H or h pressed: the next code shows its document(s)
  bool printFlag = false;  // p or P pressed: the next code prints its document(s)
  std::string lastKey;     // the key read last (one character, or two for an extended key)
  CommandRunner runCommand = con::RunArguments;            // tests put a recorder here
  ReportRunner runReport = con::RunArgumentsKeepingError;  // the same for codes 3 and 4
  std::string notice;  // shown on row 25 until the next key (where the file went, or why not)
};

// The program: draw, read a code, run its command, until a stop key.
void RunMenu(con::Console& c, MenuState& m);
// Clears the screen and draws the banner and the menu (rows 1 to 23).
void DrawMenu(con::Console& c);
// Keeps the prompt on row 24 up, takes the prefix keys and Ctrl-N (the
// notepad, after which the menu is drawn again), and returns
// a menu code (0 to 8) or kMenuStop.
int ReadMenuKey(con::Console& c, MenuState& m);
// RunMenu on a fresh state, for main.
void StartMenu(con::Console& c);

}  // namespace startmnu
