/*
 * Carries one search from the typed terms to the owner. SETUP opens the tables and fixes the mode,
 * PUSHSUCH lets a run fill the result table, and m_model shows that table in the list. A row only
 * carries a record number: choosing it moves the shared catalogue H_Server to that record, and the
 * owner is then called by name to show it or take it over. Searching, sorting and ending detach
 * m_model from the result table before they touch it, and showResult attaches it again.
 * context().cancel is the one signal into a running search, and end() does the closing work once.
 */
#include "viewer/search/such_wnd.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "common/progress.h"
#include "common/search/result_table.h"
#include "common/search/search_runs.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/supplier_list.h"
#include "common/tables/table_orders.h"
#include "ui/bar_progress.h"
#include "ui/caption_width.h"
#include "ui/design_frame.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"
#include "viewer/search/auswahl_wnd.h"
#include "viewer/search/search_controls.h"

namespace viewer {
namespace {

const QString kPositionsCaption = QStringLiteral("Durchsuche Leistungen");
const QString kMaterialCaption = QStringLiteral("Durchsuche Material");
// The bare captions of the two sortable columns. LISTVIEWCOLUMNCLICK starts from them on each
// click, so the sort mark is replaced and not appended to an earlier one.
const QString kNumberCaption = QStringLiteral("Leistung");
const QString kTextCaption = QStringLiteral("Info/Kurzbez.");

// Blanks trimmed, every run of blanks one blank.
QString singleBlanks(const QString& text) {
  // One replace pass only halves a run of blanks, hence the loop: four blanks become two, then
  // one. Tabs inside the text stay as they are; trimmed() removes them at the ends only.
  QString reduced = text.trimmed();
  while (reduced.contains(QStringLiteral("  "))) reduced.replace(QStringLiteral("  "), QStringLiteral(" "));
  return reduced;
}

}  // namespace

SUCH_WND::SUCH_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("SUCH_WND"), ui::FilterKind::ResizableWithSearchKey),
      m_owner(owner),
      m_model(this) {
  setWindowTitle(kPositionsCaption);
  setHelpTopic(QStringLiteral("Suchen"));
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowSystemMenuHint);
  buildControls();
  placeControls();
  // The whole form grows where the font's captions need more room; the window's factors follow from it.
  ui::fitFormToCaptions(*this);
  setupLayout(QSize(kDesignWidth, kDesignHeight));
  // A finished dialog can live on as a hidden object, which the QPointer alone would still report
  // as present. The flag makes ownerOpen() false from the moment the dialog ends.
  if (auto* dialog = qobject_cast<QDialog*>(owner)) {
    connect(dialog, &QDialog::finished, this, [this] { m_ownerEnded = true; });
  }
}

// Lets go of the table for a window that is destroyed without passing through end(). The result
// table is not closed here.
SUCH_WND::~SUCH_WND() { m_model.setTable(nullptr, m_columns); }

