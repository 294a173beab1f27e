// The semicolon project file of a 10,000-line project: written from the table (DBF2PRJDATEN and one write),
// beside Python's csv module writing the same lines; read back into a new project table, beside the
// parse-only pass of the same reader over the same bytes and beside SQLite storing the lines of the same
// parse into a new table of the project table's fields (one transaction, a prepared statement, default
// journal, synchronous=FULL). Both must store every line, or the run fails.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "bench/sqlite_peer.h"
#include "common/calc/project_transfer.h"
#include "common/catalog/work_tables.h"
#include "common/context.h"
#include "common/project/prj_file.h"
#include "common/project/prj_project.h"
#include "common/project/project_rows.h"
#include "dbf/table.h"

namespace {

namespace fs = std::filesystem;

const int kLines = static_cast<int>(bench::scaled(10000));
constexpr int kHeadRows = 9;  // the project head's rows before the position lines

class YesPrompter final : public bench::NoAnswers {
 public:
  void message(common::MessageKind, const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
  bool question(const std::string&, const std::string&) override { return true; }
};

// The line values as both writers make them.
struct Line {
  int number;
  double lohnstd, matproz, mat, menge, ep;
};
Line lineOf(int i) { return {1000 + i % 8000, 45.74, i % 3 == 0 ? 20.0 : 25.0, 3.5 + i % 300 * 0.1, 1 + i % 17 * 0.5, 20 + i % 500 * 0.37}; }
constexpr const char* kInfo = "Abzweigdose AP mit Einführungen, Leitung bis 5 x 2,5 mm²";

class ProjectFileData {
 public:
  ProjectFileData() : context(prompter, progress) {
    folder = fs::temp_directory_path() / ("qor_project_file_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    context.folders.data = folder;
    context.folders.temp = folder;
    if (!common::catalog::CREATEPROJEKT(prompter, context, "GROSS")) std::exit(1);
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions exclusive;
    exclusive.exclusive = true;
    bench::check(dbf::Table::open(common::calc::projectTablePath(context, "GROSS"), exclusive, table));
    const char* head[] = {"17.12.2026", "QOR-Viewer", "ANSI", "4711", "Bürogebäude", "10000",
                          "Text eins", "Text zwei", "Text drei"};
    for (int k = 1; k <= kHeadRows; ++k) {
      table->appendBlank();
      table->putString("LPOSNR", common::project::headRowNumber(k));
      table->putString("INFO", head[k - 1]);
    }
    for (int i = 0; i < kLines; ++i) {
      const Line l = lineOf(i);
      table->appendBlank();
      table->putString("LPOSNR", "01.02." + std::to_string(l.number));
      table->putString("INFO", kInfo);
      table->putNumber("LOHNSTD", l.lohnstd);
      table->putNumber("MATPROZ", l.matproz);
      table->putNumber("MAT", l.mat);
      table->putNumber("MENGE", l.menge);
      table->putNumber("EP", l.ep);
      table->putNumber("RECNO", i + 1);
    }
    bench::check(table->close());
  }
  ~ProjectFileData() { fs::remove_all(folder); }

  fs::path prj() const { return folder / "Projekt" / "LESEN.PRJ"; }

  YesPrompter prompter;
  common::NullProgress progress;
  common::Context context;
  fs::path folder;
};

ProjectFileData& data() {
  static ProjectFileData instance;
  return instance;
}

// PSHSAVEPROJEKT's .PRJ without the dialogs: the position lines from the shared table, the text, one write.
void BM_WritePrj(benchmark::State& state) {
  ProjectFileData& d = data();
  std::unique_ptr<dbf::Table> table;
  bench::check(dbf::Table::open(common::calc::projectTablePath(d.context, "GROSS"), {}, table));
  const common::Date today = common::Date::fromYmd(2026, 12, 17);
  for (auto _ : state) {
    const common::project::PrjPositions positions =
        common::project::DBF2PRJDATEN(*table, common::project::kPrjFieldNames);
    if (!common::project::writePrjFile(d.prompter, d.context, d.prj(),
                                       common::project::prjTextOf(positions, positions.head, today)))
      std::exit(1);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_WritePrj)->Unit(benchmark::kMillisecond);

// Python's csv module writing the same lines (numbers formatted with decimal comma, cp1252, CR LF); the
// script times itself from the first formatted value to the closed file.
void BM_PythonCsvWriter(benchmark::State& state) {
  ProjectFileData& d = data();
  const fs::path script = d.folder / "write.py";
  std::ofstream(script) << R"(import csv, sys, time
n = int(sys.argv[2])
info = "Abzweigdose AP mit Einführungen, Leitung bis 5 x 2,5 mm²"
def c(v, d): return f"{v:.{d}f}".replace(".", ",")
t = time.perf_counter()
with open(sys.argv[1], "w", encoding="cp1252", newline="") as f:
    w = csv.writer(f, delimiter=";", lineterminator="\r\n", quoting=csv.QUOTE_NONE, escapechar="\\")
    w.writerow("LPOSNR;LOHNSTD;MATPROZ;MAT;MENGE;EP;INFO;PLOHN;PPROZ;RECNO".split(";"))
    w.writerow(["V", "17.12.2026", "QOR-Viewer", "ANSI", "4711", "Bürogebäude", str(n)])
    for text in ("Text eins", "Text zwei", "Text drei"): w.writerow(["T", text, "0"])
    for i in range(n):
        w.writerow(["01.02." + str(1000 + i % 8000), c(45.74, 2), c(20.0 if i % 3 == 0 else 25.0, 2),
                    c(3.5 + i % 300 * 0.1, 4), c(1 + i % 17 * 0.5, 3), c(20 + i % 500 * 0.37, 4), info, "", "",
                    str(i + 1)])
print(time.perf_counter() - t)
)";
  const std::string command = "/usr/bin/python3 " + script.string() + " " + (d.folder / "python.csv").string() + " " +
                              std::to_string(kLines);
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0;
    if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1) std::exit(1);
    pclose(pipe);
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PythonCsvWriter)->UseManualTime()->Unit(benchmark::kMillisecond);

std::string prjBytes() {
  ProjectFileData& d = data();
  if (!fs::exists(d.prj())) {
    std::unique_ptr<dbf::Table> table;
    bench::check(dbf::Table::open(common::calc::projectTablePath(d.context, "GROSS"), {}, table));
    const auto positions = common::project::DBF2PRJDATEN(*table, common::project::kPrjFieldNames);
    common::project::writePrjFile(d.prompter, d.context, d.prj(),
                                  common::project::prjTextOf(positions, positions.head, common::Date()));
  }
  std::ifstream in(d.prj(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The reader's parse of the file's bytes alone.
void BM_ParsePrj(benchmark::State& state) {
  const std::string bytes = prjBytes();
  const bool cancel = false;
  for (auto _ : state) benchmark::DoNotOptimize(common::project::parsePrj(bytes, cancel));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParsePrj)->Unit(benchmark::kMillisecond);

// PROJ_WND:CREATEPROJEKT without the window: read, parse, create the table LESEN.DBF and fill it.
void BM_ReadPrjIntoTable(benchmark::State& state) {
  ProjectFileData& d = data();
  prjBytes();
  common::project::ProjectHead head;
  for (auto _ : state) {
    if (common::project::readPrjProject(d.prompter, d.context, d.folder / "Projekt" / "LESEN", head) != "LESEN")
      std::exit(1);
    state.PauseTiming();
    std::unique_ptr<dbf::Table> table;
    bench::check(dbf::Table::open(d.folder / "Projekt" / "LESEN.DBF", {}, table));
    bench::requireSame("stored lines", static_cast<long long>(table->recordCount()) - kHeadRows, kLines);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadPrjIntoTable)->Unit(benchmark::kMillisecond);

// The file read and parsed, its position lines into a new SQLite table with the project table's fields.
void BM_ReadPrjIntoSqlite(benchmark::State& state) {
  ProjectFileData& d = data();
  prjBytes();
  std::unique_ptr<dbf::Table> like;
  bench::check(dbf::Table::open(common::calc::projectTablePath(d.context, "GROSS"), {}, like));
  const fs::path database = d.folder / "lesen.sqlite";
  const bool cancel = false;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(database);
    state.ResumeTiming();
    std::ifstream in(d.prj(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const common::project::PrjContent content = common::project::parsePrj(bytes, cancel);
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) std::exit(1);
    bench::sql(db, "PRAGMA synchronous=FULL; BEGIN");
    bench::createLike(db, *like, "lesen");
    const long long stored = bench::insertRows(db, *like, "lesen", content.columns, content.positions);
    bench::sql(db, "COMMIT");
    sqlite3_close(db);
    state.PauseTiming();
    bench::requireSame("stored lines", kLines, stored);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadPrjIntoSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
