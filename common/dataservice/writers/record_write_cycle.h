// The record-write cycle of the data-service table writers: the record key taken out of an object by the
// position its key row names, the look-up on the table's temporary tag, the decision by the object's status,
// and the field fill from the object's members through the mapping rows, each value converted by the type of
// its field. Every writer is a small class on top of it that adds its own rules. The tables are open
// exclusively for the import, so the table layer collects the writes; no lock is taken. GUI thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/dataservice/pages/field_mapping.h"
#include "common/dataservice/import/import_tables.h"
#include "common/dataservice/pages/json_object.h"
#include "common/dataservice/pages/page_reader.h"
#include "common/domain/wage_parameters.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::dataservice {

// The producer ILN that appended positions and bill-of-material lines carry.
inline constexpr std::string_view kProducerIln = "4399901";

// The converter window's choices the writers follow.
struct WriterOptions {
  bool chapter99 = false;           // box 109 "Kapitel 99 einlesen"
  bool billOfMaterialOnly = false;  // box 112 "nur Stücklisten-Artikel"
  std::string edition;              // its first two characters are the edition's two-digit year
  std::string supplierCode;         // _CGHKZ; the article writers pad it to 4 characters
  bool metaStamm = false;           // _LMETASTAMM: the article-master run
  std::vector<WageParameterRow> wageRows;  // _ALOHNARRAY, as HOLELOHNMONT reads them
};

// The run's counters and the window's text fields that show them.
struct WriterCounters {
  long articles = 0;    // _N: articles appended, shown in text field 142
  long references = 0;  // _I: references appended, shown in text field 141
  std::function<void(int textField, const std::string& text)> show;
};

// What every writer reads.
struct WriterContext {
  WriterContext(Prompter& owner, bool& cancel) : owner(owner), cancel(cancel) {}

  Prompter& owner;          // owner of the writers' boxes
  bool& cancel;             // the process-wide cancel flag: set when a record cannot be appended
  ImportTableSet tables;
  const FieldMapping* mapping = nullptr;
  WriterOptions options;
  WriterCounters counters;
  std::filesystem::path downloadFolder;  // where the duplicates log goes
  bool rawMaterialArticle = false;       // _LROHKZ: the article being written has raw-material data
  std::function<void(const std::string& line)> log;  // the run's log: an object skipped for want of its key

  // checkDigitNumber(number). The article and construction-time writers of one object ask for the same
  // number: the last one is kept.
  const std::string& checkDigitNumberOf(std::string_view number);

 private:
  bool m_checkDigitsMade = false;
  std::string m_checkDigitsOf, m_checkDigits;
};

// The status member of an object: the first row whose key is "\"status\"" holds "active" (also
// "inactive"). An object without one is not active.
bool isActive(const ObjectArray& object);

// The value of the first row whose key is exactly key; nullptr when there is none.
const ObjectRow* memberRow(const ObjectArray& object, std::string_view key);

// "8" + the trimmed number + its GTIN check digit, for numbers of 6 or 11 characters; "" otherwise.
std::string checkDigitNumber(std::string_view number);

// _CGHKZ padded to the 4 characters the article and reference writers look it up with, in place.
void padSupplierCode(std::string& code);

// Appends padr(text, width) to out, without a copy of its own: the look-up values.
void appendPadded(std::string& out, std::string_view text, long width);

// A member value converted by the type of the field it goes to.
struct FieldValue {
  FieldValue() = default;
  FieldValue(const FieldValue&) = delete;
  FieldValue& operator=(const FieldValue&) = delete;

  // Makes made the value's text.
  void take(std::string made) {
    converted = std::move(made);
    text = converted;
  }

  std::size_t field = 0;  // the field's index in the table
  char type = 'C';
  // In the text form the table layer stores (putFieldValue): C and M the value; D "YYYYMMDD" or ""; L "T" or
  // "F"; N the value, whose leading number is stored ("0" for a blank value); other types "". It views the
  // member's value, a constant or converted.
  std::string_view text;
  std::string converted;  // the text a conversion made
};

// The type conversion of the field fill (as the table stores it afterwards), into out (its buffer is reused);
// out's text may view value.
void convertValue(const dbf::FieldDescriptor& field, std::size_t index, std::string_view value, FieldValue& out);

// The shared steps. A writer finds its key row once (hasKeyRow), takes the key of each object (keyOf),
// looks the record up (find), decides, appends or deletes, and fills (fill).
class RecordWriteCycle {
 public:
  // table may be nullptr: the writer then writes nothing. tableName is the DBF text of the mapping rows;
  // with a page, only the rows whose JSON is that page are used.
  RecordWriteCycle(WriterContext& context, dbf::Table* table, std::string_view tableName, std::string_view keyField,
                   std::string_view page = {});
  virtual ~RecordWriteCycle() = default;
  RecordWriteCycle(const RecordWriteCycle&) = delete;
  RecordWriteCycle& operator=(const RecordWriteCycle&) = delete;

