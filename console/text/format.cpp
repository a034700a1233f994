// SPDX-License-Identifier: GPL-3.0-or-later
// Number formatting: free format for screen and files, and print masks.
#include "console/text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "console/text/cp437.h"

namespace con {

namespace {

// A magnitude as decimal digits: value = 0.digits x 10^pointPos, so pointPos
// digits stand before the point (negative: zeros behind the point first).
struct Decimal {
  std::string digits;  // no leading zeros; "" for zero
  int pointPos = 0;
};

// The digits free format shows: all digits of an integral value that fits the
// fixed form, otherwise the shortest text that reads back to the same float.
Decimal DecimalOf(float magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  if (static_cast<double>(magnitude) < 1e17 && std::trunc(magnitude) == magnitude) {
    d.digits = std::to_string(static_cast<long long>(magnitude));
    d.pointPos = static_cast<int>(d.digits.size());
  } else {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t e = text.find('e');
    for (std::size_t k = 0; k < e; ++k)
      if (text[k] != '.') d.digits += text[k];
    d.pointPos = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Free format without sign position and trailing blank, for a magnitude.
std::string MagnitudeText(float magnitude) {
  if (std::isnan(magnitude)) return "NAN";
  if (std::isinf(magnitude)) return "INF";
  Decimal d = DecimalOf(magnitude);
  if (d.digits.empty()) return "0";
  const int n = static_cast<int>(d.digits.size());
  const int p = d.pointPos;
  // Fixed form while at most 17 positions stand before the point and the first
  // significant digit lies at most 16 places behind it.
  if (p <= 17 && p >= -15) {
    if (p >= n) return d.digits + std::string(static_cast<std::size_t>(p - n), '0');
    if (p > 0)
      return d.digits.substr(0, static_cast<std::size_t>(p)) + "." +
             d.digits.substr(static_cast<std::size_t>(p));
    return "." + std::string(static_cast<std::size_t>(-p), '0') + d.digits;
  }
  std::string out(1, d.digits[0]);
  if (n > 1) out += "." + d.digits.substr(1);
  const int e = p - 1;
  out += e < 0 ? "E-" : "E+";
  std::string exp = std::to_string(std::abs(e));
  if (exp.size() < 2) exp.insert(0, "0");
  return out + exp;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  digits.insert(0, "1");
}

// A magnitude rounded half up to f decimals, on the decimal text that free
// format shows, so that a mask and free format never disagree about a value
// (2.675 shows as 2.68, not 2.67). intPart is "" when it is 0.
struct Rounded {
  std::string intPart, frac;
};

Rounded RoundTo(float magnitude, int f) {
  Decimal d = DecimalOf(magnitude);
  std::string r;  // the magnitude times 10^f, rounded half up
  const int keep = d.pointPos + f;
  const int n = static_cast<int>(d.digits.size());
  if (d.digits.empty() || keep < 0) {
    r = "0";
  } else if (keep == 0) {
    r = d.digits[0] >= '5' ? "1" : "0";
  } else {
    r = d.digits.substr(0, static_cast<std::size_t>(std::min(keep, n)));
    if (keep > n) r += std::string(static_cast<std::size_t>(keep - n), '0');
    if (keep < n && d.digits[static_cast<std::size_t>(keep)] >= '5') Increment(r);
  }
  while (r.size() > 1 && r[0] == '0') r.erase(0, 1);
  if (r == "0") r.clear();
  Rounded out;
  if (static_cast<int>(r.size()) > f) {
    out.intPart = r.substr(0, r.size() - static_cast<std::size_t>(f));
    out.frac = r.substr(r.size() - static_cast<std::size_t>(f));
  } else {
    out.frac = std::string(static_cast<std::size_t>(f) - r.size(), '0') + r;
  }
  return out;
}

// A value rounded to at most `decimals` decimals, in the manner of free format
// (no zero before the point, none at the end of the fraction).
std::string FixedText(float value, int decimals) {
  Rounded r = RoundTo(std::fabs(value), decimals);
  while (!r.frac.empty() && r.frac.back() == '0') r.frac.pop_back();
  std::string out = value < 0 ? "-" : "";
  if (r.intPart.empty() && r.frac.empty()) return out + "0";
  out += r.intPart;
  if (!r.frac.empty()) out += "." + r.frac;
  return out;
}

// A value as a mantissa of `digits` significant digits and a decimal exponent ("4.1E+04").
std::string ExponentText(float value, int digits) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
  std::string text(buf, static_cast<std::size_t>(res.ptr - buf));
  for (char& ch : text)
    if (ch == 'e') ch = 'E';
  return text;
}

// The digits an overflowing value shows behind its "%": free format, or
// shorter forms when a row has no room for them. A shorter form is used only
// where it is shorter.
struct OverflowForm {
  int decimals = -1;  // at most this many decimals; -1: free format
  int digits = 0;     // > 0: the exponent form with this many digits, where that is shorter
};

std::string OverflowText(float value, const OverflowForm& form) {
  std::string best = FileFormat(value);
  auto take = [&best](std::string text) {
    if (text.size() < best.size()) best = std::move(text);
  };
  if (form.decimals >= 0) take(FixedText(value, form.decimals));
  if (form.digits > 0) take(ExponentText(value, form.digits));
  return best;
}

// A numeric field: i positions before the point, f after it.
std::string NumericField(float value, int i, int f, bool hasPoint, const OverflowForm& form) {
  if (!std::isfinite(value)) return "%" + FileFormat(value);
  const bool negative = value < 0;
  Rounded r = RoundTo(std::fabs(value), f);
  // A single zero stands before the point; with a sign as well a field of one
  // integer position overflows ("#.##" of -0.5 is "%-.5 ").
  if (r.intPart.empty() && i >= 1) r.intPart = "0";
  const int needed = static_cast<int>(r.intPart.size()) + (negative ? 1 : 0);
  if (needed > i) {
    // Overflow: "%" and the value in free format without its leading blank
    // (its trailing blank stays, as free format always ends in one).
    return "%" + OverflowText(value, form) + " ";
  }
  std::string out(static_cast<std::size_t>(i - needed), ' ');
  if (negative) out += '-';
  out += r.intPart;
  if (hasPoint) out += "." + r.frac;
  return out;
}

// A text left-aligned in width characters, cut off or padded with blanks.
std::string TextField(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t pos = 0, count = 0;
  while (pos < text.size() && count < width) {
    std::size_t start = pos;
    NextUtf8(text, pos);
    out.append(text.substr(start, pos - start));
    ++count;
  }
  out.append(width - count, ' ');
  return out;
}

struct Field {
  enum class Kind { None, Number, Text } kind = Kind::None;
  std::size_t length = 0;  // mask bytes taken
  int intPositions = 0;
  int decimals = 0;
  bool hasPoint = false;
};

// The field that starts at pos, if any. A point belongs to a numeric field only
// when a "#" follows it, so a full stop after a field ("####.") stays text.
Field FieldAt(std::string_view mask, std::size_t pos) {
  Field f;
  auto isHash = [&](std::size_t k) { return k < mask.size() && mask[k] == '#'; };
  const char c = mask[pos];
  if (c == '#' || (c == '.' && isHash(pos + 1))) {
    std::size_t k = pos;
    while (isHash(k)) ++k;
    f.intPositions = static_cast<int>(k - pos);
    if (k < mask.size() && mask[k] == '.' && isHash(k + 1)) {
      f.hasPoint = true;
      std::size_t start = ++k;
      while (isHash(k)) ++k;
      f.decimals = static_cast<int>(k - start);
    }
    f.kind = Field::Kind::Number;
    f.length = k - pos;
  } else if (c == '\\') {
    std::size_t k = pos + 1;
    while (k < mask.size() && mask[k] == ' ') ++k;
    if (k < mask.size() && mask[k] == '\\') {
      f.kind = Field::Kind::Text;
      f.length = k + 1 - pos;
    }
  }
  return f;
}

// Appends the literal at pos (an escaped character or one UTF-8 character) and
// returns the position behind it.
std::size_t AppendLiteral(std::string_view mask, std::size_t pos, std::string& out) {
  if (mask[pos] == '_' && pos + 1 < mask.size()) ++pos;
  std::size_t start = pos;
  NextUtf8(mask, pos);
  out.append(mask.substr(start, pos - start));
  return pos;
}

// Appends literals from pos up to the next field or the end of the mask.
std::size_t AppendLiterals(std::string_view mask, std::size_t pos, std::string& out) {
  while (pos < mask.size() && FieldAt(mask, pos).kind == Field::Kind::None)
    pos = AppendLiteral(mask, pos, out);
  return pos;
}

}  // namespace

std::string FreeFormat(float value) {
  return (value < 0 ? "-" : " ") + MagnitudeText(std::fabs(value)) + " ";
}

std::string FileFormat(float value) { return (value < 0 ? "-" : "") + MagnitudeText(std::fabs(value)); }

namespace {

std::string MaskedWith(std::string_view mask, std::initializer_list<UsingValue> values,
                       const OverflowForm& form) {
  std::string out;
  bool anyField = false;
  for (std::size_t k = 0; k < mask.size() && !anyField;) {
    if (FieldAt(mask, k).kind != Field::Kind::None)
      anyField = true;
    else
      k = AppendLiteral(mask, k, out);
  }
  if (!anyField) return out;  // no field to take the values: the text once
  out.clear();
  std::size_t pos = 0;
  for (const UsingValue& v : values) {
    pos = AppendLiterals(mask, pos, out);
    if (pos >= mask.size()) pos = AppendLiterals(mask, 0, out);  // values remain: start again
    Field f = FieldAt(mask, pos);
    if (f.kind == Field::Kind::Number) {
      out += v.isText ? TextField(v.text, f.length)
                      : NumericField(v.number, f.intPositions, f.decimals, f.hasPoint, form);
    } else {
      out += TextField(v.isText ? v.text : FileFormat(v.number), f.length);
    }
    pos += f.length;
  }
  AppendLiterals(mask, pos, out);
  return out;
}

// Characters of the text up to its last non-blank one.
std::size_t ShownWidth(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? 0 : CharCount(std::string_view(text).substr(0, end + 1));
}

}  // namespace

std::string Using(std::string_view mask, std::initializer_list<UsingValue> values) {
  return MaskedWith(mask, values, {});
}

std::string UsingWithin(std::string_view mask, std::initializer_list<UsingValue> values, std::size_t room) {
  std::string text = MaskedWith(mask, values, {});
  constexpr int kMostDecimals = 8;  // free format shows no more than a float holds
  for (int d = kMostDecimals; d >= 0 && ShownWidth(text) > room; --d) text = MaskedWith(mask, values, {d, 0});
  for (int digits = 3; digits >= 1 && ShownWidth(text) > room; --digits)
    text = MaskedWith(mask, values, {0, digits});
  return text;
}

}  // namespace con
