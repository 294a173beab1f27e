/*
 * Loads a project table into the shared D_Server slot, shows its rows in a list and keeps totals
 * and line controls in step with them. LADEPROJEKT is the path for a chosen project: it settles
 * the name, lets SETUP swap the tables and rebuild list and totals, then unlocks the commands the
 * project allows. A selected row passes through LISTVIEWITEMCHANGED to SETLVZEILE, which moves the
 * table's current record; field reads depend on that position. m_control remembers whether Enter
 * is meant for the list or the quantity. The list works on the table itself, so it is detached
 * with setTable(nullptr, {}) before the window closes that table.
 */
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
#include "ui/caption_width.h"
#include "ui/method_call.h"
#include "ui/warte_wnd.h"
#include "viewer/shell/shell_window_commands.h"

namespace viewer {
namespace {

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
  // Enter arrives in PSHCR, which decides by m_control and not by the widget that has the focus at
  // that moment.
  setEnterHandler("PSHCR");
  resize(common::project::kProjectWindowDesign.width, common::project::kProjectWindowDesign.height);
  // Fills m_ui, which connectControls, placeControls and nearly every later method use without a
  // null test.
  buildControls();
  connectControls();
  setupLayout(QSize(common::project::kProjectWindowDesign.width, common::project::kProjectWindowDesign.height));
  placeControls();
}

// Takes the table away from the list before the members are destroyed, as the table belongs to the
// context and not to this window.
PROJ_WND::~PROJ_WND() { m_lines.setTable(nullptr, {}); }

void PROJ_WND::connectControls() {
  connectPrintControls();
  connect(m_ui.PSHCANCEL, &QPushButton::clicked, this, &PROJ_WND::PSHCANCEL);
  connect(m_ui.PSHNEU, &QPushButton::clicked, this, &PROJ_WND::PSHNEU);
  connect(m_ui.PSHCHANGE, &QPushButton::clicked, this, &PROJ_WND::PSHCHANGE);
  connect(m_ui.PSHDEL, &QPushButton::clicked, this, &PROJ_WND::PSHDEL);
  connect(m_ui.PSHZUSAMMEN, &QPushButton::clicked, this, &PROJ_WND::PSHZUSAMMEN);
  connect(m_ui.PSHPRJKOPF, &QPushButton::clicked, this, &PROJ_WND::PSHPRJKOPF);
  connect(m_ui.PSHSAVEPROJEKT, &QPushButton::clicked, this, [this] { PSHSAVEPROJEKT(); });
  connect(m_ui.PSHOPENPRJ, &QPushButton::clicked, this, &PROJ_WND::PSHOPENPRJ);
  // textChanged also fires for changes made by code: when SETUP or LADEPROJEKT clears a filled
  // SLE1, EDITCHANGE runs as well.
  connect(m_ui.SLE1, &QLineEdit::textChanged, this, &PROJ_WND::EDITCHANGE);
  for (QCheckBox* box : {m_ui.CHK8, m_ui.CHK11}) {
    // clicked reports the user's clicks and not setChecked, so setting these boxes from code does
    // not start BUTTONCLICK.
    connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
  }
  connect(m_ui.LISTBOX1, &QListWidget::itemDoubleClicked, this, &PROJ_WND::LISTBOXCLICK);
  // This connection hangs on the selection model the view has now. A setModel on the view later
  // would bring a new selection model, and row changes would no longer arrive here.
  connect(m_ui.DATALISTVIEW1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &PROJ_WND::LISTVIEWITEMCHANGED);
  // The box switches the unit of the time texts, so RECHNESUMME runs again to write them anew.
  connect(m_ui.CHK20, &QCheckBox::toggled, this, &PROJ_WND::RECHNESUMME);
  m_ui.DATALISTVIEW1->installEventFilter(this);
  m_ui.SLE4->installEventFilter(this);
  m_ui.SLE1->installEventFilter(this);
  connectLineCommands();
}

// Notes the last of list and quantity field to get the focus. The note outlasts the focus: after a
// click on another control, Enter still refers to the list or the quantity. Focus events are only
// observed here and travel on; an event is swallowed when lineListEvent claims it.
bool PROJ_WND::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == m_ui.DATALISTVIEW1 || watched == m_ui.SLE4)) {
    m_control = static_cast<QWidget*>(watched);
  }
  if (event->type() == QEvent::FocusOut && watched == m_ui.SLE1) EDITFOCUSCHANGE();
  if (lineListEvent(watched, event)) return true;
  return ui::DialogWindow::eventFilter(watched, event);
}

