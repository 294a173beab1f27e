/*
 * Lists manufacturers with their GLN and lets the user search, sort, rebuild the table and write
 * an article list for one of them. m_rows is the data behind the list widget, and both are kept in
 * the same order, because a search yields an index into m_rows that is used directly as the row of
 * the widget. The mode check box decides between number and name, and through byName() it steers
 * the input filter, the search and the sorting. The button for the article list is enabled by a
 * found or clicked row and disabled again by steps that drop the selection.
 */
#include "viewer/search/herst_wnd.h"

#include <QEvent>
#include <QHeaderView>

#include "common/programs/outside_programs.h"
#include "common/tables/table_objects.h"
#include "common/texts/text_save.h"
#include "ui/caption_width.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/window_position.h"

namespace viewer {
namespace {

namespace search = common::search;

// The window starts with the mode box unchecked, so the hint begins with the text for numbers;
// modeClicked replaces it.
const QString kDigitsHint = QStringLiteral("nur Zahlen 0-9  eingeben");

QLabel* shown(QWidget* parent, const char* name, const QString& text, const QRect& place, bool white) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setAlignment(Qt::AlignCenter);
  if (white) label->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  return label;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

HERST_WND::HERST_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("HERST_WND"), ui::FilterKind::EscAndEnter),
      m_clock(common::texts::localNow) {
  setWindowTitle(QStringLiteral("Hersteller-GLN (ILN) aus Artikelstamm ohne Prüfziffer"));
  setHelpTopic(QStringLiteral("HerstILN"));
  // Enter is routed by method name, so PSHSUCH has to stay invokable under exactly this name.
  setEnterHandler("PSHSUCH");
  setModal(true);
  setWindowModality(Qt::ApplicationModal);
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowSystemMenuHint);
  buildControls();
  setFixedSize(ui::dialogUnits(0, 0, 304, 163).size());
  // Runs after the fixed size is set and the controls exist, since it adjusts the form to their
  // captions; centring comes last because it needs the final size.
  ui::fitFormToCaptions(*this);
  setupLayout();
  ui::centreOnScreen(*this);
}

void HERST_WND::buildControls() {
  m_cancel = ui::imageButton(this, QStringLiteral("100"), ui::RAUS(), QStringLiteral("Push"),
                             QStringLiteral("Fenster schließen - Beenden"), false);
  m_cancel->setGeometry(ui::dialogUnits(266, 129, 27, 24));
  m_rebuild = ui::imageButton(this, QStringLiteral("101"), ui::NEU(), QStringLiteral("Einlesen"),
                              QStringLiteral("Hersteller erneut einlesen"), false);
  m_rebuild->setGeometry(ui::dialogUnits(206, 129, 27, 24));
  shown(this, "102", QStringLiteral("Einträge"), ui::dialogUnits(126, 141, 34, 12), false);
  m_count = shown(this, "103", QString(), ui::dialogUnits(160, 141, 33, 12), true);
  m_search = ui::imageButton(this, QStringLiteral("104"), ui::SUCHE(), QStringLiteral("ILN suchen"),
                             QStringLiteral("Hersteller ILN suchen"), false);
  m_search->setGeometry(ui::dialogUnits(266, 36, 27, 25));
  // Enabled by EDITCHANGE once the text is long enough or otherwise fit for a search.
  m_search->setEnabled(false);
  m_text = new QLineEdit(this);
  m_text->setObjectName("105");
  m_text->setGeometry(ui::dialogUnits(200, 36, 66, 15));
  // The limit for number input; modeClicked switches between 14 and 25.
  m_text->setMaxLength(14);
  m_text->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
  m_text->installEventFilter(this);
  m_listButton = new QPushButton(QStringLiteral("Liste der selektierten GTN"), this);
  m_listButton->setObjectName("106");
  m_listButton->setToolTip(QStringLiteral("erstellt eine Liste der VUZE-Artikel mit der selektierten GTN"));
  m_listButton->setGeometry(ui::dialogUnits(200, 110, 93, 13));
  m_listButton->setEnabled(false);
  m_list = new QTreeWidget(this);
  m_list->setObjectName("107");
  m_list->setGeometry(ui::dialogUnits(6, 6, 187, 135));
  m_list->setRootIsDecorated(false);
  m_list->setColumnCount(2);
  m_list->setHeaderLabels({QStringLiteral("ILN"), QStringLiteral("Hersteller")});
  m_list->header()->setSectionsClickable(true);
  // Mouse events of an item view arrive at its viewport, not at the tree widget, so the filter has
  // to sit there.
  m_list->viewport()->installEventFilter(this);
  ui::applyColumnWidths(*m_list->header(), {10, 20});
  m_mode = new QCheckBox(QStringLiteral("ILN / markiert Hersteller"), this);
  m_mode->setObjectName("108");
  m_mode->setToolTip(QStringLiteral("Suche per ILN (7stellig) / markiert = Suche nach Herstellername"));
  m_mode->setGeometry(ui::dialogUnits(200, 6, 93, 11));
  m_scroll = new QCheckBox(QStringLiteral("auf den letzten Eintrag scrollen"), this);
  m_scroll->setObjectName("109");
  m_scroll->setGeometry(ui::dialogUnits(6, 141, 120, 11));
  m_hint = shown(this, "110", kDigitsHint, ui::dialogUnits(200, 18, 93, 12), true);

  connect(m_cancel, &QPushButton::clicked, this, &HERST_WND::PSHCANCEL);
  connect(m_rebuild, &QPushButton::clicked, this, &HERST_WND::PSHNEU);
  connect(m_search, &QPushButton::clicked, this, &HERST_WND::PSHSUCHILN);
  connect(m_listButton, &QPushButton::clicked, this, &HERST_WND::PSHLISTE);
  connect(m_text, &QLineEdit::textChanged, this, &HERST_WND::EDITCHANGE);
  connect(m_list->header(), &QHeaderView::sectionClicked, this, &HERST_WND::LISTVIEWCOLUMNCLICK);
  // clicked comes from the user's action alone, unlike toggled, which would also answer a
  // setChecked in code.
  connect(m_mode, &QCheckBox::clicked, this, &HERST_WND::modeClicked);
  connect(m_scroll, &QCheckBox::clicked, this, &HERST_WND::scrollClicked);
}

