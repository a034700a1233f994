// SPDX-License-Identifier: GPL-3.0-or-later
#include "verstk/screenrows.h"

#include <cmath>

#include "console/text/cp437.h"
#include "verstk/verstk.h"

namespace verstk {

namespace {

// Columns from `column` to the row's end; on row 25 the last column stays free.
int RoomFrom(int row, int column) {
  // Both ends count: with 80 columns, column 56 leaves 25 places.
  int room = con::kCols - column + 1;
  if (row == con::kRows) --room;
  return room;
}

}  // namespace

void WriteAt(con::Console& c, int row, int column, std::string_view text) {
  con::Locate(c, row, column);
  // The column must lie on the screen: a negative room would become a huge size_t and cut nothing.
  con::PrintText(c, con::FirstChars(text, static_cast<std::size_t>(RoomFrom(row, column))));
}

void WriteUsingAt(con::Console& c, int row, int column, std::string_view mask,
                  std::initializer_list<con::UsingValue> values) {
  // The mask gets the same limit that WriteAt applies, so digits are dropped before the cut.
  WriteAt(c, row, column, con::UsingWithin(mask, values, static_cast<std::size_t>(RoomFrom(row, column))));
}

void BlankAt(con::Console& c, int row, int column, int width) {
  WriteAt(c, row, column, std::string(static_cast<std::size_t>(width), ' '));
}

void RequireFinite(std::initializer_list<float> values) {
  // isfinite refuses infinities as well as NaN, so overflow is caught too.
  for (float x : values)
    if (!std::isfinite(x)) throw NumericFailure{};
}

}  // namespace verstk