// Null stands for "no usable project table", and callers have to test for it. The pointer is
// fetched anew on each call because SETUP replaces the table in the context.
dbf::Table* PROJ_WND::project() const {
  const common::TableObject& table = context().tables.D_Server;
  return common::SERVER_OK(table) ? table.get() : nullptr;
}

// The label itself is the store for the project's name; whoever changes TXT101 changes the project
// that PROJEKTTEMPDBF reloads.
QString PROJ_WND::currentProject() const { return m_ui.TXT101->text(); }

// Starts from a locked state and switches on what the opened project permits. An empty name gives
// a window without a project; mode 0 also restores the print options, while reloads pass 1 and
// leave them as the user set them. After false no project table is open and the project list has
// not been refilled.
bool PROJ_WND::SETUP(const QString& name, int mode) {
  common::Context& c = context();
  enableAll({m_ui.PSHSAVE, m_ui.PSHDEL, m_ui.PSHCHANGE, m_ui.PSHZUSAMMEN, m_ui.PSHSAVEPROJEKT, m_ui.PSHDELZEILE,
             m_ui.PSHNEUZEILE, m_ui.PSHCHANGEZEILE, m_ui.PSHSTCKL, m_ui.VS1},
            false);
  m_ui.SLE1->clear();
  m_spinner = 0;
  fillSuppliers();
  // For a named project the list stays without a table from here until CREATELISTVIEW, because the
  // old table is closed in between.
  m_lines.setTable(nullptr, {});
  if (name.isEmpty()) CREATELISTVIEW();
  m_ui.TXT101->setText(name);
  for (QLabel* currency : {m_ui.TXT103, m_ui.TXT106, m_ui.TXT107}) currency->setText(qs(c.settings.Waehrung));
  m_ui.TXT108->setText(qs(c.settings.MWST));
  clearTotals();
  m_ui.TXT110->setText(QStringLiteral("1,000"));
  if (mode == 0) restorePrintOptions();
  common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);

  if (name.isEmpty()) {
    enableAll({m_ui.PSHDRUCK, m_ui.PSHSAVEPROJEKT}, false);
  } else {
    // A protected project is only read: its file may not be writable at all.
    const std::filesystem::path file = common::calc::projectTablePath(c, name.toStdString());
    c.tables.D_Server = common::OPEN_SERVER(c.prompter(), c, file, true, common::project::isProtectedProject(file));
    if (!common::SERVER_OK(c.tables.D_Server)) return false;
    dbf::Table& table = *c.tables.D_Server;
    if (table.recordCount() > 0) m_ui.PSHPRJKOPF->setEnabled(true);
    CREATELISTVIEW();
    // The project cannot be worked on without the catalogue, so a failure undoes the opening:
    // first the table is closed, then the list, which CREATELISTVIEW has just attached to it, is
    // emptied.
    if (!openSetUpTables()) {
      common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);
      m_lines.setTable(nullptr, {});
      return false;
    }
    if (common::SERVER_OK(c.tables.VT_Server)) {
      // Pre-texts are used when the table has rows and the setting is not exactly "TRUE"; a table
      // with 0 rows switches them off whatever the setting says. If the table is not open, the
      // switch keeps its former value.
      c.switches.preText =
          c.tables.VT_Server->recordCount() > 0 && common::GETREG_EINZELWERT(c, "HKCU", "", "QORVText") != "TRUE";
    }
    RECHNESUMME();
    const std::uint32_t rows = table.recordCount();
    showRowCount();
    m_ui.DATALISTVIEW1->scrollToTop();
    m_ui.TXT501->setText(QString::number(table.recno()));
    enableAll({m_ui.PSHSAVEPROJEKT, m_ui.PSHDRUCK}, rows > 0);
    if (c.switches.billOfMaterial) m_ui.PSHSTCKL->setEnabled(true);
  }
  fillProjectList();
  m_ui.PSHSAVE->setEnabled(false);
  return true;
}