// The answer depends on the article master alone; whether UPDATE could read the manufacturer table
// does not enter into it.
bool HERST_WND::SETUP() {
  if (!search::articlesAvailable(context().prompter(), context())) return false;
  UPDATE();
  m_text->setFocus();
  return true;
}

// When the read fails, the rows, the list and the count keep their former contents. The list
// button is disabled in either case, as a refilled list has no selection.
bool HERST_WND::UPDATE() {
  common::Context& c = context();
  m_listButton->setEnabled(false);
  const auto rows = search::readManufacturers(c.prompter(), c);
  if (!rows) return false;
  m_rows = *rows;
  FILLLISTVIEW();
  m_count->setText(QString::number(m_rows.size()));
  return true;
}

// Adds the items in the order of m_rows. PSHSUCHILN relies on this, so the widget must not be
// sorted by itself.
void HERST_WND::FILLLISTVIEW() {
  if (m_rows.empty()) return;
  m_list->clear();
  for (const search::ManufacturerRow& row : m_rows) new QTreeWidgetItem(m_list, {q(row.gln), q(row.name)});
}

void HERST_WND::PSHNEU() {
  common::Context& c = context();
  m_listButton->setEnabled(false);
  // Prevents a second rebuild from being started; it is enabled again at the end, except after
  // ZapFailed.
  m_rebuild->setEnabled(false);
  // No events run during the walk; the count is painted now and then so the window does not look hung.
  const auto result = search::rebuildManufacturers(c.prompter(), c, [this](long n) {
    m_count->setText(QString::number(n));
    // Without an event loop run a changed label is not drawn. At n = 3000 it is painted at once,
    // at 3001 only its text is set.
    if (n % 1000 == 0) m_count->repaint();
  });
  if (result == search::ManufacturerRebuild::ZapFailed) return;
  if (result == search::ManufacturerRebuild::Done) UPDATE();
  m_rebuild->setEnabled(true);
}

void HERST_WND::EDITCHANGE() {
  const std::string text = m_text->text().toStdString();
  const std::string filtered = search::filterGlnInput(text, byName());
  if (filtered != text) {
    // setText emits textChanged and so enters this method again with the filtered text. That inner
    // call sets the search button, which is why the outer one returns afterwards. The filter must
    // leave its own result unchanged, or this would not end.
    m_text->setText(q(filtered));
    m_text->setCursorPosition(m_text->text().size());
    m_text->setFocus();
    return;
  }
  m_search->setEnabled(search::manufacturerSearchPossible(text, byName()));
}

