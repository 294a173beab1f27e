/*
 * Holds the rules of the LOHNMONT.DBF editor: texts and checks on a form that touch no table, and
 * functions that each open the table, do one job and close it again. The form carries its range as
 * plain digits, while the table stores it dotted, so saving converts on the way out. Rows are read
 * with their record numbers, and the changing functions find them by that number alone. Failures
 * travel as a dbf::Status that skips the remaining steps.
 */
#include "settings/wages/wage_editor_model.h"

#include "common/domain/wage_parameter_table.h"
#include "common/files/record_locks.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace settings {
namespace {

const char* const kNotFound =
    "Die Datei LOHNMONT.DBF konnte nicht gefunden werden.\r\nDie Daten wurden nicht geändert.";

std::filesystem::path tablePath(const common::Context& context) { return context.folders.data / "LOHNMONT.DBF"; }

// LOHNMONT.DBF opened for a change; nothing after the box that says why.
common::TableObject openForChange(common::Prompter& owner, const common::Context& context, bool shared) {
  // Checked before opening, so that a missing file gives this editor's own message.
  if (!platform::fileExists(tablePath(context))) {
    owner.information("Fehler", kNotFound);
    return nullptr;
  }
  common::TableObject table = common::OPEN_SERVER(owner, context, tablePath(context), shared);
  if (!common::SERVER_OK(table)) return nullptr;
  return table;
}

dbf::Status readFields(const dbf::Table& table, common::WageTableRecord& fields) {
  dbf::Status status;
  // The status in the loop condition stops at the first field that fails, and that failure is what
  // the caller gets.
  for (std::size_t i = 0; i < fields.size() && status; ++i)
    status = table.getString(common::kWageTableFields[i], fields[i]);
  return status;
}

dbf::Status writeFields(dbf::Table& table, const common::WageTableRecord& fields) {
  dbf::Status status;
  for (std::size_t i = 0; i < fields.size() && status; ++i)
    status = table.putString(common::kWageTableFields[i], fields[i]);
  return status;
}

void tellWriteFailure(common::Prompter& owner, const dbf::Status& status) {
  owner.error("Fehler", "Die Datei LOHNMONT.DBF konnte nicht geschrieben werden.\r\n" + status.toString());
}

}  // namespace

std::string modeText(WageEditorMode mode) {
  switch (mode) {
    case WageEditorMode::Selected:
      return "Satz verschieben, löschen oder Neu";
    case WageEditorMode::Editing:
      return "Satz editieren";
    case WageEditorMode::New:
      return "neuen Satz editieren";
    case WageEditorMode::Left:
      return "Satz editieren oder Neu";
    // Choose leaves the switch for the return below, which also gives the function a result for a
    // value outside the enumeration.
    case WageEditorMode::Choose:
      break;
  }
  return "Satz wählen, oder Neu";
}

bool saveAllowed(const WageForm& form) {
  // The limit is exclusive: "99999,99" passes, "100000" does not.
  for (std::size_t i = 0; i < 6; ++i)
    if (form[i].empty() || common::val(form[i]) >= 100000) return false;
  return common::len(form[6]) == 6 && common::len(form[7]) == 6 && common::len(form[8]) == 2;
}

std::string formattedAmount(std::string_view text) {
  if (text.empty()) return {};
  // Eight places with two decimals just hold 99999,99, the largest amount saveAllowed accepts.
  // Smaller numbers come back padded on the left, hence the trim.
  return common::alltrim(common::str(common::val(text), 8, 2));
}

std::string dottedRange(std::string_view digits) {
  // Positions count from 1, and the last piece takes everything from the fifth character on.
  return common::substr(digits, 1, 2) + "." + common::substr(digits, 3, 2) + "." + common::substr(digits, 5);
}

std::string undottedRange(std::string_view text) {
  std::string result;
  for (char c : text)
    if (c != '.') result += c;
  return result;
}

// Comparing as text agrees with numeric order because saveAllowed demands six characters at both
// ends. Equal ends are not reversed.
bool rangeReversed(const WageForm& form) { return form[6] > form[7]; }

