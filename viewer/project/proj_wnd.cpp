#include "viewer/project/proj_wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QMainWindow>

#include "common/calc/project_transfer.h"
#include "common/project/project_files.h"
#include "common/project/project_rows.h"
#include "common/project/project_totals.h"
#include "common/project/project_window_layout.h"
#include "common/project/project_window_rules.h"
#include "common/settings/registry.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/tables/supplier_list.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"
#include "ui/method_call.h"
#include "ui/warte_wnd.h"
#include "viewer/shell/shell_window_commands.h"

namespace viewer {
namespace {

constexpr int kColumnPadding = 8;

QString qs(const std::string& text) { return QString::fromStdString(text); }

void enableAll(std::initializer_list<QWidget*> controls, bool on) {
  for (QWidget* control : controls) control->setEnabled(on);
}

}  // namespace

PROJ_WND::PROJ_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("PROJ_WND"), ui::FilterKind::ResizableWithSearchKey) {
  setWindowTitle(QStringLiteral("Projekt-Fenster"));
  setHelpTopic(QStringLiteral("Projekt"));
  setModal(true);
  setEnterHandler("PSHCR");
  resize(common::project::kProjectWindowDesign.width, common::project::kProjectWindowDesign.height);
  buildControls();
  connectControls();
  setupLayout(QSize(common::project::kProjectWindowDesign.width, common::project::kProjectWindowDesign.height));
  placeControls();
}

PROJ_WND::~PROJ_WND() { m_lines.setTable(nullptr, {}); }

void PROJ_WND::connectControls() {
  for (QPushButton* later : {PSHDEL, PSHCHANGE, PSHZUSAMMEN, PSHNEU, PSHSAVEPROJEKT, PSHPRJKOPF, PSHOPENPRJ,
                             PSHDELZEILE, PSHCHANGEZEILE, PSHNEUZEILE, PSHDRUCK, PSHSTCKL, PSHNORM, PSHSAVE, PSHHEAD,
                             PSHFOOT}) {
    connect(later, &QPushButton::clicked, this, [this, later] { notAvailable(later); });
  }
  connect(PSHCANCELBUTTON, &QPushButton::clicked, this, &PROJ_WND::PSHCANCEL);
  connect(LISTBOX1, &QListWidget::itemDoubleClicked, this, &PROJ_WND::LISTBOXCLICK);
  connect(DATALISTVIEW1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &PROJ_WND::LISTVIEWITEMCHANGED);
  connect(DATALISTVIEW1, &QTreeView::doubleClicked, this, [this] { SETLVZEILE(true); });
  connect(CHK20, &QCheckBox::toggled, this, &PROJ_WND::RECHNESUMME);
  DATALISTVIEW1->installEventFilter(this);
  SLE4->installEventFilter(this);
}

bool PROJ_WND::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == DATALISTVIEW1 || watched == SLE4)) {
    m_control = static_cast<QWidget*>(watched);
  }
  return ui::DialogWindow::eventFilter(watched, event);
}

dbf::Table* PROJ_WND::project() const {
  const common::TableObject& table = context().tables.D_Server;
  return common::SERVER_OK(table) ? table.get() : nullptr;
}

QString PROJ_WND::currentProject() const { return TXT101->text(); }

void PROJ_WND::notAvailable(QPushButton* button) {
  const QString caption = button->text().isEmpty() ? button->accessibleName() : button->text();
  context().prompter().information(caption.toStdString(), "noch nicht verfügbar");
}

