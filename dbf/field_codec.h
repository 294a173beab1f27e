// Values of single fields in a record image, to and from their stored bytes (dbf/dbf_format.md, "Fields").
// Pure functions; safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace dbf {

// UTF-8 text to the bytes of a code page and back, through platform/codepage.h; printable ASCII, the same
// in every code page, is copied directly.
bool printableAscii(std::string_view text);
std::string encodeText(std::string_view utf8, platform::CodePage codePage);
void decodeText(std::string_view bytes, platform::CodePage codePage, std::string& out);

// Types whose field holds a memo block number: M (memo), G (general), P (picture).
inline bool isMemoType(char type) { return type == 'M' || type == 'G' || type == 'P'; }

// The text of an N or F field: value rounded half away from zero to decimals places on its shortest decimal
// text (so 2.675 gives "2.68"), with "." and right-aligned in width. False when the value is not finite or
// its text is wider than width; out is then unchanged.
bool formatNumber(double value, int width, int decimals, std::string& out);
// The same text without the blanks before it, written to out: its length, or 0 when the value is not finite
// or its text is longer than capacity.
std::size_t numberText(double value, int decimals, char* out, std::size_t capacity);

// The width bytes putNumber stores in an N or F field for parseNumber(text), worked out on the digits of text
// without the double between: the same bytes. False when the number does not fit, has more digits than a
// double holds exactly (more than 15), or decimals is outside 0..15; out is then unchanged and the caller takes
// the way over the double.
bool decimalField(std::string_view text, int decimals, char* out, std::size_t width);

// The value of an N or F field's text: leading blanks, a sign, digits and one "." (or ","); reading stops at
// any other character. Blank or unreadable text (such as the overflow "****") gives 0.
double parseNumber(std::string_view text);

// True for eight digits that form a date of the Gregorian calendar (years 0001..9999).
bool isValidDate(std::string_view yyyymmdd);

// A logical field's byte: true for T, t, Y, y.
bool parseLogical(char stored);

// The block number in a memo field: ten ASCII digits (blank or 0 = no memo), or, for Visual FoxPro, four
// bytes little-endian. Sets ok to false when the text is not a number.
uint32_t decodeMemoPointer(std::string_view stored, bool binary, bool& ok);
// The stored form of a block number (0 = no memo) for a field of width bytes.
std::string encodeMemoPointer(uint32_t block, std::size_t width, bool binary);

// Visual FoxPro binary fields: I (int32), Y (currency: int64 in ten-thousandths), B (double), T (date part of
// a Julian day number and milliseconds) as "YYYYMMDD" or "".
double decodeInteger(std::string_view stored);
double decodeCurrency(std::string_view stored);
double decodeDouble(std::string_view stored);
std::string decodeDateTimeDate(std::string_view stored);

}  // namespace dbf
