// Loading a project of 10,000 lines and its totals (RECHNESUMME, run after every quantity entry), beside
// SQLite summing the same columns of the same rows in one statement. And the raw-material pass of the line
// change window over 1,000 lines of the demo catalogue's positions with the bill switch on, beside the bare
// list-mode evaluation of the same positions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/catalog/work_tables.h"
#include "common/context.h"
#include "common/project/project_head.h"
#include "common/project/project_rows.h"
#include "common/project/project_totals.h"
#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/calc/project_transfer.h"
#include "common/demo/demo_catalogue.h"
#include "common/project/line_change.h"
#include "common/tables/table_objects.h"
#include "dbf/table.h"

namespace {

namespace fs = std::filesystem;

const int kLines = static_cast<int>(bench::scaled(10000));

// The figures of one project line, held once so that the DBF table and the SQLite table receive
// identical numbers.
struct Line {
  double menge, ae60, lohnstd, mat, matproz, ep;
};

Line lineOf(int i) {
  return {1 + i % 17 * 0.5, 10 + i % 90 * 0.25, 45.74, 3.5 + i % 300 * 0.1, i % 3 == 0 ? 20.0 : 25.0,
          i % 11 == 0 ? 0.0 : 20 + i % 500 * 0.37};
}

// Keeps the same lines in a DBF project and in a SQLite table, both inside one folder that the
// object removes at the end.
class ProjectData {
 public:
  ProjectData() : context(prompter, progress) {
    // The process id keeps runs that overlap in time out of each other's folder.
    folder = fs::temp_directory_path() / ("qor_project_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Set before the project is created, because the location of its table is derived from the
    // context.
    context.folders.data = folder;
    if (!common::catalog::CREATEPROJEKT(prompter, context, "GROSS")) std::exit(1);
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions exclusive;
    // The table is filled under exclusive access and closed at the end of the constructor, so that
    // the benchmarks can open it shared afterwards.
    exclusive.exclusive = true;
    bench::check(dbf::Table::open(path(), exclusive, table));
    // Six head rows precede the lines, which therefore start at record 7. They carry no figures,
    // and SQLite gets no counterpart.
    for (int k = 1; k <= 6; ++k) {
      table->appendBlank();
      table->putString("LPOSNR", common::project::headRowNumber(k));
      table->putString("INFO", "Kopf");
    }
    sqlite3_open((folder / "project.sqlite").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE p(menge REAL, ae60 REAL, lohnstd REAL, mat REAL, matproz REAL, ep REAL);"
                 "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO p VALUES (?,?,?,?,?,?)", -1, &insert, nullptr);
    for (int i = 0; i < kLines; ++i) {
      const Line l = lineOf(i);
      table->appendBlank();
      table->putString("LPOSNR", "01.02." + std::to_string(1000 + i % 8000));
      table->putString("INFO", "Abzweigdose AP mit Einführungen, Leitung bis 5 x 2,5 mm²");
      table->putNumber("MENGE", l.menge);
      table->putNumber("AE60", l.ae60);
      table->putNumber("LOHNSTD", l.lohnstd);
      table->putNumber("MAT", l.mat);
      table->putNumber("MATPROZ", l.matproz);
      table->putNumber("EP", l.ep);
      // The order has to match the columns of table p, since the values are bound by position.
      const double values[] = {l.menge, l.ae60, l.lohnstd, l.mat, l.matproz, l.ep};
      for (int c = 0; c < 6; ++c) sqlite3_bind_double(insert, c + 1, values[c]);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    bench::check(table->close());
  }
  ~ProjectData() {
    // The database file is in the folder, so it is closed first.
    sqlite3_close(db);
    fs::remove_all(folder);
  }

  fs::path path() const { return common::calc::projectTablePath(context, "GROSS"); }

  // The prompter and progress stand before the context because members are constructed in this
  // order and the context is built from both.
  bench::NoPrompter prompter;
  common::NullProgress progress;
  common::Context context;
  fs::path folder;
  sqlite3* db = nullptr;
};

// Built on the first call, which the benchmarks make ahead of their timed loops; all three share
// the one instance.
ProjectData& data() {
  static ProjectData instance;
  return instance;
}

std::unique_ptr<dbf::Table> openShared(const fs::path& path) {
  std::unique_ptr<dbf::Table> table;
  bench::check(dbf::Table::open(path, {}, table));
  return table;
}

// LADEPROJEKT without the window: open the table shared, read its head and its row kinds, total it.
void BM_LadeProjekt(benchmark::State& state) {
  ProjectData& d = data();
  for (auto _ : state) {
    // Opened anew in each iteration and closed when the pointer leaves scope, so both count
    // towards the measured time.
    std::unique_ptr<dbf::Table> table = openShared(d.path());
    benchmark::DoNotOptimize(common::project::readProjectHead(*table));
    benchmark::DoNotOptimize(common::project::projectRowNumbers(*table));
    benchmark::DoNotOptimize(common::project::computeProjectTotals(*table, 2));
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_LadeProjekt)->Unit(benchmark::kMillisecond);

void BM_Rechnesumme_DBF(benchmark::State& state) {
  // Opened once before the loop, so only the totals are timed, in contrast to BM_LadeProjekt.
  std::unique_ptr<dbf::Table> table = openShared(data().path());
  for (auto _ : state) benchmark::DoNotOptimize(common::project::computeProjectTotals(*table, 2));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Rechnesumme_DBF)->Unit(benchmark::kMillisecond);

void BM_Rechnesumme_SQLite(benchmark::State& state) {
  sqlite3* db = data().db;
  sqlite3_stmt* sum = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT SUM(ROUND(menge * ep, 4)), SUM(ROUND(menge * ae60, 2)),"
                     " SUM(ROUND(menge * ROUND(mat * (1 + matproz / 100), 2), 2)),"
                     " SUM(CASE WHEN ROUND(menge * ep, 4) <> 0"
                     "  THEN ROUND(menge * ep, 4) - ROUND(menge * ROUND(mat * (1 + matproz / 100), 2), 2)"
                     "  ELSE ROUND(ae60 * lohnstd / 60 * menge, 8) END) FROM p",
                     -1, &sum, nullptr);
  for (auto _ : state) {
    // An aggregate without GROUP BY yields a single row, so one step computes all four sums; the
    // reset lets the next iteration run it again.
    sqlite3_step(sum);
    benchmark::DoNotOptimize(sqlite3_column_double(sum, 0) + sqlite3_column_double(sum, 3));
    sqlite3_reset(sum);
  }
  sqlite3_finalize(sum);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Rechnesumme_SQLite)->Unit(benchmark::kMillisecond);

// Answers Yes to the confirmation of the save; messages are dropped.
class YesPrompter final : public bench::NoAnswers {
 public:
  bool question(const std::string&, const std::string&) override { return true; }
  void message(common::MessageKind, const std::string&, const std::string&) override {}
};

const int kPassLines = static_cast<int>(bench::scaled(1000));
// Both passes pick from this list with i % 5, so a changed number of entries has to be carried
// into those expressions.
const char* const kDemoPositions[] = {"01.01.00010", "01.01.00020", "01.02.00010", "02.01.00010", "02.01.00020"};

// The demo catalogue and a project of kPassLines lines over its positions, the catalogue open in H_Server.
class PassData {
 public:
  // The order is fixed: the catalogue and the empty project come first, then the lines are written
  // and the table closed, and only then is it reopened as D_Server, the table the save works on.
  // The calculation tables are opened last and stay open for both benchmarks.
  PassData() : context(prompter, progress) {
    folder = fs::temp_directory_path() / ("qor_pass_bench_" + std::to_string(::getpid()));
    context.folders.data = folder;
    if (!common::demo::buildDemoCatalogue(prompter, context)) std::exit(1);
    if (!common::catalog::CREATEPROJEKT(prompter, context, "PASS")) std::exit(1);
    std::unique_ptr<dbf::Table> table;
    bench::check(dbf::Table::open(common::calc::projectTablePath(context, "PASS"), {}, table));
    // The first line gets position 01.01.00010, quantity 1, 30 minutes and material 10, the values
    // that BM_RawMaterialPass enters in its form.
    for (int i = 0; i < kPassLines; ++i) {
      table->appendBlank();
      table->putString("LPOSNR", kDemoPositions[i % 5]);
      table->putNumber("MENGE", 1 + i % 7);
      table->putNumber("AE60", 30);
      table->putNumber("LOHNSTD", 45.74);
      table->putNumber("MAT", 10 + i % 13);
      table->putNumber("MATPROZ", 20);
    }
    bench::check(table->close());
    context.tables.D_Server =
        common::OPEN_SERVER(prompter, context, common::calc::projectTablePath(context, "PASS"));
    if (!common::calc::openCalculationTables(prompter, context)) std::exit(1);
  }
  // D_Server was opened separately by the constructor and gets its own close; the folder goes once
  // the tables are closed.
  ~PassData() {
    common::DATABASECLOSE(context.tables);
    common::CLOSE_SERVER(prompter, context.tables.D_Server);
    fs::remove_all(folder);
  }

  YesPrompter prompter;
  common::NullProgress progress;
  common::Context context;
  fs::path folder;
};

PassData& passData() {
  static PassData instance;
  return instance;
}

// The save with "Rohstoffzuschlag nach Tagesnotiz neu berechnen": every line's material priced afresh from
// its bill, written with its unit price under the file lock.
void BM_RawMaterialPass(benchmark::State& state) {
  PassData& d = passData();
  for (auto _ : state) {
    // Puts every iteration on the first line, the one the form describes.
    d.context.tables.D_Server->goTo(1);
    common::project::LineChangeForm form;
    // The old values and the fields below agree, with decimal commas as typed by the user. The
    // entry thus changes nothing on the line itself, and the raw-material switch is what sets off
    // the pass over the project.
    form.values = {"01.01.00010", "45,74", "20", "1", "30", "10", "", "", "PASS"};
    form.wage = "45,74";
    form.surcharge = "20";
    form.quantity = "1";
    form.minutes = "30";
    form.material = "10";
    form.rawMaterial = true;
    // YesPrompter drops messages, so a save that was refused is noticed through this result.
    if (common::project::saveLineChange(d.prompter, d.context, form) != common::project::SaveResult::Saved) {
      state.SkipWithError("the pass did not save");
    }
  }
  state.SetItemsProcessed(state.iterations() * kPassLines);
}
BENCHMARK(BM_RawMaterialPass)->Unit(benchmark::kMillisecond);

// MAT_FIND in list mode over the same positions, alone.
void BM_ListModeSamePositions(benchmark::State& state) {
  PassData& d = passData();
  // One engine serves all calls, so its construction is not timed; it relies on the calculation
  // tables that PassData keeps open.
  common::calc::STUECKLISTE engine(d.context);
  for (auto _ : state) {
    for (int i = 0; i < kPassLines; ++i) {
      // Fresh options for each call, so nothing set for one position carries over to the next.
      common::calc::MatFindOptions options;
      options.positionNumber = kDemoPositions[i % 5];
      options.listMode = true;
      benchmark::DoNotOptimize(engine.MAT_FIND(d.prompter, options));
    }
  }
  // Counted in the same unit as BM_RawMaterialPass, so the two rates can be compared line for
  // line.
  state.SetItemsProcessed(state.iterations() * kPassLines);
}
BENCHMARK(BM_ListModeSamePositions)->Unit(benchmark::kMillisecond);

}  // namespace
