/*
 * Runs the dialog that lists the bill-of-material lines of the current position from the table
 * P_Server and opens them for editing. SETUP builds the columns and calls UPDATE, which binds the
 * table to m_model and shows its first row; ANZEIGEN copies a row from the model into the edits
 * and radio buttons. Mouse events on the list's viewport arrive through eventFilter, which
 * separates a click (edit or delete mode) from a double-click (article window). RESET locks the
 * input controls, and each mode then unlocks the few it needs. The table belongs to the shared
 * context, so the list is detached from it when the window ends.
 */
#include "viewer/text/verkn_wnd.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "ui/caption_width.h"
#include "common/tables/table_objects.h"
#include "common/texts/link_copy.h"
#include "ui/list_view.h"
#include "ui/fonts.h"
#include "ui/window_position.h"
#include "viewer/article/mat_wnd.h"

namespace viewer {
namespace {

const QString kBrowseHint = QStringLiteral(
    "Klick auf Zeile = Anzeige und Änderungsmodus für Menge und Bauzeit, Doppelklick = Artikel-Dialog");

}  // namespace

VERKN_WND::VERKN_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("VERKN_WND"), ui::FilterKind::Resizable) {
  setWindowTitle(QStringLiteral("Stücklisten-Verknüpfungen zu Leistungsposition > "));
  setHelpTopic(QStringLiteral("Verknuepfung"));
  setModal(true);
  // No system menu, so no close box: the window closes through "Beenden" or Esc.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowSystemMenuHint);
  setFont(ui::windowsFont(QStringLiteral("MS Shell Dlg"), 8));
  buildControls();
  connectControls();
  RESET(false);
  // Sorting and its two options stay locked until UPDATE finds that DOPPELARTIKEL holds.
  m_ui.PSHSORT->setEnabled(false);
  m_ui.CHK1->setEnabled(false);
  m_ui.CHK2->setEnabled(false);
  ui::centreOnScreen(*this);
  // fitForm may change the size, which would move the centre, so the centre is taken before and
  // restored after. With a centre of (500,400) before and (450,380) after fitting, the window
  // moves by (+50,+20).
  const QPoint centre = geometry().center();
  fitForm();
  move(pos() + centre - geometry().center());
  setupLayout(QSize(kDesignWidth, kDesignHeight));
  placeControls();
}

// Detaches the model from the table, which the context holds and which can outlive the window;
// this also covers an end that did not pass through PSHCANCEL.
VERKN_WND::~VERKN_WND() { m_model.setTable(nullptr, m_columns); }

void VERKN_WND::connectControls() {
  VerknControls& c = m_ui;
  const std::pair<QPushButton*, void (VERKN_WND::*)()> buttons[] = {
      {c.PSHCANCEL, &VERKN_WND::PSHCANCEL}, {c.PSHSAVE, &VERKN_WND::PSHSAVE}, {c.PSHDEL, &VERKN_WND::PSHDEL},
      {c.PSHNEU, &VERKN_WND::PSHNEU},       {c.PSHMAT, &VERKN_WND::PSHMAT},   {c.PSHSORT, &VERKN_WND::PSHSORT},
      {c.PSHCSV, &VERKN_WND::PSHCSV},
  };
  for (const auto& [button, handler] : buttons) connect(button, &QPushButton::clicked, this, handler);
  // Connected to clicked, which setChecked does not emit, so that checkBoxClicked can clear the
  // other box without being called again for it.
  for (QCheckBox* box : {c.CHK1, c.CHK2}) {
    connect(box, &QCheckBox::clicked, this, [this, box] { checkBoxClicked(box); });
  }
  for (QLineEdit* edit : {c.SLE2, c.SLE3, c.SLE4, c.SLE5, c.SLE6}) {
    // Only the user's typing is a change: the window's own writing (showing a line with its factored,
    // two-place construction times) must never be saved into the shared BAUZEIT.DBF.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { editChange(edit); });
    edit->installEventFilter(this);
  }
  // The view receives its mouse events on the viewport, so a filter on the list itself would miss
  // them.
  c.DATALISTVIEW1->viewport()->installEventFilter(this);
}

