// The replace run over every position text of a generated catalogue (20,000 positions, texts of a few
// hundred characters, every tenth holding the term "0. " behind its lot number), beside SQLite replacing the
// same term in the same texts with one UPDATE in one transaction. Each side runs once on fresh data: a
// second run would find nothing. QOR_REPLACE_BENCH_POSITIONS changes the size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench/bench_folders.h"
#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/calc/calculation_tables.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/texts/text_replace.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kTerm = "0. ";
constexpr const char* kReplacement = "0; ";

// The catalogue with QOR.DBF open as the replace dialog finds it, and its position texts in SQLite.
struct Catalogue {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  fs::path dir;
  sqlite3* db = nullptr;
  std::uint32_t positions = 0;

  Catalogue() {
    dir = bench::catalogueFolders(context, "qor-replace-bench");
    common::demo::GeneratedCatalogueSize size;
    size.positions = bench::sizeFromEnvironment("QOR_REPLACE_BENCH_POSITIONS", size.positions);
    size.articles = 1000;  // the run reads QOR.DBF alone
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
    positions = size.positions;
    if (!common::calc::openCalculationTables(prompter, context)) std::abort();

    sqlite3_open((dir / "texts.sqlite").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE q(lposnr TEXT PRIMARY KEY, pnotiz TEXT, pnotiz_dat TEXT); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO q VALUES (?, ?, '')", -1, &insert, nullptr);
    dbf::Table& table = *context.tables.H_Server;
    for (table.goTop(); !table.eof(); table.skip(1)) {
      const std::string number = common::fieldText(table, "LPOSNR");
      const std::string text = common::fieldText(table, "PNOTIZ");
      sqlite3_bind_text(insert, 1, number.data(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    table.goTop();
  }
  ~Catalogue() {
    sqlite3_close(db);
    common::DATABASECLOSE(context.tables);
    fs::remove_all(dir);
  }
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

struct Monitor final : common::texts::ReplaceMonitor {
  common::texts::ReplaceOptions current;
  common::texts::ReplaceOptions options() override { return current; }
  void progress(int) override {}
  void changed(int count) override { changedCount = count; }
  bool stopRequested() override { return false; }
  int changedCount = 0;
};

std::tm fixedTime() {
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 17;
  return time;
}

// PUSHSUCH over the whole file: the position text of every record, changed ones written with their stamp.
void BM_ReplaceRun(benchmark::State& state) {
  Catalogue& c = catalogue();
  Monitor monitor;
  monitor.current.kind = common::texts::TextKind::Position;
  common::texts::ReplaceTerms terms;
  terms.term = kTerm;
  terms.replacement = kReplacement;
  for (auto _ : state) {
    const auto changed = common::texts::runReplace(c.prompter, c.context, terms, common::texts::ReplaceRange::All,
                                                   "", "", monitor, fixedTime);
    if (!changed || *changed != static_cast<int>(c.positions / 10)) state.SkipWithError("unexpected count");
  }
  if (c.prompter.messages != 0) state.SkipWithError("the run showed messages");
  state.counters["changed"] = monitor.changedCount;
  state.SetItemsProcessed(state.iterations() * c.positions);
}
BENCHMARK(BM_ReplaceRun)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

// The same texts in SQLite: one UPDATE with replace() and the stamp, in one transaction.
void BM_Replace_SQLite(benchmark::State& state) {
  Catalogue& c = catalogue();
  int changed = 0;
  for (auto _ : state) {
    sqlite3_exec(c.db,
                 "BEGIN; UPDATE q SET pnotiz = replace(pnotiz, '0. ', '0; '), pnotiz_dat = '20261217000000'"
                 " WHERE instr(pnotiz, '0. ') > 0; COMMIT;",
                 nullptr, nullptr, nullptr);
    changed = sqlite3_changes(c.db);
  }
  if (changed != static_cast<int>(c.positions / 10)) state.SkipWithError("unexpected count");
  state.counters["changed"] = changed;
  state.SetItemsProcessed(state.iterations() * c.positions);
}
BENCHMARK(BM_Replace_SQLite)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

}  // namespace
