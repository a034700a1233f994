// SPDX-License-Identifier: GPL-3.0-or-later
// The 80 x 25 text screen as a model of code-page-437 cells with a cursor, and
// the console that joins it to a keyboard and a display (terminal, pipe or test).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/text/format.h"

namespace con {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kZoneWidth = 14;

struct Screen {
  std::array<std::array<std::uint8_t, kCols>, kRows> cells{};  // code page 437, blank = ' '
  int row = 1;                                                 // cursor, 1..25
  int column = 1;                                              // cursor, 1..80
  std::uint32_t dirtyRows = 0;  // bit r-1 set: row r changed since it was last shown
  Screen();
};

// Row r (1..25) of the screen as UTF-8 text, trailing blanks kept (80 characters).
std::string RowText(const Screen& s, int row);
// The 25 rows as UTF-8 lines, each without its trailing blanks.
std::string DumpText(const Screen& s);

class Backend;

// A screen joined to its keyboard and display. Every program reaches the user
// through one of these, passed explicitly.
struct Console {
  Screen screen;
  std::unique_ptr<Backend> backend;
  // Ctrl-C at a line input: the program's own way out, set by the program
  // (unset, the key is not taken). When it returns, the input goes on.
  void (*onCtrlC)(Console&) = nullptr;
  explicit Console(std::unique_ptr<Backend> b);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
};

// Raised by a program that ends itself; the program runner turns it into the exit status.
struct ProgramExit {
  int status = 0;
};

// Where the keys come from and where the screen is shown.
class Backend {
 public:
  virtual ~Backend() = default;
  // A key if one is waiting, else nothing; never waits.
  virtual std::optional<std::string> PollKey(Console& c) = 0;
  // Waits for a key; calls redraw (when given) before each wait so that a
  // prompt or a blinking mark is kept up to date.
  virtual std::string WaitKey(Console& c, const std::function<void()>& redraw) = 0;
  // Shows the changed rows of the model and the cursor.
  virtual void Show(Console& c) = 0;
  virtual void Beep(Console& c) = 0;
  virtual void Delay(Console& c, double seconds) = 0;
  // Hands the terminal to a child program and takes it back afterwards.
  virtual void Suspend(Console& c) = 0;
  virtual void Resume(Console& c) = 0;
  // Whether a child program may use the terminal and standard input.
  virtual bool ChildInheritsInput() const = 0;
  // Whether lines typed to the interactive interpreter are read from the real terminal.
  virtual bool IsTerminal() const { return false; }
};

// --- screen output (all on the model) ---

// Blanks all 25 rows; cursor to row 1, column 1.
void ClearScreen(Console& c);
// Moves the cursor; an omitted coordinate stays. Out of 1..25 / 1..80 is a program fault.
void Locate(Console& c, std::optional<int> row, std::optional<int> column = std::nullopt);
// Writes UTF-8 text at the cursor; first moves to a new row when it does not fit.
void PrintText(Console& c, std::string_view text);
// Free format of the value and one blank, with the same move to a new row.
void PrintNumber(Console& c, float value);
// To the start of the next 14-column print zone.
void NextZone(Console& c);
// To column 1 of the next row, scrolling at the bottom.
void EndLine(Console& c);
// The values through the mask, written at the cursor (no line end).
void PrintUsing(Console& c, std::string_view mask, std::initializer_list<UsingValue> values);
// PrintText followed by EndLine.
void PrintLine(Console& c, std::string_view text = {});
// Writes text at the cursor without leaving the cursor's row: a text too long
// for the rest of the row is moved left to end in column 80, though not left of
// column `leftmost`, and what still does not fit is cut. The cursor stands
// behind the text, in column 80 at most (so row 25 never scrolls).
void PrintInRow(Console& c, std::string_view text, int leftmost = 1);

// Writes text over row `row` from column 1 (blanked to column 79), runs wait
// and puts the row and the cursor back as they were: a notice or a question
// for a moment, over whatever the program shows there.
void ShowForAMoment(Console& c, int row, std::string_view text, const std::function<void()>& wait);

// Writes one code-page-437 byte at the cursor and advances (wrap and scroll).
void PutCell(Console& c, std::uint8_t b);

// --- keyboard ---

// Key strings: one character, or character 0 and the scan code of a function or cursor key.
inline const std::string kEsc = "\x1b";
inline const std::string kEnter = "\r";
std::string ExtendedKey(int scanCode);

// The waiting key, or "" at once when none is waiting.
std::string InKey(Console& c);
// Waits for a key; redraw runs before each wait ("write the text again and poll again").
std::string WaitForKey(Console& c, const std::function<void()>& redraw = {});

// The characters a line input takes unless its caller says otherwise.
constexpr std::size_t kLongestLine = 255;

// How a line input stands on its row.
struct InputField {
  // Columns behind the prompt that show the value being asked; the first typed
  // character blanks them, so that nothing of that value mixes with the answer.
  int width = 0;
  // Characters taken; a further one is refused with the bell. The caller's
  // own length check decides about a line up to this length.
  std::size_t maxLength = kLongestLine;
};

// Prompt (and "? " when asked), one typed line with echo and Backspace, then a
// new row. The line never leaves its row: a line that reaches column 80
// scrolls, showing its end. When it fits, the whole line stands there afterwards.
std::string InputLine(Console& c, std::string_view prompt, bool addQuestionMark = false,
                      const InputField& field = {});
// InputLine, then n numbers by the keyboard rules.
std::vector<float> InputNumbers(Console& c, std::string_view prompt, int n, const InputField& field = {});
// InputNumbers with one number.
float InputNumber(Console& c, std::string_view prompt, const InputField& field = {});
// InputLine, then n text items by the comma rules.
std::vector<std::string> InputTexts(Console& c, std::string_view prompt, int n, const InputField& field = {});
// The whole typed line.
std::string InputText(Console& c, std::string_view prompt, const InputField& field = {});

void Beep(Console& c);
void Delay(Console& c, double seconds);
// Shows the model now (the input operations do this themselves).
void Show(Console& c);

// Writes the screen as UTF-8 text to the next free schermNN.txt in the current
// directory; returns the file name ("" when it could not be written).
std::string SaveScreenText(Console& c);
// The PrintScreen key (F12, Ctrl-P): SaveScreenText and a beep. When no
// number is free or the file cannot be written, row 24 says so for a moment
// and is then put back as it was, cursor and all.
void PrintScreenKey(Console& c);

}  // namespace con
