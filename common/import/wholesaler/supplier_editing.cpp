/*
 * Changes the supplier table GHKZ.DBF, opening it anew for each call and closing it before
 * returning, so no table or lock is carried from one call to the next. Writes report through
 * failed, which shows the box and turns a status into a bool for the && chains. A successful
 * deletion also resets StartGH through startSupplierReset; saving leaves that setting alone.
 */
#include "common/import/wholesaler/supplier_editing.h"

#include <algorithm>

#include "common/files/record_locks.h"
#include "common/settings/registry.h"
#include "common/strings/number_text.h"
#include "common/tables/table_objects.h"

namespace common::import {
namespace {

TableObject openSuppliers(Context& context) {
  return OPEN_SERVER(context.prompter(), context, context.folders.data / "GHKZ.DBF", true);
}

// True means the write was refused, so callers negate it; in their && chains the first refusal
// skips the remaining puts and only one box appears.
bool failed(Context& context, const dbf::Status& status) {
  if (status) return false;
  context.prompter().error("Lieferanten", "Die Lieferantentabelle konnte nicht geändert werden.\n" + status.toString());
  return true;
}

void startSupplierReset(Context& context) {
  context.settings.StartGH = "1";
  SAVEREG_EINZELWERT(context, "HKCU", "", "StartGH", "1");
}

// The place after the highest one stored (POS holds two characters).
std::string nextPlace(dbf::Table& table) {
  // Deleted records do not count: with places 3 and 7, the 7 deleted, the result is 4. An empty
  // table gives 1.
  double highest = 0;
  for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
    if (!table.goTo(recno) || table.deleted()) continue;
    std::string place;
    table.getString("POS", place);
    highest = std::max(highest, val(place));
  }
  return numberText(std::min(highest + 1, 99.0), 0);
}

}  // namespace

bool saveSupplier(Context& context, std::uint32_t recno, const std::string& code, const std::string& name) {
  Prompter& prompter = context.prompter();
  TableObject table = openSuppliers(context);
  if (!table) return false;
  bool done = false;
  if (recno == 0) {
    // Worked out before the append, because the scan moves the current record and the puts below
    // must hit the new one.
    const std::string place = nextPlace(*table);
    if (ADD_REC(prompter, context.waiter(), table.get())) {
      done = !failed(context, table->lockRecord()) && !failed(context, table->putString("KZ", code)) &&
             !failed(context, table->putString("GH", name)) && !failed(context, table->putString("POS", place));
      table->unlock();
    }
  } else if (table->goTo(recno) && LOCK(prompter, context.waiter(), table.get(), "R")) {
    done = !failed(context, table->putString("KZ", code)) && !failed(context, table->putString("GH", name));
    table->unlock();
  }
  // The close stands first so that it runs even when nothing was saved.
  return CLOSE_SERVER(prompter, table) && done;
}

bool deleteSupplier(Context& context, std::uint32_t recno) {
  Prompter& prompter = context.prompter();
  TableObject table = openSuppliers(context);
  if (!table) return false;
  bool done = false;
  if (table->goTo(recno) && LOCK(prompter, context.waiter(), table.get(), "R")) {
    done = !failed(context, table->deleteRecord());
    table->unlock();
  }
  const bool closed = CLOSE_SERVER(prompter, table);
  // Depends on the deletion alone: if only the close fails, StartGH is still reset although the
  // result is false.
  if (done) startSupplierReset(context);
  return closed && done;
}

bool deleteAllSuppliers(Context& context) {
  Prompter& prompter = context.prompter();
  TableObject table = openSuppliers(context);
  if (!table) return false;
  bool done = false;
  if (LOCK(prompter, context.waiter(), table.get(), "F")) {
    // A table with nothing left to delete counts as done, so StartGH is reset then too.
    done = true;
    for (std::uint32_t recno = 1; done && recno <= table->recordCount(); ++recno) {
      if (!table->goTo(recno) || table->deleted()) continue;
      done = !failed(context, table->deleteRecord());
    }
    table->unlock();
  }
  const bool closed = CLOSE_SERVER(prompter, table);
  if (done) startSupplierReset(context);
  return closed && done;
}

}  // namespace common::import
