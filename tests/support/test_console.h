// A console on the scripted backend, for driving program procedures in tests.
#pragma once
#include <string>

#include "console/screen.h"
#include "console/script.h"

struct TestConsole {
  con::Console con;
  con::ScriptBackend& script;
  TestConsole();
  // Row r (1..25) without trailing blanks.
  std::string Row(int r) const;
};

// Trailing blanks removed.
std::string Trimmed(std::string s);
