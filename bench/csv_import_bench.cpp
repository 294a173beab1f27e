// The CSV project import of a generated file of 100,000 rows over all ten project fields: the run into a
// new project table (every column linked), beside the parse-only pass of the same reader over the same
// bytes and beside SQLite storing the rows of the same parse into a table of the project table's fields (one
// transaction, a prepared statement, default journal, synchronous=FULL). Both must store every row, or the
// run fails. QOR_BENCH_CSV_ROWS sets another row count.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "bench/sqlite_peer.h"
#include "common/catalog/work_tables.h"
#include "common/context.h"
#include "common/import/csv/csv_links.h"
#include "common/import/csv/csv_project_import.h"
#include "common/norm/csv_project_file.h"
#include "dbf/table.h"

namespace {

namespace fs = std::filesystem;

const std::uint32_t kRows = bench::sizeFromEnvironment("QOR_BENCH_CSV_ROWS", 100000);

std::string csvBytes() {
  std::string bytes = "LPOSNR;LOHNSTD;MATPROZ;MAT;AE60;MENGE;EP;INFO;PLOHN;PPROZ\r\n";
  for (std::uint32_t i = 0; i < kRows; ++i) {
    bytes += "01.02." + std::to_string(1000 + i % 8000) + ";45,74;" + (i % 3 == 0 ? "20" : "25") + ";" +
             std::to_string(3 + i % 300) + ",5;" + std::to_string(5 + i % 40) + ",25;" + std::to_string(1 + i % 17) +
             ";" + std::to_string(20 + i % 500) + ",37;Abzweigdose AP mit Einf\xFChrungen, Leitung bis 5 x 2,5 mm\xB2;" +
             std::to_string(i % 3) + ";" + std::to_string(i % 4) + "\r\n";
  }
  return bytes;
}

class CsvImportData {
 public:
  CsvImportData() : context(prompter, progress), bytes(csvBytes()) {
    folder = fs::temp_directory_path() / ("qor_csv_import_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    context.folders.data = folder;
    context.folders.temp = folder;
  }
  ~CsvImportData() { fs::remove_all(folder); }

  bench::StderrPrompter prompter;
  common::NullProgress progress;
  common::Context context;
  fs::path folder;
  std::string bytes;
};

CsvImportData& data() {
  static CsvImportData instance;
  return instance;
}

void BM_ParseCsv(benchmark::State& state) {
  const std::string& bytes = data().bytes;
  const bool cancel = false;
  for (auto _ : state) benchmark::DoNotOptimize(common::norm::readCsvProjectFile(bytes, cancel));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ParseCsv)->Unit(benchmark::kMillisecond);

// Parse and run, each time into a new project table.
void BM_ImportCsv(benchmark::State& state) {
  CsvImportData& d = data();
  const bool cancel = false;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(d.folder / "Projekt" / "IMPORT.DBF");
    if (!common::catalog::CREATEPROJEKT(d.prompter, d.context, "IMPORT")) std::exit(1);
    state.ResumeTiming();
    const common::norm::CsvProjectFile file = common::norm::readCsvProjectFile(d.bytes, cancel);
    common::import::CsvLinks links;
    links.columns = common::import::csvColumns(file.columns);
    std::unique_ptr<dbf::Table> table;
    bench::check(dbf::Table::open(d.folder / "Projekt" / "IMPORT.DBF", {}, table));
    links.fields = common::import::csvFieldList(table->structure());
    table.reset();
    for (std::size_t k = 0; k < links.columns.size(); ++k) common::import::VERBINDEN(links, k, k);
    const common::import::CsvImportRun run{.table = d.folder / "Projekt" / "IMPORT.DBF",
                                           .csvFile = d.folder / "in.csv",
                                           .columns = links.columns,
                                           .rows = file.rows};
    const long long taken = common::import::runCsvProjectImport(d.prompter, d.context, run).taken;
    state.PauseTiming();
    bench::requireSame("stored rows", taken, kRows);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

// The same parse, its rows into a new SQLite table with the fields of the project table.
void BM_ImportCsvSqlite(benchmark::State& state) {
  CsvImportData& d = data();
  const bool cancel = false;
  const fs::path database = d.folder / "import.sqlite";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(d.folder / "Projekt" / "IMPORT.DBF");
    fs::remove(database);
    if (!common::catalog::CREATEPROJEKT(d.prompter, d.context, "IMPORT")) std::exit(1);
    std::unique_ptr<dbf::Table> table;
    bench::check(dbf::Table::open(d.folder / "Projekt" / "IMPORT.DBF", {}, table));
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) std::exit(1);
    bench::sql(db, "PRAGMA synchronous=FULL");
    bench::createLike(db, *table, "import");
    state.ResumeTiming();
    const common::norm::CsvProjectFile file = common::norm::readCsvProjectFile(d.bytes, cancel);
    bench::sql(db, "BEGIN");
    const long long taken = bench::insertRows(db, *table, "import", file.columns, file.rows);
    bench::sql(db, "COMMIT");
    state.PauseTiming();
    sqlite3_close(db);
    bench::requireSame("stored rows", kRows, taken);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportCsvSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
