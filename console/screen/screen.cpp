// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen/screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "console/files/textfile.h"
#include "console/text/cp437.h"
#include "console/text/format.h"

namespace con {
namespace {

// Bits 0 to 24, one for each of the 25 rows, so a full redraw fits in the 32 bits of dirtyRows.
constexpr std::uint32_t kAllRows = (1u << kRows) - 1;

void MarkRow(Screen& s, int row) { s.dirtyRows |= 1u << (row - 1); }

// Drops the top row and blanks the bottom one. Every row now holds other text, so all are marked.
// The cursor is left alone: NewRow calls this while it stands in row 25, and it stays there.
void ScrollUp(Screen& s) {
  for (int r = 0; r + 1 < kRows; ++r) s.cells[r] = s.cells[r + 1];
  s.cells[kRows - 1].fill(' ');
  s.dirtyRows = kAllRows;
}

// To column 1 of the next row; below row 25 the screen scrolls.
void NewRow(Screen& s) {
  s.column = 1;
  if (s.row == kRows) {
    ScrollUp(s);
  } else {
    ++s.row;
  }
}

// The rule every print shares: a text that does not fit into the rest of the
// row starts on the next one (unless it already stands at column 1).
void WriteFitted(Console& c, std::string_view cp437) {
  Screen& s = c.screen;
  // At column 75 there are 74 cells used: 6 more characters make 80 and fit, 7 start on the next
  // row. A text longer than 80 also starts at column 1 and is then wrapped by PutCell.
  if (s.column > 1 && static_cast<std::size_t>(s.column - 1) + cp437.size() > kCols) NewRow(s);
  for (char ch : cp437) PutCell(c, static_cast<std::uint8_t>(ch));
}

constexpr int kNoticeRow = 24;
constexpr double kNoticeSeconds = 3;
constexpr std::string_view kNoScreenNumber =
    "Scherm niet bewaard: geen nummer vrij; ruim scherm01.txt t/m scherm99.txt op.";
constexpr std::string_view kNotWritten = " kan niet worden geschreven.";

// The first schermNN.txt (01 to 99) whose name is not taken in the current
// folder, in any form (a link that points nowhere takes it too); "" when all are.
std::string FreeScreenFile() {
  for (int n = 1; n <= 99; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "scherm%02d.txt", n);
    if (!NameTaken(name)) return name;
  }
  return "";
}

}  // namespace

// The cells start as zero bytes, so they are filled with blanks here; marking all rows makes the
// first Show draw the whole screen.
Screen::Screen() {
  for (auto& r : cells) r.fill(' ');
  dirtyRows = kAllRows;
}

Console::Console(std::unique_ptr<Backend> b) : backend(std::move(b)) {}
// Defined here because Backend is only declared where the header defines Console, and unique_ptr
// needs the complete type to delete it.
Console::~Console() = default;

std::string RowText(const Screen& s, int row) {
  const auto& r = s.cells[row - 1];
  return FromCp437(std::string_view(reinterpret_cast<const char*>(r.data()), r.size()));
}

