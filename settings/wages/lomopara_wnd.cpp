/*
 * Edits the wage and surcharge rows of LOHNMONT.DBF through a list and nine entry fields. A single
 * click selects a row for deleting or moving, a double click loads it into the fields, and PSHNEU
 * opens them for a new row. The mouse handlers leave the choice in m_recno and m_selectedRow, on
 * which PSHSAVE, PSHDEL and VERTICALSPIN act. FILLBOX then reads the table again, so that m_rows
 * and the list show the same rows. SETUP must run before the window is used, since it makes the
 * columns and the first filling.
 */
#include "settings/wages/lomopara_wnd.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

#include "common/edition/edition_period.h"
#include "common/programs/shell_requests.h"
#include "platform/file_lookup.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "ui/line_spinner.h"
#include "ui/sle_betrag.h"

namespace settings {
namespace {

// The index ties label, object name and m_sle entry together, and also the field of a table
// record: a double click copies fields[i] into m_sle[i]. A change of order must be made in all of
// them.
const char* const kLabels[9] = {"Personalkosten 1",           "Stundenverrechnungssatz 1", "Personalkosten 2",
                                "Stundenverrechnungssatz 2",  "Materialzuschlag 1 in %",   "Materialzuschlag 2 in %",
                                "gilt von Leistungsposition", "bis Leistungsposition",     "VUZE-Lohngruppe"};
const char* const kNames[9] = {"SLE1", "SLE2", "SLE3", "SLE4", "SLE5", "SLE6", "SLE7", "SLE8", "SLE9"};

// The generator's walk lets window events run after every position, so Beenden can set the cancel flag.
class EventProgress final : public common::Progress {
 public:
  explicit EventProgress(const bool& cancel) : m_cancel(cancel) {}
  void start(long, const std::string&) override {}
  // Handlers of this window can therefore run in the middle of the rebuild, which is why PSHGEN
  // locks the controls and sets m_running first.
  void setPosition(long) override { QCoreApplication::processEvents(); }
  void setText(const std::string&) override {}
  bool cancelled() const override { return m_cancel; }
  void finish() override {}

