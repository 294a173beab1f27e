// The runs of the full-text search window over a generated catalogue (20,000 positions with texts of a few
// hundred characters, a third of them with a pre-text of VORTEXT.DBF; 1,000,000 articles of "DXL "): the
// position run over the whole catalogue and the article run over the supplier's articles, each beside
// SQLite doing the same over the same rows (LIKE, FTS5 where the library has it; the article run as the
// join of articles, each article's first reference and its bill lines). Before any timing both sides run
// once and must find the same hits, or the program fails. QOR_SEARCH_BENCH_POSITIONS and
// QOR_SEARCH_BENCH_ARTICLES change the size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_folders.h"
#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/catalog/work_tables.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/domain/pre_text_table.h"
#include "common/search/search_runs.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace {
namespace fs = std::filesystem;

// The SQL statements below repeat these terms as literals, so a changed term has to be changed
// there too. The lower-case literals still match "Artikel 4711" because SQLite's LIKE ignores the
// case of ASCII letters.
const common::search::SearchOptions kPositionTerms{.term1 = "feuchtraum", .term2 = "klemme"};
const common::search::SearchOptions kArticleTerms{.term1 = "Artikel 4711"};

// Both terms may stand anywhere in the joined text of a position, in either order. Rowids follow
// the order of insertion, so the hits come out in the order the positions were loaded.
const char* const kPositionLike = "SELECT lposnr FROM pos WHERE text LIKE '%feuchtraum%' AND text LIKE '%klemme%' "
                                  "ORDER BY rowid";
// A matching article's reference is the first one naming its GTIN, else the first naming its number (as the
// run's seeks find them); every bill line of that reference whose position exists is a hit.
const char* const kArticleJoin =
    "SELECT mat.lposnr FROM art JOIN ref ON ref.rowid = coalesce("
    "(SELECT min(rowid) FROM ref WHERE art.ean <> '' AND ref.art_num = art.ean), "
    "(SELECT min(rowid) FROM ref WHERE art.ghn <> '' AND ref.art_num = art.ghn)) "
    "JOIN mat ON mat.nummer = ref.nummer "
    "WHERE art.gh_kz = 'DXL' AND EXISTS (SELECT 1 FROM pos WHERE pos.lposnr = mat.lposnr) AND "
    "(art.ean || ' ' || art.ghn || ' ' || art.bz1 || ' ' || art.bz2 || ' ' || art.typ) LIKE '%artikel 4711%'";

// Takes several statements in one string, separated by semicolons. Any error ends the program, so
// nothing is measured on a half-loaded database.
void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", message ? message : "?");
    std::abort();
  }
}

// Runs a prepared statement with its bound texts.
void insert(sqlite3_stmt* statement, std::initializer_list<std::string> values) {
  // SQLite numbers its placeholders from 1.
  int n = 1;
  // SQLITE_TRANSIENT makes SQLite take its own copy of the text, and the length -1 means up to the
  // terminating zero.
  for (const std::string& value : values) sqlite3_bind_text(statement, n++, value.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(statement) != SQLITE_DONE) std::abort();
  // The reset makes the statement ready for the next row but keeps the old bindings, so every call
  // has to pass a value for each placeholder.
  sqlite3_reset(statement);
}

// The catalogue, generated once per run into a temporary folder removed at exit, and the same rows in an
// SQLite database in memory.
struct Catalogue {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  // Members are initialised in the order of their declaration, so the prompter and the progress
  // have to stand before the context built from them.
  common::Context context{prompter, progress};
  // The result table S_TEMP.DBF handed to the search runs. It is shared by all of them and emptied
  // before each run.
  common::TableObject result;
  sqlite3* db = nullptr;
  bool fts5 = false;

  // The steps depend on each other: SQLite is filled from the generated tables, and the comparison
  // of hits needs both the open result table and the filled database.
  Catalogue() {
    const fs::path dir = bench::catalogueFolders(context, "qor-search-bench");
    context.switches.preText = true;
    common::demo::GeneratedCatalogueSize size;
    size.positions = bench::sizeFromEnvironment("QOR_SEARCH_BENCH_POSITIONS", size.positions);
    size.articles = bench::sizeFromEnvironment("QOR_SEARCH_BENCH_ARTICLES", size.articles);
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
    if (!common::catalog::CREATESUCH(prompter, context)) std::abort();
    result = common::OPEN_SERVER(prompter, context, context.folders.temp / "S_TEMP.DBF", false);
    if (!common::SERVER_OK(result)) std::abort();
    loadSqlite();
    requireSameHits();
  }
  ~Catalogue() {
    sqlite3_close(db);
    common::CLOSE_SERVER(prompter, result);
    // For a path ending in a separator the first parent_path() only drops that separator, so
    // "/a/b/" gives "/a" after both calls. The result table is closed before its folder goes.
    fs::remove_all(context.folders.data.parent_path().parent_path());
  }

