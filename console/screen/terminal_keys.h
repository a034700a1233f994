// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal library's codes of function and cursor keys, as the key
// strings the programs expect: character 0 and the PC scan code.
#pragma once
#include <optional>
#include <string>

namespace con {

// F1 to F10 give 59 to 68, F11 and F12 133 and 134, Home 71, Up 72, PgUp 73,
// Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83; Backspace and
// keypad Enter their characters; any other code is no key of ours.
std::optional<std::string> CursesKey(int code);

}  // namespace con