 private:
  // A reference, not a copy: the flag is raised while the walk is running and must be seen at the
  // next query.
  const bool& m_cancel;
};

// The look-up form of PRUEFLOHNZEITRAUM opens nothing in the shell.
class NoShell final : public common::ShellRequests {
 public:
  void DOOPENFILE(const std::filesystem::path&) override {}
  void QOR_CONNECTC() override {}
  void KORREKTUR(const std::vector<std::string>&, const std::string&) override {}
};

QPushButton* button(QWidget* parent, const char* name, const char* text, const char* tip) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setToolTip(QString::fromUtf8(tip));
  return b;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

LOMOPARA_WND::LOMOPARA_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("LOMOPARA_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Lohn - Materialzuschlag Parameter"));
  setHelpTopic(QStringLiteral("LOMOPARA"));
  setModal(true);
  auto* layout = new QGridLayout(this);
  for (int i = 0; i < 9; ++i) {
    // Indexes 0 to 5 are amounts of up to 7 characters, 6 and 7 the position range of up to 6
    // digits, 8 the wage group of up to 2 digits.
    QLineEdit* edit = i < 6 ? new ui::SLEBETRAG(this) : new QLineEdit(this);
    edit->setObjectName(kNames[i]);
    edit->setMaxLength(i < 6 ? 7 : i < 8 ? 6 : 2);
    edit->setAlignment(i < 6 ? Qt::AlignRight : Qt::AlignCenter);
    if (i >= 6) edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &LOMOPARA_WND::EDITCHANGE);
    m_sle[i] = edit;
    layout->addWidget(new QLabel(QString::fromUtf8(kLabels[i]), this), i, 0);
    layout->addWidget(edit, i, 1);
  }
  m_list = new ui::ListView(this);
  m_list->setObjectName("LISTVIEW1");
  // An item view receives its mouse events on the viewport, so a filter on the list itself would
  // miss the clicks.
  m_list->viewport()->installEventFilter(this);
  layout->addWidget(m_list, 0, 2, 9, 6);
  m_copy = button(this, "PSHCOPY", "Inhalt kopieren", "kopiert die aktuell angezeigten Werte");
  m_paste = button(this, "PSHPASTE", "Inhalt einfügen", "fügt die kopierten Werte ein");
  m_cancel = button(this, "PSHCANCEL", "Beenden", "Fenster schließen - Beenden");
  m_cancel->setIcon(ui::RAUS());
  m_new = button(this, "PSHNEU", "&Neu", "Neue Kategorie anlegen");
  m_new->setIcon(ui::NEU());
  m_save = button(this, "PSHSAVE", "&Speichern", "akt. Datenstand speichern");
  m_save->setIcon(ui::SAFE());
  m_delete = button(this, "PSHDEL", "&Löschen", "Kategorie löschen");
  m_delete->setIcon(ui::DELETE());
  m_generate = button(this, "PSHGEN", "Datei aus Lohngruppen generieren",
                      "Datei LOHNMONT wird aus den QOR-Lohngruppen generiert");
  m_scrollLast = new QCheckBox(QStringLiteral("auf letzten Satz scrollen"), this);
  m_scrollLast->setObjectName("CHK1");
  m_spinner = new ui::LineSpinner(this);
  m_spinner->setObjectName("VS1");
  m_spinner->setToolTip(QStringLiteral("Positionen in der Tabelle verschieben"));
  m_selected = ui::valueLabel(this, "TXT101");
  m_count = ui::valueLabel(this, "TXT102");
  m_mode = ui::valueLabel(this, "TXT100");
  m_spinText = ui::valueLabel(this, "TXT500");
  m_file = ui::valueLabel(this, "TXT103");
  layout->addWidget(m_copy, 9, 0);
  layout->addWidget(m_paste, 9, 1);
  layout->addWidget(new QLabel(QStringLiteral("selektiert"), this), 9, 2);
  layout->addWidget(m_selected, 9, 3);
  layout->addWidget(new QLabel(QStringLiteral("von"), this), 9, 4);
  layout->addWidget(m_count, 9, 5);
  layout->addWidget(m_spinner, 9, 6);
  layout->addWidget(m_spinText, 9, 7);
  layout->addWidget(new QLabel(QStringLiteral("Modus"), this), 10, 0);
  layout->addWidget(m_mode, 10, 1, 1, 2);
  layout->addWidget(m_scrollLast, 10, 3, 1, 2);
  layout->addWidget(m_generate, 10, 5, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("Datei"), this), 11, 0);
  layout->addWidget(m_file, 11, 1, 1, 7);
  layout->addWidget(
      new QLabel(QStringLiteral("Beachten Sie die Hilfe ( F1-Taste ) zur Anlage der Nummernkreise"), this), 12, 0, 1,
      4);
  layout->addWidget(m_new, 12, 4);
  layout->addWidget(m_save, 12, 5);
  layout->addWidget(m_delete, 12, 6);
  layout->addWidget(m_cancel, 12, 7);
  for (QWidget* w : {static_cast<QWidget*>(m_copy), static_cast<QWidget*>(m_paste), static_cast<QWidget*>(m_scrollLast),
                     static_cast<QWidget*>(m_save), static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_spinner)})
    w->setEnabled(false);
  connect(m_cancel, &QPushButton::clicked, this, &LOMOPARA_WND::PSHCANCEL);
  connect(m_new, &QPushButton::clicked, this, &LOMOPARA_WND::PSHNEU);
  connect(m_save, &QPushButton::clicked, this, &LOMOPARA_WND::PSHSAVE);
  connect(m_delete, &QPushButton::clicked, this, &LOMOPARA_WND::PSHDEL);
  connect(m_copy, &QPushButton::clicked, this, &LOMOPARA_WND::PSHCOPY);
  connect(m_paste, &QPushButton::clicked, this, &LOMOPARA_WND::PSHPASTE);
  connect(m_generate, &QPushButton::clicked, this, &LOMOPARA_WND::PSHGEN);
  // The signal also comes when code changes the value or the range, and VERTICALSPIN writes to the
  // table. Code that sets the spinner must block its signals.
  connect(m_spinner, &QSpinBox::valueChanged, this, &LOMOPARA_WND::VERTICALSPIN);
  resize(900, 420);
  setupLayout();
}

