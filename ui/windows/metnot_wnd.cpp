/*
 * Lets the user maintain a list of firms with their quotation pages and open one of them. m_rows
 * holds the entries as loaded; adding and deleting pass it to the common::article functions, and
 * fillList then rebuilds the list and the count from it. The input fields are locked except
 * between PSHNEU and a successful save or a cancel, which m_new records. Mouse events on the list
 * arrive through eventFilter: a click remembers a record number for PSHDEL, a double click opens
 * the page. SETUP must run before the window is of use, as it loads the entries and creates the
 * columns.
 */
#include "ui/windows/metnot_wnd.h"

#include <QApplication>
#include <QEvent>

#include "common/programs/outside_programs.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace ui {
namespace {

QLabel* label(QWidget* window, const char* name, const QString& text, int x, int y, int w, int h) {
  auto* shown = new QLabel(text, window);
  shown->setObjectName(name);
  shown->setGeometry(dialogUnits(x, y, w, h));
  return shown;
}

// The field starts disabled and is opened for typing by PSHNEU. limit is the greatest number of
// characters it accepts: 20 for the firm, 250 for the URL.
QLineEdit* edit(QWidget* window, const char* name, int x, int y, int w, int limit) {
  auto* field = new QLineEdit(window);
  field->setObjectName(name);
  field->setGeometry(dialogUnits(x, y, w, 12));
  field->setMaxLength(limit);
  field->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
  field->setEnabled(false);
  return field;
}

QPushButton* button(QWidget* window, const char* name, const QIcon& icon, const QString& text, const QString& tip,
                    int x, int y) {
  QPushButton* b = imageButton(window, name, icon, text, tip);
  b->setIconSize(QSize(16, 16));
  b->setGeometry(dialogUnits(x, y, 50, 14));
  return b;
}

}  // namespace

METNOT_WND::METNOT_WND(QWidget* owner, common::Context& context)
    : DialogWindow(owner, context, QStringLiteral("METNOT_WND"), FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Metall-Notierungen Internet-URL's"));
  setHelpTopic(QStringLiteral("METNOT"));
  setModal(true);
  setFixedSize(dialogUnits(0, 0, 236, 160).size());
  label(this, "100", QStringLiteral("Doppelklick auf eine Zeile übernimmt die URL"), 6, 4, 170, 10);
  m_list = new ListView(this);
  m_list->setObjectName("101");
  m_list->setGeometry(dialogUnits(6, 15, 224, 72));
  m_toEnd = new QCheckBox(QStringLiteral("auf letzten Eintrag scrollen"), this);
  m_toEnd->setObjectName("102");
  m_toEnd->setGeometry(dialogUnits(6, 89, 110, 10));
  label(this, "111", QStringLiteral("Einträge"), 150, 89, 30, 10);
  m_count = label(this, "112", QString(), 182, 89, 30, 10);
  m_count->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  label(this, "103", QStringLiteral("Firma"), 6, 103, 25, 10);
  m_firm = edit(this, "105", 32, 102, 90, 20);
  label(this, "104", QStringLiteral("URL"), 6, 117, 25, 10);
  m_url = edit(this, "106", 32, 116, 198, 250);
  m_newButton = button(this, "PSHNEU", NEU(), QStringLiteral("Neu"), QString(), 6, 140);
  m_save = button(this, "PSHSAVE", SAFE(), QStringLiteral("Speichern"), QStringLiteral("Speichern"), 62, 140);
  m_delete = button(this, "PSHDEL", DELETE(), QStringLiteral("Löschen"), QString(), 118, 140);
  m_end = button(this, "PSHCANCEL", RAUS(), QStringLiteral("Ende"), QStringLiteral("Erfassung beenden - Fenster schließen"),
                 180, 140);
  m_save->setEnabled(false);
  m_delete->setEnabled(false);
  // The form grows where the desktop's font needs more room for a caption.
  fitFormToCaptions(*this);
  setupLayout();

  connect(m_newButton, &QPushButton::clicked, this, &METNOT_WND::PSHNEU);
  connect(m_save, &QPushButton::clicked, this, &METNOT_WND::PSHSAVE);
  connect(m_delete, &QPushButton::clicked, this, &METNOT_WND::PSHDEL);
  connect(m_end, &QPushButton::clicked, this, &METNOT_WND::PSHCANCEL);
  // clicked reports the user's own clicks, not a setChecked() from code.
  connect(m_toEnd, &QCheckBox::clicked, this, [this] { scroll(); });
  // textChanged also fires when code clears a field that held text, so PSHNEU, PSHSAVE and
  // PSHCANCEL run through EDITCHANGE as well.
  connect(m_firm, &QLineEdit::textChanged, this, [this] { EDITCHANGE(); });
  connect(m_url, &QLineEdit::textChanged, this, [this] { EDITCHANGE(); });
  // The filter sits on the viewport because a Qt item view receives its mouse events there, not on
  // the view widget itself.
  m_list->viewport()->installEventFilter(this);
}

bool METNOT_WND::SETUP() {
  m_rows = common::article::openQuotationSources(context().prompter(), context());
  m_list->CREATELVCOLUMNS({{QStringLiteral("Firma"), QStringLiteral("FIRMA"), 10, 0},
                           {QStringLiteral("URL"), QStringLiteral("URL"), 30, 0}});
  fillList();
  return true;
}