  // Opens a table of the data folder with the given orders, or ends the program. An empty list
  // asks for no order, as for the references and bill lines, which are only walked from top to
  // end.
  common::TableObject open(const char* file, std::initializer_list<std::string_view> tags) {
    common::TableObject table = common::OPEN_SERVER(prompter, context, context.folders.data / file);
    if (!table || !common::openOrders(prompter, *table, tags)) std::abort();
    return table;
  }

  void loadSqlite() {
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) std::abort();
    // The closing BEGIN puts all the inserts below into one transaction, which the COMMIT at the
    // end of the load closes. Otherwise every row would be a transaction of its own.
    exec(db, "CREATE TABLE pos(lposnr TEXT, text TEXT); CREATE TABLE art(gh_kz TEXT, ean TEXT, ghn TEXT, bz1 TEXT, "
             "bz2 TEXT, typ TEXT); CREATE TABLE ref(art_num TEXT, nummer TEXT); CREATE TABLE mat(nummer TEXT, "
             "lposnr TEXT); BEGIN");
    // Called directly and not through exec(), which would abort: a library without FTS5 is allowed
    // and only leaves the flag false.
    fts5 = sqlite3_exec(db, "CREATE VIRTUAL TABLE posfts USING fts5(text)", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
    common::TableObject positions = open("QOR.DBF", {"INPOS"});
    common::TableObject preTexts = open("VORTEXT.DBF", {"INVOR"});
    sqlite3_prepare_v2(db, "INSERT INTO pos VALUES (?,?)", -1, &statement, nullptr);
    sqlite3_stmt* ftsInsert = nullptr;
    if (fts5) sqlite3_prepare_v2(db, "INSERT INTO posfts VALUES (?)", -1, &ftsInsert, nullptr);
    for (positions->goTop(); !positions->eof(); positions->skip(1)) {
      const dbf::Table& p = *positions;
      // All searched texts of a position become one string, so one term may stand in INFO and the
      // other in KNOTIZ or the pre-text. The blanks between the parts keep the last word of one
      // from running into the first word of the next.
      const std::string text = common::rtrim(common::fieldText(p, "LPOSNR")) + " " +
                               common::alltrim(common::fieldText(p, "INFO")) + " " +
                               common::alltrim(common::fieldText(p, "KNOTIZ")) + " " +
                               common::alltrim(common::VORTEXTSUCHE(p, preTexts.get(), true, true)) + " " +
                               common::alltrim(common::fieldText(p, "PNOTIZ"));
      // LPOSNR is stored with its padding here and for the bill lines, because the join compares
      // the two as they are.
      insert(statement, {common::fieldText(p, "LPOSNR"), text});
      if (fts5) insert(ftsInsert, {text});
    }
    sqlite3_finalize(statement);
    if (ftsInsert) sqlite3_finalize(ftsInsert);
    common::TableObject articles = open("ELDANORM.DBF", {"INGHN"});
    sqlite3_prepare_v2(db, "INSERT INTO art VALUES (?,?,?,?,?,?)", -1, &statement, nullptr);
    for (articles->goTop(); !articles->eof(); articles->skip(1)) {
      const dbf::Table& a = *articles;
      // Trimming turns a blank EAN or GHN into the empty string that the join excludes, and the
      // supplier "DXL " into the 'DXL' it asks for.
      insert(statement, {common::alltrim(common::fieldText(a, "GH_KZ")), common::alltrim(common::fieldText(a, "EAN")),
                         common::alltrim(common::fieldText(a, "GHN")), common::alltrim(common::fieldText(a, "BZ1")),
                         common::alltrim(common::fieldText(a, "BZ2")), common::alltrim(common::fieldText(a, "TYP"))});
    }
    sqlite3_finalize(statement);
    common::TableObject references = open("REFERENZ.DBF", {});
    sqlite3_prepare_v2(db, "INSERT INTO ref VALUES (?,?)", -1, &statement, nullptr);
    for (references->goTop(); !references->eof(); references->skip(1)) {
      // Trimmed like the article numbers, so that both sides compare equal. The rows go in as the
      // table is walked, and min(rowid) in the join relies on that to find the first reference.
      insert(statement, {common::alltrim(common::fieldText(*references, "ART_NUM")),
                         common::alltrim(common::fieldText(*references, "NUMMER"))});
    }
    sqlite3_finalize(statement);
    common::TableObject lines = open("MATERIAL.DBF", {});
    sqlite3_prepare_v2(db, "INSERT INTO mat VALUES (?,?)", -1, &statement, nullptr);
    for (lines->goTop(); !lines->eof(); lines->skip(1)) {
      insert(statement, {common::alltrim(common::fieldText(*lines, "NUMMER")), common::fieldText(*lines, "LPOSNR")});
    }
    sqlite3_finalize(statement);
    // Building the indexes after the load saves updating them with every row. They serve the
    // lookups of the article join; a LIKE that begins with a wildcard still has to read every
    // text.
    exec(db, "COMMIT; CREATE INDEX refnum ON ref(art_num); CREATE INDEX matnum ON mat(nummer); "
             "CREATE INDEX artkz ON art(gh_kz); CREATE INDEX poslposnr ON pos(lposnr)");
  }

  void requireSameHits();
};

