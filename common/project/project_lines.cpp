/*
 * Carries out the single-line commands on an open project table: checking and storing a quantity,
 * exchanging two records, deleting one, and building the values and bill text that windows show.
 * Functions that write take a lock or an exclusive open first, and each failure ends in a message
 * box and a result the caller can test. The exchange moves whole records through FieldValue
 * buffers, for which readField and writeField choose the same member by field type. Record numbers
 * hold only until deleteLine packs the table, since packing closes the gap.
 */
#include "common/project/project_lines.h"

#include "common/calc/project_transfer.h"
#include "common/files/record_locks.h"
#include "common/project/project_rows.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::project {
namespace {

// The bounds of MENGE, N 8.3.
constexpr double kLargestQuantity = 9999.999;
// MENGE has eight characters including the point and the sign, so a minus costs one digit before
// the point: 9999.999 fits, but on the negative side only -999.999.
constexpr double kSmallestQuantity = -999.999;

// One field's value, read and written in its own type.
struct FieldValue {
  // Also carries dates and memos; only the member that belongs to the field's kind is filled, the
  // others keep their defaults.
  std::string text;
  double number = 0;
  bool logical = false;
};

// How a field's value is read and written, by the field's type.
enum class ValueKind { Number, Date, Logical, Memo, Text };

// All numeric types share one path through double; a type not listed here is handled as plain
// text.
ValueKind kindOf(const dbf::Table& table, std::size_t field) {
  switch (table.structure()[field].type) {
    case 'N':
    case 'F':
    case 'I':
    case 'Y':
    case 'B':
      return ValueKind::Number;
    case 'D':
      return ValueKind::Date;
    case 'L':
      return ValueKind::Logical;
    case 'M':
      return ValueKind::Memo;
    default:
      return ValueKind::Text;
  }
}

// Must use the same member per kind as writeField, otherwise an exchange would write back a
// default value.
dbf::Status readField(const dbf::Table& table, std::size_t field, FieldValue& value) {
  switch (kindOf(table, field)) {
    case ValueKind::Number:
      return table.getNumber(field, value.number);
    case ValueKind::Date:
      return table.getDate(field, value.text);
    case ValueKind::Logical:
      return table.getLogical(field, value.logical);
    case ValueKind::Memo:
      return table.getMemo(field, value.text);
    case ValueKind::Text:
      break;
  }
  return table.getString(field, value.text);
}

dbf::Status writeField(dbf::Table& table, std::size_t field, const FieldValue& value) {
  switch (kindOf(table, field)) {
    case ValueKind::Number:
      return table.putNumber(field, value.number);
    case ValueKind::Date:
      return table.putDate(field, value.text);
    case ValueKind::Logical:
      return table.putLogical(field, value.logical);
    case ValueKind::Memo:
      return table.putMemo(field, value.text);
    case ValueKind::Text:
      break;
  }
  return table.putString(field, value.text);
}

// Moves the record pointer to recno. After false, values may be filled only in part and must not
// be written back.
bool readRecord(dbf::Table& table, std::uint32_t recno, std::vector<FieldValue>& values) {
  if (!table.goTo(recno)) return false;
  values.assign(table.structure().size(), {});
  for (std::size_t field = 0; field < values.size(); ++field) {
    if (!readField(table, field, values[field])) return false;
  }
  return true;
}

// Expects values from a record of the same table, since they are matched by field index. Fields
// are written one by one, so false can leave the record partly changed; exchangeLines repairs
// that.
bool writeRecord(dbf::Table& table, std::uint32_t recno, const std::vector<FieldValue>& values) {
  if (!table.goTo(recno)) return false;
  for (std::size_t field = 0; field < values.size(); ++field) {
    if (!writeField(table, field, values[field])) return false;
  }
  return true;
}

std::string trimmedField(const dbf::Table& table, std::string_view name) {
  return trimmedNumberText(fieldNumber(table, name));
}

}  // namespace

std::optional<double> readQuantity(Prompter& owner, std::string_view text) {
  const double quantity = val(text);
  // Both bounds are themselves allowed. The unrounded input is compared, so 9999.999 passes while
  // 9999.9994 is already refused.
  if (quantity > kLargestQuantity || quantity < kSmallestQuantity) {
    owner.information("Eingabewert", "Der eingegebene Wert ist nicht erfassbar.");
    return std::nullopt;
  }
  return quantity;
}

bool storeQuantity(Prompter& owner, Context& context, dbf::Table& table, double quantity) {
  if (!LOCK(owner, context.waiter(), &table, "R")) return false;
  const dbf::Status written = table.putNumber("MENGE", quantity);
  // Released before the write result is looked at, so a failed write does not leave the record
  // locked. Success needs both steps.
  const dbf::Status released = table.unlock();
  if (written && released) return true;
  owner.error("Projektdaten", "Daten konnten nicht gespeichert werden !");
  return false;
}

