/*
 * Parses a key expression into a list of field positions and builds record keys whose bytes
 * compare in the order of the values. parse() resolves the names once against the table's
 * structure and fixes the key length; afterwards keys are cut from raw record images by offset and
 * width alone. Character keys are plain copies made by keyInto(), and keyOf() converts a single
 * number, date or logical field to the form of the chosen style. The two call each other, but for
 * opposite kinds of key, so neither recurses further.
 */
#include "dbf/key_expression.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dbf {
namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only, independent of the locale; other bytes must match exactly.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The numeric value of a field's text; blank or unreadable text counts as 0.
double fieldNumber(std::string_view text) {
  std::string s(trimBlanks(text));
  if (s.empty()) return 0.0;
  // A decimal comma is read as a point, so "1,5" counts as 1.5.
  for (char& c : s)
    if (c == ',') c = '.';
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // Text such as "inf" or a number beyond the range of double is accepted by strtod but counts as
  // 0 here. Characters after a readable number are ignored: "12A" gives 12.
  if (end == s.c_str() || !std::isfinite(v)) return 0.0;
  return v;
}

}  // namespace

Status KeyExpression::parse(std::string_view text, const RecordSource& table, KeyStyle style,
                            std::size_t maxKeyLength, KeyExpression& out) {
  auto invalid = [&](const std::string& message) {
    return Status::error(StatusKind::Invalid, "", message + ": \"" + std::string(text) + "\"");
  };
  // Everything is built in a local object and moved to out at the end, so a failed parse leaves
  // out as it was.
  KeyExpression e;
  e.m_text = std::string(trimBlanks(text));
  e.m_style = style;
  if (e.m_text.empty()) return invalid("empty key expression");

  const Structure& structure = table.structure();
  std::string_view rest = e.m_text;
  while (true) {
    std::size_t plus = rest.find('+');
    std::string_view name = trimBlanks(rest.substr(0, plus));
    // This also catches a leading, doubled or trailing "+": after "NAME+" the rest is empty and
    // the loop runs once more.
    if (name.empty()) return invalid("empty part in key expression");
    std::size_t index = structure.size();
    for (std::size_t i = 0; i < structure.size(); ++i)
      if (sameName(structure[i].name, name)) {
        index = i;
        break;
      }
    if (index == structure.size()) return invalid("unknown field " + std::string(name) + " in key expression");
    const FieldDescriptor& field = structure[index];
    if (field.type == 'M') return invalid("memo field " + field.name + " cannot be indexed");
    if (field.type != 'C' && field.type != 'N' && field.type != 'F' && field.type != 'D' && field.type != 'L')
      return invalid("field " + field.name + " of type " + std::string(1, field.type) + " cannot be indexed");
    Part part;
    part.offset = table.fieldOffset(index);
    part.width = static_cast<std::size_t>(field.length);
    part.type = field.type;
    part.decimals = field.decimals;
    e.m_parts.push_back(part);
    if (plus == std::string_view::npos) break;
    rest.remove_prefix(plus + 1);
  }

  // Joined parts are copied as raw bytes without conversion, which would not sort properly for
  // numbers.
  if (e.m_parts.size() > 1) {
    for (const Part& p : e.m_parts)
      if (p.type != 'C') return invalid("only character fields can be joined in a key expression");
  }
  const Part& only = e.m_parts.front();
  if (e.m_parts.size() == 1 && only.type != 'C') {
    e.m_decimals = (only.type == 'N' || only.type == 'F') ? only.decimals : 0;
    // A logical key is one letter, T or F, in both styles and stays a character key; CDX numbers
    // and dates become binary, which also changes the pad byte.
    if (only.type == 'L') {
      e.m_length = 1;
    } else if (style == KeyStyle::Cdx) {
      e.m_length = 8;
      e.m_character = false;
    } else {
      e.m_length = only.type == 'D' ? 8 : only.width;
    }
  } else {
    for (const Part& p : e.m_parts) e.m_length += p.width;
  }
  if (e.m_length == 0 || e.m_length > maxKeyLength)
    return invalid("key length " + std::to_string(e.m_length) + " out of range");
  out = std::move(e);
  return Status::ok();
}

namespace {

// The bytes of one field of image at out, blanks for the bytes the image lacks.
void copyField(std::string_view image, std::size_t offset, std::size_t width, char* out) {
  // The offset is tested first because the subtraction would wrap around for an image that ends
  // before the field.
  const std::size_t available = offset < image.size() ? std::min(width, image.size() - offset) : 0;
  if (available > 0) std::memcpy(out, image.data() + offset, available);
  if (available < width) std::memset(out + available, ' ', width - available);
}

}  // namespace