// Tables that are already open are used as they are. Only a catalogue that cannot be opened makes
// the result false; trouble with the pre-texts does not.
bool PROJ_WND::openSetUpTables() {
  common::Context& c = context();
  if (!common::SERVER_OK(c.tables.H_Server) && !openCatalogueForProject(c.prompter(), c)) return false;
  // The pre-text table is optional: a data folder without one keeps the pre-texts of the positions.
  const std::filesystem::path preTexts = c.folders.data / "VORTEXT.DBF";
  if (!common::SERVER_OK(c.tables.VT_Server) && platform::fileExists(preTexts)) {
    c.tables.VT_Server = common::OPEN_SERVER(c.prompter(), c, preTexts);
    if (common::SERVER_OK(c.tables.VT_Server)) common::openIndex(c.prompter(), *c.tables.VT_Server, "INVOR", true);
  }
  return true;
}

void PROJ_WND::fillSuppliers() {
  common::Context& c = context();
  common::StartSupplier start{c.settings.StartGH};
  const std::vector<common::SupplierRow> suppliers = common::HOL_GHKZ(c, start);
  m_ui.CMB1->clear();
  for (const common::SupplierRow& row : suppliers) m_ui.CMB1->addItem(qs(row.text));
  // Without suppliers there is no valid index, so CMB1 is left empty.
  if (!suppliers.empty())
    m_ui.CMB1->setCurrentIndex(static_cast<int>(common::startSupplierIndex(start, suppliers.size())));
}

void PROJ_WND::fillProjectList() {
  common::Context& c = context();
  std::vector<std::string> names = common::project::listProjects(c, m_ui.CHK11->isChecked(), m_ui.CHK8->isChecked());
  // With nothing to list, the folder step gets a chance to supply names, starting from the user's
  // home folder. It may still return none, and then PSHNORM stays off.
  if (names.empty()) {
    names = common::project::projectFolderStep(c.prompter(), c, m_ui.CHK8->isChecked(), QDir::homePath().toStdString());
  }
  m_ui.LISTBOX1->clear();
  for (const std::string& name : names) m_ui.LISTBOX1->addItem(qs(name));
  m_ui.PSHNORM->setEnabled(!names.empty());
  m_ui.PSHSAVE->setEnabled(false);
}

void PROJ_WND::clearTotals() {
  for (QLabel* display :
       {m_ui.TXT102, m_ui.TXT104, m_ui.TXT105, m_ui.TXT111, m_ui.TXT112, m_ui.TXT113, m_ui.TXT114, m_rowCount})
    display->clear();
}

// Builds the columns for the table that is open now, so it has to run again after each change of
// table. Without a table the list gets its headings but no rows.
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
  // The two marker columns appear only for tables that have such fields. They are added before
  // RECNO so that RECNO stays last.
  if (table && common::project::hasLineMarkers(*table)) {
    columns.push_back({QStringLiteral("PL"), QStringLiteral("PLOHN"), 3, 2});
    columns.push_back({QStringLiteral("P%"), QStringLiteral("PPROZ"), 3, 2});
  }
  // Width 0 means hidden: the loop below hides this column, while for example MENGE with width 8
  // is shown and its 8 is converted to a section size by ui::columnWidth.
  columns.push_back({QString(), QStringLiteral("RECNO"), 0, 0});
  m_lines.setTable(project(), columns);
  QHeaderView& header = *m_ui.DATALISTVIEW1->header();
  for (std::size_t j = 0; j < columns.size(); ++j) {
    const int column = static_cast<int>(j);
    m_ui.DATALISTVIEW1->setColumnHidden(column, columns[j].width == 0);
    if (columns[j].width > 0) header.resizeSection(column, ui::columnWidth(header, column, columns[j].width));
  }
  ui::fitColumnsToCodes(*m_ui.DATALISTVIEW1);
}

