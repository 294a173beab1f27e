/*
 * Converts between the stored bytes of a field and text, numbers, dates and memo block numbers.
 * Numbers are written by two routes that round half away from zero on decimal digits: numberText
 * starts from a double, and decimalField from text that already is decimal. Each has a quick path
 * and falls back to a slower one when the quick one cannot settle the result. parseNumber reads
 * such text back. There is no shared state; failures come back as false, 0, an empty string or the
 * ok flag.
 */
#include "dbf/field_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dbf/little_endian.h"

namespace dbf {

// Bytes from 0x80 up fail whether char is signed (negative, so below 0x20) or unsigned (above
// 0x7E). Control characters fail too, and empty text passes.
bool printableAscii(std::string_view text) {
  for (char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// Skips the conversion for printable ASCII, which relies on those characters having the same bytes
// in UTF-8 and in the code page; a single other character sends the whole text through fromUtf8.
std::string encodeText(std::string_view utf8, platform::CodePage codePage) {
  if (printableAscii(utf8)) return std::string(utf8);
  return platform::fromUtf8(utf8, codePage);
}

void decodeText(std::string_view bytes, platform::CodePage codePage, std::string& out) {
  if (printableAscii(bytes)) {
    out.assign(bytes);
  } else {
    out = platform::toUtf8(bytes, codePage);
  }
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kExactDigits = 15;  // decimal digits every double holds exactly

// The unsigned value of digits with decimals of them after the point, at least one before it.
std::size_t putScaled(uint64_t scaled, int decimals, char* out) {
  char reversed[24];
  std::size_t n = 0;
  // Digits come out lowest first; the do loop gives 0 one digit, and padding to decimals + 1
  // supplies the zero before the point. 5 with 2 decimals becomes 5, 0, 0 and is written backwards
  // as 0.05.
  do {
    reversed[n++] = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  } while (scaled != 0);
  while (n < static_cast<std::size_t>(decimals) + 1) reversed[n++] = '0';
  std::size_t length = 0;
  while (n > 0) {
    if (n == static_cast<std::size_t>(decimals)) out[length++] = '.';
    out[length++] = reversed[--n];
  }
  return length;
}

// The rounding of formatNumber on the shortest decimal text of value, exactly: digits of any length.
std::string roundedText(double value, int decimals) {
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return {};
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t dot = text.find('.');
  const std::string_view integerPart = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);

  const auto places = static_cast<std::size_t>(decimals);
  std::string digits(integerPart);
  // The first digit cut decides alone. 2.675 to 2 places has the text 2.675 and gives 2.68,
  // although the double itself lies slightly below 2.675.
  const bool roundUp = fraction.size() > places && fraction[places] >= '5';
  digits.append(fraction.substr(0, std::min(places, fraction.size())));
  digits.append(places - std::min(places, fraction.size()), '0');
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    // All digits were nines: 9.96 to 1 place goes from 99 to 00 to 100. The split below counts
    // places from the end, so it gives 10.0.
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  std::string result = digits.substr(0, digits.size() - places);
  if (places > 0) result += '.' + digits.substr(digits.size() - places);
  // Keeps -0.004 to 2 places from becoming -0.00.
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (negative && !zero) result.insert(result.begin(), '-');
  return result;
}

}  // namespace

// Returns the number of characters put into out, without a terminating NUL, or 0 for a value that
// is not finite, negative decimals or too little capacity; out is written only on success.
std::size_t numberText(double value, int decimals, char* out, std::size_t capacity) {
  if (!std::isfinite(value) || decimals < 0) return 0;
  if (decimals <= kExactDigits) {
    // value * 10^decimals rounded as a whole number. The shortest text of value lies within half a unit in
    // the last place of it, so the two round alike unless the product is close to a half; those go the
    // exact way below.
    const double scaled = std::fabs(value) * kPowersOfTen[decimals];
    if (scaled < 0x1p52) {
      const auto whole = static_cast<uint64_t>(scaled);
      const double rest = scaled - static_cast<double>(whole);
      // The margin grows with the product: for 2.675 x 100 it is about 3e-11, and the product lies
      // within that of 267.5, so it goes the exact way. From about 5e12 on the margin reaches 0.5
      // and no product passes.
      if (std::fabs(rest - 0.5) > (scaled + 1) * 1e-13) {
        const uint64_t rounded = whole + (rest > 0.5 ? 1 : 0);
        // putScaled does not check for room, so the text is built here first and measured against
        // capacity.
        char text[48];
        std::size_t length = 0;
        if (value < 0 && rounded != 0) text[length++] = '-';
        length += putScaled(rounded, decimals, text + length);
        if (length > capacity) return 0;
        std::memcpy(out, text, length);
        return length;
      }
    }
  }
  const std::string text = roundedText(value, decimals);
  if (text.empty() || text.size() > capacity) return 0;
  std::memcpy(out, text.data(), text.size());
  return text.size();
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a number, rounded half away from zero to places, into digits: whole and fraction are
// copied (the fraction cut or padded with zeros) and one is added at the last place when the cut digit is 5
// or more. Their count; a carry out of the first digit makes one more.
std::size_t roundedDigits(std::string_view whole, std::string_view fraction, std::size_t places, char* digits) {
  std::size_t n = 0;
  for (const char c : whole) digits[n++] = c;
  for (std::size_t k = 0; k < places; ++k) digits[n++] = k < fraction.size() ? fraction[k] : '0';
  if (fraction.size() <= places || fraction[places] < '5') return n;
  std::size_t k = n;
  while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
  if (k > 0) {
    ++digits[k - 1];
    return n;
  }
  for (k = n; k > 0; --k) digits[k] = digits[k - 1];
  digits[0] = '1';
  return n + 1;
}

// decimalField for the text it keeps: digits without a leading zero (a single zero before the point
// aside), then exactly places digits after "." or ",", no blanks or sign.
bool storedAsItIs(std::string_view text, std::size_t places, char* out, std::size_t width) {
  // For a text shorter than places + 1 the subtraction wraps, so text[point] may be read only
  // after the size checks in the condition below. With 12,50 and 2 places point is 2.
  const std::size_t point = places > 0 ? text.size() - places - 1 : text.size();
  if (text.empty() || text.size() > width || text.size() > kExactDigits + (places > 0 ? 1 : 0) ||
      text.size() < places + 1 || (places > 0 && text[point] != ',' && text[point] != '.') ||
      (text[0] == '0' && point != 1) || point == 0) {
    return false;
  }
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (k != point && !isDigit(text[k])) return false;
  }
  char* at = out + (width - text.size());
  std::memset(out, ' ', width - text.size());
  std::memcpy(at, text.data(), text.size());
  if (places > 0) at[point] = '.';
  return true;
}

// decimalField for any other text: its digits rounded to places.
bool roundedField(std::string_view text, std::size_t places, char* out, std::size_t width) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && (*p == ' ' || *p == '\0')) ++p;
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  const char* wholeStart = p;
  while (p != end && isDigit(*p)) ++p;
  const char* const wholeEnd = p;
  const char* fractionStart = p;
  if (p != end && (*p == '.' || *p == ',')) {
    fractionStart = ++p;
    while (p != end && isDigit(*p)) ++p;
  }
  const char* const fractionEnd = p;
  if ((wholeEnd - wholeStart) + (fractionEnd - fractionStart) > kExactDigits) return false;
  while (wholeStart != wholeEnd && *wholeStart == '0') ++wholeStart;

