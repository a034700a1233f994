// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>

#include "console/files/textfile.h"
#include "console/screen/screen.h"
#include "console/text/cp437.h"

namespace con {
namespace {

constexpr char kCtrlC = 3;
constexpr char kCtrlP = 16;
constexpr int kScanF12 = 134;

// A terminal never passes PrintScreen on, so F12 and Ctrl-P stand in for it.
bool IsPrintScreen(const std::string& key) {
  return key == std::string(1, kCtrlP) || key == ExtendedKey(kScanF12);
}

void PrintScreen(Console& c) { PrintScreenKey(c); }

bool IsEnter(const std::string& k) { return k == "\r" || k == "\n"; }
bool IsBackspace(const std::string& k) { return k == "\b" || k == "\x7f"; }

}  // namespace

std::string ExtendedKey(int scanCode) {
  std::string k(1, '\0');
  k += static_cast<char>(scanCode);
  return k;
}

std::string InKey(Console& c) {
  auto key = c.backend->PollKey(c);
  if (!key) return "";
  if (IsPrintScreen(*key)) {
    PrintScreen(c);
    return "";
  }
  return *key;
}

std::string WaitForKey(Console& c, const std::function<void()>& redraw) {
  for (;;) {
    std::string key = c.backend->WaitKey(c, redraw);
    if (!IsPrintScreen(key)) return key;
    PrintScreen(c);
  }
}

std::string InputLine(Console& c, std::string_view prompt, bool addQuestionMark, const InputField& field) {
  PrintText(c, prompt);
  if (addQuestionMark) PrintText(c, "? ");
  Screen& s = c.screen;
  const int row = s.row;
  const int start = s.column;                                            // where the typed line begins
  const std::size_t room = static_cast<std::size_t>(kCols - start + 1);  // cells to the row's end
  std::string typed;                                                     // code page 437
  std::size_t drawn = 0;  // cells of the row that show typed text now
  // The typed text from `start`: all of it while the cursor still fits
  // behind it (or `whole` is asked), else its end with the cursor in column 80.
  auto draw = [&](bool whole) {
    const bool fits = typed.size() < room || (whole && typed.size() == room);
    const std::size_t from = fits ? 0 : typed.size() - (room - 1);
    const std::size_t shown = typed.size() - from;
    auto& cells = s.cells[row - 1];
    // A scrolled line owns the row to its end: the cursor's cell is blank.
    const std::size_t owned = from > 0 ? room : shown;
    for (std::size_t k = 0; k < std::max(owned, drawn); ++k)
      cells[start - 1 + k] = k < shown ? static_cast<std::uint8_t>(typed[from + k]) : ' ';
    drawn = owned;
    s.dirtyRows |= 1u << (row - 1);
    s.row = row;
    s.column = std::min(start + static_cast<int>(shown), kCols);
  };
  for (;;) {
    std::string key = WaitForKey(c);
    if (IsEnter(key)) break;
    if (key == std::string(1, kCtrlC)) {
      if (c.onCtrlC) {
        c.onCtrlC(c);
        draw(false);  // the cursor back behind what was typed
      }
      continue;
    }
    if (IsBackspace(key)) {
      if (!typed.empty()) {
        typed.pop_back();
        draw(false);
      }
      continue;
    }
    auto b = static_cast<std::uint8_t>(key[0]);
    // Only what the screen can show is taken, and no more than the caller allows.
    if (key.size() != 1 || b < 32 || b == 127) continue;
    if (typed.size() >= field.maxLength) {
      c.backend->Beep(c);
      continue;
    }
    if (typed.empty() && field.width > 0) {
      // The value shown in the field goes as soon as the answer begins.
      const int end = std::min(kCols, start + field.width - 1);
      for (int col = start; col <= end; ++col) s.cells[row - 1][col - 1] = ' ';
      s.dirtyRows |= 1u << (row - 1);
    }
    typed += key;
    draw(false);
  }
  if (!typed.empty()) draw(true);
  EndLine(c);
  return FromCp437(typed);
}

std::vector<float> InputNumbers(Console& c, std::string_view prompt, int n, const InputField& field) {
  return ParseNumbers(InputLine(c, prompt, false, field), n);
}

float InputNumber(Console& c, std::string_view prompt, const InputField& field) {
  return InputNumbers(c, prompt, 1, field)[0];
}

std::vector<std::string> InputTexts(Console& c, std::string_view prompt, int n, const InputField& field) {
  return ParseTexts(InputLine(c, prompt, false, field), n);
}

std::string InputText(Console& c, std::string_view prompt, const InputField& field) {
  return InputLine(c, prompt, false, field);
}

void Beep(Console& c) { c.backend->Beep(c); }

void Delay(Console& c, double seconds) {
  constexpr double kLongestDelay = 3600;  // s; a longer wait is a typing slip, not a pause
  c.backend->Show(c);
  if (!(seconds > 0)) return;
  if (seconds > kLongestDelay) seconds = kLongestDelay;
  c.backend->Delay(c, seconds);
}

void Show(Console& c) { c.backend->Show(c); }

}  // namespace con