bool LOMOPARA_WND::SETUP() {
  m_new_mode = false;
  setMode(WageEditorMode::Choose);
  CLEARCONTROL(1, 9, false, true);
  // FILLBOX fills the columns by position, so this order must match the fields of WageListRow. The
  // record number follows as a tenth item behind the nine columns.
  m_list->CREATELVCOLUMNS({{"1 Pkosten", "PERK1", 7, 1},
                           {"1 Std.Lohn", "WERT1", 8, 1},
                           {"2 Pkosten", "PERK2", 7, 1},
                           {"2 Std.Lohn", "WERT2", 8, 1},
                           {"1 Mat.Zuschl.%", "MATK1", 10, 1},
                           {"2 Mat.Zuschl.%", "MATK2", 10, 1},
                           {"Start LPos", "NK1", 8, 2},
                           {"Stop LPos", "NK2", 8, 2},
                           {"LGR", "LG", 3, 2}});
  // Checked before FILLBOX, which reads this table. On false the list stays unfilled.
  if (!platform::fileExists(context().folders.data / "LOHNMONT.DBF")) {
    context().prompter().information("Fehler", "Die Datei LOHNMONT.DBF fehlt! Starten Sie erst den QOR-Viewer.");
    return false;
  }
  FILLBOX();
  // Without zevor.dat in the program folder, copying, pasting, generating and moving are not
  // offered; editing, adding and deleting remain.
  if (!platform::fileExists(context().folders.program / "zevor.dat"))
    for (QWidget* w : {static_cast<QWidget*>(m_copy), static_cast<QWidget*>(m_paste), static_cast<QWidget*>(m_generate),
                       static_cast<QWidget*>(m_spinner)})
      w->hide();
  return true;
}

void LOMOPARA_WND::setMode(WageEditorMode mode) { m_mode->setText(q(modeText(mode))); }

// Counts fields from 1 with both ends included: 7 to 8 means m_sle[6] and m_sle[7]. Locking and
// clearing are independent, so a loaded row can be unlocked without losing its texts.
void LOMOPARA_WND::CLEARCONTROL(int first, int last, bool edit, bool clear) {
  for (int n = first; n <= last; ++n) {
    QLineEdit* field = m_sle[n - 1];
    if (clear) field->clear();
    field->setReadOnly(!edit);
    field->setStyleSheet(edit ? QString() : QStringLiteral("background: #e0e0e0"));
  }
}

// The resting state, in which only a new row can be started; a click on a row enables the rest as
// it applies.
void LOMOPARA_WND::BUTTONSET() {
  for (QPushButton* b : {m_delete, m_save, m_copy, m_paste}) b->setEnabled(false);
  m_new->setEnabled(true);
}

// Rows count from 1, and 0 selects none. A record number other than 0 takes precedence over the
// row, because a saved record may stand elsewhere after the reread.
void LOMOPARA_WND::FILLBOX(int rowToSelect, uint32_t recordToSelect) {
  CLEARCONTROL(1, 9, false, true);
  m_file->setText(q((context().folders.data / "LOHNMONT.DBF").string()));
  m_rows = readWageList(context().prompter(), context());
  if (recordToSelect != 0) rowToSelect = rowOfRecord(recordToSelect);
  std::vector<ui::ListRow> items;
  for (const WageListRow& row : m_rows) {
    ui::ListRow item;
    for (const std::string& field : row.fields) item.push_back(q(field));
    item.push_back(static_cast<qulonglong>(row.recno));
    items.push_back(item);
  }
  const int count = static_cast<int>(m_rows.size());
  // The placeholder is not counted, as count was taken from m_rows before. The list is disabled
  // with it, and takeClickedRow also turns away clicks while m_rows is empty.
  if (items.empty()) items.push_back({QStringLiteral("kein Eintrag"), "", "", "", "", "", "", "", "", 0});
  m_list->FILLLISTVIEW(items);
  m_list->setEnabled(count > 0);
  m_scrollLast->setEnabled(count > 13);
  // The tick must go along with the box, as the scrolling below asks for it even when the box is
  // disabled. With 14 rows the box can be used, with 13 it is cleared.
  if (count <= 13) m_scrollLast->setChecked(false);
  if (count > 0) {
    if (rowToSelect > 0) m_list->setCurrentIndex(m_list->model()->index(rowToSelect - 1, 0));
    // With 20 rows and row 5 to select, the list scrolls to row 5, or to row 20 when the box is
    // ticked, while row 5 stays the current one. With no row to select it shows row 1.
    const int shown = m_scrollLast->isChecked() ? count : std::max(rowToSelect, 1);
    m_list->scrollTo(m_list->model()->index(shown - 1, 0));
  }
  m_selected->setText(QString::number(rowToSelect));
  m_count->setText(QString::number(count));
  // A smaller range can pull the value down, for example from 8 to 5 after rows have gone.
  // Unblocked, that would reach VERTICALSPIN and swap records. The upper end is at least 1, so the
  // range stays valid for an empty table.
  const QSignalBlocker quiet(m_spinner);
  m_spinner->setRange(1, std::max(count, 1));
  // Comes after the clearing above, whose text changes run EDITCHANGE and may switch Save.
  BUTTONSET();
}

