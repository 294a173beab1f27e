// The wholesaler import (GH_IMPORT) of 1,000,000 articles of a wholesaler's own file against the base of a
// generated catalogue (common/demo/generated_catalogue.h: 1,000,000 "DXL " articles, with one reference by
// GTIN added per article), half of the file's articles matching: the whole run (HIT reset, INART and INALTER
// built, lookup, duplicate test, article, raw material and link written), as ELDANORM 2000 ("I", "H", "P"),
// DATANORM 4 ("A", "B", "Z") and DATANORM 5 ("A"). Beside each, SQLite over the same rows (every field of
// the base tables, with their regular indexes) in one transaction with prepared statements: the two work
// indexes built as the run builds INART and INALTER, the HIT reset, the same file lines read and split, the
// same lookups by GTIN (base, duplicate, reference, the supplier's own link) and the same inserts of
// articles with the file's fields, raw material and links into the indexed tables. Each run works on a fresh
// copy of the tables. QOR_WHOLESALER_BENCH_ARTICLES changes the size of both the base and the file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "bench/sqlite_peer.h"
#include "common/context.h"
#include "common/demo/catalogue_tables.h"
#include "common/demo/generated_catalogue.h"
#include "common/norm/norm_file_writer.h"
#include "common/import/run/quiet_import_host.h"
#include "common/import/wholesaler/wholesaler_import.h"
#include "common/strings/number_helpers.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace {
namespace fs = std::filesystem;

const common::Date kToday = common::Date::fromYmd(2026, 1, 15);

using bench::sql;

std::string baseGtin(std::uint32_t a) { return common::PRUEFZIFFER(std::to_string(400000000000ULL + a)); }
// Even articles of the file match base article i, odd ones match nothing.
std::string fileGtin(std::uint32_t i) {
  return i % 2 == 0 ? baseGtin(i) : common::PRUEFZIFFER(std::to_string(500000000000ULL + i));
}
std::string fileNumber(std::uint32_t i) { return "W" + std::to_string(10000000 + i); }

// A file of the records generate(i, records) adds for each article, written in chunks.
fs::path writeFile(const fs::path& path, const common::StringList& header, std::uint32_t articles,
                   const std::function<void(std::uint32_t, std::vector<common::StringList>&)>& generate) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::vector<common::StringList> records{header};
  for (std::uint32_t i = 0; i < articles; ++i) {
    generate(i, records);
    if (records.size() > 20000 || i + 1 == articles) {
      out << common::norm::normFileBytes(records, {.endMark = i + 1 == articles});
      records.clear();
    }
  }
  return path;
}

// The article fields the SQLite side stores from the file, in the order of its insert.
enum Column { kEan, kHsn, kGhn, kBz1, kBz2, kTyp, kHname, kHkuerz, kMge, kVmg, kPkz, kPrs, kPeh, kWaehrung, kDat, kColumns };
using Article = std::array<std::string, kColumns>;

// A price text as stored, in hundredths without the separator ("85,60" -> "8560").
std::string hundredths(const std::string& price) {
  std::string digits;
  for (const char c : price) {
    if (c != ',' && c != '.') digits += c;
  }
  return digits;
}

// Which fields of a line the SQLite side takes.
struct Format {
  const char* name;
  fs::path file;
  // Fills the article's columns from the line's fields; true when the article is complete with this line.
  std::function<bool(const common::StringList&, Article&)> article;
};

struct Bench {
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  fs::path dir, base, sqliteBase;
  std::uint32_t articles = 0;
  Format eldanorm, datanorm4, datanorm5;

