// A range run of the quick entry appending 5,000 catalogue positions of a generated catalogue into an empty
// project (the rows collected in one batch under the project table's file lock and written when it is
// released), beside SQLite doing the same indexed walk over the positions and replacing the rows of the last
// round by the same rows in one transaction. Both sides must write every position, or the run fails.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/calc/line_price.h"
#include "common/calc/project_transfer.h"
#include "common/catalog/work_tables.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/project/entry_run.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace {

namespace fs = std::filesystem;

// Times the same bulk append on two storage engines over one shared fixture. Whichever benchmark
// runs first builds that fixture through data(): a generated catalogue table that stays open in
// its context, and a SQLite copy of the same positions. One benchmark then lets runEntry walk the
// table into a project, while the other steps a SELECT and feeds each row to a prepared INSERT.
// The count set here sizes the catalogue and is also what both results are checked against, so the
// two cannot drift apart.
const std::uint32_t kPositions = bench::scaled(5000);

class EntryData {
 public:
  EntryData() {
    // The process id in the folder name keeps two runs at the same time from sharing or deleting
    // each other's files.
    folder = fs::temp_directory_path() / ("qor_entry_bench_" + std::to_string(::getpid()));
    context.folders.data = folder / "DATEN/";
    context.settings.LOHN1 = "45,74";
    context.settings.ZU1 = "20";
    if (!common::demo::buildGeneratedCatalogue(prompter, context, {kPositions, 1, 1000})) std::exit(1);
    context.tables.H_Server = common::OPEN_SERVER(prompter, context, context.folders.data / "QOR.DBF");
    if (!common::SERVER_OK(context.tables.H_Server) ||
        !common::openOrders(prompter, *context.tables.H_Server, {"INPOS"})) {
      std::exit(1);
    }
    // The same positions in SQLite, keyed by their number.
    sqlite3_open((folder / "entry.sqlite").c_str(), &db);
    // BEGIN is left open here and ends with the COMMIT after the loop, so the inserts share one
    // transaction instead of each being committed by itself.
    sqlite3_exec(db,
                 "CREATE TABLE qor(lposnr TEXT PRIMARY KEY, info TEXT, ae REAL, mat REAL, grund REAL, recno INTEGER);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO qor VALUES (?,?,?,?,?,?)", -1, &insert, nullptr);
    dbf::Table& qor = *context.tables.H_Server;
    for (qor.goTop(); !qor.eof(); qor.skip(1)) {
      const std::string number = common::fieldText(qor, "LPOSNR");
      const std::string info = common::fieldText(qor, "INFO");
      // SQLITE_TRANSIENT makes SQLite copy the text, because number and info die at the end of
      // each pass while the statement lives on.
      sqlite3_bind_text(insert, 1, number.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, info.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 3, common::fieldNumber(qor, "AE"));
      sqlite3_bind_double(insert, 4, common::fieldNumber(qor, "MAT"));
      sqlite3_bind_double(insert, 5, common::fieldNumber(qor, "GRUND"));
      sqlite3_bind_int(insert, 6, static_cast<int>(qor.recno()));
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  }
  ~EntryData() {
    // The tables and the database are let go before the folder that holds their files is removed.
    context.tables = {};
    sqlite3_close(db);
    fs::remove_all(folder);
  }

  bench::NoPrompter prompter;
  common::NullProgress progress;
  // Must stay declared after prompter and progress: members are initialised in declaration order,
  // and the context is built from both.
  common::Context context{prompter, progress};
  fs::path folder;
  sqlite3* db = nullptr;
};

EntryData& data() {
  // Built on the first call and kept until exit. Both benchmarks call this before their loop, so
  // the setup is not timed.
  static EntryData instance;
  return instance;
}

void BM_RangeRun_DBF(benchmark::State& state) {
  EntryData& d = data();
  const std::vector<common::WageParameterRow> rows;
  const common::project::RunBounds bounds{false, "01.", "99.", ""};
  std::uint32_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Runs with the clock stopped and gives every round a newly created project; opening and
    // closing it below are timed.
    if (!common::catalog::CREATEDRUCK(d.prompter, d.context, "LAUF")) std::exit(1);
    state.ResumeTiming();
    common::TableObject project =
        common::OPEN_SERVER(d.prompter, d.context, common::calc::projectTablePath(d.context, "LAUF"));
    dbf::Table& catalogue = *d.context.tables.H_Server;
    // The catalogue table is shared by all rounds, so its position is set again before each run.
    common::seekKey(&catalogue, "01");
    written = common::project::runEntry(d.prompter, d.context.waiter(), *project, catalogue, bounds,
                                        {rows, d.context.settings, {}})
                  .written;
    common::CLOSE_SERVER(d.prompter, project);
  }
  // written is overwritten in each round, so this checks the last one.
  bench::requireSame("appended positions", written, kPositions);
  if (d.prompter.messages != 0) state.SkipWithError("the run showed a message");
  state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_RangeRun_DBF)->Unit(benchmark::kMillisecond);

