/*
 * Runs the life cycle of the position window: it opens the catalogue and bill tables into the
 * shared context, fills the controls and closes the tables on the way out. SETUP stops with false
 * when a table it cannot do without fails, while empty bill tables only turn a switch off. Closing
 * leads through PSHCANCEL() to done(), whose final work runs once, guarded by m_closed. While a
 * BusyGuard exists, user input is held back and a close is only noted; busyEnded() then carries
 * out what is pending.
 */
#include "viewer/position/qorv_wnd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>

#include <QTimer>

#include "common/calc/calculation_tables.h"
#include "common/strings/date_conversion.h"
#include "common/position/history_table.h"
#include "common/strings/number_text.h"
#include "common/settings/registry.h"
#include "common/tables/supplier_list.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "common/strings/text.h"
#include "common/window/window_layout.h"
#include "ui/event_loop_waiter.h"
#include "ui/list_view.h"
#include "ui/window_position.h"

namespace viewer {
namespace {

// One table the bill of material needs. slot is a pointer to a member of GlobalTables, so
// openBillTables() can handle the tables in one loop through t.*slot.
struct BillTable {
  common::TableObject common::GlobalTables::*slot;
  const char* file;
  std::initializer_list<std::string_view> tags;  // the first is the controlling order
  const char* emptyText;                    // nullptr: no notice
};

// Opened in this order after MATERIAL.DBF. If one is empty, the bill is turned off; for
// Z_DATEN.DBF that happens without a notice.
const BillTable kBillTables[] = {
    {&common::GlobalTables::E_Server, "BAUZEIT.DBF", {"INBAU"},
     "Bauzeiten wurden (noch) nicht eingelesen !\r\nDie Stückliste kann nicht berechnet werden."},
    {&common::GlobalTables::C_Server, "REFERENZ.DBF", {"INREF"},
     "Referenzverweise wurden (noch) nicht eingelesen !\r\nDas Material der Stückliste kann nicht angezeigt werden."},
    {&common::GlobalTables::A_Server, "ELDANORM.DBF", {"INEAN", "INGHN", "INHSN"},
     "Artikelstammdaten wurden (noch) nicht eingelesen !\r\nDas Material der Stückliste kann nicht angezeigt werden."},
    {&common::GlobalTables::Z_Server, "Z_DATEN.DBF", {"INROH"}, nullptr},
};

}  // namespace

QORV_WND::QORV_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("QORV_WND"), ui::FilterKind::Resizable), m_billModel(this) {
  setWindowTitle(QStringLiteral("QOR Leistungspositions Anzeige"));
  setHelpTopic(QStringLiteral("Anzeige"));
  setModal(true);
  buildControls();
  setupLayout();
  restoreStoredGeometry();
  connectControls();
  // Starting the timer while it runs begins the pause anew, so searchEntry() runs once,
  // kScanPauseMs after the last start.
  m_scanPause.setSingleShot(true);
  m_scanPause.setInterval(kScanPauseMs);
  connect(&m_scanPause, &QTimer::timeout, this, &QORV_WND::searchEntry);
}

// The controls stand for the design size; a stored larger size reaches them through the layout rules.
void QORV_WND::restoreStoredGeometry() {
  common::WindowSettings& settings = context().windowSettings();
  const common::WindowGeometry stored = settings.loadGeometry(windowName().toStdString());
  // A width or height below 1 means that no usable size is stored; the design size then stays.
  if (stored.width >= 1 && stored.height >= 1) {
    const common::PixelSize now{width(), height()};
    const common::PixelSize size = common::restoredSize(now, {stored.width, stored.height}, now);
    resize(size.width, size.height);
  }
  if (stored.x != 0 && stored.y != 0) move(stored.x, stored.y);
  ui::FENSTERPOSNEW(*this, settings.wndMove(), true);
}

QORV_WND::~QORV_WND() {
  // The list must not read P_TEMP.DBF once the window has let the table go.
  m_billModel.setTable(nullptr, m_billColumns);
}

QString QORV_WND::controlText(const QString& name) const {
  // An unknown name gives a null control. Each qobject_cast then yields null as well, and the
  // result is an empty string.
  QWidget* control = findChild<QWidget*>(name);
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* text = qobject_cast<QPlainTextEdit*>(control)) return text->toPlainText();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* box = qobject_cast<QComboBox*>(control)) return box->currentText();
  return {};
}

bool QORV_WND::controlChecked(const QString& name) const {
  auto* box = findChild<QCheckBox*>(name);
  // A missing control and one that is no check box both answer false.
  return box && box->isChecked();
}

