// The article window's browsing step (">1") over a generated article master (common/demo/generated_catalogue.h,
// 1,000,000 articles of "DXL ", every 20th with a raw-material record): the next article in the order
// INGHN, its raw-material record (INROH), its display computation with prices and surcharges
// (common/article/article_display.h) and its construction time through the reference (INREFNUM, INBAU),
// as MAT_WND:UPDATE does it. Beside it SQLite does the same three indexed lookups per step (next article,
// its raw-material row, its reference row) with prepared statements over the same rows. Reported: mean
// time per 1,000 steps; the counters give the median of the single steps in microseconds.
// QOR_ARTICLE_BENCH_ARTICLES changes the size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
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
#include "common/article/article_display.h"
#include "common/article/article_lookup.h"
#include "common/article/article_record.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/domain/raw_materials.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace {
namespace fs = std::filesystem;

const int kSteps = static_cast<int>(bench::scaled(1000));

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The catalogue, its tables open as the article window opens them, and the same rows in SQLite.
struct Catalogue {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  fs::path dir;
  sqlite3* db = nullptr;

  Catalogue() {
    dir = bench::catalogueFolders(context, "qor-article-bench");
    context.store = platform::SettingsStore(dir / "user/registry.ini", dir / "machine/registry.ini");
    common::demo::GeneratedCatalogueSize size;
    size.positions = bench::scaled(2000);
    size.articles = bench::sizeFromEnvironment("QOR_ARTICLE_BENCH_ARTICLES", size.articles);
    const auto start = std::chrono::steady_clock::now();
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
    std::fprintf(stderr, "%u articles generated in %.1f s\n", size.articles,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    common::HOLE_ROSTOFFE(context);
    context.settings.rawMaterials.quotations[0].quotation = 650;
    if (!common::article::openArticleTables(prompter, context)) std::abort();
    context.tables.A_Server->setOrder("INGHN");
    copyToSqlite();
  }
  ~Catalogue() {
    sqlite3_close(db);
    common::DATABASECLOSE(context.tables);
    fs::remove_all(dir);
  }

  void copyToSqlite() {
    sqlite3_open((dir / "articles.sqlite").c_str(), &db);
    bench::sql(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536;");
    bench::sql(db, "CREATE TABLE eldanorm (gh_kz TEXT, ghn TEXT, ean TEXT, kp_z TEXT, kp_nr TEXT, prs TEXT, rbs TEXT, "
                   "peh TEXT)");
    bench::sql(db, "CREATE TABLE z_daten (gh_kz TEXT, kp_z TEXT, kp_nr TEXT, ra1 TEXT, rg1 TEXT, rb1 TEXT, ra2 TEXT, "
                   "rg2 TEXT, rb2 TEXT)");
    bench::sql(db, "CREATE TABLE referenz (art_num TEXT, nummer TEXT)");
    bench::sql(db, "BEGIN");
    bench::copyFields(db, *context.tables.A_Server, "INSERT INTO eldanorm VALUES (?,?,?,?,?,?,?,?)",
                      {"GH_KZ", "GHN", "EAN", "KP_Z", "KP_NR", "PRS", "RBS", "PEH"});
    bench::copyFields(db, *context.tables.Z_Server, "INSERT INTO z_daten VALUES (?,?,?,?,?,?,?,?,?)",
                      {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RG1", "RB1", "RA2", "RG2", "RB2"});
    bench::copyFields(db, *context.tables.C_Server, "INSERT INTO referenz VALUES (?,?)", {"ART_NUM", "NUMMER"});
    bench::sql(db, "COMMIT");
    bench::sql(db, "CREATE INDEX inghn ON eldanorm (gh_kz, ghn)");
    bench::sql(db, "CREATE INDEX inroh ON z_daten (gh_kz, kp_z, kp_nr)");
    bench::sql(db, "CREATE INDEX inrefnum ON referenz (art_num)");
  }
};

Catalogue& catalogue() {
  static Catalogue c;
  return c;
}

// One ">1": the next article, shown with its raw material, prices and construction time.
void BM_NextArticle_Dbf(benchmark::State& state) {
  Catalogue& c = catalogue();
  common::Context& context = c.context;
  dbf::Table& articles = *context.tables.A_Server;
  const common::article::DisplayOptions options{false, false, true, 2};
  std::vector<double> steps;
  std::size_t shown = 0;
  for (auto _ : state) {
    articles.goTop();
    for (int i = 0; i < kSteps; ++i) {
      const auto start = std::chrono::steady_clock::now();
      articles.skip(1);
      const common::article::ArticleRecord article = common::article::readArticleRecord(articles);
      const auto raw = common::article::findRawMaterial(context.tables.Z_Server.get(), article);
      const common::article::ArticleDisplay display =
          common::article::computeArticleDisplay(article, raw, context.settings.rawMaterials, options);
      const std::string time = common::article::constructionTime(context.tables, article.GHN, article.EAN);
      shown += display.pricePerUnit.size() + time.size();
      steps.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  benchmark::DoNotOptimize(shown);
  state.counters["median_us"] = median(steps);
}

// The same three lookups per step in SQLite: the next article by (gh_kz, ghn), its raw-material row, its
// reference row.
void BM_NextArticle_Sqlite(benchmark::State& state) {
  Catalogue& c = catalogue();
  sqlite3_stmt* next = nullptr;
  sqlite3_stmt* raw = nullptr;
  sqlite3_stmt* reference = nullptr;
  sqlite3_prepare_v2(c.db,
                     "SELECT gh_kz, ghn, ean, kp_z, kp_nr, prs, rbs, peh FROM eldanorm WHERE (gh_kz, ghn) > (?, ?) "
                     "ORDER BY gh_kz, ghn LIMIT 1",
                     -1, &next, nullptr);
  sqlite3_prepare_v2(c.db, "SELECT ra1, rg1, rb1, ra2, rg2, rb2 FROM z_daten WHERE gh_kz = ? AND kp_z = ? AND kp_nr = ?",
                     -1, &raw, nullptr);
  sqlite3_prepare_v2(c.db, "SELECT nummer FROM referenz WHERE art_num = ?", -1, &reference, nullptr);
  const auto text = [](sqlite3_stmt* s, int column) {
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(value ? value : "");
  };
  std::vector<double> steps;
  std::size_t found = 0;
  for (auto _ : state) {
    std::string supplier, number;
    for (int i = 0; i < kSteps; ++i) {
      const auto start = std::chrono::steady_clock::now();
      sqlite3_bind_text(next, 1, supplier.data(), static_cast<int>(supplier.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(next, 2, number.data(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(next) == SQLITE_ROW) {
        supplier = text(next, 0);
        number = text(next, 1);
        const std::string ean = text(next, 2), kpZ = text(next, 3), kpNr = text(next, 4);
        sqlite3_bind_text(raw, 1, supplier.data(), static_cast<int>(supplier.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(raw, 2, kpZ.data(), static_cast<int>(kpZ.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(raw, 3, kpNr.data(), static_cast<int>(kpNr.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(raw) == SQLITE_ROW) found += text(raw, 0).size();
        sqlite3_reset(raw);
        sqlite3_bind_text(reference, 1, number.data(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(reference) == SQLITE_ROW) found += text(reference, 0).size();
        sqlite3_reset(reference);
      }
      sqlite3_reset(next);
      steps.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  sqlite3_finalize(next);
  sqlite3_finalize(raw);
  sqlite3_finalize(reference);
  benchmark::DoNotOptimize(found);
  state.counters["median_us"] = median(steps);
}

BENCHMARK(BM_NextArticle_Dbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextArticle_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace
