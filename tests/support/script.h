// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted backend: keys from a script, no display, a virtual clock.
// Tests drive program procedures with it and read the screen model back.
#pragma once
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/screen/screen.h"

namespace con {

// The script ran dry while the program waited for a key: a test failure, never a hang.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("toetsenscript is op") {}
};

class ScriptBackend : public Backend {
 public:
  struct ScriptKey {
    std::string key;
    bool atPoll = false;  // also delivered to InKey, after `polls` empty polls
    int polls = 0;
  };
  std::deque<ScriptKey> keys;
  double clock = 0;  // seconds passed in Delay
  int beeps = 0;
  int polls = 0;     // InKey calls so far
  int suspends = 0;  // hand-overs to child programs

  // Each character of text as one key ("\n" becomes Enter).
  ScriptBackend& Type(std::string_view text);
  // One key string (for example kEsc or ExtendedKey(59)).
  ScriptBackend& Key(std::string key);
  // A key that is waiting for InKey after `afterPolls` empty polls (typed
  // while the program computes); a waiting program takes it too.
  ScriptBackend& KeyAtPoll(std::string key, int afterPolls = 0);

  std::optional<std::string> PollKey(Console& c) override;
  std::string WaitKey(Console& c, const std::function<void()>& redraw) override;
  void Show(Console&) override {}
  void Beep(Console&) override { ++beeps; }
  void Delay(Console&, double seconds) override { clock += seconds; }
  void Suspend(Console&) override { ++suspends; }
  void Resume(Console&) override {}
  bool ChildInheritsInput() const override { return false; }
};

}  // namespace con