// Call once per window, as the position number is appended to the title and a second call would
// append it again. createListView must precede UPDATE, because bindList passes m_columns to the
// model. The result of UPDATE is not passed on: if the table can't be opened, the window still
// appears, with an empty list.
bool VERKN_WND::SETUP() {
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->REGISTERCHILD(this);
  const common::TableObject& position = context().tables.H_Server;
  const std::string number = common::SERVER_OK(position) ? common::fieldText(*position, "LPOSNR") : std::string();
  setWindowTitle(windowTitle() + QString::fromStdString(common::alltrim(number)));
  createListView();
  UPDATE();
  // UPDATE has already filled the fields from the first row; they stay locked until the user
  // clicks a line.
  RESET(false);
  return true;
}

// Defines the columns and binds the list without a table, so that headings exist before any data
// does. The last column has no heading and width 0: it carries the record number that
// listDoubleClicked reads.
void VERKN_WND::createListView() {
  m_columns = {
      {QStringLiteral("M-Sch"), QStringLiteral("M_SCHALTER"), 2, 0},
      {QStringLiteral("M-Nummer"), QStringLiteral("M_NUMMER"), 9, 0},
      {QStringLiteral("M_LPRek"), QStringLiteral("M_LPREK"), 7, 0},
      {QStringLiteral("C-Sch"), QStringLiteral("C_SCHALTER"), 2, 0},
      {QStringLiteral("GH"), QStringLiteral("C_GH"), 5, 0},
      {QStringLiteral("C-Nummer"), QStringLiteral("C_ART_NUM"), 11, 0},
      {QStringLiteral("alt.Art.Nr./GTIN/EAN"), QStringLiteral("C_ALT_NUM"), 11, 0},
      {QStringLiteral("Bezeichnung"), QStringLiteral("EL_BEZ"), 15, 0},
      {QStringLiteral("Type"), QStringLiteral("EL_TYP"), 12, 0},
      {QStringLiteral("MeEinh"), QStringLiteral("EL_MGE"), 6, 2},
      {QStringLiteral("VPMg"), QStringLiteral("EL_VMG"), 5, 2},
      {QStringLiteral("Preis"), QStringLiteral("EL_PREIS_A"), 8, 1},
      {QStringLiteral("PEH"), QStringLiteral("EL_PEH"), 5, 2},
      {QStringLiteral("Preis/PEH"), QStringLiteral("EL_PREIS_M"), 8, 1},
      {QStringLiteral("Menge"), QStringLiteral("M_MENGE"), 7, 1},
      {QStringLiteral("Prs/PEH*Menge"), QStringLiteral("EL_PREIS"), 11, 1},
      {QStringLiteral("AE100/1"), QStringLiteral("E_AE100"), 7, 1},
      {QStringLiteral("AE60/1"), QStringLiteral("E_AE60"), 7, 1},
      {QStringLiteral("AE60/PEH*Menge"), QStringLiteral("E_AE60S"), 11, 1},
      {QStringLiteral("LINK"), QStringLiteral("EL_LINK"), 4, 0},
      {QString(), QStringLiteral("EL_RECNO"), 0, 0},
  };
  bindList(nullptr);
  ui::showListColumns(*m_ui.DATALISTVIEW1, m_columns);
}

// Single place where the list changes its table, which keeps the count in TXT104 in step. Null
// detaches the list and shows 0; column fitting is then skipped.
void VERKN_WND::bindList(dbf::Table* table) {
  m_model.setTable(table, m_columns);
  if (table) ui::fitColumnsToCodes(*m_ui.DATALISTVIEW1);
  m_ui.TXT104->setText(QString::number(table ? table->recordCount() : 0));
}

