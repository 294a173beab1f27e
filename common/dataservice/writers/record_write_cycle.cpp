/*
 * Carries member values of an object into the fields of one table record. The constructor fixes
 * the table, its mapping and the key row; a writer then reads the key, finds or appends the
 * record, and fills it. While a Gathering is open, puts are only collected, and they are written
 * together when the outermost one closes or when a method needs the record's current content.
 * Collected entries may view text in the object or in the slots, so both must stay unchanged until
 * then.
 */
#include "common/dataservice/writers/record_write_cycle.h"

#include <algorithm>

#include "common/import/wholesaler/record_values.h"
#include "common/strings/date.h"
#include "common/strings/number_helpers.h"
#include "common/strings/text.h"
#include "platform/utf8.h"

namespace common::dataservice {

// Gives the first row with the key. The pointer leads into the object, and keys are compared with
// their quotes.
const ObjectRow* memberRow(const ObjectArray& object, std::string_view key) {
  for (const ObjectRow& row : object) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

bool isActive(const ObjectArray& object) {
  const ObjectRow* status = memberRow(object, "\"status\"");
  return status && status->value.find("active") != std::string::npos;
}

namespace {

// As many characters as bytes.
bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isTrue(std::string_view value) {
  // The comparison with "1" comes first and spares the upper-case copy; the words count in either
  // case, and a blank value is false.
  if (value == "1") return true;
  const std::string upperValue = upper(value);
  return upperValue == "JA" || upperValue == "TRUE" || upperValue == "CHANGED";
}

// The first eight characters after the dashes are taken out ("2023-07-15T10:11:12" -> "20230715"), when
// they are a date; else "".
void dateOf(std::string_view value, std::string& digits) {
  digits.clear();
  for (const char c : alltrimView(value)) {
    if (c == '-') continue;
    if (digits.size() == 8) break;
    digits += c;
  }
  // A text too short or not a date is dropped whole, so no partial date is passed on.
  if (Date::fromCompact(digits).empty()) digits.clear();
}

// The value of the object row at position (from 1), when that row is the member memberKey (any member for
// an empty one).
bool valueAtPosition(const ObjectArray& object, int position, std::string_view memberKey, std::string& value) {
  // The lower bound is tested before the cast, which would turn a negative position into a huge
  // one. On false, value is left untouched.
  if (position < 1 || static_cast<std::size_t>(position) > object.size()) return false;
  const ObjectRow& member = object[position - 1];
  if (!memberKey.empty() && member.key != memberKey) return false;
  value = member.value;
  return true;
}

}  // namespace

std::string checkDigitNumber(std::string_view number) {
  const std::string_view trimmed = alltrimView(number);
  // For ASCII text the byte count is the character count; only other text needs len.
  const std::size_t length = isAscii(trimmed) ? trimmed.size() : len(trimmed);
  if (length != 6 && length != 11) return {};
  std::string code = "8";
  // Number "123456" is handed on as "8123456"; the leading "8" is the same one inBillOfMaterial
  // seeks with.
  return PRUEFZIFFER(code.append(trimmed));
}

void padSupplierCode(std::string& code) {
  // Four bytes of ASCII are four characters: the code padded before.
  if (!(code.size() == 4 && isAscii(code)) && len(code) != 4) code = padr(code, 4);
}

void appendPadded(std::string& out, std::string_view text, long width) {
  // Must precede the cast to an unsigned type, where a negative width would ask for an enormous
  // run of blanks.
  if (width <= 0) return;
  const auto wanted = static_cast<std::size_t>(width);
  std::size_t pos = 0;
  std::size_t characters = 0;
  // Counts characters while pos counts bytes, so a cut does not fall inside a multi-byte
  // character. "Maß" at width 5 is four bytes but three characters and gets two blanks.
  for (; characters < wanted && pos < text.size(); ++characters) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
    } else {
      platform::decodeUtf8(text, pos);
    }
  }
  out.append(text.substr(0, pos));
  out.append(wanted - characters, ' ');
}

const std::string& WriterContext::checkDigitNumberOf(std::string_view number) {
  // The flag tells an empty number already worked out from a cache not yet used. A call with
  // another number overwrites the text behind the reference returned before.
  if (!m_checkDigitsMade || m_checkDigitsOf != number) {
    m_checkDigitsOf = number;
    m_checkDigits = checkDigitNumber(number);
    m_checkDigitsMade = true;
  }
  return m_checkDigits;
}

// out.text is a view: into out.converted for a date, into value for text and numbers. The caller
// must keep value alive as long as out is used.
void convertValue(const dbf::FieldDescriptor& field, std::size_t index, std::string_view value, FieldValue& out) {
  out.field = index;
  out.type = field.type;
  switch (field.type) {
    case 'D':
      dateOf(value, out.converted);
      out.text = out.converted;
      break;
    case 'L':
      out.text = isTrue(value) ? "T" : "F";
      break;
    case 'C':
    case 'M':
      out.text = value;
      break;
    case 'N':
      // A blank value is stored as 0; any other text goes on untrimmed.
      out.text = alltrimView(value).empty() ? std::string_view("0") : value;
      break;
    default:
      out.text = {};
      break;
  }
}

