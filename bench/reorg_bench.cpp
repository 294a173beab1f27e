// Reorganising the article table at start-up: 200,000 rows of an ELDANORM.DBF of an older edition (without
// GH_KZ, 8 fields filled, every tenth row with a memo, every fiftieth marked deleted) rebuilt with the
// catalogue's structure, in file order (the start-up's case) and sorted by EAN (the reorganisation window's).
// The copy appends the chosen records one by one; BM_AppendFromBulk / BM_AppendFromRecordList compare that
// with the table layer's bulk append of all records on the same table. The table is generated once per run
// and copied back before every iteration. Results: bench/RESULTS.md.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/catalog/reorg.h"
#include "common/catalog/structures.h"
#include "common/context.h"
#include "dbf/table.h"

namespace {

namespace fs = std::filesystem;

const uint32_t kRows = bench::scaled(200000);

using bench::check;
using bench::StderrPrompter;

dbf::Structure oldStructure() {
  dbf::Structure structure = common::catalog::DBSTRUC_ELDANORM();
  structure.erase(structure.begin());  // GH_KZ came with a later edition
  return structure;
}

// The old table in template/, removed at exit.
struct Data {
  fs::path root;
  fs::path templateFolder;

  Data() {
    std::string pattern = (fs::temp_directory_path() / "qor-reorg-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    templateFolder = root / "template";
    fs::create_directories(templateFolder);
    const fs::path path = templateFolder / "ELDANORM.DBF";
    check(dbf::Table::create(path, oldStructure(), dbf::Driver::Cdx));
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.exclusive = true;
    check(dbf::Table::open(path, options, table));
    std::mt19937_64 rng(11);
    char text[40];
    for (uint32_t i = 0; i < kRows; ++i) {
      check(table->appendBlank());
      std::snprintf(text, sizeof text, "40%012llu", static_cast<unsigned long long>(rng() % 1000000000000ull));
      check(table->putString("EAN", text));
      std::snprintf(text, sizeof text, "%09llu", static_cast<unsigned long long>(rng() % 1000000000ull));
      check(table->putString("GHN", text));
      check(table->putString("HSN", std::string("H-") + text));
      check(table->putString("BZ1", "Mantelleitung NYM-J 3x1,5 Ring 100 m"));
      check(table->putString("HNAME", "Hersteller GmbH"));
      check(table->putString("PRS", "123.45"));
      check(table->putDate("DAT", "20250115"));
      check(table->putNumber("HIT", static_cast<double>(rng() % 1000)));
      if (i % 10 == 0) check(table->putMemo("INFOLANG", "Langtext der Position\r\nmit zwei Zeilen"));
      if (i % 50 == 0) check(table->deleteRecord());
    }
    check(table->close());
  }
  ~Data() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // A fresh data folder holding the old table.
  fs::path freshFolder() const {
    const fs::path folder = root / "DATEN_2526";
    fs::remove_all(folder);
    fs::copy(templateFolder, folder);
    return folder / "";
  }
};

const Data& data() {
  static const Data instance;
  return instance;
}

void reorganise(benchmark::State& state, const std::string& sortKey) {
  StderrPrompter prompter;
  common::NullProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    common::Context context(prompter, progress);
    context.folders.data = data().freshFolder();
    state.ResumeTiming();
    if (!common::catalog::REORG(prompter, context, {}, "ELDANORM", sortKey)) state.SkipWithError("REORG failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReorgFileOrder(benchmark::State& state) { reorganise(state, ""); }
void BM_ReorgSortedByEan(benchmark::State& state) { reorganise(state, "EAN"); }

// The copy step alone: the new structure filled from the old table.
void appendFrom(benchmark::State& state, bool recordList) {
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = data().freshFolder();
    const fs::path target = folder / "NEU.DBF";
    check(dbf::Table::create(target, common::catalog::DBSTRUC_ELDANORM(), dbf::Driver::Cdx));
    std::unique_ptr<dbf::Table> source;
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.exclusive = true;
    check(dbf::Table::open(folder / "ELDANORM.DBF", options, source));
    check(dbf::Table::open(target, options, table));
    state.ResumeTiming();
    if (recordList) {
      std::vector<uint32_t> records;
      for (check(source->goTop()); !source->eof(); check(source->skip(1))) records.push_back(source->recno());
      std::vector<uint32_t> notCopied;
      check(table->appendFrom(*source, records, notCopied));
    } else {
      check(table->appendFrom(*source));
      check(table->pack());
    }
    check(table->close());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_AppendFromBulk(benchmark::State& state) { appendFrom(state, false); }
void BM_AppendFromRecordList(benchmark::State& state) { appendFrom(state, true); }

BENCHMARK(BM_ReorgFileOrder)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_ReorgSortedByEan)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_AppendFromBulk)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_AppendFromRecordList)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

}  // namespace