QStringList QORV_WND::calculationFigures() const {
  const QorvControls& c = m_ui;
  // The order is the same in both cases; only the first two figures change their source, from the
  // bill fields to the book fields when the bill is off.
  if (context().switches.billOfMaterial) return {c.TXT51->text(), c.TXT50->text(), c.TXT7->text(), c.TXT54->text()};
  return {c.TXT41->text(), c.TXT40->text(), c.TXT7->text(), c.TXT54->text()};
}

bool QORV_WND::SETUP() {
  common::Context& c = context();
  common::Prompter& p = c.prompter();
  common::GlobalTables& t = c.tables;

  t.H_Server = common::OPEN_SERVER(p, c, c.folders.data / "QOR.DBF");
  if (!common::SERVER_OK(t.H_Server)) return false;
  const std::uint32_t positions = t.H_Server->recordCount();
  if (positions == 0) {
    common::CLOSE_SERVER(p, t.H_Server);
    p.information("Daten",
                  "Im aktuellen Datenpfad sind keine Daten vorhanden !\r\nEs macht daher keinen Sinn, den Viewer zu "
                  "öffnen.\r\n\r\n");
    return false;
  }
  // With 1 to 500 records there is only this notice and the window still opens; 0 records ended
  // SETUP above.
  if (positions <= 500) p.information("Daten", "Der aktuelle Datenpfad enthält nur Musterdaten zu Testzwecken !");
  // Without its index files every seek of the window would go astray: no window then.
  if (!common::openOrders(p, *t.H_Server, {"INPOS"})) {
    common::DATABASECLOSE(t);
    return false;
  }
  t.H_Server->goTop();

  t.VT_Server = common::OPEN_SERVER(p, c, c.folders.data / "VORTEXT.DBF");
  // Without its index every pre-text seek would go astray: the table is then left closed.
  if (common::SERVER_OK(t.VT_Server) && !common::openOrders(p, *t.VT_Server, {"INVOR"})) {
    common::CLOSE_SERVER(p, t.VT_Server);
    t.VT_Server.reset();
  }
  if (common::SERVER_OK(t.VT_Server)) {
    if (t.VT_Server->recordCount() == 0) {
      c.switches.preText = false;
      // Also saved in the registry, so the switch stays off for later runs, unlike in the branch
      // for a missing table below.
      common::SAVEREG_EINZELWERT(c, "HKCU", "", "QORVText", "FALSE");
      p.information("Vortext-Schalter", "Die Vortext-Datei enthält keine Daten. Der Zugriff wurde auf -FALSE- gesetzt.");
    }
  } else {
    // Without the table every pre-text lookup would seek on a closed table: off for this run only.
    c.switches.preText = false;
  }

  // Has to come before prepareListColumns(), which binds the temporary table to the bill list.
  if (!common::calc::renewPTemp(p, c)) {
    common::CLOSE_SERVER(p, t.H_Server);
    return false;
  }
  // Also settles c.switches.billOfMaterial, on which the visibility of the book fields and of
  // PSHBUCH below depends.
  if (!openBillTables()) return false;

  t.G_Server = common::OPEN_SERVER(p, c, c.folders.data / "GRUPPEN.DBF");
  if (!common::SERVER_OK(t.G_Server) || !common::openOrders(p, *t.G_Server, {"INGRUPPE"})) {
    common::DATABASECLOSE(t);
    return false;
  }

  QorvControls& ui = m_ui;
  ui.TXT502->hide();
  ui.TXT11->setText(QString::fromStdString(
      common::STRDATE2DATE(p, c.settings.DUpdate, true, "QOR_wnd:setup 139", true).text));
  const bool bill = c.switches.billOfMaterial;
  // Without the bill the book values are shown in this window itself; with it they are hidden and
  // PSHBUCH is offered instead.
  for (QLabel* book : {ui.TXT140, ui.TXT141, ui.TXT40, ui.TXT41, ui.TXT30}) book->setVisible(!bill);
  ui.PSHBUCH->setVisible(bill);
  if (!bill) ui.CHK1->setEnabled(false);

  const QString currency = QString::fromStdString(c.settings.Waehrung);
  for (QLabel* label : {ui.TXT31, ui.TXT32, ui.TXT33}) label->setText(currency);
  ui.TXT42->setText(QStringLiteral("1,000"));
  ui.TXT53->setText(QString::number(c.settings.Nachkomma));
  ui.CHK5->setChecked(c.settings.RohBezug);
  ui.CHK6->setChecked(false);
  prepareListColumns();
  fillSupplierBox();

  UPDATE();

  if (!c.settings.maintainerMode) {
    for (QPushButton* button : {ui.PSHERSETZE, ui.PSHNVT, ui.PSHVVT}) {
      button->setEnabled(false);
      button->hide();
    }
  }
  // Without the history table there is nothing to save into; HISTORIE_WND creates it when it is
  // first opened.
  if (!common::historyExists(c)) ui.PSHHISTORIESAVE->setEnabled(false);
  focusNumberField();
  return true;
}

