// Index files against SQLite on the same 1,000,000 article rows (supplier code, GTIN, text), keyed like the
// INEAN tag: "GH_KZ+EAN", 18 bytes. Workloads with equal names run on both:
//   Build     a tag over all rows              vs CREATE INDEX
//             (the rows in random order, and the same rows written in key order)
//   Seek      random exact seeks with the row  vs a prepared indexed SELECT of a non-key column
//   RangeWalk a partial key, then 1,000 rows   vs SELECT ... WHERE key >= ? ORDER BY key LIMIT 1000
//             (each operation under its own lock, and all inside one read scope)
// The data are generated once per run in a temporary folder. Results: bench/RESULTS.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_size.h"
#include "dbf/index_files.h"
#include "dbf/table.h"

namespace {

// Times index builds, exact seeks and ordered walks on DBF index files and on SQLite over
// identical rows. The first call of data() generates the keys, writes them to two tables and one
// database, and keeps the keys in memory as the source of search values. openOrdered and
// ensureSqliteIndex create the search indexes on first need, ahead of the timed loops, and later
// benchmarks reuse them. Paired workloads seed their generators alike, so both sides look for the
// same sequence of keys.
const uint32_t kRows = bench::scaled(1000000);
// Four characters each, blanks included, so that a code fills GH_KZ exactly and the EAN part
// starts at offset 4 of every key.
const char* const kSuppliers[] = {"DXL ", "RIRE", "SON1", "ABC "};

struct Data {
  std::filesystem::path folder;
  std::vector<std::string> keys;  // the 18-byte key of each row, by record number - 1
  sqlite3* db = nullptr;