 protected:
  // The mapping rows hold a key row for the table's key field.
  bool hasKeyRow() const { return m_keyRow != nullptr; }
  // The value of the object row the key row's POS names (counted from 1), when that row is the key row's
  // member (EBENE1; any member for a row that names none). False when the object has no such row: the
  // object is skipped, with the line "Objekt ohne <member> übersprungen (<table>)." in the run's log.
  bool keyOf(const ObjectArray& object, std::string& key) const;
  bool valueAt(const ObjectArray& object, const MappingRow* row, std::string& value) const;
  // The first mapping row of the table whose FELD is field; nullptr when there is none.
  const MappingRow* keyRowOf(std::string_view field) const;

  // Looks value up on the controlling order (exact, padded to the key length); found leaves the table on
  // the record.
  bool find(std::string_view value);
  // Appends a blank record. When that fails the cancel flag is set and false returned: nothing is written.
  bool append();
  void remove();

  // While a gathering is open, the field writes of the cycle (put, putText, putTexts) are collected and go to
  // the table in their order in one write when it closes, or before the record is read through the cycle
  // (get, isEmpty, record). Opened after the look-up and append of a record; one opened inside joins it.
  class Gathering {
   public:
    explicit Gathering(RecordWriteCycle& cycle);
    ~Gathering();
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;

   private:
    RecordWriteCycle& m_cycle;
    bool m_opened;
  };

  // The field fill, gathered: for each object row with a field row of the table naming a field the table has,
  // the value converted by the field's type, handed to store.
  void fill(const ObjectArray& object);
  // The writer's own conversions and its storing rule; row is the object row (1-based). The default stores
  // every value.
  virtual void store(FieldValue& value, const ObjectRow& member, std::size_t row);
  // Whether store only puts the values of this field as converted: the fill then stores the character and
  // memo members itself. Asked once per field.
  virtual bool storesAsConverted(std::size_t field) const;
  // Stores the value in its field; a value the field refuses (a number too wide) leaves it unchanged. While a
  // gathering is open, value and what its text views must stay until it closes (the values fill hands to
  // store do).
  void put(const FieldValue& value);
  // The table on its record with every gathered write in it, for reading the record.
  const dbf::Table& record();
  // Puts text, converted as a member value, into the named field of the current record when the table has it.
  void putText(std::string_view field, std::string_view text);
  // The same into the field of this index (fieldIndex); nothing for -1.
  void putText(int field, std::string_view text);
  // putText of each (field index, text), the character and memo fields in one write of the table, at once
  // (after what is gathered).
  void putTexts(std::initializer_list<std::pair<int, std::string_view>> fields);
  // The text of the named field, right-trimmed ("" when the table lacks it).
  std::string get(std::string_view field);
  // The field holds nothing: blank text or memo, 0, false or the empty date.
  bool isEmpty(std::size_t field);
  // The index of the named field, -1 when the table has none (or there is no table).
  int fieldIndex(std::string_view field);

  WriterContext& m_context;
  dbf::Table* m_table;

 private:
  struct MemberField {
    int field = -1;       // -1 for none
    bool asText = false;  // a character or memo field that takes the member's text as it is
  };
  // The field of the member at object row row (0-based); the objects of a page mostly repeat their member
  // order, so the field found last at that row is tried first.
  const MemberField& fieldOfMember(std::size_t row, std::string_view memberKey) {
    if (row < m_fieldAtRow.size() && m_fieldAtRow[row].first == memberKey) return m_fieldAtRow[row].second;
    return findFieldOfMember(row, memberKey);
  }
  const MemberField& findFieldOfMember(std::size_t row, std::string_view memberKey);
  // A value slot that stays as it is until the gathering closes.
  FieldValue& takeSlot();
  // Writes the gathered values into the record, in their order, and empties the gathering.
  void writeGathered();

  const TableMapping* m_mapping = nullptr;
  // The line of an object skipped for want of row's member in the run's log; false.
  bool skipped(const MappingRow& row) const;

  const MappingRow* m_keyRow = nullptr;
  int m_keyPosition = 0;    // the key row's POS
  std::string m_tableName;  // the DBF text of its mapping rows
  TextMap<MemberField> m_fieldOfMember;
  FieldValue m_value;            // the value being stored outside a gathering
  bool m_gathering = false;
  std::deque<FieldValue> m_slots;  // the values of the open gathering; the first m_slotsTaken are in use
  std::size_t m_slotsTaken = 0;
  std::vector<dbf::Table::FieldText> m_gathered;  // the writes not yet made
  std::vector<std::pair<std::string, MemberField>> m_fieldAtRow;  // per object row: the member key last seen, its field
  // Field name -> field index (-1 for none). A writer names a handful of fields: a short list searched in
  // order costs less than hashing each name.
  std::vector<std::pair<std::string, int>> m_fieldIndex;
};

}  // namespace common::dataservice
