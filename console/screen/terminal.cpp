// SPDX-License-Identifier: GPL-3.0-or-later
#define NCURSES_NOMACROS
#define _XOPEN_SOURCE_EXTENDED 1
#include "console/screen/terminal.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "console/files/textfile.h"
#include "console/screen/terminal_keys.h"
#include "console/text/cp437.h"

namespace con {
namespace {

// The one piece of process-wide state: whether ncurses holds the terminal, so
// that a signal or a failure can give it back.
volatile bool cursesActive = false;

constexpr std::uint32_t kAllRows = (1u << kRows) - 1;

constexpr const char* kTooSmall = "Venster te klein: maak het minstens 80 x 25 tekens groot.";
constexpr const char* kStopWhileSmall = "Esc of Ctrl-C: stoppen.";

class TerminalBackend : public Backend {
 public:
  TerminalBackend() {
    if (!initscr()) throw Failure("de terminal kan niet worden geopend", "MakeTerminalBackend");
    cursesActive = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    meta(stdscr, TRUE);
    if (TooSmall()) WaitUntilLargeEnough();
  }
  ~TerminalBackend() override { RestoreTerminal(); }

  std::optional<std::string> PollKey(Console& c) override {
    if (c.screen.dirtyRows) Show(c);
    wtimeout(stdscr, 0);
    return ReadKey(c);
  }

  std::string WaitKey(Console& c, const std::function<void()>& redraw) override {
    for (;;) {
      if (redraw) redraw();
      Show(c);
      // With a redraw to keep up (a prompt written again, a blinking mark
      // that counts its rounds) the key is awaited in short slices, as the
      // old programs polled the keyboard in a tight loop.
      wtimeout(stdscr, redraw ? 2 : -1);
      if (auto k = ReadKey(c)) return *k;
    }
  }

  void Show(Console& c) override {
    Screen& s = c.screen;
    if (TooSmall()) {
      // Made smaller while running: a clear line instead of a clipped picture.
      ShowTooSmall(false);
      s.dirtyRows = kAllRows;
      return;
    }
    for (int r = 0; r < kRows; ++r) {
      if (!(s.dirtyRows & (1u << r))) continue;
      for (int col = 0; col < kCols; ++col) {
        wchar_t w[2] = {static_cast<wchar_t>(Cp437ToUnicode(s.cells[r][col])), 0};
        cchar_t cell;
        setcchar(&cell, w, A_NORMAL, 0, nullptr);
        mvwadd_wch(stdscr, r, col, &cell);
      }
    }
    s.dirtyRows = 0;
    wmove(stdscr, s.row - 1, s.column - 1);
    wrefresh(stdscr);
  }

  void Beep(Console&) override { beep(); }