// Built on the first call and then shared. The benchmarks call it ahead of their timed loops, so
// generating, loading and comparing stay out of the measured time.
Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

// Steps through the whole result without reading a column. The statement is prepared anew on each
// call, so a timed caller measures parsing and planning as well.
std::int64_t countRows(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) std::abort();
  std::int64_t rows = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
  sqlite3_finalize(statement);
  return rows;
}

// Compares the numbers of hits, not the hits themselves. The table is emptied before each run, so
// the article run does not start on the rows of the position run.
void Catalogue::requireSameHits() {
  const common::search::SearchRun run{.owner = prompter, .context = context, .progress = progress, .result = result.get()};
  result->zap();
  bench::requireSame("position hits", common::search::SUCHPOS(run, kPositionTerms).hits, countRows(db, kPositionLike));
  result->zap();
  bench::requireSame("article hits", common::search::SUCHMAT(run, kArticleTerms, "DXL ").hits,
                     countRows(db, kArticleJoin));
}

// Times one kind of search run; the callable takes a SearchRun and returns a result with a hits
// member.
template <typename Run>
void searchRun(benchmark::State& state, Run run) {
  Catalogue& c = catalogue();
  std::uint32_t hits = 0;
  for (auto _ : state) {
    // Emptying the result table is left out of the timing, yet has to happen in every iteration so
    // that each run starts from the same state.
    state.PauseTiming();
    c.result->zap();
    state.ResumeTiming();
    hits = run(common::search::SearchRun{.owner = c.prompter, .context = c.context, .progress = c.progress,
                                         .result = c.result.get()})
               .hits;
  }
  state.counters["hits"] = hits;
}

void BM_PositionRun(benchmark::State& state) {
  searchRun(state, [](const common::search::SearchRun& run) { return common::search::SUCHPOS(run, kPositionTerms); });
}
BENCHMARK(BM_PositionRun)->Unit(benchmark::kMillisecond);

void BM_PositionRunSqliteLike(benchmark::State& state) {
  Catalogue& c = catalogue();
  std::int64_t hits = 0;
  for (auto _ : state) {
    hits = countRows(c.db, kPositionLike);
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_PositionRunSqliteLike)->Unit(benchmark::kMillisecond);

// The same LIKE writing its hits into a result table as the run does (number, short and long text, row).
void BM_PositionRunSqliteLikeIntoTable(benchmark::State& state) {
  Catalogue& c = catalogue();
  // The library may call this function several times while it settles the number of iterations,
  // and the database outlives each call, so the table may already be there.
  exec(c.db, "CREATE TABLE IF NOT EXISTS s_temp(lpos TEXT, such TEXT, vptext TEXT, recno INTEGER)");
  for (auto _ : state) {
    state.PauseTiming();
    // Without this the rows of earlier iterations would stay and the count after the loop would be
    // a multiple of the hits.
    exec(c.db, "DELETE FROM s_temp");
    state.ResumeTiming();
    exec(c.db, "INSERT INTO s_temp SELECT substr(lposnr, 1, 10), substr(text, 1, 100), substr(text, 1, 200), rowid "
               "FROM pos WHERE text LIKE '%feuchtraum%' AND text LIKE '%klemme%' ORDER BY rowid");
  }
  state.counters["hits"] = static_cast<double>(countRows(c.db, "SELECT recno FROM s_temp"));
}
BENCHMARK(BM_PositionRunSqliteLikeIntoTable)->Unit(benchmark::kMillisecond);

void BM_PositionRunSqliteFts5(benchmark::State& state) {
  Catalogue& c = catalogue();
  // Without FTS5 the table posfts does not exist, and countRows would abort when preparing the
  // query.
  if (!c.fts5) {
    state.SkipWithError("SQLite without FTS5");
    return;
  }
  std::int64_t hits = 0;
  // FTS5 matches whole words where LIKE matches any part of the text: "Feuchtraumklemme" satisfies
  // both LIKE patterns but neither word here. The hits may therefore differ from the other
  // position runs, and requireSameHits does not compare them.
  for (auto _ : state) hits = countRows(c.db, "SELECT rowid FROM posfts WHERE posfts MATCH 'feuchtraum AND klemme'");
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_PositionRunSqliteFts5)->Unit(benchmark::kMillisecond);

void BM_ArticleRun(benchmark::State& state) {
  searchRun(state, [](const common::search::SearchRun& run) {
    // The supplier is passed padded to four characters, while the SQL beside it compares the
    // trimmed 'DXL'.
    return common::search::SUCHMAT(run, kArticleTerms, "DXL ");
  });
}
BENCHMARK(BM_ArticleRun)->Unit(benchmark::kMillisecond);

void BM_ArticleRunSqliteJoin(benchmark::State& state) {
  Catalogue& c = catalogue();
  std::int64_t hits = 0;
  for (auto _ : state) {
    // The same statement whose count was compared with SUCHMAT when the catalogue was built. It
    // only counts its rows and writes none to a table.
    hits = countRows(c.db, kArticleJoin);
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_ArticleRunSqliteJoin)->Unit(benchmark::kMillisecond);

}  // namespace
