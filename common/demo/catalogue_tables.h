// Writing catalogue tables from code: the empty tables of a data folder with their index files, records
// appended field by field, and the index files built afresh. The demo catalogue and the generated
// benchmark catalogues are written this way; tests use it for tables of their own.
// GUI thread (or a program without windows); nobody else may have the tables open while their index files
// are built.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/status.h"
#include "dbf/table.h"

namespace common::demo {

// The catalogue tables in the order they are created: QOR, VORTEXT, GRUPPEN, MATERIAL, BAUZEIT, REFERENZ,
// ELDANORM, Z_DATEN, ROHSTOFF, GHKZ.
extern const std::initializer_list<std::string_view> kCatalogueTables;

// Creates each catalogue table empty in the data folder through DAT_CREATE (GHKZ with its first record
// "DXL"), replacing closed tables of the same names, and builds its (empty) index files. False after the
// error box of the first failure.
bool createCatalogueTables(Prompter& owner, Context& context);

// Builds the index files of the standard tags of every catalogue table of the data folder afresh (INPOS,
// INVOR, INGRUPPE, INMAT, INBAU, INREF, INREFNUM, INEAN, INHSN, INGHN, INROH). False after an error box
// naming the index file that could not be built.
bool buildCatalogueIndexes(Prompter& owner, Context& context);

// One field of a record: text (character and memo fields), number or logical.
struct FieldValue {
  std::string_view name;
  std::variant<std::string, double, bool> value;
};

// Writes the fields into the current record; the first failure is returned.
dbf::Status putFields(dbf::Table& table, std::initializer_list<FieldValue> fields);

// Appends a blank record and writes the fields; the first failure is returned (the record stays).
dbf::Status appendRecord(dbf::Table& table, std::initializer_list<FieldValue> fields);

// Appends records to one table until the first failure, which it keeps.
class Appender {
 public:
  explicit Appender(dbf::Table& table) : m_table(table) {}
  void add(std::initializer_list<FieldValue> fields) {
    if (m_status) m_status = appendRecord(m_table, fields);
  }
  // Marks the last record deleted.
  void deleteLast() {
    if (m_status) m_status = m_table.deleteRecord();
  }
  const dbf::Status& status() const { return m_status; }

 private:
  dbf::Table& m_table;
  dbf::Status m_status = dbf::Status::ok();
};

// Opens the data folder's table name + ".DBF" exclusively, lets fill append its records and closes it.
// False after an error box when it does not open or a record cannot be written.
bool fillTable(Prompter& owner, Context& context, std::string_view name, const std::function<void(Appender&)>& fill);

}  // namespace common::demo
