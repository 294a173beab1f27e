// AUSFUEHREN, the converter's generation run: the chosen project of the catalogue written in the format and
// variant of the window's format pages into the target folder, under the names the window built. It opens
// the catalogue tables, prepares the work tables, checks the project, creates the log PROTOKOL.TXT and the
// output files of the checked slots, walks the project rows (the shared walk, common/tables/record_walk.h)
// sending the header once before the first position and each position to the format's writer
// (common/export/run/export_writer.h), finishes the files with their closing records, writes the secondary files
// from the article pool and ends with a summary box. The CSV and article pages hand over to their direct
// output instead.
//
// Dispatch (with "mit Stückliste" = box 1; files k exist when their check mark, box k + 1, is set):
//   2000 A      files 1, 4, 5; mode 1 on file 1 per row; file 1 ends with 0x1A and gets "Satzarten" at byte 17;
//               after the loop, with a non-empty pool: mode 3 on file 4 (box 16 only, then 0x1A and "C" at byte 17),
//               mode 2 on file 5; file 5 gets "Satzarten Artikel" at byte 17 and 0x1A
//   01/96, 10/94 files 1 to 5; modes 1 (file 1) and 2 (file 2) per row; after the loop 3, 4, 5; 0x1A on each
//   1987        file 1 (and 5 when named); mode 1 per row; nothing after the loop
//   DATANORM 4  files 1, 2, 3, 5; modes 1 and 2 per row; after the loop 3 and 5
//   GAEB        file 1; mode 1 per row (GAEB 2000 with the row number); writeClosing after the loop
// A format whose writer is not registered is told "noch nicht verfügbar" before anything happens, and a run
// without any output file chosen is told so before anything happens.
// A run that stops early (the user's cancel, a "Ja" to a question, a failed write) writes nothing more: no end
// byte, closing record or secondary file, so that a reader sees the files cut; the summary counts the
// positions written into file 1, names a file error as the cause when there was one, and lists the files
// that were not finished. Every output file and the log still open when the run ends are put on the disk and
// closed, and every end of the run gives the window back. GUI thread only.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "common/context.h"
#include "common/export/run/bill_collection.h"
#include "common/export/run/converter_state.h"
#include "common/export/run/export_writer.h"
#include "common/export/run/generation_log.h"
#include "common/export/run/run_progress.h"
#include "common/files/record_io.h"
#include "common/progress.h"
#include "common/prompter.h"

namespace common::exports {

// What the run does to the window's controls; the texts it shows are state.displays.
class RunWindow {
 public:
  virtual ~RunWindow() = default;
  // The buttons and fields that could change the run disabled; "Beenden" stays enabled.
  virtual void lockControls() = 0;
  virtual void RESETALL(bool lPages, bool lTexts, bool lFields) = 0;
  // state.displays shown again.
  virtual void showDisplays() = 0;
  // Pending window events run ("Beenden" raises the cancel flag).
  virtual void pumpEvents() = 0;
  // After the length check and a failed sort: the project box enabled again.
  virtual void enableProjectBox() = 0;
  // The end of a direct output: "Datei" enabled, the arrow at the target folder, the focus on the start number.
  virtual void directOutputEnded() = 0;
  // Every end of a run with files, the early ones too: "P&rotokoll zeigen" and "Datei" enabled; with a
  // current project the project box enabled and RESETALL(false, true, false); the arrow at the target
  // folder; ODCCHK11 and ODCCHK12 enabled; the focus on the start number.
  virtual void runEnded() = 0;
};

// The choices of a run that are not window state.
struct RunSetup {
  std::string projectName;  // the trimmed text of the project box
  std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
  // The clock of the turns of the window's events.
  RunProgress::Clock steadyClock = [] { return std::chrono::steady_clock::now(); };
  std::function<std::unique_ptr<ExportWriter>(ExportFormat, ExportRun&)> makeWriter = makeExportWriter;
  std::function<std::unique_ptr<DirectOutput>(ExportFormat, ExportRun&)> makeDirectOutput =
      common::exports::makeDirectOutput;
};

class GenerationRun {
 public:
  GenerationRun(Prompter& owner, Context& context, ConverterState& state, Progress& progress, RunWindow& window,
                RunSetup setup);

  // The run; everything it has to report it reports itself.
  void AUSFUEHREN();

 private:
  bool anyOutputChosen() const;
  bool prepare();
  bool createFiles();
  void walkRows();
  void closePositions();
  void writeSecondaryFiles();
  // The writer's mode into the file of slot, its article and reference lookups under read scopes that a
  // question gives up.
  bool writeFromPool(int mode, int slot);
  void finish();
  // The run's cause of its end, the positions written and the files that were not finished.
  std::string summaryText() const;
  // Ends the run early: the open files and the log closed, the window given back, LTURN off.
  void end();

  bool createSlot(int slot, bool logged);
  bool bill() const { return m_state.checkBox(1); }
  bool option(int slot) const { return m_state.checkBox(slot + 1); }
  platform::RecordFile* file(int slot) const { return m_files[slot - 1].get(); }
  // True while the file of slot is open, no write into it failed and the run was not cancelled: only then
  // does it get its closing records.
  bool mayFinish(int slot) const;
  // Appends 0x1A; false after a failed write, which has been told and set the cancel flag.
  bool endByte(int slot);
  // The end byte when the file may be finished, which makes it complete; then the file closed.
  void finishWithEndByte(int slot);
  // A file without closing records complete when it may be finished; then closed.
  void completeSlot(int slot);
  // Writes text, trimmed and padded or cut to 10 characters, at byte 17 of the file; false after a failed write.
  bool patchKinds(int slot, const std::string& text);
  // Puts the file on the disk and closes it; a failed write or close marks the run's files failed.
  void closeSlot(int slot);
  void info(const std::string& text);
  void logPosition(const std::string& what);

  Prompter& m_owner;
  Context& m_context;
  ConverterState& m_state;
  Progress& m_progress;
  RunWindow& m_window;
  RunSetup m_setup;
  GenerationLog m_log;
  BillCollection m_bill;
  ExportRun m_run;
  ExportFormat m_format = ExportFormat::None;
  std::unique_ptr<ExportWriter> m_writer;

  RunProgress m_runProgress;

  struct Slot {
    bool created = false;
    bool complete = false;  // closed with its closing records after a write that did not fail
  };
  std::array<FileHandle, kOutputSlots> m_files;
  std::array<Slot, kOutputSlots> m_slots{};
  bool m_fileFailed = false;  // a write or the closing of an output file failed
  std::string m_folder;
  std::uint32_t m_rowCount = 0;
  std::uint32_t m_rowsWalked = 0;
  std::uint32_t m_written = 0;  // positions written into file 1
  std::uint32_t m_headRows = 0;
  bool m_headerWritten = false;
};

}  // namespace common::exports
