// The supplier price comparison of the publisher's 1,000,000 articles (a generated catalogue,
// common/demo/generated_catalogue.h) against the supplier "GH01", in the detailed format with both
// raw-material boxes: REFERENZ.DBF links 40,000 references to a "DXL " article and to a "GH01" article added
// for each, every tenth of which has a raw-material record. Beside it a bare pass over the same tables that
// does the same seeks and reads the same fields once per article and writes nothing. Both count the lines
// and the supplier articles found, and the benchmark fails when they differ. QOR_SUPPLIER_BENCH_ARTICLES
// changes the size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_size.h"
#include "bench/generated_data.h"
#include "common/article/price_comparison.h"
#include "common/article/supplier_comparison.h"
#include "common/context.h"
#include "common/demo/catalogue_tables.h"
#include "common/strings/text.h"
#include "common/tables/scoped_reads.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "dbf/table.h"

namespace {

// Measures the supplier price comparison and, beside it, a plain walk over the same tables that
// serves as its yardstick. Both benchmarks share one catalogue, built on first use: the supplier
// articles are appended first, then the indexes and reference orders are built, because the passes
// find their records by seeking in such orders. compareSuppliers runs inside the timed loop; after
// the loop barePass runs untimed, and its two counts must equal the first two counters of the
// comparison. barePass opens the tables into the shared context and closes them before it returns.
constexpr const char* kSupplier = "GH01";
constexpr const char* kManufacturer = "4012345000009";

struct Catalogue : bench::GeneratedData {
  Catalogue() : GeneratedData("supplier-bench", "QOR_SUPPLIER_BENCH_ARTICLES") {
    addSupplierArticles();
    // Comes after the supplier articles are appended, so that the indexes are made over tables
    // that already hold them.
    if (!common::demo::buildCatalogueIndexes(prompter, context)) std::abort();
    // The reference orders the list builds when they are missing, built before any timing.
    common::GlobalTables& t = context.tables;
    t.C_Server = common::OPEN_SERVER(prompter, context, context.folders.data / "REFERENZ.DBF");
    if (!common::article::openReferenceOrder(context, *t.C_Server, "INNUM", "NUMMER") ||
        !common::article::openReferenceOrder(context, *t.C_Server, "INREFNUM", "ART_NUM")) {
      std::abort();
    }
    common::DATABASECLOSE(t);
  }

