// The DBF table against SQLite on the same generated articles: appending a million records (SQLite in one
// transaction) and scanning them all, reading three fields. Results: bench/RESULTS.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_size.h"
#include "dbf/table.h"

namespace {

// Writes the same generated articles into a DBF table and an SQLite table, and reads three fields
// of each record back. article(i) derives a record from its number alone, so both stores get equal
// data without keeping it in memory. The append benchmarks rebuild their file in every iteration;
// the scan benchmarks create theirs once, ahead of the timed loop, and reopen it per iteration.
// Failed steps passed to check abort the program, and a scan must count exactly kRecords records.
const int kRecords = static_cast<int>(bench::scaled(1000000));

struct Article {
  std::string artnr, gtin, text1, text2, meh, datum, ghkz;
  double preis, rabatt;
  int pe;
};

// Record i of the generated catalogue: the same for both stores.
Article article(int i) {
  Article a;
  char buffer[64];
  // Fills the 14 characters of ARTNR: i = 3 gives "00000000100021". The product is computed as
  // int, so i must stay below about 306 million.
  std::snprintf(buffer, sizeof buffer, "%014d", i * 7 + 100000);
  a.artnr = buffer;
  // Two fixed digits and eleven padded ones make the 13 of GTIN: i = 42 gives "4000000000042".
  std::snprintf(buffer, sizeof buffer, "40%011d", i);
  a.gtin = buffer;
  // For i = 7 the text ends in "5x4,5 grau"; it is always 37 characters long and so fits the 40 of
  // TEXT1.
  a.text1 = "Installationsleitung NYM-J " + std::to_string(i % 5 + 3) + "x" + std::to_string(i % 4 + 1) + ",5 grau";
  a.text2 = "Ring " + std::to_string(i % 100) + " m, Gebinde " + std::to_string(i % 17);
  a.meh = i % 3 ? "M" : "STK";
  // The month runs from 1 to 12 and gets a leading zero up to September: i = 3 gives "20240415", i
  // = 9 gives "20241015".
  a.datum = "2024" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "15";
  a.ghkz = "RIRE";
  // Runs from 0.99 to 1000.98 and repeats after 100,000 records: i = 123456 gives 234.56 + 0.99 =
  // 235.55.
  a.preis = (i % 100000) / 100.0 + 0.99;
  a.rabatt = (i % 50) / 2.0;
  a.pe = i % 2 ? 1 : 100;
  return a;
}

// appendDbf addresses the fields by their position here, 0 to 9, so a change of order must be made
// there too.
const dbf::Structure kStructure = {
    {"ARTNR", 'C', 14, 0}, {"GTIN", 'C', 13, 0},  {"TEXT1", 'C', 40, 0}, {"TEXT2", 'C', 40, 0},
    {"PREIS", 'N', 12, 2}, {"RABATT", 'N', 6, 2}, {"PE", 'N', 4, 0},     {"MEH", 'C', 3, 0},
    {"DATUM", 'D', 8, 0},  {"GH_KZ", 'C', 4, 0},
};

const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, which is why pattern is a writable
    // string and is read only afterwards.
    if (!mkdtemp(pattern.data())) abort();
    return std::filesystem::path(pattern);
  }();
  return path;
}

struct Cleanup {
  ~Cleanup() {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
  }
} cleanup;

// An ordinary function, unlike assert, so its argument is evaluated in every build; callers rely
// on that and pass the working calls themselves.
void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark failed: %s\n", what);
    abort();
  }
}

void appendDbf(const std::filesystem::path& path) {
  // Removing a file that does not exist is no error, so the first run needs no special case.
  std::filesystem::remove(path);
  check(dbf::Table::create(path, kStructure, dbf::Driver::Cdx).isOk(), "create");
  dbf::TableOptions options;
  options.exclusive = true;
  std::unique_ptr<dbf::Table> t;
  check(dbf::Table::open(path, options, t).isOk(), "open");
  for (int i = 0; i < kRecords; ++i) {
    const Article a = article(i);
    // The chain stops at the first call that fails, and the check below then ends the run.
    const bool ok = t->appendBlank() && t->putString(std::size_t{0}, a.artnr) && t->putString(1, a.gtin) &&
                    t->putString(2, a.text1) && t->putString(3, a.text2) && t->putNumber(4, a.preis) &&
                    t->putNumber(5, a.rabatt) && t->putNumber(6, a.pe) && t->putString(7, a.meh) &&
                    t->putDate(8, a.datum) && t->putString(9, a.ghkz);
    check(ok, "append");
  }
  // Commit and close belong to the measured time, as COMMIT and closing do on the SQLite side.
  check(t->commit().isOk() && t->close().isOk(), "commit");
}

