// SPDX-License-Identifier: GPL-3.0-or-later
#define NCURSES_NOMACROS
// Must come before curses.h, which looks at it when declaring its wide-character functions.
#define _XOPEN_SOURCE_EXTENDED 1
#include "console/screen/terminal_keys.h"

#include <curses.h>

#include "console/screen/screen.h"

namespace con {

std::optional<std::string> CursesKey(int code) {
  // The codes of F1 to F10 run on, as do their scan codes: F3 gives 59 + 2 = 61. F11 and F12 break
  // that run and have cases of their own.
  if (code >= KEY_F(1) && code <= KEY_F(10)) return ExtendedKey(59 + code - KEY_F(1));
  switch (code) {
    case KEY_F(11): return ExtendedKey(133);
    case KEY_F(12): return ExtendedKey(134);
    case KEY_HOME: return ExtendedKey(71);
    case KEY_UP: return ExtendedKey(72);
    case KEY_PPAGE: return ExtendedKey(73);
    case KEY_LEFT: return ExtendedKey(75);
    case KEY_RIGHT: return ExtendedKey(77);
    case KEY_END: return ExtendedKey(79);
    case KEY_DOWN: return ExtendedKey(80);
    case KEY_NPAGE: return ExtendedKey(81);
    case KEY_IC: return ExtendedKey(82);
    case KEY_DC: return ExtendedKey(83);
    case KEY_BACKSPACE: return std::string("\b");
    case KEY_ENTER: return std::string("\r");
    // The terminal backend passes this on as no key, so its WaitKey goes on waiting.
    default: return std::nullopt;
  }
}

}  // namespace con