void METNOT_WND::fillList() {
  std::vector<ListRow> rows;
  for (const common::article::QuotationSource& row : m_rows) {
    // The third value is the record number in the table. The click handler reads it back as
    // "RECNO", so deleting does not depend on a row's place in the list.
    rows.push_back({QString::fromStdString(row.firm).trimmed(), QString::fromStdString(row.url).trimmed(),
                    static_cast<uint>(row.recno)});
  }
  // Removes the old rows explicitly when no entry is left, so that this does not hinge on how
  // FILLLISTVIEW treats an empty vector.
  if (rows.empty()) m_list->rows().setRows({});
  m_list->FILLLISTVIEW(rows);
  m_count->setText(QString::number(m_rows.size()));
}

void METNOT_WND::scroll() {
  const int count = m_list->model()->rowCount();
  if (count == 0) return;
  // With 12 entries the ticked box scrolls to row 11, the unticked one to row 0. An empty list has
  // no index to scroll to and is left out above.
  m_list->scrollTo(m_list->model()->index(m_toEnd->isChecked() ? count - 1 : 0, 0));
}

// Begins a new entry. Clearing a filled field triggers EDITCHANGE, which keeps "Speichern" off
// until both fields have content; "Neu" stays off until the entry is saved or cancelled.
void METNOT_WND::PSHNEU() {
  m_new = true;
  m_newButton->setEnabled(false);
  m_delete->setEnabled(false);
  m_firm->clear();
  m_url->clear();
  m_firm->setEnabled(true);
  m_url->setEnabled(true);
  m_firm->setFocus();
}

void METNOT_WND::EDITCHANGE() {
  // Blanks alone count as empty. While either field is empty the focus goes to the firm, so typing
  // a URL before the firm moves the cursor to the firm field.
  if (m_firm->text().trimmed().isEmpty() || m_url->text().trimmed().isEmpty()) {
    m_save->setEnabled(false);
    m_firm->setFocus();
  } else {
    m_save->setEnabled(true);
  }
}

void METNOT_WND::PSHSAVE() {
  m_save->setEnabled(false);
  m_newButton->setEnabled(false);
  m_delete->setEnabled(false);
  const auto saved = common::article::addQuotationSource(context().prompter(), context(), m_firm->text().toStdString(),
                                                         m_url->text().toStdString(), m_rows);
  // On failure the fields stay open, m_new stays set and "Neu" stays disabled, so the user can
  // retry or leave. Every result other than Failed is treated as done.
  if (saved == common::article::SourceSaved::Failed) {
    // The typed entry stays, so that nothing looks stored that is not.
    m_save->setEnabled(true);
    context().prompter().information("Hinweis", "Der Eintrag konnte nicht gespeichert werden.");
    return;
  }
  fillList();
  // Lets pending events, such as the repaint of the refilled list, run before the input fields are
  // emptied.
  QApplication::processEvents();
  m_firm->clear();
  m_url->clear();
  m_firm->setEnabled(false);
  m_url->setEnabled(false);
  m_newButton->setEnabled(true);
  m_new = false;
}

void METNOT_WND::emptyClick() {
  context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
}

void METNOT_WND::LISTVIEWMOUSEBUTTONDOWN() {
  if (m_list->model()->rowCount() == 0) return;
  // The current row can outlast the selection, so it counts only while something is selected;
  // otherwise -1 marks a click beside the rows.
  const int row = m_list->selectionModel()->hasSelection() ? m_list->currentRow() : -1;
  if (row < 0) {
    m_delete->setEnabled(false);
    emptyClick();
    return;
  }
  // PSHDEL deletes this remembered record, not whatever is selected when it runs. "Löschen" is
  // therefore enabled together with setting it.
  m_recno = m_list->value(row, QStringLiteral("RECNO")).toUInt();
  m_delete->setEnabled(true);
}

void METNOT_WND::PSHDEL() {
  if (!context().prompter().question("Anfrage !", "Soll die markierte URL wirklich gelöscht werden ?")) return;
  m_delete->setEnabled(false);
  m_newButton->setEnabled(false);
  if (common::article::deleteQuotationSource(context().prompter(), context(), m_recno, m_rows)) {
    context().prompter().information("Info", "die markierte URL wurde gelöscht.");
  }
  // Refilled after a failure too, so the list matches m_rows either way. "Löschen" stays off until
  // another click has set a new record number.
  fillList();
  m_newButton->setEnabled(true);
}

void METNOT_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK() {
  if (m_list->model()->rowCount() == 0) return;
  const int row = m_list->selectionModel()->hasSelection() ? m_list->currentRow() : -1;
  if (row < 0) {
    emptyClick();
    return;
  }
  URL_SELEKT(m_list->value(row, QStringLiteral("URL")).toString());
}

void METNOT_WND::URL_SELEKT(const QString& address) {
  m_delete->setEnabled(false);
  common::openWebPage(context().prompter(), context(), common::article::quotationPage(address.toStdString()));
}

void METNOT_WND::PSHCANCEL() {
  // An unfinished entry is dropped without asking, and the fields and "Neu" return to their
  // starting state. The window ends with result 2 in either case.
  if (m_new) {
    m_firm->clear();
    m_url->clear();
    m_firm->setEnabled(false);
    m_url->setEnabled(false);
    m_newButton->setEnabled(true);
    m_new = false;
  }
  done(2);
}

bool METNOT_WND::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport()) {
    // Acts on the release because the view has by then processed the press and updated its
    // selection. The event is still passed on, whereas the double click is consumed here and does
    // not reach the view.
    if (event->type() == QEvent::MouseButtonRelease) LISTVIEWMOUSEBUTTONDOWN();
    if (event->type() == QEvent::MouseButtonDblClick) {
      LISTVIEWMOUSEBUTTONDOUBLECLICK();
      return true;
    }
  }
  return DialogWindow::eventFilter(watched, event);
}

}  // namespace ui
