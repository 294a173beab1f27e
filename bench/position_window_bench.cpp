// The position window stepping through the catalogue, as when the user holds "+" down in the number field:
// each step moves to the next position, rebuilds P_TEMP.DBF, evaluates the bill of material, sums it and
// shows it. The catalogue is generated (common/demo/generated_catalogue.h: positions with 8 lines against
// 1,000,000 articles); the window runs offscreen. Reported: mean time per step and, as counters, the median
// and 90th percentile of the single steps. QOR_WINDOW_BENCH_POSITIONS and QOR_WINDOW_BENCH_ARTICLES change
// the size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_folders.h"
#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/domain/raw_materials.h"
#include "common/tables/table_objects.h"
#include "viewer/position/qorv_wnd.h"

namespace {
namespace fs = std::filesystem;

const int kSteps = static_cast<int>(bench::scaled(1000));

// The catalogue is generated once per run into a temporary folder that is removed at exit.
struct Catalogue {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  fs::path dir;

  Catalogue() {
    dir = bench::catalogueFolders(context, "qor-window-bench");
    context.store = platform::SettingsStore(dir / "user/registry.ini", dir / "machine/registry.ini");
    common::demo::GeneratedCatalogueSize size;
    size.positions = bench::sizeFromEnvironment("QOR_WINDOW_BENCH_POSITIONS", 2000);
    size.articles = bench::sizeFromEnvironment("QOR_WINDOW_BENCH_ARTICLES", size.articles);
    if (size.positions <= kSteps) std::abort();
    const auto start = std::chrono::steady_clock::now();
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
    std::fprintf(stderr, "catalogue of %u positions x %u lines, %u articles generated in %.1f s\n", size.positions,
                 size.linesPerPosition, size.articles,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    common::HOLE_ROSTOFFE(context);
    context.settings.rawMaterials.quotations[0].quotation = 700;  // copper above its basis: surcharges
    context.edition.POSNR_LAENGE = 11;
    context.edition.POSNR_SCHEMA = "225";
    context.settings.DUpdate = "26/01/15";
  }
  ~Catalogue() {
    common::DATABASECLOSE(context.tables);
    fs::remove_all(dir);
  }
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

void BM_PositionWindowNext(benchmark::State& state) {
  Catalogue& c = catalogue();
  auto window = std::make_unique<viewer::QORV_WND>(nullptr, c.context);
  if (!window->SETUP()) {
    state.SkipWithError("SETUP refused");
    return;
  }
  window->PSHSTART();
  std::vector<double> steps;
  steps.reserve(kSteps);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    window->PSHNEXT();
    steps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(steps.begin(), steps.end());
  state.counters["median_ms"] = steps[steps.size() / 2];
  state.counters["p90_ms"] = steps[steps.size() * 9 / 10];
  state.counters["lines"] = static_cast<double>(c.context.tables.P_Server->recordCount());
  window->PSHCANCEL();
}
BENCHMARK(BM_PositionWindowNext)->Iterations(bench::iterations(kSteps))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
