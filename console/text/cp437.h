// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 <-> Unicode: the screen holds code-page-437 bytes, the source
// texts and the terminal speak UTF-8.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace con {

// The Unicode glyph that code-page-437 byte b shows on screen (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t b);

// The code-page-437 byte for a Unicode character, or nothing when the code page lacks it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// Decodes the next UTF-8 character of text at pos (advancing pos); invalid bytes give U+FFFD.
char32_t NextUtf8(std::string_view text, std::size_t& pos);

// The length of the UTF-8 sequence that lead byte starts (1 for a byte that
// starts none, so that a walk over broken text still moves on).
std::size_t Utf8Length(unsigned char lead);

// Whether text is well-formed UTF-8 (by the lengths of Utf8Length).
bool ValidUtf8(std::string_view text);

// Appends the UTF-8 form of c.
void AppendUtf8(std::string& out, char32_t c);

// UTF-8 text to code-page-437 bytes; characters the code page lacks become '?'.
std::string ToCp437(std::string_view utf8);

// Code-page-437 bytes to UTF-8 (control codes as their glyphs, except that 0 is a blank).
std::string FromCp437(std::string_view cp437);

// Number of characters (screen cells) in a UTF-8 text.
std::size_t CharCount(std::string_view utf8);

// The first n characters of a UTF-8 text (all of it when shorter).
std::string FirstChars(std::string_view utf8, std::size_t n);

}  // namespace con
