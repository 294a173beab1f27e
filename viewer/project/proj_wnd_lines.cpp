// The line commands of the project window: selection by mouse, the quantity entry, moving a line with the
// spinner, deleting, changing and adding a line, and the bill of material of a line.
#include <QApplication>
#include <QMouseEvent>

#include "common/calc/bill_of_material.h"
#include "common/project/project_lines.h"
#include "common/project/project_rows.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "viewer/project/proj_wnd.h"
#include "viewer/project/proeinzel_wnd.h"
#include "viewer/project/przeile_wnd.h"
#include "viewer/search/entry_search.h"

namespace viewer {

void PROJ_WND::connectLineCommands() {
  connect(m_ui.PSHDELZEILE, &QPushButton::clicked, this, &PROJ_WND::PSHDELZEILE);
  connect(m_ui.PSHCHANGEZEILE, &QPushButton::clicked, this, &PROJ_WND::PSHCHANGEZEILE);
  connect(m_ui.PSHNEUZEILE, &QPushButton::clicked, this, &PROJ_WND::PSHNEUZEILE);
  connect(m_ui.VS1, &QSpinBox::valueChanged, this, &PROJ_WND::VERTICALSPIN);
  // An item view receives its mouse events on the viewport, so a filter on the view itself would
  // not see the clicks.
  m_ui.DATALISTVIEW1->viewport()->installEventFilter(this);
}

// Returns true when the event is used up. Sending the event again brings it back through this
// filter; m_inListEvent lets that second pass through to the list. Returning true afterwards stops
// the original, so that the list does not handle one click twice.
bool PROJ_WND::lineListEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched != m_ui.DATALISTVIEW1->viewport() || m_inListEvent ||
      (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)) {
    return false;
  }
  // The list handles the click first, so the clicked line is the selected one.
  m_inListEvent = true;
  QCoreApplication::sendEvent(watched, event);
  m_inListEvent = false;
  if (type == QEvent::MouseButtonPress) LISTVIEWMOUSEBUTTONDOWN(static_cast<QMouseEvent*>(event)->button());
  else LISTVIEWMOUSEBUTTONDOUBLECLICK();
  return true;
}

// Runs after the list has moved its selection, so currentIndex() is the clicked line. The right
// button shows the bill of material, other buttons take the line up. The spinner count is reset
// last, so the next spinner step counts as a first one.
void PROJ_WND::LISTVIEWMOUSEBUTTONDOWN(Qt::MouseButton button) {
  if (m_lines.rowCount() == 0) {
    context().prompter().information("Hinweis", "keine Daten");
  } else if (!m_ui.DATALISTVIEW1->currentIndex().isValid()) {
    m_ui.TXT501->clear();
  } else if (button == Qt::RightButton) {
    CALLSTUECKLISTE();
  } else {
    SETLVZEILE(false);
  }
  m_spinner = 0;
}

// Qt sends a press before the double click, so LISTVIEWMOUSEBUTTONDOWN has already run for the
// same line.
void PROJ_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK() {
  if (m_lines.rowCount() > 0 && m_ui.DATALISTVIEW1->currentIndex().isValid()) SETLVZEILE(true);
  m_spinner = 0;
}

void PROJ_WND::SLEBETRAGPSHCR() {
  dbf::Table* table = project();
  const QModelIndex selected = m_ui.DATALISTVIEW1->currentIndex();
  // Without a selected line nothing is written.
  if (!table || m_lines.rowCount() == 0 || !selected.isValid()) return;
  common::Context& c = context();
  const std::optional<double> quantity = common::project::readQuantity(c.prompter(), m_ui.SLE4->text().toStdString());
  // An unreadable quantity writes nothing; the edit is set to 1 and keeps the focus for another
  // try.
  if (!quantity) {
    m_ui.SLE4->setText(QStringLiteral("1"));
    m_ui.SLE4->setFocus();
    return;
  }
  // List rows and record numbers are different things; the table is positioned by record number.
  // Totals are computed after storing, and only the changed record is reported to the list, not
  // the whole table.
  const std::uint32_t recno = m_lines.recnoOf(selected.row());
  if (table->goTo(recno)) common::project::storeQuantity(c.prompter(), c, *table, *quantity);
  RECHNESUMME();
  m_ui.SLE4->clear();
  m_ui.SLE4->setEnabled(false);
  m_lines.recordChanged(recno);
  m_ui.DATALISTVIEW1->setCurrentIndex(selected);
  m_ui.DATALISTVIEW1->setFocus();
  m_control = m_ui.DATALISTVIEW1;
}

void PROJ_WND::VERTICALSPIN(int position) {
  ++m_spinner;
  if (position != 0) {
    if (static_cast<std::uint32_t>(position) == m_recno) return;
    if (m_spinner == 1) {
      m_ui.SLE4->clear();
      SATZTAUSCH(static_cast<std::uint32_t>(position));
      ++m_spinner;
    }
  }
  if (m_spinner >= 2) m_spinner = 0;
}

