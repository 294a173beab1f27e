// Importing a generated ZVEHNORM 2000 catalogue of 50,000 positions (about 1,000,000 lines) into empty
// tables, the index files rebuilt afterwards as the import dialog does, beside the parse-only pass: the same
// line reading and parser over the same file, without tables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_prompter.h"
#include "common/catalog/dat_create.h"
#include "common/context.h"
#include "common/demo/catalogue_tables.h"
#include "common/demo/norm_file_writer.h"
#include "common/files/record_io.h"
#include "common/import/quiet_import_host.h"
#include "common/import/zvehnorm2000_import.h"
#include "common/norm/zvehnorm2000_format.h"
#include "common/norm/zvehnorm2000_reader.h"
#include <unistd.h>

namespace {

constexpr int kPositions = 50000;


std::filesystem::path benchFolder() {
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("qor-norm-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// The catalogue file: per position its key, a short and a long text in pieces, book values, information
// text, one raw-material slot, eight bill lines and one reference; chapter and group names as they begin.
const std::filesystem::path& catalogueFile(long& lines) {
  static long lineCount = 0;
  static const std::filesystem::path file = [] {
    std::vector<common::StringList> records{{"V", "2000A", "20260115", "ICMNPSTZ", "EUR", "Bench-Katalog", "01",
                                             "2026", "Benchmark", "QOR Bench"}};
    records.push_back({"N", "01", "150"});
    for (int p = 0; p < kPositions; ++p) {
      const std::string chapter = std::to_string(10 + p / 5000), group = std::to_string(10 + p / 100 % 50);
      const std::string number = chapter + "." + group + "." + std::to_string(10000 + p % 100 * 10);
      const std::string reference = std::to_string(100000 + p);
      records.push_back({"I", "S", "L", number, "4399901", "001", "13"});
      records.push_back({"T", "0", "Mantelleitung NYM-J 3x1,5 mm² ", "1"});
      records.push_back({"T", "0", "liefern und verlegen", "0"});
      records.push_back({"T", "1", "Mantelleitung NYM-J 3x1,5 mm² nach DIN VDE 0250-204 liefern und ", "1"});
      records.push_back({"T", "1", "auf Putz mit Nagelschellen befestigen,", "2"});
      records.push_back({"T", "1", "einschließlich Befestigungsmaterial.", "3"});
      records.push_back({"T", "1", "Position " + number, "0"});
      records.push_back({"P", "1", "2,8", "1,2"});
      records.push_back({"S", "Leitung verlegen " + number});
      records.push_back({"Z", "01", "43"});
      for (int m = 0; m < 8; ++m) {
        records.push_back({"M", m < 4 ? "1" : "2", m < 4 ? std::to_string(401234500000 + p * 8 + m) : reference,
                           "1,5", "", ""});
        if (m >= 4) records.back().pop_back();
      }
      records.push_back({"C", "", reference, "3", "N-" + reference, "0", "2,5"});
      if (p % 100 == 0) records.push_back({"S", "Gruppe " + group, "2"});
      if (p % 5000 == 0) records.push_back({"S", "Kapitel " + chapter, "1"});
    }
    lineCount = static_cast<long>(records.size());
    const auto path = benchFolder() / "ZVEHNORM.001";
    bench::StderrPrompter prompter;
    if (!common::demo::writeNormFile(prompter, path, records)) std::exit(1);
    return path;
  }();
  lines = lineCount;
  return file;
}

void BM_Zvehnorm2000ParseOnly(benchmark::State& state) {
  long lines = 0;
  const auto& file = catalogueFile(lines);
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  for (auto _ : state) {
    auto handle = common::BIN_OPEN(prompter, file);
    common::norm::Zvehnorm2000Parser parser;
    long fields = 0;
    while (auto line = common::STRING_LES(prompter, context, *handle,
                                          common::norm::zvehnorm2000::kMaxLineLength, true)) {
      fields += static_cast<long>(parser.parse(*line).fields.size());
    }
    benchmark::DoNotOptimize(fields);
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void BM_Zvehnorm2000Import(benchmark::State& state) {
  long lines = 0;
  const auto& file = catalogueFile(lines);
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    common::Context context(prompter, progress);
    context.folders.data = benchFolder() / ("data" + std::to_string(round++));
    context.store = platform::SettingsStore(benchFolder() / "user.ini", benchFolder() / "machine.ini");
    if (!common::demo::createCatalogueTables(prompter, context) ||
        !common::catalog::DAT_CREATE(prompter, context, {}, context.folders.data / "VORLAUF", false)) {
      std::exit(1);
    }
    common::import::QuietImportHost host("GH01 <> Bench");
    state.ResumeTiming();
    if (!common::import::K_RIRE2000(context, host, file)) std::exit(1);
    if (!common::demo::buildCatalogueIndexes(prompter, context)) std::exit(1);
    state.PauseTiming();
    std::filesystem::remove_all(context.folders.data);
    state.ResumeTiming();
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Zvehnorm2000ParseOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Zvehnorm2000Import)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
