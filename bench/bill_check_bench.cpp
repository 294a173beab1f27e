// The bill-of-material check over the generated catalogue (20,000 positions of 8 lines against 1,000,000
// articles, common/demo/generated_catalogue.h; QOR_BILL_CHECK_BENCH_ARTICLES changes the articles): every
// line looked up as the bill-of-material engine looks it up, the findings logged, against the engine's
// list mode (MAT_FIND) over the same positions in the same run. The generated catalogue has no construction
// time for its raw-material and call lines (two of eight), so the check logs 40,000 findings.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "bench/bench_size.h"
#include "bench/generated_data.h"
#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/dataservice/connect/bill_check.h"
#include "common/tables/table_fields.h"

namespace {

bench::GeneratedData& catalogue() {
  static bench::GeneratedData data("bill-check-bench", "QOR_BILL_CHECK_BENCH_ARTICLES");
  return data;
}

common::Context& tables() {
  common::Context& context = catalogue().context;
  if (!context.tables.H_Server && !common::calc::openCalculationTables(catalogue().prompter, context)) std::abort();
  return context;
}

void BM_BillCheck(benchmark::State& state) {
  common::Context& context = tables();
  const common::dataservice::BillCheckTables check{context.tables.M_Server.get(), context.tables.C_Server.get(),
                                                   context.tables.A_Server.get(), context.tables.E_Server.get(),
                                                   context.tables.Z_Server.get()};
  const std::filesystem::path log = context.folders.temp / common::dataservice::kBillCheckLog;
  long findings = 0;
  for (auto _ : state) {
    const std::optional<long> found = common::dataservice::PSHPRUEFSTKL(catalogue().prompter, check, log);
    if (!found) state.SkipWithError("the check did not run");
    findings = found.value_or(0);
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_BillCheck)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

// The engine's list mode over every position, as the project outputs price them.
void BM_ListModeBills(benchmark::State& state) {
  common::Context& context = tables();
  common::calc::STUECKLISTE engine(context);
  dbf::Table& positions = *context.tables.H_Server;
  std::int64_t lines = 0;
  for (auto _ : state) {
    for (positions.goTop(); !positions.eof(); positions.skip(1)) {
      common::calc::MatFindOptions options;
      options.positionNumber = common::fieldText(positions, "LPOSNR");
      options.listMode = true;
      lines += static_cast<std::int64_t>(engine.MAT_FIND(catalogue().prompter, options).rows.size());
    }
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ListModeBills)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

}  // namespace