void PROJ_WND::SATZTAUSCH(std::uint32_t target) {
  dbf::Table* table = project();
  if (!table || m_spinner > 1 || target == m_recno) return;
  common::Context& c = context();
  // The exchange rewrites two records; the list stays silent until both are written, so it does
  // not show one line twice.
  m_lines.suspendNotify();
  const common::project::ExchangeResult result =
      common::project::exchangeLines(c.prompter(), c, *table, m_recno, target);
  m_lines.resumeNotify();
  if (result != common::project::ExchangeResult::Exchanged) {
    // The line stays where it was; the spinner goes back onto it.
    SETLVZEILE(false);
    return;
  }
  REFRESHDATALISTVIEW();
  m_ui.DATALISTVIEW1->setFocus();
  // After the exchange the moved line is in record target, so its list row is looked up from that
  // number. This must follow the redraw, and the selection must be set before SETLVZEILE takes the
  // line up.
  const QModelIndex moved = m_lines.index(m_lines.rowOf(target), 0);
  m_ui.DATALISTVIEW1->setCurrentIndex(moved);
  m_ui.DATALISTVIEW1->scrollTo(moved);
  m_ui.TXT501->setText(QString::number(target));
  SETLVZEILE(false);
}

void PROJ_WND::PSHDELZEILE() {
  m_ui.PSHDELZEILE->setEnabled(false);
  dbf::Table* table = project();
  if (!table) return;
  common::Context& c = context();
  // The line to delete is the table's current record, not the list's selection. Number and name
  // are read now, because the table is detached and closed further down.
  const std::uint32_t recno = table->recno();
  if (!common::project::askDeleteLine(c.prompter(), recno)) return;
  const QString name = currentProject();
  m_lines.setTable(nullptr, {});
  common::project::deleteLine(c.prompter(), c, c.tables.D_Server, name.toStdString(), recno);
  // Whatever happened, the window works on the project opened shared again, never on a closed table.
  SETUP(name, 1);
}

void PROJ_WND::PSHCHANGEZEILE() {
  dbf::Table* table = project();
  if (!table) return;
  common::Context& c = context();
  // Head rows hold the project's head text and have no quantity or price to change, so they lead
  // to the head dialog. click() does nothing while that button is disabled.
  if (common::project::isHeadRow(common::fieldText(*table, "LPOSNR"))) {
    if (c.prompter().question("Text-Änderung", "Sie haben eine Textzeile des Projektkopfes angeklickt.\r\n\r\n"
                                               "Soll der Projekt-Text geändert werden ?")) {
      m_ui.PSHPRJKOPF->click();
    }
    return;
  }
  const common::project::LineValues values =
      common::project::lineChangeValues(*table, currentProject().toStdString());
  ui::execAfterSetup(std::make_unique<PRZEILE_WND>(this, c), [&values](PRZEILE_WND& w) { return w.SETUP(values); });
  m_ui.PSHDELZEILE->setEnabled(false);
  m_ui.PSHCHANGEZEILE->setEnabled(false);
}

void PROJ_WND::PSHNEUZEILE() {
  m_ui.PSHNEUZEILE->setEnabled(false);
  const QString name = currentProject();
  ui::execAfterSetup(std::make_unique<PROEINZEL_WND>(this, context(), entrySearch(context())),
                     [&name](PROEINZEL_WND& w) { return w.SETUP(name); });
  QApplication::processEvents();
  // The project is loaded again whether or not the dialog added a line, which brings new rows,
  // count and totals into the display.
  LADEPROJEKT(name);
}

// Positions the project table on the clicked line by record number; 0 means no record. The
// position number is read before OPENDATABASES touches the global tables. Head rows have no bill
// of material and end here silently.
void PROJ_WND::CALLSTUECKLISTE() {
  dbf::Table* table = project();
  const std::uint32_t recno = m_lines.recnoOf(m_ui.DATALISTVIEW1->currentIndex().row());
  if (!table || recno == 0 || !table->goTo(recno)) return;
  const std::string lposnr = common::fieldText(*table, "LPOSNR");
  if (common::project::isHeadRow(lposnr)) return;
  const std::string position = common::alltrim(lposnr);
  common::Context& c = context();
  if (!OPENDATABASES()) {
    // The failed opening closed every global table: the catalogue and the pre-texts come back for the next
    // display and the print.
    openSetUpTables();
    return;
  }
  if (!common::SERVER_OK(c.tables.H_Server)) return;
  dbf::Table& catalogue = *c.tables.H_Server;
  // The catalogue is a shared global table and the seek moves its record, even when nothing is
  // found. The old record is therefore restored on both paths.
  const std::uint32_t remembered = catalogue.recno();
  if (common::seekKey(&catalogue, position)) {
    common::calc::MatFindOptions options;
    options.positionNumber = common::fieldText(catalogue, "LPOSNR");
    options.listMode = true;
    // An entry such as "ABCD Muster" gives the key "ABCD".
    options.wholesaler = common::left(m_ui.CMB1->currentText().toStdString(), 4);
    options.factor = m_ui.TXT110->text().toStdString();
    options.listPrice = m_ui.CHK9->isChecked();
    common::calc::STUECKLISTE engine(c);
    const common::calc::MatFindResult result = engine.MAT_FIND(c.prompter(), options);
    c.prompter().information(position, common::project::billText(result.rows));
  }
  catalogue.goTo(remembered);
}

}  // namespace viewer
