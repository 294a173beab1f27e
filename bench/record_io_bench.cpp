// Reading a 100 MB norm file through the record functions: fixed 130-byte records (01/96 files) and lines
// (2000 files and DATANORM), both with the OEM to ANSI conversion the readers ask for.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/context.h"
#include "common/files/record_io.h"

namespace {
namespace fs = std::filesystem;

// Without scaling this is 100,000,000 / 130 = 769,230 records, a file of 99,999,900 bytes.
const std::size_t kRecords = bench::scaled(100 * 1000 * 1000 / 130);

using bench::NoPrompter;

// The file is made once per run; its folder goes with the program's statics.
struct NormFile {
  NormFile() {
    // mkdtemp writes the folder's real name over the X characters, so the pattern has to be a
    // modifiable string.
    std::string pattern = (fs::temp_directory_path() / "qor-bench-XXXXXX").string();
    path = fs::path(mkdtemp(pattern.data())) / "NORM.001";
    std::ofstream out(path, std::ios::binary);
    std::string record;
    for (std::size_t i = 0; i < kRecords; ++i) {
      record.assign("C;");
      record += std::to_string(1000000 + i);
      // "C;" and a seven-digit number fill 9 bytes and the padding brings them to 128, so that
      // with CR LF each record has exactly 130 bytes. That lets one file serve both as fixed
      // records and as lines.
      record.resize(128, '\x8E');  // OEM "Ä"
      record += "\r\n";
      out << record;
    }
  }
  ~NormFile() {
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path.parent_path(), ignored);
  }
  fs::path path;
};

const fs::path& normFile() {
  static const NormFile file;
  return file.path;
}

void BM_BinLes130(benchmark::State& state) {
  NoPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  for (auto _ : state) {
    auto file = common::BIN_OPEN(prompter, normFile());
    const uint64_t size = file->size();
    // The context outlives the iteration and the loop below runs against this counter, so each
    // pass has to start again from zero.
    context.byteCounter = 0;
    std::size_t records = 0;
    while (context.byteCounter < size) {
      if (common::BIN_LES(prompter, context, *file, 130, size, true).empty()) break;
      ++records;
    }
    // A pass that stops early or raises a message must not count as a fast one.
    if (records != kRecords || prompter.messages != 0) state.SkipWithError("records missing");
    // SetBytesProcessed replaces the total, so each pass adds its bytes to what is already there.
    state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(size));
  }
}
BENCHMARK(BM_BinLes130)->Unit(benchmark::kMillisecond);

void BM_StringLes(benchmark::State& state) {
  NoPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  for (auto _ : state) {
    auto file = common::BIN_OPEN(prompter, normFile());
    context.byteCounter = 0;
    std::size_t lines = 0;
    while (common::STRING_LES(prompter, context, *file, 300, true)) ++lines;
    if (lines != kRecords) state.SkipWithError("lines missing");
    state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(file->size()));
  }
}
BENCHMARK(BM_StringLes)->Unit(benchmark::kMillisecond);

}  // namespace