  Bench() {
    std::string pattern = (fs::temp_directory_path() / "qor-wholesaler-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    base = dir / "base";
    context.folders.data = base;
    context.folders.temp = dir / "temp";
    fs::create_directories(context.folders.temp);
    common::demo::GeneratedCatalogueSize size;
    size.positions = bench::scaled(2000);
    size.articles = bench::sizeFromEnvironment("QOR_WHOLESALER_BENCH_ARTICLES", size.articles);
    articles = size.articles;
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size) ||
        !common::demo::fillTable(prompter, context, "REFERENZ", [&](common::demo::Appender& table) {
          for (std::uint32_t a = 0; a < articles && table.status(); ++a) {
            table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "R" + std::to_string(1000000 + a)}, {"KATALOG", "01"},
                       {"GH_KZ", "DXL "}, {"SCHALTER", "1"}, {"ART_NUM", baseGtin(a)}});
          }
        }) ||
        !common::demo::buildCatalogueIndexes(prompter, context)) {
      std::abort();
    }
    writeFiles();
    writeSqliteBase();
  }
  ~Bench() { fs::remove_all(dir); }

  void writeFiles() {
    eldanorm = {"ELDANORM 2000",
                writeFile(dir / "ELDANORM.001", {"V", "2000A", "20260115", "IHP", "Bench", "Bench-Großhandel"}, articles,
                          [](std::uint32_t i, std::vector<common::StringList>& r) {
                            r.push_back({"I", "N", fileGtin(i), "H" + std::to_string(i), fileNumber(i)});
                            r.push_back({"H", "Artikel " + std::to_string(i), "Beschreibung", "T", "Hersteller", "HK",
                                         "1", "01"});
                            r.push_back({"P", "4", "85,60", "EUR", "20260115", "3"});
                          }),
                [](const common::StringList& f, Article& a) {
                  if (f[0] == "I") {
                    a = {f[2], f[3], f[4]};
                  } else if (f[0] == "H") {
                    for (int c = kBz1; c <= kHkuerz; ++c) a[c] = f[c - kBz1 + 1];
                    a[kVmg] = f[6];
                    a[kMge] = f[7];
                  } else if (f[0] == "P") {
                    a[kPkz] = f[1], a[kPrs] = hundredths(f[2]), a[kWaehrung] = f[3], a[kDat] = f[4], a[kPeh] = f[5];
                    return true;
                  }
                  return false;
                }};
    datanorm4 = {"DATANORM 4",
                 writeFile(dir / "DATANORM.001", {"V 150126" + common::padr("Bench", 115) + "04EUR"}, articles,
                           [](std::uint32_t i, std::vector<common::StringList>& r) {
                             r.push_back({"A", "N", fileNumber(i), "00", "Artikel " + std::to_string(i), "Beschreibung",
                                          "2", "0", "ST", "8560", "1"});
                             r.push_back({"B", "N", fileNumber(i), "M", "H" + std::to_string(i), "", "", "", "",
                                          fileGtin(i), "", "K01", "", "1"});
                             r.push_back({"Z", "N", fileNumber(i), "", "4", "CU", "150", "", "43", "100"});
                           }),
                 [](const common::StringList& f, Article& a) {
                   if (f[0] == "A") {
                     a = {};
                     a[kGhn] = f[2], a[kBz1] = f[4], a[kBz2] = f[5], a[kPkz] = f[6], a[kPeh] = f[7];
                     a[kMge] = f[8], a[kPrs] = f[9];
                   } else if (f[0] == "B") {
                     a[kHsn] = f[4], a[kEan] = f[9];
                   }
                   return f[0] == "Z";
                 }};
    datanorm5 = {"DATANORM 5",
                 writeFile(dir / "DATANORM.002", {"V", "050", "", "20260115", "EUR", "Bench"}, articles,
                           [](std::uint32_t i, std::vector<common::StringList>& r) {
                             r.push_back({"A", "N", fileNumber(i), "Artikel " + std::to_string(i), "Beschreibung", "ST",
                                          "2", "1", "8560", "1", "", "K01", "M", "", "", "HK", "H" + std::to_string(i),
                                          "", fileGtin(i), "", "1", "", ""});
                           }),
                 [](const common::StringList& f, Article& a) {
                   if (f[0] != "A") return false;
                   a = {f[18], f[16], f[2], f[3], f[4]};
                   a[kMge] = f[5], a[kPkz] = f[6], a[kPeh] = f[7], a[kPrs] = f[8];
                   return true;
                 }};
  }

  // The base in SQLite: every field of the generated tables (trimmed: "DXL " is "DXL" there), with the
  // indexes the run keeps up to date (INEAN, INHSN, INGHN, INROH, INREF).
  void writeSqliteBase() {
    sqliteBase = dir / "base.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(sqliteBase.c_str(), &db);
    sql(db, "BEGIN;");
    for (const char* table : {"ELDANORM", "Z_DATEN", "REFERENZ"}) copyTable(db, table);
    sql(db, "COMMIT;"
            "CREATE INDEX inean ON eldanorm(gh_kz, ean); CREATE INDEX inhsn ON eldanorm(gh_kz, hsn);"
            "CREATE INDEX inghn ON eldanorm(gh_kz, ghn); CREATE INDEX inroh ON z_daten(gh_kz, kp_z, kp_nr);"
            "CREATE INDEX inref ON referenz(gh_kz1, nummer, katalog);");
    sqlite3_close(db);
  }

  void copyTable(sqlite3* db, const std::string& name) {
    common::TableObject table = common::OPEN_SERVER(prompter, context, base / (name + ".DBF"));
    if (!table) std::exit(1);
    bench::copyTable(db, *table, common::lower(name));
    common::CLOSE_SERVER(prompter, table);
  }

  // Articles appended to ELDANORM.DBF of the run's folder.
  long long storedArticles() {
    common::TableObject table = common::OPEN_SERVER(prompter, context, context.folders.data / "ELDANORM.DBF");
    if (!table) std::exit(1);
    const long long stored = static_cast<long long>(table->recordCount()) - articles;
    common::CLOSE_SERVER(prompter, table);
    return stored;
  }
  // Every even article of the file matches its base article.
  void requireStored(long long stored) const { bench::requireSame("stored articles", stored, (articles + 1) / 2); }

  // A fresh copy of the tables to import into.
  fs::path freshCopy(const char* name) {
    const fs::path copy = dir / name;
    fs::remove_all(copy);
    fs::copy(base, copy);
    return copy;
  }
};

