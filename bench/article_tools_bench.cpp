// Two article tools over a generated catalogue (1,000,000 articles and the construction times of its bills,
// common/demo/generated_catalogue.h): the recalculation of every construction time of BAUZEIT.DBF by one
// factor, and the rebuild of the manufacturer GLN table HERSTEAN.DBF from the article master. Beside each,
// SQLite over the same rows: one UPDATE of both times in one transaction, and INSERT … SELECT DISTINCT of
// prefix and name into a table with an index on them. Each side runs once on fresh data: the recalculation
// marks what it did. QOR_TOOLS_BENCH_ARTICLES changes the size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_folders.h"
#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/article/construction_time_recalculation.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/search/manufacturer_gln.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "dbf/table.h"

namespace {
namespace fs = std::filesystem;

constexpr double kFactor = 1.1;

void sql(sqlite3* db, const char* text) {
  char* error = nullptr;
  if (sqlite3_exec(db, text, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", error);
    std::exit(1);
  }
}

std::unique_ptr<dbf::Table> openShared(const fs::path& path) {
  std::unique_ptr<dbf::Table> table;
  bench::check(dbf::Table::open(path, {}, table));
  return table;
}

// The catalogue, and the rows of BAUZEIT.DBF and the GTIN and name of every article in SQLite.
struct Catalogue {
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  fs::path dir;
  sqlite3* db = nullptr;
  long times = 0;
  long articles = 0;

  Catalogue() {
    dir = bench::catalogueFolders(context, "qor-tools-bench");
    common::demo::GeneratedCatalogueSize size;
    size.articles = bench::sizeFromEnvironment("QOR_TOOLS_BENCH_ARTICLES", size.articles);
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();

    sqlite3_open((dir / "tools.sqlite").c_str(), &db);
    sql(db, "PRAGMA cache_size=-65536;"
            "CREATE TABLE bauzeit(nummer TEXT, ae100 REAL, ae60 REAL, stckl INTEGER);"
            "CREATE TABLE eldanorm(ean TEXT, hname TEXT);"
            "CREATE TABLE herstean(iln TEXT, herst TEXT);"
            "CREATE INDEX inherean ON herstean(iln, herst); BEGIN;");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO bauzeit VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
    auto bauzeit = openShared(context.folders.data / "BAUZEIT.DBF");
    for (bauzeit->goTop(); !bauzeit->eof(); bauzeit->skip(1), ++times) {
      const std::string number = common::fieldText(*bauzeit, "NUMMER");
      sqlite3_bind_text(insert, 1, number.data(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 2, common::fieldNumber(*bauzeit, "AE100"));
      sqlite3_bind_double(insert, 3, common::fieldNumber(*bauzeit, "AE60"));
      sqlite3_bind_int(insert, 4, common::fieldLogical(*bauzeit, "STCKL") ? 1 : 0);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    bench::check(bauzeit->close());
    sqlite3_prepare_v2(db, "INSERT INTO eldanorm VALUES (?, ?)", -1, &insert, nullptr);
    auto eldanorm = openShared(context.folders.data / "ELDANORM.DBF");
    for (eldanorm->goTop(); !eldanorm->eof(); eldanorm->skip(1), ++articles) {
      const std::string gtin = common::fieldText(*eldanorm, "EAN");
      const std::string name = common::fieldText(*eldanorm, "HNAME");
      sqlite3_bind_text(insert, 1, gtin.data(), static_cast<int>(gtin.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    bench::check(eldanorm->close());
    sql(db, "COMMIT;");
    common::search::readManufacturers(prompter, context);  // creates the empty HERSTEAN.DBF
    std::fprintf(stderr, "%ld construction times, %ld articles\n", times, articles);
  }
  ~Catalogue() {
    sqlite3_close(db);
    common::DATABASECLOSE(context.tables);
    fs::remove_all(dir);
  }
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

std::tm fixedTime() {
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 17;
  return time;
}

// The run with its log: every record recalculated and marked.
void BM_Recalculation(benchmark::State& state) {
  Catalogue& c = catalogue();
  int logged = 0;
  for (auto _ : state) {
    const auto run = common::article::recalculateConstructionTimes(c.prompter, c.context, kFactor, c.progress,
                                                                   fixedTime());
    if (run.end != common::article::RecalculationEnd::Completed) state.SkipWithError("the run did not complete");
    logged = run.errors;
  }
  state.counters["logged"] = logged;  // records the generator marked already
  state.SetItemsProcessed(state.iterations() * c.times);
}
BENCHMARK(BM_Recalculation)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

void BM_Recalculation_SQLite(benchmark::State& state) {
  Catalogue& c = catalogue();
  for (auto _ : state) {
    sql(c.db, "BEGIN; UPDATE bauzeit SET ae100 = round(ae100 * 1.1, 3), ae60 = round(round(ae100 * 1.1, 3) * 0.6, 3),"
              " stckl = 1 WHERE stckl = 0 AND round(ae100 * 1.1, 3) <= 99999.999;");
    state.counters["changed"] = sqlite3_changes(c.db);
    sql(c.db, "COMMIT;");
  }
  state.SetItemsProcessed(state.iterations() * c.times);
}
BENCHMARK(BM_Recalculation_SQLite)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

// PSHNEU on the empty table: no question, every pair of GLN prefix and name once.
void BM_ManufacturerRebuild(benchmark::State& state) {
  Catalogue& c = catalogue();
  long rows = 0;
  for (auto _ : state) {
    if (common::search::rebuildManufacturers(c.prompter, c.context, [&](long n) { rows = n; }) !=
        common::search::ManufacturerRebuild::Done) {
      state.SkipWithError("the rebuild did not run");
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * c.articles);
}
BENCHMARK(BM_ManufacturerRebuild)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

void BM_ManufacturerRebuild_SQLite(benchmark::State& state) {
  Catalogue& c = catalogue();
  for (auto _ : state) {
    sql(c.db, "BEGIN; DELETE FROM herstean; INSERT INTO herstean SELECT DISTINCT substr(ean, 1, 7), hname"
              " FROM eldanorm WHERE trim(substr(ean, 1, 7)) <> '' AND trim(hname) <> '';");
    state.counters["rows"] = sqlite3_changes(c.db);
    sql(c.db, "COMMIT;");
  }
  state.SetItemsProcessed(state.iterations() * c.articles);
}
BENCHMARK(BM_ManufacturerRebuild_SQLite)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

}  // namespace
