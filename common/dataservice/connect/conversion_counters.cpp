/*
 * Stores the counts of a converted page and rebuilds the rows of the file list. For a supplier
 * page the counts go first into that supplier's GHNAME.DBF record, and the sums over its suppliers
 * then go into ZUGRIFF.DBF; other pages write to ZUGRIFF.DBF directly. The row number ties the
 * data together: row n is entry n - 1 of lists.files and record n of ZUGRIFF.DBF.
 */
#include "common/dataservice/connect/conversion_counters.h"

#include "common/catalog/data_service_tables.h"
#include "common/dataservice/connect/service_tables.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common::dataservice {
namespace {

constexpr const char* kSupplierCode = "GV";
// The record whose view row shows no TOTAL.
constexpr uint32_t kRecordWithoutTotal = 8;

// Starts at zero and stays there when GHNAME.DBF is missing or no counts were given; the supplier
// page's row then receives sums of zero.
struct Sums {
  double added = 0;
  double changed = 0;
  double deleted = 0;
};

// Called for each record of the long loops, so that handlers can run between records; the callback
// may be unset.
void pump(const ConverterLists& lists) {
  if (lists.pumpEvents) lists.pumpEvents();
}

// Asks whether a count was given, not how large it is.
bool anyCount(const PageCounts& counts) { return counts.total || counts.added || counts.changed || counts.deleted; }

// Writes the given counts into the current record.
bool writeCounts(Prompter& owner, dbf::Table& table, const PageCounts& counts) {
  // Counts that were not given leave their fields as stored, and the first failed write stops the
  // rest. TDATE changes only together with TOTAL.
  bool written = true;
  if (counts.total) written = putTexts(owner, table, {{"TOTAL", *counts.total}, {"TDATE", counts.date}});
  if (written && counts.added) written = putTexts(owner, table, {{"NEU", *counts.added}});
  if (written && counts.changed) written = putTexts(owner, table, {{"UPD", *counts.changed}});
  if (written && counts.deleted) written = putTexts(owner, table, {{"DEL", *counts.deleted}});
  return written;
}

std::string code(const dbf::Table& table) { return rtrim(fieldText(table, "STEUER_KZ")); }

// Goes to the supplierNumber-th record of GHNAME.DBF with the code; false when there is none.
bool goToSupplier(dbf::Table& ghname, std::size_t supplierNumber) {
  std::size_t seen = 0;
  for (uint32_t recno = 1; recno <= ghname.recordCount(); ++recno) {
    // Only records with the code are counted: with codes GV, other, GV, supplier 2 is record 3.
    // Number 0 matches nothing, since seen is already 1 at its first comparison.
    if (ghname.goTo(recno) && code(ghname) == kSupplierCode && ++seen == supplierNumber) return true;
  }
  return false;
}

// The supplier page's counts into GHNAME.DBF; sums of all its suppliers' counts when counts were given.
bool writeSupplierCounts(Prompter& owner, Context& context, const ConverterLists& lists, std::size_t supplierNumber,
                         const PageCounts& counts, Sums& sums) {
  TableObject ghname = openServiceTable(owner, context, "GHNAME.DBF");
  // A table that does not open is no failure here, so SCHREIBTOTAL continues with ZUGRIFF.DBF.
  if (!SERVER_OK(ghname)) return true;
  bool written = !goToSupplier(*ghname, supplierNumber) || writeCounts(owner, *ghname, counts);
  // Runs after the write, so the sums include the new counts: with NEU 3 stored for one supplier
  // and 7 just written for another, added becomes 10.
  for (uint32_t recno = 1; written && anyCount(counts) && recno <= ghname->recordCount() && !context.cancel; ++recno) {
    pump(lists);
    if (!ghname->goTo(recno) || code(*ghname) != kSupplierCode) continue;
    sums.added += counterValue(*ghname, "NEU");
    sums.changed += counterValue(*ghname, "UPD");
    sums.deleted += counterValue(*ghname, "DEL");
  }
  // Closing stands first so that it also happens after a failed write.
  return CLOSE_SERVER(owner, ghname) && written;
}

}  // namespace

std::vector<ViewRow> SCHREIBTOTAL(Prompter& owner, Context& context, const ConverterLists& lists, std::size_t row,
                                  std::size_t supplierNumber, const PageCounts& counts) {
  // Rows count from 1; testing that before the subtraction keeps row 0 from wrapping to a huge
  // index.
  const bool supplierPage = row >= 1 && row <= lists.files.size() && lists.files[row - 1].steuerKz == kSupplierCode;
  Sums sums;
  if (supplierPage && platform::fileExists(catalog::structureFolder(context) / "GHNAME.DBF") &&
      !writeSupplierCounts(owner, context, lists, supplierNumber, counts, sums)) {
    return {};
  }

  TableObject zugriff = openServiceTable(owner, context, "ZUGRIFF.DBF");
  if (!SERVER_OK(zugriff)) return {};
  bool written = true;
  // A row outside the table writes nothing, and the call merely reads the list again.
  if (row >= 1 && row <= zugriff->recordCount() && zugriff->goTo(static_cast<uint32_t>(row))) {
    if (supplierPage) {
      written = putTexts(owner, *zugriff,
                         {{"NEU", sumText(sums.added)}, {"UPD", sumText(sums.changed)}, {"DEL", sumText(sums.deleted)}});
    } else if (anyCount(counts)) {
      written = writeCounts(owner, *zugriff, counts);
    } else {
      // A call without counts clears the row of an ordinary page.
      written = putTexts(owner, *zugriff, {{"NEU", ""}, {"UPD", ""}, {"DEL", ""}, {"TOTAL", ""}, {"TDATE", ""}});
    }
  }

  std::vector<ViewRow> rows;
  for (uint32_t recno = 1; written && recno <= zugriff->recordCount() && !context.cancel; ++recno) {
    pump(lists);
    if (zugriff->goTo(recno)) rows.push_back(fileListViewRow(*zugriff, recno == kRecordWithoutTotal));
  }
  // The close is evaluated first and so runs even after a failed write; either failure gives an
  // empty list.
  if (!CLOSE_SERVER(owner, zugriff) || !written) return {};
  return rows;
}

}  // namespace common::dataservice