RecordWriteCycle::RecordWriteCycle(WriterContext& context, dbf::Table* table, std::string_view tableName,
                                   std::string_view keyField, std::string_view page)
    : m_context(context), m_table(table), m_tableName(tableName) {
  if (context.mapping) {
    m_mapping = page.empty() ? context.mapping->table(tableName) : context.mapping->table(tableName, page);
  }
  // Without a table no key row is looked up, so keyOf refuses every object before the table would
  // be needed.
  if (m_table) m_keyRow = keyRowOf(keyField);
  if (m_keyRow) m_keyPosition = keyPosition(*m_keyRow);
}

const MappingRow* RecordWriteCycle::keyRowOf(std::string_view field) const {
  return m_mapping ? m_mapping->keyRow(field) : nullptr;
}

bool RecordWriteCycle::keyOf(const ObjectArray& object, std::string& key) const {
  if (!m_keyRow) return false;
  // skipped logs the object and returns false, so the expression is true only when the value was
  // read.
  return valueAtPosition(object, m_keyPosition, m_keyRow->ebene1, key) || skipped(*m_keyRow);
}

bool RecordWriteCycle::valueAt(const ObjectArray& object, const MappingRow* row, std::string& value) const {
  return row && (valueAtPosition(object, keyPosition(*row), row->ebene1, value) || skipped(*row));
}

bool RecordWriteCycle::skipped(const MappingRow& row) const {
  if (m_context.log) {
    m_context.log("Objekt ohne " + (row.ebene1.empty() ? "Zeile " + row.pos : row.ebene1) + " übersprungen (" +
                  m_tableName + ").\r\n");
  }
  return false;
}

bool RecordWriteCycle::find(std::string_view value) {
  bool found = false;
  // Needs both a successful seek and a hit; on true the table stands on the record.
  return m_table->seek(value, dbf::SeekMode::Exact, found) && found;
}

bool RecordWriteCycle::append() {
  if (m_table->appendBlank()) return true;
  // The caller only sees false and goes on to the next object; the flag is what tells the run to
  // stop.
  m_context.cancel = true;
  return false;
}

void RecordWriteCycle::remove() { m_table->deleteRecord(); }

const RecordWriteCycle::MemberField& RecordWriteCycle::findFieldOfMember(std::size_t row, std::string_view memberKey) {
  auto known = m_fieldOfMember.find(memberKey);
  if (known == m_fieldOfMember.end()) {
    const std::string* name = m_mapping->field(memberKey);
    const int index = name && !name->empty() ? m_table->fieldIndex(*name) : -1;
    const char type = index >= 0 ? m_table->structure()[index].type : ' ';
    // Asked once per member name and then remembered, so storesAsConverted must give the same
    // answer for a field throughout the writer's life.
    const bool asText = (type == 'C' || type == 'M') && storesAsConverted(static_cast<std::size_t>(index));
    // Members without a mapping or a field are remembered too, with index -1, which saves looking
    // them up again.
    known = m_fieldOfMember.emplace(std::string(memberKey), MemberField{index, asText}).first;
  }
  if (row >= m_fieldAtRow.size()) m_fieldAtRow.resize(row + 1);
  // Keeps the member last resolved for this row. The returned reference lasts only until the
  // vector grows, which is why fill copies the two values.
  m_fieldAtRow[row] = {std::string(memberKey), known->second};
  return m_fieldAtRow[row].second;
}

// Only the outermost gathering counts as opened: a fill inside a writer's own gathering adds to it
// and leaves the writing to the outer one.
RecordWriteCycle::Gathering::Gathering(RecordWriteCycle& cycle) : m_cycle(cycle), m_opened(!cycle.m_gathering) {
  m_cycle.m_gathering = true;
}

RecordWriteCycle::Gathering::~Gathering() {
  if (!m_opened) return;
  m_cycle.m_gathering = false;
  m_cycle.writeGathered();
  // The slots are released after the write, because gathered entries view their text.
  m_cycle.m_slotsTaken = 0;
}

FieldValue& RecordWriteCycle::takeSlot() {
  // Slots are reused from one gathering to the next. Those handed out must keep their place when
  // another is added, as entries already gathered view into them.
  if (m_slotsTaken == m_slots.size()) m_slots.emplace_back();
  return m_slots[m_slotsTaken++];
}

void RecordWriteCycle::writeGathered() {
  // Can also be called in the middle of a gathering; the slots then stay taken until it closes.
  if (m_gathered.empty()) return;
  import::putFieldValues(*m_table, m_gathered);
  m_gathered.clear();
}

