// The converter's list outputs against bare passes that read the same records through the same orders in
// the same run and write nothing:
// - the article list (CSV, every column) and the DATPREIS file (both prices) of one supplier with 100,000
//   articles in an article table of 1,000,000 (a generated catalogue whose every tenth article and its
//   raw-material record go to "GH01"); the list reads the whole table, the price file the supplier's first
//   article to the end;
// - the positions CSV of the whole generated catalogue (20,000 positions), the tables opened as a
//   generation run opens them.
// Each pair counts what it found, and the benchmark fails when the two counts differ.
// QOR_LIST_BENCH_ARTICLES changes the size of the article table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_size.h"
#include "bench/generated_data.h"
#include "common/article/article_lookup.h"
#include "common/article/price_comparison.h"
#include "common/demo/catalogue_tables.h"
#include "common/domain/pre_text_table.h"
#include "common/export/run/converter_state.h"
#include "common/export/run/export_tables.h"
#include "common/export/lists/list_exports.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "dbf/table.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kSupplier = "GH01";

struct Catalogue : bench::GeneratedData {
  Catalogue() : GeneratedData("list-bench", "QOR_LIST_BENCH_ARTICLES") {
    moveToSupplier("ELDANORM.DBF", 10);
    moveToSupplier("Z_DATEN.DBF", 1);  // its records are those of every 20th article
    if (!common::demo::buildCatalogueIndexes(prompter, context)) std::abort();
    out = dir / "out/";
    fs::create_directories(out);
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

  common::exports::ConverterState state(common::exports::FormatPage page, int button,
                                        std::initializer_list<int> boxes, const char* name, int slot) const {
    common::exports::ConverterState s;
    s.page = page;
    s.LBUTTON.assign(4, false);
    s.LBUTTON[button - 1] = true;
    s.LCHECKBOX.assign(26, false);
    for (int box : boxes) s.LCHECKBOX[box - 1] = true;
    s.CCMB2TEXT = std::string(kSupplier) + " <> Großhandel";
    s.ALIST[slot] = name;
    s.displays.targetFolder = out.string();
    return s;
  }

  fs::path out;
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

// The lines of a file that begin with prefix.
long linesStartingWith(const fs::path& file, const std::string& prefix) {
  long count = 0;
  std::FILE* in = std::fopen(file.c_str(), "rb");
  char line[8192];
  while (in && std::fgets(line, sizeof line, in)) {
    if (std::string_view(line).starts_with(prefix)) ++count;
  }
  if (in) std::fclose(in);
  return count;
}

void openArticles(common::Context& context, bool withTimes) {
  common::Prompter& p = context.prompter();
  common::GlobalTables& t = context.tables;
  t.A_Server = common::OPEN_SERVER(p, context, context.folders.data / "ELDANORM.DBF");
  common::openOrders(p, *t.A_Server, {"INGHN"});
  if (!withTimes) return;
  t.Z_Server = common::OPEN_SERVER(p, context, context.folders.data / "Z_DATEN.DBF");
  t.C_Server = common::OPEN_SERVER(p, context, context.folders.data / "REFERENZ.DBF");
  t.E_Server = common::OPEN_SERVER(p, context, context.folders.data / "BAUZEIT.DBF");
  common::openOrders(p, *t.Z_Server, {"INROH"});
  common::article::prepareReferenceOrders(p, context);
  t.C_Server->setOrder("INREFNUM");
  common::openOrders(p, *t.E_Server, {"INBAU"});
}

// The article list's reads: every record in INGHN order, and for the supplier's the fields of its line,
// the raw-material record and the construction time. The supplier's articles.
long articleListBarePass(common::Context& context) {
  common::GlobalTables& t = context.tables;
  openArticles(context, true);
  dbf::Table& articles = *t.A_Server;
  std::size_t read = 0;
  long listed = 0;
  for (articles.goTop(); !articles.eof(); articles.skip()) {
    if (common::alltrim(common::fieldText(articles, "GH_KZ")) != kSupplier) continue;
    ++listed;
    for (const char* name : {"GHN", "BZ1", "BZ2", "TYP", "HNAME", "PEH", "PKZ", "EPRS", "PRS", "LPKZ", "LPRS", "EAN",
                             "HSN", "RKZ", "KP_Z", "KP_NR"}) {
      read += common::fieldText(articles, name).size();
    }
    if (common::fieldText(articles, "RKZ") == "1") {
      common::seekKey(t.Z_Server.get(), common::fieldText(articles, "GH_KZ") + common::fieldText(articles, "KP_Z") +
                                            common::fieldText(articles, "KP_NR"));
    }
    dbf::Table& references = *t.C_Server;
    if (common::article::seekWholeNumber(references, common::alltrim(common::fieldText(articles, "GHN"))) ||
        common::article::seekWholeNumber(references, common::alltrim(common::fieldText(articles, "EAN")))) {
      common::seekKey(t.E_Server.get(), common::fieldText(references, "NUMMER"));
    }
  }
  benchmark::DoNotOptimize(read);
  common::DATABASECLOSE(t);
  return listed;
}

void BM_ArticleListOfOneSupplier(benchmark::State& state) {
  Catalogue& c = catalogue();
  auto s = c.state(common::exports::FormatPage::Articles, 2, {10, 11, 14, 15, 19, 20, 21}, "QOR_Artikel_001.CSV", 4);
  for (auto _ : state) {
    if (!common::exports::DRUCK_ARTIKEL(c.prompter, c.context, s, std::chrono::system_clock::now())) {
      state.SkipWithError("the list failed");
    }
  }
  const long listed = linesStartingWith(c.out / "QOR_Artikel_001.CSV", std::string(kSupplier) + ";");
  bench::requireSame("listed articles", listed, articleListBarePass(c.context));
  state.counters["articles"] = static_cast<double>(listed);
  state.SetItemsProcessed(state.iterations() * listed);
}

void BM_ArticleListOfOneSupplier_BarePass(benchmark::State& state) {
  Catalogue& c = catalogue();
  long listed = 0;
  for (auto _ : state) listed = articleListBarePass(c.context);
  state.counters["articles"] = static_cast<double>(listed);
  state.SetItemsProcessed(state.iterations() * listed);
}

// The price file's reads: from the supplier's first article to the end in INGHN order, the price fields
// of the supplier's. The number of price entries.
long datpreisBarePass(common::Context& context) {
  openArticles(context, false);
  dbf::Table& articles = *context.tables.A_Server;
  long entries = 0;
  std::size_t read = 0;
  for (common::seekKey(&articles, kSupplier); !articles.eof(); articles.skip()) {
    if (common::alltrim(common::fieldText(articles, "GH_KZ")) != kSupplier) continue;
    read += common::alltrim(common::fieldText(articles, "GHN")).size();
    if (!common::alltrim(common::fieldText(articles, "PKZ")).empty()) ++entries, read += common::fieldText(articles, "PRS").size();
    if (!common::alltrim(common::fieldText(articles, "LPKZ")).empty()) ++entries, read += common::fieldText(articles, "LPRS").size();
  }
  benchmark::DoNotOptimize(read);
  common::DATABASECLOSE(context.tables);
  return entries;
}

void BM_DatpreisOfOneSupplier(benchmark::State& state) {
  Catalogue& c = catalogue();
  auto s = c.state(common::exports::FormatPage::Articles, 3, {14, 15}, "DATPREIS.001", 4);
  for (auto _ : state) {
    if (!common::exports::DRUCK_DATPREIS(c.prompter, c.context, s, std::chrono::system_clock::now())) {
      state.SkipWithError("the price file failed");
    }
  }
  const long records = linesStartingWith(c.out / "DATPREIS.001", "P;A;");
  const long entries = datpreisBarePass(c.context);
  bench::requireSame("price records", records, (entries + 2) / 3);
  state.counters["entries"] = static_cast<double>(entries);
  state.SetItemsProcessed(state.iterations() * entries);
}

void BM_DatpreisOfOneSupplier_BarePass(benchmark::State& state) {
  Catalogue& c = catalogue();
  long entries = 0;
  for (auto _ : state) entries = datpreisBarePass(c.context);
  state.counters["entries"] = static_cast<double>(entries);
  state.SetItemsProcessed(state.iterations() * entries);
}

// The positions CSV's reads: every catalogue position in INPOS order with its texts, pre-text, numbers and
// the chapter and group names. The positions.
long positionsCsvBarePass(common::Context& context) {
  common::GlobalTables& t = context.tables;
  dbf::Table& catalogue = *t.H_Server;
  dbf::Table* groups = t.G_Server.get();
  groups->setOrder("INGRUPPE");
  long positions = 0;
  std::size_t read = 0;
  for (catalogue.goTop(); !catalogue.eof(); catalogue.skip()) {
    ++positions;
    const std::string number = common::alltrim(common::fieldText(catalogue, "LPOSNR"));
    for (const char* name : {"INFO", "KNOTIZ", "PNOTIZ", "MEH"}) read += common::fieldText(catalogue, name).size();
    read += static_cast<std::size_t>(common::fieldNumber(catalogue, "MAT") + common::fieldNumber(catalogue, "AE"));
    read += common::VORTEXTSUCHE(catalogue, t.VT_Server.get(), context.switches.preText).size();
    if (common::seekKey(groups, common::left(number, 2) + "   ")) read += common::fieldText(*groups, "BEZ").size();
    if (common::seekKey(groups, common::left(number, 5))) read += common::fieldText(*groups, "BEZ").size();
  }
  benchmark::DoNotOptimize(read);
  return positions;
}

// The state of the CSV page for the whole catalogue, with the tables of a generation run open.
common::exports::ConverterState positionsCsvState(Catalogue& c) {
  common::exports::ConverterState s = c.state(common::exports::FormatPage::Csv, 1, {11}, "ZVEHQOR_001.CSV", 0);
  if (!common::exports::OPENDATABASES(c.prompter, c.context, s)) std::abort();
  return s;
}

void BM_PositionsCsvOfTheCatalogue(benchmark::State& state) {
  Catalogue& c = catalogue();
  common::exports::ConverterState s = positionsCsvState(c);
  for (auto _ : state) common::exports::DRUCKCSV(c.prompter, c.context, s);
  const long lines = linesStartingWith(c.out / "ZVEHQOR_001.CSV", "\" ");
  bench::requireSame("positions", lines, positionsCsvBarePass(c.context));
  common::DATABASECLOSE(c.context.tables, s.vergleich, s.matfind);
  state.counters["positions"] = static_cast<double>(lines);
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_PositionsCsvOfTheCatalogue_BarePass(benchmark::State& state) {
  Catalogue& c = catalogue();
  common::exports::ConverterState s = positionsCsvState(c);
  long positions = 0;
  for (auto _ : state) positions = positionsCsvBarePass(c.context);
  common::DATABASECLOSE(c.context.tables, s.vergleich, s.matfind);
  state.counters["positions"] = static_cast<double>(positions);
  state.SetItemsProcessed(state.iterations() * positions);
}

}  // namespace

BENCHMARK(BM_ArticleListOfOneSupplier)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_ArticleListOfOneSupplier_BarePass)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_DatpreisOfOneSupplier)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_DatpreisOfOneSupplier_BarePass)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_PositionsCsvOfTheCatalogue)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_PositionsCsvOfTheCatalogue_BarePass)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
