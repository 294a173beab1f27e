// The project outputs on a project of 2,000 lines over a generated catalogue (8 bill lines per position,
// 1,000,000 articles, common/demo/generated_catalogue.h): the project CSV without bill rows beside Python's
// csv module writing the same rows; the CSV with bill rows and prices and the cumulated bill of material
// beside the bare list-mode evaluation of the same positions; the Word print with bills beside python-docx
// writing the same paragraphs, runs and tab stops; the Excel sheet with bills beside openpyxl writing the
// same cells with the same formats. QOR_OUTPUT_BENCH_ARTICLES changes the size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_folders.h"
#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/calc/project_transfer.h"
#include "common/catalog/work_tables.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/files/open_file_check.h"
#include "common/programs/launcher.h"
#include "common/project/cumulated_bill.h"
#include "common/project/print_options.h"
#include "common/office/docx_writer.h"
#include "common/project/project_csv.h"
#include "common/project/project_excel.h"
#include "common/project/project_print.h"
#include "common/project/project_rows.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "dbf/table.h"
#include "xlauto/open_excel.h"

namespace {
namespace fs = std::filesystem;

const int kLines = static_cast<int>(bench::scaled(2000));
constexpr const char* kProject = "GROSS";

struct NoOpenFiles final : common::OpenFileProbe {
  platform::OpenFileSearch search(const fs::path&) override { return {}; }
  void tone(int, int) override {}
};

// The outputs open their file when done; here that succeeds and does nothing.
struct NoDesktop final : common::Launcher {
  bool openLink(const std::string&) override { return true; }
  bool openLocal(const fs::path&) override { return true; }
  int startProgram(const fs::path&, const std::vector<std::string>&, const fs::path&) override { return 0; }
};

// The catalogue with its tables open as the project window has them, and the project of the first 2,000
// positions open in D_Server.
struct Catalogue {
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  NoDesktop desktop;
  fs::path dir;
  std::vector<std::string> numbers;

  Catalogue() {
    context.setLauncher(desktop);
    dir = bench::catalogueFolders(context, "qor-output-bench");
    context.folders.program = dir / "programm/";
    fs::create_directories(context.folders.program);
    std::string error;
    if (!common::DocxWriter::write(common::DocxDocument::blank(), context.folders.program / "Start.DOTX", error)) {
      std::abort();
    }
    common::demo::GeneratedCatalogueSize size;
    size.articles = bench::sizeFromEnvironment("QOR_OUTPUT_BENCH_ARTICLES", size.articles);
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
    common::GlobalSettings& s = context.settings;
    s.Waehrung = "EUR";
    s.Nachkomma = 2;
    s.MWST = "19.0";
    s.PK1 = "30";
    s.LOHN1 = "45,74";
    s.ZU1 = "20";
    s.TRohNotiz = "512,30;230;500;90";
    s.word = {"DOCX", "ARIAL", "10", "15", "15", "20", "15", "40"};
    context.switches.preText = true;
    if (!common::calc::openCalculationTables(prompter, context)) std::abort();
    context.tables.VT_Server = common::OPEN_SERVER(prompter, context, context.folders.data / "VORTEXT.DBF");
    if (!common::SERVER_OK(context.tables.VT_Server) ||
        !common::openIndex(prompter, *context.tables.VT_Server, "INVOR", true)) {
      std::abort();
    }
    writeProject();
    context.tables.D_Server =
        common::OPEN_SERVER(prompter, context, common::calc::projectTablePath(context, kProject));
    if (!common::SERVER_OK(context.tables.D_Server)) std::abort();
  }
  ~Catalogue() {
    common::DATABASECLOSE(context.tables);
    fs::remove_all(dir);
  }

