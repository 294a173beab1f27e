// The article search and the article-group list over the 1,000,000 articles of a generated catalogue
// (all of "DXL "), each beside SQLite over the same rows in the same run: the search with and without the
// supplier rule against LIKE on the same joined text columns, the group list (the first three characters
// "D00" of every number) against an indexed prefix query. Before any timing both sides run once and must find
// the same rows, or the program fails. QOR_ARTICLE_SEARCH_BENCH_ARTICLES changes the size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/search/article_groups.h"
#include "common/search/article_search.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace {
namespace fs = std::filesystem;

// The term goes unescaped into a quoted LIKE pattern in searchSql, so it must hold no single
// quote, percent sign or underscore. Lower case is enough on the SQLite side because LIKE ignores
// the case of ASCII letters.
const char* const kTerm = "artikel 4711";
// kGroupSql repeats this prefix as literals, so the two must change together.
const char* const kGroup = "D00";

void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", message ? message : "?");
    std::abort();
  }
}

// The articles, generated once per run into a temporary folder removed at exit, open as the article window
// keeps them (A_Server on INGHN), and the same rows in an SQLite database in memory.
struct Articles {
  // The context is built from prompter and progress, so both must stay declared before it.
  bench::NoPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  sqlite3* db = nullptr;

  Articles() {
    std::string pattern = (fs::temp_directory_path() / "qor-article-search-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    context.folders.data = dir / "DATEN_2627/";
    common::demo::GeneratedCatalogueSize size;
    size.positions = bench::scaled(100);
    size.articles = bench::sizeFromEnvironment("QOR_ARTICLE_SEARCH_BENCH_ARTICLES", size.articles);
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
    // A reference to the context's own slot: the table opened here is the one searchHits later
    // reads through context.tables.
    common::TableObject& articles = context.tables.A_Server;
    articles = common::OPEN_SERVER(prompter, context, context.folders.data / "ELDANORM.DBF");
    if (!articles || !common::openOrders(prompter, *articles, {"INGHN"})) std::abort();
    // The order matters: the copy needs the open table, and the comparison needs both sides
    // filled.
    loadSqlite(*articles);
    requireSameRows();
  }
  ~Articles() {
    sqlite3_close(db);
    common::DATABASECLOSE(context.tables);
    fs::remove_all(context.folders.data.parent_path());
  }

  void loadSqlite(dbf::Table& articles) {
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) std::abort();
    // The BEGIN left open here is closed by the COMMIT after the load, so all inserts share one
    // transaction instead of committing row by row.
    exec(db, "CREATE TABLE art(gh_kz TEXT, ean TEXT, ghn TEXT, hsn TEXT, bz1 TEXT, bz2 TEXT, typ TEXT, hname TEXT, "
             "prs TEXT); BEGIN");
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO art VALUES (?,?,?,?,?,?,?,?,?)", -1, &statement, nullptr);
    for (articles.goTop(); !articles.eof(); articles.skip(1)) {
      int n = 1;
      // The fields must stand in the column order of CREATE TABLE, since n binds them by position,
      // starting at 1.
      for (const char* field : {"GH_KZ", "EAN", "GHN", "HSN", "BZ1", "BZ2", "TYP", "HNAME", "PRS"}) {
        // Trimming turns the supplier "DXL " into "DXL", which is why the SQL compares with 'DXL'
        // while the table search is given the padded form.
        const std::string value = common::alltrim(common::fieldText(articles, field));
        // SQLITE_TRANSIENT makes SQLite copy the text, because value is gone before the statement
        // is stepped.
        sqlite3_bind_text(statement, n++, value.c_str(), -1, SQLITE_TRANSIENT);
      }
      if (sqlite3_step(statement) != SQLITE_DONE) std::abort();
      // A stepped statement must be reset before new values can be bound to it.
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    // Creating the index after the load builds it once rather than updating it with every insert.
    exec(db, "COMMIT; CREATE INDEX artghn ON art(gh_kz, ghn)");
  }

  // Defined further down, after the search helpers and the SQL it needs.
  void requireSameRows();
};

// Built on the first call. The benchmarks call this before their timed loop, so generating and
// loading the data is not measured.
Articles& articles() {
  static Articles instance;
  return instance;
}

// Steps through the rows, reading every column as the list would.
std::int64_t readRows(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) std::abort();
  std::int64_t rows = 0;
  std::size_t bytes = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    ++rows;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      // Asking for the byte length makes SQLite produce the value as text, numbers such as rowid
      // included; the sum then goes to DoNotOptimize so the reads count as used.
      bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    }
  }
  benchmark::DoNotOptimize(bytes);
  sqlite3_finalize(statement);
  return rows;
}