void BM_RangeRun_SQLite(benchmark::State& state) {
  sqlite3* db = data().db;
  // The library may call this function several times while it settles the iteration count, hence
  // IF NOT EXISTS.
  sqlite3_exec(db,
               "CREATE TABLE IF NOT EXISTS lauf(lposnr TEXT, info TEXT, menge REAL, lohnstd REAL, matproz REAL,"
               " ae60 REAL, mat REAL, ep REAL, plohn TEXT, ppproz TEXT, recno INTEGER);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* walk = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "SELECT lposnr, info, ae, mat, grund, recno FROM qor WHERE lposnr >= ? ORDER BY lposnr", -1,
                     &walk, nullptr);
  // 45.74 and 20 repeat LOHN1 and ZU1 from the fixture's settings and appear again in the price
  // call below; change them together. The six placeholders are lposnr, info, ae60, mat, ep and
  // recno.
  sqlite3_prepare_v2(db, "INSERT INTO lauf VALUES (?,?,1,45.74,20,?,?,?,'1','1',?)", -1, &insert, nullptr);
  std::int64_t written = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN; DELETE FROM lauf;", nullptr, nullptr, nullptr);
    written = 0;
    sqlite3_bind_text(walk, 1, "01", -1, SQLITE_STATIC);
    while (sqlite3_step(walk) == SQLITE_ROW) {
      const auto* number = reinterpret_cast<const char*>(sqlite3_column_text(walk, 0));
      // Compares just the first three characters, so "99.12" is still taken and the walk ends at
      // the first prefix sorting after "99.". The number must have at least three characters.
      if (std::string(number, 3) > "99.") break;
      const double minutes = sqlite3_column_double(walk, 2);
      const double material = sqlite3_column_double(walk, 3);
      sqlite3_bind_text(insert, 1, number, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, reinterpret_cast<const char*>(sqlite3_column_text(walk, 1)), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 3, minutes);
      sqlite3_bind_double(insert, 4, material);
      // The price is worked out from GRUND plus MAT, while the mat column bound above stores MAT
      // alone.
      sqlite3_bind_double(insert, 5,
                          common::calc::lineUnitPrice(minutes, 45.74, sqlite3_column_double(walk, 4) + material, 20));
      sqlite3_bind_int(insert, 6, sqlite3_column_int(walk, 5));
      // A failed insert is not counted, so it shows up as a mismatch in the check after the loop.
      if (sqlite3_step(insert) == SQLITE_DONE) ++written;
      sqlite3_reset(insert);
    }
    // Needed after the break too: a statement that is still stepping refuses the new binding at
    // the start of the next round.
    sqlite3_reset(walk);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(walk);
  sqlite3_finalize(insert);
  bench::requireSame("appended positions", kPositions, written);
  state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_RangeRun_SQLite)->Unit(benchmark::kMillisecond);

}  // namespace
