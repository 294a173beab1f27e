// The header of a .DBF file: version byte, record count, lengths and field descriptors (dbf/dbf_format.md).
// parseDbfHeader reads what other programs wrote (dBASE II to Visual FoxPro); encodeDbfHeader writes the
// dBASE III / FoxPro 2.x form. Pure functions; safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/field.h"
#include "dbf/status.h"
#include "platform/codepage.h"

namespace dbf {

struct DbfHeader {
  uint8_t version = 0;
  uint8_t year = 0;  // year - 1900
  uint8_t month = 1;
  uint8_t day = 1;
  uint32_t recordCount = 0;
  uint32_t headerLength = 0;  // where the first record starts
  uint32_t recordLength = 0;  // delete flag included
  uint8_t tableFlags = 0;
  uint8_t codePageMark = 0;
  Structure fields;
  std::vector<std::size_t> offsets;  // of each field in the record image (the delete flag is at 0)
};

// The number of bytes the fixed part of a header takes before the field table can be read: 32 (8 for
// dBASE II). The whole header is headerLength bytes.
constexpr std::size_t kMinimumHeaderPrefix = 32;

// Reads the fixed part: version, date, count and lengths. bytes holds at least the first 32 bytes of the
// file (or all of it when shorter). Corrupt when the lengths cannot be right.
Status parseDbfHeaderPrefix(std::string_view bytes, const std::string& file, DbfHeader& out);

// Reads the field table from the whole header (headerLength bytes, parseDbfHeaderPrefix first). Field names
// are decoded from codePage. Corrupt when the field table has no terminator, a field is empty, or the fields
// need more than the record length.
Status parseDbfFields(std::string_view header, const std::string& file, platform::CodePage codePage, DbfHeader& out);

// The header bytes for a new table (dBASE III / FoxPro 2.x form): 32 + 32 x fields + 1 bytes. Field names
// must be ASCII. FoxPro tables (foxProDisplacement) also get each field's offset in its descriptor.
std::string encodeDbfHeader(const DbfHeader& header, bool foxProDisplacement);

// Bytes 1..7 of the header: the update date and the record count, written together after appends.
std::string encodeDateAndCount(uint8_t year, uint8_t month, uint8_t day, uint32_t recordCount);

// Today's date in header form.
void todayForHeader(uint8_t& year, uint8_t& month, uint8_t& day);

}  // namespace dbf