  Data() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-index-bench-XXXXXX").string();
    // mkdtemp replaces the six X in place, which is why the pattern sits in a writable string and
    // not in a literal.
    folder = mkdtemp(pattern.data());
    // The fixed seed makes the rows the same from run to run.
    std::mt19937_64 rng(42);
    keys.reserve(kRows);
    for (uint32_t i = 0; i < kRows; ++i) {
      char ean[16];
      // Two fixed digits and twelve padded ones give 14 characters: 123 becomes "40000000000123".
      // With the terminator that is 15 of the 16 bytes.
      std::snprintf(ean, sizeof ean, "40%012llu", static_cast<unsigned long long>(rng() % 1000000000000ull));
      keys.push_back(std::string(kSuppliers[rng() % 4]) + ean);
    }
    writeTable("ELDANORM.DBF", keys);
    // Sorts a copy, since keys has to stay in record order: the seeks draw from it and writeSqlite
    // inserts from it.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    writeTable("SORTED.DBF", sorted);
    writeSqlite();
  }
  ~Data() {
    // The database is closed before its folder is deleted, and the error_code form keeps a failed
    // deletion from throwing out of the destructor.
    sqlite3_close(db);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void writeTable(const char* name, const std::vector<std::string>& rows) {
    const auto path = folder / name;
    dbf::Structure structure = {{"GH_KZ", 'C', 4, 0}, {"EAN", 'C', 14, 0}, {"BZ1", 'C', 35, 0}};
    check(dbf::Table::create(path, structure, dbf::Driver::Cdx));
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.exclusive = true;
    check(dbf::Table::open(path, options, table));
    for (uint32_t i = 0; i < kRows; ++i) {
      check(table->appendBlank());
      // Fields are addressed by position here: characters 0 to 3 of the key go to GH_KZ and the
      // remaining 14 to EAN.
      check(table->putString(std::size_t{0}, rows[i].substr(0, 4)));
      check(table->putString(std::size_t{1}, rows[i].substr(4)));
      // The number is the row's place in this table, so one key carries different BZ1 texts in
      // ELDANORM.DBF and SORTED.DBF.
      check(table->putString(std::size_t{2}, "Artikel " + std::to_string(i)));
    }
    check(table->close());
  }

  void writeSqlite() {
    const auto path = folder / "eldanorm.sqlite";
    sqlite3_open(path.c_str(), &db);
    // The negative cache size is in KiB, so this is 64 MiB. The settings belong to the connection
    // and therefore hold for the later index builds and queries too, not just for the load.
    exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536;");
    exec("CREATE TABLE eldanorm (gh_kz TEXT, ean TEXT, bz1 TEXT)");
    // One transaction around the whole load; without it each INSERT would be a transaction of its
    // own.
    exec("BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO eldanorm VALUES (?, ?, ?)", -1, &insert, nullptr);
    for (uint32_t i = 0; i < kRows; ++i) {
      std::string text = "Artikel " + std::to_string(i);
      // Lengths are passed explicitly because the key is one string cut in two: 4 bytes from
      // offset 0, then 14 from offset 4, with no terminator between them.
      sqlite3_bind_text(insert, 1, keys[i].data(), 4, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, keys[i].data() + 4, 14, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      sqlite3_step(insert);
      // A stepped statement has to be reset before new values can be bound for the next row.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec("COMMIT");
  }

  void exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::fprintf(stderr, "sqlite: %s\n", error);
      std::abort();
    }
  }
  static void check(const dbf::Status& s) {
    if (!s) {
      std::fprintf(stderr, "%s\n", s.toString().c_str());
      std::abort();
    }
  }
};

Data& data() {
  static Data d;
  return d;
}

// Opens a fresh handle on ELDANORM.DBF with its INEAN index as the active order. The index file is
// built if it does not exist yet, so the first benchmark with a given extension pays for it
// outside its timed loop.
std::unique_ptr<dbf::Table> openOrdered(const char* extension) {
  Data& d = data();
  std::unique_ptr<dbf::Table> table;
  Data::check(dbf::Table::open(d.folder / "ELDANORM.DBF", {}, table));
  const auto indexPath = d.folder / (std::string("INEAN") + extension);
  if (!std::filesystem::exists(indexPath)) Data::check(dbf::createIndexFile(indexPath, "GH_KZ+EAN", *table, {}));
  std::unique_ptr<dbf::IndexFile> index;
  Data::check(dbf::openIndexFile(indexPath, *table, index));
  // The table takes over the index object; order 1 is then selected so that seek and skip follow
  // the key instead of the record number.
  table->addOrder(std::move(index));
  Data::check(table->setOrder(1));
  return table;
}

void ensureSqliteIndex() {
  data().exec("CREATE INDEX IF NOT EXISTS inean ON eldanorm (gh_kz, ean)");
}

void BM_Build_Dbf(benchmark::State& state, const char* extension, const char* tableFile) {
  Data& d = data();
  std::unique_ptr<dbf::Table> table;
  Data::check(dbf::Table::open(d.folder / tableFile, {}, table));
  // A file name apart from INEAN keeps the build runs from overwriting the index that the seeks
  // and walks use.
  const auto path = d.folder / (std::string("BUILD") + extension);
  for (auto _ : state) {
    Data::check(dbf::createIndexFile(path, "GH_KZ+EAN", *table, [](uint32_t, uint32_t) { return true; }));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Build_Sqlite(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    // The drop is needed because the name is taken from the second pass on; it is timed together
    // with the build.
    d.exec("DROP INDEX IF EXISTS build");
    d.exec("CREATE INDEX build ON eldanorm (gh_kz, ean)");
  }
  // Removes the last pass's index, so the queries that follow find just the one from
  // ensureSqliteIndex.
  d.exec("DROP INDEX IF EXISTS build");
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Seek_Dbf(benchmark::State& state, const char* extension) {
  Data& d = data();
  auto table = openOrdered(extension);
  std::mt19937 rng(1);
  std::string text;
  for (auto _ : state) {
    // The reference stays valid through the pass because keys is not changed after construction.
    const std::string& key = d.keys[rng() % kRows];
    bool found = false;
    Data::check(table->seek(key, dbf::SeekMode::Exact, found));
    // Field 2 is BZ1, which is not part of the key, so the record itself has to be read and not
    // just the index entry.
    Data::check(table->getString(std::size_t{2}, text));
    // The key was taken from a stored row, so a miss means a broken index or seek and the run
    // stops.
    if (!found) std::abort();
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Seek_Sqlite(benchmark::State& state) {
  Data& d = data();
  ensureSqliteIndex();
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(d.db, "SELECT bz1 FROM eldanorm WHERE gh_kz = ? AND ean = ?", -1, &select, nullptr);
  std::mt19937 rng(1);
  std::string text;
  for (auto _ : state) {
    const std::string& key = d.keys[rng() % kRows];
    // SQLITE_STATIC avoids a copy: the bytes belong to an element of d.keys, which outlives the
    // step below.
    sqlite3_bind_text(select, 1, key.data(), 4, SQLITE_STATIC);
    sqlite3_bind_text(select, 2, key.data() + 4, 14, SQLITE_STATIC);
    if (sqlite3_step(select) != SQLITE_ROW) std::abort();
    text.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    benchmark::DoNotOptimize(text);
    // Ends the query after its first row, so the statement can take the next key.
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  state.SetItemsProcessed(state.iterations());
}

// A partial key of the supplier code and the first digits of the GTIN, then 1,000 keys in order; with
// inScope the seek and the walk run inside one read scope, otherwise each operation locks for itself.
void BM_RangeWalk_Dbf(benchmark::State& state, const char* extension, bool inScope) {
  Data& d = data();
  auto table = openOrdered(extension);
  std::mt19937 rng(2);
  std::string key;
  for (auto _ : state) {
    // Built inside the loop, so with inScope the scope opens before the seek and closes at the end
    // of each walk, not once for the whole benchmark.
    std::optional<dbf::Table::ReadScope> scope;
    if (inScope) scope.emplace(*table);
    // Nine characters are the four of the supplier and five EAN digits, for example "DXL 40123".
    std::string prefix = d.keys[rng() % kRows].substr(0, 9);
    bool found = false;
    Data::check(table->seek(prefix, dbf::SeekMode::Soft, found));
    // The walk goes on from wherever the seek stopped, without looking at found, and ends early
    // when it reaches the end of the table.
    for (int i = 0; i < 1000 && !table->eof(); ++i) {
      Data::check(table->getString(std::size_t{1}, key));
      benchmark::DoNotOptimize(key);
      Data::check(table->skip());
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_RangeWalk_Sqlite(benchmark::State& state) {
  Data& d = data();
  ensureSqliteIndex();
  sqlite3_stmt* select = nullptr;
  // The row comparison orders by gh_kz first and by ean second, like the compound key. A
  // five-digit ean prefix sorts before every longer text starting with it, so the result begins at
  // the first matching row.
  sqlite3_prepare_v2(d.db,
                     "SELECT ean FROM eldanorm WHERE (gh_kz, ean) >= (?1, ?2) ORDER BY gh_kz, ean LIMIT 1000",
                     -1, &select, nullptr);
  std::mt19937 rng(2);
  std::string key;
  for (auto _ : state) {
    std::string prefix = d.keys[rng() % kRows].substr(0, 9);
    // The prefix is a local string of this pass, so SQLite is told to take its own copy.
    sqlite3_bind_text(select, 1, prefix.data(), 4, SQLITE_TRANSIENT);
    sqlite3_bind_text(select, 2, prefix.data() + 4, 5, SQLITE_TRANSIENT);
    while (sqlite3_step(select) == SQLITE_ROW) {
      key.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
      benchmark::DoNotOptimize(key);
    }
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  state.SetItemsProcessed(state.iterations() * 1000);
}

// A build handles the whole table, so a fixed small number of passes replaces the library's own
// search for a suitable count.
BENCHMARK_CAPTURE(BM_Build_Dbf, Cdx, ".CDX", "ELDANORM.DBF")->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK_CAPTURE(BM_Build_Dbf, Ntx, ".NTX", "ELDANORM.DBF")->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK_CAPTURE(BM_Build_Dbf, CdxInKeyOrder, ".CDX", "SORTED.DBF")->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK_CAPTURE(BM_Build_Dbf, NtxInKeyOrder, ".NTX", "SORTED.DBF")->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Build_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
// As many seeks as there are rows; since keys are drawn at random, some rows come up several times
// and others not at all.
BENCHMARK_CAPTURE(BM_Seek_Dbf, Cdx, ".CDX")->Iterations(bench::iterations(kRows));
BENCHMARK_CAPTURE(BM_Seek_Dbf, Ntx, ".NTX")->Iterations(bench::iterations(kRows));
BENCHMARK(BM_Seek_Sqlite)->Iterations(bench::iterations(kRows));
BENCHMARK_CAPTURE(BM_RangeWalk_Dbf, Cdx, ".CDX", false)->Unit(benchmark::kMicrosecond)->Iterations(bench::iterations(1000));
BENCHMARK_CAPTURE(BM_RangeWalk_Dbf, Ntx, ".NTX", false)->Unit(benchmark::kMicrosecond)->Iterations(bench::iterations(1000));
BENCHMARK_CAPTURE(BM_RangeWalk_Dbf, CdxInScope, ".CDX", true)->Unit(benchmark::kMicrosecond)->Iterations(bench::iterations(1000));
BENCHMARK_CAPTURE(BM_RangeWalk_Dbf, NtxInScope, ".NTX", true)->Unit(benchmark::kMicrosecond)->Iterations(bench::iterations(1000));
BENCHMARK(BM_RangeWalk_Sqlite)->Unit(benchmark::kMicrosecond)->Iterations(bench::iterations(1000));

}  // namespace
