// SPDX-License-Identifier: GPL-3.0-or-later
// Commands run on typed names, and the checks on those names.
#include "lusveld/commands/commandline.h"

#include <system_error>

#include "console/files/textfile.h"
#include "console/shell/interpreter.h"

namespace lusveld {

namespace {

constexpr std::string_view kLineEndInName =
    "Naam met een regeleinde erin: de opdracht wordt niet uitgevoerd.";

// The whole file, or nothing when it cannot be read.
bool ReadAll(const std::filesystem::path& name, std::string& text) {
  try {
    text = con::ReadWholeFile(name);
    return true;
  } catch (const con::FileFailure&) {
    return false;
  }
}

}  // namespace

bool RunCommandWords(con::Console& c, const std::vector<std::string>& words) {
  // The words reach the command as they are, so a line end can no longer end
  // the command inside a word; still, no file name a user means holds one,
  // and a copy or del of such a name is refused for what it is.
  for (const std::string& word : words) {
    if (word.find_first_of("\r\n") != std::string::npos) {
      con::PrintLine(c, kLineEndInName);
      return false;
    }
  }
  con::RunArguments(c, words);
  return true;
}

bool IsPlainFileName(std::string_view name) { return name.find_first_of("\"*?") == std::string_view::npos; }

bool CanOpenForReading(const std::filesystem::path& name) {
  // Only an ordinary file: a device or pipe behind a typed name could make
  // the reading below wait or run on without end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(con::FindFile(name), ec)) return false;
  try {
    con::TextReader reader(name);
    return true;
  } catch (const con::FileFailure&) {
    return false;
  }
}

bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::string x, y;
  return ReadAll(a, x) && ReadAll(b, y) && x == y;
}

}  // namespace lusveld