bool PROJ_WND::SETUP(const QString& name, int mode) {
  common::Context& c = context();
  enableAll({PSHSAVE, PSHDEL, PSHCHANGE, PSHZUSAMMEN, PSHSAVEPROJEKT, PSHDELZEILE, PSHNEUZEILE, PSHCHANGEZEILE,
              PSHSTCKL, VS1},
             false);
  SLE1->clear();
  m_spinner = 0;
  fillSuppliers();
  m_lines.setTable(nullptr, {});
  if (name.isEmpty()) CREATELISTVIEW();
  TXT101->setText(name);
  for (QLabel* currency : {TXT103, TXT106, TXT107}) currency->setText(qs(c.settings.Waehrung));
  TXT108->setText(qs(c.settings.MWST));
  clearTotals();
  TXT110->setText(QStringLiteral("1,000"));
  // mode 0 restores the print options; they keep their defaults until the options are stored.
  (void)mode;
  common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);

  if (name.isEmpty()) {
    enableAll({PSHDRUCK, PSHSAVEPROJEKT}, false);
  } else {
    // A protected project is only read: its file may not be writable at all.
    const std::filesystem::path file = common::calc::projectTablePath(c, name.toStdString());
    c.tables.D_Server = common::OPEN_SERVER(c.prompter(), c, file, true, common::project::isProtectedProject(file));
    if (!common::SERVER_OK(c.tables.D_Server)) return false;
    dbf::Table& table = *c.tables.D_Server;
    if (table.recordCount() > 0) PSHPRJKOPF->setEnabled(true);
    CREATELISTVIEW();
    if (!common::SERVER_OK(c.tables.H_Server) && !openCatalogueForProject(c.prompter(), c)) {
      common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);
      m_lines.setTable(nullptr, {});
      return false;
    }
    // The pre-text table is optional: a data folder without one keeps the pre-texts of the positions.
    const std::filesystem::path preTexts = c.folders.data / "VORTEXT.DBF";
    if (!common::SERVER_OK(c.tables.VT_Server) && platform::fileExists(preTexts)) {
      c.tables.VT_Server = common::OPEN_SERVER(c.prompter(), c, preTexts);
      if (common::SERVER_OK(c.tables.VT_Server)) common::openIndex(c.prompter(), *c.tables.VT_Server, "INVOR", true);
    }
    if (common::SERVER_OK(c.tables.VT_Server)) {
      c.switches.preText = c.tables.VT_Server->recordCount() > 0 &&
                           common::GETREG_EINZELWERT(c, "HKCU", "", "QORVText") != "TRUE";
    }
    RECHNESUMME();
    const std::uint32_t rows = table.recordCount();
    m_rowCount->setText(QString::number(rows));
    DATALISTVIEW1->scrollToTop();
    {
      const QSignalBlocker blocker(VS1);
      VS1->setRange(rows > 0 ? 1 : 0, static_cast<int>(rows));
    }
    TXT501->setText(QString::number(table.recno()));
    enableAll({PSHSAVEPROJEKT, PSHDRUCK}, rows > 0);
    if (c.switches.billOfMaterial) PSHSTCKL->setEnabled(true);
  }
  fillProjectList();
  PSHSAVE->setEnabled(false);
  return true;
}

void PROJ_WND::fillSuppliers() {
  common::Context& c = context();
  common::StartSupplier start{c.settings.StartGH};
  const std::vector<common::SupplierRow> suppliers = common::HOL_GHKZ(c, start);
  CMB1->clear();
  for (const common::SupplierRow& row : suppliers) CMB1->addItem(qs(row.text));
  if (!suppliers.empty()) CMB1->setCurrentIndex(static_cast<int>(common::startSupplierIndex(start, suppliers.size())));
}

void PROJ_WND::fillProjectList() {
  common::Context& c = context();
  std::vector<std::string> names = common::project::listProjects(c, CHK11->isChecked(), CHK8->isChecked());
  if (names.empty()) {
    names = common::project::projectFolderStep(c.prompter(), c, CHK8->isChecked(), QDir::homePath().toStdString());
  }
  LISTBOX1->clear();
  for (const std::string& name : names) LISTBOX1->addItem(qs(name));
  PSHNORM->setEnabled(!names.empty());
  PSHSAVE->setEnabled(false);
}

void PROJ_WND::clearTotals() {
  for (QLabel* display : {TXT102, TXT104, TXT105, TXT111, TXT112, TXT113, TXT114}) display->clear();
}

void PROJ_WND::CREATELISTVIEW() {
  const dbf::Table* table = project();
  const int width = common::project::positionColumnWidth(context().edition.POSNR_LAENGE);
  std::vector<ui::ListColumn> columns = {
      {QStringLiteral("Leistung"), QStringLiteral("LPOSNR"), width, 0},
      {QStringLiteral("Menge"), QStringLiteral("MENGE"), 8, 1},
      {QStringLiteral("EPreis"), QStringLiteral("EP"), 8, 1},
      {QStringLiteral("AE60"), QStringLiteral("AE60"), 7, 1},
      {QStringLiteral("LohnStd"), QStringLiteral("LOHNSTD"), 5, 1},
      {QStringLiteral("MatNetto"), QStringLiteral("MAT"), 8, 1},
      {QStringLiteral("Mat%"), QStringLiteral("MATPROZ"), 5, 1},
      {QStringLiteral("Info *> Text aus Übergabe-Datei"), QStringLiteral("INFO"), 60, 0},
  };
  if (table && common::project::hasLineMarkers(*table)) {
    columns.push_back({QStringLiteral("PL"), QStringLiteral("PLOHN"), 3, 2});
    columns.push_back({QStringLiteral("P%"), QStringLiteral("PPROZ"), 3, 2});
  }
  columns.push_back({QString(), QStringLiteral("RECNO"), 0, 0});
  m_lines.setTable(project(), columns);
  const int charWidth = DATALISTVIEW1->fontMetrics().averageCharWidth();
  for (std::size_t j = 0; j < columns.size(); ++j) {
    const int column = static_cast<int>(j);
    DATALISTVIEW1->setColumnHidden(column, columns[j].width == 0);
    if (columns[j].width > 0) DATALISTVIEW1->header()->resizeSection(column, columns[j].width * charWidth + kColumnPadding);
  }
}