  // At most 15 whole digits, 15 places and one carry.
  char digits[2 * kExactDigits + 1];
  const std::string_view whole(wholeStart, static_cast<std::size_t>(wholeEnd - wholeStart));
  const std::string_view fraction(fractionStart, static_cast<std::size_t>(fractionEnd - fractionStart));
  const std::size_t n = roundedDigits(whole, fraction, places, digits);
  const std::size_t wholeDigits = n - places;
  bool zero = true;
  for (std::size_t k = 0; k < n && zero; ++k) zero = digits[k] == '0';
  const bool sign = negative && !zero;
  const std::size_t length = (sign ? 1 : 0) + std::max<std::size_t>(wholeDigits, 1) + (places > 0 ? places + 1 : 0);
  if (length > width) return false;
  char* at = out;
  for (const char* blanks = out + (width - length); at != blanks;) *at++ = ' ';
  if (sign) *at++ = '-';
  if (wholeDigits == 0) *at++ = '0';
  for (std::size_t k = 0; k < n; ++k) {
    if (k == wholeDigits) *at++ = '.';
    *at++ = digits[k];
  }
  return true;
}

}  // namespace

// Fills exactly width bytes, right-aligned, or returns false with out unchanged: for decimals
// outside 0 to 15, more than 15 digits in the text or a result wider than width.
bool decimalField(std::string_view text, int decimals, char* out, std::size_t width) {
  if (decimals < 0 || decimals > kExactDigits) return false;
  const auto places = static_cast<std::size_t>(decimals);
  return storedAsItIs(text, places, out, width) || roundedField(text, places, out, width);
}

// 3.14159 with width 8 and 2 decimals gives four blanks and 3.14. out keeps its old value on
// failure.
bool formatNumber(double value, int width, int decimals, std::string& out) {
  if (width <= 0) return false;
  std::string text(static_cast<std::size_t>(width), ' ');
  const std::size_t length = numberText(value, decimals, text.data(), text.size());
  if (length == 0) return false;
  out.assign(static_cast<std::size_t>(width) - length, ' ');
  out.append(text.data(), length);
  return true;
}

double parseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\0')) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t start = i;
  // Up to 15 digits make a whole number and a power of ten that a double holds exactly; their quotient is
  // the correctly rounded value.
  uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  bool separator = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      // Stops adding after 15 digits so that digits cannot overflow; count goes on and selects the
      // longer route below.
      digits = count < kExactDigits ? digits * 10 + static_cast<uint64_t>(c - '0') : digits;
      ++count;
      decimals += separator ? 1 : 0;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
    } else {
      break;
    }
  }
  if (count == 0) return 0;
  double result = 0;
  if (count <= kExactDigits) {
    // 12,50 gives 1250 / 100 = 12.5; decimals never exceeds count, so the index stays within the
    // table.
    result = static_cast<double>(digits) / kPowersOfTen[decimals];
  } else {
    std::string number(text.substr(start, i - start));
    std::replace(number.begin(), number.end(), ',', '.');
    std::from_chars(number.data(), number.data() + number.size(), result);
  }
  if (negative) result = -result;
  return result == 0 ? 0.0 : result;
}

bool isValidDate(std::string_view yyyymmdd) {
  if (yyyymmdd.size() != 8) return false;
  for (char c : yyyymmdd) {
    if (c < '0' || c > '9') return false;
  }
  auto number = [&](std::size_t pos, std::size_t len) {
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) v = v * 10 + (yyyymmdd[i] - '0');
    return v;
  };
  const int year = number(0, 4);
  const int month = number(4, 2);
  const int day = number(6, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool parseLogical(char stored) { return stored == 'T' || stored == 't' || stored == 'Y' || stored == 'y'; }

uint32_t decodeMemoPointer(std::string_view stored, bool binary, bool& ok) {
  ok = true;
  if (binary) {
    if (stored.size() < 4) {
      ok = false;
      return 0;
    }
    return readLe32(stored.data());
  }
  // Blanks (or NULs), the digits, and after them anything from a blank on.
  const auto blank = [](char c) { return c == ' ' || c == '\0'; };
  std::size_t i = 0;
  while (i < stored.size() && blank(stored[i])) ++i;
  uint64_t block = 0;
  for (; i < stored.size(); ++i) {
    // Characters below '0' wrap to large unsigned values, so one comparison rejects both sides.
    const unsigned digit = static_cast<unsigned char>(stored[i]) - unsigned{'0'};
    if (digit > 9) break;
    block = block * 10 + digit;
    // Tested after each digit, which keeps the 64-bit block from overflowing on long input.
    if (block > UINT32_MAX) {
      ok = false;
      return 0;
    }
  }
  // 12 followed by a blank and other bytes is accepted as 12, 12x is refused; all blanks give
  // block 0 with ok true.
  if (i < stored.size() && !blank(stored[i])) {
    ok = false;
    return 0;
  }
  return static_cast<uint32_t>(block);
}

std::string encodeMemoPointer(uint32_t block, std::size_t width, bool binary) {
  if (binary) {
    std::string bytes(width, '\0');
    if (width >= 4) writeLe32(bytes.data(), block);
    return bytes;
  }
  // Block 0 is stored as blanks, which decodeMemoPointer reads back as 0.
  if (block == 0) return std::string(width, ' ');
  std::string digits = std::to_string(block);
  if (digits.size() >= width) return digits.substr(digits.size() - width);
  return std::string(width - digits.size(), ' ') + digits;
}

double decodeInteger(std::string_view stored) {
  if (stored.size() < 4) return 0;
  // The cast restores the sign: four 0xFF bytes give -1.
  return static_cast<int32_t>(readLe32(stored.data()));
}

double decodeCurrency(std::string_view stored) {
  if (stored.size() < 8) return 0;
  const uint64_t bits = static_cast<uint64_t>(readLe32(stored.data())) |
                        (static_cast<uint64_t>(readLe32(stored.data() + 4)) << 32);
  // Stored in ten-thousandths: 12345 gives 1.2345.
  return static_cast<double>(static_cast<int64_t>(bits)) / 10000.0;
}

double decodeDouble(std::string_view stored) {
  if (stored.size() < 8) return 0;
  const uint64_t bits = static_cast<uint64_t>(readLe32(stored.data())) |
                        (static_cast<uint64_t>(readLe32(stored.data() + 4)) << 32);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Uses only the first 4 bytes, the day number; gives an empty string for short input, a day number
// of 0 or less, or a year outside 1 to 9999.
std::string decodeDateTimeDate(std::string_view stored) {
  if (stored.size() < 4) return "";
  const auto julian = static_cast<int32_t>(readLe32(stored.data()));
  if (julian <= 0) return "";
  // Julian day number to the Gregorian calendar (Fliegel and Van Flandern).
  int64_t l = static_cast<int64_t>(julian) + 68569;
  // Day 2451545 runs through as n = 68, l = 36465, i = 99, l = 337, j = 11 and comes out as
  // 20000101.
  const int64_t n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const int64_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const int64_t j = 80 * l / 2447;
  const int64_t day = l - 2447 * j / 80;
  // j counts months from March, so 11 and 12 are January and February of the next year; j / 11 is
  // 1 just for these.
  l = j / 11;
  const int64_t month = j + 2 - 12 * l;
  const int64_t year = 100 * (n - 49) + i + l;
  if (year < 1 || year > 9999) return "";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", static_cast<int>(year), static_cast<int>(month),
                static_cast<int>(day));
  return buffer;
}

}  // namespace dbf
