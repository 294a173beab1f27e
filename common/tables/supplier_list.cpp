/*
 * Reads the supplier table once per call into plain records, closes it, and shapes the records
 * into the rows each caller wants. readSuppliers does the filtering and is the one place that
 * changes StartSupplier; the public functions differ in the options they pass, the row type and
 * the sorting. Read the list before calling startSupplierIndex, since reading may lower the start
 * place.
 */
#include "common/tables/supplier_list.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "dbf/table.h"

namespace common {
namespace {

struct SupplierRecord {
  std::string code;
  std::string name;
  std::string place;
  std::uint32_t recno = 0;
};

// GHKZ.DBF in the folder, whatever the case of its name on disk.
std::optional<std::filesystem::path> findSupplierTable(const std::filesystem::path& folder) {
  // With the error code, a folder that cannot be opened gives an empty iteration instead of an
  // exception, and so no table.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (upper(entry.path().filename().string()) == "GHKZ.DBF") return entry.path();
  }
  return std::nullopt;
}

std::vector<SupplierRecord> readSuppliers(Context& context, StartSupplier& start,
                                          const SupplierListOptions& list = {}) {
  std::vector<SupplierRecord> records;
  const auto path = findSupplierTable(context.folders.data);
  if (!path) return records;
  std::unique_ptr<dbf::Table> table;
  dbf::TableOptions options;
  options.readOnly = true;
  options.exclusive = list.exclusive;
  if (const dbf::Status status = dbf::Table::open(*path, options, table); !status) {
    context.prompter().error("Lieferantenliste",
                             "Die Tabelle " + path->filename().string() + " konnte nicht geöffnet werden.\n" +
                                 status.toString());
    return records;
  }
  const std::uint32_t count = table->recordCount();
  for (std::uint32_t recno = 1; recno <= count; ++recno) {
    if (!table->goTo(recno)) break;
    // This test comes before the "RIRE" test, so a leading "RIRE" record marked deleted lowers
    // nothing unless deleted records are wanted.
    if (table->deleted() && !list.withDeleted) continue;
    SupplierRecord record;
    record.recno = recno;
    table->getString("KZ", record.code);
    table->getString("GH", record.name);
    table->getString("POS", record.place);
    // The record is left out whatever the options say; only the lowering depends on lowerStart. A
    // start place of "5" becomes "4", while "1" stays "1" but is still marked as lowered.
    if (recno == 1 && record.code == "RIRE") {
      // Lowered once: every later list is read from the same table without its first record.
      if (list.lowerStart && !start.lowered && val(start.value) > 1) start.value = numberText(val(start.value) - 1, 0);
      if (list.lowerStart) start.lowered = true;
      continue;
    }
    records.push_back(std::move(record));
  }
  table->close();
  return records;
}

}  // namespace

std::vector<SupplierRow> HOL_GHKZ(Context& context, StartSupplier& start, const SupplierListOptions& options) {
  std::vector<SupplierRow> rows;
  for (const SupplierRecord& r : readSuppliers(context, start, options)) {
    rows.push_back({r.code + " <> " + r.name, val(r.place), r.recno});
  }
  if (!options.orderedByPlace) return rows;
  // Stable, so suppliers with the same place keep their record order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SupplierRow& a, const SupplierRow& b) { return a.place < b.place; });
  return rows;
}

std::vector<SupplierDetail> HOL_GHKZ_DETAIL(Context& context, StartSupplier& start) {
  std::vector<SupplierDetail> rows;
  for (const SupplierRecord& r : readSuppliers(context, start)) {
    rows.push_back({alltrim(r.code), alltrim(r.name), r.place, r.recno});
  }
  // The names are compared byte by byte, so capitals come before small letters.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SupplierDetail& a, const SupplierDetail& b) { return a.name < b.name; });
  return rows;
}

std::vector<SupplierRow> HOL_GHKZ_RECORDS(Context& context) {
  StartSupplier start;
  // With lowerStart false the local start is never changed, so the caller need not pass one.
  return HOL_GHKZ(context, start, {false, true, false, false});
}

std::size_t startSupplierIndex(const StartSupplier& start, std::size_t count) {
  const double place = val(start.value);
  // With five entries "3" gives 2, while "0" and "6" give 0. An empty list gives 0 too, which is
  // then no valid index.
  if (place < 1 || place > static_cast<double>(count)) return 0;
  return static_cast<std::size_t>(place) - 1;
}

}  // namespace common
