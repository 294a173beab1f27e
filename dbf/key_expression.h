// The key expression of an index: field names joined by "+" (blanks around "+" allowed, names without
// regard to case). The key of a record is the concatenation of the raw bytes of its character fields at full
// width, compared bytewise. A single field of type N, F, D or L makes a key in the sortable form of the index
// file's family (KeyStyle); such fields cannot be joined with others. Memo fields cannot be indexed.
// Immutable once parsed; safe to share between threads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/field.h"
#include "dbf/index_hooks.h"
#include "dbf/status.h"

namespace dbf {

// How a non-character key is written: FoxPro CDX keeps numbers and dates as 8-byte sortable doubles,
// Clipper NTX as digit strings (negative numbers with complemented digits) and "YYYYMMDD".
enum class KeyStyle { Cdx, Ntx };

class KeyExpression {
 public:
  KeyExpression() = default;

  // Parses text against the table's structure. Invalid for an empty expression, an empty part, an unknown
  // field, a memo field, a non-character field joined with others, and a key longer than maxKeyLength.
  static Status parse(std::string_view text, const RecordSource& table, KeyStyle style, std::size_t maxKeyLength,
                      KeyExpression& out);

  const std::string& text() const { return m_text; }
  std::size_t length() const { return m_length; }
  // True when the key is text (its short keys are padded with blanks); false for binary CDX numbers and dates.
  bool isCharacter() const { return m_character; }
  // The byte that pads the key in compressed pages: a blank for text, 0 for binary keys.
  char padByte() const { return m_character ? ' ' : '\0'; }
  // Decimals of a single numeric field, 0 otherwise (the NTX header keeps them).
  int decimals() const { return m_decimals; }

  // The key of a record image. An image shorter than the record yields blanks for the missing bytes.
  std::string keyOf(std::string_view recordImage) const;
  // The same key written to out, which holds length() bytes.
  void keyInto(std::string_view recordImage, char* out) const;
  // Whether two record images have the same key; without building a key when the key's fields are equal.
  bool sameKey(std::string_view oldImage, std::string_view newImage) const;

 private:
  struct Part {
    std::size_t offset = 0;
    std::size_t width = 0;
    char type = 'C';
    int decimals = 0;
  };

  std::string m_text;
  std::vector<Part> m_parts;
  std::size_t m_length = 0;
  bool m_character = true;
  int m_decimals = 0;
  KeyStyle m_style = KeyStyle::Cdx;
};

// The sortable 8-byte CDX form of a number: big-endian IEEE double with the sign bit set for values >= 0 and
// every bit inverted for negative values.
std::string cdxNumberKey(double value);
// The Julian day number of a "YYYYMMDD" date, 0 for a blank or unreadable one.
long julianDay(std::string_view yyyymmdd);
// The NTX form of a numeric field's text: right-aligned at the field's width and decimals, leading blanks as
// "0", negative numbers with every digit d written as 0x5C - d so they sort below the positive ones.
std::string ntxNumberKey(std::string_view fieldText, std::size_t width, int decimals);

}  // namespace dbf
