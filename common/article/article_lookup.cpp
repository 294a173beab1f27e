/*
 * Opens those of the four shared tables that are not yet open and answers lookups on them.
 * openArticleTables fills the slots in turn and calls prepareReferenceOrders between the reference
 * table and the construction-time table; constructionTime later depends on the INREFNUM order
 * prepared there. Record pointers and controlling orders are shared with the other users of the
 * tables: browsePosition puts the pointer back and constructionTime the order, while seekArticle
 * leaves the table where the seek ended.
 */
#include "common/article/article_lookup.h"

#include "common/catalog/index_build.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"

namespace common::article {
namespace {

// Opens the data folder's table into slot with its index files, the first controlling.
bool openShared(Prompter& owner, Context& context, TableObject& slot, const char* file,
                std::initializer_list<const char*> tags) {
  slot = OPEN_SERVER(owner, context, context.folders.data / file);
  if (!SERVER_OK(slot)) return false;
  bool first = true;
  for (const char* tag : tags) {
    openIndex(owner, *slot, tag, first);
    first = false;
  }
  return true;
}

}  // namespace

bool openArticleTables(Prompter& owner, Context& context) {
  GlobalTables& t = context.tables;
  // Z_DATEN.DBF is opened only inside this branch, so an A_Server that is already open is taken to
  // mean that Z_Server was set up with it.
  if (!SERVER_OK(t.A_Server)) {
    t.A_Server = OPEN_SERVER(owner, context, context.folders.data / "ELDANORM.DBF");
    if (!SERVER_OK(t.A_Server)) {
      DATABASECLOSE(t);
      return false;
    }
    if (t.A_Server->recordCount() == 0) {
      owner.information("Daten",
                        "Artikelstammdaten wurden noch nicht eingelesen !\r\n"
                        "Das Material der Stückliste kann nicht angezeigt werden.");
      CLOSE_SERVER(owner, t.A_Server);
      return false;
    }
    for (const char* tag : {"INEAN", "INHSN", "INGHN"}) openIndex(owner, *t.A_Server, tag);
    if (!openShared(owner, context, t.Z_Server, "Z_DATEN.DBF", {"INROH"})) {
      DATABASECLOSE(t);
      return false;
    }
  }
  if (!SERVER_OK(t.C_Server) && !openShared(owner, context, t.C_Server, "REFERENZ.DBF", {})) {
    DATABASECLOSE(t);
    return false;
  }
  // The result does not decide the return value: without a usable INREFNUM order the tables still
  // count as open, and constructionTime then answers "--".
  prepareReferenceOrders(owner, context);
  if (!SERVER_OK(t.E_Server) && !openShared(owner, context, t.E_Server, "BAUZEIT.DBF", {"INBAU"})) {
    DATABASECLOSE(t);
    return false;
  }
  return true;
}

bool prepareReferenceOrders(Prompter& owner, Context& context) {
  if (!SERVER_OK(context.tables.C_Server)) return false;
  dbf::Table& references = *context.tables.C_Server;
  if (!platform::fileExists(indexFilePath(references, "INREFNUM"))) {
    // Remembered so that the order in force before the build is back whether or not the build
    // succeeds.
    const std::size_t order = references.order();
    const bool built = catalog::INDEX(owner, context, references, references.path().parent_path() / "INREFNUM",
                                      "ART_NUM");
    references.setOrder(order);
    if (!built) return false;
  }
  openIndex(owner, references, "INREF");
  openIndex(owner, references, "INREFNUM");
  return references.setOrder("INREF").isOk();
}

std::optional<std::uint32_t> seekArticle(dbf::Table* articles, std::string_view key) {
  if (!seekKey(articles, key)) return std::nullopt;
  return articles->recno();
}

BrowsePosition browsePosition(dbf::Table& table) {
  const std::uint32_t current = table.recno();
  // The edges are found by really moving, since bof() and eof() turn true only after a skip past
  // them. The first goTo(current) must stand before the second probe, or skip(1) would start from
  // the previous record.
  table.skip(-1);
  const bool atStart = table.bof();
  table.goTo(current);
  if (atStart) return BrowsePosition::Start;
  table.skip(1);
  const bool atEnd = table.eof();
  table.goTo(current);
  return atEnd ? BrowsePosition::End : BrowsePosition::Between;
}

std::string constructionTime(GlobalTables& tables, const std::string& wholesalerNumber, const std::string& gtin) {
  if (!SERVER_OK(tables.C_Server)) return "--";
  dbf::Table& references = *tables.C_Server;
  const std::size_t order = references.order();
  std::string shown = "--";
  if (references.setOrder("INREFNUM")) {
    bool found = false;
    // The wholesaler number has precedence; the GTIN is sought only when the first seek misses or
    // that number is empty.
    for (const std::string& number : {alltrim(wholesalerNumber), alltrim(gtin)}) {
      if (!found && !number.empty()) found = seekKey(&references, number);
    }
    if (found) {
      dbf::Table* times = SERVER_OK(tables.E_Server) ? tables.E_Server.get() : nullptr;
      // times is dereferenced only after a hit, so an unopened E_Server ends in "0,00" just like a
      // reference without a time record.
      shown = seekKey(times, fieldText(references, "NUMMER")) ? numberText(fieldNumber(*times, "AE60"), 3) : "0,00";
    }
  }
  // Also reached when INREFNUM could not be set, so the former order is asked for again in either
  // case.
  references.setOrder(order);
  return shown;
}

}  // namespace common::article