std::vector<WageListRow> readWageList(common::Prompter& owner, const common::Context& context) {
  std::vector<WageListRow> rows;
  if (!platform::fileExists(tablePath(context))) return rows;
  common::TableObject table = common::OPEN_SERVER(owner, context, tablePath(context), true, true);
  if (!common::SERVER_OK(table)) return rows;
  for (dbf::Status s = table->goTop(); s && !table->eof(); s = table->skip(1)) {
    WageListRow row;
    row.recno = table->recno();
    if (!readFields(*table, row.fields)) break;
    // A field of blanks becomes an empty text, which saveAllowed refuses as an amount.
    for (std::string& field : row.fields) field = common::alltrim(field);
    rows.push_back(std::move(row));
  }
  common::CLOSE_SERVER(owner, table);
  return rows;
}

WageSave saveWageRow(common::Prompter& owner, common::Context& context, uint32_t& recno, const WageForm& form) {
  if (!platform::fileExists(tablePath(context))) {
    owner.information("Fehler", kNotFound);
    return WageSave::NotFound;
  }
  common::TableObject table = common::OPEN_SERVER(owner, context, tablePath(context));
  if (!common::SERVER_OK(table)) return WageSave::NotWritten;
  if (recno == 0) {
    if (!common::ADD_REC(owner, context.waiter(), table.get())) {
      common::CLOSE_SERVER(owner, table);
      owner.information("Fehler", "Es konnte kein neuer Datensatz erstellt werden, Abbruch.");
      return WageSave::AppendFailed;
    }
    // Set before the lock and the write, so the caller has the new number even when a later step
    // fails; calling again with it fills this record instead of appending another.
    recno = table->recno();
  } else if (!table->goTo(recno) || table->eof()) {
    common::CLOSE_SERVER(owner, table);
    return WageSave::NotWritten;
  }
  WageSave result = WageSave::NotWritten;
  if (common::LOCK(owner, context.waiter(), table.get(), "R")) {
    // Only this copy gets the dots; the caller's form keeps "010203" while the record receives
    // "01.02.03".
    WageForm stored = form;
    stored[6] = dottedRange(form[6]);
    stored[7] = dottedRange(form[7]);
    dbf::Status status = writeFields(*table, stored);
    // Flushed while the record is still locked, so the data is out before another program can take
    // the lock.
    if (status) status = table->flush();
    table->unlock();
    if (status)
      result = WageSave::Written;
    else
      tellWriteFailure(owner, status);
  }
  // A table that does not close properly turns even a finished write into NotWritten.
  if (!common::CLOSE_SERVER(owner, table)) result = WageSave::NotWritten;
  return result;
}

bool deleteWageRow(common::Prompter& owner, common::Context& context, uint32_t recno) {
  common::TableObject table = openForChange(owner, context, false);
  if (!table) return false;
  dbf::Status status = table->goTo(recno);
  if (status) status = table->deleteRecord();
  // Packing renumbers the records behind the removed one: after deleting record 3, the former
  // record 4 is record 3. Record numbers read earlier no longer fit, so the list has to be read
  // again.
  if (status) status = table->pack();
  if (!status) tellWriteFailure(owner, status);
  // The close stands first in the condition so that it also runs after a failed step.
  return common::CLOSE_SERVER(owner, table) && status;
}

bool swapWageRows(common::Prompter& owner, common::Context& context, uint32_t a, uint32_t b) {
  common::TableObject table = openForChange(owner, context, false);
  if (!table) return false;
  common::WageTableRecord first, second;
  dbf::Status status = table->goTo(a);
  if (status) status = readFields(*table, first);
  if (status) status = table->goTo(b);
  if (status) status = readFields(*table, second);
  // Both records are read before either is written. The table still stands on b here, so the
  // values of a go in without another goTo. The record numbers stay where they are; only the
  // contents change places.
  if (status) status = writeFields(*table, first);
  if (status) status = table->goTo(a);
  if (status) status = writeFields(*table, second);
  if (!status) tellWriteFailure(owner, status);
  return common::CLOSE_SERVER(owner, table) && status;
}

}  // namespace settings
