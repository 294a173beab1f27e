// Whole-table operations of a Table: zap and appending the records of another table (pack: table_pack.cpp).
#include <cerrno>
#include <system_error>

#include "dbf/dbf_format.h"
#include "dbf/field_codec.h"
#include "dbf/memo_file.h"
#include "dbf/table.h"
#include "platform/codepage.h"
#include "platform/file_handle.h"

namespace dbf {

namespace {

// Only spaces are cut, not tabs. "ab  " has its last non-space at 1, so erasing starts at 2 and
// leaves "ab"; a text of spaces alone finds none and is erased from 0.
std::string trimRight(std::string text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// An all-space or empty text returns early, since substr() must not be given npos as its start. "
// ab " starts at 2, and trimRight() then takes the trailing space.
std::string trimBoth(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return trimRight(text.substr(begin));
}

}  // namespace

Status Table::zap() {
  if (Status s = checkExclusive(); !s) return s;
  // The shortcut touches no file, so it is limited to tables without a memo file or orders: those
  // would have to be emptied as well, which only zapFiles() does.
  if (m_zapped && !m_memo && m_orders.empty()) {
    // The records appended since the last zap never reached the file: dropping them is the whole zap.
    m_batch.clear();
    m_appended = false;
    m_count = m_diskCount;
    m_cacheCount = 0;
    setEof();
    m_bof = true;
    return Status::ok();
  }
  if (Status s = flush(); !s) return s;
  if (Status s = beginOrderChanges(); !s) return s;
  // From beginOrderChanges() on, success and failure both leave through endOrderChanges(), which
  // is handed the status so that the change is closed either way.
  if (Status s = zapFiles(); !s) return endOrderChanges(s);
  setEof();
  m_bof = true;
  return endOrderChanges(Status::ok());
}

Status Table::zapFiles() {
  // The file is cut right behind the header, and the end-of-file byte goes where the first record
  // would start.
  if (!m_file->truncate(m_headerLength) || !m_file->writeAt(m_headerLength, std::string(1, format::kEndOfFile))) {
    return ioError(m_file->error());
  }
  if (Status s = writeDateAndCount(0); !s) return s;
  // The counts in memory follow only once the header has been written with 0. The cache count is
  // cleared too, so that no record read before the zap is served from it.
  m_diskCount = m_count = 0;
  m_cacheCount = 0;
  m_changed = true;
  m_zapped = true;
  if (m_memo) {
    if (Status s = m_memo->reset(); !s) return s;
  }
  for (auto& order : m_orders) {
    if (Status s = order->tableRebuilt(); !s) return s;
  }
  return Status::ok();
}

// Reads one source field as UTF-8 text and writes it, in the form the target type needs, into the
// caller's image; m_image is not touched. Only a number that does not fit is refused here: longer
// text is cut to the width, and an invalid date becomes blank.
Status Table::convertField(Table& source, const std::string& sourceImage, std::size_t sourceField,
                           std::size_t field, std::string& image) {
  const FieldDescriptor& from = source.m_structure[sourceField];
  const FieldDescriptor& to = m_structure[field];
  const auto width = static_cast<std::size_t>(to.length);
  std::string text;  // UTF-8 value of the source field
  if (Status s = source.readText(sourceImage, sourceField, text); !s) return s;
  std::string out;

  switch (to.type) {
    case 'C':
      out = encodeText(from.type == 'C' ? text : trimBoth(text), m_options.codePage);
      out.resize(width, ' ');
      break;
    case 'N':
    case 'F': {
      double value = 0;
      // A source field that gives no number directly is parsed from its text, so "  12 " in a
      // character field becomes 12.
      if (!source.readNumber(sourceImage, sourceField, value)) {
        value = parseNumber(trimBoth(text));
      }
      // Tested on the text, not the value, so an empty source stays blank instead of turning into
      // 0.
      if (trimBoth(text).empty()) {
        out.assign(width, ' ');
      } else if (!formatNumber(value, to.length, to.decimals, out)) {
        return Status::error(StatusKind::Invalid, m_path.string(),
                             std::string("value ") + trimBoth(text) + " of field " + from.name + " does not fit field " + to.name);
      }
      break;
    }
    case 'D': {
      std::string date;
      if (!source.readDate(sourceImage, sourceField, date)) date = trimBoth(text);
      out = isValidDate(date) ? date : std::string(width, ' ');
      break;
    }
    case 'L': {
      const std::string value = trimBoth(text);
      const char c = value.empty() ? ' ' : value[0];
      // Three results are possible: what parseLogical() accepts gives T, a first letter F or N in
      // either case gives F, and anything else, an empty value included, stays blank.
      out.assign(1, parseLogical(c) ? 'T' : (c == 'F' || c == 'f' || c == 'N' || c == 'n') ? 'F' : ' ');
      break;
    }
    case 'M': {
      // Trailing spaces of a character field are only padding to its fixed width and are kept out
      // of the memo; text from other types goes in whole.
      const std::string raw = encodeText(from.type == 'C' ? trimRight(text) : text, m_options.codePage);
      // A fresh record: no old memo to reuse.
      image.replace(m_offsets[field], width, encodeMemoPointer(0, width, m_binaryMemoPointers));
      // Returns here because storeMemo() works on the image itself; the replace below would
      // overwrite the pointer with an empty out.
      return storeMemo(image, field, raw);
    }
    default:
      return Status::ok();  // other types stay blank
  }
  image.replace(m_offsets[field], width, out);
  return Status::ok();
}

Status Table::appendFrom(Table& source) {
  std::vector<int> partner;
  if (Status s = prepareAppendFrom(source, partner); !s) return s;
  // Taken after prepareAppendFrom(), whose flush of the source lets its pending records be
  // counted.
  const uint32_t count = source.recordCount();
  std::string sourceImage;
  for (uint32_t r = 1; r <= count; ++r) {
    if (Status s = source.readImage(r, sourceImage, true); !s) return s;
    // The first failure ends the copy; records already appended are not taken back.
    if (Status s = appendConverted(source, partner, sourceImage, r); !s) return s;
  }
  return flush();
}

Status Table::appendFrom(Table& source, std::span<const uint32_t> records, std::vector<uint32_t>& notCopied) {
  std::vector<int> partner;
  if (Status s = prepareAppendFrom(source, partner); !s) return s;
  const uint32_t count = source.recordCount();
  std::string sourceImage;
  for (const uint32_t r : records) {
    // A number outside 1..count ends the whole call and is not put in notCopied. Numbers are taken
    // in the order given, and a repeated one is appended again.
    if (r < 1 || r > count) {
      return Status::error(StatusKind::Invalid, source.m_path.string(), "no record " + std::to_string(r));
    }
    if (Status s = source.readImage(r, sourceImage, true); !s) return s;
    const Status s = appendConverted(source, partner, sourceImage, r);
    if (s.kind() == StatusKind::Invalid || s.kind() == StatusKind::Corrupt) {
      notCopied.push_back(r);  // a value that does not fit, a broken memo: this record stays out, the rest go on
    } else if (!s) {
      return s;
    }
  }
  return flush();
}

Status Table::prepareAppendFrom(Table& source, std::vector<int>& partner) {
  if (Status s = checkWritable(); !s) return s;
  if (Status s = source.checkOpen(); !s) return s;
  // Refused because the source would grow while its records are being read.
  if (&source == this) return Status::error(StatusKind::Invalid, m_path.string(), "cannot append a table to itself");
  if (Status s = source.flush(); !s) return s;
  // Partners by name, without regard to case.
  partner.assign(m_structure.size(), -1);
  // With target fields NAME, CITY and source fields CITY, ZIP, partner becomes -1, 0: NAME stays
  // blank and CITY is read from source field 0.
  for (std::size_t f = 0; f < m_structure.size(); ++f) partner[f] = source.fieldIndex(m_structure[f].name);
  return Status::ok();
}

Status Table::appendConverted(Table& source, const std::vector<int>& partner, const std::string& sourceImage,
                              uint32_t recno) {
  // A source of the same fields in the same order and the same code page gives its record's bytes as they
  // are; only its memos are copied into this table's memo file.
  const bool sameLayout = m_structure == source.m_structure && m_options.codePage == source.m_options.codePage;
  // The record is built in a local image, and appendBlank() runs only after every field has
  // converted. A value that does not fit therefore adds no half-filled record, which lets the list
  // form of appendFrom() go on with the next one.
  std::string image = sameLayout ? sourceImage : blankRecord();
  // Any mark other than the deleted one is written as active.
  image[0] = sourceImage[0] == format::kDeleted ? format::kDeleted : format::kActive;
  for (std::size_t f = 0; f < m_structure.size(); ++f) {
    if (partner[f] < 0 || (sameLayout && !isMemoType(m_structure[f].type))) continue;
    if (Status s = convertField(source, sourceImage, static_cast<std::size_t>(partner[f]), f, image); !s) {
      return Status::error(s.kind(), s.file(), "record " + std::to_string(recno) + ": " + s.message(), s.osError());
    }
  }
  if (Status s = appendBlank(); !s) return s;
  // Set after appendBlank(), so the converted bytes replace the blank record; m_dirty marks them
  // as still to be written.
  m_image = image;
  m_dirty = true;
  return Status::ok();
}

}  // namespace dbf
