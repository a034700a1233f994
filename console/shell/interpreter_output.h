// SPDX-License-Identifier: GPL-3.0-or-later
// The interpreter's output: whole lines to the screen model or, on the real
// terminal at the prompt, to standard output; paging for dir /p; names and
// file lines made safe to show.
#pragma once
#include <string>
#include <string_view>

#include "console/screen/screen.h"

namespace con::interp {

// Where built-in commands write their lines: the screen model (RunCommand and
// the prompt loop without a terminal) or standard output (the prompt loop on
// the real terminal, where the screen model is handed over).
struct Out {
  Console* screen = nullptr;  // null: standard output
  int rowsOnPage = 0;         // dir /p: rows written since the last pause
};

// One whole line of output.
void Line(Out& out, std::string_view text);

// One whole line on the screen model.
void Message(Console& c, std::string_view text);

// A line of a listing; with paged, a full screen waits for a key first.
void PagedLine(Out& out, bool paged, std::string_view text);

// A file name as it may be shown: control codes and broken UTF-8 become '?',
// so that no name can send escape sequences to the terminal.
std::string Shown(std::string_view name);

// Splits text into lines at LF, CR LF or CR and writes each as screen text
// (tabs to the next multiple of 8, control codes as their code-page-437
// glyphs; a line that is not UTF-8 is read as code page 437).
class LineSplitter {
 public:
  explicit LineSplitter(Out& out) : out_(out) {}
  void Feed(std::string_view data);
  void Finish();

 private:
  Out& out_;
  std::string pending_;
  bool afterCr_ = false;
};

}  // namespace con::interp
