// SPDX-License-Identifier: GPL-3.0-or-later
// Screen and number helpers shared by the units of VERSTK.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/screen/screen.h"
#include "console/text/format.h"

namespace verstk {

// Writes text at (row, column), cut off at the right edge: a value too wide
// for its mask field lengthens its row, and a row that no longer fitted would
// otherwise be moved whole to the next row and push the panel out of place.
// On row 25 the last column stays free, since writing there would scroll.
void WriteAt(con::Console& c, int row, int column, std::string_view text);
// WriteAt for the values through the mask; a value too wide for its field
// shows fewer digits behind its "%" where the row has no room for them all.
void WriteUsingAt(con::Console& c, int row, int column, std::string_view mask,
                  std::initializer_list<con::UsingValue> values);
// width blanks from (row, column).
void BlankAt(con::Console& c, int row, int column, int width);
// The end of a design computation: every value must be a number.
void RequireFinite(std::initializer_list<float> values);

}  // namespace verstk