// The answer says whether the window may open, not whether a bill can be calculated: that is left
// in c.switches.billOfMaterial. A table that cannot be opened, or lacks its orders, closes the
// tables and gives false; an empty one only turns the switch off and gives true.
bool QORV_WND::openBillTables() {
  common::Context& c = context();
  common::Prompter& p = c.prompter();
  common::GlobalTables& t = c.tables;
  t.M_Server = common::OPEN_SERVER(p, c, c.folders.data / "MATERIAL.DBF");
  if (!common::SERVER_OK(t.M_Server)) {
    common::DATABASECLOSE(t);
    return false;
  }
  // Set before the checks, so that a false from an earlier opening does not carry over.
  c.switches.billOfMaterial = true;
  // Without material links the other bill tables are not needed: the loop below is skipped, and
  // the window opens without a bill.
  if (t.M_Server->recordCount() == 0) {
    p.information("Daten", "Es sind keine Materialverknüpfungen eingelesen !\r\nDie Stückliste kann nicht angezeigt werden.");
    c.switches.billOfMaterial = false;
    common::CLOSE_SERVER(p, t.M_Server);
    return true;
  }
  if (!common::openOrders(p, *t.M_Server, {"INMAT"})) {
    common::DATABASECLOSE(t);
    return false;
  }
  for (const BillTable& entry : kBillTables) {
    common::TableObject& table = t.*entry.slot;
    table = common::OPEN_SERVER(p, c, c.folders.data / entry.file);
    // The order of the two checks matters: table is dereferenced only once SERVER_OK has accepted
    // it.
    if (!common::SERVER_OK(table) || !common::openOrders(p, *table, entry.tags)) {
      common::DATABASECLOSE(t);
      return false;
    }
    if (table->recordCount() == 0) {
      // The switch also limits the notices to one: if BAUZEIT.DBF and REFERENZ.DBF are both empty,
      // only the first text appears. The remaining tables are still opened.
      if (entry.emptyText && c.switches.billOfMaterial) p.information("Daten", entry.emptyText);
      c.switches.billOfMaterial = false;
    }
  }
  return true;
}

void QORV_WND::fillSupplierBox() {
  common::Context& c = context();
  common::StartSupplier start{c.settings.StartGH};
  const std::vector<common::SupplierRow> suppliers = common::HOL_GHKZ(c, start);
  m_ui.CMB1->clear();
  for (const common::SupplierRow& row : suppliers) m_ui.CMB1->addItem(QString::fromStdString(row.text));
  // start goes to HOL_GHKZ first and is used here afterwards to find the row to preselect. An
  // empty list has no valid index, so nothing is selected then.
  if (!suppliers.empty()) m_ui.CMB1->setCurrentIndex(static_cast<int>(common::startSupplierIndex(start, suppliers.size())));
}

void QORV_WND::prepareListColumns() {
  const std::vector<ui::ListColumn> columns = {
      {QStringLiteral("Menge"), QStringLiteral("M_MENGE"), 6, 0},
      {QStringLiteral("Bezeichnung"), QStringLiteral("EL_BEZ"), 15, 0},
      {QStringLiteral("Type"), QStringLiteral("EL_TYP"), 12, 0},
      {QStringLiteral("Preis"), QStringLiteral("EL_PREIS"), 8, 1},
      {QStringLiteral("RohZuschlag"), QStringLiteral("SUZUSCHLAG"), 8, 1},
      {QStringLiteral("AE60S"), QStringLiteral("E_AE60S"), 8, 1},
      {QStringLiteral("LINK"), QStringLiteral("EL_LINK"), 4, 0},
      {QString(), QStringLiteral("EL_RECNO"), 0, 0},
  };
  // Kept as a member because later setTable(nullptr, ...) calls, on closing and in the destructor,
  // need the columns too.
  m_billColumns = columns;
  m_billModel.setTable(common::SERVER_OK(context().tables.P_Server) ? context().tables.P_Server.get() : nullptr,
                       m_billColumns);
  ui::showListColumns(*m_ui.DATALISTVIEW1, columns);
}

void QORV_WND::PSHCANCEL() {
  if (busy()) {
    m_closePending = true;
    return;
  }
  common::Context& c = context();
  // The list must let go of its table before the tables are closed, or a repaint could still read
  // from it.
  m_billModel.setTable(nullptr, m_billColumns);
  common::closeGlobalTables(c.prompter(), c.tables);
  done(QDialog::Rejected);
}