void PROJ_WND::LADEPROJEKT(const QString& nameIn, const QString& kind) {
  common::Context& c = context();
  PSHPRJKOPF->setEnabled(false);
  m_head.clear();
  QString name = nameIn;
  if (kind == QLatin1String("PRJ")) {
    // Projects made from templates come with the semicolon project files.
    m_template = name;
    c.prompter().information("Projekt-Vorlage", "noch nicht verfügbar");
    name.clear();
  }
  if (name.isEmpty()) return;
  TXT101->setText(name);
  ui::callIfPresent(parentWidget(), "UPDATE", name);
  c.settings.Projekt = TXT101->text().toStdString();
  if (common::project::storesCurrentProject(CHK8->isChecked(), CHK11->isChecked())) {
    common::SAVEREG_EINZELWERT(c, "HKCU", "", "Projekt", c.settings.Projekt);
  }
  // A table that did not open leaves nothing to work on: the project commands stay off.
  if (!SETUP(name, 1)) return;
  enableAll({PSHDEL, PSHCHANGE, PSHZUSAMMEN}, false);
  SLE1->clear();
  const std::filesystem::path file = common::calc::projectTablePath(c, name.toStdString());
  if (!platform::fileExists(file)) return;
  if (common::project::isProtectedProject(file)) {
    enableAll({PSHDEL, PSHNEUZEILE, PSHSAVEPROJEKT, VS1}, false);
    m_blocked = true;
    QApplication::processEvents();
    common::project::tellProtectedProject(c.prompter(), name.toStdString());
    return;
  }
  enableAll({PSHDEL, PSHZUSAMMEN, PSHSAVEPROJEKT, PSHNEUZEILE}, true);
  m_blocked = false;
  if (c.switches.billOfMaterial && common::val(TXT102->text().toStdString()) == 0) {
    common::project::tellNoCalculationData(c.prompter());
  }
}

void PROJ_WND::LISTBOXCLICK() {
  const QListWidgetItem* item = LISTBOX1->currentItem();
  if (!item) return;
  LADEPROJEKT(item->text(), CHK11->isChecked() ? QStringLiteral("PRJ") : QStringLiteral("DBF"));
}

void PROJ_WND::RECHNESUMME() {
  dbf::Table* table = project();
  if (!table || table->recordCount() == 0) return;
  common::Context& c = context();
  m_lines.suspendNotify();
  ui::WARTE_WND wait(this, QStringLiteral("berechne Projektsumme\r\nbitte warten."));
  wait.Show();
  const common::project::ProjectTotals totals = common::project::computeProjectTotals(*table, c.settings.Nachkomma);
  m_lines.resumeNotify();
  const bool hours = CHK20->isChecked();
  const common::project::TotalsTexts texts =
      common::project::totalsTexts(totals, c.settings.Nachkomma, c.settings.MWST, hours);
  TXT102->setText(qs(texts.net));
  TXT104->setText(qs(texts.vat));
  TXT105->setText(qs(texts.gross));
  TXT111->setText(qs(texts.time));
  TXT112->setText(qs(texts.wage));
  TXT113->setText(qs(texts.material));
  const double rowTime =
      common::project::rowMinutes(common::fieldNumber(*table, "MENGE"), common::fieldNumber(*table, "AE60"));
  TXT114->setText(qs(common::project::minutesText(rowTime, hours)));
  wait.EndDialog();
  QApplication::processEvents();
}

const common::project::ProjectHead& PROJ_WND::APROJEKT(common::project::ProjectHead head) {
  m_head = std::move(head);
  return m_head;
}

void PROJ_WND::PROJEKTTEMPDBF(const common::project::ProjectHead& head) {
  m_head = head;
  dbf::Table* table = project();
  if (!table) return;
  common::Context& c = context();
  m_lines.suspendNotify();
  const bool rewritten = common::project::PROJEKTTEMPDBF(c.prompter(), c, *table, head);
  m_lines.setTable(nullptr, {});
  m_lines.resumeNotify();
  if (rewritten) SETUP(currentProject(), 1);
}