// Loads the list afresh and drops any pending edit state. An open P_Server is reused; otherwise
// P_TEMP.DBF is opened and, as bill is a reference, stays in the context for other users. Returns
// false, with list and flags untouched, if that fails.
bool VERKN_WND::UPDATE() {
  common::Context& c = context();
  common::TableObject& bill = c.tables.P_Server;
  if (!common::SERVER_OK(bill)) bill = common::OPEN_SERVER(c.prompter(), c, c.folders.temp / "P_TEMP.DBF");
  if (!common::SERVER_OK(bill)) return false;
  VerknControls& u = m_ui;
  bindList(bill.get());
  u.DATALISTVIEW1->scrollToTop();
  if (DOPPELARTIKEL()) {
    for (QWidget* control : std::initializer_list<QWidget*>{u.PSHSORT, u.CHK1, u.CHK2}) control->setEnabled(true);
  }
  if (m_model.rowCount() > 0) {
    u.DATALISTVIEW1->setCurrentIndex(m_model.index(0, 0));
    ANZEIGEN(0);
    setBrowseHint();
  } else {
    u.TXT8->clear();
  }
  // Needed here too, because with no rows ANZEIGEN isn't called. Fields and table agree after
  // loading, so nothing counts as changed.
  u.PSHSAVE->setEnabled(false);
  u.PSHDEL->setEnabled(false);
  m_quantityChanged = false;
  m_timesChanged = false;
  m_typedTime = common::texts::TypedTime::None;
  m_new = false;
  return true;
}

// Fills the fields from the model, not from the table's current record, so row must be a valid
// model row. setText does not emit textEdited, hence showing a line doesn't mark it as changed.
void VERKN_WND::ANZEIGEN(int row) {
  VerknControls& u = m_ui;
  auto text = [&](const char* field) { return m_model.text(row, QString::fromLatin1(field)); };
  QRadioButton* const lineKinds[] = {u.RDB1, u.RDB2, u.RDB3};
  QRadioButton* const referenceKinds[] = {u.RDB4, u.RDB5, u.RDB6};
  // The stored codes count from 1 and the array from 0: the value "2" checks buttons[1].
  auto press = [](QRadioButton* const (&buttons)[3], const QString& value) {
    for (int n = 0; n < 3; ++n) buttons[n]->setChecked(value == QString::number(n + 1));
  };
  press(lineKinds, text("M_SCHALTER"));
  press(referenceKinds, text("C_SCHALTER"));
  u.SLE2->setText(text("M_NUMMER").trimmed());
  u.SLE3->setText(text("M_MENGE"));
  u.SLE4->setText(text("E_AE60"));
  u.SLE5->setText(text("E_AE100"));
  u.SLE6->setText(text("C_ART_NUM").trimmed());
  u.TXT102->setText(text("EL_BEZ"));
  u.TXT103->setText(text("EL_TYP"));
  u.PSHSAVE->setEnabled(false);
}

// Switches the input controls together. PSHSAVE, PSHNEU and the sorting controls are left out, as
// their state follows other rules.
void VERKN_WND::RESET(bool enable) {
  const VerknControls& u = m_ui;
  for (QWidget* control : std::initializer_list<QWidget*>{u.SLE2, u.SLE3, u.SLE4, u.SLE5, u.SLE6, u.RDB1, u.RDB2,
                                                          u.RDB3, u.RDB4, u.RDB5, u.RDB6, u.PSHDEL, u.PSHMAT}) {
    control->setEnabled(enable);
  }
}

void VERKN_WND::setBrowseHint() { m_ui.TXT8->setText(kBrowseHint); }

// The current index can stay valid after the selection is cleared, for instance by a click below
// the last line, so both are tested.
bool VERKN_WND::rowSelected() const {
  const QModelIndex current = m_ui.DATALISTVIEW1->currentIndex();
  return current.isValid() && m_ui.DATALISTVIEW1->selectionModel()->isRowSelected(current.row());
}

// Locks everything first, so that a click beside the lines leaves no field open. On a line, only
// SLE3 (M_MENGE), SLE4 (E_AE60) and the delete button are unlocked.
void VERKN_WND::listClicked() {
  RESET(false);
  if (m_model.rowCount() == 0) return;
  setBrowseHint();
  if (!rowSelected()) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  ANZEIGEN(m_ui.DATALISTVIEW1->currentIndex().row());
  m_ui.SLE3->setEnabled(true);
  m_ui.SLE4->setEnabled(true);
  m_ui.TXT8->setText(QStringLiteral("Änderungs- oder Löschmodus"));
  m_ui.PSHDEL->setEnabled(true);
}