void PROJ_WND::LADEPROJEKT(const QString& nameIn, const QString& kind) {
  common::Context& c = context();
  m_ui.PSHPRJKOPF->setEnabled(false);
  // The kept head belongs to the project before; it is dropped even if the load stops further
  // down.
  m_head.clear();
  QString name = nameIn;
  if (kind == QLatin1String("PRJ")) {
    m_template = name;
    // A template is not opened itself: CREATEPROJEKT gets its path and returns the name of the
    // project to load. m_template keeps the template's name, and an empty answer ends the load
    // before the current project is touched.
    name = CREATEPROJEKT(QString::fromStdString((platform::findPath(c.folders.data / "Projekt") / name.toStdString()).string()));
  }
  if (name.isEmpty()) return;
  m_ui.TXT101->setText(name);
  ui::callIfPresent(parentWidget(), "UPDATE", name);
  c.settings.Projekt = m_ui.TXT101->text().toStdString();
  if (common::project::storesCurrentProject(m_ui.CHK8->isChecked(), m_ui.CHK11->isChecked())) {
    common::SAVEREG_EINZELWERT(c, "HKCU", "", "Projekt", c.settings.Projekt);
  }
  // A table that did not open leaves nothing to work on: the project commands stay off.
  if (!SETUP(name, 1)) return;
  // Has to follow SETUP, which sets the buttons by its own rules. PSHSAVEPROJEKT, for example, is
  // off after SETUP for a project with 0 rows and is switched on again below.
  enableAll({m_ui.PSHDEL, m_ui.PSHCHANGE, m_ui.PSHZUSAMMEN}, false);
  m_ui.SLE1->clear();
  const std::filesystem::path file = common::calc::projectTablePath(c, name.toStdString());
  if (!platform::fileExists(file)) return;
  if (common::project::isProtectedProject(file)) {
    enableAll({m_ui.PSHDEL, m_ui.PSHNEUZEILE, m_ui.PSHSAVEPROJEKT, m_ui.VS1}, false);
    // Carries the protection beyond this call: SETLVZEILE passes it to lineControls for each
    // selected row, so the line commands take it into account too.
    m_blocked = true;
    QApplication::processEvents();
    common::project::tellProtectedProject(c.prompter(), name.toStdString());
    return;
  }
  enableAll({m_ui.PSHDEL, m_ui.PSHZUSAMMEN, m_ui.PSHSAVEPROJEKT, m_ui.PSHNEUZEILE}, true);
  m_blocked = false;
  // Reads the net total back from its label, which RECHNESUMME filled during SETUP; a total of 0
  // brings the message when bills of material are in use.
  if (c.switches.billOfMaterial && common::val(m_ui.TXT102->text().toStdString()) == 0) {
    common::project::tellNoCalculationData(c.prompter());
  }
}

void PROJ_WND::LISTBOXCLICK() {
  const QListWidgetItem* item = m_ui.LISTBOX1->currentItem();
  if (!item) return;
  // CHK11 decides what the list contains, so it also decides how the chosen name is taken: "PRJ"
  // creates a project from it, "DBF" opens it directly.
  LADEPROJEKT(item->text(), m_ui.CHK11->isChecked() ? QStringLiteral("PRJ") : QStringLiteral("DBF"));
}

void PROJ_WND::RECHNESUMME() {
  dbf::Table* table = project();
  // An empty project has nothing to add up; in a load its totals stay blank because SETUP cleared
  // them beforehand.
  if (!table || table->recordCount() == 0) return;
  common::Context& c = context();
  // The calculation works on the same table the list shows, so the list's notifications rest until
  // it is done.
  m_lines.suspendNotify();
  ui::WARTE_WND wait(this, QStringLiteral("berechne Projektsumme\r\nbitte warten."));
  wait.Show();
  const common::project::ProjectTotals totals = common::project::computeProjectTotals(*table, c.settings.Nachkomma);
  m_lines.resumeNotify();
  const bool hours = m_ui.CHK20->isChecked();
  const common::project::TotalsTexts texts =
      common::project::totalsTexts(totals, c.settings.Nachkomma, c.settings.MWST, hours);
  m_ui.TXT102->setText(qs(texts.net));
  m_ui.TXT104->setText(qs(texts.vat));
  m_ui.TXT105->setText(qs(texts.gross));
  m_ui.TXT111->setText(qs(texts.time));
  m_ui.TXT112->setText(qs(texts.wage));
  m_ui.TXT113->setText(qs(texts.material));
  // Belongs to the one record the table stands on at this point, not to the whole project.
  const double rowTime =
      common::project::rowMinutes(common::fieldNumber(*table, "MENGE"), common::fieldNumber(*table, "AE60"));
  m_ui.TXT114->setText(qs(common::project::minutesText(rowTime, hours)));
  wait.EndDialog();
  QApplication::processEvents();
}

const common::project::ProjectHead& PROJ_WND::APROJEKT(common::project::ProjectHead head) {
  m_head = std::move(head);
  return m_head;
}

// Writes the new head into the open table and loads the project again. The list is detached while
// its notifications still rest, so it does not react to rewritten rows; SETUP then opens the table
// afresh with mode 1, which leaves the print options alone.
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

void PROJ_WND::showRowCount() {
  const dbf::Table* table = project();
  const std::uint32_t rows = table ? table->recordCount() : 0;
  m_rowCount->setText(QString::number(rows));
  // A smaller range can force the value down, from 12 to 8 when 8 rows are left, and that would
  // emit valueChanged as if the user had moved a line.
  const QSignalBlocker blocker(m_ui.VS1);
  m_ui.VS1->setRange(rows > 0 ? 1 : 0, static_cast<int>(rows));
}

void PROJ_WND::REFRESHDATALISTVIEW() {
  m_lines.refresh();
  showRowCount();
  QApplication::processEvents();
  // Adding a line needs a selected row; SETLVZEILE decides about the button again at the next
  // selection.
  m_ui.PSHNEUZEILE->setEnabled(false);
}

void PROJ_WND::LISTVIEWITEMCHANGED() {
  if (m_lines.rowCount() == 0) return;
  // Set before SETLVZEILE, which may pass Enter on to the quantity field.
  m_control = m_ui.DATALISTVIEW1;
  if (m_ui.DATALISTVIEW1->currentIndex().isValid()) SETLVZEILE(false);
}

// Makes the list's current row the table's current record and sets the line controls for it.
// select is false for a mere change of row and true when Enter picks the row; lineControls weighs
// it together with the protection, the kind of row and its price. A row without a record number
// changes nothing.
void PROJ_WND::SETLVZEILE(bool select) {
  dbf::Table* table = project();
  const std::uint32_t recno = m_lines.recnoOf(m_ui.DATALISTVIEW1->currentIndex().row());
  if (!table || recno == 0) return;
  {
    // The value only follows the selection here; without the blocker it would count as a move of
    // the line.
    const QSignalBlocker blocker(m_ui.VS1);
    m_ui.VS1->setValue(static_cast<int>(recno));
  }
  m_recno = recno;
  m_ui.TXT501->setText(QString::number(recno));
  // Must come before the field reads below, which take their values from the current record.
  table->goTo(recno);
  const double quantity = common::fieldNumber(*table, "MENGE");
  const double minutes = common::fieldNumber(*table, "AE60");
  m_ui.TXT114->setText(
      quantity != 0 && minutes != 0
          ? qs(common::project::minutesText(common::project::rowMinutes(quantity, minutes), m_ui.CHK20->isChecked()))
          : QString());
  const common::project::LineControls controls =
      common::project::lineControls(select, m_blocked, common::project::isHeadRow(common::fieldText(*table, "LPOSNR")),
                                    common::fieldNumber(*table, "EP"));
  m_ui.VS1->setEnabled(controls.spinner);
  m_ui.PSHDELZEILE->setEnabled(controls.deleteLine);
  m_ui.PSHNEUZEILE->setEnabled(controls.newLine);
  m_ui.PSHCHANGEZEILE->setEnabled(controls.changeLine);
  if (controls.quantity) {
    m_ui.SLE4->setText(qs(common::trimmedNumberText(quantity)));
    // Enabled first, since a disabled field cannot take the focus.
    m_ui.SLE4->setEnabled(true);
    m_ui.SLE4->setFocus();
    // Set directly because the FocusIn that eventFilter waits for can be delayed, for instance
    // while the window is not active.
    m_control = m_ui.SLE4;
  } else {
    m_ui.SLE4->clear();
    m_ui.SLE4->setEnabled(false);
  }
}

