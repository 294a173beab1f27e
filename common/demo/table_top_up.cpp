/*
 * Completes the tables of the data folder from the tables of the same names in a source folder.
 * topUpTables opens the pairs in the order of kKeys and hands each to topUp, which first maps the
 * target's live records by key and then walks the source once, filling a matched record or a newly
 * appended one. The helpers work on whichever record is current, so both tables must be positioned
 * before they are called. Nothing is rolled back: after a failure, what was written before it
 * stays.
 */
#include "common/demo/table_top_up.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::demo {
namespace {

struct TableKey {
  std::string_view table;
  std::vector<std::string_view> fields;
};

// The keys need not be unique within a table; topUp pairs records that share a key in record
// order.
const TableKey kKeys[] = {
    {"QOR", {"LPOSNR", "ILN", "LFDNR", "KATALOG"}},
    {"VORTEXT", {"VT_ID"}},
    {"GRUPPEN", {"GR"}},
    {"MATERIAL", {"LPOSNR", "ILN", "LFDNR", "KATALOG", "SCHALTER", "NUMMER"}},
    {"BAUZEIT", {"SCHALTER", "NUMMER", "KATALOG"}},
    {"REFERENZ", {"GH_KZ1", "NUMMER", "KATALOG", "GH_KZ", "SCHALTER", "ART_NUM"}},
    {"ELDANORM", {"GH_KZ", "EAN"}},
    {"Z_DATEN", {"GH_KZ", "KP_Z", "KP_NR"}},
    {"ROHSTOFF", {"ROHART"}},
    {"GHKZ", {"KZ"}},
};

std::string keyOf(const dbf::Table& table, const TableKey& key) {
  std::string text;
  for (const std::string_view name : key.fields) {
    std::string value;
    table.getString(name, value);
    // Trimming lets fields of different widths compare equal. The separator keeps the field
    // borders apart, so "AB" and "C" do not give the same key as "A" and "BC".
    text += alltrim(value) + '\x1f';
  }
  return text;
}

// Whether the current record's field n holds nothing: blanks, a zero, a false logical, an empty memo.
bool isEmpty(const dbf::Table& table, std::size_t n) {
  // A field that cannot be read counts as empty as well. Types without a case of their own, dates
  // among them, are judged by their raw bytes.
  switch (table.structure()[n].type) {
    case 'M': {
      std::string memo;
      return !table.getMemo(n, memo) || memo.empty();
    }
    case 'N':
    case 'F': {
      double value = 0;
      return !table.getNumber(n, value) || value == 0;
    }
    case 'L': {
      bool value = false;
      return !table.getLogical(n, value) || !value;
    }
    default: {
      std::string bytes;
      return !table.getBytes(n, bytes) || bytes.find_first_not_of(' ') == std::string::npos;
    }
  }
}

// Copies field n of the source's current record into the target's field of the same name.
dbf::Status copyField(const dbf::Table& source, std::size_t n, dbf::Table& target) {
  const dbf::FieldDescriptor& field = source.structure()[n];
  const int to = target.fieldIndex(field.name);
  // Fields are paired by name, so the two structures may differ in order; a field the target lacks
  // is skipped without an error.
  if (to < 0) return dbf::Status::ok();
  const auto index = static_cast<std::size_t>(to);
  switch (field.type) {
    case 'M': {
      std::string memo;
      if (dbf::Status status = source.getMemo(n, memo); !status) return status;
      return target.putMemo(index, memo);
    }
    case 'N':
    case 'F': {
      double value = 0;
      if (dbf::Status status = source.getNumber(n, value); !status) return status;
      return target.putNumber(index, value);
    }
    case 'L': {
      bool value = false;
      if (dbf::Status status = source.getLogical(n, value); !status) return status;
      return target.putLogical(index, value);
    }
    case 'D': {
      std::string date;
      if (dbf::Status status = source.getDate(n, date); !status) return status;
      return target.putDate(index, date);
    }
    default: {
      std::string text;
      if (dbf::Status status = source.getString(n, text); !status) return status;
      return target.putString(index, text);
    }
  }
}

dbf::Status topUp(dbf::Table& source, dbf::Table& target, const TableKey& key) {
  std::map<std::string, std::vector<uint32_t>> records;  // the target's live records by key, in order
  for (uint32_t n = 1; n <= target.recordCount(); ++n) {
    if (dbf::Status status = target.goTo(n); !status) return status;
    // Deleted target records are left out of the map, so a source record whose only counterpart is
    // deleted gets appended.
    if (!target.deleted()) records[keyOf(target, key)].push_back(n);
  }
  const std::size_t fields = source.structure().size();
  for (uint32_t n = 1; n <= source.recordCount(); ++n) {
    if (dbf::Status status = source.goTo(n); !status) return status;
    const bool deleted = source.deleted();
    // Deleted source records look for no match and go straight to the append. For live ones,
    // operator[] adds an empty list when the key is unknown, which then counts as no match.
    std::vector<uint32_t>* matches = deleted ? nullptr : &records[keyOf(source, key)];
    const bool matched = matches && !matches->empty();
    if (matched) {
      if (dbf::Status status = target.goTo(matches->front()); !status) return status;
      // Each target record is used up by one source record: if the source holds a key twice and
      // the target once, the first fills the existing record and the second is appended.
      matches->erase(matches->begin());
    } else if (dbf::Status status = target.appendBlank(); !status) {
      return status;
    }
    for (std::size_t field = 0; field < fields; ++field) {
      if (isEmpty(source, field)) continue;
      const int to = target.fieldIndex(source.structure()[field].name);
      // Only a matched record can hold values worth keeping; an appended one takes each non-empty
      // source field.
      if (matched && to >= 0 && !isEmpty(target, static_cast<std::size_t>(to))) continue;
      if (dbf::Status status = copyField(source, field, target); !status) return status;
    }
    // The new record is marked deleted only after its fields are filled, so it keeps the source's
    // contents.
    if (deleted) {
      if (dbf::Status status = target.deleteRecord(); !status) return status;
    }
  }
  return dbf::Status::ok();
}

}  // namespace

bool topUpTables(Prompter& owner, Context& context, const std::filesystem::path& source) {
  for (const TableKey& key : kKeys) {
    const std::string file = std::string(key.table) + ".DBF";
    TableObject from = OPEN_SERVER(owner, context, source / file, true, true);
    if (!from) return false;
    // Deleted records must stay reachable, since topUp visits records by number and carries the
    // deleted state over.
    from->setHideDeleted(false);
    TableObject to = OPEN_SERVER(owner, context, context.folders.data / file, false);
    if (!to) return false;
    to->setHideDeleted(false);
    if (const dbf::Status status = topUp(*from, *to, key); !status) {
      owner.error("Fehler", "Datenbankfehler !\r\nDatei " + to->path().string() +
                                "\r\nkonnte nicht beschrieben werden\r\n\r\n" + status.toString());
      return false;
    }
    // Closed explicitly so that a failure to close ends the run with false.
    if (!CLOSE_SERVER(owner, to)) return false;
  }
  return true;
}

}  // namespace common::demo