void PROJ_WND::REFRESHDATALISTVIEW() {
  m_lines.refresh();
  QApplication::processEvents();
  PSHNEUZEILE->setEnabled(false);
}

void PROJ_WND::LISTVIEWITEMCHANGED() {
  if (m_lines.rowCount() == 0) return;
  m_control = DATALISTVIEW1;
  if (DATALISTVIEW1->currentIndex().isValid()) SETLVZEILE(false);
}

void PROJ_WND::SETLVZEILE(bool select) {
  dbf::Table* table = project();
  const std::uint32_t recno = m_lines.recnoOf(DATALISTVIEW1->currentIndex().row());
  if (!table || recno == 0) return;
  {
    const QSignalBlocker blocker(VS1);
    VS1->setValue(static_cast<int>(recno));
  }
  m_recno = recno;
  TXT501->setText(QString::number(recno));
  table->goTo(recno);
  const double quantity = common::fieldNumber(*table, "MENGE");
  const double minutes = common::fieldNumber(*table, "AE60");
  TXT114->setText(quantity != 0 && minutes != 0
                      ? qs(common::project::minutesText(common::project::rowMinutes(quantity, minutes),
                                                        CHK20->isChecked()))
                      : QString());
  const common::project::LineControls controls = common::project::lineControls(
      select, m_blocked, common::project::isHeadRow(common::fieldText(*table, "LPOSNR")),
      common::fieldNumber(*table, "EP"));
  VS1->setEnabled(controls.spinner);
  PSHDELZEILE->setEnabled(controls.deleteLine);
  PSHNEUZEILE->setEnabled(controls.newLine);
  PSHCHANGEZEILE->setEnabled(controls.changeLine);
  if (controls.quantity) {
    SLE4->setText(qs(common::trimmedNumberText(quantity)));
    SLE4->setEnabled(true);
    SLE4->setFocus();
    m_control = SLE4;
  } else {
    SLE4->clear();
    SLE4->setEnabled(false);
  }
}

void PROJ_WND::PSHCR() {
  if (m_control == SLE4 && SLE4->isEnabled()) {
    // The quantity is stored with the line editing.
    context().prompter().information("Menge", "noch nicht verfügbar");
  } else if (m_control == DATALISTVIEW1) {
    SETLVZEILE(true);
  }
}

void PROJ_WND::RESETBUTTON(bool busy) {
  common::Context& c = context();
  if (busy) {
    enableAll({DATALISTVIEW1, LISTBOX1, PSHZUSAMMEN, PSHDRUCK, PSHSTCKL, PSHNORM, PSHDEL, PSHCHANGE, PSHDELZEILE,
                PSHNEUZEILE, PSHCHANGEZEILE, PSHSAVE, RDB1, RDB2, RDB3, RDB4, CHK1, CHK2, CHK3, CHK4, CHK5, CHK6, CHK7,
                CHK8, CHK9, CHK10, SLE1, SLE3, SLE4, CMB1},
               false);
    SLE4->clear();
    return;
  }
  const bool bill = c.switches.billOfMaterial;
  enableAll({DATALISTVIEW1, LISTBOX1, PSHNORM, PSHSAVE, PSHDRUCK, RDB1, RDB3}, true);
  PSHSTCKL->setEnabled(bill);
  RDB2->setEnabled(common::project::officeOutputsAvailable());
  RDB4->setEnabled(common::project::officeOutputsAvailable());
  enableAll({CHK1, CHK4, CHK7}, bill);
  enableAll({CHK2, CHK10}, CHK1->isChecked() && CHK7->isChecked());
  CHK3->setEnabled(CHK2->isChecked());
  enableAll({CHK5, CHK6}, RDB2->isChecked());
  enableAll({CHK8, CHK9, SLE1, SLE3, CMB1}, true);
}

void PROJ_WND::PSHCANCEL() {
  if (m_outputRunning) {
    context().cancel = true;
    return;
  }
  close();
}

void PROJ_WND::closeEvent(QCloseEvent* event) {
  // The project table is never closed under a running output: closing only asks it to stop.
  if (m_outputRunning) {
    context().cancel = true;
    event->ignore();
    return;
  }
  common::Context& c = context();
  m_lines.setTable(nullptr, {});
  common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);
  if (parentWidget() && parentWidget()->inherits("QMainWindow")) common::DATABASECLOSE(c.tables);
  storeGeometry();
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