ExchangeResult exchangeLines(Prompter& owner, Context& context, dbf::Table& table, std::uint32_t current,
                             std::uint32_t target) {
  // Tested before any lock is taken; reading the target's LPOSNR means moving the pointer there,
  // so each way out has to lead back to current.
  if (table.goTo(target) && isHeadRow(fieldText(table, "LPOSNR"))) {
    owner.information("SatzTausch", "Position kann nicht in ein Textfeld verschoben werden!");
    table.goTo(current);
    return ExchangeResult::OntoHeadRow;
  }
  table.goTo(current);
  // One file lock spans both reads and both writes, so no other lock holder can change either
  // record in between.
  if (!LOCK(owner, context.waiter(), &table, "F")) return ExchangeResult::Refused;
  std::vector<FieldValue> first;
  std::vector<FieldValue> second;
  // Both records must be in memory before the first write, because writing first over target
  // destroys the target's old contents.
  bool done = readRecord(table, current, first) && readRecord(table, target, second);
  if (done) {
    done = writeRecord(table, target, first) && writeRecord(table, current, second);
    if (!done) {
      // A pair left half exchanged is put back as it was.
      writeRecord(table, target, second);
      // Both records are rewritten whichever write failed. The results are not used, as done is
      // already false and the user gets the box.
      writeRecord(table, current, first);
    }
  }
  const bool released = static_cast<bool>(table.unlock());
  table.goTo(current);
  if (done && released) return ExchangeResult::Exchanged;
  owner.error("SatzTausch", "Die Zeilen konnten nicht getauscht werden.");
  return ExchangeResult::Refused;
}

bool askDeleteLine(Prompter& owner, std::uint32_t recno) {
  return owner.question("Löschen der aktuellen Zeile",
                        "Soll die aktuelle Zeile (" + std::to_string(recno) + ") wirklich gelöscht werden ?");
}

DeleteResult deleteLine(Prompter& owner, Context& context, TableObject& projectTable, const std::string& name,
                        std::uint32_t recno) {
  // The own shared open has to go first, or it would stand in the way of the exclusive open that
  // pack needs. From here on projectTable is a different object, so references to the old table
  // are no longer valid.
  CLOSE_SERVER(owner, projectTable);
  projectTable = OPEN_SERVER(owner, context, calc::projectTablePath(context, name), false);
  if (!SERVER_OK(projectTable)) return DeleteResult::NotOpened;
  dbf::Table& table = *projectTable;
  // This only marks the record; it leaves the file with pack, after which later records move up:
  // with record 5 deleted, the old record 6 becomes record 5.
  if (!table.goTo(recno) || !table.deleteRecord()) {
    owner.information("Problem", "Datensatz " + std::to_string(recno) + " konnte nicht gelöscht werden.");
    return DeleteResult::DeleteFailed;
  }
  if (!table.pack()) {
    owner.information("Problem", "Datei " + table.path().filename().string() + " konnte nicht gepackt werden.");
    return DeleteResult::PackFailed;
  }
  return DeleteResult::Deleted;
}

std::array<std::string, 9> lineChangeValues(const dbf::Table& table, const std::string& projectName) {
  // One flag covers both fields: if either PLOHN or PPROZ is missing, both values are empty, yet
  // the array keeps its order and length.
  const bool markers = hasLineMarkers(table);
  return {fieldText(table, "LPOSNR"),
          trimmedField(table, "LOHNSTD"),
          trimmedField(table, "MATPROZ"),
          trimmedField(table, "MENGE"),
          trimmedField(table, "AE60"),
          trimmedField(table, "MAT"),
          markers ? fieldText(table, "PLOHN") : std::string(),
          markers ? fieldText(table, "PPROZ") : std::string(),
          projectName};
}

std::string billText(const std::vector<calc::BillListRow>& rows) {
  std::string text(kBillHeading);
  // The heading stays in front of this sentence, which, unlike the bill rows, ends without CR LF.
  if (rows.empty()) return text + "Diese Position hat keine Stückliste";
  for (const calc::BillListRow& row : rows) {
    text += alltrim(row.article) + "|" + trimmedNumberText(row.quantity) + "|" + alltrim(row.description) + "|" +
            alltrim(row.type) + "|" + trimmedNumberText(row.price) + "|" + trimmedNumberText(row.unitMinutes) +
            "\r\n";
  }
  return text;
}

}  // namespace common::project
