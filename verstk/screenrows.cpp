#include "verstk/screenrows.h"

#include <cmath>

#include "console/cp437.h"
#include "verstk/verstk.h"

namespace verstk {
namespace {

// The first cells characters of a UTF-8 text.
std::string_view Cut(std::string_view text, int cells) {
  std::size_t pos = 0;
  for (int n = 0; n < cells && pos < text.size(); ++n) con::NextUtf8(text, pos);
  return text.substr(0, pos);
}

}  // namespace

void WriteAt(con::Console& c, int row, int column, std::string_view text) {
  int room = con::kCols - column + 1;
  if (row == con::kRows) --room;
  con::Locate(c, row, column);
  con::PrintText(c, Cut(text, room));
}

void WriteUsingAt(con::Console& c, int row, int column, std::string_view mask,
                  std::initializer_list<con::UsingValue> values) {
  WriteAt(c, row, column, con::Using(mask, values));
}

void BlankAt(con::Console& c, int row, int column, int width) {
  WriteAt(c, row, column, std::string(static_cast<std::size_t>(width), ' '));
}

void RequireFinite(std::initializer_list<float> values) {
  for (float x : values)
    if (!std::isfinite(x)) throw NumericFailure{};
}

}  // namespace verstk
