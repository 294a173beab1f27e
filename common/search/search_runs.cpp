#include "common/search/search_runs.h"

#include <chrono>

#include "common/catalog/index_build.h"
#include "common/domain/pre_text_table.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"

namespace common::search {
namespace {

constexpr long kStep = 10;
constexpr auto kEventPause = std::chrono::milliseconds(150);

// Moves the progress every kStep records (and at the last), at most once per pause, and answers whether
// the run is to stop before the current record.
class RunProgress {
 public:
  RunProgress(const SearchRun& run, long total) : m_run(run), m_total(total) {
    m_run.progress.start(total, "Suche läuft ...");
  }
  ~RunProgress() { m_run.progress.finish(); }
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  bool stopBeforeNext() {
    ++m_visited;
    if (m_visited % kStep != 0 && m_visited != m_total) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_shown >= kEventPause || m_visited == m_total) {
      m_shown = now;
      m_run.progress.setPosition(m_visited);
    }
    m_cancelled = m_run.context.cancel || m_run.progress.cancelled();
    return m_cancelled;
  }
  bool cancelled() const { return m_cancelled; }

 private:
  const SearchRun& m_run;
  long m_total;
  long m_visited = 0;
  bool m_cancelled = false;
  std::chrono::steady_clock::time_point m_shown{};
};

// The run's own view of one data-folder table, closed when the run ends.
struct RunTable {
  TableObject table;
  explicit operator bool() const { return SERVER_OK(table); }
  dbf::Table* operator->() const { return table.get(); }
  dbf::Table& operator*() const { return *table; }
};

RunTable openRunTable(const SearchRun& run, std::string_view file, std::initializer_list<std::string_view> tags) {
  RunTable opened{OPEN_SERVER(run.owner, run.context, run.context.folders.data / std::string(file))};
  if (opened && !openOrders(run.owner, *opened, tags)) opened.table.reset();
  return opened;
}

// The texts of one position as the result table shows them.
struct PositionTexts {
  std::string preText;   // VORTEXTSUCHE with bold blocks removed
  std::string position;  // PNOTIZ
  std::string vpText() const { return alltrim(left(preText, 100)) + "/" + alltrim(left(position, 100)); }
};

PositionTexts positionTexts(const SearchRun& run, const dbf::Table& catalogue, dbf::Table* preTexts) {
  return {VORTEXTSUCHE(catalogue, preTexts, run.context.switches.preText), fieldText(catalogue, "PNOTIZ")};
}

bool appendHit(const SearchRun& run, std::uint32_t& hits, const dbf::Table& catalogue, const std::string& such,
               const std::string& vpText) {
  dbf::Table& result = run.result;
  if (!result.appendBlank().isOk()) return false;
  const bool written = result.putString("LPOS", left(fieldText(catalogue, "LPOSNR"), 10)).isOk() &&
                       result.putString("SUCH", left(such, 100)).isOk() &&
                       result.putString("VPTEXT", left(vpText, 200)).isOk() &&
                       result.putNumber("RECNO", catalogue.recno()).isOk();
  if (!written) {
    result.deleteRecord();
    return false;
  }
  ++hits;
  if (run.hitsSoFar) run.hitsSoFar(hits);
  return true;
}

// SUCH of the position run: the short text, else the info text, else pre-text and position text.
std::string shortTextOf(const dbf::Table& catalogue, const PositionTexts& texts) {
  std::string shortText = alltrim(strtran(left(fieldText(catalogue, "KNOTIZ"), 100), "\r\n", " "));
  if (shortText.empty()) shortText = alltrim(fieldText(catalogue, "INFO"));
  if (shortText.empty()) shortText = alltrim(left(texts.preText, 50)) + "/" + alltrim(left(texts.position, 50));
  return shortText;
}

// Builds a missing on-demand index file of table (tag, key); false when the build failed.
bool ensureIndex(const SearchRun& run, dbf::Table& table, std::string_view tag, std::string_view key) {
  if (platform::fileExists(indexFilePath(table, tag))) return true;
  const std::filesystem::path file = table.path().parent_path() / std::string(tag);
  return catalog::INDEX(run.owner, run.context, table, file, key);
}

}  // namespace

