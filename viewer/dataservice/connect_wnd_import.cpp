// The converter window's import runs: the window's boxes and fields handed to the Qt-free runs.
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QClipboard>

#include "common/dataservice/import/article_master_run.h"
#include "common/dataservice/import/service_import.h"
#include "common/edition/edition_period.h"
#include "common/programs/outside_programs.h"
#include "common/programs/shell_requests.h"
#include "common/settings/registry.h"
#include "ui/warte_wnd.h"
#include "ui/window_desk.h"
#include "ui/window_position.h"
#include "viewer/dataservice/congh_wnd.h"
#include "viewer/dataservice/connect_wnd.h"

namespace viewer {

namespace ds = common::dataservice;

// A snapshot taken when the run starts: ticking a box later does not change the options of that
// run. The number length comes from m_longNumbers, not from the box CHK10.
ds::ServiceImportOptions CONNECT_WND::importOptions() const {
  const auto ticked = [this](const char* name) { return findChild<QCheckBox*>(name)->isChecked(); };
  ds::ServiceImportOptions options;
  options.chapter99 = ticked("CHK5");
  options.backup = ticked("CHK6");
  options.supplierData = ticked("CHK7");
  options.billOfMaterialOnly = ticked("CHK9");
  options.correctBills = ticked("CHK8");
  options.longNumbers = m_longNumbers;
  options.compareHeader = CHECKBOX20();
  options.edition = context().edition.DATEN_ZEITRAUM;
  return options;
}

// The common frame of the three import buttons; they differ only in the function passed in. The
// desk's callbacks refer to this window and to the locals here, which is sound because run() works
// to its end before they go out of scope.
void CONNECT_WND::runImport(ServiceRun run) {
  // The run pumps events, so clicks can arrive while it works; this keeps a second run off the
  // same lists.
  if (m_lists.running) return;
  // A poll tick would write to TXT106, which the run updates itself through showLastChange.
  m_poll.stop();
  common::Context& c = context();
  ui::WindowDesk backupDesk(c);
  std::unique_ptr<ui::WARTE_WND> waitBox;
  const auto label = [this](const char* name) { return findChild<QLabel*>(name); };
  ds::ServiceImportDesk desk;
  desk.page.setButtons = [this](bool on) { BUTTONSET(on); };
  desk.page.showStatus = [label](const std::string& status) { label("TXT204")->setText(QString::fromStdString(status)); };
  // The run passes a record number, not a list row. A record without a row leaves the selection as
  // it is.
  desk.page.selectRow = [this](std::size_t row) {
    const int at = viewRowOf(row);
    if (at < 0) return;
    m_list->setCurrentIndex(m_list->model()->index(at, 0));
    m_list->scrollTo(m_list->currentIndex());
  };
  desk.page.pumpEvents = [] { QApplication::processEvents(); };
  desk.page.beep = [] { QApplication::beep(); };
  desk.chooseSuppliers = [this](std::vector<ds::SupplierListEntry>& suppliers) {
    CONGH_WND choice(this, context(), suppliers);
    // exec() returns the number that CONGH_WND gave to done(), so the cast restores the
    // SupplierChoice.
    return choice.SETUP() ? static_cast<ds::SupplierChoice>(choice.exec()) : ds::SupplierChoice::NoneTicked;
  };
  desk.untickSupplierBox = [this] { findChild<QCheckBox*>("CHK7")->setChecked(false); };
  desk.showLastChange = [this](const std::string& value) { m_lastChange->setText(QString::fromStdString(value)); };
  desk.showLastConversion = [this](const std::string& value) { m_lastConversion->setText(QString::fromStdString(value)); };
  desk.showCounter = [label](int field, const std::string& value) {
    label(field == 141 ? "TXT109" : "TXT110")->setText(QString::fromStdString(value));
  };
  desk.showRows = [this](const std::vector<ds::ViewRow>& rows) { showFileRows(rows); };
  desk.showTotals = [this](const std::vector<ds::TotalUpdate>& totals) {
    // Works on a copy of the rows and fills the list once at the end. Totals whose record has no
    // row are skipped, as are all of them if there is no TOTAL column.
    std::vector<ui::ListRow> rows = m_list->rows().rows();
    const int column = m_list->rows().columnOf(QStringLiteral("TOTAL"));
    for (const ds::TotalUpdate& total : totals) {
      const int at = viewRowOf(total.recno);
      if (at >= 0 && column >= 0) rows[static_cast<std::size_t>(at)][static_cast<std::size_t>(column)] = QString::fromStdString(total.total);
    }
    m_list->FILLLISTVIEW(rows);
  };
  desk.wait = [&waitBox, this](const std::string& text) {
    // The old box goes first, so at most one is open, and an empty text just takes it down. It is
    // non-modal so that "Beenden" can still be clicked.
    waitBox.reset();
    if (text.empty()) return;
    waitBox = std::make_unique<ui::WARTE_WND>(this, QString::fromStdString(text));
    waitBox->setWindowModality(Qt::NonModal);
    waitBox->Show();
  };
  desk.openLog = [this](const std::filesystem::path& log) {
    common::CALLEXPLORER(context().prompter(), context(), log.string());
  };
  desk.wageValues = [this] {
    common::catalog::CreationSettings settings;
    settings.decimals = context().settings.Nachkomma;
    auto* shell = dynamic_cast<common::ShellRequests*>(ui::GETSHELL(this));
    // The cast also yields null when there is no shell; the run then gets an empty list.
    if (!shell) return std::vector<std::string>{};
    return common::PRUEFLOHNZEITRAUM(context().prompter(), context(), settings, *shell);
  };
  desk.clipboard = [](const std::string& report) { QGuiApplication::clipboard()->setText(QString::fromStdString(report)); };
  desk.backupDesk = &backupDesk;
  run(c.prompter(), c, m_lists, importOptions(), desk);
}

// Searches by the text of the RECNO cell, as list order need not be record order. With records 3,
// 7 and 9 in rows 0 to 2, 7 gives 1 and 8 gives -1.
int CONNECT_WND::viewRowOf(std::size_t recno) const {
  for (int row = 0; row < m_list->rows().rowCount(); ++row) {
    if (m_list->value(row, QStringLiteral("RECNO")).toString() == QString::number(recno)) return row;
  }
  return -1;
}

void CONNECT_WND::PSHQOR() { runImport(&ds::PSHQOR); }

void CONNECT_WND::PSHGHIMPORT() { runImport(&ds::PSHGHIMPORT); }

void CONNECT_WND::PSHMETASTAMM() { runImport(&ds::PSHMETASTAMM); }

}  // namespace viewer
