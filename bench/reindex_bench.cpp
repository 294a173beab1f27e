// Re-indexing the article table through the progress dialog, headless: 1,000,000 rows of ELDANORM.DBF (the
// full structure, 8 fields filled), REINDEX of "ELDANORM" building INEAN, INHSN and INGHN, each with its
// own progress dialog that lets events run every hundredth of the records; the same run without dialogs
// shows their share. The table is generated once per
// run in a temporary folder. Afterwards Debian's XBase::Index (libdbd-xbase-perl) reads every built file
// and must give the same keys and record numbers in the same order as the generated data sorted.
// Results: bench/RESULTS.md.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/catalog/reindex.h"
#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "dbf/table.h"
#include "tests/dbf/index_test_support.h"
#include "ui/dialog_progress.h"

namespace {

namespace fs = std::filesystem;

const uint32_t kRows = bench::scaled(1000000);
const char* const kSuppliers[] = {"DXL ", "RIRE", "SON1", "ABC "};

using bench::check;
using bench::StderrPrompter;

struct Data {
  fs::path folder;
  // The three keys of each row, as the tags hold them, by record number - 1.
  std::vector<std::string> ean, hsn, ghn;

  Data() {
    std::string pattern = (fs::temp_directory_path() / "qor-reindex-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    folder /= "";
    const fs::path path = folder / "ELDANORM.DBF";
    check(common::catalog::createTable(path, common::catalog::DBSTRUC_ELDANORM(), dbf::Driver::Cdx));
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.exclusive = true;
    check(dbf::Table::open(path, options, table));
    std::mt19937_64 rng(7);
    char text[40];
    for (uint32_t i = 0; i < kRows; ++i) {
      const std::string supplier = kSuppliers[rng() % 4];
      std::snprintf(text, sizeof text, "40%012llu", static_cast<unsigned long long>(rng() % 1000000000000ull));
      const std::string gtin = text;
      std::snprintf(text, sizeof text, "NYM-J %llux%llu", static_cast<unsigned long long>(rng() % 7 + 1),
                    static_cast<unsigned long long>(rng() % 30));
      const std::string type = text;
      std::snprintf(text, sizeof text, "%09llu", static_cast<unsigned long long>(rng() % 1000000000ull));
      const std::string number = text;
      check(table->appendBlank());
      check(table->putString("GH_KZ", supplier));
      check(table->putString("EAN", gtin));
      check(table->putString("HSN", type));
      check(table->putString("GHN", number));
      check(table->putString("BZ1", "Mantelleitung " + type));
      check(table->putString("HNAME", "Hersteller"));
      check(table->putString("WAEHRUNG", "EUR"));
      check(table->putString("MATCH", type));
      ean.push_back(supplier + gtin);
      hsn.push_back(supplier + type + std::string(35 - type.size(), ' '));
      ghn.push_back(supplier + number);
    }
    check(table->close());
  }
  ~Data() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

QApplication& application() {
  static int argc = 1;
  static char name[] = "reindex_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// "key|recno" lines of the keys sorted as an index keeps them (equal keys by record number), keys
// right-trimmed as the peer prints them.
std::string expectedLines(const std::vector<std::string>& keys) {
  std::vector<uint32_t> order(keys.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  std::string out;
  for (uint32_t i : order) {
    std::string key = keys[i];
    key.erase(key.find_last_not_of(' ') + 1);
    out += key + '|' + std::to_string(i + 1) + '\n';
  }
  return out;
}

// The re-index of "ELDANORM"; with the dialogs (showProgress) or without them, to show their share.
void reindex(benchmark::State& state, bool showProgress) {
  application();
  static Data data;
  StderrPrompter prompter;
  common::NullProgress none;
  common::Context context(prompter, none);
  context.folders.data = data.folder;
  ui::DialogProgress progress(context.cancel);
  context.setProgress(progress);

  for (auto _ : state) {
    if (!common::catalog::REINDEX(prompter, context, false, "ELDANORM", {}, {}, showProgress)) {
      state.SkipWithError("re-index failed");
    }
  }
  state.counters["records"] = kRows;

  // After the timed loop: the peer reads every file.
  const std::pair<const char*, const std::vector<std::string>*> tags[] = {
      {"INEAN.CDX", &data.ean}, {"INHSN.CDX", &data.hsn}, {"INGHN.CDX", &data.ghn}};
  for (const auto& [file, keys] : tags) {
    const bool same = dbf_test::readWithXBaseIndex(data.folder / file) == expectedLines(*keys);
    std::fprintf(stderr, "XBase::Index reads %s: %s\n", file, same ? "same keys and order" : "DIFFERENT");
    if (!same) state.SkipWithError("XBase::Index reads other keys");
  }
}

void BM_ReindexArticles(benchmark::State& state) { reindex(state, true); }
void BM_ReindexArticlesWithoutDialog(benchmark::State& state) { reindex(state, false); }
BENCHMARK(BM_ReindexArticles)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_ReindexArticlesWithoutDialog)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

}  // namespace