SearchOutcome SUCHPOS(const SearchRun& run, const SearchOptions& options) {
  SearchOutcome outcome;
  const SearchMatcher matcher(options);
  RunTable catalogue = openRunTable(run, "QOR.DBF", {"INPOS"});
  if (!catalogue) return {.opened = false};
  // Without pre-texts the positions are searched all the same.
  RunTable preTexts{platform::fileExists(run.context.folders.data / "VORTEXT.DBF")
                        ? OPEN_SERVER(run.owner, run.context, run.context.folders.data / "VORTEXT.DBF")
                        : TableObject{}};
  if (preTexts && !openIndex(run.owner, *preTexts, "INVOR", true)) preTexts.table.reset();
  dbf::Table* preTextTable = preTexts ? preTexts.table.get() : nullptr;

  RunProgress progress(run, static_cast<long>(catalogue->recordCount()));
  const bool searching = matcher.searchesAnything();
  for (catalogue->goTop(); searching && !catalogue->eof(); catalogue->skip(1)) {
    if (progress.stopBeforeNext()) break;
    const dbf::Table& position = *catalogue;
    const std::string hinted = VORTEXTSUCHE(position, preTextTable, run.context.switches.preText, true);
    const std::string text = rtrim(fieldText(position, "LPOSNR")) + " " + alltrim(fieldText(position, "INFO")) +
                             " " + alltrim(fieldText(position, "KNOTIZ")) + " " + alltrim(hinted) + " " +
                             alltrim(fieldText(position, "PNOTIZ"));
    if (!matcher.matches(text)) continue;
    const PositionTexts texts = positionTexts(run, position, preTextTable);
    appendHit(run, outcome.hits, position, shortTextOf(position, texts), texts.vpText());
  }
  run.result.commit();
  outcome.cancelled = progress.cancelled();
  CLOSE_SERVER(run.owner, catalogue.table);
  if (preTexts) CLOSE_SERVER(run.owner, preTexts.table);
  return outcome;
}

SearchOutcome SUCHMAT(const SearchRun& run, const SearchOptions& options, std::string_view supplier) {
  SearchOutcome outcome;
  const SearchMatcher matcher(options);
  RunTable references = openRunTable(run, "REFERENZ.DBF", {});
  RunTable lines = openRunTable(run, "MATERIAL.DBF", {});
  if (!references || !lines || !ensureIndex(run, *references, "INREFNUM", "ART_NUM") ||
      !ensureIndex(run, *lines, "INMATNUM", "NUMMER") || !openOrders(run.owner, *references, {"INREFNUM"}) ||
      !openOrders(run.owner, *lines, {"INMATNUM"})) {
    return {.opened = false};
  }
  RunTable articles = openRunTable(run, "ELDANORM.DBF", {"INGHN"});
  RunTable catalogue = openRunTable(run, "QOR.DBF", {"INPOS"});
  if (!articles || !catalogue) return {.opened = false};
  RunTable preTexts{platform::fileExists(run.context.folders.data / "VORTEXT.DBF")
                        ? OPEN_SERVER(run.owner, run.context, run.context.folders.data / "VORTEXT.DBF")
                        : TableObject{}};
  if (preTexts && !openIndex(run.owner, *preTexts, "INVOR", true)) preTexts.table.reset();
  dbf::Table* preTextTable = preTexts ? preTexts.table.get() : nullptr;

  const std::string code = upper(alltrim(left(supplier, 4)));
  RunProgress progress(run, static_cast<long>(articles->recordCount()));
  // Every article order begins with the supplier code: the supplier's articles follow each other.
  const bool found = !code.empty() && seekKey(articles.table.get(), code);
  for (bool more = found; more && !articles->eof() && alltrim(fieldText(*articles, "GH_KZ")) == code;
       more = articles->skip(1).isOk()) {
    if (progress.stopBeforeNext()) break;
    const dbf::Table& article = *articles;
    const std::string text = alltrim(fieldText(article, "EAN")) + " " + alltrim(fieldText(article, "GHN")) + " " +
                             alltrim(fieldText(article, "BZ1")) + " " + alltrim(fieldText(article, "BZ2")) + " " +
                             alltrim(fieldText(article, "TYP"));
    if (!matcher.matches(text)) continue;
    // The catalogue reference names the article by its GTIN, or else by the wholesaler's number.
    const std::string gtin = fieldText(article, "EAN");
    const std::string number = fieldText(article, "GHN");
    const bool referenced = (!alltrim(gtin).empty() && seekKey(references.table.get(), gtin)) ||
                            (!alltrim(number).empty() && seekKey(references.table.get(), number));
    if (!referenced) continue;
    const std::string such = alltrim(fieldText(article, "BZ1")) + " " + alltrim(fieldText(article, "TYP"));
    const std::string reference = fieldText(*references, "NUMMER");
    if (!seekKey(lines.table.get(), reference)) continue;
    for (; !lines->eof() && fieldText(*lines, "NUMMER") == reference; lines->skip(1)) {
      if (!seekKey(catalogue.table.get(), fieldText(*lines, "LPOSNR"))) continue;
      const PositionTexts texts = positionTexts(run, *catalogue, preTextTable);
      appendHit(run, outcome.hits, *catalogue, such, texts.vpText());
    }
  }
  run.result.commit();
  outcome.cancelled = progress.cancelled();
  for (RunTable* table : {&articles, &catalogue, &references, &lines, &preTexts}) {
    if (*table) CLOSE_SERVER(run.owner, table->table);
  }
  return outcome;
}

}  // namespace common::search
