// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/interpreter_output.h"

#include <iostream>

#include "console/text/cp437.h"

namespace con::interp {
namespace {

constexpr std::string_view kPressKey = "Druk op een toets om verder te gaan . . .";
constexpr std::string_view kPressEnter = "Druk op Enter om verder te gaan . . .";

constexpr int kPageRows = kRows - 1;  // a full screen of listing, the pause text below it

int RowsOf(std::string_view text) {
  auto n = static_cast<int>(CharCount(text));
  return n == 0 ? 1 : (n + kCols - 1) / kCols;
}

// dir /p: waits for a key before the next screenful.
void Pause(Out& out) {
  out.rowsOnPage = 0;
  if (out.screen == nullptr) {
    std::cout << kPressEnter << std::flush;
    std::string ignored;
    if (!std::getline(std::cin, ignored)) std::cin.clear();
    return;
  }
  Console& c = *out.screen;
  int row = c.screen.row;
  WaitForKey(c, [&] {
    Locate(c, row, 1);
    PrintText(c, kPressKey);
  });
  // The pause text goes again, so the listing reads on without a gap.
  Locate(c, row, 1);
  PrintText(c, std::string(kCols - 1, ' '));
  Locate(c, row, 1);
}

// A line of a text file as screen text: tabs to the next multiple of 8,
// control codes as their code-page-437 glyphs; a line that is not UTF-8 is
// read as code page 437, as the old files were written.
std::string DisplayLine(std::string_view raw) {
  bool utf8 = ValidUtf8(raw);
  std::string out;
  std::size_t cells = 0;
  for (std::size_t i = 0; i < raw.size();) {
    auto b = static_cast<unsigned char>(raw[i]);
    if (b == '\t') {
      do {
        out += ' ';
        ++cells;
      } while (cells % 8 != 0);
      ++i;
    } else if (b < 0x20 || b == 0x7F || (b >= 0x80 && !utf8)) {
      AppendUtf8(out, b == 0 ? U' ' : Cp437ToUnicode(b));
      ++cells;
      ++i;
    } else {
      std::size_t n = b < 0x80 ? 1 : Utf8Length(b);
      out += raw.substr(i, n);
      ++cells;
      i += n;
    }
  }
  return out;
}

}  // namespace

void Line(Out& out, std::string_view text) {
  if (out.screen == nullptr) {
    std::cout << text << '\n';
    return;
  }
  Console& c = *out.screen;
  PrintText(c, text);
  // A text that filled its last row has already moved the cursor on.
  if (text.empty() || c.screen.column != 1) EndLine(c);
}

void Message(Console& c, std::string_view text) {
  Out out{&c};
  Line(out, text);
}

void PagedLine(Out& out, bool paged, std::string_view text) {
  int rows = RowsOf(text);
  if (paged && out.rowsOnPage > 0 && out.rowsOnPage + rows > kPageRows) Pause(out);
  Line(out, text);
  out.rowsOnPage += rows;
}

std::string Shown(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    auto lead = static_cast<unsigned char>(name[i]);
    std::size_t n = Utf8Length(lead);
    std::string_view piece = name.substr(i, n);
    if (lead < 0x20 || lead == 0x7F || (lead >= 0x80 && (n == 1 || !ValidUtf8(piece)))) {
      out += '?';
      i += 1;
    } else {
      out += piece;
      i += n;
    }
  }
  return out;
}

void LineSplitter::Feed(std::string_view data) {
  for (char ch : data) {
    if (afterCr_ && ch == '\n') {
      afterCr_ = false;
      continue;
    }
    afterCr_ = ch == '\r';
    if (ch == '\n' || ch == '\r') {
      Line(out_, DisplayLine(pending_));
      pending_.clear();
    } else {
      pending_ += ch;
    }
  }
}

void LineSplitter::Finish() {
  if (!pending_.empty()) Line(out_, DisplayLine(pending_));
  pending_.clear();
}

}  // namespace con::interp
