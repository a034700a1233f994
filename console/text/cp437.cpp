// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text/cp437.h"

#include <array>

namespace con {
namespace {

// Glyphs of the control codes 0..31 as the PC shows them (0 shows blank).
constexpr char32_t kLow[32] = {U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
                               U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
                               U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// Indexed by byte minus 128 and read in both directions, so the order is the code page itself:
// moving one entry changes what is shown and what UnicodeToCp437 finds. Byte 255 is the no-break
// space, which keeps it apart from the blank at 32.
constexpr char32_t kHigh[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t b) {
  if (b < 32) return kLow[b];
  if (b == 127) return U'⌂';
  if (b < 128) return b;
  return kHigh[b - 128];
}

// Gives nothing for the code points 0..31 and 127 themselves; only their glyphs map to those
// bytes. A caller that wants to keep control characters must handle them first, as ToCp437 does.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<std::uint8_t>(c);
  // A few look-alikes that reach us from keyboards and source texts.
  if (c == U'μ') c = U'µ';
  // The code page has one place for beta and sharp s: entry 97 of kHigh, 128 + 97 = 0xE1, which
  // reads back as sharp s.
  if (c == U'β') return 0xE1;
  for (int i = 0; i < 128; ++i)
    if (kHigh[i] == c) return static_cast<std::uint8_t>(128 + i);
  // Starts at 1 because entry 0 is a blank, and a blank has already been answered as byte 32.
  for (int i = 1; i < 32; ++i)
    if (kLow[i] == c) return static_cast<std::uint8_t>(i);
  if (c == U'⌂') return 127;
  return std::nullopt;
}

// Needs pos < t.size(), as the lead byte is read unchecked. Each call moves pos by at least one
// byte, which is what ends the loops over a text.
char32_t NextUtf8(std::string_view t, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
  unsigned char b = byte(pos);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++pos;
    return b;
  }
  // A stray byte or a sequence cut off by the end of the text costs one byte only, so the bytes
  // behind it are decoded afresh.
  if (extra < 0 || pos + extra >= t.size()) {
    ++pos;
    return U'\uFFFD';
  }
  // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9 gives
  // 3, then 3 * 64 + 0x29 = 0xE9.
  char32_t c = b & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char n = byte(pos + i);
    if ((n & 0xC0) != 0x80) {
      ++pos;
      return U'\uFFFD';
    }
    c = (c << 6) | (n & 0x3F);
  }
  pos += extra + 1;
  return c;
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = Utf8Length(lead);
    // ASCII is already dealt with, so a length of 1 here means a byte that cannot start a
    // sequence.
    if (n == 1 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    // A broken sequence arrives as U+FFFD, which is in neither table, and so ends as '?'.
    char32_t c = NextUtf8(utf8, pos);
    // Plain control characters pass as the bytes they are.
    if (c < 32) {
      out += static_cast<char>(c);
      continue;
    }
    auto b = UnicodeToCp437(c);
    out += static_cast<char>(b ? *b : '?');
  }
  return out;
}

// Not a full inverse of ToCp437: a newline byte becomes the glyph of code 10, and byte 0 comes
// back as 32.
std::string FromCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char ch : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
  return out;
}

// Cuts between characters, never inside a sequence, and counts each broken byte as one character,
// just as CharCount does.
std::string FirstChars(std::string_view utf8, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t k = 0; k < n && pos < utf8.size(); ++k) NextUtf8(utf8, pos);
  return std::string(utf8.substr(0, pos));
}

std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++n) NextUtf8(utf8, pos);
  return n;
}

}  // namespace con
