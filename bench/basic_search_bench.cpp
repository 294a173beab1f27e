// The basic edition's text search over a generated catalogue (20,000 positions with memo texts, a third with
// a pre-text of VORTEXT.DBF; 100,000 articles of "DXL " in a table of 1,000,000): the position run and the
// article run of one supplier, each beside the same work written directly in the same run: a plain scan of
// QOR.DBF reading the same fields and memos, the pre-text and the match of the terms; the supplier's articles
// read and matched, and for each hit the same seeks in REFERENZ.DBF, MATERIAL.DBF and QOR.DBF, the hits
// collected as list rows. The index files exist before any timing. Before the timings both sides run once and
// must find the same hits, or the program fails. QOR_BASIC_SEARCH_BENCH_POSITIONS, _ARTICLES and _OTHERS change
// the sizes.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "bench/generated_data.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/domain/pre_text_table.h"
#include "common/search/search_runs.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace {

const common::search::SearchOptions kPositionTerms{.term1 = "feuchtraum", .term2 = "klemme"};
const common::search::SearchOptions kArticleTerms{.term1 = "Artikel 4711"};

common::demo::GeneratedCatalogueSize benchSize() {
  common::demo::GeneratedCatalogueSize size;
  size.positions = bench::sizeFromEnvironment("QOR_BASIC_SEARCH_BENCH_POSITIONS", size.positions);
  size.articles = bench::sizeFromEnvironment("QOR_BASIC_SEARCH_BENCH_ARTICLES", 100000);
  size.otherArticles = bench::sizeFromEnvironment("QOR_BASIC_SEARCH_BENCH_OTHERS", 900000);
  return size;
}

struct Catalogue {
  bench::GeneratedData data{"basic-search-bench", benchSize()};
  bench::NoPrompter& prompter = data.prompter;
  common::NullProgress& progress = data.progress;
  common::Context& context = data.context;

  Catalogue() {
    context.switches.preText = true;
    // The first article run builds INREFNUM and INMATNUM.
    std::vector<common::search::ListedHit> hits;
    common::search::SUCHMAT(run(hits), kArticleTerms, "DXL ");
    bench::requireSame("position hits", positionRun(hits), directPositions(hits));
    bench::requireSame("article hits", articleRun(hits), directArticles(hits));
  }

  common::search::SearchRun run(std::vector<common::search::ListedHit>& hits) {
    return {.owner = prompter,
            .context = context,
            .progress = progress,
            .edition = common::search::SearchEdition::Basic,
            .listHit = [&hits](const common::search::ListedHit& hit) { hits.push_back(hit); }};
  }
  long long positionRun(std::vector<common::search::ListedHit>& hits) {
    hits.clear();
    common::search::SUCHPOS(run(hits), kPositionTerms);
    return static_cast<long long>(hits.size());
  }
  long long articleRun(std::vector<common::search::ListedHit>& hits) {
    hits.clear();
    common::search::SUCHMAT(run(hits), kArticleTerms, "DXL ");
    return static_cast<long long>(hits.size());
  }

  common::TableObject open(const char* file, std::initializer_list<std::string_view> tags) {
    common::TableObject table = common::OPEN_SERVER(prompter, context, context.folders.data / file);
    if (!table || !common::openOrders(prompter, *table, tags)) std::abort();
    return table;
  }

  // The terms' test on a text built of fields, as the basic edition's rule has it (AND, case not observed).
  static bool matches(const std::string& text, const common::search::SearchOptions& terms) {
    const std::string upper = common::upper(text);
    for (const std::string& term : {terms.term1, terms.term2}) {
      if (!term.empty() && upper.find(common::upper(term)) == std::string::npos) return false;
    }
    return true;
  }
  // The list row of a position: number, short text, pre-text and position text.
  static common::search::ListedHit row(const dbf::Table& p, const std::string& preText, std::string shortText) {
    std::string text = common::left(preText, 100);
    if (!text.empty()) text += " / ";
    text += common::left(common::alltrim(common::fieldText(p, "PNOTIZ")), 50);
    return {common::rtrim(common::fieldText(p, "LPOSNR")), std::move(shortText), common::strtran(text, "\r\n", " "),
            p.recno()};
  }

