/*
 * Maintains a table of GLN prefix and manufacturer name pairs derived from the article master, and
 * answers searches on it. A rebuild empties the table and walks the articles once, using a set in
 * memory to keep pairs unique; reading copies the rows out in index order and closes the table.
 * Filtering, finding and sorting then work on those rows alone. The text list goes back to the
 * article master, this time through its EAN order. Functions that open the shared table objects
 * close them on their exits after a successful open.
 */
#include "common/search/manufacturer_gln.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "common/catalog/dat_create.h"
#include "common/catalog/index_build.h"
#include "common/files/record_io.h"
#include "common/files/record_locks.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"

namespace common::search {
namespace {

constexpr std::string_view kTag = "INHEREAN";
// Prefix and name are joined, so index order is by GLN first and by name within one GLN.
constexpr std::string_view kKey = "ILN+HERST";

std::filesystem::path manufacturerTable(const Context& context) { return context.folders.data / "HERSTEAN.DBF"; }

// The stored bytes of a character field hold only blanks.
bool blankBytes(const std::string& bytes) { return bytes.find_first_not_of(' ') == std::string::npos; }

// The index INHEREAN as the controlling order; built anew when rebuild or when its file is missing.
bool manufacturerOrder(Prompter& owner, Context& context, dbf::Table& table, bool rebuild) {
  const std::filesystem::path file = context.folders.data / std::string(kTag);
  if (rebuild || !platform::fileExists(catalog::indexFilePath(file, context.tables.defaultDriver))) {
    // The orders are released first, so none is active on the table while INDEX writes the file.
    table.clearOrders();
    if (!catalog::INDEX(owner, context, table, file, kKey, false)) return false;
  }
  return openIndex(owner, table, kTag, true);
}

std::string stamp(const std::tm& now) {
  char text[24];
  // tm_mon counts from 0 and tm_year from 1900, so 2 and 125 print as "03.2025". The usual result
  // has 19 characters and fits the buffer with its terminator.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", now.tm_mday, now.tm_mon + 1, now.tm_year + 1900,
                now.tm_hour, now.tm_min, now.tm_sec);
  return text;
}

// Texts are UTF-8 in memory and converted to Windows-1252 for the file.
bool writeText(Prompter& owner, const std::string& text, const std::filesystem::path& file, bool newFile) {
  return WRITE_STREAM(owner, platform::fromUtf8(text, platform::CodePage::Windows1252), file, false, newFile);
}

}  // namespace

bool articlesAvailable(Prompter& owner, Context& context) {
  TableObject& articles = context.tables.A_Server;
  articles = OPEN_SERVER(owner, context, context.folders.data / "ELDANORM.DBF");
  if (!SERVER_OK(articles)) return false;
  const bool filled = articles->recordCount() > 0;
  CLOSE_SERVER(owner, articles);
  if (!filled) owner.information("Daten", "Es wurden noch keine Artikel-Daten eingelesen !");
  return filled;
}

std::optional<std::vector<ManufacturerRow>> readManufacturers(Prompter& owner, Context& context) {
  // The result of the creation is not looked at; the open that follows decides whether there is a
  // table to read.
  if (!platform::fileExists(manufacturerTable(context))) {
    catalog::DAT_CREATE(owner, context, {}, context.folders.data / "HERSTEAN", false);
  }
  TableObject& table = context.tables.I_Server;
  table = OPEN_SERVER(owner, context, manufacturerTable(context));
  if (!SERVER_OK(table)) return std::nullopt;
  if (!manufacturerOrder(owner, context, *table, false)) {
    CLOSE_SERVER(owner, table);
    return std::nullopt;
  }
  if (table->recordCount() == 0) {
    owner.information("Daten", "Es wurden noch keine Hersteller-Daten eingelesen !");
    CLOSE_SERVER(owner, table);
    return std::nullopt;
  }
  std::vector<ManufacturerRow> rows;
  // The rows are copied into memory, so the table can be closed before they are searched or
  // sorted.
  for (table->goTop(); !table->eof(); table->skip(1)) {
    rows.push_back({alltrim(fieldText(*table, "ILN")), alltrim(fieldText(*table, "HERST"))});
  }
  CLOSE_SERVER(owner, table);
  return rows;
}