void SUCH_WND::buildControls() {
  m_in = new QGroupBox(QStringLiteral("Suchbegriff in"), this);
  m_in->setObjectName("116");
  m_positions = new QRadioButton(QStringLiteral("Leistungspositionen"), m_in);
  m_positions->setObjectName("102");
  m_material = new QRadioButton(QStringLiteral("Material-Stückliste"), m_in);
  m_material->setObjectName("103");
  auto* choice = new QVBoxLayout(m_in);
  choice->addWidget(m_positions);
  choice->addWidget(m_material);
  m_suppliers = new QComboBox(this);
  m_suppliers->setObjectName("119");
  // Stays off until BUTTONCLICK finds the material search chosen and more than one supplier to
  // choose from.
  m_suppliers->setEnabled(false);
  m_term1Label = new QLabel(QStringLiteral("Begriff 1"), this);
  m_term1Label->setObjectName("113");
  m_term2Label = new QLabel(QStringLiteral("Begriff 2"), this);
  m_term2Label->setObjectName("114");
  m_term1 = termEdit(this, "100");
  m_term2 = termEdit(this, "101");
  m_either = checkBox(this, "104", QStringLiteral("Verknüpfung UND - markiert ODER"));
  m_withoutBlanks = checkBox(this, "105", QStringLiteral("Leerzeichen im Suchtext entfernen"));
  m_caseSensitive = checkBox(this, "106", QStringLiteral("Groß/Kleinschreibung beachten"));
  m_search = ui::imageButton(this, QStringLiteral("PUSHSUCH"), ui::SUCHE(), QStringLiteral("Suchen"),
                             QStringLiteral("Suche starten"));
  m_search->setEnabled(false);
  m_bar = new QProgressBar(this);
  m_bar->setObjectName("110");
  m_bar->setRange(1, 100);
  m_bar->setTextVisible(false);
  m_foundLabel = new QLabel(QStringLiteral("gefunden"), this);
  m_foundLabel->setObjectName("111");
  m_count = new QLabel(QStringLiteral("0"), this);
  m_count->setObjectName("115");
  m_count->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 1px 4px; }"));
  m_list = new QTreeView(this);
  m_list->setObjectName("109");
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Has to come before the connect to selectionModel() below: setModel gives the view a new
  // selection model, and a connection made to an earlier one would no longer report row changes.
  m_list->setModel(&m_model);
  m_hint = new QLabel(QStringLiteral("Doppelklick auf eine Zeile bringt den ausgewählten Satz zur Anzeige"), this);
  m_hint->setObjectName("112");
  m_hint->setWordWrap(true);
  m_split = new QPushButton(QStringLiteral("Begriff1 zerlegen"), this);
  m_split->setObjectName("PSHZERLEGEN");
  m_split->setToolTip(QStringLiteral("Begriff1 mit mehreren Wörtern zur Suche zerlegen"));
  m_split->setEnabled(false);
  m_proposal = new QLabel(this);
  m_proposal->setObjectName("118");
  m_proposal->setWordWrap(true);
  m_proposal->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"), false);

  ui::DYNALIGNMENT(m_cancel, "X_AND_Y");
  ui::DYNALIGNMENT(m_list, "WIDTH_AND_HEIGHT");
  ui::DYNALIGNMENT(m_hint, "Y");

  for (QLineEdit* edit : {m_term1, m_term2}) connect(edit, &QLineEdit::textChanged, this, &SUCH_WND::EDITCHANGE);
  for (QRadioButton* radio : {m_positions, m_material}) {
    connect(radio, &QRadioButton::clicked, this, &SUCH_WND::BUTTONCLICK);
  }
  connect(m_search, &QPushButton::clicked, this, &SUCH_WND::PUSHSUCH);
  connect(m_split, &QPushButton::clicked, this, &SUCH_WND::PSHZERLEGEN);
  connect(m_cancel, &QPushButton::clicked, this, &SUCH_WND::PSHCANCEL);
  connect(m_list->header(), &QHeaderView::sectionClicked, this, &SUCH_WND::LISTVIEWCOLUMNCLICK);
  connect(m_list, &QTreeView::doubleClicked, this, &SUCH_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK);
  // currentChanged also follows the arrow keys, so moving through the list shows each hit in the
  // owner without a click.
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { LISTVIEWITEMCHANGED(current); });
}

// The design places; the choice of kind is as high as its two buttons need, the column below it moves down
// by as much.
void SUCH_WND::placeControls() {
  // 68 is the design height of the group. If its buttons need 80, down is 12: the form becomes 350
  // high instead of 338 and the supplier box moves from y 74 to 86. A smaller need gives 0, never
  // a negative shift.
  const int down = std::max(0, m_in->sizeHint().height() - 68);
  resize(kDesignWidth, kDesignHeight + down);
  const double w = width();
  const double h = height();
  const double bx = ui::kDesignFrameLeft;
  const double by = ui::kDesignFrameTop;
  ui::placeRounded(m_list, 268 - bx, 40 - by, w - 270, h - 70);
  ui::placeRounded(m_hint, 268 - bx, h - 50, 260, 40);
  ui::placeRounded(m_cancel, w - 50, h - 50, 40, 40);
  ui::placeRounded(m_in, 8, 2, 250, 68 + down);
  const auto below = [down](QWidget* control, int x, int y, int width, int height) {
    ui::placeRounded(control, x, y + down, width, height);
  };
  below(m_suppliers, 8, 74, 250, 24);
  below(m_term1Label, 8, 104, 60, 22);
  below(m_term1, 70, 104, 188, 22);
  below(m_term2Label, 8, 130, 60, 22);
  below(m_term2, 70, 130, 188, 22);
  below(m_either, 8, 158, 250, 20);
  below(m_withoutBlanks, 8, 180, 250, 20);
  below(m_caseSensitive, 8, 202, 250, 20);
  below(m_search, 8, 228, 80, 40);
  below(m_bar, 96, 230, 162, 14);
  below(m_foundLabel, 96, 250, 60, 18);
  below(m_count, 160, 250, 60, 18);
  below(m_split, 8, 276, 120, 24);
  below(m_proposal, 134, 274, 124, 40);
}