std::string DumpText(const Screen& s) {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    std::string line = RowText(s, r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

void ClearScreen(Console& c) {
  for (auto& r : c.screen.cells) r.fill(' ');
  c.screen.row = 1;
  c.screen.column = 1;
  c.screen.dirtyRows = kAllRows;
}

void Locate(Console& c, std::optional<int> row, std::optional<int> column) {
  int r = row.value_or(c.screen.row);
  int col = column.value_or(c.screen.column);
  // Both values are checked before either is stored, so a refused position leaves the cursor where
  // it was.
  if (r < 1 || r > kRows || col < 1 || col > kCols)
    throw Failure("ongeldige schermpositie " + std::to_string(r) + "," + std::to_string(col), "Locate");
  c.screen.row = r;
  c.screen.column = col;
}

void PutCell(Console& c, std::uint8_t b) {
  Screen& s = c.screen;
  // Only a byte that differs marks its row; a program that keeps writing the same prompt causes no
  // redrawing.
  if (s.cells[s.row - 1][s.column - 1] != b) {
    s.cells[s.row - 1][s.column - 1] = b;
    MarkRow(s, s.row);
  }
  // The cursor never waits behind column 80: a byte written there moves it on at once, and in row
  // 25, column 80 that scrolls the screen.
  if (s.column == kCols) {
    NewRow(s);
  } else {
    ++s.column;
  }
}

void PrintText(Console& c, std::string_view text) {
  if (!text.empty()) WriteFitted(c, ToCp437(text));
}

void PrintNumber(Console& c, float value) { WriteFitted(c, ToCp437(FreeFormat(value))); }

void NextZone(Console& c) {
  // Zones start at columns 1, 15, 29, 43, 57 and 71. From column 15 this gives (14 / 14 + 1) * 14
  // + 1 = 29; from column 71 on it gives 85, which means a new row. Cells passed over keep their
  // contents.
  int next = ((c.screen.column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next > kCols) {
    NewRow(c.screen);
  } else {
    c.screen.column = next;
  }
}

void EndLine(Console& c) { NewRow(c.screen); }

void PrintUsing(Console& c, std::string_view mask, std::initializer_list<UsingValue> values) {
  PrintText(c, Using(mask, values));
}

void PrintLine(Console& c, std::string_view text) {
  PrintText(c, text);
  EndLine(c);
}

void PrintInRow(Console& c, std::string_view text, int leftmost) {
  Screen& s = c.screen;
  std::string cp437 = ToCp437(text);
  // Held at or before the cursor, so that the text can move left but never right.
  leftmost = std::clamp(leftmost, 1, s.column);
  int first = s.column;
  const int length = static_cast<int>(cp437.size());
  // For 20 characters at column 70 the end would be column 89, so the text starts at 61. With
  // leftmost 65 it starts there and only 16 characters are shown.
  if (first + length - 1 > kCols) first = std::max(leftmost, kCols - length + 1);
  const int shown = std::min(length, kCols - first + 1);
  for (int k = 0; k < shown; ++k) {
    std::uint8_t& cell = s.cells[s.row - 1][first - 1 + k];
    const auto b = static_cast<std::uint8_t>(cp437[k]);
    if (cell != b) {
      cell = b;
      MarkRow(s, s.row);
    }
  }
  s.column = std::min(first + shown, kCols);
}

std::string SaveScreenText(Console& c) {
  std::string name = FreeScreenFile();
  if (name.empty()) return "";
  // The x makes fopen fail when the file exists, so a file that took the name after the search is
  // not overwritten.
  std::FILE* f = std::fopen(name.c_str(), "wx");
  if (!f) return "";
  std::string text = DumpText(c.screen);
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first so that it runs even after a failed write; buffered text may fail to reach
  // the disk only at this point.
  ok = std::fclose(f) == 0 && ok;
  return ok ? name : "";
}

void PrintScreenKey(Console& c) {
  // Looked up here so that the notice can tell a lack of numbers from a failed write, and can name
  // the file. SaveScreenText searches again for itself.
  std::string free = FreeScreenFile();
  if (!free.empty() && !SaveScreenText(c).empty()) {
    c.backend->Beep(c);
    return;
  }
  std::string notice =
      free.empty() ? std::string(kNoScreenNumber) : "Scherm niet bewaard: " + free + std::string(kNotWritten);
  ShowForAMoment(c, kNoticeRow, notice, [&c] { c.backend->Delay(c, kNoticeSeconds); });
  // ShowForAMoment puts back only the model; this takes the notice off the display.
  Show(c);
}

void ShowForAMoment(Console& c, int row, std::string_view text, const std::function<void()>& wait) {
  Screen& s = c.screen;
  const auto keptRow = s.cells[row - 1];
  const int keptRowAt = s.row, keptColumn = s.column;
  s.row = row;
  s.column = 1;
  // One column short of the full row: an 80th character would make PutCell move to the next row,
  // and in row 25 scroll away the rows that are to be kept.
  const std::string shown = FirstChars(text, kCols - 1);
  PrintText(c, shown + std::string(kCols - 1 - CharCount(shown), ' '));
  s.column = static_cast<int>(CharCount(shown)) + 1;  // behind the text, for a question
  Show(c);
  wait();
  s.cells[row - 1] = keptRow;
  // The display still holds the notice, so the row must be marked to be drawn again.
  MarkRow(s, row);
  s.row = keptRowAt;
  s.column = keptColumn;
}

}  // namespace con
