// Command lines from typed names, and the checks on those names.
#include "lusveld/commands/commandline.h"

#include <system_error>

#include "console/interpreter.h"
#include "console/textfile.h"

namespace lusveld {

namespace {

constexpr std::string_view kLineEndInName =
    "Naam met een regeleinde erin: de opdracht wordt niet uitgevoerd.";

bool NeedsQuotes(std::string_view word) { return word.find_first_of(" \t") != std::string_view::npos; }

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
  // The interpreter splits its line at blanks and groups "quoted" words; it
  // has no escape for a quote itself, so such a word could only come apart.
  // A line end would end the command line inside the word, quoted or not,
  // and whatever followed it would run as words of their own.
  for (const std::string& word : words) {
    if (word.find_first_of("\r\n") != std::string::npos) {
      con::PrintLine(c, kLineEndInName);
      return false;
    }
  }
  std::string line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.find('"') != std::string::npos) return false;
    if (i > 0) line += ' ';
    line += NeedsQuotes(word) || word.empty() ? "\"" + word + "\"" : word;
  }
  con::RunCommand(c, line);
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