// Enter works in two steps: on the list it picks the row and, where the row allows it, moves to
// the quantity; the next Enter hands the quantity to SLEBETRAGPSHCR. If the quantity was noted
// last but is disabled, nothing happens.
void PROJ_WND::PSHCR() {
  if (m_control == m_ui.SLE4 && m_ui.SLE4->isEnabled()) {
    SLEBETRAGPSHCR();
  } else if (m_control == m_ui.DATALISTVIEW1) {
    SETLVZEILE(true);
  }
}

// Locks the window for a running task and unlocks it afterwards. PSHCANCEL is not in the list, so
// the user can still stop an output. Unlocking does not restore the former state: PSHDEL and
// PSHZUSAMMEN come back with LADEPROJEKT, the line buttons and SLE4 with SETLVZEILE.
void PROJ_WND::RESETBUTTON(bool busy) {
  common::Context& c = context();
  if (busy) {
    enableAll(
        {m_ui.DATALISTVIEW1, m_ui.LISTBOX1,  m_ui.PSHZUSAMMEN, m_ui.PSHDRUCK,    m_ui.PSHSTCKL,       m_ui.PSHNORM,
         m_ui.PSHDEL,        m_ui.PSHCHANGE, m_ui.PSHDELZEILE, m_ui.PSHNEUZEILE, m_ui.PSHCHANGEZEILE, m_ui.PSHSAVE,
         m_ui.RDB1,          m_ui.RDB2,      m_ui.RDB3,        m_ui.RDB4,        m_ui.CHK1,           m_ui.CHK2,
         m_ui.CHK3,          m_ui.CHK4,      m_ui.CHK5,        m_ui.CHK6,        m_ui.CHK7,           m_ui.CHK8,
         m_ui.CHK9,          m_ui.CHK10,     m_ui.SLE1,        m_ui.SLE3,        m_ui.SLE4,           m_ui.CMB1},
        false);
    m_ui.SLE4->clear();
    return;
  }
  const bool bill = c.switches.billOfMaterial;
  enableAll({m_ui.DATALISTVIEW1, m_ui.LISTBOX1, m_ui.PSHNORM, m_ui.PSHSAVE, m_ui.PSHDRUCK, m_ui.RDB1, m_ui.RDB3}, true);
  m_ui.PSHSTCKL->setEnabled(bill);
  m_ui.RDB2->setEnabled(common::project::officeOutputsAvailable());
  m_ui.RDB4->setEnabled(common::project::officeOutputsAvailable());
  enableAll({m_ui.CHK1, m_ui.CHK4, m_ui.CHK7}, bill);
  // Both boxes need CHK1 and CHK7 together: with CHK1 ticked and CHK7 not, CHK2 and CHK10 stay
  // off.
  enableAll({m_ui.CHK2, m_ui.CHK10}, m_ui.CHK1->isChecked() && m_ui.CHK7->isChecked());
  m_ui.CHK3->setEnabled(m_ui.CHK2->isChecked());
  enableAll({m_ui.CHK5, m_ui.CHK6}, m_ui.RDB2->isChecked());
  enableAll({m_ui.CHK8, m_ui.CHK9, m_ui.SLE1, m_ui.SLE3, m_ui.CMB1}, true);
}

void PROJ_WND::PSHCANCEL() {
  if (m_outputRunning) {
    // Only asks the output to stop; the window stays open, and another press is needed to close it
    // once the output has ended.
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
  // The list lets go of the table before it is closed, otherwise it could still read from it.
  m_lines.setTable(nullptr, {});
  common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);
  // Directly under the main window the remaining tables are closed too; under another owner they
  // stay open, as that window may be using them.
  if (parentWidget() && parentWidget()->inherits("QMainWindow")) common::DATABASECLOSE(c.tables);
  storeGeometry();
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
