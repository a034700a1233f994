// SPDX-License-Identifier: GPL-3.0-or-later
#define NCURSES_NOMACROS
// Both macros must stand before the first include, because curses.h reads them while it is being
// included: this one exposes the wide-character interface, the one above suppresses the
// function-like macros that could clash with C++ names.
#define _XOPEN_SOURCE_EXTENDED 1
#include "console/screen/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Character 0, then the scan code: the form the programs compare with.
std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

// F1 to F10 run on from 59, so F5 is 59 + 4 = 63, but F11 and F12 jump to 133 and 134; a single
// offset cannot serve all twelve.
TEST(CursesKey, FunctionAndCursorKeysBecomeScanCodes) {
  struct Case {
    const char* name;
    int code;
    // Scan keys are two characters, the first a real NUL that counts in the length; Backspace and
    // Enter are one. nullopt means no key at all, which differs from an empty string.
    std::optional<std::string> key;
  } cases[] = {
      {"F1", KEY_F(1), Scan(59)},
      {"F2", KEY_F(2), Scan(60)},
      {"F5", KEY_F(5), Scan(63)},
      {"F9", KEY_F(9), Scan(67)},
      {"F10", KEY_F(10), Scan(68)},
      {"F11", KEY_F(11), Scan(133)},
      {"F12", KEY_F(12), Scan(134)},
      {"Home", KEY_HOME, Scan(71)},
      {"Up", KEY_UP, Scan(72)},
      {"PgUp", KEY_PPAGE, Scan(73)},
      {"Left", KEY_LEFT, Scan(75)},
      {"Right", KEY_RIGHT, Scan(77)},
      {"End", KEY_END, Scan(79)},
      {"Down", KEY_DOWN, Scan(80)},
      {"PgDn", KEY_NPAGE, Scan(81)},
      {"Ins", KEY_IC, Scan(82)},
      {"Del", KEY_DC, Scan(83)},
      {"Backspace", KEY_BACKSPACE, std::string("\b")},
      {"keypad Enter", KEY_ENTER, std::string("\r")},
      // Codes the programs have no key for are dropped, not passed on as text.
      {"F13", KEY_F(13), std::nullopt},
      {"F0", KEY_F(0), std::nullopt},
      {"mouse", KEY_MOUSE, std::nullopt},
      {"Shift+Tab", KEY_BTAB, std::nullopt},
      {"keypad centre", KEY_B2, std::nullopt},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
  for (const Case& k : cases) EXPECT_EQ(con::CursesKey(k.code), k.key) << k.name;
}

}  // namespace