void HERST_WND::PSHSUCH() {
  // The Enter handler belongs to the whole window; without this test Enter in the list or on a
  // check box would start a search as well.
  if (!m_text->hasFocus()) return;
  if (search::manufacturerSearchPossible(m_text->text().toStdString(), byName())) PSHSUCHILN();
}

void HERST_WND::PSHSUCHILN() {
  const std::string searched = search::manufacturerSearchText(m_text->text().toStdString(), byName());
  const auto row = search::findManufacturer(m_rows, searched, byName());
  if (!row) {
    context().prompter().information("Hinweis", ">" + searched + "< nicht gefunden !");
    return;
  }
  // The row found in m_rows is the same row in the widget, as FILLLISTVIEW keeps the order.
  QTreeWidgetItem* item = m_list->topLevelItem(static_cast<int>(*row));
  m_list->setCurrentItem(item);
  // The current item is now selected, so PSHLISTE has a row to work on.
  m_listButton->setEnabled(true);
  m_list->scrollToItem(item);
  m_list->setFocus();
}

// Each header click reverses the direction, and one flag serves both columns. It starts as false,
// so the first click sorts descending and turns "ILN" into "ILN/"; the next click, on either
// column, sorts ascending and marks with a backslash. The old mark is cut off first so that marks
// do not pile up.
void HERST_WND::LISTVIEWCOLUMNCLICK(int column) {
  QString caption = m_list->headerItem()->text(column);
  if (caption.endsWith(QLatin1Char('/')) || caption.endsWith(QLatin1Char('\\'))) caption.chop(1);
  const bool descending = !m_descending;
  search::sortManufacturers(m_rows, column == 1, descending);
  m_descending = descending;
  m_list->headerItem()->setText(column, caption + (descending ? QStringLiteral("/") : QStringLiteral("\\")));
  m_list->clear();
  FILLLISTVIEW();
}

void HERST_WND::modeClicked() {
  // Text typed for one mode makes no sense in the other. The box has already changed when clicked
  // arrives, so EDITCHANGE judges the emptied text by the new mode.
  m_text->clear();
  m_text->setMaxLength(byName() ? 25 : 14);
  // Puts the rows in ascending order of the column that is now searched.
  search::sortManufacturers(m_rows, byName(), false);
  m_list->clear();
  FILLLISTVIEW();
  m_hint->setText(byName() ? QStringLiteral("Herst.Name eingeben") : QStringLiteral("nur Zahlen 0-9 eingeben"));
  afterCheckBox();
}

void HERST_WND::scrollClicked() {
  if (m_list->topLevelItemCount() > 0) {
    // With 10 entries a checked box scrolls to index 9, an unchecked one back to index 0.
    m_list->scrollToItem(m_list->topLevelItem(m_scroll->isChecked() ? m_list->topLevelItemCount() - 1 : 0));
  }
  m_text->setFocus();
  afterCheckBox();
}

// Without a selected row PSHLISTE has nothing to write, so the button goes off together with the
// selection.
void HERST_WND::afterCheckBox() {
  m_list->clearSelection();
  m_listButton->setEnabled(false);
}

// A click in the list replaces the typed search, so the text is cleared. The release may also fall
// on empty space below the rows; PSHLISTE covers that by testing the selection. The event is
// passed on in every case.
bool HERST_WND::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
    m_listButton->setEnabled(true);
    m_text->clear();
  }
  return ui::DialogWindow::eventFilter(watched, event);
}

void HERST_WND::PSHLISTE() {
  const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty()) return;
  // Disabled until a row is clicked or found again, so a repeated click does not write the same
  // list twice.
  m_listButton->setEnabled(false);
  common::Context& c = context();
  const auto file = search::writeGtinList(c.prompter(), c, selected.front()->text(0).toStdString(),
                                          selected.front()->text(1).toStdString(), m_clock());
  if (file) common::CALLEXPLORER(c.prompter(), c, file->string());
}

// The global tables are closed before the dialog ends, so code that runs after it must open the
// tables it needs again.
void HERST_WND::PSHCANCEL() {
  common::Context& c = context();
  common::closeGlobalTables(c.prompter(), c.tables);
  done(QDialog::Rejected);
}

// QDialog ends through reject() on Esc; sending it to PSHCANCEL makes that path close the tables
// too.
void HERST_WND::reject() { PSHCANCEL(); }

}  // namespace viewer