void RecordWriteCycle::fill(const ObjectArray& object) {
  if (!m_mapping) return;
  Gathering gathering(*this);
  const dbf::Structure& structure = m_table->structure();
  for (std::size_t row = 0; row < object.size(); ++row) {
    const ObjectRow& member = object[row];
    const auto [field, asText] = fieldOfMember(row, member.key);
    if (field < 0) continue;
    if (asText) {
      // Text fields the writer does not want to see skip both conversion and store.
      m_gathered.push_back({static_cast<std::size_t>(field), member.value});
      continue;
    }
    FieldValue& value = takeSlot();
    convertValue(structure[field], static_cast<std::size_t>(field), member.value, value);
    // Rows are counted from 1 here, as in the message of BillOfMaterialWriter::store.
    store(value, member, row + 1);
  }
}

void RecordWriteCycle::store(FieldValue& value, const ObjectRow&, std::size_t) { put(value); }

// A writer whose store changes or drops a text field must answer false for it, or the fill passes
// store by.
bool RecordWriteCycle::storesAsConverted(std::size_t) const { return true; }

void RecordWriteCycle::put(const FieldValue& value) {
  if (!m_gathering) {
    import::putFieldValue(*m_table, value.field, value.text);
    return;
  }
  m_gathered.push_back({value.field, value.text});
}

const dbf::Table& RecordWriteCycle::record() {
  // Writes what is gathered first, so the caller reads the record with the puts made so far.
  writeGathered();
  return *m_table;
}

int RecordWriteCycle::fieldIndex(std::string_view field) {
  if (!m_table) return -1;
  for (const auto& [name, index] : m_fieldIndex) {
    if (name == field) return index;
  }
  const int index = m_table->fieldIndex(field);
  // A field the table lacks is remembered as -1, and the puts skip a negative index.
  m_fieldIndex.emplace_back(std::string(field), index);
  return index;
}

void RecordWriteCycle::putText(std::string_view field, std::string_view text) { putText(fieldIndex(field), text); }

void RecordWriteCycle::putText(int index, std::string_view text) {
  if (index < 0) return;
  const dbf::FieldDescriptor& descriptor = m_table->structure()[index];
  const auto field = static_cast<std::size_t>(index);
  if (!m_gathering) {
    if (descriptor.type == 'C' || descriptor.type == 'M') {
      m_table->putString(field, text);
    } else {
      convertValue(descriptor, field, text, m_value);
      put(m_value);
    }
    return;
  }
  // The converted text may view the caller's: kept in a slot until the gathering closes.
  convertValue(descriptor, field, text, m_value);
  FieldValue& kept = takeSlot();
  kept.field = field;
  kept.type = m_value.type;
  // Copies the text into the slot itself, since the next putText overwrites m_value.
  kept.converted.assign(m_value.text);
  kept.text = kept.converted;
  put(kept);
}

void RecordWriteCycle::putTexts(std::initializer_list<std::pair<int, std::string_view>> fields) {
  if (!m_table) return;
  // Earlier puts go out first; otherwise they would be written after these texts and could replace
  // them.
  writeGathered();
  constexpr std::size_t kMost = 16;
  dbf::Table::FieldText texts[kMost];
  std::size_t count = 0;
  for (const auto& [index, text] : fields) {
    if (index < 0) continue;
    const dbf::FieldDescriptor& descriptor = m_table->structure()[index];
    const auto field = static_cast<std::size_t>(index);
    // Up to 16 texts are written together at the end. Fields of other types, and texts beyond the
    // sixteenth, are written one by one at once.
    if ((descriptor.type == 'C' || descriptor.type == 'M') && count < kMost) {
      texts[count++] = {field, text};
    } else {
      convertValue(descriptor, field, text, m_value);
      import::putFieldValue(*m_table, field, m_value.text);
    }
  }
  m_table->putFields(std::span<const dbf::Table::FieldText>(texts, count));
}

std::string RecordWriteCycle::get(std::string_view field) {
  writeGathered();
  std::string text;
  const int index = fieldIndex(field);
  if (index < 0) return text;
  // A date is read through getDate; the other types come as the field's text without trailing
  // blanks. A missing field gives "".
  if (m_table->structure()[index].type == 'D') {
    m_table->getDate(static_cast<std::size_t>(index), text);
  } else {
    m_table->getString(static_cast<std::size_t>(index), text);
  }
  return rtrim(text);
}

bool RecordWriteCycle::isEmpty(std::size_t field) {
  writeGathered();
  switch (m_table->structure()[field].type) {
    case 'N': {
      double number = 0;
      m_table->getNumber(field, number);
      // A stored 0 counts as empty, as does a false logical below, so a writer that fills only
      // empty fields replaces them.
      return number == 0;
    }
    case 'L': {
      bool on = false;
      m_table->getLogical(field, on);
      return !on;
    }
    default: {
      std::string text;
      m_table->getString(field, text);
      return alltrimView(text).empty();
    }
  }
}

}  // namespace common::dataservice