// The first click of the double-click has already run listClicked and opened the line for editing;
// that is undone here before the article window opens.
void VERKN_WND::listDoubleClicked() {
  if (m_model.rowCount() == 0) return;
  if (!rowSelected()) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  m_ui.SLE3->setEnabled(false);
  m_ui.SLE4->setEnabled(false);
  m_ui.TXT8->clear();
  m_ui.PSHDEL->setEnabled(false);
  const QString recno = m_model.text(m_ui.DATALISTVIEW1->currentIndex().row(), QStringLiteral("EL_RECNO"));
  if (openArticleWindow(static_cast<std::uint32_t>(common::val(recno.toStdString())))) setBrowseHint();
}

// With the transfer button, so that "Material übernehmen" reaches MERGE.
bool VERKN_WND::openArticleWindow(std::uint32_t recno) {
  return ui::execAfterSetup(std::make_unique<MAT_WND>(this, context()), [recno](MAT_WND& w) {
           return w.SETUP(recno, false, true);
         }).has_value();
}

// Clears the other box whichever way the clicked one changed, so at most one is ticked and both
// may be off.
void VERKN_WND::checkBoxClicked(QCheckBox* clicked) { (clicked == m_ui.CHK1 ? m_ui.CHK2 : m_ui.CHK1)->setChecked(false); }

// Has two meanings: during a new entry it only leaves that mode and keeps the window open;
// otherwise it closes the window.
void VERKN_WND::PSHCANCEL() {
  VerknControls& u = m_ui;
  if (m_new) {
    u.DATALISTVIEW1->setEnabled(true);
    m_new = false;
    u.PSHNEU->setEnabled(true);
    u.PSHMAT->setEnabled(false);
    setBrowseHint();
    return;
  }
  // The list lets go of the table before the window closes and the link copy is dropped, so the
  // model isn't left reading it.
  bindList(nullptr);
  close();
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->UNREGISTERCHILD(this);
  common::texts::dropLinkCopy(context().prompter(), context(), m_copy);
}

// Runs for a close that doesn't come from PSHCANCEL as well, so position and registration are
// handled here. The registry may be null if the owner has none.
void VERKN_WND::closeEvent(QCloseEvent* event) {
  storeGeometry();
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->UNREGISTERCHILD(this);
  ui::DialogWindow::closeEvent(event);
}

// Enter moves the focus on, as Tab does; it never closes the window.
void VERKN_WND::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    focusNextChild();
    return;
  }
  ui::DialogWindow::keyPressEvent(event);
}

bool VERKN_WND::eventFilter(QObject* watched, QEvent* event) {
  VerknControls& u = m_ui;
  if (u.DATALISTVIEW1 && watched == u.DATALISTVIEW1->viewport()) {
    // A click is handled once the list has moved its selection; the release that ends a double-click is not
    // a click of its own.
    if (event->type() == QEvent::MouseButtonRelease) {
      // Qt delivers a double-click as press, release, double-click, release. The first release
      // runs listClicked, the second only clears the flag.
      if (!m_afterDoubleClick) listClicked();
      m_afterDoubleClick = false;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      // Set before the call, because the article window runs its own event loop and the closing
      // release may arrive at any time after this.
      m_afterDoubleClick = true;
      listDoubleClicked();
    }
    return ui::DialogWindow::eventFilter(watched, event);
  }
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // Selecting is put off until the event loop is reached again, since the mouse press that gave
  // the focus would otherwise place the cursor and clear the selection. The edit is the timer's
  // context, so nothing fires once it is destroyed.
  if (edit && event->type() == QEvent::FocusIn && (edit == u.SLE3 || edit == u.SLE4 || edit == u.SLE5)) {
    // The first key replaces the content.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
  } else if (edit && event->type() == QEvent::FocusOut) {
    editFocusLost(edit);
  }
  return ui::DialogWindow::eventFilter(watched, event);
}

}  // namespace viewer