  void writeProject() {
    if (!common::catalog::CREATEPROJEKT(prompter, context, kProject)) std::abort();
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions exclusive;
    exclusive.exclusive = true;
    bench::check(dbf::Table::open(common::calc::projectTablePath(context, kProject), exclusive, table));
    for (int k = 1; k <= 6; ++k) {
      table->appendBlank();
      table->putString("LPOSNR", common::project::headRowNumber(k));
      table->putString("INFO", "Kopf");
    }
    dbf::Table& catalogue = *context.tables.H_Server;
    catalogue.goTop();
    for (int i = 0; i < kLines && !catalogue.eof(); ++i, catalogue.skip(1)) {
      numbers.push_back(common::alltrim(common::fieldText(catalogue, "LPOSNR")));
      table->appendBlank();
      table->putString("LPOSNR", numbers.back());
      table->putString("INFO", common::fieldText(catalogue, "INFO"));
      table->putNumber("MENGE", 1 + i % 17 * 0.5);
      table->putNumber("AE60", 10 + i % 90 * 0.25);
      table->putNumber("LOHNSTD", 45.74);
      table->putNumber("MAT", 3.5 + i % 300 * 0.1);
      table->putNumber("MATPROZ", i % 3 == 0 ? 20.0 : 25.0);
      table->putNumber("EP", 20 + i % 500 * 0.37);
    }
    catalogue.goTop();
    bench::check(table->close());
  }