// Null until SETUP has chosen and opened a result table; callers test for it before they empty or
// fill the table.
dbf::Table* SUCH_WND::resultTable() const {
  return m_result && common::SERVER_OK(*m_result) ? m_result->get() : nullptr;
}

// Returns false without calling anything once the owner has ended. LISTVIEWITEMCHANGED relies on
// the result to try the other form of UPDATE.
template <class... Args>
bool SUCH_WND::callOwner(const char* method, const Args&... args) {
  return ownerOpen() && ui::callIfPresent(m_owner.data(), method, args...);
}

bool SUCH_WND::SETUP(const QString& mode, const QString& proposal) {
  common::Context& c = context();
  common::Prompter& p = c.prompter();
  if (auto* registry = ui::ChildRegistry::of(m_owner)) registry->REGISTERCHILD(this);
  m_mode = mode;
  m_words.clear();

  if (m_mode == QLatin1String("DDS")) {
    common::TableObject& catalogue = c.tables.H_Server;
    // The catalogue is shared through the context, so one that is already open is used as it is.
    // end() leaves it open for the same reason.
    if (!common::SERVER_OK(catalogue)) catalogue = common::OPEN_SERVER(p, c, c.folders.data / "QOR.DBF");
    if (!common::SERVER_OK(catalogue)) return false;
    if (catalogue->recordCount() == 0) {
      common::CLOSE_SERVER(p, catalogue);
      p.information("Daten", "Es sind noch keine Leistungspositionen eingelesen !");
      return false;
    }
    if (!common::openOrders(p, *catalogue, {"INPOS"})) return false;
  }

  const std::string file = common::search::resultFileName(c);
  // The file name decides who holds the table: the standard name goes through the shared S_Server,
  // a different one through this window's own object. From here on the code works through m_result
  // and need not know which.
  m_result = file == common::search::kResultFile ? &c.tables.S_Server : &m_ownResult;
  if (!common::search::openResultTable(p, c, file, *m_result)) return false;

  // The order matters: LISTVIEWCOLUMNCLICK takes column 0 as LPOS and column 1 as SUCH. RECNO has
  // width 0 and is therefore hidden, but it must stay in the list because choosing a row reads the
  // catalogue record number from it.
  m_columns = {{kNumberCaption, QStringLiteral("LPOS"), 8, 0},
               {kTextCaption, QStringLiteral("SUCH"), 25, 0},
               {QStringLiteral("Leistungsposition"), QStringLiteral("VPTEXT"), 35, 0},
               {QString(), QStringLiteral("RECNO"), 0, 0}};
  // setChecked does not emit clicked, so BUTTONCLICK does not run here and the result table is not
  // emptied by it.
  m_positions->setChecked(true);
  // The model must have its columns before the loop below, which hides and sizes the header
  // sections by index.
  showResult();
  QHeaderView& header = *m_list->header();
  for (std::size_t j = 0; j < m_columns.size(); ++j) {
    const int column = static_cast<int>(j);
    m_list->setColumnHidden(column, m_columns[j].width == 0);
    if (m_columns[j].width > 0) header.resizeSection(column, ui::columnWidth(header, column, m_columns[j].width));
  }
  ui::fitColumnsToCodes(*m_list);

  if (m_mode == QLatin1String("DDS")) {
    // Filling term 1 triggers EDITCHANGE, so a proposal of two or more characters enables the
    // search at once. The label and the title then read the edit, not the proposal, and so show
    // the text as the edit cut it to its 20 characters.
    takeProposal(proposal);
    m_proposal->setText(m_term1->text());
    setWindowTitle(QStringLiteral("Durchsuche Leistungen nach >") + m_term1->text());
    m_material->setEnabled(false);
  }
  if (m_mode == QLatin1String("SCHNELL") || m_mode == QLatin1String("DDS") || !c.switches.billOfMaterial) {
    m_material->setEnabled(false);
  } else {
    fillSuppliers();
  }
  m_term1->setFocus();
  return true;
}