  void Delay(Console& c, double seconds) override {
    Show(c);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  void Suspend(Console& c) override {
    Show(c);
    def_prog_mode();
    endwin();
    cursesActive = false;
  }

  void Resume(Console& c) override {
    reset_prog_mode();
    cursesActive = true;
    clearok(curscr, TRUE);
    c.screen.dirtyRows = kAllRows;
    Show(c);
  }

  bool ChildInheritsInput() const override { return true; }
  bool IsTerminal() const override { return true; }

 private:
  static bool TooSmall() { return LINES < kRows || COLS < kCols; }

  static void ShowTooSmall(bool atStart) {
    werase(stdscr);
    mvwaddstr(stdscr, 0, 0, kTooSmall);
    if (atStart) mvwaddstr(stdscr, 1, 0, kStopWhileSmall);
    wrefresh(stdscr);
  }

  // A window of 80 x 24, the default of most terminal windows, is asked to
  // grow (xterm's window-size sequence, which most emulators honour; others
  // ignore it); until it is large enough the notice stands, and Esc or Ctrl-C
  // end the program there.
  void WaitUntilLargeEnough() {
    char request[32];
    std::snprintf(request, sizeof request, "\033[8;%d;%dt", std::max(LINES, kRows), std::max(COLS, kCols));
    std::fputs(request, stdout);
    std::fflush(stdout);
    while (TooSmall()) {
      ShowTooSmall(true);
      wtimeout(stdscr, 200);
      wint_t ch = 0;
      int kind = wget_wch(stdscr, &ch);
      if (kind == ERR || kind == KEY_CODE_YES) continue;  // KEY_RESIZE: LINES and COLS are new
      if (ch == 3 || (ch == 27 && !MoreWaiting())) {
        int lines = LINES, cols = COLS;
        RestoreTerminal();
        throw Failure("het venster is " + std::to_string(cols) + " x " + std::to_string(lines) +
                          " tekens; dit programma heeft minstens 80 x 25 nodig",
                      "terminal");
      }
    }
    werase(stdscr);
    clearok(curscr, TRUE);
  }

  // After an Esc: whether more is already waiting (an Alt key or a sequence
  // the terminal library did not know), which is then read away.
  static bool MoreWaiting() {
    wtimeout(stdscr, 0);
    wint_t next = 0;
    bool more = false;
    while (wget_wch(stdscr, &next) != ERR) more = true;
    return more;
  }

  // While the window is too small the program is not in view: a key typed
  // then would act unseen (a digit become an answer once the window has
  // grown), so only Esc and Ctrl-C get through.
  std::optional<std::string> ReadKey(Console& c) {
    auto key = ReadAnyKey(c);
    if (key && TooSmall() && *key != kEsc && *key != "\x03") return std::nullopt;
    return key;
  }

  std::optional<std::string> ReadAnyKey(Console& c) {
    wint_t ch = 0;
    int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) return std::nullopt;
    if (kind == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        c.screen.dirtyRows = kAllRows;
        clearok(curscr, TRUE);
        Show(c);
        return std::nullopt;
      }
      return CursesKey(static_cast<int>(ch));
    }
    if (ch == 27) {
      // Esc alone is Esc; Esc with more already waiting is no key of ours.
      if (MoreWaiting()) return std::nullopt;
      return std::string(1, '\x1b');
    }
    if (ch == 127) return std::string("\b");
    if (ch < 128) return std::string(1, static_cast<char>(ch));
    // Typed characters become code-page-437 bytes; what the code page lacks is refused.
    if (auto b = UnicodeToCp437(static_cast<char32_t>(ch))) return std::string(1, static_cast<char>(*b));
    beep();
    return std::nullopt;
  }
};

// Keys from standard input, byte by byte and unbuffered, so that a child
// program started meanwhile reads on where we stopped.
class PipeBackend : public Backend {
 public:
  std::optional<std::string> PollKey(Console&) override { return std::nullopt; }

  std::string WaitKey(Console&, const std::function<void()>& redraw) override {
    if (redraw) redraw();
    for (;;) {
      int b = ReadByte();
      if (b < 0) throw Failure("einde van de invoer terwijl op een toets werd gewacht", "toetsenbord");
      bool afterCr = lastWasCr_;
      lastWasCr_ = b == '\r';
      if (b == '\n') {
        if (afterCr) continue;
        return "\r";
      }
      if (b < 0x80) return std::string(1, static_cast<char>(b));
      if (auto k = Utf8Key(b)) return *k;
    }
  }

  void Show(Console&) override {}
  void Beep(Console&) override {}
  void Delay(Console&, double) override {}
  void Suspend(Console&) override { std::fflush(stdout); }
  void Resume(Console&) override {}
  bool ChildInheritsInput() const override { return true; }

 private:
  bool lastWasCr_ = false;

  static int ReadByte() {
    unsigned char b;
    for (;;) {
      ssize_t n = ::read(0, &b, 1);
      if (n == 1) return b;
      if (n < 0 && errno == EINTR) continue;
      return -1;
    }
  }

  static std::optional<std::string> Utf8Key(int first) {
    std::string bytes(1, static_cast<char>(first));
    int extra = (first >> 5) == 6 ? 1 : (first >> 4) == 14 ? 2 : (first >> 3) == 30 ? 3 : 0;
    for (int i = 0; i < extra; ++i) {
      int b = ReadByte();
      if (b < 0) return std::nullopt;
      bytes += static_cast<char>(b);
    }
    std::size_t pos = 0;
    if (auto b = UnicodeToCp437(NextUtf8(bytes, pos))) return std::string(1, static_cast<char>(*b));
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend() { return std::make_unique<TerminalBackend>(); }

void RestoreTerminal() {
  if (cursesActive) {
    cursesActive = false;
    endwin();
  }
}

std::unique_ptr<Backend> MakePipeBackend() { return std::make_unique<PipeBackend>(); }

}  // namespace con
