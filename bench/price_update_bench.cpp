// The price maintenance over the 1,000,000-article master of buildGeneratedCatalogue (supplier "DXL "): for
// each of DATANORM 4 ("A" and "B" records), DATANORM 5 ("A"), DATPREIS 4 and DATPREIS 5 ("P", list price and
// discount) a file of 1,000,000 price records, one per article in a spread order, run through PREIS; beside
// SQLite applying the same updates from the same file (read and split the same way) to an indexed table of the
// same rows: a prepared UPDATE ... WHERE gh_kz = ? AND ghn = ? in one transaction, on disk, with a page cache
// that holds the table (as one sets it for a bulk update). Both sides must update every article, or the run
// fails. QOR_PRICE_BENCH_ARTICLES changes the size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/norm/norm_file_writer.h"
#include "common/demo/price_norm_records.h"
#include "common/domain/units.h"
#include "common/import/prices/price_update.h"
#include "common/import/run/quiet_import_host.h"
#include "common/strings/number_text.h"
#include "common/strings/string_list.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace {
namespace fs = std::filesystem;
namespace demo = common::demo;

// The file headers, the call of PREIS and the date column on the SQLite side all take this value,
// so both sides work with one date.
const common::Date kFileDate = common::Date::fromYmd(2026, 1, 15);
// The SQLite side divides the discount field by 10000, so 1500 takes off 15 percent and leaves a
// factor of 0.85.
constexpr long kDiscount = 1500;

// Meant for statements whose rows nobody needs: no row callback is passed, and an error ends the
// run at once instead of letting a half-prepared database be timed.
void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", message ? message : "?");
    std::abort();
  }
}

// The generated master's article numbers and GTINs (common/demo/generated_catalogue.cpp).
std::string numberOf(std::uint32_t article) { return "D" + common::padl(std::to_string(article), 8, "0"); }

// The order matters: file() uses the enumerator's value as an index into its list of file names.
enum class Kind { Datanorm4, Datanorm5, Datpreis4, Datpreis5 };

// Owns the generated catalogue, the SQLite copy and the price files, all below one temporary
// folder. The prompter and progress are declared before the context because the context is
// initialised from them.
struct Master {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  fs::path dir;
  std::uint32_t articles = 0;
  sqlite3* db = nullptr;

