// Typed reading and writing of the fields of a Table's current record.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "dbf/dbf_format.h"
#include "dbf/field_codec.h"
#include "dbf/memo_file.h"
#include "dbf/table.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

namespace dbf {

namespace {

// std::to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale: 0.1 becomes "0.1" and 3.0 becomes "3". An empty string comes back if the
// conversion fails.
std::string numberToText(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// An empty view counts as blank too. Blanks are the only filler recognised here, so a field of
// zero bytes is not blank.
bool isBlank(std::string_view bytes) { return bytes.find_first_not_of(' ') == std::string_view::npos; }

// Writes bytes into the width bytes at offset of image, cut or padded with blanks; true when they changed.
bool storePadded(std::string& image, std::size_t offset, std::size_t width, std::string_view bytes) {
  // Longer input is cut without an error: "ABCDE" into a width of 3 gives n = 3, and the tail to
  // be checked for blanks is then empty, which all_of accepts.
  const std::size_t n = std::min(bytes.size(), width);
  char* at = image.data() + offset;
  // An empty view may have no data pointer at all: nothing of it is compared or copied.
  if ((n == 0 || std::memcmp(at, bytes.data(), n) == 0) &&
      std::all_of(at + n, at + width, [](char c) { return c == ' '; })) {
    // The image already holds these bytes and their padding, so storeField can leave m_dirty
    // alone.
    return false;
  }
  if (n > 0) std::memcpy(at, bytes.data(), n);
  std::memset(at + n, ' ', width - n);
  return true;
}

// The first width characters of utf8 encoded as encodeText does; their number.
std::size_t encodePrefix(std::string_view utf8, platform::CodePage codePage, char* out, std::size_t width) {
  // Each pass of the loop below turns characters into one byte apiece, so n counts both characters
  // and bytes, and the limit of width never splits a character. The shortcuts inside the loop hold
  // for Windows-1252 alone; other code pages go character by character.
  const bool asciiKept = codePage == platform::CodePage::Windows1252;
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < utf8.size() && n < width;) {
    if (asciiKept) {
      // The view is clipped to width - n bytes, so the run found in it cannot overflow out.
      const std::size_t run = platform::asciiPrefix(utf8.substr(pos, width - n));
      if (run > 0) {
        std::memcpy(out + n, utf8.data() + pos, run);
        n += run;
        pos += run;
        continue;
      }
      // U+00A0..U+00FF are the same bytes in Windows-1252.
      const auto lead = static_cast<unsigned char>(utf8[pos]);
      // Lead bytes C2 and C3 start the two-byte sequences for U+0080 to U+00FF. "é" is C3 A9: (3
      // << 6) | 0x29 = 0xE9, which is also its byte in Windows-1252. The test on pos + 1 keeps a
      // lead byte at the very end of the text from reading past it.
      if ((lead == 0xC2 || lead == 0xC3) && pos + 1 < utf8.size()) {
        const auto next = static_cast<unsigned char>(utf8[pos + 1]);
        const unsigned cp = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
        // U+0080 to U+009F are left out because Windows-1252 puts other characters at those bytes.
        // They go to the general path below, as does a lead byte without a proper continuation
        // byte.
        if ((next & 0xC0) == 0x80 && cp >= 0xA0) {
          out[n++] = static_cast<char>(cp);
          pos += 2;
          continue;
        }
      }
    }
    // decodeUtf8 moves pos past the character it read; nothing else on this path advances it, so
    // the loop depends on that to end.
    const char32_t c = platform::decodeUtf8(utf8, pos);
    const int b = platform::encodeChar(c, codePage);
    // A negative result means the code page has no byte for the character. bestFit then supplies
    // one, so that every character still fills exactly one position.
    out[n++] = static_cast<char>(b >= 0 ? b : platform::bestFit(c));
  }
  return n;
}

// The width bytes of a C field from UTF-8 text into out: cut to the width, padded with blanks.
void textField(std::string_view utf8, platform::CodePage codePage, char* out, std::size_t width) {
  // Windows-1252 skips the printable ASCII test because encodePrefix copies ASCII runs itself. For
  // the other code pages the test spares plain text the conversion of every character.
  std::size_t n = 0;
  if (codePage != platform::CodePage::Windows1252 && printableAscii(utf8)) {
    n = std::min(utf8.size(), width);
    if (n > 0) std::memcpy(out, utf8.data(), n);
  } else {
    n = encodePrefix(utf8, codePage, out, width);
  }
  // Both branches leave n at most width, so the subtraction cannot wrap. "AB" in a width of 5 gets
  // three blanks.
  std::memset(out + n, ' ', width - n);
}

// A C field's bytes from UTF-8 text into the image; true when they changed.
bool storeText(std::string& image, std::size_t offset, std::size_t width, std::string_view utf8,
               platform::CodePage codePage) {
  // The field is built in full before the image is touched, since only the encoded bytes can be
  // compared with what is stored. Widths up to 256 stay on the stack; wider ones use large, which
  // has to live as long as bytes points into it.
  char local[256];
  std::string large;
  char* bytes = local;
  if (width > sizeof local) {
    large.resize(width);
    bytes = large.data();
  }
  textField(utf8, codePage, bytes, width);
  char* at = image.data() + offset;
  // The padding takes part in the comparison, so "AB" put over a stored "AB   " counts as
  // unchanged.
  if (std::memcmp(at, bytes, width) == 0) return false;
  std::memcpy(at, bytes, width);
  return true;
}

// An N or F field's bytes from a decimal text by decimalField; false when that cannot make them (the caller
// then takes the way over the double). changed tells whether they changed.
bool storeDecimal(std::string& image, std::size_t offset, const FieldDescriptor& f, std::string_view text,
                  bool& changed) {
  // The digits are made in a separate buffer, so a refusal by decimalField leaves the image as it
  // was. In that case changed is not set either, and the caller must look at the return value
  // first.
  char stored[256];
  const auto width = std::min(sizeof stored, static_cast<std::size_t>(f.length));
  if (!decimalField(text, f.decimals, stored, width)) return false;
  char* at = image.data() + offset;
  changed = std::memcmp(at, stored, width) != 0;
  if (changed) std::memcpy(at, stored, width);
  return true;
}

}  // namespace

// --- Reading -------------------------------------------------------------------------------------------

Status Table::readText(const std::string& image, std::size_t field, std::string& out) const {
  // The index is not checked here; the public getters do that before calling. The record image is
  // a parameter, so the same code can read from an image other than m_image. Types without a case
  // of their own, among them C, N, F, D and L, give their stored bytes decoded from the code page,
  // without a detour over a double.
  const FieldDescriptor& f = m_structure[field];
  const std::string_view stored(image.data() + m_offsets[field], static_cast<std::size_t>(f.length));
  switch (f.type) {
    case 'M':
    case 'G':
    case 'P': {
      std::string raw;
      // A failed memo read returns before out is touched.
      if (Status s = readMemo(image, field, raw); !s) return s;
      decodeText(raw, m_options.codePage, out);
      return Status::ok();
    }
    case 'I':
      out = numberToText(decodeInteger(stored));
      return Status::ok();
    case 'Y':
      out = numberToText(decodeCurrency(stored));
      return Status::ok();
    case 'B':
      // The type B has two meanings: a binary double in tables with binary memo pointers,
      // otherwise bytes that are shown as text. readNumber makes the same distinction and refuses
      // the second kind.
      if (m_binaryMemoPointers) {
        out = numberToText(decodeDouble(stored));
      } else {
        decodeText(stored, m_options.codePage, out);
      }
      return Status::ok();
    case 'T':
      out = decodeDateTimeDate(stored);
      return Status::ok();
    default:
      decodeText(stored, m_options.codePage, out);
      return Status::ok();
  }
}

// N and F hold their number as text and are parsed; I, Y and the binary B are decoded from their
// bytes. On a refusal out keeps its old value. As in readText, the caller has checked the index.
Status Table::readNumber(const std::string& image, std::size_t field, double& out) const {
  const FieldDescriptor& f = m_structure[field];
  const std::string_view stored(image.data() + m_offsets[field], static_cast<std::size_t>(f.length));
  switch (f.type) {
    case 'N':
    case 'F':
      out = parseNumber(stored);
      return Status::ok();
    case 'I':
      out = decodeInteger(stored);
      return Status::ok();
    case 'Y':
      out = decodeCurrency(stored);
      return Status::ok();
    case 'B':
      if (m_binaryMemoPointers) {
        out = decodeDouble(stored);
        return Status::ok();
      }
      // Without binary memo pointers a B field holds no double, so it shares the refusal below
      // with the types that are not numeric.
      break;
    default:
      break;
  }
  return Status::error(StatusKind::Invalid, m_path.string(), "field " + f.name + " is not numeric");
}

Status Table::readDate(const std::string& image, std::size_t field, std::string& out) const {
  const FieldDescriptor& f = m_structure[field];
  const std::string_view stored(image.data() + m_offsets[field], static_cast<std::size_t>(f.length));
  if (f.type == 'T') {
    out = decodeDateTimeDate(stored);
    return Status::ok();
  }
  if (f.type != 'D') return Status::error(StatusKind::Invalid, m_path.string(), "field " + f.name + " is not a date");
  // Blanks and eight zeros both stand for no date and give an empty string. Other contents are
  // passed on as stored, without a check that they form a valid date.
  out = isBlank(stored) || stored == "00000000" ? std::string() : std::string(stored);
  return Status::ok();
}

// raw is cleared first, so a bad pointer or an empty memo cannot leave the text of an earlier call
// in it.
Status Table::readMemo(const std::string& image, std::size_t field, std::string& raw) const {
  raw.clear();
  const FieldDescriptor& f = m_structure[field];
  const std::string_view stored(image.data() + m_offsets[field], static_cast<std::size_t>(f.length));
  bool ok = true;
  const uint32_t block = decodeMemoPointer(stored, m_binaryMemoPointers, ok);
  if (!ok) return corrupt("field " + f.name + " holds no memo pointer");
  // Block 0 means that the record has no memo. This is a normal empty result, and the memo file is
  // not asked.
  if (block == 0) return Status::ok();
  return m_memo->read(block, raw);
}

Status Table::getString(std::size_t field, std::string& out) const {
  if (Status s = checkOpen(); !s) return s;
  // The index has to be checked before readText, which uses it on m_structure and m_offsets
  // directly. The other getters by index keep the same order: open table, valid index, then type.
  if (field >= m_structure.size()) return Status::error(StatusKind::Invalid, m_path.string(), "no such field");
  return readText(m_image, field, out);
}

// Gives the bytes without decoding them from the code page. A C field comes at its full width,
// with its trailing blanks.
Status Table::getBytes(std::size_t field, std::string& out) const {
  if (Status s = checkOpen(); !s) return s;
  if (field >= m_structure.size()) return Status::error(StatusKind::Invalid, m_path.string(), "no such field");
  const FieldDescriptor& f = m_structure[field];
  if (f.type == 'M') return readMemo(m_image, field, out);
  if (f.type != 'C') {
    return Status::error(StatusKind::Invalid, m_path.string(), "field " + f.name + " is not a character or memo field");
  }
  out.assign(m_image, m_offsets[field], static_cast<std::size_t>(f.length));
  return Status::ok();
}

// Avoids a copy where it can. For a C field out points straight into m_image, so it holds only
// until the record image changes. For a memo, view also receives scratch, so the caller should
// keep scratch alive and unchanged while using out.
Status Table::getBytes(std::size_t field, std::string_view& out, std::string& scratch) const {
  out = {};
  if (Status s = checkOpen(); !s) return s;
  if (field >= m_structure.size()) return Status::error(StatusKind::Invalid, m_path.string(), "no such field");
  const FieldDescriptor& f = m_structure[field];
  const std::string_view stored(m_image.data() + m_offsets[field], static_cast<std::size_t>(f.length));
  if (f.type == 'C') {
    out = stored;
    return Status::ok();
  }
  // Neither C nor M can reach this call, so the other getBytes serves here only to make the error;
  // out stays empty.
  if (f.type != 'M') return getBytes(field, scratch);
  bool ok = true;
  const uint32_t block = decodeMemoPointer(stored, m_binaryMemoPointers, ok);
  if (!ok) return corrupt("field " + f.name + " holds no memo pointer");
  return block == 0 ? Status::ok() : m_memo->view(block, out, scratch);
}

Status Table::getNumber(std::size_t field, double& out) const {
  if (Status s = checkOpen(); !s) return s;
  if (field >= m_structure.size()) return Status::error(StatusKind::Invalid, m_path.string(), "no such field");
  return readNumber(m_image, field, out);
}

Status Table::getDate(std::size_t field, std::string& out) const {
  if (Status s = checkOpen(); !s) return s;
  if (field >= m_structure.size()) return Status::error(StatusKind::Invalid, m_path.string(), "no such field");
  return readDate(m_image, field, out);
}

Status Table::getLogical(std::size_t field, bool& out) const {
  if (Status s = checkOpen(); !s) return s;
  if (field >= m_structure.size()) return Status::error(StatusKind::Invalid, m_path.string(), "no such field");
  const FieldDescriptor& f = m_structure[field];
  if (f.type != 'L') return Status::error(StatusKind::Invalid, m_path.string(), "field " + f.name + " is not logical");
  // Only the first byte of the field is looked at.
  out = parseLogical(m_image[m_offsets[field]]);
  return Status::ok();
}

Status Table::getMemo(std::size_t field, std::string& out) const {
  if (Status s = checkOpen(); !s) return s;
  if (field >= m_structure.size()) return Status::error(StatusKind::Invalid, m_path.string(), "no such field");
  const FieldDescriptor& f = m_structure[field];
  if (f.type != 'M' && f.type != 'G' && f.type != 'P') {
    return Status::error(StatusKind::Invalid, m_path.string(), "field " + f.name + " is not a memo");
  }
  // For the three types let through above, readText takes its memo branch, so the text arrives
  // decoded from the code page.
  return readText(m_image, field, out);
}

// The getters by name look up the index and hand over to their counterparts by index, which make
// the remaining checks. If the name is not found, its error is returned and out is untouched.
Status Table::getString(std::string_view field, std::string& out) const {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return getString(i, out);
}

Status Table::getNumber(std::string_view field, double& out) const {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return getNumber(i, out);
}

Status Table::getDate(std::string_view field, std::string& out) const {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return getDate(i, out);
}

Status Table::getLogical(std::string_view field, bool& out) const {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return getLogical(i, out);
}

Status Table::getMemo(std::string_view field, std::string& out) const {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return getMemo(i, out);
}

// --- Writing -------------------------------------------------------------------------------------------

Status Table::checkPut(std::size_t field, std::initializer_list<char> types) const {
  // The usual case is settled by one combined test. If it fails, the checks below run again one at
  // a time to find the reason: not writable, unknown field, no current record, wrong type. The
  // index is tested before m_structure is used with it, here and for the last message.
  if (m_file && !m_options.readOnly && field < m_structure.size() && !m_eof) {
    for (char t : types) {
      if (m_structure[field].type == t) return Status::ok();
    }
  }
  if (Status s = checkWritable(); !s) return s;
  if (field >= m_structure.size()) return Status::error(StatusKind::Invalid, m_path.string(), "no such field");
  if (m_eof) return Status::error(StatusKind::Invalid, m_path.string(), "no current record (end of file)");
  return Status::error(StatusKind::Invalid, m_path.string(),
                       "field " + m_structure[field].name + " of type " + std::string(1, m_structure[field].type) +
                           " cannot take this value");
}

Status Table::storeField(std::size_t field, std::string_view stored) {
  // m_dirty is set only when bytes really differ, so putting the same value again does not mark
  // the record as changed.
  if (storePadded(m_image, m_offsets[field], static_cast<std::size_t>(m_structure[field].length), stored)) {
    m_dirty = true;
  }
  return Status::ok();
}

Status Table::storeMemo(std::string& image, std::size_t field, std::string_view raw) {
  const auto width = static_cast<std::size_t>(m_structure[field].length);
  uint32_t block = 0;
  // An empty memo takes no block and is stored as pointer 0, which readMemo turns back into an
  // empty text.
  if (!raw.empty()) {
    if (Status s = m_memo->write(raw, !m_options.exclusive, block); !s) return s;
  }
  // The pointer goes into the image only after the memo was written, so a failed write leaves the
  // old pointer in place. The new text must be exactly width bytes long, or the fields behind it
  // would shift. Marking the record dirty is left to putMemo.
  image.replace(m_offsets[field], width, encodeMemoPointer(block, width, m_binaryMemoPointers));
  return Status::ok();
}

Status Table::putString(std::size_t field, std::string_view text) {
  if (Status s = checkPut(field, {'C', 'M'}); !s) return s;
  // An M field holds only a pointer in the record, so its text has to go through putMemo.
  if (m_structure[field].type == 'M') return putMemo(field, text);
  storeTextField(field, text);
  return Status::ok();
}

Status Table::putStrings(std::span<const FieldText> fields) {
  for (const FieldText& f : fields) {
    // The first refused field ends the call, but the fields stored before it keep their new
    // values. putFields differs: it carries on after an error.
    if (Status s = checkPut(f.field, {'C'}); !s) return s;
    storeTextField(f.field, f.text);
  }
  return Status::ok();
}

// Expects a checked index of a C field and a current writable record: putString and putStrings
// ensure this with checkPut, putFields with its own tests.
inline void Table::storeTextField(std::size_t field, std::string_view text) {
  const auto width = static_cast<std::size_t>(m_structure[field].length);
  if (m_appended) {
    // An appended record not yet written goes out whole: no comparing.
    textField(text, m_options.codePage, m_image.data() + m_offsets[field], width);
    m_dirty = true;
  } else if (storeText(m_image, m_offsets[field], width, text, m_options.codePage)) {
    m_dirty = true;
  }
}

// The bytes are stored as given, without encoding from UTF-8; they are still cut or padded to the
// field's width.
Status Table::putBytes(std::size_t field, std::string_view bytes) {
  if (Status s = checkPut(field, {'C'}); !s) return s;
  return storeField(field, bytes);
}

Status Table::putNumber(std::size_t field, double value) {
  if (Status s = checkPut(field, {'N', 'F'}); !s) return s;
  const FieldDescriptor& f = m_structure[field];
  // Right-aligned in the field's width (at most 255 bytes).
  char stored[256];
  const auto width = std::min(sizeof stored, static_cast<std::size_t>(f.length));
  // numberText writes at the start of the buffer and reports 0 when the value cannot be shown in
  // this width with these decimals. The field then keeps its old contents.
  const std::size_t length = numberText(value, f.decimals, stored, width);
  if (length == 0) {
    return Status::error(StatusKind::Invalid, m_path.string(),
                         "value " + numberToText(value) + " does not fit field " + f.name + " (" +
                             std::to_string(f.length) + "," + std::to_string(f.decimals) + ")");
  }
  // Source and target may overlap, hence memmove, and the blanks must come after the move or they
  // would overwrite digits. With width 8, "12.50" moves from position 0 to 3, and positions 0 to 2
  // become blanks.
  std::memmove(stored + width - length, stored, length);
  std::memset(stored, ' ', width - length);
  return storeField(field, std::string_view(stored, width));
}

Status Table::putDecimal(std::size_t field, std::string_view text) {
  if (Status s = checkPut(field, {'N', 'F'}); !s) return s;
  // The text is first stored directly as decimal digits. Only when that is not possible does it go
  // through a double, where putNumber rounds or refuses it.
  return storeDecimalField(field, text) ? Status::ok() : putNumber(field, parseNumber(text));
}

// False is not yet an error: it tells the caller to try putNumber. The field must already be known
// to be N or F.
inline bool Table::storeDecimalField(std::size_t field, std::string_view text) {
  const FieldDescriptor& f = m_structure[field];
  if (m_appended) {
    // An appended record not yet written goes out whole: no comparing. decimalField writes only on success.
    if (!decimalField(text, f.decimals, m_image.data() + m_offsets[field], static_cast<std::size_t>(f.length))) {
      return false;
    }
    m_dirty = true;
    return true;
  }
  // Made beside the record, so that a text decimalField cannot take leaves the field as it was.
  bool changed = false;
  if (!storeDecimal(m_image, m_offsets[field], f, text, changed)) return false;
  if (changed) m_dirty = true;
  return true;
}

Status Table::putFields(std::span<const FieldText> values) {
  // These checks hold for the whole batch and are made once, which is what lets the loop call
  // storeTextField and storeDecimalField without checkPut.
  if (Status s = checkWritable(); !s) return s;
  if (m_eof) return Status::error(StatusKind::Invalid, m_path.string(), "no current record (end of file)");
  Status first;
  for (const FieldText& value : values) {
    // An unknown index gets the type '\0', which matches no branch. It ends in putString, whose
    // checkPut reports that there is no such field.
    const char type = value.field < m_structure.size() ? m_structure[value.field].type : '\0';
    if (type == 'C') {
      storeTextField(value.field, value.text);
      continue;
    }
    if ((type == 'N' || type == 'F') && storeDecimalField(value.field, value.text)) continue;
    // Dates, memos, numbers that need the double, and the refusal of other types and unknown fields.
    Status s = type == 'D'                   ? putDate(value.field, value.text)
               : type == 'N' || type == 'F' ? putNumber(value.field, parseNumber(value.text))
                                             : putString(value.field, value.text);
    // Only the first error is kept, and the loop goes on, so an error result can come with other
    // fields already changed.
    if (first && !s) first = std::move(s);
  }
  return first;
}

Status Table::putDate(std::size_t field, std::string_view yyyymmdd) {
  if (Status s = checkPut(field, {'D'}); !s) return s;
  // An empty text clears the date: eight blanks are stored, which readDate gives back as an empty
  // string.
  if (yyyymmdd.empty()) return storeField(field, "        ");
  if (!isValidDate(yyyymmdd)) {
    return Status::error(StatusKind::Invalid, m_path.string(), std::string("\"").append(yyyymmdd).append("\" is no date"));
  }
  return storeField(field, yyyymmdd);
}

Status Table::putLogical(std::size_t field, bool value) {
  if (Status s = checkPut(field, {'L'}); !s) return s;
  return storeField(field, value ? "T" : "F");
}

Status Table::putMemo(std::size_t field, std::string_view text) {
  if (Status s = checkPut(field, {'M'}); !s) return s;
  const auto width = static_cast<std::size_t>(m_structure[field].length);
  // The old pointer is copied before storeMemo overwrites it; it is needed to see whether anything
  // changed and which block was replaced.
  const std::string pointer = m_image.substr(m_offsets[field], width);
  if (Status s = storeMemo(m_image, field, encodeText(text, m_options.codePage)); !s) return s;
  // An unchanged pointer, as when an empty text replaces an empty memo stored the same way, leaves
  // the record clean and no block to release.
  if (m_image.compare(m_offsets[field], width, pointer) == 0) return Status::ok();
  m_dirty = true;
  bool ok = true;
  // The old memo's blocks are free once the record that names the new one is written; on a shared table
  // never, as a reader may still hold the old record.
  const uint32_t oldBlock = decodeMemoPointer(pointer, m_binaryMemoPointers, ok);
  // A pointer that could not be decoded names no known block, and block 0 means there was no memo,
  // so neither is reported. The record number goes along because the release depends on that
  // record being written.
  if (ok && oldBlock > 0 && m_options.exclusive) m_memo->replaced(m_recno, oldBlock);
  return Status::ok();
}

// The setters by name work like the getters by name: fieldByName finds the index, and the overload
// by index checks type and state and stores the value. An unknown name changes nothing.
Status Table::putString(std::string_view field, std::string_view text) {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return putString(i, text);
}

Status Table::putNumber(std::string_view field, double value) {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return putNumber(i, value);
}

Status Table::putDate(std::string_view field, std::string_view yyyymmdd) {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return putDate(i, yyyymmdd);
}

Status Table::putLogical(std::string_view field, bool value) {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return putLogical(i, value);
}

Status Table::putMemo(std::string_view field, std::string_view text) {
  std::size_t i = 0;
  if (Status s = fieldByName(field, i); !s) return s;
  return putMemo(i, text);
}

}  // namespace dbf