// Runs one complete search and returns the number of hits. The callback answers Go every time, so
// it never asks the search to pause.
std::size_t searchHits(Articles& a, bool onlySupplier) {
  const common::search::ArticleSearchOptions options{
      .terms = {.term1 = kTerm}, .onlySupplier = onlySupplier, .supplier = "DXL "};
  return common::search::searchArticles(*a.context.tables.A_Server, options,
                                        [](long, long, std::size_t) { return common::search::PauseAnswer::Go; })
      .size();
}

// The columns are joined with blanks before the match, so a term may span two of them: bz1 ending
// in "artikel" and bz2 starting with "4711" is a hit. The pattern starts with a percent sign, so
// no index can narrow the text match. A prs of 1234 is shown as 12.34.
std::string searchSql(bool onlySupplier) {
  return std::string("SELECT bz1 || ' ' || bz2 || ' ' || typ, ghn, gh_kz, ean, hname, "
                     "printf('%.2f', prs / 100.0), rowid FROM art WHERE ") +
         (onlySupplier ? "gh_kz = 'DXL' AND " : "") +
         "(ean || ' ' || ghn || ' ' || hsn || ' ' || bz1 || ' ' || bz2 || ' ' || typ || ' ' || "
         "hname) LIKE '%" + kTerm + "%'";
}

// The half-open range stands for the prefix: "D00" and "D00999" lie inside it, "D01" is the first
// key outside. Written this way, both the filter and the ordering can use the index on gh_kz and
// ghn. Each CR LF pair in the joined text becomes one blank.
const char* const kGroupSql =
    "SELECT ghn, replace(bz1 || ' ' || bz2 || ' ' || typ, char(13, 10), ' '), rowid FROM art "
    "WHERE gh_kz = 'DXL' AND ghn >= 'D00' AND ghn < 'D01' ORDER BY gh_kz, ghn";

// Compares row counts, not row contents. It runs inside the constructor, so it must work on this
// object; calling articles() here would re-enter the initialisation of the static instance.
void Articles::requireSameRows() {
  for (const bool onlySupplier : {true, false}) {
    bench::requireSame("search hits", static_cast<long long>(searchHits(*this, onlySupplier)),
                       readRows(db, searchSql(onlySupplier).c_str()));
  }
  bench::requireSame("group rows", static_cast<long long>(common::search::LISTARTIKEL(prompter, context, kGroup)->size()),
                     readRows(db, kGroupSql));
}

void articleSearch(benchmark::State& state, bool onlySupplier) {
  Articles& a = articles();
  std::size_t hits = 0;
  // Only the last run's count is kept, for the counter; the table is unchanged between runs, so
  // each gives the same number.
  for (auto _ : state) hits = searchHits(a, onlySupplier);
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_ArticleSearchOfSupplier(benchmark::State& state) { articleSearch(state, true); }
BENCHMARK(BM_ArticleSearchOfSupplier)->Unit(benchmark::kMillisecond);

void BM_ArticleSearchOfAll(benchmark::State& state) { articleSearch(state, false); }
BENCHMARK(BM_ArticleSearchOfAll)->Unit(benchmark::kMillisecond);

void sqliteSearch(benchmark::State& state, bool onlySupplier) {
  Articles& a = articles();
  // The SQL text is built once outside the loop, but readRows prepares the statement anew each
  // time, so preparing is part of the measured time.
  const std::string sql = searchSql(onlySupplier);
  std::int64_t hits = 0;
  for (auto _ : state) hits = readRows(a.db, sql.c_str());
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_ArticleSearchOfSupplierSqliteLike(benchmark::State& state) { sqliteSearch(state, true); }
BENCHMARK(BM_ArticleSearchOfSupplierSqliteLike)->Unit(benchmark::kMillisecond);

void BM_ArticleSearchOfAllSqliteLike(benchmark::State& state) { sqliteSearch(state, false); }
BENCHMARK(BM_ArticleSearchOfAllSqliteLike)->Unit(benchmark::kMillisecond);

void BM_ArticleGroupList(benchmark::State& state) {
  Articles& a = articles();
  std::size_t rows = 0;
  // The returned list is dropped within the iteration, so freeing it is timed along with building
  // it.
  for (auto _ : state) rows = common::search::LISTARTIKEL(a.prompter, a.context, kGroup)->size();
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ArticleGroupList)->Unit(benchmark::kMillisecond);

void BM_ArticleGroupListSqlitePrefix(benchmark::State& state) {
  Articles& a = articles();
  std::int64_t rows = 0;
  for (auto _ : state) {
    rows = readRows(a.db, kGroupSql);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ArticleGroupListSqlitePrefix)->Unit(benchmark::kMillisecond);

}  // namespace