// Creates the database file when there is none. The caller closes the connection.
sqlite3* openSqlite(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  check(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "sqlite open");
  return db;
}

void appendSqlite(const std::filesystem::path& path) {
  // An old file would still hold the table articles and make CREATE TABLE fail.
  std::filesystem::remove(path);
  sqlite3* db = openSqlite(path);
  check(sqlite3_exec(db,
                     "CREATE TABLE articles(artnr TEXT, gtin TEXT, text1 TEXT, text2 TEXT, preis REAL, rabatt REAL, "
                     "pe INTEGER, meh TEXT, datum TEXT, ghkz TEXT)",
                     nullptr, nullptr, nullptr) == SQLITE_OK,
        "sqlite create");
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO articles VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr) == SQLITE_OK,
        "sqlite prepare");
  // Without an explicit transaction SQLite would commit after each insert, and the commits would
  // dominate the time.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < kRecords; ++i) {
    const Article a = article(i);
    // Parameters count from 1, while the DBF fields count from 0. SQLITE_TRANSIENT makes SQLite
    // copy the text, so the statement does not depend on the lifetime of a.
    sqlite3_bind_text(insert, 1, a.artnr.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, a.gtin.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, a.text1.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, a.text2.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 5, a.preis);
    sqlite3_bind_double(insert, 6, a.rabatt);
    sqlite3_bind_int(insert, 7, a.pe);
    sqlite3_bind_text(insert, 8, a.meh.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 9, a.datum.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 10, a.ghkz.c_str(), -1, SQLITE_TRANSIENT);
    check(sqlite3_step(insert) == SQLITE_DONE, "sqlite insert");
    // A statement that has been stepped must be reset before new values can be bound to it.
    sqlite3_reset(insert);
  }
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "sqlite commit");
  // Finalized before the close, because sqlite3_close refuses a connection that still has open
  // statements.
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

void BM_Append_Dbf(benchmark::State& state) {
  for (auto _ : state) appendDbf(folder() / "APPEND.DBF");
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Append_Sqlite(benchmark::State& state) {
  for (auto _ : state) appendSqlite(folder() / "append.sqlite");
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Scan_Dbf(benchmark::State& state) {
  const auto path = folder() / "SCAN.DBF";
  // The library may call this function several times to reach the minimum time; the file from the
  // first call is reused, and building it stays outside the timed loop.
  if (!std::filesystem::exists(path)) appendDbf(path);
  double sum = 0;
  std::size_t chars = 0;
  for (auto _ : state) {
    std::unique_ptr<dbf::Table> t;
    check(dbf::Table::open(path, {}, t).isOk(), "open");
    // The positions are looked up once per pass, so the record loop reads by index and not by
    // name.
    const auto artnr = static_cast<std::size_t>(t->fieldIndex("ARTNR"));
    const auto text1 = static_cast<std::size_t>(t->fieldIndex("TEXT1"));
    const auto preis = static_cast<std::size_t>(t->fieldIndex("PREIS"));
    std::string a, b;
    double p = 0;
    int n = 0;
    for (t->goTop(); !t->eof(); t->skip()) {
      t->getString(artnr, a);
      t->getString(text1, b);
      t->getNumber(preis, p);
      sum += p;
      chars += a.size() + b.size();
      ++n;
    }
    // Shows that the pass read the whole table; a walk that ended early would otherwise look fast.
    check(n == kRecords, "scan count");
  }
  // Sum and character total are used nowhere else; this keeps the reads from being optimized away.
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(chars);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Scan_Sqlite(benchmark::State& state) {
  const auto path = folder() / "scan.sqlite";
  if (!std::filesystem::exists(path)) appendSqlite(path);
  double sum = 0;
  std::size_t chars = 0;
  for (auto _ : state) {
    sqlite3* db = openSqlite(path);
    sqlite3_stmt* select = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT artnr, text1, preis FROM articles", -1, &select, nullptr) == SQLITE_OK,
          "sqlite prepare");
    std::string a, b;
    int n = 0;
    // Any result other than a row ends the loop, errors included; the count check below catches an
    // early end.
    while (sqlite3_step(select) == SQLITE_ROW) {
      // The pointer is valid only until the next step, so the text is copied. It cannot be null
      // here, as appendSqlite binds a text for every record.
      a.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
      b.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
      sum += sqlite3_column_double(select, 2);
      chars += a.size() + b.size();
      ++n;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    check(n == kRecords, "sqlite scan count");
  }
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(chars);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// Appends run a set number of times, since each one rebuilds a whole file; the scans repeat until
// two seconds are reached.
BENCHMARK(BM_Append_Dbf)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Append_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Scan_Dbf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Scan_Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
