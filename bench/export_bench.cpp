// Writing the 2000 A, 01/96 and 10/94 positions files over the generated catalogue: the bare pass reads, for
// every position of QOR.DBF, the fields the positions file carries; a writer pass reads the same and builds
// and encodes its records (01/96 and 10/94: "H" and the "T" records of the pre-text and long text wrapped at
// 40). The bill of material is not part of it: its collection belongs to the generation run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/generated_data.h"
#include "common/norm/norm0196_writer.h"
#include "common/norm/norm_file_writer.h"
#include "common/norm/norm_text.h"
#include "common/norm/zvehnorm1094_writer.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "common/strings/text.h"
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

std::vector<std::string> wrapped(const std::string& text) {
  std::vector<std::string> lines;
  if (common::alltrim(text).empty()) return lines;
  for (const common::norm::MemoLine& line : common::norm::memoLines(common::alltrim(text), 40)) {
    lines.push_back(line.text);
  }
  return lines;
}

common::norm::CataloguePosition cataloguePosition(const zv::Position& p) {
  common::norm::CataloguePosition position{{p.number, p.iln, p.running}, p.info, p.minutes, p.material, {}};
  for (std::size_t n = 0; n < position.rawMaterials.size(); ++n) {
    position.rawMaterials[n] = {p.slots[n].kind, p.slots[n].weight};
  }
  return position;
}

// The 01/96 or 10/94 positions file of the catalogue: each position's "H" and "T" records, encoded.
void blockPositionsFile(benchmark::State& state, bool version1094) {
  static bench::GeneratedData data("export", "QOR_EXPORT_BENCH_ARTICLES");
  std::unique_ptr<dbf::Table> table;
  bench::check(dbf::Table::open(data.context.folders.data / "QOR.DBF", {}, table));
  std::size_t positions = 0;
  for (auto _ : state) {
    std::string bytes;
    std::string previous;
    positions = 0;
    for (bench::check(table->goTop()); !table->eof(); bench::check(table->skip(1)), ++positions) {
      const zv::Position p = readPosition(*table);
      const common::norm::CataloguePosition position = cataloguePosition(p);
      const bool repeated = p.preText == previous;
      previous = p.preText;
      if (version1094) {
        namespace f = common::norm::zvehnorm1094;
        const auto lines = common::norm::textLines(wrapped(p.preText), wrapped(p.longText), f::preTextKind(repeated));
        bytes += f::positionRecord(position, lines.empty() ? nullptr : &lines[0]);
        for (std::size_t i = 1; i < lines.size(); i += 2) {
          bytes += f::textRecord(p.number, lines[i], i + 1 < lines.size() ? &lines[i + 1] : nullptr);
        }
      } else {
        namespace f = common::norm::norm0196;
        const auto lines = common::norm::textLines(wrapped(p.preText), wrapped(p.longText), f::preTextKind(repeated));
        bytes += common::norm::encodedLine(f::positionRecord(position), false);
        for (std::size_t i = 0; i < lines.size(); i += 2) {
          const auto* second = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
          bytes += common::norm::encodedLine(f::textRecord(position.key, lines[i], second), false);
        }
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["positions"] = static_cast<double>(positions);
}

void BM_Positions0196File(benchmark::State& state) { blockPositionsFile(state, false); }
void BM_Positions1094File(benchmark::State& state) { blockPositionsFile(state, true); }

}  // namespace

BENCHMARK(BM_Positions2000BarePass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Positions2000File)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Positions0196File)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Positions1094File)->Unit(benchmark::kMillisecond)->Iterations(3);