// "  Rohr   DN 50 " becomes "Rohr DN 50" with the three words Rohr, DN and 50, and the split
// button is enabled; a single word leaves it disabled. m_words keeps all the words even where the
// edit cuts the text. The empty case is handled apart because splitting an empty string would give
// a list with one empty word.
void SUCH_WND::takeProposal(const QString& proposal) {
  const QString reduced = singleBlanks(proposal);
  m_term1->setText(reduced);
  m_words = reduced.isEmpty() ? QStringList() : reduced.split(QLatin1Char(' '));
  m_split->setEnabled(m_words.size() >= 2);
}

void SUCH_WND::fillSuppliers() {
  common::Context& c = context();
  common::StartSupplier start{c.settings.StartGH};
  const std::vector<common::SupplierRow> suppliers = common::HOL_GHKZ(c, start);
  m_suppliers->clear();
  for (const common::SupplierRow& row : suppliers) m_suppliers->addItem(QString::fromStdString(row.text));
  // An index is asked for only when there are rows; with none the box stays empty and BUTTONCLICK
  // keeps it disabled.
  if (!suppliers.empty()) {
    m_suppliers->setCurrentIndex(static_cast<int>(common::startSupplierIndex(start, suppliers.size())));
  }
}

// Call it after every change to the result table's rows or to m_columns: attaching the table again
// is what brings new rows and captions into the list, and the count is taken from the model
// afterwards.
void SUCH_WND::showResult() {
  m_model.setTable(resultTable(), m_columns);
  ui::fitColumnsToCodes(*m_list);
  m_count->setText(QString::number(m_model.rowCount()));
  if (m_model.rowCount() > 0) m_list->scrollToTop();
}

// One term of two characters is enough: "ab" alone enables the search, "a" and "b" together do
// not.
void SUCH_WND::EDITCHANGE() { m_search->setEnabled(m_term1->text().size() >= 2 || m_term2->text().size() >= 2); }

// clicked also comes from a radio button that is already checked, so clicking the current kind
// again empties the list as well. With a single supplier the box stays disabled, yet its text is
// still the one PUSHSUCH passes on.
void SUCH_WND::BUTTONCLICK() {
  const bool material = m_material->isChecked();
  setWindowTitle(material ? kMaterialCaption : kPositionsCaption);
  if (dbf::Table* result = resultTable()) result->zap();
  showResult();
  m_count->setText(QStringLiteral("0"));
  m_suppliers->setEnabled(material && m_suppliers->count() > 1);
  m_term1->setFocus();
}

void SUCH_WND::setSearching(bool on) {
  // The kind choice too: changing it empties the result table the run is filling.
  for (QWidget* control : std::initializer_list<QWidget*>{m_in, m_term1, m_term2, m_search, m_either,
                                                          m_withoutBlanks, m_caseSensitive}) {
    control->setEnabled(!on);
  }
  // The loop has just enabled the search button whatever the terms hold; EDITCHANGE sets it back
  // to off if both are too short.
  if (!on) EDITCHANGE();
}

