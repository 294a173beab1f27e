// The import dialog as ImportHost, without widgets: options and display fields live in the dialog's state,
// log lines go to the import log NORM_EIN.TXT (Windows-1252, CR LF) and count in field 151, the checks are
// those of header_checks.h. The window derives from it and renders the state on refresh().
// GUI thread only.
#pragma once

#include <filesystem>
#include <string>

#include "common/context.h"
#include "common/files/record_io.h"
#include "common/import/run/import_dialog_state.h"
#include "common/import/run/import_host.h"

namespace common::import {

class DialogImportHost : public ImportHost {
 public:
  DialogImportHost(Context& context, ImportDialogState& state) : m_context(context), m_state(state) {}

  ImportMode mode() const override { return static_cast<ImportMode>(m_state.mode()); }
  std::string supplierText() const override { return m_state.supplierText(); }
  bool ansiFile() const override { return m_state.ticked(117); }
  void setAnsiFile(bool ticked) override { m_state.setTicked(117, ticked); }
  bool characterCheck() const override { return m_state.ticked(118); }
  bool datanormFieldAbort() const override { return m_state.ticked(119); }
  bool linkByVuzeCode() const override { return m_state.ticked(111); }
  std::string vuzeCode() const override { return m_state.vuzeCode; }

  void setRecordText(const std::string& text) override;
  void setLineNumber(long number) override { setFigure(148, number); }
  void setRecordCount(long count) override { setFigure(149, count); }
  void setWritten(long count) override { setFigure(150, count); }
  void setElapsed(const std::string& hhmmss) override;
  void setProgress(int percent) override;
  void setRunning(bool running) override { m_running = running; }
  void processEvents() override {}

  void SCHREIBPROT(const std::string& text, int kind = 1) override;
  bool TB(long line, const std::string& text) override;
  void ZEICHENPRUEF(const std::string& text, long record) override;
  bool PRUEFZV2000(const StringList& fields) override;
  bool PRUEFEV2000(const StringList& fields) override;
  bool PRUEFZVK96(const std::string& header, const std::string& control) override;
  bool PRUEFEVK96(const std::string& header, const std::string& control) override;

  // _LTURN: a reader or import is running.
  bool running() const { return m_running; }
  int progress() const { return m_progress; }

  // The import log: created anew (false after the box of BIN_CREATE), written line by line (false after the
  // box of BIN_W, which sets the cancel flag), closed.
  bool createLog(const std::filesystem::path& file);
  bool writeLog(const std::string& text);
  void closeLog() { m_log.reset(); }
  bool logOpen() const { return m_log != nullptr; }

  Context& context() const { return m_context; }
  ImportDialogState& state() const { return m_state; }

  // Shows the state's fields now (the window renders; a dialog without widgets does nothing).
  virtual void refresh() {}

 private:
  void setFigure(int field, long value);

  Context& m_context;
  ImportDialogState& m_state;
  FileHandle m_log;
  bool m_running = false;
  int m_progress = 0;
};

}  // namespace common::import
