/*
 * Searches the article table from top to end and collects matching records as display rows. Each
 * record is first tested on its stored bytes, and only a match is decoded into an ArticleHit.
 * Between records the run hands control to the caller's pause, with the read scope ended, and the
 * answer decides whether it goes on, stops or leaves the table alone. Sorting is a separate step
 * on the finished rows and needs no table.
 */
#include "common/search/article_search.h"

#include <array>
#include <chrono>
#include <optional>

#include "common/search/stored_text.h"
#include "common/strings/number_text.h"
#include "common/strings/sort_exact.h"
#include "common/strings/text.h"
#include "common/tables/scoped_reads.h"
#include "common/tables/table_fields.h"

namespace common::search {
namespace {

constexpr long kStep = 10;
constexpr auto kEventPause = std::chrono::milliseconds(150);

// The supplier test and the text test on the stored bytes; the supplier is tested first, as it is far
// cheaper than building the text.
class ArticleFilter {
 public:
  // Field positions are looked up once here rather than for each record. The options are held by
  // reference and must outlive the filter.
  ArticleFilter(const ArticleSearchOptions& options, const dbf::Table& articles)
      : m_options(options),
        m_stored(options.terms, articles.codePage()),
        m_supplierField(articles.fieldIndex("GH_KZ")),
        m_fields{articles.fieldIndex("EAN"), articles.fieldIndex("GHN"), articles.fieldIndex("HSN"),
                 articles.fieldIndex("BZ1"), articles.fieldIndex("BZ2"), articles.fieldIndex("TYP"),
                 articles.fieldIndex("HNAME")} {
    // When the supplier cannot be encoded in the table's code page, no stored value can equal it,
    // and passes() rejects each record while onlySupplier is set.
    m_supplierKnown = m_stored.appendEncoded(m_supplier, rtrim(options.supplier));
  }

  bool passes(const dbf::Table& article) {
    if (m_options.onlySupplier) {
      m_text.clear();
      appendStored(m_text, article, m_supplierField, false, m_field);
      if (!m_supplierKnown || m_text != m_supplier) return false;
    }
    // The supplier test used the same buffer, so it is emptied again. The blank between fields
    // keeps the end of one from running into the start of the next.
    m_text.clear();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
      if (i > 0) m_text += ' ';
      appendStored(m_text, article, m_fields[i], true, m_field);
    }
    return m_stored.matches(m_text);
  }

 private:
  const ArticleSearchOptions& m_options;
  StoredTextMatcher m_stored;
  std::string m_supplier;  // in the code page, without trailing blanks
  bool m_supplierKnown = false;
  int m_supplierField;
  std::array<int, 7> m_fields;  // EAN, GHN, HSN, BZ1, BZ2, TYP, HNAME
  std::string m_text;
  std::string m_field;
};

ArticleHit hitOf(const dbf::Table& article) {
  const auto field = [&](const char* name) { return alltrim(fieldText(article, name)); };
  return {field("BZ1") + " " + field("BZ2") + " " + field("TYP"),
          field("GHN"),
          field("GH_KZ"),
          field("EAN"),
          field("HNAME"),
          alltrim(str(val(fieldText(article, "PRS")) / 100, 15, 2)),
          article.recno()};
}

// The default stands for column 4; sortArticleHits turns away the columns that have no case here.
const std::string& columnValue(const ArticleHit& hit, int column) {
  switch (column) {
    case 0: return hit.such;
    case 1: return hit.number;
    case 3: return hit.gtin;
    default: return hit.maker;
  }
}

}  // namespace

std::vector<ArticleHit> searchArticles(dbf::Table& articles, const ArticleSearchOptions& options,
                                       const ArticlePause& pause) {
  std::vector<ArticleHit> hits;
  const std::uint32_t shown = articles.recno();
  const long total = static_cast<long>(articles.recordCount());
  if (total > 0 && SearchMatcher(options.terms).searchesAnything()) {
    ArticleFilter filter(options, articles);
    // Starts at the clock's epoch, so the first check, at record 10, normally calls pause at once.
    std::chrono::steady_clock::time_point paused{};
    long visited = 0;
    // Held in an optional so that the scope can be ended before a pause and opened anew after it.
    std::optional<ScopedReads> reads;
    reads.emplace({&articles});
    for (articles.goTop(); !articles.eof(); articles.skip(1)) {
      ++visited;
      if (visited % kStep == 0 || visited == total) {
        if (std::chrono::steady_clock::now() - paused >= kEventPause || visited == total) {
          reads.reset();
          // The current record is tested after the pause, so the hit count does not include it,
          // and Stop leaves it untested.
          const PauseAnswer answer = pause(visited, total, hits.size());
          if (answer == PauseAnswer::TableClosed) return hits;
          if (answer == PauseAnswer::Stop) break;
          paused = std::chrono::steady_clock::now();
          reads.emplace({&articles});
        }
      }
      if (filter.passes(articles)) hits.push_back(hitOf(articles));
    }
  }
  // Reached after a full walk and after Stop; the read scope has ended with the block above.
  articles.goTo(shown);
  return hits;
}

void sortArticleHits(std::vector<ArticleHit>& hits, int column) {
  if (column != 0 && column != 1 && column != 3 && column != 4) return;
  ASORTEXACT(hits, [column](const ArticleHit& a, const ArticleHit& b) {
    return columnValue(a, column) < columnValue(b, column);
  });
}

}  // namespace common::search
