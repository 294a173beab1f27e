/*
 * Takes one supplier out of the supplier table: all records are read into memory, the file is
 * copied aside, the table is created anew and the remaining records are appended. The list in
 * memory feeds the new table, while the copy is only the fallback when creating or filling fails.
 * Both helpers close the table before they return, so they do not hold the file while it is
 * copied, created or put back.
 */
#include "common/catalog/ghkz_adjust.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/catalog/dat_create.h"
#include "common/strings/number_text.h"
#include "common/files/record_locks.h"
#include "common/tables/table_objects.h"
#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace common::catalog {
namespace {

namespace fs = std::filesystem;

struct Supplier {
  std::string kz;
  std::string gh;
  std::string pos;
};

// Every supplier of the table in file order; false when it does not open or cannot be read.
bool readSuppliers(Prompter& owner, const Context& context, const fs::path& file, std::vector<Supplier>& suppliers) {
  TableObject table = OPEN_SERVER(owner, context, file, false);
  if (!table) return false;
  // A failed read ends the loop before the record is stored, and the false result then keeps a
  // partial list from replacing the table.
  dbf::Status status = table->goTop();
  while (status && !table->eof()) {
    Supplier supplier;
    status = table->getString("KZ", supplier.kz);
    if (status) status = table->getString("GH", supplier.gh);
    if (status) status = table->getString("POS", supplier.pos);
    if (status) {
      suppliers.push_back(std::move(supplier));
      status = table->skip(1);
    }
  }
  const dbf::Status closed = table->close();
  return status && closed;
}

bool appendSuppliers(Prompter& owner, Context& context, const fs::path& file, const std::vector<Supplier>& suppliers) {
  TableObject table = OPEN_SERVER(owner, context, file, false);
  if (!table) return false;
  // Stays 0 up to RIRE and is 1 for the records behind it in file order: with DXL at 1, RIRE at 2
  // and a third supplier at 3, the third is written with POS 2.
  int shift = 0;
  bool ok = true;
  for (const Supplier& supplier : suppliers) {
    if (supplier.kz == "DXL ") continue;  // the new table has it already
    if (supplier.kz == "RIRE") {
      shift = 1;
      continue;
    }
    // The chain stops at its first failure, so no field is written unless ADD_REC has supplied a
    // record.
    ok = ADD_REC(owner, context.waiter(), table.get()) && table->putString("KZ", supplier.kz) &&
         table->putString("GH", supplier.gh) && table->putString("POS", str(val(supplier.pos) - shift, 2, 0));
    if (!ok) break;
  }
  const dbf::Status closed = table->close();
  return ok && closed;
}

}  // namespace

void GHKZ_ANPASSEN(Prompter& owner, Context& context, const CreationSettings& settings, const fs::path& path) {
  const fs::path table = platform::findPath(path.string() + ".DBF");
  std::vector<Supplier> suppliers;
  if (!readSuppliers(owner, context, table, suppliers)) return;
  bool hasRire = false;
  for (const Supplier& supplier : suppliers) hasRire = hasRire || supplier.kz == "RIRE";
  if (!hasRire) return;

  // The copy must exist before DAT_CREATE touches the table; if copying fails, the old table stays
  // as it is.
  const fs::path copy = platform::findPath(path.string() + "1.DBF");
  std::error_code ec;
  if (!platform::copyFileReplacing(table, copy, ec)) return;
  // The old suppliers must not be lost with a table that could not be made or filled.
  if (!DAT_CREATE(owner, context, settings, path, true)) {
    if (!platform::fileExists(table)) platform::copyFileReplacing(copy, table, ec);
    return;
  }
  const fs::path created = platform::findPath(path.string() + ".DBF");
  if (!appendSuppliers(owner, context, created, suppliers)) {
    platform::copyFileReplacing(copy, created, ec);
  }
}

}  // namespace common::catalog
