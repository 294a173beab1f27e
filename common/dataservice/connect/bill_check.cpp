/*
 * Checks that each line of the bill of material leads to an article, to raw material data where
 * the article calls for it, and to a construction time. PSHPRUEFSTKL walks the lines once: Orders
 * sets the controlling orders for the run, and Check looks up each line, counts the findings and
 * collects the log, which is written at the end. The two entry points at the bottom open the data
 * folder's tables themselves and hand them to the same check. A result of 0 means checked without
 * a finding; no value means that the check could not run or its log could not be written.
 */
#include "common/dataservice/connect/bill_check.h"

#include <array>
#include <vector>
#include <utility>

#include "common/calc/bill_of_material.h"
#include "common/catalog/index_build.h"
#include "common/catalog/index_catalogue.h"
#include "common/files/record_io.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"

namespace common::dataservice {
namespace {

constexpr const char* kCaption = "Stücklistenprüfung";

// The search order of ELDA_FIND's kinds; nullptr for a kind that finds no article.
const char* articleOrder(const std::string& kind) {
  if (kind == "1") return "INEAN";
  if (kind == "2") return "INHSN";
  if (kind == "3") return "INGHN";
  return nullptr;
}

// Sets the check's orders and gives each table its controlling order back when it ends.
class Orders {
 public:
  // Articles are listed three times to prove that all three search orders exist before the first
  // line is read; article() later switches between them. On a failure the constructor returns with
  // m_ready still false, and the destructor gives back whatever was changed up to then.
  Orders(Prompter& owner, const BillCheckTables& tables) {
    const std::array<std::pair<dbf::Table*, const char*>, 7> wanted{{{tables.articles, "INEAN"},
                                                                     {tables.articles, "INHSN"},
                                                                     {tables.articles, "INGHN"},
                                                                     {tables.lines, "INMAT"},
                                                                     {tables.references, "INREF"},
                                                                     {tables.constructionTimes, "INBAU"},
                                                                     {tables.rawMaterialData, "INROH"}}};
    for (const auto& [table, tag] : wanted) {
      if (!table || !table->isOpen()) {
        owner.error(kCaption, std::string("Die Tabelle zum Index ") + tag + " ist nicht geöffnet.");
        return;
      }
      // Saved before setOrder and only once for each table. Comparing with the last entry is
      // enough because the rows of one table stand together in wanted; if they were spread out, an
      // order already changed here would be saved as the original.
      if (m_saved.empty() || m_saved.back().first != table) m_saved.emplace_back(table, table->order());
      if (!table->setOrder(tag).isOk()) {
        owner.error(kCaption, std::string("Der Index ") + tag + " ist nicht geöffnet.");
        return;
      }
    }
    m_ready = true;
  }
  ~Orders() {
    for (const auto& [table, order] : m_saved) table->setOrder(order);
  }
  Orders(const Orders&) = delete;
  Orders& operator=(const Orders&) = delete;
  bool ready() const { return m_ready; }

 private:
  std::vector<std::pair<dbf::Table*, std::size_t>> m_saved;
  bool m_ready = false;
};

class Check {
 public:
  // The tables are kept by reference and must outlive the check. The wholesaler code is padded to
  // 4 characters because it forms the front of the article key: GV becomes GV and two blanks, so
  // the number starts at the fifth character.
  Check(const BillCheckTables& tables, const BillCheckOptions& options)
      : m_tables(tables), m_wholesaler(padr(options.wholesaler, 4)) {}

  // Works on the current record of the lines table. Kind 1 names the article directly, kind 2 goes
  // through a reference, and any other kind gets no article check. The construction time is looked
  // up in every case, so one line can give two findings.
  void line(const std::string& position, long n) {
    m_position = position;
    m_line = n;
    const dbf::Table& lines = *m_tables.lines;
    const std::string kind = fieldText(lines, "SCHALTER");
    const std::string number = fieldText(lines, "NUMMER");
    const std::string catalogue = fieldText(lines, "KATALOG");
    // Trimmed for the log only; the lookups use number and catalogue as the fields give them.
    const std::string shownNumber = rtrim(number) + " " + rtrim(catalogue);
    if (kind == "1") {
      article("1", m_wholesaler + number);
    } else if (kind == "2") {
      if (calc::chooseReference(m_tables.references, number, catalogue, m_wholesaler)) {
        const dbf::Table& references = *m_tables.references;
        // Reads the current record of the reference table, so it relies on chooseReference having
        // left the table on the chosen reference.
        article(fieldText(references, "SCHALTER"), fieldText(references, "GH_KZ") + fieldText(references, "ART_NUM"));
      } else {
        finding("keine Referenz", shownNumber);
      }
    }
    if (!seekKey(m_tables.constructionTimes, number + catalogue)) finding("keine Bauzeit", shownNumber);
  }

  long count() const { return m_count; }
  const std::string& log() const { return m_log; }
  void say(const std::string& text) { m_log += text + "\r\n"; }

 private:
  void article(const std::string& kind, const std::string& key) {
    const char* order = articleOrder(kind);
    dbf::Table* articles = m_tables.articles;
    // The tests depend on their order: an unknown kind has no order name to set, and the seek
    // needs the order just set. An unknown kind is therefore logged as a missing article.
    if (!order || !articles->setOrder(order).isOk() || !seekKey(articles, rtrim(key))) {
      finding("kein Artikel", rtrim(key));
      return;
    }
    // Only an article with RKZ 1 needs a raw material record; for others the check ends here.
    if (fieldText(*articles, "RKZ") != "1") return;
    const std::string supplier = fieldText(*articles, "GH_KZ");
    const std::string rawKind = fieldText(*articles, "KP_Z");
    const std::string number = fieldText(*articles, "KP_NR");
    if (!seekKey(m_tables.rawMaterialData, supplier + rawKind + number)) {
      finding("kein Rohstoffsatz", rtrim(supplier) + " " + alltrim(rawKind) + " " + alltrim(number));
    }
  }

