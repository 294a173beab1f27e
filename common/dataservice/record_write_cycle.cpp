/*
 * Turns one converted object, a list of key/value rows, into field values of a table's current
 * record. The constructor fetches the mapping for the table name; fill looks up each member's
 * field through it, convertValue brings the text into the form for the field's type, and store and
 * put write it. Before fill, find, append or another positioning of the table must have made the
 * right record current. The putText calls and get reach fields by name or index instead of through
 * the mapping.
 */
#include "common/dataservice/record_write_cycle.h"

#include "common/import/wholesaler/record_values.h"
#include "common/strings/date.h"
#include "common/strings/number_helpers.h"
#include "common/strings/text.h"

namespace common::dataservice {

// The first row with the key wins. Keys are compared with their JSON quotes, as isActive's search
// for "\"status\"" shows. The pointer leads into object and holds only while that is unchanged.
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

// Only a number of 6 or 11 characters after trimming gives a result; "123456" goes to PRUEFZIFFER
// as "8123456". Other lengths give "".
std::string checkDigitNumber(std::string_view number) {
  const std::string_view trimmed = alltrimView(number);
  const std::size_t length = len(trimmed);
  if (length != 6 && length != 11) return {};
  std::string code = "8";
  return PRUEFZIFFER(code.append(trimmed));
}

namespace {

bool isTrue(std::string_view value) {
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
  if (Date::fromCompact(digits).empty()) digits.clear();
}

}  // namespace

// out is reused from field to field, so every branch must set text, or the previous field's value
// would stay. A blank number becomes "0"; an unhandled type gives "".
void convertValue(const dbf::FieldDescriptor& field, std::size_t index, std::string_view value, FieldValue& out) {
  out.field = index;
  out.type = field.type;
  switch (field.type) {
    case 'D':
      dateOf(value, out.text);
      break;
    case 'L':
      out.text = isTrue(value) ? "T" : "F";
      break;
    case 'C':
    case 'M':
      out.text = value;
      break;
    case 'N':
      out.text = alltrimView(value).empty() ? std::string_view("0") : value;
      break;
    default:
      out.text.clear();
      break;
  }
}

RecordWriteCycle::RecordWriteCycle(WriterContext& context, dbf::Table* table, std::string_view tableName,
                                   std::string_view keyField, std::string_view page)
    : m_context(context), m_table(table) {
  if (context.mapping) {
    m_mapping = page.empty() ? context.mapping->table(tableName) : context.mapping->table(tableName, page);
  }
  if (m_table) m_keyRow = keyRowOf(keyField);
}

const MappingRow* RecordWriteCycle::keyRowOf(std::string_view field) const {
  return m_mapping ? m_mapping->keyRow(field) : nullptr;
}

// keyPosition counts from 1, so position 3 reads object[2]. When false is returned, value is left
// as it was.
bool RecordWriteCycle::valueAt(const ObjectArray& object, const MappingRow* row, std::string& value) const {
  if (!row) return false;
  const int position = keyPosition(*row);
  if (position < 1 || static_cast<std::size_t>(position) > object.size()) return false;
  value = object[position - 1].value;
  return true;
}

bool RecordWriteCycle::find(std::string_view value) {
  bool found = false;
  return m_table->seek(value, dbf::SeekMode::Exact, found) && found;
}

// A failed append also sets the context's cancel, which tells the rest of the run to stop.
bool RecordWriteCycle::append() {
  if (m_table->appendBlank()) return true;
  m_context.cancel = true;
  return false;
}

void RecordWriteCycle::remove() { m_table->deleteRecord(); }

// Looks first at what the same row held in an earlier object, then in the map by key, and only
// then asks the mapping and the table. The key is compared at each row, so an object with another
// member order still gets the right field. Members without a field are remembered too, as -1.
int RecordWriteCycle::fieldOfMember(std::size_t row, std::string_view memberKey) {
  if (row < m_fieldAtRow.size() && m_fieldAtRow[row].first == memberKey) return m_fieldAtRow[row].second;
  int index = -1;
  if (auto known = m_fieldOfMember.find(memberKey); known != m_fieldOfMember.end()) {
    index = known->second;
  } else {
    const std::string* field = m_mapping->field(memberKey);
    index = field && !field->empty() ? m_table->fieldIndex(*field) : -1;
    m_fieldOfMember.emplace(std::string(memberKey), index);
  }
  if (row >= m_fieldAtRow.size()) m_fieldAtRow.resize(row + 1);
  m_fieldAtRow[row] = {std::string(memberKey), index};
  return index;
}

void RecordWriteCycle::fill(const ObjectArray& object) {
  if (!m_mapping) return;
  const dbf::Structure& structure = m_table->structure();
  for (std::size_t row = 0; row < object.size(); ++row) {
    const ObjectRow& member = object[row];
    const int field = fieldOfMember(row, member.key);
    if (field < 0) continue;
    convertValue(structure[field], static_cast<std::size_t>(field), member.value, m_value);
    // store gets the member's position counted from 1, like keyPosition.
    store(m_value, member, row + 1);
  }
}

void RecordWriteCycle::store(FieldValue& value, const ObjectRow&, std::size_t) { put(value); }

void RecordWriteCycle::put(const FieldValue& value) { import::putFieldValue(*m_table, value.field, value.text); }

// An unknown name is remembered as -1 as well. Without a table the answer is -1, which putText and
// get take as nothing to do.
int RecordWriteCycle::fieldIndex(std::string_view field) {
  if (!m_table) return -1;
  for (const auto& [name, index] : m_fieldIndex) {
    if (name == field) return index;
  }
  const int index = m_table->fieldIndex(field);
  m_fieldIndex.emplace_back(std::string(field), index);
  return index;
}

void RecordWriteCycle::putText(std::string_view field, std::string_view text) { putText(fieldIndex(field), text); }

void RecordWriteCycle::putText(int index, std::string_view text) {
  if (index < 0) return;
  const dbf::FieldDescriptor& descriptor = m_table->structure()[index];
  if (descriptor.type == 'C' || descriptor.type == 'M') {
    m_table->putString(static_cast<std::size_t>(index), text);
  } else {
    // m_value is also the object fill hands to store, so writing a date, number or logical field
    // here replaces the value store is working on.
    convertValue(descriptor, static_cast<std::size_t>(index), text, m_value);
    put(m_value);
  }
}

void RecordWriteCycle::putTexts(std::initializer_list<std::pair<int, std::string_view>> fields) {
  if (!m_table) return;
  constexpr std::size_t kMost = 16;
  dbf::Table::FieldText texts[kMost];
  std::size_t count = 0;
  for (const auto& [index, text] : fields) {
    if (index < 0) continue;
    const char type = m_table->structure()[index].type;
    // Text fields are collected for one putFields call at the end. Other types, and text fields
    // beyond the sixteenth, are written at once and so ahead of the collected ones.
    if ((type == 'C' || type == 'M') && count < kMost) {
      texts[count++] = {static_cast<std::size_t>(index), text};
    } else {
      putText(index, text);
    }
  }
  m_table->putFields(std::span<const dbf::Table::FieldText>(texts, count));
}

std::string RecordWriteCycle::get(std::string_view field) {
  std::string text;
  const int index = fieldIndex(field);
  if (index < 0) return text;
  if (m_table->structure()[index].type == 'D') {
    m_table->getDate(static_cast<std::size_t>(index), text);
  } else {
    m_table->getString(static_cast<std::size_t>(index), text);
  }
  return rtrim(text);
}

// Zero counts as empty for a number and false for a logical field; other types are empty when
// their text is blank.
bool RecordWriteCycle::isEmpty(std::size_t field) const {
  switch (m_table->structure()[field].type) {
    case 'N': {
      double number = 0;
      m_table->getNumber(field, number);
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