void SUCH_WND::PUSHSUCH() {
  dbf::Table* result = resultTable();
  // The disabled button does not cover every way in: Enter and the word-choice window can call
  // this during a run, and a second run would empty the table the first is filling.
  if (m_running || !result) return;
  common::Context& c = context();
  const bool normal = m_mode.isEmpty();
  m_running = true;
  // A cancel left over from an earlier run would otherwise stop this one. It is reset before the
  // run and not after it.
  c.cancel = false;
  setSearching(true);
  if (normal) callOwner("BUTTONENABLE", false);
  m_model.setTable(nullptr, m_columns);
  result->zap();
  m_count->setText(QStringLiteral("0"));

  ui::BarProgress progress(m_bar);
  const common::search::SearchRun run{
      .owner = c.prompter(), .context = c, .progress = progress, .result = result,
      .hitsSoFar = [this](std::uint32_t hits) { m_count->setText(QString::number(hits)); }};
  const common::search::SearchOptions options{.term1 = m_term1->text().toStdString(),
                                              .term2 = m_term2->text().toStdString(),
                                              .either = m_either->isChecked(),
                                              .withoutBlanks = m_withoutBlanks->isChecked(),
                                              .caseSensitive = m_caseSensitive->isChecked()};
  const common::search::SearchOutcome outcome =
      m_positions->isChecked() ? common::search::SUCHPOS(run, options)
                               : common::search::SUCHMAT(run, options, m_suppliers->currentText().toStdString());
  // The list comes up ascending by LPOS, so the first click on a column should turn it round. Zero
  // or one hit needs no sorting and is shown directly.
  m_sortDescending = true;
  if (outcome.hits > 1) {
    LISTVIEWSORT(QStringLiteral("LPOS"));
  } else {
    showResult();
  }
  // Must be cleared before end() below, since closeEvent turns a close away while it is set.
  m_running = false;
  setSearching(false);
  if (!ownerOpen()) {
    // The owner ended meanwhile: the window ends without calling it.
    end(2);
    return;
  }
  if (normal) callOwner("BUTTONENABLE", true);
  m_term1->setFocus();
}

// The table is detached while its order changes, so the view does not read rows that are being
// moved. showResult also brings in a caption that LISTVIEWCOLUMNCLICK has just changed.
void SUCH_WND::LISTVIEWSORT(const QString& sortKey) {
  common::Context& c = context();
  m_model.setTable(nullptr, m_columns);
  common::search::sortResultTable(c.prompter(), c, *m_result, sortKey.toStdString());
  showResult();
}

// After a run, the first click on column 0 gives "Leistungv" and the key "LPOS/D", the second
// "Leistung^" and "LPOS". Both columns share the one direction flag, so a click on column 1 after
// a single click on column 0 sorts ascending. The third column has no sort key, and a list of one
// row is left alone.
void SUCH_WND::LISTVIEWCOLUMNCLICK(int column) {
  if (m_model.rowCount() <= 1 || column > 1) return;
  const bool byNumber = column == 0;
  ui::ListColumn& clicked = m_columns[static_cast<std::size_t>(column)];
  clicked.caption = byNumber ? kNumberCaption : kTextCaption;
  const QString field = byNumber ? QStringLiteral("LPOS") : QStringLiteral("SUCH");
  if (m_sortDescending) {
    clicked.caption += QLatin1Char('v');
    m_sortDescending = false;
    LISTVIEWSORT(field + QStringLiteral("/D"));
  } else {
    clicked.caption += QLatin1Char('^');
    m_sortDescending = true;
    LISTVIEWSORT(field);
  }
}

void SUCH_WND::LISTVIEWITEMCHANGED(const QModelIndex& current) {
  // The current row becomes invalid when the list is emptied or detached; the owner must not be
  // called for that.
  if (!current.isValid()) return;
  common::TableObject& catalogue = context().tables.H_Server;
  // The catalogue is moved first, so that it already stands on the chosen record when the owner is
  // told to check and update.
  if (common::SERVER_OK(catalogue)) catalogue->goTo(m_model.text(current.row(), QStringLiteral("RECNO")).toUInt());
  callOwner("PRUEFPOS");
  if (!callOwner("UPDATE", m_term1->text(), m_caseSensitive->isChecked())) callOwner("UPDATE");
  m_list->setFocus();
}