  // The "GH01" article that each reference row of that supplier names, priced apart from the "DXL " one.
  void addSupplierArticles() {
    std::unique_ptr<dbf::Table> references;
    bench::check(dbf::Table::open(context.folders.data / "REFERENZ.DBF", {}, references));
    std::vector<std::string> numbers;
    // Walks by record number, so numbers keeps the record order of the references. A number named
    // by two references is kept twice and gets two articles.
    for (std::uint32_t recno = 1; recno <= references->recordCount(); ++recno) {
      bench::check(references->goTo(recno));
      if (common::fieldText(*references, "GH_KZ") == kSupplier) {
        numbers.push_back(common::alltrim(common::fieldText(*references, "ART_NUM")));
      }
    }
    bench::check(references->close());
    // The && makes the order fixed: raw-material records are added only once the articles are in,
    // and a failure of either fill aborts.
    const bool filled =
        common::demo::fillTable(prompter, context, "ELDANORM", [&](common::demo::Appender& table) {
          for (std::size_t n = 0; n < numbers.size() && table.status(); ++n) {
            // True for n = 0, 10, 20 and so on, the same positions the Z_DATEN loop below visits.
            // RKZ, KP_Z and KP_NR are set only for these, and they are what readRawMaterial goes
            // by.
            const bool raw = n % 10 == 0;
            // Values derive from n alone, so each run gets the same data. For n = 2000 the EAN is
            // "5000000002000", and 2000 * 53 % 90000 = 16000 gives PRS 16150 and LPRS 16250; LPRS
            // is always 100 above PRS.
            table.add({{"GH_KZ", kSupplier},
                       {"EAN", "5" + common::padl(std::to_string(n), 12, "0")},
                       {"GHN", numbers[n]},
                       {"BZ1", "Lieferantenartikel " + std::to_string(n)},
                       {"HNAME", "Hersteller " + std::to_string(n % 250)},
                       {"PEH", std::to_string(1 + n % 3)},
                       {"VMG", std::to_string(1 + n % 5)},
                       {"PKZ", "4"},
                       {"PRS", std::to_string(150 + n * 53 % 90000)},
                       {"LPRS", std::to_string(250 + n * 53 % 90000)},
                       {"RKZ", raw ? "1" : ""},
                       {"KP_Z", raw ? kManufacturer : ""},
                       {"KP_NR", raw ? numbers[n] : ""}});
          }
        }) &&
        common::demo::fillTable(prompter, context, "Z_DATEN", [&](common::demo::Appender& table) {
          // Steps by ten to meet exactly the articles flagged raw above; changing one interval
          // without the other leaves flagged articles without a record, or records without an
          // article.
          for (std::size_t n = 0; n < numbers.size() && table.status(); n += 10) {
            table.add({{"GH_KZ", kSupplier},
                       {"KP_Z", kManufacturer},
                       {"KP_NR", numbers[n]},
                       {"RA1", "01"},
                       {"RG1", std::to_string(800 + n % 3000)},
                       {"RB1", "150"}});
          }
        });
    if (!filled) std::abort();
  }
};

// The static is built by whichever benchmark calls first. Both call it ahead of their timed loop,
// so building the catalogue is not measured.
Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

common::article::SupplierComparisonOptions options() {
  common::article::SupplierComparisonOptions o;
  o.detailed = true;
  o.suppliers = {kSupplier};
  return o;
}

// The lines written (VUZE articles with a supplier article) and the supplier articles found.
struct Counts {
  // An article adds one line however many supplier articles it has, but each of those adds to
  // found, so found is never below lines.
  long lines = 0;
  long found = 0;
};

constexpr const char* kArticleFields[] = {"GH_KZ", "GHN", "EAN", "BZ1", "BZ2", "TYP", "HNAME", "PEH",
                                          "VMG",   "RKZ", "PKZ", "LPKZ", "PRS", "LPRS", "PFLEGEEP"};

// Returns the summed text lengths rather than nothing, so that the caller has a value that depends
// on each read.
std::size_t readArticle(const dbf::Table& articles) {
  std::size_t read = 0;
  for (const char* name : kArticleFields) read += common::fieldText(articles, name).size();
  return read;
}

// The raw-material record of the article and its four slots.
std::size_t readRawMaterial(dbf::Table& rawData, const dbf::Table& article) {
  std::size_t read = 0;
  // The key joins the three fields untrimmed, since their blanks keep each part at its place in
  // the key. Without a matching record the result is 0.
  if (!common::seekKey(&rawData, common::fieldText(article, "GH_KZ") + common::fieldText(article, "KP_Z") +
                                     common::fieldText(article, "KP_NR"))) {
    return read;
  }
  // Builds the field names RA1, RG1, RB1 up to RA4, RG4, RB4, twelve reads per record.
  for (const char* slot : {"1", "2", "3", "4"}) {
    for (const char* field : {"RA", "RG", "RB"}) read += common::fieldText(rawData, std::string(field) + slot).size();
  }
  return read;
}

Counts barePass(common::Context& context) {
  common::Prompter& p = context.prompter();
  common::GlobalTables& t = context.tables;
  t.A_Server = common::OPEN_SERVER(p, context, context.folders.data / "ELDANORM.DBF");
  t.Z_Server = common::OPEN_SERVER(p, context, context.folders.data / "Z_DATEN.DBF");
  t.C_Server = common::OPEN_SERVER(p, context, context.folders.data / "REFERENZ.DBF");
  common::openOrders(p, *t.A_Server, {"INEAN", "INHSN", "INGHN"});
  common::openOrders(p, *t.Z_Server, {"INROH"});
  common::openOrders(p, *t.C_Server, {"INNUM", "INREFNUM"});
  dbf::Table& articles = *t.A_Server;
  dbf::Table& references = *t.C_Server;
  // Remembers the order the outer walk runs in, because the supplier lookups below switch articles
  // to other orders.
  const std::size_t byNumber = articles.order();
  Counts counts;
  std::size_t read = 0;
  common::ScopedReads reads({t.A_Server.get(), t.Z_Server.get(), t.C_Server.get()});
  // Seeks with the three letters alone to reach the first "DXL " record; the test below ends the
  // walk at the first record of another GH_KZ, which relies on the order grouping records by that
  // field.
  for (bool more = common::seekKey(&articles, "DXL"); more && !articles.eof(); more = articles.skip(1).isOk()) {
    if (common::fieldText(articles, "GH_KZ") != "DXL ") break;
    read += readArticle(articles);
    if (common::fieldText(articles, "RKZ") == "1") read += readRawMaterial(*t.Z_Server, articles);
    references.setOrder("INREFNUM");
    // The EAN is tried only when the GHN finds no reference. An article with neither is skipped
    // here, before articles has been moved, so nothing needs restoring.
    if (!common::article::seekWholeNumber(references, common::fieldText(articles, "GHN")) &&
        !common::article::seekWholeNumber(references, common::fieldText(articles, "EAN"))) {
      continue;
    }
    // Position and number are saved before anything moves: the lookups below reposition articles,
    // and the walk repositions references.
    const std::uint32_t recno = articles.recno();
    const std::string number = common::fieldText(references, "NUMMER");
    references.setOrder("INNUM");
    bool line = false;
    // Visits the references that share this NUMMER, which lie together in INNUM, and stops at the
    // first other number. A continue in the body still advances to the next reference.
    for (bool walk = common::seekKey(&references, number);
         walk && !references.eof() && common::fieldText(references, "NUMMER") == number;
         walk = references.skip(1).isOk()) {
      if (common::alltrim(common::fieldText(references, "GH_KZ")) != kSupplier) continue;
      // SCHALTER decides in which order the article number is looked up. When it yields no tag,
      // articles stays in the order last set.
      if (const char* tag = common::article::articleOrderOf(common::fieldText(references, "SCHALTER"))) {
        articles.setOrder(tag);
      }
      bool found = false;
      // The GH_KZ is padded to four characters so that the number starts at its place in the key.
      // A failed seek and a missing article are treated alike: neither counts.
      if (!articles.seek(common::padr(common::fieldText(references, "GH_KZ"), 4) +
                             common::alltrim(common::fieldText(references, "ART_NUM")),
                         dbf::SeekMode::Exact, found) ||
          !found) {
        continue;
      }
      ++counts.found;
      line = true;
      read += readArticle(articles);
      if (common::fieldText(articles, "RKZ") == "1") read += readRawMaterial(*t.Z_Server, articles);
    }
    if (line) ++counts.lines;
    // Order and record are both put back, otherwise the skip of the outer loop would go on from
    // the supplier's article instead of the "DXL " one.
    articles.setOrder(byNumber);
    articles.goTo(recno);
  }
  // Ended by hand because the tables are closed below while reads is still in scope.
  reads.end();
  // Keeps the compiler from dropping the field reads, whose total is used nowhere else.
  benchmark::DoNotOptimize(read);
  common::DATABASECLOSE(t);
  return counts;
}

void BM_SupplierComparison(benchmark::State& state) {
  Catalogue& c = catalogue();
  bench::NoFilesOpen probe;
  // The callbacks do nothing, so no display work enters the timing.
  common::article::SupplierComparisonHost host{[](bool) {}, [](long) {}, [](int) {}, [](bool) {}, [] {}};
  std::vector<long> counters;
  for (auto _ : state) {
    if (!common::article::compareSuppliers(c.context, probe, host, options(), bench::listTime(), counters)) {
      state.SkipWithError("the comparison failed");
      return;
    }
  }
  // Runs after the timed loop has ended, so checking the result costs the measurement nothing.
  const Counts bare = barePass(c.context);
  bench::requireSame("lines", counters.at(0), bare.lines);
  bench::requireSame("supplier articles", counters.at(1), bare.found);
  state.counters["lines"] = static_cast<double>(counters[0]);
  state.counters["found"] = static_cast<double>(counters[1]);
}
BENCHMARK(BM_SupplierComparison)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

void BM_SupplierComparison_BarePass(benchmark::State& state) {
  Catalogue& c = catalogue();
  Counts counts;
  // Each iteration overwrites counts; the figures reported are those of the last pass.
  for (auto _ : state) counts = barePass(c.context);
  state.counters["lines"] = static_cast<double>(counts.lines);
  state.counters["found"] = static_cast<double>(counts.found);
}
BENCHMARK(BM_SupplierComparison_BarePass)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

}  // namespace
