// DRUCK_ARTIKEL: the article list of the converter's article page.
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "common/article/article_lookup.h"
#include "common/article/price_comparison.h"
#include "common/calc/raw_material_surcharge.h"
#include "common/export/lists/list_exports.h"
#include "common/export/lists/list_run.h"
#include "common/files/record_io.h"
#include "common/norm/csv_writer.h"
#include "common/programs/outside_programs.h"
#include "common/project/output_sink.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"

namespace common::exports {
namespace {

namespace csv = norm::csv;

// Reads the record the article table stands on. The values fill csv::ListedArticle by position, so
// their order here must follow the order of its members; two swapped fields would still compile
// and land in the wrong columns.
csv::ListedArticle articleOf(const dbf::Table& t) {
  return {fieldText(t, "GH_KZ"), fieldText(t, "GHN"),  fieldText(t, "BZ1"), fieldText(t, "BZ2"),
          fieldText(t, "TYP"),   fieldText(t, "HNAME"), fieldText(t, "PEH"), fieldText(t, "PKZ"),
          fieldText(t, "EPRS"),  fieldText(t, "PRS"),  fieldText(t, "LPKZ"), fieldText(t, "LPRS"),
          fieldText(t, "EAN"),   fieldText(t, "HSN")};
}

// The choices are copied once, when ArticleList is constructed, so that head, lines and end of one
// list agree on the columns even if the state changes during the run.
csv::ArticleListOptions listOptions(const Context& context, const ConverterState& state) {
  csv::ArticleListOptions o;
  o.csv = state.button(2);
  o.gtin = state.checkBox(10);
  o.makerNumber = state.checkBox(11);
  o.netPrice = state.checkBox(14);
  o.listPrice = state.checkBox(15);
  o.rawCalculation = state.checkBox(19);
  o.rawAmount = state.checkBox(20);
  o.constructionTime = state.checkBox(21);
  o.currency = context.settings.Waehrung;
  o.decimals = context.settings.Nachkomma;
  return o;
}

// The kinds of the basis list that have a quotation, with it.
std::vector<csv::RawQuotation> quotationsOf(const RawMaterials& raw) {
  std::vector<csv::RawQuotation> result;
  for (const RawMaterialBasis& row : raw.basis) {
    if (row.kind.empty()) continue;
    if (const RawMaterialQuotation* q = calc::findQuotation(raw, row.kind)) result.push_back({row.kind, q->quotation});
  }
  return result;
}

// The construction time through the article's reference, found by its whole number or else its GTIN.
csv::ListedTime constructionTimeOf(Context& context, const csv::ListedArticle& article) {
  // Dereferenced without a check: line asks for a time only with option 21, and run does not get
  // that far unless openTables has opened both C_Server and E_Server.
  dbf::Table& references = *context.tables.C_Server;
  csv::ListedTime time;
  // The GTIN is sought only when the number is not found. The successful seek leaves the table on
  // the reference, whose NUMMER is the key for the next lookup.
  time.referenceFound =
      article::seekWholeNumber(references, alltrim(article.number)) ||
      article::seekWholeNumber(references, alltrim(article.gtin));
  // A reference without a construction time keeps referenceFound true and minutes at its initial
  // value, so the line writer can tell this from an article without a reference.
  if (time.referenceFound && seekKey(context.tables.E_Server.get(), fieldText(references, "NUMMER"))) {
    time.minutes = fieldNumber(*context.tables.E_Server, "AE60");
  }
  return time;
}

// A table of the data folder into its global object with its controlling order; false after the box.
bool openTable(Prompter& owner, Context& context, TableObject& slot, const char* file, const char* tag) {
  // On failure the slot is left as it is; run closes the tables through fail.
  slot = OPEN_SERVER(owner, context, context.folders.data / file);
  return SERVER_OK(slot) && openOrders(owner, *slot, {tag});
}

// One run of the list. run opens the tables, creates the file and has ListRun call line for the
// records; line writes through m_sink and counts for the closing lines.
class ArticleList {
 public:
  ArticleList(Prompter& owner, Context& context, ConverterState& state)
      : m_owner(owner), m_context(context), m_state(state), m_options(listOptions(context, state)) {}

  bool run(const std::tm& now);

 private:
  bool openTables();
  bool line(const std::string& supplier);
  // Closes the converter's tables and returns false, so that an early exit reads "return fail();".
  // run also calls it after the last line, just for the closing.
  bool fail() {
    DATABASECLOSE(m_context.tables, m_state.vergleich, m_state.matfind);
    return false;
  }