ManufacturerRebuild rebuildManufacturers(Prompter& owner, Context& context, const std::function<void(long)>& added) {
  TableObject& table = context.tables.I_Server;
  table = OPEN_SERVER(owner, context, manufacturerTable(context), false);
  if (!SERVER_OK(table)) return ManufacturerRebuild::NotStarted;
  if (table->recordCount() > 0 &&
      !owner.question("Anfrage",
                      "Dieser Vorgang muss nur nach Einspielen einer neuen\r\nELDANORM-Datei ausgeführt werden.\r\n\r\n"
                      "Wünschen Sie eine erneute Datenbanksuche ?")) {
    CLOSE_SERVER(owner, table);
    return ManufacturerRebuild::NotStarted;
  }
  // The article master is opened before the table is emptied, so a failed open leaves the old
  // pairs in place.
  TableObject& articles = context.tables.A_Server;
  articles = OPEN_SERVER(owner, context, context.folders.data / "ELDANORM.DBF");
  if (!SERVER_OK(articles)) {
    CLOSE_SERVER(owner, table);
    return ManufacturerRebuild::NotStarted;
  }
  // The old index is detached before zap; manufacturerOrder builds it anew below because rebuild
  // is true.
  table->clearOrders();
  if (!table->zap().isOk()) {
    owner.information("Zap", "Die Hersteller-GTIN-Datei konnte nicht geleert werden.");
    CLOSE_SERVER(owner, table);
    CLOSE_SERVER(owner, articles);
    return ManufacturerRebuild::ZapFailed;
  }
  const int ean = articles->fieldIndex("EAN");
  const int hname = articles->fieldIndex("HNAME");
  // The field positions are tested before the casts to an unsigned type below, which would turn a
  // negative one into a huge index. The index is built while the table is empty and is active as
  // rows are added.
  if (ean >= 0 && hname >= 0 && manufacturerOrder(owner, context, *table, true)) {
    // The pairs added so far, as the key of INHEREAN stores them: GLN prefix and name in the table's bytes,
    // each as wide as its field. The table was emptied, so this is all it holds.
    std::unordered_set<std::string> seen;
    std::string gtin, name;
    long n = 0;
    // Lives until the end of this block, so it has ended before the article table is closed.
    const dbf::Table::ReadScope scope(*articles);
    for (articles->goTop(); !articles->eof(); articles->skip(1)) {
      if (!articles->getBytes(static_cast<std::size_t>(ean), gtin) ||
          !articles->getBytes(static_cast<std::size_t>(hname), name)) {
        continue;
      }
      // Cuts or pads to exactly seven characters: "4012345678901" becomes "4012345". The fixed
      // width also keeps gtin + name unambiguous, since the name always starts at the same place.
      gtin.resize(7, ' ');
      if (blankBytes(gtin) || blankBytes(name) || seen.contains(gtin + name)) continue;
      // A pair enters the set only after its record was added, so when ADD_REC fails, a later
      // article with the same pair tries again.
      if (!ADD_REC(owner, context.waiter(), table.get())) continue;
      seen.insert(gtin + name);
      // Called once the record is appended but before its fields are filled, so the callback must
      // not move or close either table. The first call reports 1.
      added(++n);
      table->putString("HERST", fieldText(*articles, "HNAME"));
      table->putString("ILN", left(fieldText(*articles, "EAN"), 7));
    }
    table->commit();
    // Builds the index again from the finished rows.
    manufacturerOrder(owner, context, *table, true);
  }
  CLOSE_SERVER(owner, table);
  CLOSE_SERVER(owner, articles);
  return ManufacturerRebuild::Done;
}

std::string filterGlnInput(const std::string& text, bool byName) {
  // The empty text must leave here, as back() needs at least one character.
  if (byName || text.empty()) return text;
  const char last = text.back();
  // Looks at the last character alone, which suits a check after each keystroke: "401x" becomes
  // "401".
  return last >= '0' && last <= '9' ? text : left(text, static_cast<long>(len(text)) - 1);
}

