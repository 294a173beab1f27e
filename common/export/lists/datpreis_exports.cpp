// DRUCK_DATPREIS, DRUCK_DATWRG and DRUCK_DATWRG_SUCHBAUM: the price file and the goods-group files in
// DATANORM 4 syntax.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/export/lists/list_exports.h"
#include "common/export/lists/list_run.h"
#include "common/files/record_io.h"
#include "common/norm/datpreis_writer.h"
#include "common/project/output_sink.h"
#include "common/strings/date_conversion.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace common::exports {
namespace {

namespace dp = norm::datpreis::v4;

constexpr const char* kGroupsMissing = "Die Warengruppen-Datei kann nicht ausgegeben werden.";

// One of the three files: its source table, its file and the frame around its records.
class NormList {
 public:
  NormList(Prompter& owner, Context& context, ConverterState& state) : m_owner(owner), m_context(context), m_state(state) {}
  ~NormList() { closeTables(); }

  // The source table of the data folder into slot, in order tag (none: stored order); false after the box.
  bool open(TableObject& slot, const char* file, const char* tag) {
    m_source = &slot;
    slot = OPEN_SERVER(m_owner, m_context, m_context.folders.data / file);
    if (!SERVER_OK(slot)) return false;
    if (tag == nullptr) {
      slot->clearOrders();
      return true;
    }
    return openOrders(m_owner, *slot, {tag});
  }
  dbf::Table& source() { return **m_source; }

  // Creates the file of the name in the target folder and writes the header; false when it cannot be
  // created (BIN_CREATE has told) or the header not written (BIN_W has told).
  bool create(const std::string& name, platform::CodePage codePage, const std::string& header) {
    m_handle = BIN_CREATE(m_owner, targetFile(m_state, name));
    if (!m_handle) return false;
    m_sink.emplace(m_owner, m_context, *m_handle, codePage);
    return m_sink->write(header);
  }

  // The records of every source record through body (from the current one on unless fromTop), then those
  // of tail, the end byte, the file on the disk; after a cancel or a failure the notice of the stop, and
  // neither tail nor end byte, so that the file reads as cut. True when the whole file was written.
  bool write(const std::function<bool()>& body, bool fromTop = true,
             const std::function<bool()>& tail = [] { return true; }) {
    ListRun list(m_context, m_state, source());
    bool written = list.each(body, fromTop);
    if (written && !m_context.cancel) written = tail() && m_sink->write(dp::kEndByte);
    written = m_sink->finish() && written;
    if (m_context.cancel) m_owner.information("Hinweis", "Druck wurde durch Benutzer abgebrochen !");
    return written;
  }
  bool put(const std::string& record) { return m_sink->write(record); }

  // Closes the file and every table of the converter.
  void closeTables() {
    m_sink.reset();
    m_handle.reset();
    DATABASECLOSE(m_context.tables, m_state.vergleich, m_state.matfind);
    m_context.tables.X_Server.reset();
  }

 private:
  Prompter& m_owner;
  Context& m_context;
  ConverterState& m_state;
  TableObject* m_source = nullptr;
  FileHandle m_handle;
  std::optional<project::CodePageFileSink> m_sink;
};

// Today as DDMMYYYY.
std::string dateText(std::chrono::system_clock::time_point now) { return localStamp(now, "%d%m%Y"); }

// The goods groups of a group table, each record through its record builder, in code page 850.
bool groupFile(NormList& list, const std::string& name, std::chrono::system_clock::time_point now,
               std::string (*record)(std::string_view code, std::string_view text)) {
  if (!list.create(name, platform::CodePage::Cp850, dp::headerRecord(dateText(now), dp::kGroupFileTitle))) return false;
  dbf::Table& groups = list.source();
  return list.write([&] { return list.put(record(fieldText(groups, "GR"), fieldText(groups, "BEZ"))); });
}

}  // namespace

bool DRUCK_DATWRG(Prompter& owner, Context& context, ConverterState& state, std::chrono::system_clock::time_point now) {
  NormList list(owner, context, state);
  if (!list.open(context.tables.X_Server, "ARTGRUP.DBF", nullptr)) return false;
  if (list.source().recordCount() == 0) {
    owner.information("Daten", std::string("Artikel-Gruppen-Ddaten wurden noch nicht eingelesen !\r\n") + kGroupsMissing);
    return false;
  }
  return groupFile(list, state.ALIST[4], now, dp::articleGroupRecord);
}

bool DRUCK_DATWRG_SUCHBAUM(Prompter& owner, Context& context, ConverterState& state,
                           std::chrono::system_clock::time_point now) {
  owner.information("Hinweis",
                    "Die DATANORM-Warengruppendatei ist eine Hilfskrücke für die Ausgabe des QOR-Suchbaums !\r\n"
                    "Die Länge des Kapitel- und Gruppentextes wird gemäß Zuzo nach 40 Zeichen abgetrennt.");
  NormList list(owner, context, state);
  if (!list.open(context.tables.G_Server, "GRUPPEN.DBF", "INGRUPPE")) return false;
  if (list.source().recordCount() == 0) {
    owner.information("Daten", std::string("Gruppen-Daten wurden noch nicht eingelesen !\r\n") + kGroupsMissing);
    return false;
  }
  return groupFile(list, state.ALIST[0], now, dp::treeGroupRecord);
}

bool DRUCK_DATPREIS(Prompter& owner, Context& context, ConverterState& state,
                    std::chrono::system_clock::time_point now) {
  NormList list(owner, context, state);
  if (!list.open(context.tables.A_Server, "ELDANORM.DBF", "INGHN")) return false;
  dbf::Table& articles = list.source();
  const std::string supplier = left(state.CCMB2TEXT, 4);
  if (!seekSupplierArticles(owner, articles, supplier)) return false;
  const bool netPrices = state.checkBox(14), listPrices = state.checkBox(15);
  if (!list.create(state.ALIST[4], platform::CodePage::Windows1252,
                   dp::headerRecord(dateText(now), dp::priceFileTitle(listPrices)))) {
    return false;
  }
  std::vector<dp::PriceEntry> entries;
  const auto add = [&](const char* flag, std::string_view kind, const char* price) {
    if (alltrim(fieldText(articles, flag)).empty()) return true;
    entries.push_back({alltrim(fieldText(articles, "GHN")), kind, fieldText(articles, price)});
    if (entries.size() < dp::kEntriesPerRecord) return true;
    const std::string record = dp::priceRecord(entries);
    entries.clear();
    return list.put(record);
  };
  const std::string code = alltrim(supplier);
  return list.write([&] {
    if (alltrim(fieldText(articles, "GH_KZ")) != code) return true;
    if (netPrices && !add("PKZ", dp::kNetPrice, "PRS")) return false;
    return !listPrices || add("LPKZ", dp::kListPrice, "LPRS");
  }, false, [&] { return entries.empty() || list.put(dp::priceRecord(entries)); });
}

}  // namespace common::exports