  long long directPositions(std::vector<common::search::ListedHit>& hits) {
    hits.clear();
    common::TableObject positions = open("QOR.DBF", {"INPOS"});
    common::TableObject preTexts = open("VORTEXT.DBF", {"INVOR"});
    for (positions->goTop(); !positions->eof(); positions->skip(1)) {
      const dbf::Table& p = *positions;
      const std::string preText = common::VORTEXTSUCHE(p, preTexts.get(), true);
      const std::string text = common::rtrim(common::fieldText(p, "LPOSNR")) + " " +
                               common::alltrim(common::fieldText(p, "INFO")) + " " +
                               common::alltrim(common::fieldText(p, "KNOTIZ")) + " " + preText + " " +
                               common::alltrim(common::fieldText(p, "PNOTIZ"));
      if (!matches(text, kPositionTerms)) continue;
      std::string shortText = common::alltrim(common::strtran(common::left(common::fieldText(p, "KNOTIZ"), 100), "\r\n", " "));
      if (shortText.empty()) shortText = common::alltrim(common::fieldText(p, "INFO"));
      hits.push_back(row(p, preText, std::move(shortText)));
    }
    return static_cast<long long>(hits.size());
  }

  long long directArticles(std::vector<common::search::ListedHit>& hits) {
    hits.clear();
    common::TableObject articles = open("ELDANORM.DBF", {"INGHN"});
    common::TableObject references = open("REFERENZ.DBF", {"INREFNUM"});
    common::TableObject lines = open("MATERIAL.DBF", {"INMATNUM"});
    common::TableObject positions = open("QOR.DBF", {"INPOS"});
    common::TableObject preTexts = open("VORTEXT.DBF", {"INVOR"});
    if (!common::seekKey(articles.get(), "DXL ")) std::abort();
    for (; !articles->eof() && common::alltrim(common::fieldText(*articles, "GH_KZ")) == "DXL"; articles->skip(1)) {
      const dbf::Table& a = *articles;
      const std::string gtin = common::fieldText(a, "EAN");
      const std::string number = common::fieldText(a, "GHN");
      const std::string text = common::alltrim(gtin) + " " + common::alltrim(number) + " " +
                               common::alltrim(common::fieldText(a, "BZ1")) + " " +
                               common::alltrim(common::fieldText(a, "BZ2")) + " " +
                               common::alltrim(common::fieldText(a, "TYP"));
      if (!matches(text, kArticleTerms)) continue;
      if (!common::seekKey(references.get(), gtin) && !common::seekKey(references.get(), number)) continue;
      const std::string lineNumber = common::alltrim(common::fieldText(*references, "NUMMER"));
      const std::string shortText =
          common::alltrim(common::fieldText(a, "BZ1")) + " " + common::alltrim(common::fieldText(a, "TYP"));
      if (!common::seekKey(lines.get(), lineNumber)) continue;
      for (; !lines->eof() && common::alltrim(common::fieldText(*lines, "NUMMER")) == lineNumber; lines->skip(1)) {
        if (!common::seekKey(positions.get(), common::fieldText(*lines, "LPOSNR"))) continue;
        hits.push_back(row(*positions, common::VORTEXTSUCHE(*positions, preTexts.get(), true), shortText));
      }
    }
    return static_cast<long long>(hits.size());
  }
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

template <typename Run>
void measure(benchmark::State& state, Run run) {
  Catalogue& c = catalogue();
  std::vector<common::search::ListedHit> hits;
  long long found = 0;
  for (auto _ : state) found = (c.*run)(hits);
  state.counters["hits"] = static_cast<double>(found);
}

void BM_BasicPositionRun(benchmark::State& state) { measure(state, &Catalogue::positionRun); }
BENCHMARK(BM_BasicPositionRun)->Unit(benchmark::kMillisecond);

void BM_BasicPositionDirect(benchmark::State& state) { measure(state, &Catalogue::directPositions); }
BENCHMARK(BM_BasicPositionDirect)->Unit(benchmark::kMillisecond);

void BM_BasicArticleRun(benchmark::State& state) { measure(state, &Catalogue::articleRun); }
BENCHMARK(BM_BasicArticleRun)->Unit(benchmark::kMillisecond);

void BM_BasicArticleDirect(benchmark::State& state) { measure(state, &Catalogue::directArticles); }
BENCHMARK(BM_BasicArticleDirect)->Unit(benchmark::kMillisecond);

}  // namespace
