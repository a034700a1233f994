// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_console.h"

#include "console/shell/program.h"
#include "manifest/manifest.h"

namespace {
con::ScriptBackend* NewScript() { return new con::ScriptBackend(); }

// The tests run the console as every program does: with the suite's own names.
const bool manifestGiven = (con::UseManifest({suite::kPrograms, suite::kWorkingFiles}), true);
}  // namespace

// con is declared before script and so is built first: the backend it owns exists when script
// binds to it. The cast holds because NewScript makes a ScriptBackend.
TestConsole::TestConsole()
    : con(std::unique_ptr<con::Backend>(NewScript())),
      script(static_cast<con::ScriptBackend&>(*con.backend)) {}

std::string TestConsole::Row(int r) const { return Trimmed(con::RowText(con.screen, r)); }

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

Scene RunScene(TestConsole& t, std::string_view keys, const std::function<void(con::Console&)>& procedure) {
  Scene scene;
  t.script.Type(keys);
  // Two exceptions count as an end of the scene; any other passes on to the caller.
  try {
    procedure(t.con);
    scene.end = SceneEnd::Returned;
  } catch (const con::ProgramExit& e) {
    scene.end = SceneEnd::Exit;
    scene.exitStatus = e.status;
  } catch (const con::ScriptExhausted&) {
    scene.end = SceneEnd::ScriptDry;
  }
  // Dumped after the try block, so each of the three ends yields the screen as it stood.
  scene.screen = con::DumpText(t.con.screen);
  return scene;
}
