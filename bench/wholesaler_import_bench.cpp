// The wholesaler import (GH_IMPORT) of 1,000,000 articles of a wholesaler's own file against the base of a
// generated catalogue (common/demo/generated_catalogue.h: 1,000,000 "DXL " articles, with one reference by
// GTIN added per article), half of the file's articles matching: the whole run (HIT reset, INART and INALTER
// built, lookup, duplicate test, article, raw material and link written), as ELDANORM 2000 ("I", "H", "P"),
// DATANORM 4 ("A", "B", "Z") and DATANORM 5 ("A"). Beside each, SQLite over the same rows in one
// transaction with prepared statements on indexed tables: the HIT reset, the same file lines read and
// split, the same lookups by GTIN (base, duplicate, reference, the supplier's own link) and the same inserts
// of articles and links. Each run works on a fresh copy of the tables. QOR_WHOLESALER_BENCH_ARTICLES changes
// the size of both the base and the file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/context.h"
#include "common/demo/catalogue_tables.h"
#include "common/demo/generated_catalogue.h"
#include "common/demo/norm_file_writer.h"
#include "common/import/run/quiet_import_host.h"
#include "common/import/wholesaler/wholesaler_import.h"
#include "common/strings/number_helpers.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"

namespace {
namespace fs = std::filesystem;

const common::Date kToday = common::Date::fromYmd(2026, 1, 15);

void sql(sqlite3* db, const char* text) {
  char* error = nullptr;
  if (sqlite3_exec(db, text, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", error);
    std::exit(1);
  }
}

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
      out << common::demo::normFileBytes(records, {.endMark = i + 1 == articles});
      records.clear();
    }
  }
  return path;
}

