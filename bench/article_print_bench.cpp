// The article print of one supplier with 100,000 articles in an article table of 1,000,000 (a generated
// catalogue, common/demo/generated_catalogue.h, whose every tenth article and their raw-material records are
// moved to the supplier "GH01"), every column chosen, against a bare pass over the same tables that does the
// same seeks and reads the same fields and writes nothing. Both passes count the articles and the
// construction times found, and the benchmark fails when they differ. QOR_PRINT_BENCH_ARTICLES changes the
// size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_size.h"
#include "bench/generated_data.h"
#include "common/article/article_lookup.h"
#include "common/article/article_print.h"
#include "common/article/price_comparison.h"
#include "common/context.h"
#include "common/demo/catalogue_tables.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "dbf/table.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kSupplier = "GH01";

struct Catalogue : bench::GeneratedData {
  Catalogue() : GeneratedData("print-bench", "QOR_PRINT_BENCH_ARTICLES") {
    moveToSupplier("ELDANORM.DBF", 10);
    moveToSupplier("Z_DATEN.DBF", 1);  // its records are those of every 20th article
    if (!common::demo::buildCatalogueIndexes(prompter, context)) std::abort();
  }

  // Every step-th record of the table goes to the supplier.
  void moveToSupplier(const char* file, std::uint32_t step) {
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.exclusive = true;
    bench::check(dbf::Table::open(context.folders.data / file, options, table));
    for (std::uint32_t recno = 1; recno <= table->recordCount(); recno += step) {
      bench::check(table->goTo(recno));
      bench::check(table->putString("GH_KZ", kSupplier));
    }
    bench::check(table->close());
  }
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

common::article::ArticlePrintOptions everyColumn() {
  common::article::ArticlePrintOptions options;
  options.target = common::article::PrintTarget::SheetCsv;
  options.bothPrices = true;
  options.rawCalculation = true;
  options.rawAmount = true;
  options.constructionTime = true;
  options.gtin = true;
  options.supplier = kSupplier;
  return options;
}

// The articles and construction times the print wrote, read back from its file.
struct Counts {
  long articles = 0;
  long times = 0;
};

Counts printedCounts(const fs::path& file) {
  Counts counts;
  std::FILE* in = std::fopen(file.c_str(), "rb");
  char line[4096];
  while (in && std::fgets(line, sizeof line, in)) {
    const std::string text(line);
    if (!text.starts_with(kSupplier)) continue;
    ++counts.articles;
    // GH-KZ, GH-NR, text, maker, net, list, raw material, then the construction time.
    std::size_t field = 0;
    for (int separators = 0; separators < 7 && field != std::string::npos; ++separators) field = text.find(';', field + 1);
    if (field != std::string::npos && text.compare(field + 1, 2, "--") != 0) ++counts.times;
  }
  if (in) std::fclose(in);
  return counts;
}

Counts barePass(common::Context& context) {
  common::Prompter& p = context.prompter();
  common::GlobalTables& t = context.tables;
  t.A_Server = common::OPEN_SERVER(p, context, context.folders.data / "ELDANORM.DBF");
  t.Z_Server = common::OPEN_SERVER(p, context, context.folders.data / "Z_DATEN.DBF");
  t.C_Server = common::OPEN_SERVER(p, context, context.folders.data / "REFERENZ.DBF");
  t.E_Server = common::OPEN_SERVER(p, context, context.folders.data / "BAUZEIT.DBF");
  common::openOrders(p, *t.A_Server, {"INGHN"});
  common::openOrders(p, *t.Z_Server, {"INROH"});
  common::article::prepareReferenceOrders(p, context);
  t.C_Server->setOrder("INREFNUM");
  common::openOrders(p, *t.E_Server, {"INBAU"});
  Counts counts;
  dbf::Table& articles = *t.A_Server;
  std::size_t read = 0;
  for (bool more = common::seekKey(&articles, kSupplier); more && !articles.eof(); more = articles.skip(1).isOk()) {
    if (common::fieldText(articles, "GH_KZ") != kSupplier) break;
    for (const char* name : {"METAREFNR", "GHN", "EAN", "BZ1", "TYP", "HNAME", "PEH", "RKZ", "PKZ", "EPRS", "PRS",
                             "LPKZ", "LPRS"}) {
      read += common::fieldText(articles, name).size();
    }
    ++counts.articles;
    if (common::fieldText(articles, "RKZ") == "1") {
      common::seekKey(t.Z_Server.get(),
                      common::fieldText(articles, "GH_KZ") + common::fieldText(articles, "KP_Z") +
                          common::fieldText(articles, "KP_NR"));
    }
    dbf::Table& references = *t.C_Server;
    if (common::article::seekWholeNumber(references, common::fieldText(articles, "GHN")) ||
        common::article::seekWholeNumber(references, common::fieldText(articles, "EAN"))) {
      ++counts.times;
      common::seekKey(t.E_Server.get(), common::fieldText(references, "NUMMER"));
    }
  }
  benchmark::DoNotOptimize(read);
  common::DATABASECLOSE(t);
  return counts;
}

void BM_ArticlePrint(benchmark::State& state) {
  Catalogue& c = catalogue();
  bench::NoFilesOpen probe;
  common::article::ArticlePrintHost host{[](bool) {}, [](long) {}, [](bool) {}, [] {}};
  for (auto _ : state) {
    if (!common::article::printArticles(c.context, probe, host, everyColumn(), bench::listTime())) {
      state.SkipWithError("the print failed");
    }
  }
  const Counts printed = printedCounts(c.context.folders.temp / "Artikel.CSV");
  const Counts bare = barePass(c.context);
  if (printed.articles != bare.articles || printed.times != bare.times) {
    state.SkipWithError("the print and the bare pass found different articles");
  }
  state.counters["articles"] = static_cast<double>(printed.articles);
  state.counters["times"] = static_cast<double>(printed.times);
  state.SetItemsProcessed(state.iterations() * printed.articles);
}
BENCHMARK(BM_ArticlePrint)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

void BM_ArticlePrint_BarePass(benchmark::State& state) {
  Catalogue& c = catalogue();
  Counts counts;
  for (auto _ : state) counts = barePass(c.context);
  state.counters["articles"] = static_cast<double>(counts.articles);
  state.SetItemsProcessed(state.iterations() * counts.articles);
}
BENCHMARK(BM_ArticlePrint_BarePass)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

}  // namespace
