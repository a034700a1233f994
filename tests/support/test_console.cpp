#include "support/test_console.h"

namespace {
con::ScriptBackend* NewScript() { return new con::ScriptBackend(); }
}  // namespace

TestConsole::TestConsole()
    : con(std::unique_ptr<con::Backend>(NewScript())),
      script(static_cast<con::ScriptBackend&>(*con.backend)) {}

std::string TestConsole::Row(int r) const { return Trimmed(con::RowText(con.screen, r)); }

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