// Sets the selection that the other handlers use; a click beside the rows arrives as -1 and leaves
// the earlier selection alone. m_selectedRow counts from 1, the index of m_rows from 0.
bool LOMOPARA_WND::takeClickedRow(int row) {
  if (m_rows.empty()) return false;
  if (row < 0 || row >= static_cast<int>(m_rows.size())) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return false;
  }
  m_recno = m_rows[row].recno;
  m_selectedRow = row + 1;
  return true;
}

void LOMOPARA_WND::LISTVIEWMOUSEBUTTONDOWN(int row) {
  if (!takeClickedRow(row)) return;
  m_selected->setText(QString::number(m_recno));
  CLEARCONTROL(1, 9, false, true);
  m_new->setEnabled(true);
  m_delete->setEnabled(true);
  for (QPushButton* b : {m_save, m_copy, m_paste}) b->setEnabled(false);
  setMode(WageEditorMode::Selected);
  m_spinner->setEnabled(true);
  // The spinner is brought to the clicked row without a swap. As VERTICALSPIN does not run,
  // m_spinnerAt and the shown number are set by hand.
  const QSignalBlocker quiet(m_spinner);
  m_spinner->setValue(m_selectedRow);
  m_spinnerAt = m_selectedRow;
  m_spinText->setText(QString::number(m_selectedRow));
}

// The first press of a double click has already gone through LISTVIEWMOUSEBUTTONDOWN, which
// emptied and locked the fields; here they are filled and unlocked again.
void LOMOPARA_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK(int row) {
  if (!takeClickedRow(row)) return;
  const common::WageTableRecord& fields = m_rows[row].fields;
  for (int i = 0; i < 9; ++i) m_sle[i]->setText(q(i == 6 || i == 7 ? undottedRange(fields[i]) : fields[i]));
  m_selected->setText(QString::number(m_recno));
  CLEARCONTROL(1, 9, true, false);
  m_sle[0]->setFocus();
  // Filling the fields has run EDITCHANGE, so Save is switched off only now and waits for a real
  // change. Delete and moving stay off while the row is being edited.
  for (QWidget* w : {static_cast<QWidget*>(m_save), static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_spinner)})
    w->setEnabled(false);
  setMode(WageEditorMode::Editing);
  m_copy->setEnabled(true);
  m_paste->setEnabled(!m_copied.empty());
}

void LOMOPARA_WND::PSHNEU() {
  BUTTONSET();
  m_new->setEnabled(false);
  setMode(WageEditorMode::New);
  m_new_mode = true;
  // The amounts of a loaded row stay as a pattern for the new one; only the position range, fields
  // 7 and 8, is emptied by the next call and has to be typed.
  CLEARCONTROL(1, 8, true, false);
  CLEARCONTROL(7, 8, true, true);
  // The wage group keeps what a loaded row gave it; with no row to take it from, it is typed as well.
  if (m_rows.empty()) CLEARCONTROL(9, 9, true, false);
  m_paste->setEnabled(!m_copied.empty());
  m_sle[0]->setFocus();
  m_save->setEnabled(false);
}