  // The steps depend on each other: the data folder is set before the catalogue is built, and the
  // article count is stored before loadSqlite, which loops up to it.
  Master() {
    std::string pattern = (fs::temp_directory_path() / "qor-price-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    context.folders.data = dir / "DATEN/";
    demo::GeneratedCatalogueSize size{.positions = 10};
    // The default article count of the size structure serves as the fallback when the variable
    // does not give one.
    size.articles = bench::sizeFromEnvironment("QOR_PRICE_BENCH_ARTICLES", size.articles);
    articles = size.articles;
    if (!demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
    loadSqlite();
  }
  // The database file lies inside the folder, so the connection is closed before the folder is
  // removed.
  ~Master() {
    sqlite3_close(db);
    fs::remove_all(dir);
  }

  // The article of record i: every article once, spread over the table.
  std::uint32_t articleOf(std::uint32_t i) const {
    // The mapping hits every article exactly once as long as the multiplier and the article count
    // share no factor, which holds for 1,000,000. There, records 1, 2 and 3 go to articles 435761,
    // 871522 and 307283. Widening to 64 bits is needed because the product exceeds 32 bits from
    // record 2 on.
    return static_cast<std::uint32_t>(std::uint64_t(i) * 2654435761ULL % articles);
  }
  // The price depends on the article alone and lies between 300 and 100299, since the remainder is
  // taken before 300 is added. Article 435761 gets 17866201 % 100000 + 300 = 66501, and 2 as its
  // last argument.
  demo::ArticlePrice priceOf(std::uint32_t i) const {
    const std::uint32_t a = articleOf(i);
    return demo::articlePrice(numberOf(a), "", 300 + std::uint64_t(a) * 41 % 100000, kDiscount, 1 + a % 4);
  }

  // Writes one row per article under the numbers that priceOf later uses, so each price record
  // finds exactly one row. The connection stays open for the updates.
  void loadSqlite() {
    if (sqlite3_open((dir / "articles.db").c_str(), &db) != SQLITE_OK) std::abort();
    // A negative cache size counts KiB instead of pages. The setting belongs to the connection, so
    // it still holds when BM_PricesSqlite runs its updates.
    exec(db, "PRAGMA cache_size=-262144");  // 256 MiB
    exec(db,
         "CREATE TABLE art(gh_kz TEXT, ean TEXT, hsn TEXT, ghn TEXT, bz1 TEXT, bz2 TEXT, hname TEXT, typ TEXT, "
         "mge TEXT, peh TEXT, prs TEXT, lprs TEXT, pkz TEXT, lpkz TEXT, pflegeep TEXT, pflegelp TEXT, rbs TEXT)");
    // One transaction around all inserts spares a commit to disk for every row.
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO art VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    for (std::uint32_t a = 0; a < articles; ++a) {
      // The values follow the column order of the table. The trailing blank in the supplier code
      // is significant to SQLite's text comparison, so the UPDATE has to bind it with the same
      // blank.
      const std::string values[] = {"DXL ",
                                    std::to_string(400000000000ULL + a),
                                    "H" + common::padl(std::to_string(a), 8, "0"),
                                    numberOf(a),
                                    "Artikel " + std::to_string(a),
                                    "Beschreibung",
                                    "Hersteller " + std::to_string(a % 250),
                                    "T" + std::to_string(a % 997),
                                    a % 3 == 0 ? "13" : "01",
                                    std::to_string(1 + a % 4),
                                    std::to_string(100 + std::uint64_t(a) * 37 % 100000),
                                    std::to_string(200 + std::uint64_t(a) * 37 % 100000),
                                    "",
                                    "",
                                    "",
                                    "",
                                    a % 3 == 0 ? "1000" : ""};
      int n = 1;
      // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy each text, so the array may
      // vanish at the end of the round.
      for (const std::string& value : values) sqlite3_bind_text(insert, n++, value.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
      // A stepped statement has to be reset before it takes new bindings.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Building the index after the rows avoids maintaining it on each insert. Its two columns are
    // the ones the UPDATE statements search by.
    exec(db, "CREATE INDEX inghn ON art(gh_kz, ghn)");
    exec(db, "COMMIT");
  }

  // The price file of the kind, written once.
  const fs::path& file(Kind kind) {
    static std::map<Kind, fs::path> files;
    // try_emplace tells whether the kind is new; if not, the file is already written and its path
    // is returned. References into a std::map survive later insertions, so callers may keep the
    // result.
    auto [it, fresh] = files.try_emplace(kind);
    if (!fresh) return it->second;
    const char* names[] = {"DATANORM.004", "DATANORM.005", "DATPREIS.004", "DATPREIS.005"};
    it->second = dir / names[static_cast<int>(kind)];
    std::ofstream out(it->second, std::ios::binary | std::ios::trunc);
    const bool four = kind == Kind::Datanorm4 || kind == Kind::Datpreis4;
    std::vector<common::StringList> records{four ? demo::datanorm4Header(kFileDate, "Bench-Preise")
                                                 : demo::datanorm5Header(kFileDate, "Bench-Preise")};
    // Records are written in batches so that the whole file is never held as lists. The header
    // counts in the first batch: with two records per article that batch goes out after 10,000
    // articles, with one record after 20,000.
    for (std::uint32_t i = 0; i < articles; ++i) {
      const demo::ArticlePrice price = priceOf(i);
      switch (kind) {
        case Kind::Datanorm4:
          records.push_back(demo::datanorm4Article(price));
          records.push_back(demo::datanorm4More(price));
          break;
        case Kind::Datanorm5:
          records.push_back(demo::datanorm5Article(price));
          break;
        case Kind::Datpreis4:
          // One price per record, because the SQLite side takes a single price from each "P" line.
          records.push_back(demo::datpreis4Prices({&price, 1}));
          break;
        case Kind::Datpreis5:
          records.push_back(demo::datpreis5Price(price));
          break;
      }
      if (records.size() > 20000 || i + 1 == articles) {
        // The end mark goes only into the batch that holds the last article; earlier batches must
        // leave the file open for more records.
        out << common::norm::normFileBytes(records, {.endMark = i + 1 == articles});
        records.clear();
      }
    }
    return it->second;
  }
};

Master& master() {
  static Master instance;
  return instance;
}

// The master is fetched and the file written before the loop, so neither is timed. The tables are
// not restored between runs: each run updates what the previous one left, and the check compares
// the number of updates, not the prices.
void BM_Prices(benchmark::State& state, Kind kind) {
  Master& m = master();
  const fs::path& file = m.file(kind);
  for (auto _ : state) {
    common::import::QuietImportHost host("DXL ");
    if (!common::import::PREIS(m.context, host, file, kFileDate)) std::abort();
    bench::requireSame("updated articles", host.written(), m.articles);
    state.counters["updated"] = static_cast<double>(host.written());
  }
}

// The same updates in SQLite: the file read line by line and split at ";", each price record one UPDATE.
void BM_PricesSqlite(benchmark::State& state, Kind kind) {
  Master& m = master();
  const fs::path& file = m.file(kind);
  const bool article = kind == Kind::Datanorm4 || kind == Kind::Datanorm5;
  // The numbered parameters give both statements the same binding order. Only the fourth value
  // differs in target: the DATANORM kinds put it into peh, the DATPREIS kinds into prs together
  // with a fixed pkz.
  const char* sql = article ? "UPDATE art SET lpkz = ?1, lprs = ?2, pflegelp = ?3, peh = ?4 "
                              "WHERE gh_kz = ?5 AND ghn = ?6"
                            : "UPDATE art SET lpkz = ?1, lprs = ?2, pflegelp = ?3, prs = ?4, pkz = '4' "
                              "WHERE gh_kz = ?5 AND ghn = ?6";
  sqlite3_stmt* update = nullptr;
  if (sqlite3_prepare_v2(m.db, sql, -1, &update, nullptr) != SQLITE_OK) std::abort();
  const std::string date = kFileDate.compact();
  for (auto _ : state) {
    long updated = 0;
    // Reading, splitting, updating and committing all fall inside the timed iteration, as one
    // transaction.
    exec(m.db, "BEGIN");
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      // The stream is binary and getline cuts at the line feed, so a carriage return would
      // otherwise stay on the last field.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const common::StringList f = common::STRING2ARRAY(line, ";");
      std::string number, kindCode, price, fourth;
      // The size test guards the highest index read, here f[9]. The unit field is a code one below
      // the stored value, so "1" becomes "2". The "B" records match no branch and are skipped.
      if (kind == Kind::Datanorm4 && f[0] == "A" && f.size() >= 10) {
        number = f[2], kindCode = f[6], price = f[9], fourth = std::to_string(static_cast<long>(common::val(f[7])) + 1);
      } else if (kind == Kind::Datanorm5 && f[0] == "A" && f.size() >= 9) {
        number = f[2], kindCode = f[6], price = f[8], fourth = std::to_string(common::PREISEINHEIT(f[7], true));
      } else if (kind == Kind::Datpreis4 && f[0] == "P" && f.size() >= 11) {
        number = f[2], kindCode = f[3], price = f[4];
        // The net price is rounded to a whole number: 66501 with a discount of 1500 gives
        // 56525.85, stored as 56526.
        fourth = common::trimmedNumberText(std::round(common::val(price) * (1 - common::val(f[6]) / 10000)));
      } else if (kind == Kind::Datpreis5 && f[0] == "P" && f.size() >= 8) {
        number = f[1], kindCode = f[2], price = f[4];
        fourth = common::trimmedNumberText(std::round(common::val(price) * (1 - common::val(f[7]) / 10000)));
      } else {
        continue;
      }
      // The order is that of ?1 to ?6. The number is trimmed because the index lookup compares the
      // text exactly.
      const std::string values[] = {kindCode, common::V_NULL_EX(price), date, fourth, "DXL ", common::alltrim(number)};
      int n = 1;
      for (const std::string& value : values) sqlite3_bind_text(update, n++, value.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(update) != SQLITE_DONE) std::abort();
      // An article number without a row adds 0 here, so it shows up as a difference in the final
      // count.
      updated += sqlite3_changes(m.db);
      sqlite3_reset(update);
    }
    exec(m.db, "COMMIT");
    bench::requireSame("updated rows", updated, m.articles);
    state.counters["updated"] = static_cast<double>(updated);
  }
  sqlite3_finalize(update);
}

// The two sides of each format stand next to each other. Whichever runs first creates the shared
// master, and the file of its kind, ahead of its timed loop.
BENCHMARK_CAPTURE(BM_Prices, datanorm4, Kind::Datanorm4)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK_CAPTURE(BM_PricesSqlite, datanorm4, Kind::Datanorm4)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK_CAPTURE(BM_Prices, datanorm5, Kind::Datanorm5)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK_CAPTURE(BM_PricesSqlite, datanorm5, Kind::Datanorm5)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK_CAPTURE(BM_Prices, datpreis4, Kind::Datpreis4)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK_CAPTURE(BM_PricesSqlite, datpreis4, Kind::Datpreis4)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK_CAPTURE(BM_Prices, datpreis5, Kind::Datpreis5)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK_CAPTURE(BM_PricesSqlite, datpreis5, Kind::Datpreis5)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

}  // namespace