  Prompter& m_owner;
  Context& m_context;
  ConverterState& m_state;
  const csv::ArticleListOptions m_options;
  // Empty until the file exists. It writes through the handle that is local to run, so it has to
  // be reset before that handle.
  std::optional<project::CodePageFileSink> m_sink;
  // Articles handed to the sink and, with option 10, those among them that have a GTIN; both go
  // into the closing lines.
  long m_written = 0, m_withGtin = 0;
};

bool ArticleList::openTables() {
  GlobalTables& tables = m_context.tables;
  if (!openTable(m_owner, m_context, tables.Z_Server, "Z_DATEN.DBF", "INROH")) return false;
  // The reference and construction time tables are needed for option 21 alone; without it their
  // absence does not stop the list.
  if (!m_options.constructionTime) return true;
  tables.C_Server = OPEN_SERVER(m_owner, m_context, m_context.folders.data / "REFERENZ.DBF");
  // The orders are prepared before INREFNUM is selected, because that order may first have to be
  // built. The chain stops at the first step that fails.
  return SERVER_OK(tables.C_Server) && article::prepareReferenceOrders(m_owner, m_context) &&
         tables.C_Server->setOrder("INREFNUM").isOk() &&
         openTable(m_owner, m_context, tables.E_Server, "BAUZEIT.DBF", "INBAU");
}

bool ArticleList::run(const std::tm& now) {
  GlobalTables& tables = m_context.tables;
  if (!openTable(m_owner, m_context, tables.A_Server, "ELDANORM.DBF", "INGHN")) return fail();
  dbf::Table& articles = *tables.A_Server;
  // The code may carry trailing blanks: "12  " goes to the seek as it is, while line compares with
  // the trimmed "12".
  const std::string supplier = left(m_state.CCMB2TEXT, 4);
  if (!seekSupplierArticles(m_owner, articles, supplier)) return fail();
  // Taken from the record on which the supplier seek left the table, so it has to be read before
  // list.each moves through the articles.
  const std::string currencyField = alltrim(fieldText(articles, "WAEHRUNG"));
  if (!openTables()) return fail();

  const std::string name = m_state.ALIST[4];
  const std::filesystem::path file = targetFile(m_state, name);
  // Created after all tables are open, so that a missing table or supplier leaves an existing file
  // of the same name untouched.
  FileHandle handle = BIN_CREATE(m_owner, file);
  if (!handle) return fail();
  m_sink.emplace(m_owner, m_context, *handle, platform::CodePage::Windows1252);
  bool written = m_sink->write(csv::articleListHead(m_options, currencyField,
                                                    quotationsOf(m_context.settings.rawMaterials), now));
  ListRun list(m_context, m_state, articles);
  written = written && list.each([&] { return line(alltrim(supplier)); });
  // After a cancel the closing lines are still written; they receive the cancel flag together with
  // the counts. After a failed write they are skipped.
  written = written &&
            m_sink->write(csv::articleListEnd(m_options, list.done(), m_written, m_withGtin, m_context.cancel)) &&
            m_sink->finish();
  // Called for closing the tables; its false is ignored, as the result depends on written.
  fail();
  // The sink goes before the handle it writes through, and both before CALLEXPLORER, so that the
  // outside program finds a closed file.
  m_sink.reset();
  handle.reset();
  // A failed write has been told; the incomplete file is not handed on.
  if (!written) return false;
  if (platform::fileExists(file)) CALLEXPLORER(m_owner, m_context, file.string());
  return true;
}

bool ArticleList::line(const std::string& supplier) {
  dbf::Table& articles = *m_context.tables.A_Server;
  // True means "go on": another supplier's record is passed over without being counted. Both sides
  // are trimmed, so "12" matches "12  " but not "123".
  if (alltrim(fieldText(articles, "GH_KZ")) != supplier) return true;
  const csv::ListedArticle article = articleOf(articles);
  ++m_written;
  double rawAmount = 0;
  const long divisor = csv::articleListDivisor(article.priceUnit);
  // Articles whose RKZ is not "1" keep the amount 0, also when the raw-material calculation is on.
  if (m_options.rawCalculation && alltrim(fieldText(articles, "RKZ")) == "1") {
    rawAmount = calc::ROHSTOFF_BERECH(m_owner, m_context, articles, divisor, RawMaterialCodes::Converter).total;
  }
  const csv::ListedTime time = m_options.constructionTime ? constructionTimeOf(m_context, article) : csv::ListedTime{};
  if (m_options.gtin && !alltrim(article.gtin).empty()) ++m_withGtin;
  m_state.displays.positionNumber = alltrim(article.number);
  return m_sink->write(csv::articleListLine(m_options, article, rawAmount, time) + std::string(csv::kCrLf));
}

// Breaks the time down in the local time zone. localtime_r fills the caller's structure instead of
// the shared buffer that localtime uses.
std::tm localTime(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace

// The ArticleList lives for this one call, so counters and options start afresh with each list.
bool DRUCK_ARTIKEL(Prompter& owner, Context& context, ConverterState& state,
                   std::chrono::system_clock::time_point now) {
  return ArticleList(owner, context, state).run(localTime(now));
}

}  // namespace common::exports
