// Writing the 2000 A positions file over the generated catalogue: the bare pass reads, for every position of
// QOR.DBF, the fields the positions file carries; the writer pass reads the same and builds and encodes its
// records. The bill of material is not part of it: its collection belongs to the generation run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "bench/generated_data.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "common/tables/table_fields.h"
#include "dbf/table.h"

namespace {

namespace zv = common::norm::zvehnorm2000;

std::string memo(const dbf::Table& table, const char* name) {
  std::string text;
  return table.getMemo(name, text).ok() ? text : std::string();
}

zv::Position readPosition(const dbf::Table& table) {
  zv::Position p;
  p.number = common::fieldText(table, "LPOSNR");
  p.iln = common::fieldText(table, "ILN");
  p.running = common::fieldText(table, "LFDNR");
  p.unit = common::fieldText(table, "MEH");
  p.wageGroup = common::fieldText(table, "LOHNGR");
  p.minutes = common::fieldNumber(table, "AE");
  p.material = common::fieldNumber(table, "MAT");
  p.base = common::fieldNumber(table, "GRUND");
  for (int n = 1; n <= 4; ++n) {
    const std::string digit = std::to_string(n);
    p.slots[static_cast<std::size_t>(n - 1)] = {common::fieldText(table, "ROHART" + digit),
                                                common::fieldText(table, "ROHGEW" + digit),
                                                common::fieldText(table, "ROHKORR" + digit)};
  }
  p.info = common::fieldText(table, "INFO");
  p.shortText = memo(table, "KNOTIZ");
  p.preText = memo(table, "NOTIZ");
  p.longText = memo(table, "PNOTIZ");
  return p;
}

class EncodedLines final : public common::norm::LineOutput {
 public:
  bool write(std::string_view line, bool converted) override {
    bytes += common::norm::encodedLine(line, !converted);
    return true;
  }
  std::string bytes;
};

// The positions of the catalogue, each read and, with write, written.
void positionsFile(benchmark::State& state, bool write) {
  static bench::GeneratedData data("export", "QOR_EXPORT_BENCH_ARTICLES");
  std::unique_ptr<dbf::Table> table;
  bench::check(dbf::Table::open(data.context.folders.data / "QOR.DBF", {}, table));
  const zv::GroupNames names = [](const std::string&) { return std::optional<std::string>(); };
  zv::PositionOptions options;
  std::size_t positions = 0;
  for (auto _ : state) {
    zv::PositionRun run;
    EncodedLines out;
    positions = 0;
    for (bench::check(table->goTop()); !table->eof(); bench::check(table->skip(1)), ++positions) {
      const zv::Position position = readPosition(*table);
      if (write) {
        if (!zv::writePosition(data.context, position, options, run, names, out)) std::abort();
      } else {
        benchmark::DoNotOptimize(position);
      }
    }
    benchmark::DoNotOptimize(out.bytes);
  }
  state.counters["positions"] = static_cast<double>(positions);
}

void BM_Positions2000BarePass(benchmark::State& state) { positionsFile(state, false); }
void BM_Positions2000File(benchmark::State& state) { positionsFile(state, true); }

}  // namespace

BENCHMARK(BM_Positions2000BarePass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Positions2000File)->Unit(benchmark::kMillisecond)->Iterations(3);
