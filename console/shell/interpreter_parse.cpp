// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/interpreter_parse.h"

#include "console/files/textfile.h"
#include "console/shell/interpreter.h"

namespace con {

// Splits a typed line in one pass: blanks end a word unless a quote is open, and the quote marks
// themselves are dropped. ParseCommandLine builds on that split and then parts a command word from
// an argument glued to it; IsExit tests such words.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      inWord = true;  // "" is an empty word of its own
    } else if (!quoted && (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  // The last word may have no blank after it; a quote left open runs to the end of the line.
  if (inWord) words.push_back(word);
  return words;
}

namespace interp {

std::vector<std::string> ParseCommandLine(std::string_view line) {
  std::vector<std::string> words = SplitCommandLine(line);
  if (words.empty()) return words;
  // The old interpreter read "dir/w" and "cd.." as a command word and its argument.
  std::string first = words.front();
  std::size_t split = 0;
  if (first.size() > 3 && SameIgnoringCase(first.substr(0, 4), "dir/")) split = 3;
  if (first.size() > 3 && SameIgnoringCase(first.substr(0, 4), "cd..")) split = 2;
  if (split > 0) {
    // first is a copy, so it still holds the whole word after this: dir/w gives dir and /w, cd..
    // gives cd and two dots.
    words.front() = first.substr(0, split);
    words.insert(words.begin() + 1, first.substr(split));
  }
  return words;
}

bool IsExit(const std::vector<std::string>& words) {
  return !words.empty() && SameIgnoringCase(words.front(), "exit");
}

}  // namespace interp
}  // namespace con