void QORV_WND::reject() {
  if (busy()) {
    m_closePending = true;
    return;
  }
  // Every way out closes the tables as "Beenden" does.
  if (!m_closed) {
    PSHCANCEL();
    return;
  }
  // Reached only with m_closed set, so a reject() after the closing work does not start
  // PSHCANCEL() again.
  ui::DialogWindow::reject();
}

void QORV_WND::done(int result) {
  if (busy()) {
    m_closePending = true;
    return;
  }
  if (!m_closed) {
    // Set before the children are told to close, so that a nested call of done() or a close event
    // does not enter this block again.
    m_closed = true;
    common::Context& c = context();
    // Both values belong to one opening only: SETUP reads RohBezug into CHK5, so the next opening
    // starts with it checked again.
    c.settings.RohBezug = true;
    common::SAVEREG_EINZELWERT(c, "HKCU", "", "RohBezug", "TRUE");
    c.switches.billOfMaterial = true;
    SENDTOCHILDREN("PSHCANCEL");
    storeGeometry();
  }
  ui::DialogWindow::done(result);
}

void QORV_WND::closeEvent(QCloseEvent* event) {
  if (busy()) {
    m_closePending = true;
    event->ignore();
    return;
  }
  // The close box and Alt+F4 end the window as "Beenden" does, with its tables.
  if (!m_closed) {
    // Ignored first, so that Qt does not close the window itself; PSHCANCEL() releases the tables
    // and ends it through done().
    event->ignore();
    PSHCANCEL();
    return;
  }
  ui::DialogWindow::closeEvent(event);
}

bool QORV_WND::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_ui.DATALISTVIEW1->viewport() && event->type() == QEvent::MouseButtonDblClick && !busy()) {
    // The press before has selected the row under the mouse.
    LISTVIEWMOUSEBUTTONDOUBLECLICK();
    return true;
  }
  // Any close counts here, also one from code: it must wait for the evaluation.
  if (!busy() || !(event->type() == QEvent::Close || ui::isUserInput(*event))) {
    // Events that are neither a close nor user input go on to the base class even during an
    // evaluation.
    return ui::DialogWindow::eventFilter(watched, event);
  }
  // During an evaluation only a box it shows (a lock question) takes input.
  auto* target = qobject_cast<QWidget*>(watched);
  QWidget* modal = QApplication::activeModalWidget();
  // Returning false lets the event reach the box or one of its children. This window is itself
  // modal and must be excluded, or its own input would pass.
  if (modal && modal != this && target && (target == modal || modal->isAncestorOf(target))) return false;
  // Qt delivers input to the native window first and then to the widget. It passes here and is
  // filtered when it reaches the widget; stopping it now would cut off the box as well.
  if (!target && watched && watched->isWindowType()) return false;
  if (event->type() == QEvent::Close) {
    // A close event swallowed while accepted would still close the window.
    event->ignore();
    // Only a close meant for this window is made up for later; that of another widget is dropped.
    // A close already noted stays noted.
    m_closePending = m_closePending || target == this;
  }
  return true;
}

QORV_WND::BusyGuard::BusyGuard(QORV_WND& window) : m_window(window) {
  // Guards may be nested: only the step from 0 to 1 installs the filter. An inner guard just takes
  // the count to 2 and back to 1.
  if (m_window.m_busy++ == 0) qApp->installEventFilter(&m_window);
}

QORV_WND::BusyGuard::~BusyGuard() {
  if (--m_window.m_busy > 0) return;
  // The filter goes before busyEnded() runs, so that the pending work there is not held back by
  // it.
  qApp->removeEventFilter(&m_window);
  m_window.busyEnded();
}

void QORV_WND::busyEnded() {
  if (m_updatePending) {
    // Cleared before the call: should UPDATE() use a BusyGuard of its own, the nested busyEnded()
    // finds the flag off and does not start the update again.
    m_updatePending = false;
    UPDATE();
  }
  if (m_closePending) {
    // PSHCANCEL() asks busy() again when it runs; if another evaluation is under way by then, it
    // sets this flag anew and the close waits for that one.
    m_closePending = false;
    // Not inside the handler that is ending: the close runs from the event loop.
    QTimer::singleShot(0, this, &QORV_WND::PSHCANCEL);
  }
}

void QORV_WND::focusNumberField() {
  m_ui.SLE1->setFocus();
  // Taking the focus can select the whole text. The selection is removed and the cursor put at the
  // end, so typing continues the number instead of replacing it.
  m_ui.SLE1->deselect();
  m_ui.SLE1->setCursorPosition(m_ui.SLE1->text().size());
}

}  // namespace viewer
