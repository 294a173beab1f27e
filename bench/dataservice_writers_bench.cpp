// 200,000 article objects (QOR_WRITER_BENCH_OBJECTS overrides) through the article and construction-time
// writers into ELDANORM.DBF and BAUZEIT.DBF on their temporary tags, against appending the field values the
// writers store (made beforehand) with the table layer directly, without mapping and look-up, into the same
// tables with the same tags.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/catalog/structures.h"
#include "common/dataservice/article_writers.h"
#include "common/dataservice/bill_writers.h"
#include "dbf/index_files.h"
#include "dbf/table.h"

namespace {
namespace fs = std::filesystem;
using namespace common::dataservice;

const std::uint32_t kObjects = bench::sizeFromEnvironment("QOR_WRITER_BENCH_OBJECTS", 200000);

ObjectRow row(const std::string& key, const std::string& value) { return {"\"" + key + "\"", value, {}, false, false}; }

// The objects of an article page as the page reader hands them over.
const std::vector<ObjectArray>& objects() {
  static const std::vector<ObjectArray> list = [] {
    std::vector<ObjectArray> result;
    result.reserve(kObjects);
    for (std::uint32_t i = 0; i < kObjects; ++i) {
      const std::string n = std::to_string(100000 + i);
      result.push_back({row("article_number", n), row("gtin", "40" + n + "12345"),
                        row("short_text_1", "NYM-J 3x1,5 mm2 Mantelleitung"), row("short_text_2", "grau, Ring 100 m"),
                        row("price", std::to_string(i % 1000) + ".25"), row("price_unit", "100"), row("unit", "M"),
                        row("valid_from", "2026-08-01 00:00:00"), row("minutes", "3"),
                        row("status", i % 7 == 0 ? "changed" : "active")});
    }
    return result;
  }();
  return list;
}

MappingRows mappingRows() {
  auto map = [](const std::string& table, const std::string& member, const std::string& field,
                const std::string& pos = "") { return MappingRow{"", "\"" + member + "\"", "", table, field, pos}; };
  return {map("ELDANORM", "article_number", "GHN", "1"), map("ELDANORM", "gtin", "EAN"),
          map("ELDANORM", "short_text_1", "BZ1"),        map("ELDANORM", "short_text_2", "BZ2"),
          map("ELDANORM", "price", "PRS"),               map("ELDANORM", "price_unit", "PEH"),
          map("ELDANORM", "unit", "MGE"),                map("ELDANORM", "valid_from", "DAT"),
          map("BAUZEIT", "article_number", "NUMMER", "1"), map("BAUZEIT", "minutes", "AE60")};
}

void check(const dbf::Status& status, benchmark::State& state) {
  if (!status) state.SkipWithError(status.toString().c_str());
}

// The two tables, empty, opened exclusively on their temporary tags.
struct Tables {
  explicit Tables(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "qor-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    articles = open(state, "ELDANORM.DBF", common::catalog::DBSTRUC_ELDANORM(), "INT_GHNR", "GH_KZ+GHN");
    times = open(state, "BAUZEIT.DBF", common::catalog::DBSTRUC_BAUZEIT(), "INT_BAU", "NUMMER");
  }
  ~Tables() {
    articles.reset();
    times.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  std::unique_ptr<dbf::Table> open(benchmark::State& state, const std::string& name, const dbf::Structure& structure,
                                   const std::string& tag, const std::string& key) {
    std::unique_ptr<dbf::Table> table;
    check(dbf::Table::create(folder / name, structure, dbf::Driver::Cdx, false), state);
    dbf::TableOptions options;
    options.exclusive = true;
    options.driver = dbf::Driver::Cdx;
    check(dbf::Table::open(folder / name, options, table), state);
    check(dbf::createIndexFile(folder / (tag + ".CDX"), key, *table, {}), state);
    std::unique_ptr<dbf::IndexFile> index;
    check(dbf::openIndexFile(folder / (tag + ".CDX"), *table, index), state);
    check(table->setOrder(table->addOrder(std::move(index))), state);
    return table;
  }

  void close(benchmark::State& state) {
    check(articles->close(), state);
    check(times->close(), state);
  }

  fs::path folder;
  std::unique_ptr<dbf::Table> articles;
  std::unique_ptr<dbf::Table> times;
};

void BM_Writers(benchmark::State& state) {
  const auto& list = objects();
  const FieldMapping mapping(mappingRows());
  bench::NoPrompter prompter;
  for (auto _ : state) {
    state.PauseTiming();
    Tables tables(state);
    bool cancel = false;
    WriterContext context(prompter, cancel);
    context.tables.articles = tables.articles.get();
    context.tables.constructionTimes = tables.times.get();
    context.mapping = &mapping;
    context.options.supplierCode = "DXL";
    ArticleWriter articles(context);
    ConstructionTimeWriter times(context);
    state.ResumeTiming();
    for (const ObjectArray& object : list) {
      const ObjectStatus status{object.back().value == "active", object.back().value == "changed", false};
      articles.write(object, status);
      times.write(object, status);
    }
    tables.close(state);
    if (context.counters.articles != kObjects || cancel) state.SkipWithError("articles missing");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}

// The field values the writers store for each object, made beforehand.
struct StoredValues {
  std::string number, ean, name1, name2, cents, checkDigitNumber;
};

const std::vector<StoredValues>& storedValues() {
  static const std::vector<StoredValues> list = [] {
    std::vector<StoredValues> result;
    for (const ObjectArray& object : objects()) {
      result.push_back({object[0].value, object[1].value, object[2].value, object[3].value,
                        priceInCents(object[4].value), checkDigitNumber(object[0].value)});
    }
    return result;
  }();
  return list;
}

void BM_DirectAppends(benchmark::State& state) {
  const auto& list = storedValues();
  for (auto _ : state) {
    state.PauseTiming();
    Tables tables(state);
    dbf::Table& articles = *tables.articles;
    dbf::Table& times = *tables.times;
    auto field = [](dbf::Table& table, const char* name) { return static_cast<std::size_t>(table.fieldIndex(name)); };
    const std::size_t code = field(articles, "GH_KZ"), ghn = field(articles, "GHN"), ean = field(articles, "EAN"),
                      bz1 = field(articles, "BZ1"), bz2 = field(articles, "BZ2"), prs = field(articles, "PRS"),
                      peh = field(articles, "PEH"), mge = field(articles, "MGE"), dat = field(articles, "DAT"),
                      katalog = field(articles, "KATALOG"), vmg = field(articles, "VMG"), pkz = field(articles, "PKZ"),
                      lpkz = field(articles, "LPKZ"), waehrung = field(articles, "WAEHRUNG"),
                      metarefnr = field(articles, "METAREFNR");
    const std::size_t schalter = field(times, "SCHALTER"), number = field(times, "NUMMER"),
                      timeKatalog = field(times, "KATALOG"), ae60 = field(times, "AE60"), ae100 = field(times, "AE100");
    state.ResumeTiming();
    for (const StoredValues& values : list) {
      check(articles.appendBlank(), state);
      const dbf::Table::FieldText article[] = {
          {code, "DXL "},        {katalog, "01"},          {vmg, "1"},
          {pkz, "4"},            {lpkz, "1"},              {waehrung, "EUR"},
          {metarefnr, values.checkDigitNumber}, {ghn, values.number}, {ean, values.ean},
          {bz1, values.name1},   {bz2, values.name2},      {prs, values.cents},
          {peh, "3"},            {mge, "13"},              {dat, "20260801"}};
      check(articles.putFields(article), state);
      check(times.appendBlank(), state);
      const dbf::Table::FieldText time[] = {{schalter, "2"}, {timeKatalog, "01"}, {ae60, "3"},
                                            {number, values.checkDigitNumber}, {ae100, "5"}};
      check(times.putFields(time), state);
    }
    tables.close(state);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}

BENCHMARK(BM_Writers)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DirectAppends)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
