/*
 * Converts between the raw bytes at the start of a table and a DbfHeader. Reading takes two calls
 * on the same DbfHeader: parseDbfHeaderPrefix fills version, record count and lengths, and
 * parseDbfFields then relies on version to pick the descriptor layout and on headerLength to bound
 * the field table. Both report unusable bytes as Corrupt with the file name, and may leave the
 * DbfHeader partly filled. Writing goes the other way with the lengths and offsets the caller has
 * set; nothing is recomputed.
 */
#include "dbf/dbf_header.h"

#include <ctime>

#include "dbf/ascii.h"
#include "dbf/dbf_format.h"
#include "dbf/little_endian.h"

namespace dbf {

namespace {

// dBASE II (version 0x02): an 8-byte prefix, up to 32 field descriptors of 16 bytes, a terminator; the
// records start at byte 521.
constexpr std::size_t kDbase2PrefixSize = 8;
constexpr std::size_t kDbase2DescriptorSize = 16;
constexpr std::size_t kDbase2MaxFields = 32;
// 8 prefix bytes + 32 descriptors x 16 bytes + 1 terminator = 521, whatever the number of fields
// in use.
constexpr uint32_t kDbase2HeaderLength = 521;

Status corrupt(const std::string& file, const std::string& message) {
  return Status::error(StatusKind::Corrupt, file, message);
}

// Cuts the name at its first NUL before decoding, so bytes left behind the NUL do not get into it;
// without a NUL, find gives npos and all bytes count.
std::string fieldName(std::string_view raw, platform::CodePage codePage) {
  const std::size_t end = raw.find('\0');
  return platform::toUtf8(raw.substr(0, end), codePage);
}

// Keeps fields and offsets the same length: both grow together, and only after the checks. offset
// enters as the position of this field and leaves as that of the next, so from 1, lengths 10 and 8
// give offsets 1 and 11 and end at 19.
Status addField(const std::string& file, FieldDescriptor field, std::size_t& offset, DbfHeader& out) {
  field.type = upperAscii(field.type);
  if (field.name.empty()) return corrupt(file, "field " + std::to_string(out.fields.size() + 1) + " has no name");
  if (field.length == 0) return corrupt(file, "field " + field.name + " has length 0");
  out.offsets.push_back(offset);
  offset += static_cast<std::size_t>(field.length);
  out.fields.push_back(std::move(field));
  return Status::ok();
}

}  // namespace

Status parseDbfHeaderPrefix(std::string_view bytes, const std::string& file, DbfHeader& out) {
  if (bytes.empty()) return corrupt(file, "empty file");
  out = DbfHeader{};
  out.version = static_cast<uint8_t>(bytes[0]);
  if (out.version == format::kFoxBase) {
    if (bytes.size() < kDbase2PrefixSize) return corrupt(file, "file shorter than its header");
    out.recordCount = readLe16(bytes.data() + 1);
    out.month = static_cast<uint8_t>(bytes[3]);
    out.day = static_cast<uint8_t>(bytes[4]);
    out.year = static_cast<uint8_t>(bytes[5]);
    out.recordLength = readLe16(bytes.data() + 6);
    out.headerLength = kDbase2HeaderLength;
  } else {
    // Looks at the low three bits: 0x04 and 0x8C are refused, while 0x03, 0x30, 0x8B and 0xF5
    // pass.
    if ((out.version & 0x07) == 0x04) return corrupt(file, "dBASE 7 tables are not supported");
    if (bytes.size() < format::kHeaderSize) return corrupt(file, "file shorter than its header");
    out.year = static_cast<uint8_t>(bytes[format::kOffsetDate]);
    out.month = static_cast<uint8_t>(bytes[format::kOffsetDate + 1]);
    out.day = static_cast<uint8_t>(bytes[format::kOffsetDate + 2]);
    out.recordCount = readLe32(bytes.data() + format::kOffsetRecordCount);
    out.headerLength = readLe16(bytes.data() + format::kOffsetHeaderLength);
    out.recordLength = readLe16(bytes.data() + format::kOffsetRecordLength);
    out.tableFlags = static_cast<uint8_t>(bytes[format::kOffsetTableFlags]);
    out.codePageMark = static_cast<uint8_t>(bytes[format::kOffsetCodePage]);
    // 33 is the smallest header: the fixed 32 bytes and the terminator of an empty field table.
    if (out.headerLength < format::kHeaderSize + 1) {
      return corrupt(file, "header length " + std::to_string(out.headerLength) + " too small");
    }
  }
  if (out.recordLength == 0) return corrupt(file, "record length 0");
  return Status::ok();
}

Status parseDbfFields(std::string_view header, const std::string& file, platform::CodePage codePage, DbfHeader& out) {
  if (header.size() < out.headerLength) return corrupt(file, "file shorter than its header");
  // Bytes past the header are records; cutting them off keeps the loops from reading them as
  // descriptors.
  header = header.substr(0, out.headerLength);
  out.fields.clear();
  out.offsets.clear();
  std::size_t offset = 1;  // the delete flag comes first
  if (out.version == format::kFoxBase) {
    for (std::size_t pos = kDbase2PrefixSize;; pos += kDbase2DescriptorSize) {
      if (pos >= header.size() || header[pos] == format::kHeaderTerminator) break;
      // After 32 fields pos is 8 + 32 x 16 = 520, the last header byte, where only the terminator
      // is accepted.
      if (out.fields.size() == kDbase2MaxFields || pos + kDbase2DescriptorSize > header.size()) {
        return corrupt(file, "field table without terminator");
      }
      FieldDescriptor field;
      field.name = fieldName(header.substr(pos, format::kFieldNameSize), codePage);
      field.type = header[pos + 11];
      field.length = static_cast<uint8_t>(header[pos + 12]);
      field.decimals = static_cast<uint8_t>(header[pos + 15]);
      if (Status s = addField(file, std::move(field), offset, out); !s) return s;
    }
  } else {
    for (std::size_t pos = format::kHeaderSize;; pos += format::kFieldDescriptorSize) {
      if (pos >= header.size()) return corrupt(file, "field table without terminator");
      if (header[pos] == format::kHeaderTerminator) break;
      if (pos + format::kFieldDescriptorSize > header.size()) return corrupt(file, "field table without terminator");
      FieldDescriptor field;
      field.name = fieldName(header.substr(pos, format::kFieldNameSize), codePage);
      field.type = header[pos + format::kFieldOffsetType];
      field.length = static_cast<uint8_t>(header[pos + format::kFieldOffsetLength]);
      field.decimals = static_cast<uint8_t>(header[pos + format::kFieldOffsetDecimals]);
      if (upperAscii(field.type) == 'C') {
        // Character fields longer than 255 keep the high byte of their length in the decimals byte.
        field.length |= field.decimals << 8;
        // The byte now belongs to the length: a length byte of 44 and a decimals byte of 1 give 44
        // + 256 = 300.
        field.decimals = 0;
      }
      if (Status s = addField(file, std::move(field), offset, out); !s) return s;
    }
  }
  // offset is now 1 plus all field lengths. A longer record is accepted; a shorter one would let
  // field reads run past its end.
  if (offset > out.recordLength) {
    return corrupt(file, "fields need " + std::to_string(offset) + " bytes, record length is " +
                             std::to_string(out.recordLength));
  }
  return Status::ok();
}

// header.headerLength is written as given, so it must already match 32 + 32 x fields + 1, and
// offsets must have an entry per field when foxProDisplacement is set. Names have to fit their 11
// bytes, since the type byte is written over position 11 afterwards.
std::string encodeDbfHeader(const DbfHeader& header, bool foxProDisplacement) {
  std::string bytes(format::kHeaderSize, '\0');
  bytes[0] = static_cast<char>(header.version);
  bytes.replace(format::kOffsetDate, 7, encodeDateAndCount(header.year, header.month, header.day, header.recordCount));
  writeLe16(bytes.data() + format::kOffsetHeaderLength, static_cast<uint16_t>(header.headerLength));
  writeLe16(bytes.data() + format::kOffsetRecordLength, static_cast<uint16_t>(header.recordLength));
  bytes[format::kOffsetTableFlags] = static_cast<char>(header.tableFlags);
  bytes[format::kOffsetCodePage] = static_cast<char>(header.codePageMark);
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const FieldDescriptor& field = header.fields[i];
    std::string descriptor(format::kFieldDescriptorSize, '\0');
    descriptor.replace(0, field.name.size(), field.name);
    descriptor[format::kFieldOffsetType] = field.type;
    if (foxProDisplacement) {
      writeLe32(descriptor.data() + format::kFieldOffsetDisplacement, static_cast<uint32_t>(header.offsets[i]));
    }
    descriptor[format::kFieldOffsetLength] = static_cast<char>(field.length);
    descriptor[format::kFieldOffsetDecimals] = static_cast<char>(field.decimals);
    bytes += descriptor;
  }
  bytes += format::kHeaderTerminator;
  return bytes;
}

std::string encodeDateAndCount(uint8_t year, uint8_t month, uint8_t day, uint32_t recordCount) {
  std::string bytes(7, '\0');
  bytes[0] = static_cast<char>(year);
  bytes[1] = static_cast<char>(month);
  bytes[2] = static_cast<char>(day);
  writeLe32(bytes.data() + 3, recordCount);
  return bytes;
}

void todayForHeader(uint8_t& year, uint8_t& month, uint8_t& day) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  year = static_cast<uint8_t>(local.tm_year);  // years since 1900
  // tm_mon runs from 0 to 11, the header's month from 1 to 12.
  month = static_cast<uint8_t>(local.tm_mon + 1);
  day = static_cast<uint8_t>(local.tm_mday);
}

}  // namespace dbf