WageForm LOMOPARA_WND::form() const {
  WageForm result;
  for (int i = 0; i < 9; ++i) result[i] = m_sle[i]->text().toStdString();
  return result;
}

// Runs at every text change, including those made by code through clear and setText. Methods that
// fill or empty fields therefore set the Save button afterwards.
void LOMOPARA_WND::EDITCHANGE() { m_save->setEnabled(saveAllowed(form())); }

bool LOMOPARA_WND::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 6; ++i) {
    // Locked fields are passed over; otherwise leaving one would change the mode and switch off
    // Delete for a row that is merely selected. The event is not consumed and still reaches the
    // base class.
    if (watched == m_sle[i] && event->type() == QEvent::FocusOut && !m_sle[i]->isReadOnly()) {
      if (!m_sle[i]->text().isEmpty()) m_sle[i]->setText(q(formattedAmount(m_sle[i]->text().toStdString())));
      m_delete->setEnabled(false);
      setMode(WageEditorMode::Left);
    }
  }
  if (watched == m_list->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    const QModelIndex hit = m_list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The mouse event is consumed below, so the list never sees it and the current row must be set
    // here. A click beside the rows gives an invalid index, which clears the current row.
    m_list->setCurrentIndex(hit);
    if (event->type() == QEvent::MouseButtonPress)
      LISTVIEWMOUSEBUTTONDOWN(hit.isValid() ? hit.row() : -1);
    else
      LISTVIEWMOUSEBUTTONDOUBLECLICK(hit.isValid() ? hit.row() : -1);
    return true;
  }
  return ui::DialogWindow::eventFilter(watched, event);
}

void LOMOPARA_WND::PSHSAVE() {
  BUTTONSET();
  m_new->setEnabled(false);
  // Taken before the dots are put into the range fields, so the check and saveWageRow both work on
  // the values as they stood in the form.
  const WageForm values = form();
  // Nothing is written and the entries stay for correction. Save is off after BUTTONSET and
  // returns through EDITCHANGE with the next change that saveAllowed accepts.
  if (rangeReversed(values)) {
    context().prompter().information("Hinweis", "Nummernkreis ist falsch herum ! ");
    m_new->setEnabled(true);
    setMode(m_new_mode ? WageEditorMode::New : WageEditorMode::Choose);
    return;
  }
  m_sle[6]->setText(q(dottedRange(values[6])));
  m_sle[7]->setText(q(dottedRange(values[7])));
  // 0 stands for a record that is still to be appended; an edited row keeps the number from the
  // double click.
  uint32_t recno = m_new_mode ? 0 : m_recno;
  const WageSave result = saveWageRow(context().prompter(), context(), recno, values);
  // After a failed append the list is not read again, so the typed values stay in the fields. Any
  // other result refreshes the list, but only Written is reported.
  if (result != WageSave::AppendFailed) {
    m_recno = recno;
    FILLBOX(0, recno);
  }
  if (result == WageSave::Written)
    context().prompter().information("Hinweis", m_new_mode ? "Eine neuer Lohn-Materialzuschlag wurde gespeichert"
                                                           : "Der Lohn-Materialzuschlag wurde geändert.");
  // Reset only after the message, whose wording depends on it.
  m_new_mode = false;
  m_new->setEnabled(true);
  setMode(WageEditorMode::Choose);
}

// Gives the row counted from 1: a record at m_rows[2] is row 3. 0 means that the record is not in
// the list, and FILLBOX then selects nothing.
int LOMOPARA_WND::rowOfRecord(uint32_t recno) const {
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].recno == recno) return static_cast<int>(i) + 1;
  return 0;
}

void LOMOPARA_WND::PSHDEL() {
  BUTTONSET();
  m_new->setEnabled(false);
  if (!context().prompter().question("Wichtige Anfrage !",
                                     "Soll der aktuell markierte Satz wirklich gelöscht werden ?")) {
    // After No, Delete stays off until a row is clicked again.
    BUTTONSET();
    return;
  }
  const bool deleted = deleteWageRow(context().prompter(), context(), m_recno);
  // Read again whether or not the deletion worked, so the list shows what the table now holds.
  FILLBOX();
  if (deleted) context().prompter().information("Hinweis", "Der Lohn/Materialzuschlag wurde gelöscht");
}

