// Evaluating bills of material: every position of a generated catalogue (20,000 positions of 8 lines
// against 1,000,000 articles, common/demo/generated_catalogue.h), in list mode (the project outputs) and
// in display mode with P_TEMP.DBF created anew for each position (what the position window does on every
// change of the shown position). QOR_CALC_BENCH_POSITIONS and QOR_CALC_BENCH_ARTICLES change the size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_folders.h"
#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/domain/raw_materials.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace {
namespace fs = std::filesystem;

// The catalogue is generated once per run into a temporary folder that is removed at exit.
struct Catalogue {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  std::uint32_t positions = 0;

  Catalogue() {
    const fs::path dir = bench::catalogueFolders(context, "qor-calc-bench");
    common::demo::GeneratedCatalogueSize size;
    size.positions = bench::sizeFromEnvironment("QOR_CALC_BENCH_POSITIONS", size.positions);
    size.articles = bench::sizeFromEnvironment("QOR_CALC_BENCH_ARTICLES", size.articles);
    const auto start = std::chrono::steady_clock::now();
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
    std::fprintf(stderr, "catalogue of %u positions x %u lines, %u articles generated in %.1f s\n", size.positions,
                 size.linesPerPosition, size.articles,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    positions = size.positions;
    common::HOLE_ROSTOFFE(context);
    context.settings.rawMaterials.quotations[0].quotation = 700;  // copper above its basis: surcharges
    if (!common::calc::openCalculationTables(prompter, context)) std::abort();
  }
  ~Catalogue() {
    common::DATABASECLOSE(context.tables);
    fs::remove_all(context.folders.data.parent_path().parent_path());
  }
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

// One pass over the positions in catalogue order per iteration, at most limit of them; prepare runs before
// each position, outside the time when paused.
template <typename Evaluate, typename Prepare>
void everyPosition(benchmark::State& state, Evaluate evaluate, Prepare prepare, bool pausePrepare,
                   std::int64_t limit = INT64_MAX) {
  Catalogue& c = catalogue();
  dbf::Table& positions = *c.context.tables.H_Server;
  std::int64_t evaluated = 0;
  double seconds = 0;
  for (auto _ : state) {
    std::int64_t done = 0;
    for (positions.goTop(); !positions.eof() && done < limit; positions.skip(1), ++done) {
      if (pausePrepare) state.PauseTiming();
      prepare(c, evaluated);
      if (pausePrepare) state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      evaluate(c);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++evaluated;
    }
  }
  if (c.prompter.messages != 0) state.SkipWithError("the evaluation showed messages");
  state.counters["positions/s"] = evaluated / seconds;
  state.counters["ms/position"] = seconds * 1000 / evaluated;
}

// List mode: the project outputs pricing a position.
void BM_ListMode(benchmark::State& state) {
  common::calc::STUECKLISTE engine(catalogue().context);
  double total = 0;
  everyPosition(
      state,
      [&](Catalogue& c) {
        common::calc::MatFindOptions options;
        options.positionNumber = common::fieldText(*c.context.tables.H_Server, "LPOSNR");
        options.listMode = true;
        for (const auto& row : engine.MAT_FIND(c.prompter, options).rows) total += row.price;
      },
      [](Catalogue&, std::int64_t) {}, false);
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_ListMode)->Unit(benchmark::kSecond)->Iterations(bench::iterations(2));

// Display mode into P_TEMP.DBF; the table is created anew every 100 positions, outside the time.
void BM_DisplayMode(benchmark::State& state) {
  common::calc::STUECKLISTE engine(catalogue().context);
  everyPosition(
      state, [&](Catalogue& c) { engine.MAT_FIND(c.prompter); },
      [](Catalogue& c, std::int64_t evaluated) {
        if (evaluated % 100 == 0 && !common::calc::renewPTemp(c.prompter, c.context)) std::abort();
      },
      true);
}
BENCHMARK(BM_DisplayMode)->Unit(benchmark::kSecond)->Iterations(bench::iterations(1));

// What the position window does on every change of the shown position: P_TEMP.DBF created anew, then the
// evaluation in display mode; the first 1,000 positions.
void BM_DisplayModeWithNewPTemp(benchmark::State& state) {
  common::calc::STUECKLISTE engine(catalogue().context);
  everyPosition(
      state,
      [&](Catalogue& c) {
        if (!common::calc::renewPTemp(c.prompter, c.context)) std::abort();
        engine.MAT_FIND(c.prompter);
      },
      [](Catalogue&, std::int64_t) {}, false, 1000);
}
BENCHMARK(BM_DisplayModeWithNewPTemp)->Unit(benchmark::kSecond)->Iterations(bench::iterations(1));

}  // namespace
