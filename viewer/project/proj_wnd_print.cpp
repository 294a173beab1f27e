// The print group of the project window: the options and their dependencies, saving them, the print
// command with its outputs, the cumulated bill of material and the hand-over to the converter.
#include <QApplication>

#include "common/files/open_file_check.h"
#include "common/project/cumulated_bill.h"
#include "common/project/output_tables.h"
#include "common/project/project_excel.h"
#include "common/project/project_print.h"
#include "common/tables/table_objects.h"
#include "common/texts/text_save.h"
#include "ui/warte_wnd.h"
#include "ui/window_position.h"
#include "viewer/project/proj_wnd.h"
#include "viewer/shell/shell_window.h"
#include "xlauto/open_excel.h"

namespace viewer {
namespace {

const QString kWaitText = QStringLiteral("Rechner arbeitet\r\nbitte warten");

}  // namespace

// The signals chosen here answer to the user alone: clicked and textEdited stay silent when code
// calls setChecked or setText. restorePrintOptions can therefore fill the controls without running
// the dependency rules or enabling PSHSAVE. With toggled or textChanged, loading the options would
// already count as an edit.
void PROJ_WND::connectPrintControls() {
  for (QCheckBox* box : {m_ui.CHK1, m_ui.CHK2, m_ui.CHK7, m_ui.CHK10}) {
    connect(box, &QCheckBox::clicked, this, [this, box] { printOptionClicked(box); });
  }
  for (QRadioButton* radio : {m_ui.RDB1, m_ui.RDB2, m_ui.RDB3, m_ui.RDB4}) {
    connect(radio, &QRadioButton::clicked, this, &PROJ_WND::outputRadioClicked);
  }
  connect(m_ui.SLE3, &QLineEdit::textEdited, this, [this] { m_ui.PSHSAVE->setEnabled(true); });
  connect(m_ui.PSHSAVE, &QPushButton::clicked, this, &PROJ_WND::PSHSAVE);
  connect(m_ui.PSHDRUCK, &QPushButton::clicked, this, &PROJ_WND::PSHDRUCK);
  connect(m_ui.PSHSTCKL, &QPushButton::clicked, this, &PROJ_WND::PSHSTCKL);
  connect(m_ui.PSHNORM, &QPushButton::clicked, this, &PROJ_WND::PSHNORM);
  connect(m_ui.PSHHEAD, &QPushButton::clicked, this, &PROJ_WND::PSHHEAD);
  connect(m_ui.PSHFOOT, &QPushButton::clicked, this, &PROJ_WND::PSHFOOT);
}

// Each call overwrites both ticks: a CHK5 unticked by hand is ticked again by the next click on
// RDB2, and a click on another output clears it.
void PROJ_WND::wordControls(bool on) {
  for (QWidget* control : {static_cast<QWidget*>(m_ui.PSHHEAD), static_cast<QWidget*>(m_ui.PSHFOOT),
                           static_cast<QWidget*>(m_ui.CHK5), static_cast<QWidget*>(m_ui.CHK6)}) {
    control->setEnabled(on);
  }
  m_ui.CHK5->setChecked(on);
  m_ui.CHK6->setChecked(on);
}

void PROJ_WND::restorePrintOptions() {
  const common::project::PrintOptions options = common::project::loadPrintOptions(context());
  m_ui.CHK1->setChecked(options.bill);
  m_ui.CHK2->setChecked(options.prices);
  m_ui.CHK2->setEnabled(options.prices);
  m_ui.CHK3->setChecked(options.calculation);
  m_ui.CHK7->setChecked(options.current);
  // Comes after the stored options are set, so that the switch wins over ticks saved earlier.
  if (!context().switches.billOfMaterial) {
    for (QCheckBox* box : {m_ui.CHK1, m_ui.CHK4, m_ui.CHK7}) {
      box->setChecked(false);
      box->setEnabled(false);
    }
  }
  m_ui.SLE3->setText(QString::fromStdString(options.width));
  m_mode = QString::fromStdString(options.mode);
  QRadioButton* radios[] = {m_ui.RDB1, m_ui.RDB2, m_ui.RDB3, m_ui.RDB4};
  // radioOfMode counts from 1 and the array from 0, so its result must lie between 1 and 4.
  // setChecked emits no clicked, so outputRadioClicked does not run and the Word controls are set
  // by hand below.
  radios[common::project::radioOfMode(options.mode) - 1]->setChecked(true);
  // The suite writes Word documents itself: the Word controls follow the channel.
  wordControls(m_mode == QLatin1String("2"));
}

// The clicked box already has its new state here. Ticks changed in this method do not call it
// again, so a branch has to carry its effect through to the dependent boxes itself.
void PROJ_WND::printOptionClicked(QCheckBox* box) {
  m_ui.PSHSAVE->setEnabled(true);
  const bool bill = m_ui.CHK1->isChecked(), current = m_ui.CHK7->isChecked();
  if (box == m_ui.CHK1) {
    if (bill) {
      // CHK2 and CHK10 open when CHK1 and CHK7 are both ticked. The CHK7 branch makes the matching
      // test, so the order of ticking does not matter.
      if (current) {
        m_ui.CHK2->setEnabled(true);
        m_ui.CHK10->setEnabled(true);
      }
      // Unticking CHK1 disables CHK2 but keeps its tick. When CHK1 is ticked again, a CHK2 still
      // ticked opens CHK3, which comes back unticked.
      if (m_ui.CHK2->isChecked()) m_ui.CHK3->setEnabled(true);
    } else {
      m_ui.CHK2->setEnabled(false);
      m_ui.CHK3->setChecked(false);
      m_ui.CHK3->setEnabled(false);
      m_ui.CHK10->setEnabled(false);
    }
    m_ui.CHK9->setEnabled(bill);
    m_ui.CMB1->setEnabled(bill);
  } else if (box == m_ui.CHK2) {
    if (!m_ui.CHK2->isChecked()) m_ui.CHK3->setChecked(false);
    m_ui.CHK3->setEnabled(m_ui.CHK2->isChecked());
  } else if (box == m_ui.CHK7) {
    if (current) {
      if (bill) {
        for (QCheckBox* dependent : {m_ui.CHK2, m_ui.CHK3, m_ui.CHK10}) dependent->setEnabled(true);
      }
    } else {
      for (QCheckBox* dependent : {m_ui.CHK2, m_ui.CHK3, m_ui.CHK10}) {
        dependent->setEnabled(false);
        dependent->setChecked(false);
      }
      // Unticking CHK10 from code does not reach the CHK10 branch, so the factor text has to be
      // reset here as well.
      m_ui.TXT110->setText(QStringLiteral("1,000"));
    }
  } else if (box == m_ui.CHK10) {
    m_ui.TXT110->setText(m_ui.CHK10->isChecked() ? QString::fromStdString(context().settings.BZFAKT)
                                                  : QStringLiteral("1,000"));
  }
}

void PROJ_WND::outputRadioClicked() {
  const QRadioButton* radios[] = {m_ui.RDB1, m_ui.RDB2, m_ui.RDB3, m_ui.RDB4};
  for (int i = 0; i < 4; ++i) {
    // RDB3 has index 2 and gives mode "3". PSHSAVE stores this number and restorePrintOptions
    // turns it back into a radio button.
    if (radios[i]->isChecked()) m_mode = QString::number(i + 1);
  }
  wordControls(m_ui.RDB2->isChecked());
}

void PROJ_WND::PSHSAVE() {
  m_ui.PSHSAVE->setEnabled(false);
  // The braces fill PrintOptions by position: bill, prices, calculation, current, width, mode. The
  // first four are all bool, so a swapped pair would compile and save the wrong option.
  common::project::savePrintOptions(
      context(), {m_ui.CHK1->isChecked(), m_ui.CHK2->isChecked(), m_ui.CHK3->isChecked(), m_ui.CHK7->isChecked(),
                  m_ui.SLE3->text().toStdString(), m_mode.toStdString()});
}

// Takes the ticks as they stand, enabled or not. After CHK1 is unticked, a CHK2 that kept its tick
// still arrives as prices = true beside bill = false.
common::project::OutputOptions PROJ_WND::outputOptions() const {
  common::project::OutputOptions options;
  options.current = m_ui.CHK7->isChecked();
  options.shares = m_ui.CHK4->isChecked();
  options.bill = m_ui.CHK1->isChecked();
  options.prices = m_ui.CHK2->isChecked();
  options.calculation = m_ui.CHK3->isChecked();
  options.listPrice = m_ui.CHK9->isChecked();
  options.supplier = m_ui.CMB1->currentText().toStdString();
  options.factor = m_ui.TXT110->text().toStdString();
  // " 80 " gives 80; an empty text or one that is not a whole number gives 0.
  options.width = m_ui.SLE3->text().trimmed().toInt();
  options.header = m_ui.CHK5->isChecked();
  options.footer = m_ui.CHK6->isChecked();
  return options;
}

// The callback lets a long output keep the windows painted. It also delivers clicks and key
// presses, so other handlers can run while an output is under way.
common::project::OutputRun PROJ_WND::outputRun() const {
  return {currentProject().toStdString(), common::texts::localNow(), [] { QApplication::processEvents(); }};
}

bool PROJ_WND::OPENDATABASES() { return common::project::OPENDATABASES(context().prompter(), context()); }

// True means that the run got past opening the tables, not that a document was written: the three
// output methods return nothing.
bool PROJ_WND::PSHDRUCK() {
  RESETBUTTON(true);
  if ((m_ui.CHK7->isChecked() || m_ui.CHK1->isChecked()) && !OPENDATABASES()) return false;
  ui::WARTE_WND wait(this, kWaitText);
  wait.Show();
  // Paints the wait window now, before the output occupies the GUI thread.
  QApplication::processEvents();
  QRadioButton* radios[] = {m_ui.RDB1, m_ui.RDB2, m_ui.RDB3, m_ui.RDB4};
  for (int i = 0; i < 4; ++i) {
    if (!radios[i]->isChecked()) continue;
    // The selection may come from restorePrintOptions and not from a click, so the mode is taken
    // again from the button in use.
    m_mode = QString::number(i + 1);
    if (radios[i] == m_ui.RDB3) {
      DRUCKCSV();
    } else if (radios[i] == m_ui.RDB4) {
      DRUCKEXCEL(true);
    } else {
      // RDB1 and RDB2 share this method; the flag is true for RDB2.
      DRUCKWORD(radios[i] == m_ui.RDB2);
    }
    break;
  }
  wait.EndDialog();
  RESETBUTTON(false);
  return true;
}

void PROJ_WND::DRUCKWORD(bool word) {
  dbf::Table* table = project();
  if (!table) return;
  common::Context& c = context();
  // The flag and the silenced list frame the whole output call and are undone in reverse order.
  // DRUCKCSV, DRUCKEXCEL and PSHSTCKL keep the same frame; a return added inside it would leave
  // the list silent.
  m_outputRunning = true;
  m_lines.suspendNotify();
  common::SystemOpenFileProbe probe;
  common::project::DRUCKWORD(c.prompter(), c, *table, outputOptions(), outputRun(), word, probe);
  m_lines.resumeNotify();
  m_outputRunning = false;
}

void PROJ_WND::PSHHEAD() { common::project::openPrintBlock(context().prompter(), context(), "HEADER.RTF"); }

void PROJ_WND::PSHFOOT() { common::project::openPrintBlock(context().prompter(), context(), "FOOT.RTF"); }

void PROJ_WND::DRUCKCSV() {
  dbf::Table* table = project();
  if (!table) return;
  common::Context& c = context();
  // The head kept in memory is dropped before the output; PSHPRJKOPF reads it anew from the table
  // when it is next needed there.
  m_head.clear();
  m_outputRunning = true;
  m_lines.suspendNotify();
  common::SystemOpenFileProbe probe;
  common::project::DRUCKCSV(c.prompter(), c, *table, outputOptions(), outputRun(), probe);
  m_lines.resumeNotify();
  m_outputRunning = false;
}

void PROJ_WND::DRUCKEXCEL(bool run) {
  dbf::Table* table = project();
  if (!run || !table) return;
  common::Context& c = context();
  // Excel is opened before the list is silenced, so giving up here has nothing to undo.
  std::unique_ptr<xlauto::VBA_Excel> sheet = xlauto::OpenExcel(c.prompter(), "");
  if (!sheet) return;
  QApplication::processEvents();
  m_outputRunning = true;
  m_lines.suspendNotify();
  const bool done = common::project::writeProjectSheet(c.prompter(), c, *table, outputOptions(), outputRun(), *sheet);
  m_lines.resumeNotify();
  m_outputRunning = false;
  // The sheet is saved after the list has been released, and not at all if writing it failed. The
  // pointer gives the Excel object up when the method ends.
  if (done) common::project::saveProjectSheet(c.prompter(), c, currentProject().toStdString(), *sheet);
}

bool PROJ_WND::PSHSTCKL() {
  dbf::Table* table = project();
  // Tested before RESETBUTTON and the wait window, so a missing project changes nothing on screen.
  if (!table) return false;
  common::Context& c = context();
  RESETBUTTON(true);
  ui::WARTE_WND wait(this, kWaitText);
  wait.Show();
  QApplication::processEvents();
  m_outputRunning = true;
  m_lines.suspendNotify();
  common::SystemOpenFileProbe probe;
  const bool done = common::project::PSHSTCKL(c.prompter(), c, *table, outputOptions(), outputRun(), probe);
  m_lines.resumeNotify();
  m_outputRunning = false;
  wait.EndDialog();
  if (done) RESETBUTTON(false);
  return done;
}

// Under another kind of shell the cast gives null and the command is skipped, but the tables are
// closed and the window goes all the same. The command is sent first, while this window is still
// open to find its shell.
void PROJ_WND::PSHNORM() {
  if (auto* shell = dynamic_cast<STANDARDSHELLWINDOW*>(ui::GETSHELL(this))) shell->runCommand(QStringLiteral("RAVAVEZUR"));
  common::DATABASECLOSE(context().tables);
  close();
}

}  // namespace viewer