void KeyExpression::keyInto(std::string_view image, char* out) const {
  const Part& first = m_parts.front();
  if (m_parts.size() > 1 || first.type == 'C') {
    for (const Part& p : m_parts) {
      copyField(image, p.offset, p.width, out);
      out += p.width;
    }
    return;
  }
  // Non-character keys are built as a string first and then copied; out must have room for
  // m_length bytes.
  const std::string key = keyOf(image);
  std::memcpy(out, key.data(), m_length);
}

bool KeyExpression::sameKey(std::string_view oldImage, std::string_view newImage) const {
  // The bounds are checked before compare and substr, which throw when the offset lies past the
  // end. A field that is cut short counts as different here and is settled by the full keys below.
  const auto same = [&](const Part& p) {
    return p.offset + p.width <= oldImage.size() && p.offset + p.width <= newImage.size() &&
           oldImage.compare(p.offset, p.width, newImage.substr(p.offset, p.width)) == 0;
  };
  // Different bytes can still give one key: "t" and "Y" are both T, and " 5.0" and "5.00" are the
  // same CDX number. Building both keys decides such cases.
  return std::all_of(m_parts.begin(), m_parts.end(), same) || keyOf(oldImage) == keyOf(newImage);
}

std::string KeyExpression::keyOf(std::string_view image) const {
  const Part& first = m_parts.front();
  if (m_parts.size() > 1 || first.type == 'C') {
    std::string key(m_length, ' ');
    keyInto(image, key.data());
    return key;
  }
  std::string text(first.width, ' ');
  copyField(image, first.offset, first.width, text.data());
  switch (first.type) {
    case 'L': {
      char c = text[0];
      // Anything else, including a blank, counts as F.
      return std::string(1, (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? 'T' : 'F');
    }
    case 'D':
      if (m_style == KeyStyle::Ntx) return text;
      // A blank or unreadable date becomes day 0 and so sorts below the real dates.
      return cdxNumberKey(static_cast<double>(julianDay(text)));
    default:
      if (m_style == KeyStyle::Ntx) return ntxNumberKey(text, first.width, first.decimals);
      return cdxNumberKey(fieldNumber(text));
  }
}

std::string cdxNumberKey(double value) {
  // Without this -0 would be inverted to 7F FF .. FF while +0 gives 80 00 .. 00, two keys for
  // equal values.
  if (value == 0.0 || std::isnan(value)) value = 0.0;  // one key for +0, -0 and unreadable values
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // Inverting a negative value reverses the order of magnitudes, and the set top bit lifts the
  // others above it: -1 starts with 40 0F, 0 with 80 00 and 1 with BF F0.
  if (bits >> 63)
    bits = ~bits;
  else
    bits |= uint64_t{1} << 63;
  std::string key(8, '\0');
  // The highest byte goes first on any machine, so that memcmp compares the numbers.
  for (int i = 0; i < 8; ++i) key[static_cast<std::size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
  return key;
}

long julianDay(std::string_view text) {
  if (text.size() < 8) return 0;
  long parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  std::size_t pos = 0;
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < widths[p]; ++i, ++pos) {
      char c = text[pos];
      if (c < '0' || c > '9') return 0;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  long year = parts[0], month = parts[1], day = parts[2];
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before. For "20000101" a is 1, y is 6799 and m is 10, and the result is
  // 2451545.
  long a = (14 - month) / 12;
  long y = year + 4800 - a;
  long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

std::string ntxNumberKey(std::string_view fieldText, std::size_t width, int decimals) {
  double value = fieldNumber(fieldText);
  char buffer[64];
  int n = std::snprintf(buffer, sizeof buffer, "%*.*f", static_cast<int>(width), decimals, value);
  std::string s;
  // A value that does not fit the width when formatted keeps the field's own text, padded with
  // blanks, so the key length holds in either case.
  if (n > 0 && static_cast<std::size_t>(n) == width)
    s.assign(buffer, width);
  else
    s = std::string(fieldText.substr(0, width)) + std::string(width - std::min(width, fieldText.size()), ' ');
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') s[i++] = '0';
  // The minus sign becomes a zero first, so it is complemented along with the digits. With width 7
  // and 2 decimals, 12.5 gives "0012.50" and -12.5 gives ",,+*.',". Complemented digits lie
  // between 0x23 and 0x2C, below "0", and a larger digit gives a smaller byte, so -20 sorts before
  // -10.
  if (i < s.size() && s[i] == '-') {
    s[i] = '0';
    for (char& c : s)
      if (c >= '0' && c <= '9') c = static_cast<char>(0x5C - c);
  }
  return s;
}

}  // namespace dbf