// Which fields of a line the SQLite side takes: the article's GTIN and number once its article is complete.
struct Format {
  const char* name;
  fs::path file;
  // Fills gtin and number from the line's fields; true when an article is complete with this line.
  std::function<bool(const common::StringList&, std::string&, std::string&)> article;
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
    size.positions = 2000;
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
                [](const common::StringList& f, std::string& gtin, std::string& number) {
                  if (f[0] != "I") return false;
                  gtin = f[2];
                  number = f[4];
                  return true;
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
                 [](const common::StringList& f, std::string& gtin, std::string& number) {
                   if (f[0] != "B") return false;
                   gtin = f[9];
                   number = f[2];
                   return true;
                 }};
    datanorm5 = {"DATANORM 5",
                 writeFile(dir / "DATANORM.002", {"V", "050", "", "20260115", "EUR", "Bench"}, articles,
                           [](std::uint32_t i, std::vector<common::StringList>& r) {
                             r.push_back({"A", "N", fileNumber(i), "Artikel " + std::to_string(i), "Beschreibung", "ST",
                                          "2", "1", "8560", "1", "", "K01", "M", "", "", "HK", "H" + std::to_string(i),
                                          "", fileGtin(i), "", "1", "", ""});
                           }),
                 [](const common::StringList& f, std::string& gtin, std::string& number) {
                   if (f[0] != "A") return false;
                   gtin = f[18];
                   number = f[2];
                   return true;
                 }};
  }

  // The base in SQLite: the articles' key fields and the references, indexed as the run looks them up.
  void writeSqliteBase() {
    sqliteBase = dir / "base.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(sqliteBase.c_str(), &db);
    sql(db, "CREATE TABLE eldanorm(gh_kz TEXT, ean TEXT, hsn TEXT, ghn TEXT, bz1 TEXT, bz2 TEXT, typ TEXT, "
            "hname TEXT, hkuerz TEXT, mge TEXT, vmg TEXT, pkz TEXT, prs TEXT, peh TEXT, waehrung TEXT, dat TEXT, "
            "kp_z TEXT, kp_nr TEXT, rkz TEXT, hit INTEGER, metarefnr TEXT);"
            "CREATE TABLE z_daten(gh_kz TEXT, kp_z TEXT, kp_nr TEXT, ra1 TEXT, rg1 TEXT, rb1 TEXT);"
            "CREATE TABLE referenz(gh_kz1 TEXT, nummer TEXT, katalog TEXT, gh_kz TEXT, schalter TEXT, art_num TEXT, "
            "alternate TEXT, hit INTEGER);"
            "BEGIN;");
    sqlite3_stmt* article = nullptr;
    sqlite3_stmt* reference = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO eldanorm(gh_kz, ean, ghn, hit) VALUES ('DXL ', ?, ?, 0)", -1, &article, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO referenz VALUES ('RIRE', ?, '01', 'DXL ', '1', ?, '', 0)", -1, &reference,
                       nullptr);
    for (std::uint32_t a = 0; a < articles; ++a) {
      const std::string gtin = baseGtin(a), number = "D" + std::to_string(100000000 + a).substr(1);
      const std::string nummer = "R" + std::to_string(1000000 + a);
      sqlite3_bind_text(article, 1, gtin.data(), static_cast<int>(gtin.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(article, 2, number.data(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
      sqlite3_step(article);
      sqlite3_reset(article);
      sqlite3_bind_text(reference, 1, nummer.data(), static_cast<int>(nummer.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(reference, 2, gtin.data(), static_cast<int>(gtin.size()), SQLITE_TRANSIENT);
      sqlite3_step(reference);
      sqlite3_reset(reference);
    }
    sqlite3_finalize(article);
    sqlite3_finalize(reference);
    sql(db, "COMMIT;"
            "CREATE INDEX inean ON eldanorm(gh_kz, ean); CREATE INDEX inghn ON eldanorm(gh_kz, ghn);"
            "CREATE INDEX inroh ON z_daten(gh_kz, kp_z, kp_nr);"
            "CREATE INDEX inart ON referenz(gh_kz, art_num); CREATE INDEX inalter ON referenz(gh_kz, alternate);");
    sqlite3_close(db);
  }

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
    sql(db, "BEGIN; UPDATE eldanorm SET hit = 0 WHERE hit <> 0; UPDATE referenz SET hit = 0 WHERE hit <> 0;");
    sqlite3_stmt *find = nullptr, *insert = nullptr, *raw = nullptr, *reference = nullptr, *own = nullptr,
                 *link = nullptr, *hit = nullptr, *meta = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid FROM eldanorm WHERE gh_kz = ? AND ean = ? LIMIT 1", -1, &find, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO eldanorm(gh_kz, ean, hsn, ghn, bz1, bz2, mge, vmg, pkz, prs, peh, waehrung, dat, "
                       "kp_z, kp_nr, hit) VALUES ('GHWS', ?, '', ?, 'Artikel', 'Beschreibung', '01', '1', '4', "
                       "'8560', '1', 'EUR', '20260115', 'GHWS', ?, 1)",
                       -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO z_daten VALUES ('GHWS', 'GHWS', ?, '01', '43', '150')", -1, &raw, nullptr);
    sqlite3_prepare_v2(db, "SELECT rowid, nummer FROM referenz WHERE gh_kz = 'DXL ' AND art_num = ? LIMIT 1", -1,
                       &reference, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT 1 FROM referenz WHERE gh_kz = 'GHWS' AND art_num = ?1 UNION ALL "
                       "SELECT 1 FROM referenz WHERE gh_kz = 'GHWS' AND alternate = ?1 LIMIT 1",
                       -1, &own, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO referenz SELECT gh_kz1, nummer, katalog, 'GHWS', '3', ?, ?, 1 FROM referenz "
                       "WHERE rowid = ?",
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
    std::string line, gtin, number;
    const bool withRaw = &format == &b.datanorm4;
    while (std::getline(in, line)) {
      const common::StringList fields = common::STRING2ARRAY(line, ";");
      if (!format.article(fields, gtin, number)) continue;
      gtin = common::alltrim(gtin);
      text(find, 1, "DXL ");
      text(find, 2, gtin);
      const bool matched = step(find);
      sqlite3_reset(find);
      if (!matched) continue;
      text(find, 1, "GHWS");
      text(find, 2, gtin);
      const bool duplicate = step(find);
      sqlite3_reset(find);
      if (duplicate) continue;
      text(insert, 1, gtin);
      text(insert, 2, number);
      text(insert, 3, number);
      step(insert);
      sqlite3_reset(insert);
      const sqlite3_int64 stored = sqlite3_last_insert_rowid(db);
      if (withRaw) {
        text(raw, 1, number);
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
BENCHMARK(BM_Eldanorm2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Eldanorm2000_SQLite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Datanorm4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Datanorm4_SQLite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Datanorm5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Datanorm5_SQLite)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
