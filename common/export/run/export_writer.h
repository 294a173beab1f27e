// The record writers of the converter's generation run (its SCHREIBSATZ... methods and the direct outputs of
// the CSV and article pages) and the one place where each format registers its writer.
//
// The run (GenerationRun, common/export/run/generation_run.h) creates the output files and the log, sends the
// header records, walks the project rows and calls the writer of the chosen format:
//   write(1, file 1) for every position row (01/96, 10/94 and DATANORM 4 with "mit Stückliste" then also
//   write(2, file 2)); after the loop, with "mit Stückliste", the secondary files from the article pool:
//   2000 A write(3, file 4) (references, only with "Referenz- und Artikelstamm generieren") and write(2, file 5)
//   (articles); 01/96 and 10/94 write(3, file 3), write(4, file 4), write(5, file 5); DATANORM 4 write(3, file
//   3), write(5, file 5). GAEB formats: writeClosing(file 1) once after the loop. CSV and article pages: only
//   output(), instead of everything else.
// A record writer opens and closes no file: it writes whole records through BIN_W (common/files/record_io.h)
// into the file it is given, encoded as its format says (state.LASCII: code page 850, else Windows-1252).
// It returns false when a record could not be built or written (BIN_W has then told the user and set the
// cancel flag); the run logs the failure. The end byte 0x1A and the record-kind patches of the 2000 files
// belong to the run. Incomplete data go to run.log.SCHREIBPROTOKOLL(title, text), which asks the user
// whether to stop; the run tests the cancel flag before the next row, a writer's own loops test it too and
// let the window's events run (run.letEventsRun, or the context's progress texts, which the run shows).
//
// Registering a writer: one line in makeExportWriter (common/export/run/export_writers.cpp). A format without a
// writer there is told "noch nicht verfügbar" by the run before any file is created.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "common/context.h"
#include "common/export/run/bill_collection.h"
#include "common/export/run/converter_state.h"
#include "common/export/run/generation_log.h"
#include "common/prompter.h"
#include "platform/record_file.h"

namespace common::exports {

// The formats of the window's pages and variants (page, pressed variant button).
enum class ExportFormat {
  None,          // no variant pressed: the run walks the rows and writes nothing
  Zvehnorm2000,  // RIRE-ELDANORM page, variant 1: 2000 A
  Norm0196,      // variant 2: 01/96
  Zvehnorm1094,  // variant 3: 10/94 with ELDANORM 05/90
  Qor87,         // variant 4: 1987
  Datanorm4,     // DATANORM page, variant 1
  Gaeb90,        // GAEB page, variants 6 to 9
  Gaeb2000,      // variants 11 to 14
  GaebXml,       // variants 21 to 24
  CsvPositions,  // CSV page, variant 1 (DRUCKCSV); the formats from here on are direct outputs
  CsvSearchTree,       // variant 2 (DRUCKCSV_SUCHBAUM)
  DatwrgSearchTree,    // variant 3 (DRUCK_DATWRG_SUCHBAUM)
  ArticleList,         // article page, variants 1 and 2 (DRUCK_ARTIKEL)
  Datpreis,            // variant 3 (DRUCK_DATPREIS)
  Datwrg,              // variant 4 (DRUCK_DATWRG)
};

// The format the window's state chose: its page and the first pressed variant that names one.
ExportFormat chosenFormat(const ConverterState& state);
// True for the CSV and article outputs, which create their own files.
bool isDirectOutput(ExportFormat format);

// What a writer reaches of its run. The run owns it and keeps it for the whole run.
struct ExportRun {
  Prompter& owner;
  // The catalogue tables of OPENDATABASES (H_Server in order INPOS) and the project table D_Server, which
  // stands on the row to write during write(1, ...); the settings; the cancel flag.
  Context& context;
  ConverterState& state;  // the window's choices and counters: options, AVK, LASCII, CVTEXT, CPOSNR, NTURN, ...
  BillCollection& bill;   // MAT_FIND and ELDA_FIND of the run, reporting into the log
  GenerationLog& log;
  std::uint32_t row = 0;  // the number of the project row being written (GAEB 2000)
  // Lets the window's events run (at most every 100 ms, so a loop calls it for every record); the run sets it.
  std::function<void()> letEventsRun = [] {};
  std::uint32_t articlesWritten = 0;  // 2000 A: the articles the last article mode wrote
};

class ExportWriter {
 public:
  virtual ~ExportWriter() = default;
  // Writes the records of the mode into file (null when its slot was not created); true when written.
  virtual bool write(int mode, platform::RecordFile* file) = 0;
  // GAEB: the closing records of file 1 (GAEB 90 end record, GAEB 2000 end blocks, DA XML closing tags);
  // rowsWalked is the number of project rows the loop walked. False when the write failed: the run ends at
  // once. Not called for the other formats.
  virtual bool writeClosing(platform::RecordFile& /*file*/, std::uint32_t /*rowsWalked*/) { return true; }
  // GAEB with "Projekt sortieren und kumulieren" (SORT2GAEB): replaces the project table of the run by its
  // sorted and cumulated copy; false when that copy cannot be opened.
  virtual bool sortProject() { return true; }
};

// A direct output (CSV and article pages): creates, writes and closes its own file in the target folder and
// reports its own failures.
class DirectOutput {
 public:
  virtual ~DirectOutput() = default;
  virtual void output() = 0;
};

// The writer of a record format, or null while it has not been built. run outlives the writer.
std::unique_ptr<ExportWriter> makeExportWriter(ExportFormat format, ExportRun& run);
// The direct output of a format, or null while it has not been built.
std::unique_ptr<DirectOutput> makeDirectOutput(ExportFormat format, ExportRun& run);

}  // namespace common::exports
