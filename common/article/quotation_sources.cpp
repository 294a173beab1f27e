/*
 * Keeps the list of web pages for raw-material quotations in MetNot.DBF, with the address from the
 * settings as the fallback. Each operation opens the table, works and closes it again, so no lock
 * outlasts a call. Callers hold the rows with their record numbers and hand one back to delete it,
 * which makes it essential that the list matches the table after each change.
 */
#include "common/article/quotation_sources.h"

#include "common/settings/settings_load.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common::article {
namespace {

std::filesystem::path tableFile(const Context& context) { return platform::findPath(context.folders.data / "MetNot.DBF"); }

bool tableExists(const Context& context) { return platform::fileExists(tableFile(context)); }

// Goes by record number, not by an order, so each row carries the number a later delete needs. A
// record that cannot be reached ends the list early with the rows read so far.
std::vector<QuotationSource> readAll(dbf::Table& table) {
  std::vector<QuotationSource> rows;
  const std::uint32_t count = table.recordCount();
  for (std::uint32_t recno = 1; recno <= count; ++recno) {
    if (!table.goTo(recno)) break;
    rows.push_back({fieldText(table, "FIRMA"), fieldText(table, "URL"), recno});
  }
  return rows;
}

// The table opened exclusively, or nothing after the table layer's box.
TableObject openExclusive(Prompter& owner, const Context& context) {
  TableObject table = OPEN_SERVER(owner, context, tableFile(context), false);
  return SERVER_OK(table) ? std::move(table) : nullptr;
}

}  // namespace

std::vector<QuotationSource> openQuotationSources(Prompter& owner, Context& context) {
  std::string& address = context.settings.URLRohWWW;
  // The address is a reference into the settings, so the default also replaces a blank setting for
  // later readers.
  if (alltrim(address).empty()) address = kDefaultURLRohWWW;
  // Record numbers start at 1, so 0 marks a row that does not come from the table.
  if (!tableExists(context)) return {{"", address, 0}};
  if (TableObject table = openExclusive(owner, context)) {
    // An empty table gets the settings' address as its first record, so the list has an entry to
    // offer.
    if (table->recordCount() == 0 && table->appendBlank()) {
      table->putString("FIRMA", "Vorgabe");
      table->putString("URL", address);
    }
    std::vector<QuotationSource> rows = readAll(*table);
    CLOSE_SERVER(owner, table);
    return rows;
  }
  // Without exclusive access the list can still be read shared, but an empty table then stays
  // empty.
  TableObject shared = OPEN_SERVER(owner, context, tableFile(context), true, true);
  if (!SERVER_OK(shared)) return {};
  std::vector<QuotationSource> rows = readAll(*shared);
  CLOSE_SERVER(owner, shared);
  return rows;
}

SourceSaved addQuotationSource(Prompter& owner, Context& context, const std::string& firm, const std::string& url,
                               std::vector<QuotationSource>& rows) {
  if (!tableExists(context)) return SourceSaved::NoTable;
  TableObject table = openExclusive(owner, context);
  if (!table) return SourceSaved::Failed;
  // The chain stops at the first step that fails, and the caller's list grows only when all three
  // succeeded.
  const bool stored = table->appendBlank() && table->putString("FIRMA", firm) && table->putString("URL", url);
  if (stored) rows.push_back({firm, url, table->recno()});
  CLOSE_SERVER(owner, table);
  return stored ? SourceSaved::Stored : SourceSaved::Failed;
}

bool deleteQuotationSource(Prompter& owner, Context& context, std::uint32_t recno, std::vector<QuotationSource>& rows) {
  if (!tableExists(context)) return false;
  TableObject table = openExclusive(owner, context);
  if (!table) return false;
  // A record number past the end is caught by the eof test before anything is deleted. Packing
  // renumbers what follows: deleting record 2 of 4 turns 3 and 4 into 2 and 3. The caller's rows
  // are therefore read anew, even after a failure.
  const bool deleted = table->goTo(recno) && !table->eof() && table->deleteRecord() && table->pack();
  rows = readAll(*table);
  CLOSE_SERVER(owner, table);
  return deleted;
}

std::string quotationPage(const std::string& url) {
  return alltrim(url).empty() ? std::string(kDefaultURLRohWWW) : url;
}

}  // namespace common::article