Bench& bench() {
  static Bench instance;
  return instance;
}

void run(benchmark::State& state, const Format& format) {
  Bench& b = bench();
  for (auto _ : state) {
    state.PauseTiming();
    b.context.folders.data = b.freshCopy("run");
    common::import::QuietImportHost host("GHWS <> Bench");
    state.ResumeTiming();
    if (!common::import::GH_IMPORT(b.context, host, format.file, kToday)) state.SkipWithError("the run failed");
    state.PauseTiming();
    b.requireStored(b.storedArticles());
    fs::remove_all(b.dir / "run");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * b.articles);
}

// The same work in SQLite: HIT reset, lines read and split, per article the base lookup by GTIN, the
// duplicate test, the article (and the raw material of DATANORM 4) inserted, the base reference found by
// GTIN unless the supplier already has one, the link inserted, HIT of the reference and METAREFNR set.
void runSqlite(benchmark::State& state, const Format& format) {
  Bench& b = bench();
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path file = b.dir / "run.sqlite";
    fs::copy_file(b.sqliteBase, file, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sql(db, "PRAGMA cache_size=-65536;");
    state.ResumeTiming();
    sql(db, "BEGIN; CREATE INDEX inart ON referenz(gh_kz, art_num); CREATE INDEX inalter ON referenz(gh_kz, alternate);"
            "UPDATE eldanorm SET hit = 0 WHERE hit <> 0; UPDATE referenz SET hit = 0 WHERE hit <> 0;");
    sqlite3_stmt *find = nullptr, *insert = nullptr, *raw = nullptr, *reference = nullptr, *own = nullptr,
                 *link = nullptr, *hit = nullptr, *meta = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid FROM eldanorm WHERE gh_kz = ? AND ean = ? LIMIT 1", -1, &find, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO eldanorm(ean, hsn, ghn, bz1, bz2, typ, hname, hkuerz, mge, vmg, pkz, prs, peh, "
                       "waehrung, dat, gh_kz, kp_z, kp_nr, rkz, hit) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?, 'GHWS', "
                       "'GHWS', ?, ?, 1)",
                       -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO z_daten(gh_kz, kp_z, kp_nr, ra1, rg1, rb1) VALUES ('GHWS', 'GHWS', ?, '01', ?, ?)",
                       -1, &raw, nullptr);
    sqlite3_prepare_v2(db, "SELECT rowid, nummer FROM referenz WHERE gh_kz = 'DXL' AND art_num = ? LIMIT 1", -1,
                       &reference, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT 1 FROM referenz WHERE gh_kz = 'GHWS' AND art_num = ?1 UNION ALL "
                       "SELECT 1 FROM referenz WHERE gh_kz = 'GHWS' AND alternate = ?1 LIMIT 1",
                       -1, &own, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO referenz(gh_kz1, nummer, katalog, gh_kz, schalter, art_num, alternate, hit) "
                       "SELECT gh_kz1, nummer, katalog, 'GHWS', '3', ?, ?, 1 FROM referenz WHERE rowid = ?",
                       -1, &link, nullptr);
    sqlite3_prepare_v2(db, "UPDATE referenz SET hit = 1 WHERE rowid = ?", -1, &hit, nullptr);
    sqlite3_prepare_v2(db, "UPDATE eldanorm SET metarefnr = ? WHERE rowid = ?", -1, &meta, nullptr);
    const auto text = [](sqlite3_stmt* s, int n, const std::string& v) {
      sqlite3_bind_text(s, n, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    };
    const auto step = [](sqlite3_stmt* s) {
      const int result = sqlite3_step(s);
      return result == SQLITE_ROW;
    };
    std::ifstream in(format.file, std::ios::binary);
    std::string line;
    Article article;
    const bool withRaw = &format == &b.datanorm4;
    long long stored = 0;
    while (std::getline(in, line)) {
      const common::StringList fields = common::STRING2ARRAY(line, ";");
      if (!format.article(fields, article)) continue;
      const std::string gtin = common::alltrim(article[kEan]);
      const std::string& number = article[kGhn];
      text(find, 1, "DXL");
      text(find, 2, gtin);
      const bool matched = step(find);
      sqlite3_reset(find);
      if (!matched) continue;
      text(find, 1, "GHWS");
      text(find, 2, gtin);
      const bool duplicate = step(find);
      sqlite3_reset(find);
      if (duplicate) continue;
      for (int c = 0; c < kColumns; ++c) text(insert, c + 1, article[c]);
      text(insert, kColumns + 1, number);
      text(insert, kColumns + 2, withRaw ? "1" : "");
      step(insert);
      ++stored;
      sqlite3_reset(insert);
      const sqlite3_int64 stored = sqlite3_last_insert_rowid(db);
      if (withRaw) {
        text(raw, 1, number);
        text(raw, 2, fields[8]);
        text(raw, 3, fields[6]);
        step(raw);
        sqlite3_reset(raw);
      }
      text(own, 1, gtin);
      const bool linked = step(own);
      sqlite3_reset(own);
      text(reference, 1, gtin);
      if (!linked && step(reference)) {
        const sqlite3_int64 base = sqlite3_column_int64(reference, 0);
        const std::string nummer = reinterpret_cast<const char*>(sqlite3_column_text(reference, 1));
        sqlite3_reset(reference);
        sqlite3_bind_int64(hit, 1, base);
        step(hit);
        sqlite3_reset(hit);
        text(link, 1, number);
        text(link, 2, gtin);
        sqlite3_bind_int64(link, 3, base);
        step(link);
        sqlite3_reset(link);
        text(meta, 1, nummer);
        sqlite3_bind_int64(meta, 2, stored);
        step(meta);
        sqlite3_reset(meta);
      } else {
        sqlite3_reset(reference);
      }
    }
    for (sqlite3_stmt* s : {find, insert, raw, reference, own, link, hit, meta}) sqlite3_finalize(s);
    sql(db, "COMMIT;");
    state.PauseTiming();
    b.requireStored(stored);
    sqlite3_close(db);
    fs::remove(file);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * b.articles);
}

void BM_Eldanorm2000(benchmark::State& state) { run(state, bench().eldanorm); }
void BM_Eldanorm2000_SQLite(benchmark::State& state) { runSqlite(state, bench().eldanorm); }
void BM_Datanorm4(benchmark::State& state) { run(state, bench().datanorm4); }
void BM_Datanorm4_SQLite(benchmark::State& state) { runSqlite(state, bench().datanorm4); }
void BM_Datanorm5(benchmark::State& state) { run(state, bench().datanorm5); }
void BM_Datanorm5_SQLite(benchmark::State& state) { runSqlite(state, bench().datanorm5); }
BENCHMARK(BM_Eldanorm2000)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_Eldanorm2000_SQLite)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_Datanorm4)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_Datanorm4_SQLite)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_Datanorm5)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_Datanorm5_SQLite)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

}  // namespace
