/*
 * Turns key presses from the console's backend into single keys, typed lines and parsed values.
 * InKey polls and WaitForKey blocks; both act on the print-screen keys themselves, so callers
 * never receive them. InputLine builds on WaitForKey and echoes straight into the cells of the
 * shared screen model, and the number and text inputs parse the line it returns.
 */
#include <string>

#include "console/cp437.h"
#include "console/screen.h"
#include "console/textfile.h"

namespace con {
namespace {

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

// A zero byte followed by the scan code: 134 gives the bytes 0 and 134. The two-byte length keeps
// it apart from a typed character.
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

std::string InputLine(Console& c, std::string_view prompt, bool addQuestionMark) {
  PrintText(c, prompt);
  if (addQuestionMark) PrintText(c, "? ");
  std::string typed;  // code page 437
  // One byte in typed is one cell on the row. A character typed at column 5 fills cell index 4 and
  // moves the cursor to 6; backspace returns it to 5 and blanks index 4.
  for (;;) {
    std::string key = WaitForKey(c);
    if (IsEnter(key)) break;
    Screen& s = c.screen;
    if (IsBackspace(key)) {
      if (!typed.empty()) {
        typed.pop_back();
        --s.column;
        s.cells[s.row - 1][s.column - 1] = ' ';
        s.dirtyRows |= 1u << (s.row - 1);
      }
      continue;
    }
    auto b = static_cast<std::uint8_t>(key[0]);
    // Only what the screen can show is taken, and only as far as the row reaches.
    if (key.size() != 1 || b < 32 || b == 127) continue;
    // The last column stays free, so the echo never wraps and backspace can stay on one row.
    if (s.column >= kCols) {
      c.backend->Beep(c);
      continue;
    }
    typed += key;
    s.cells[s.row - 1][s.column - 1] = b;
    s.dirtyRows |= 1u << (s.row - 1);
    ++s.column;
  }
  EndLine(c);
  return FromCp437(typed);
}

std::vector<float> InputNumbers(Console& c, std::string_view prompt, int n) {
  return ParseNumbers(InputLine(c, prompt), n);
}

float InputNumber(Console& c, std::string_view prompt) { return InputNumbers(c, prompt, 1)[0]; }

std::vector<std::string> InputTexts(Console& c, std::string_view prompt, int n) {
  return ParseTexts(InputLine(c, prompt), n);
}

std::string InputText(Console& c, std::string_view prompt) { return InputLine(c, prompt); }

void Beep(Console& c) { c.backend->Beep(c); }

void Delay(Console& c, double seconds) {
  constexpr double kLongestDelay = 3600;  // s; a longer wait is a typing slip, not a pause
  c.backend->Show(c);
  // Written this way round, the test also turns away NaN.
  if (!(seconds > 0)) return;
  if (seconds > kLongestDelay) seconds = kLongestDelay;
  c.backend->Delay(c, seconds);
}

void Show(Console& c) { c.backend->Show(c); }

}  // namespace con
