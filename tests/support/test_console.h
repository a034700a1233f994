// SPDX-License-Identifier: GPL-3.0-or-later
// A console on the scripted backend, for driving program procedures in tests.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "console/screen/screen.h"
#include "support/script.h"

struct TestConsole {
  con::Console con;
  con::ScriptBackend& script;
  TestConsole();
  // Row r (1..25) without trailing blanks.
  std::string Row(int r) const;
};

// Trailing blanks removed.
std::string Trimmed(std::string s);

// How a scene of keys ended: the procedure returned, it ended the program,
// or it waited for a key that the script did not hold.
enum class SceneEnd { Returned, Exit, ScriptDry };

struct Scene {
  SceneEnd end = SceneEnd::ScriptDry;
  int exitStatus = 0;  // of the program's end, when end is Exit
  std::string screen;  // the 25 rows as the procedure left them (DumpText)
};

// Adds the keys to the script (each character one key, "\n" Enter) and runs
// the procedure on the console until it returns, ends the program or runs the
// script dry; keys queued before the call come first.
Scene RunScene(TestConsole& t, std::string_view keys, const std::function<void(con::Console&)>& procedure);