void SUCH_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK() {
  if (m_model.rowCount() == 0) return;
  const QModelIndex current = m_list->currentIndex();
  // A current row can exist without being selected; only a selected one counts as a choice,
  // otherwise the user gets the hint.
  if (!current.isValid() || !m_list->selectionModel()->isSelected(current)) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  const int row = current.row();
  common::TableObject& catalogue = context().tables.H_Server;
  if (common::SERVER_OK(catalogue)) catalogue->goTo(m_model.text(row, QStringLiteral("RECNO")).toUInt());
  const QString number = m_model.text(row, QStringLiteral("LPOS"));
  if (m_mode == QLatin1String("DDS")) {
    // Number and text are handed over before the two update calls, so the owner has both when it
    // refreshes. The window then ends with 1, which tells a taken hit from the 2 of a cancel.
    callOwner("UPDATEPOSNR", number);
    callOwner("UPDATEPOSTEXT", m_model.text(row, QStringLiteral("SUCH")));
    callOwner("DDSEDIT_UPDATE");
    callOwner("UPDATE");
    end(1);
    return;
  }
  if (m_mode == QLatin1String("SCHNELL")) {
    callOwner("UPDATEPOSNR", number);
  } else {
    callOwner("PRUEFPOS");
    callOwner("UPDATE", m_term1->text(), m_caseSensitive->isChecked());
  }
  m_term1->setFocus();
  // Without a selection, further typing adds to the term instead of replacing it.
  m_term1->deselect();
}

// The words come from m_words, that is from the last proposal, not from what term 1 holds now.
// With fewer than two words the button stays off.
void SUCH_WND::PSHZERLEGEN() {
  m_split->setEnabled(false);
  if (m_words.size() <= 1) return;
  ui::showAfterSetup(std::make_unique<AUSWAHL_WND>(this, context()),
                     [&](AUSWAHL_WND& window) { return window.SETUP(m_words); });
  m_split->setEnabled(true);
}

// Every field other than "1" means term 2. Setting the text runs EDITCHANGE, and the events are
// processed so that the word is visible before the caller goes on.
void SUCH_WND::FILLSLEAUSWAHL(const QString& word, const QString& field) {
  (field == QLatin1String("1") ? m_term1 : m_term2)->setText(word);
  QApplication::processEvents();
}

void SUCH_WND::FILLSLEDDSVIEW(const QString& proposal) {
  takeProposal(proposal);
  // A word-choice window that is already open still lists the old words, so it is set up again
  // with the new ones instead of a second one being opened.
  if (GETCHILD(QStringLiteral("AUSWAHL_WND"))) {
    m_split->setEnabled(false);
    SENDCHILD(QStringLiteral("AUSWAHL_WND"), "SETUP", m_words);
  }
  QApplication::processEvents();
}

void SUCH_WND::PSHCANCEL() {
  // During a run only the flag is set; PUSHSUCH finishes in its own time and the window stays
  // open. A further press after that ends it.
  if (m_running) {
    context().cancel = true;
    return;
  }
  if (m_mode.isEmpty()) {
    callOwner("PUSHSUCHENABLE");
  } else if (m_mode == QLatin1String("SCHNELL")) {
    callOwner("SETBUTTON");
  }
  end(2);
}

// m_ended is set first because done() can lead back through closeEvent, which would otherwise
// start the ending again. The model lets go before the table is closed. m_result may still be null
// when SETUP gave up early, hence the test. done() stands outside the block, so a repeated call
// still passes on its result.
void SUCH_WND::end(int result) {
  if (!m_ended) {
    m_ended = true;
    m_model.setTable(nullptr, m_columns);
    if (m_result && common::SERVER_OK(*m_result)) common::CLOSE_SERVER(context().prompter(), *m_result);
    storeGeometry();
    if (auto* registry = ui::ChildRegistry::of(m_owner)) registry->UNREGISTERCHILD(this);
  }
  done(result);
}

void SUCH_WND::closeEvent(QCloseEvent* event) {
  // A run keeps the window: the close only stops it.
  if (m_running) {
    context().cancel = true;
    event->ignore();
    return;
  }
  // A close that did not come from end() is turned into one: the event is refused and end(2)
  // closes the table, stores the geometry and unregisters. Once m_ended is set, a close goes
  // through to the base class.
  if (!m_ended) {
    event->ignore();
    end(2);
    return;
  }
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
