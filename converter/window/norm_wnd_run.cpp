// NORM_WND: the generation run behind "OK" and the log behind "P&rotokoll zeigen".
#include <QCoreApplication>
#include <filesystem>

#include "common/export/run/generation_log.h"
#include "common/export/run/generation_run.h"
#include "common/programs/outside_programs.h"
#include "common/tables/table_objects.h"
#include "converter/window/norm_wnd.h"
#include "platform/file_lookup.h"

namespace converter {

// What the run does to the window's controls.
class NORM_WND::RunControls final : public common::exports::RunWindow {
 public:
  explicit RunControls(NORM_WND& window) : m_w(window) {}

  // Locks what could start a second action or change the input while pumpEvents lets the window
  // handle events. No counterpart restores the former states; directOutputEnded and runEnded each
  // open their own selection.
  void lockControls() override {
    for (QWidget* control : std::initializer_list<QWidget*>{m_w.m_pshOk, m_w.m_pshDatei, m_w.m_pshProt, m_w.m_pushVk,
                                                            m_w.m_pushProjekt, m_w.m_pshTempProj, m_w.m_pshExt,
                                                            m_w.m_cmb1, m_w.m_dtp1, m_w.m_sle1, m_w.m_chk11,
                                                            m_w.m_chk12}) {
      control->setEnabled(false);
    }
  }
  void RESETALL(bool lPages, bool lTexts, bool lFields) override { m_w.RESETALL(lPages, lTexts, lFields); }
  void showDisplays() override { m_w.showDisplays(); }
  void pumpEvents() override { m_w.pumpEvents(); }
  void enableProjectBox() override { m_w.m_cmb1->setEnabled(true); }
  // Of the locked controls only the folder button is opened again, so the user goes on with step
  // 1, to which m_fi1 belongs.
  void directOutputEnded() override {
    m_w.m_pshDatei->setEnabled(true);
    m_w.m_fi1->show();
    m_w.m_sle1->setFocus();
  }
  void runEnded() override {
    m_w.m_pshProt->setEnabled(true);
    m_w.m_pshDatei->setEnabled(true);
    if (m_w.m_cmb1->currentIndex() >= 0) {
      m_w.m_cmb1->setEnabled(true);
      // Keeps the start number and the displays of the finished run, but disables OK, the header
      // button and the extension button.
      m_w.RESETALL(false, true, false);
    }
    m_w.m_fi1->show();
    m_w.m_chk11->setEnabled(true);
    m_w.m_chk12->setEnabled(true);
    m_w.m_sle1->setFocus();
  }

 private:
  // Not owned: the object lives on the stack of PSHOK, a method of this same window.
  NORM_WND& m_w;
};

namespace {

// The window's progress bar ODCBAR1 as the run's progress.
class BarProgress final : public common::Progress {
 public:
  explicit BarProgress(QProgressBar& bar) : m_bar(bar) {}
  // Counting starts at 1: with a total of 250 the range is 1 to 250 and the bar is full at
  // position 250. A total of 0 leaves 1 as the only legal value, as Qt then drops the maximum.
  void start(long total, const std::string&) override { m_bar.setRange(1, static_cast<int>(total)); }
  void setPosition(long done) override { m_bar.setValue(static_cast<int>(done)); }
  void setText(const std::string&) override {}
  // The bar itself offers no way to stop a run; a wish to close the window is kept in
  // closeAfterRun and looked at in PSHOK.
  bool cancelled() const override { return false; }
  void finish() override {}

 private:
  QProgressBar& m_bar;
};

}  // namespace

void NORM_WND::PSHOK() {
  for (QLabel* arrow : {m_fi1, m_fi2, m_fi3, m_fi5, m_fi6}) arrow->hide();
  RunControls controls(*this);
  BarProgress progress(*m_bar1);
  common::exports::RunSetup setup;
  setup.projectName = m_cmb1->currentText().trimmed().toStdString();
  // The run holds on to nothing beyond this statement: controls, progress and m_state need to live
  // only until AUSFUEHREN returns.
  common::exports::GenerationRun(context().prompter(), context(), m_state, progress, controls, std::move(setup))
      .AUSFUEHREN();
  common::DATABASECLOSE(context().tables, m_state.vergleich, m_state.matfind);
  // The user let the window close during the run.
  if (m_state.closeAfterRun) done(2);
}

void NORM_WND::PSHPROT() {
  // The log is looked for in CPFAD, not in the folder text of the window. Without a log file there
  // the button does nothing.
  const std::filesystem::path log = std::filesystem::path(m_state.CPFAD) / common::exports::kLogFileName;
  if (platform::fileExists(log)) common::CALLEXPLORER(context().prompter(), context(), log.string());
}

}  // namespace converter