  void finding(const std::string& what, const std::string& key) {
    ++m_count;
    say("Position " + alltrim(m_position) + " Zeile " + std::to_string(m_line) + ": " + what + " > " + key);
  }

  const BillCheckTables& m_tables;
  const std::string m_wholesaler;
  std::string m_position;
  long m_line = 0;
  long m_count = 0;
  std::string m_log;
};

}  // namespace

std::optional<long> PSHPRUEFSTKL(Prompter& owner, const BillCheckTables& tables, const std::filesystem::path& log,
                                 const BillCheckOptions& options) {
  // Lives until the function returns, so the callers' orders come back on every path. Record
  // positions are not restored.
  const Orders orders(owner, tables);
  if (!orders.ready()) return std::nullopt;
  Check check(tables, options);
  // The option adds only this line to the log; the check itself runs the same way.
  if (options.correct) check.say("Korrekturen werden nicht ausgeführt.");

  dbf::Table& lines = *tables.lines;
  std::string position;
  long n = 0;
  for (bool more = lines.goTop().isOk() && !lines.eof(); more; more = lines.skip(1).isOk() && !lines.eof()) {
    // Deleted lines are skipped before the counting and so do not use up a line number.
    if (lines.deleted()) continue;
    const std::string current = fieldText(lines, "LPOSNR");
    // Numbers neighbouring lines of the same position: LPOSNR values A, A, B give 1, 2, 1. A
    // position that turns up again after another one starts at 1 again.
    n = current == position ? n + 1 : 1;
    position = current;
    check.line(position, n);
  }
  check.say("Stücklistenprüfung beendet: " + std::to_string(check.count()) + " Fehler.");
  // The log is collected as UTF-8 and converted once here, so that umlauts reach the file as
  // Windows-1252.
  if (!WRITE_STREAM(owner, platform::fromUtf8(check.log(), platform::CodePage::Windows1252), log, false, true)) {
    return std::nullopt;
  }
  return check.count();
}

namespace {

// The check on the five tables of the data folder, each opened and closed again. Separate: shared and
// read-only with their index files. Import: exclusively, each missing index file built first and erased
// again at the end.
std::optional<long> checkFolderTables(Prompter& owner, const Context& context, const BillCheckOptions& options,
                                      bool import) {
  struct Entry {
    const char* file;
    std::initializer_list<std::string_view> tags;
  };
  // The order matters: opened runs parallel to this list and is passed on by position, as lines,
  // references, articles, construction times and raw material data. The tags are the ones Orders
  // will ask for.
  const std::array<Entry, 5> entries{{{"MATERIAL.DBF", {"INMAT"}},
                                      {"REFERENZ.DBF", {"INREF"}},
                                      {"ELDANORM.DBF", {"INEAN", "INHSN", "INGHN"}},
                                      {"BAUZEIT.DBF", {"INBAU"}},
                                      {"Z_DATEN.DBF", {"INROH"}}}};
  std::array<TableObject, 5> opened;
  std::vector<std::filesystem::path> built;
  const auto buildMissing = [&](dbf::Table& table, std::initializer_list<std::string_view> tags) {
    for (std::string_view tag : tags) {
      const std::filesystem::path file = indexFilePath(table, tag);
      // An index file that is already there is used as it is and not entered in built, so the
      // clean-up at the end erases only what this run made.
      if (platform::fileExists(file)) continue;
      if (!catalog::INDEX(owner, context, table, context.folders.data / std::string(tag),
                          catalog::standardKey(tag), false)) {
        return false;
      }
      built.push_back(indexFilePath(table, tag));
    }
    return true;
  };
  std::optional<long> result;
  bool ready = true;
  for (std::size_t n = 0; n < entries.size() && ready; ++n) {
    opened[n] = OPEN_SERVER(owner, context, context.folders.data / entries[n].file, !import, !import);
    // Missing index files must be built before openOrders can open them. The first failure ends
    // the loop, and the tables opened so far are still closed below.
    ready = opened[n] && (!import || buildMissing(*opened[n], entries[n].tags)) &&
            openOrders(owner, *opened[n], entries[n].tags);
  }
  if (ready) {
    const BillCheckTables tables{opened[0].get(), opened[1].get(), opened[2].get(), opened[3].get(), opened[4].get()};
    result = PSHPRUEFSTKL(owner, tables, context.folders.download / kBillCheckLog, options);
  }
  // Runs after a failure too. The tables are closed before the built index files are erased, so
  // that those are no longer in use by then.
  for (TableObject& table : opened) {
    if (table) table->close();
  }
  for (const std::filesystem::path& file : built) {
    std::error_code error;
    platform::eraseFile(file, error);
  }
  return result;
}

}  // namespace

std::optional<long> checkBillOfMaterialSeparately(Prompter& owner, const Context& context,
                                                  const BillCheckOptions& options) {
  return checkFolderTables(owner, context, options, false);
}

// Needs each of the five tables for itself; if one cannot be opened exclusively, there is no
// result.
std::optional<long> checkImportedBillOfMaterial(Prompter& owner, const Context& context,
                                                const BillCheckOptions& options) {
  return checkFolderTables(owner, context, options, true);
}

}  // namespace common::dataservice
