// Reading a data-service article page of 200,000 objects (QOR_PAGE_BENCH_OBJECTS overrides): the page
// reader with its object parsing and row pass into writers that do nothing, against nlohmann-json parsing
// the same file into its document alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/context.h"
#include "common/dataservice/pages/page_reader.h"

namespace {
namespace fs = std::filesystem;
using namespace common::dataservice;

// The file writer and both checks read this one count, so a changed size applies to all of them
// alike.
const std::uint32_t kObjects = bench::sizeFromEnvironment("QOR_PAGE_BENCH_OBJECTS", 200000);

// An article page as the downloader writes it: pretty-printed, CR LF, "status" last.
struct ArticlePage {
  ArticlePage() {
    // mkdtemp replaces the X characters in place and returns the same buffer, so the pattern has
    // to be a writable string; the path copies the text before the pattern goes out of scope.
    std::string pattern = (fs::temp_directory_path() / "qor-bench-XXXXXX").string();
    path = fs::path(mkdtemp(pattern.data())) / "article_json.txt";
    // Binary mode keeps each CR LF as written. The stream closes when the constructor ends, before
    // the path is handed out.
    std::ofstream out(path, std::ios::binary);
    out << "{\r\n  \"pagination\": {\r\n    \"limit\": 100,\r\n    \"total\": " << kObjects
        << "\r\n  },\r\n  \"results\": [\r\n";
    for (std::uint32_t i = 0; i < kObjects; ++i) {
      // Object 5 gets article number 4000005 and gtin 404000005123; the number keeps seven digits
      // up to 6,000,000 objects.
      const std::string n = std::to_string(4000000 + i);
      out << "    {\r\n"
          << "      \"article_number\": \"" << n << "\",\r\n"
          << "      \"gtin\": \"40" << n << "123\",\r\n"
          << "      \"short_text_1\": \"NYM-J 3x1,5 mm² Mantelleitung\",\r\n"
          << "      \"short_text_2\": \"grau, Ring 100 m &amp; Trommel\",\r\n"
          << "      \"long_text\": \"Installationsleitung\\nfür feste Verlegung\",\r\n"
          << "      \"price\": " << (i % 1000) << ".25,\r\n"
          << "      \"price_unit\": 100,\r\n"
          << "      \"unit\": \"m\",\r\n"
          << "      \"manufacturer\": null,\r\n"
          << "      \"valid_from\": \"2026-08-01 00:00:00\",\r\n"
          << "      \"prices\": [\r\n        {\r\n          \"amount\": 12.5,\r\n          \"currency\": \"EUR\"\r\n"
          << "        }\r\n      ],\r\n"
          << "      \"status\": \"" << (i % 7 == 0 ? "changed" : "active") << "\"\r\n"
          << "    }" << (i + 1 < kObjects ? "," : "") << "\r\n";
    }
    out << "  ]\r\n}\r\n";
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~ArticlePage() {
    std::error_code ignored;
    fs::remove_all(path.parent_path(), ignored);
  }
  fs::path path;
};

// The first call writes the page and later calls return the same path, so both benchmarks read
// identical bytes.
const fs::path& articlePage() {
  static const ArticlePage page;
  return page.path;
}

void BM_PageReader(benchmark::State& state) {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  ConverterLists lists;
  PageReadOptions options;
  options.row = 6;
  options.metaStamm = true;  // no counter tables
  std::size_t objects = 0;
  PageWriters writers;
  // This is the one writer set here. It captures the counter by reference, so the counter is
  // declared before the writers.
  writers.DBSCHREIBELDANORM = [&](const ObjectArray&, const ObjectStatus&) { ++objects; };
  for (auto _ : state) {
    objects = 0;
    const PageReadResult result = JSON2ARRAYS_3(prompter, context, lists, articlePage(), options, writers);
    // The prompter is not renewed between iterations, so a message from an earlier one still fails
    // a later check.
    if (!result.read || objects != kObjects || prompter.messages != 0) state.SkipWithError("objects missing");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}
BENCHMARK(BM_PageReader)->Unit(benchmark::kMillisecond);

void BM_NlohmannJson(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(articlePage(), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration; the empty
    // braces stand for the end-of-stream iterator.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const nlohmann::json page = nlohmann::json::parse(text);
    // On a const document operator[] cannot insert a missing key, so the key has to exist;
    // ArticlePage writes it even for zero objects.
    if (page["results"].size() != kObjects) state.SkipWithError("objects missing");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}
BENCHMARK(BM_NlohmannJson)->Unit(benchmark::kMillisecond);

}  // namespace