void LOMOPARA_WND::PSHCOPY() {
  m_copied.clear();
  // The position range, indexes 6 and 7, is left out, so a paste never overwrites the range of the
  // target row. PSHPASTE must use the same seven indexes in the same order.
  for (int i : {0, 1, 2, 3, 4, 5, 8}) m_copied.push_back(m_sle[i]->text().toStdString());
  m_copy->setEnabled(false);
}

void LOMOPARA_WND::PSHPASTE() {
  if (m_copied.size() != 7) return;
  int n = 0;
  for (int i : {0, 1, 2, 3, 4, 5, 8}) m_sle[i]->setText(q(m_copied[n++]));
  // The copied values are kept; the button returns with the next double click or PSHNEU, so one
  // copy can serve several rows.
  m_paste->setEnabled(false);
}

// Moves the selected row by swapping its record with the one at the new position. With row 3
// selected and the spinner at 4, m_recno is swapped with the record of m_rows[3], the list is read
// again with row 4 selected, and m_recno and m_selectedRow follow, so the next step starts from
// row 4.
void LOMOPARA_WND::VERTICALSPIN(int position) {
  if (position == m_spinnerAt) return;
  m_spinnerAt = position;
  m_spinText->setText(QString::number(position));
  // Guards the index into m_rows and the swap: without a selected row, or at a position outside
  // the list, only the shown number changes.
  if (position == m_selectedRow || position < 1 || position > static_cast<int>(m_rows.size()) || m_selectedRow < 1)
    return;
  // Fetched before FILLBOX replaces m_rows.
  const uint32_t target = m_rows[position - 1].recno;
  swapWageRows(context().prompter(), context(), m_recno, target);
  FILLBOX(position);
  m_recno = target;
  m_selectedRow = position;
}

// Labels stay as they are, and Beenden stays usable as the way to stop the run. Unlocking enables
// every other direct child whatever its state was before, so a FILLBOX has to follow to set the
// buttons again.
void LOMOPARA_WND::lockForRun(bool locked) {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != m_cancel && !qobject_cast<QLabel*>(child)) child->setEnabled(!locked);
}

void LOMOPARA_WND::PSHGEN() {
  NoShell noShell;
  const std::vector<std::string> values =
      common::PRUEFLOHNZEITRAUM(context().prompter(), context(), {}, noShell, false);
  if (values.empty()) return;
  m_generate->setEnabled(false);
  EventProgress progress(context().cancel);
  // Set before the walk starts, as PSHCANCEL can be called from within it and must then raise the
  // flag instead of closing the window under the running rebuild.
  m_running = true;
  lockForRun(true);
  const common::WageTableRebuild result =
      common::rebuildWageTable(context().prompter(), context(), values, progress, true);
  lockForRun(false);
  m_running = false;
  FILLBOX();
  // Results other than these two get no box here; the list has been read again in any case.
  if (result == common::WageTableRebuild::Rebuilt) {
    context().prompter().information("Hinweis", "Eine neue Lohn-Material-Tabelle wurde generiert.");
    common::offerDeliveryCopy(context().prompter(), context());
  } else if (result == common::WageTableRebuild::NoRows) {
    context().prompter().information("Hinweis",
                                     "Im Katalog wurden keine Leistungspositionen der Lohngruppen 11 oder 12 "
                                     "gefunden.\r\nDie Datei LOHNMONT.DBF wurde nicht geändert.");
  }
  m_generate->setEnabled(true);
}

// Beenden has three meanings, tried in this order: it drops a new entry and keeps the window open,
// it asks a running rebuild to stop, or it closes the window.
void LOMOPARA_WND::PSHCANCEL() {
  setMode(WageEditorMode::Choose);
  if (m_new_mode) {
    CLEARCONTROL(1, 9, false, true);
    BUTTONSET();
    m_new_mode = false;
    FILLBOX();
    return;
  }
  if (m_running) {
    context().cancel = true;
    return;
  }
  // The flag lives in the shared context, so it is lowered before closing and does not outlast
  // this window.
  context().cancel = false;
  done(QDialog::Rejected);
}

}  // namespace settings
