// One block of a 01/96 norm file (common/norm/norm0196_format.md) as read (Windows-1252 bytes, CR LF
// included), with its fields cut at their columns: as text (UTF-8, blanks kept) or as a number (type "2"
// with two implied decimals). Columns beyond the block read as blanks. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

#include "common/norm/norm0196_format.h"
#include "common/strings/date.h"

namespace common::norm {

class Block0196 {
 public:
  explicit Block0196(std::string bytes) : m_bytes(std::move(bytes)) {}

  char kind() const { return m_bytes.empty() ? '\0' : m_bytes[0]; }
  // The block without its CR LF, UTF-8.
  std::string text() const;
  std::string text(const norm0196::Column& column) const { return text(column.first, column.length); }
  std::string text(const norm0196::Slots& slots, std::size_t slot, const norm0196::Column& field) const {
    return text(slots.column(slot, field), field.length);
  }
  // The numeric value; for type "2" divided by 100.
  double number(const norm0196::Column& column) const { return number(column.first, column); }
  double number(const norm0196::Slots& slots, std::size_t slot, const norm0196::Column& field) const {
    return number(slots.column(slot, field), field);
  }
  const std::string& bytes() const { return m_bytes; }

 private:
  std::string text(std::size_t first, std::size_t length) const;
  // The bytes of the field when it lies whole inside the block and is ASCII; empty otherwise.
  std::string_view asciiField(std::size_t first, std::size_t length) const;
  double number(std::size_t first, const norm0196::Column& column) const;

  std::string m_bytes;
};

// A supplier's article number as the catalogue knows it: a number beginning with "QOR" is the catalogue's own
// and loses those letters, padded with blanks to its width again; any other number stays as it is.
std::string withoutOwnPrefix(const std::string& number);

// A date field DDMMYYYY, each part read as a number the way val reads it ("1 " is 1); the empty date when the
// parts name no day.
Date blockDate(std::string_view ddmmyyyy);
// The same as a date field stores it: yyyymmdd, or "" for no day.
std::string compactBlockDate(std::string_view ddmmyyyy);

}  // namespace common::norm