bool manufacturerSearchPossible(const std::string& text, bool byName) {
  // In GLN mode " 401234 " counts six characters and is too short.
  return len(alltrim(text)) >= (byName ? 3u : 7u);
}

std::string manufacturerSearchText(const std::string& text, bool byName) {
  const std::string trimmed = rtrim(text);
  return byName ? trimmed : left(trimmed, 7);
}

// Looks for equality, not for a beginning: "Kabel" does not find "Kabelwerk". In GLN mode the text
// should first go through manufacturerSearchText, since a longer number equals no seven-character
// prefix.
std::optional<std::size_t> findManufacturer(const std::vector<ManufacturerRow>& rows, const std::string& searched,
                                            bool byName) {
  const std::string wanted = byName ? upper(searched) : rtrim(searched);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if ((byName ? upper(rows[k].name) : rows[k].gln) == wanted) return k;
  }
  return std::nullopt;
}

void sortManufacturers(std::vector<ManufacturerRow>& rows, bool byName, bool descending) {
  auto key = [byName](const ManufacturerRow& row) { return byName ? upper(row.name) : row.gln; };
  // std::sort does not keep the order of equal keys, so rows sharing a GLN may change places among
  // themselves. Descending swaps the operands instead of negating the result, because a comparison
  // that is true for equal keys would break the sort's rules.
  std::sort(rows.begin(), rows.end(), [&](const ManufacturerRow& a, const ManufacturerRow& b) {
    return descending ? key(b) < key(a) : key(a) < key(b);
  });
}

// Writes the file in two steps, heading first and articles after. gln must have exactly seven
// characters, because the walk compares it with the first seven of each EAN; a shorter one would
// end the walk at once.
std::optional<std::filesystem::path> writeGtinList(Prompter& owner, Context& context, const std::string& gln,
                                                   const std::string& name, const std::tm& now) {
  TableObject& articles = context.tables.A_Server;
  articles = OPEN_SERVER(owner, context, context.folders.data / "ELDANORM.DBF");
  if (!SERVER_OK(articles)) return std::nullopt;
  dbf::Table& table = *articles;
  if (!openOrders(owner, table, {"INEAN"})) {
    CLOSE_SERVER(owner, articles);
    return std::nullopt;
  }
  if (table.recordCount() == 0) {
    owner.information("Daten",
                      "Artikelstammdaten wurden noch nicht eingelesen !\r\nDas Material kann nicht ausgegeben werden.");
    CLOSE_SERVER(owner, articles);
    return std::nullopt;
  }
  const std::filesystem::path file = context.folders.temp / "ListeGTIN.txt";
  if (!writeText(owner,
                 "Liste der VUZE-Artikel mit GTIN >" + gln + "< " + stamp(now) + "\r\n\r\nmarkierter Hersteller >" +
                     name + "\r\n\r\n",
                 file, true)) {
    CLOSE_SERVER(owner, articles);
    return std::nullopt;
  }
  std::string body;
  // The key joins supplier and GLN, such as "DXL 4012345", and the seek stops at the first EAN
  // with that beginning. The articles wanted follow one another in INEAN order, so the first
  // mismatch ends the list.
  if (seekKey(&table, "DXL " + gln)) {
    long count = 0;
    for (; !table.eof() && fieldText(table, "GH_KZ") == "DXL " && left(fieldText(table, "EAN"), 7) == gln;
         table.skip(1)) {
      body += fieldText(table, "EAN") + " " + alltrim(fieldText(table, "GHN")) + " " + alltrim(fieldText(table, "BZ1")) +
              " " + alltrim(fieldText(table, "BZ2")) + " >" + alltrim(fieldText(table, "HNAME")) + "<\r\n";
      ++count;
    }
    body += "Es wurden >" + std::to_string(count) + "< Artikel mit den o.a. Kriterien gelistet.";
  } else {
    body = "Kein Artikel mit der GTN vorhanden.";
  }
  // The body is complete in memory, so the table is released before the second write, which passes
  // false for newFile because the heading is already in the file.
  CLOSE_SERVER(owner, articles);
  writeText(owner, "\r\n" + body + "\r\n\r\n", file, false);
  if (!platform::fileExists(file)) return std::nullopt;
  return file;
}

}  // namespace common::search