  fs::path csvFile() const { return outputFile(".CSV"); }
  fs::path outputFile(const std::string& extension) const {
    return context.folders.data / "Projekt" / (std::string(kProject) + extension);
  }
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

common::project::OutputRun outputRun() {
  common::project::OutputRun run;
  run.projectName = kProject;
  run.now = {.tm_sec = 3, .tm_min = 5, .tm_hour = 9, .tm_mday = 17, .tm_mon = 11, .tm_year = 126};
  return run;
}

common::project::OutputOptions csvOptions(bool bill) {
  common::project::OutputOptions options;
  options.current = false;
  options.calculation = false;
  options.bill = bill;
  options.prices = bill;
  return options;
}

// Each output written once into its file; the Python peers write their own input with these before their
// time starts, so every benchmark runs alone, in any order.
void writeCsv(Catalogue& c, bool bill) {
  NoOpenFiles probe;
  common::project::DRUCKCSV(c.prompter, c.context, *c.context.tables.D_Server, csvOptions(bill), outputRun(), probe);
}

common::project::OutputOptions wordOptions() {
  common::project::OutputOptions options = csvOptions(true);
  options.calculation = true;
  return options;
}

void writeWord(Catalogue& c) {
  NoOpenFiles probe;
  fs::remove(c.outputFile(".DOCX"));
  common::project::DRUCKWORD(c.prompter, c.context, *c.context.tables.D_Server, wordOptions(), outputRun(), true,
                             probe);
}

bool writeExcel(Catalogue& c) {
  fs::remove(c.outputFile(".xlsx"));
  std::unique_ptr<xlauto::VBA_Excel> sheet = xlauto::OpenExcel(c.prompter, "");
  return common::project::writeProjectSheet(c.prompter, c.context, *c.context.tables.D_Server, csvOptions(true),
                                            outputRun(), *sheet) &&
         !common::project::saveProjectSheet(c.prompter, c.context, kProject, *sheet).empty();
}

// The output just written, copied to a file of the peer's own.
fs::path peerInput(Catalogue& c, const std::string& extension, const std::string& name) {
  const fs::path copy = c.dir / name;
  fs::copy_file(c.outputFile(extension), copy, fs::copy_options::overwrite_existing);
  return copy;
}

void BM_ProjectCsv(benchmark::State& state) {
  Catalogue& c = catalogue();
  for (auto _ : state) writeCsv(c, false);
  state.counters["bytes"] = static_cast<double>(fs::file_size(c.csvFile()));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ProjectCsv)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// Runs a script that times its own writes and prints the seconds of its fastest round, optionally followed
// by the CPU seconds of that round (counter "cpu_ms").
void timePython(benchmark::State& state, const fs::path& script, const std::string& arguments) {
  const std::string command = "/usr/bin/python3 " + script.string() + " " + arguments;
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = -1, cpu = -1;
    if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1) state.SkipWithError("python3 failed");
    if (pipe && std::fscanf(pipe, "%lf", &cpu) == 1) state.counters["cpu_ms"] = cpu * 1000;
    if (pipe) pclose(pipe);
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

// Python's csv module writing the rows of the project CSV (written and read back first, outside its time):
// the script times its own writes and prints the seconds of the fastest of five, wall and CPU (counter cpu_ms).
void BM_ProjectCsv_Python(benchmark::State& state) {
  Catalogue& c = catalogue();
  writeCsv(c, false);
  const fs::path copy = peerInput(c, ".CSV", "rows.csv");
  const fs::path script = c.dir / "write_rows.py";
  std::ofstream(script) << "import csv, sys, time\n"
                           "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                           "    rows = list(csv.reader(f, delimiter=';'))\n"
                           "best = cpu = None\n"
                           "for _ in range(5):\n"
                           "    start, startCpu = time.perf_counter(), time.process_time()\n"
                           "    with open(sys.argv[2], 'w', newline='', encoding='cp1252') as out:\n"
                           "        csv.writer(out, delimiter=';', lineterminator='\\r\\n').writerows(rows)\n"
                           "    elapsed, used = time.perf_counter() - start, time.process_time() - startCpu\n"
                           "    best = elapsed if best is None else min(best, elapsed)\n"
                           "    cpu = used if cpu is None else min(cpu, used)\n"
                           "print(best, cpu)\n";
  timePython(state, script, copy.string() + " " + (c.dir / "python.csv").string());
}
BENCHMARK(BM_ProjectCsv_Python)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::iterations(1));

void BM_ProjectCsvWithBill(benchmark::State& state) {
  Catalogue& c = catalogue();
  for (auto _ : state) writeCsv(c, true);
  state.counters["bytes"] = static_cast<double>(fs::file_size(c.csvFile()));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ProjectCsvWithBill)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

void BM_CumulatedBill(benchmark::State& state) {
  Catalogue& c = catalogue();
  NoOpenFiles probe;
  for (auto _ : state) {
    if (!common::project::PSHSTCKL(c.prompter, c.context, *c.context.tables.D_Server, csvOptions(true), outputRun(),
                                   probe)) {
      state.SkipWithError("the tables did not open");
    }
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CumulatedBill)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// The Word print with bills, prices and calculation (113 unticked) to a .docx, saved and "opened".
void BM_ProjectWord(benchmark::State& state) {
  Catalogue& c = catalogue();
  for (auto _ : state) writeWord(c);
  state.counters["bytes"] = static_cast<double>(fs::file_size(c.outputFile(".DOCX")));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ProjectWord)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// python-docx writing the paragraphs of the Word print (written and read back first, outside its time),
// each with its tab stops and its runs with their bold and italic, and saving; fastest of three.
void BM_ProjectWord_Python(benchmark::State& state) {
  Catalogue& c = catalogue();
  writeWord(c);
  const fs::path input = peerInput(c, ".DOCX", "input.docx");
  const fs::path script = c.dir / "write_docx.py";
  std::ofstream(script) << "import sys, time, docx\n"
                           "from docx.shared import Twips\n"
                           "from docx.enum.text import WD_TAB_ALIGNMENT\n"
                           "source = docx.Document(sys.argv[1])\n"
                           "paragraphs = [([(t.position.twips, int(t.alignment)) for t in p.paragraph_format.tab_stops],\n"
                           "               [(r.text, bool(r.bold), bool(r.italic)) for r in p.runs])\n"
                           "              for p in source.paragraphs]\n"
                           "align = {0: WD_TAB_ALIGNMENT.LEFT, 3: WD_TAB_ALIGNMENT.DECIMAL}\n"
                           "best = None\n"
                           "best_cpu = None\n"
                           "for _ in range(3):\n"
                           "    start = time.perf_counter()\n"
                           "    start_cpu = time.process_time()\n"
                           "    d = docx.Document()\n"
                           "    for tabs, runs in paragraphs:\n"
                           "        p = d.add_paragraph()\n"
                           "        for position, alignment in tabs:\n"
                           "            p.paragraph_format.tab_stops.add_tab_stop(Twips(position), align[alignment])\n"
                           "        for text, bold, italic in runs:\n"
                           "            r = p.add_run(text)\n"
                           "            r.bold = bold or None\n"
                           "            r.italic = italic or None\n"
                           "    d.save(sys.argv[2])\n"
                           "    elapsed = time.perf_counter() - start\n"
                           "    cpu = time.process_time() - start_cpu\n"
                           "    best, best_cpu = (elapsed, cpu) if best is None or elapsed < best else (best, best_cpu)\n"
                           "print(best, best_cpu)\n";
  timePython(state, script, input.string() + " " + (c.dir / "python.docx").string());
}
BENCHMARK(BM_ProjectWord_Python)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::iterations(1));

// The Excel sheet with 8 bill rows per line (115 and 116 ticked, 113 unticked): run and write.
void BM_ProjectExcel(benchmark::State& state) {
  Catalogue& c = catalogue();
  for (auto _ : state) {
    if (!writeExcel(c)) state.SkipWithError("the sheet was not written");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(c.outputFile(".xlsx")));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ProjectExcel)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// openpyxl writing the cells of the project sheet (written and read back first, outside its time) with their
// values or formulas, number formats, bold and fills, and the column widths, and saving; fastest of three.
void BM_ProjectExcel_Python(benchmark::State& state) {
  Catalogue& c = catalogue();
  if (!writeExcel(c)) std::exit(1);
  const fs::path input = peerInput(c, ".xlsx", "input.xlsx");
  const fs::path script = c.dir / "write_xlsx.py";
  std::ofstream(script) << "import sys, time, openpyxl\n"
                           "from openpyxl.styles import Font, PatternFill\n"
                           "source = openpyxl.load_workbook(sys.argv[1]).active\n"
                           "cells = [(x.row, x.column, x.value, x.number_format, bool(x.font.bold),\n"
                           "          x.fill.fgColor.rgb if x.fill.fill_type == 'solid' else None)\n"
                           "         for row in source.iter_rows() for x in row if x.value is not None or x.fill.fill_type]\n"
                           "widths = {k: d.width for k, d in source.column_dimensions.items()}\n"
                           "bold = Font(bold=True)\n"
                           "fills = {}\n"
                           "best = None\n"
                           "best_cpu = None\n"
                           "for _ in range(3):\n"
                           "    start = time.perf_counter()\n"
                           "    start_cpu = time.process_time()\n"
                           "    book = openpyxl.Workbook()\n"
                           "    sheet = book.active\n"
                           "    for row, column, value, number_format, is_bold, fill in cells:\n"
                           "        cell = sheet.cell(row=row, column=column, value=value)\n"
                           "        cell.number_format = number_format\n"
                           "        if is_bold: cell.font = bold\n"
                           "        if fill:\n"
                           "            cell.fill = fills.setdefault(fill, PatternFill('solid', fgColor=fill))\n"
                           "    for key, width in widths.items(): sheet.column_dimensions[key].width = width\n"
                           "    book.save(sys.argv[2])\n"
                           "    elapsed = time.perf_counter() - start\n"
                           "    cpu = time.process_time() - start_cpu\n"
                           "    best, best_cpu = (elapsed, cpu) if best is None or elapsed < best else (best, best_cpu)\n"
                           "print(best, best_cpu)\n";
  timePython(state, script, input.string() + " " + (c.dir / "python.xlsx").string());
}
BENCHMARK(BM_ProjectExcel_Python)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::iterations(1));

// The bare evaluation both outputs with bills make: MAT_FIND in list mode for every project position.
void BM_ListModeOfProjectPositions(benchmark::State& state) {
  Catalogue& c = catalogue();
  common::calc::STUECKLISTE engine(c.context);
  double total = 0;
  for (auto _ : state) {
    for (const std::string& number : c.numbers) {
      common::calc::MatFindOptions options;
      options.positionNumber = number;
      options.listMode = true;
      options.factor = "1,000";
      for (const auto& row : engine.MAT_FIND(c.prompter, options).rows) total += row.price;
    }
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ListModeOfProjectPositions)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

}  // namespace
