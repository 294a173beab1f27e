// The article list by raw-material kind (KABEL_WND) for kind "01" over the generated article master
// (common/demo/generated_catalogue.h: 1,000,000 articles of one supplier, every 20th with a raw-material
// record): the walk with its seeks on INROH and the rows sorted by description, beside SQLite selecting the
// same rows (articles joined to their raw-material rows, the same filter, ORDER BY the same key) over the same
// data in memory. QOR_RAW_MATERIAL_BENCH_ARTICLES changes the size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folders.h"
#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "bench/sqlite_peer.h"
#include "common/article/raw_material_articles.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace {
namespace fs = std::filesystem;

// The catalogue, its two tables open as the list opens them, and the same rows in SQLite.
struct Catalogue {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  fs::path dir;
  common::TableObject articles;
  common::TableObject rawData;
  sqlite3* db = nullptr;

  Catalogue() {
    dir = bench::catalogueFolders(context, "qor-raw-material-bench");
    common::demo::GeneratedCatalogueSize size;
    size.positions = bench::scaled(2000);
    size.articles = bench::sizeFromEnvironment("QOR_RAW_MATERIAL_BENCH_ARTICLES", size.articles);
    const auto start = std::chrono::steady_clock::now();
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
    std::fprintf(stderr, "%u articles generated in %.1f s\n", size.articles,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    articles = common::OPEN_SERVER(prompter, context, context.folders.data / "ELDANORM.DBF");
    rawData = common::OPEN_SERVER(prompter, context, context.folders.data / "Z_DATEN.DBF");
    if (!common::SERVER_OK(articles) || !common::SERVER_OK(rawData) ||
        !common::openIndex(prompter, *rawData, "INROH", true)) {
      std::abort();
    }
    copyToSqlite();
  }
  ~Catalogue() {
    sqlite3_close(db);
    common::CLOSE_SERVER(prompter, articles);
    common::CLOSE_SERVER(prompter, rawData);
    fs::remove_all(dir);
  }

  void copyToSqlite() {
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) std::abort();
    bench::sql(db, "CREATE TABLE eldanorm (gh_kz TEXT, ghn TEXT, ean TEXT, hsn TEXT, bz1 TEXT, bz2 TEXT, typ TEXT, "
                   "peh TEXT, vmg TEXT, rkz TEXT, kp_z TEXT, kp_nr TEXT)");
    bench::sql(db, "CREATE TABLE z_daten (gh_kz TEXT, kp_z TEXT, kp_nr TEXT, ra1 TEXT, rg1 TEXT, rb1 TEXT)");
    bench::sql(db, "BEGIN");
    bench::copyFields(db, *articles, "INSERT INTO eldanorm VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                      {"GH_KZ", "GHN", "EAN", "HSN", "BZ1", "BZ2", "TYP", "PEH", "VMG", "RKZ", "KP_Z", "KP_NR"});
    bench::copyFields(db, *rawData, "INSERT INTO z_daten VALUES (?,?,?,?,?,?)",
                      {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RG1", "RB1"});
    bench::sql(db, "COMMIT");
    bench::sql(db, "CREATE INDEX inroh ON z_daten (gh_kz, kp_z, kp_nr)");
  }
};

Catalogue& catalogue() {
  static Catalogue c;
  return c;
}

// KABEL_WND's set-up: the walk and its rows, then a click on "Bezeichnung".
void BM_RawMaterialList_Dbf(benchmark::State& state) {
  Catalogue& c = catalogue();
  std::size_t rows = 0;
  for (auto _ : state) {
    std::vector<common::article::RawMaterialArticleRow> list =
        common::article::rawMaterialArticles(*c.articles, *c.rawData, "1");
    common::article::sortRawMaterialArticles(list, "BEZ");
    rows = list.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RawMaterialList_Dbf)->Unit(benchmark::kMillisecond);

// The same rows in SQLite: the first supplier's articles with RKZ "1" joined to their raw-material rows of
// kind "01", ordered by the description, each row's texts copied out.
void BM_RawMaterialList_Sqlite(benchmark::State& state) {
  Catalogue& c = catalogue();
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(c.db,
                         "SELECT rtrim(a.bz1) || ' ' || rtrim(a.bz2) || ' ' || replace(a.typ, ' ', '') AS bez, "
                         "r.rg1, a.peh, r.rb1, rtrim(a.ghn), rtrim(a.ean), rtrim(a.hsn), rtrim(a.vmg) "
                         "FROM eldanorm a JOIN z_daten r ON r.gh_kz = a.gh_kz AND r.kp_z = a.kp_z AND "
                         "r.kp_nr = a.kp_nr WHERE a.gh_kz = (SELECT gh_kz FROM eldanorm WHERE rowid = 1) AND "
                         "a.rkz = '1' AND rtrim(r.ra1) = '01' ORDER BY bez",
                         -1, &select, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(c.db));
    std::abort();
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    std::vector<std::vector<std::string>> list;
    while (sqlite3_step(select) == SQLITE_ROW) {
      std::vector<std::string>& row = list.emplace_back();
      for (int column = 0; column < 8; ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
        row.emplace_back(text ? text : "");
      }
    }
    sqlite3_reset(select);
    rows = list.size();
  }
  sqlite3_finalize(select);
  bench::requireSame("rows", static_cast<long long>(common::article::rawMaterialArticles(*c.articles, *c.rawData, "1").size()),
                     static_cast<long long>(rows));
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RawMaterialList_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace
