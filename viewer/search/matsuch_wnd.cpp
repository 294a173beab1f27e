/*
 * Searches the article table for one or two terms and passes a chosen hit to the owner window by
 * its record number. PUSHSUCH frames a run: it locks the inputs, fetches the supplier from the
 * owner and calls SUCHMAT, which scans the table and handles pending events at every pause.
 * Because of that the user can cancel, close the window or change the supplier option in the
 * middle of a run; m_running, m_ended and the context's cancel flag carry this between the
 * methods. The hits stay in m_hits, from which showHits fills the list after a search or a sort.
 */
#include "viewer/search/matsuch_wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QMetaObject>
#include <algorithm>
#include <cmath>

#include "common/tables/table_objects.h"
#include "ui/design_frame.h"
#include "ui/dialog_units.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"
#include "viewer/search/search_controls.h"

namespace viewer {
namespace {

constexpr int kColumn = 214;  // the left column's width in design pixels

QString qs(const std::string& text) { return QString::fromStdString(text); }

QLabel* countText(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 1px 4px; }"));
  return label;
}

}  // namespace

MATSUCH_WND::MATSUCH_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("MATSUCH_WND"), ui::FilterKind::ResizableWithSearchKey),
      m_owner(owner) {
  setWindowTitle(QStringLiteral("Material-Navigator"));
  setHelpTopic(QStringLiteral("MatSuch"));
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowSystemMenuHint);
  buildControls();
  // The form's size in its font, wide enough for the options' texts in the left column.
  int options = 0;
  for (QWidget* box : {m_either, m_withoutBlanks, m_caseSensitive, m_onlySupplier}) {
    options = std::max(options, box->sizeHint().width());
  }
  const ui::DialogUnits units(font());
  // The left column gets kColumn out of kDesignWidth pixels, and the window scales as a whole. For
  // option texts 428 pixels wide, twice kColumn, the window therefore becomes twice the design
  // width, so that the scaled column holds them. The ceiling avoids losing a pixel to rounding.
  resize(std::max({units.x(360), kDesignWidth, static_cast<int>(std::ceil(options * double(kDesignWidth) / kColumn))}),
         std::max(units.y(178), kDesignHeight));
  setupLayout(QSize(kDesignWidth, kDesignHeight));
  // Needs the scale factors, so it follows resize and setupLayout.
  placeControls();
}

void MATSUCH_WND::buildControls() {
  m_term1Label = new QLabel(QStringLiteral("Begriff 1"), this);
  m_term1Label->setObjectName("110");
  m_term2Label = new QLabel(QStringLiteral("Begriff 2"), this);
  m_term2Label->setObjectName("111");
  m_term1 = termEdit(this, "100");
  m_term2 = termEdit(this, "101");
  m_either = checkBox(this, "102", QStringLiteral("Verknüpfung UND - markiert ODER"));
  m_withoutBlanks = checkBox(this, "103", QStringLiteral("Leerzeichen im Suchtext entfernen"));
  m_caseSensitive = checkBox(this, "104", QStringLiteral("Groß/Kleinschreibung beachten"));
  m_onlySupplier = checkBox(this, "115", QStringLiteral("alle - markiert nur akt. Art.Lieferant"));
  m_search = ui::imageButton(this, QStringLiteral("PUSHSUCH"), ui::SUCHE(), QStringLiteral("Suchen"),
                             QStringLiteral("Suche starten"));
  m_search->setEnabled(false);
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("B&eenden"),
                             QStringLiteral("Fenster schließen - Beenden"), false);
  m_bar = new QProgressBar(this);
  m_bar->setObjectName("107");
  // Starts at 1, which is why SUCHMAT never reports less than 1.
  m_bar->setRange(1, 100);
  m_bar->setTextVisible(false);
  m_foundLabel = new QLabel(QStringLiteral("gefunden"), this);
  m_foundLabel->setObjectName("108");
  m_count = countText(this, "112");
  m_ofLabel = new QLabel(QStringLiteral("von"), this);
  m_ofLabel->setObjectName("109");
  m_total = countText(this, "113");
  m_list = new ui::ListView(this);
  m_list->setObjectName("114");
  // Double clicks reach the viewport and not the list itself; eventFilter picks them up.
  m_list->viewport()->installEventFilter(this);

  ui::DYNALIGNMENT(m_cancel, "X_AND_Y");
  ui::DYNALIGNMENT(m_list, "WIDTH_AND_HEIGHT");

  for (QLineEdit* edit : {m_term1, m_term2}) connect(edit, &QLineEdit::textChanged, this, &MATSUCH_WND::EDITCHANGE);
  // Read for every record: a change during a run applies to the records not yet examined.
  connect(m_onlySupplier, &QCheckBox::toggled, this, [this](bool on) { m_options.onlySupplier = on; });
  connect(m_search, &QPushButton::clicked, this, &MATSUCH_WND::PUSHSUCH);
  connect(m_cancel, &QPushButton::clicked, this, &MATSUCH_WND::PSHCANCEL);
  connect(m_list, &ui::ListView::columnClicked, this, [this](int column) { LISTVIEWCOLUMNCLICK(column); });
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { LISTVIEWITEMCHANGED(current); });
}

// Turns design coordinates into the current window size. The list and the cancel button follow the
// right and bottom edges, the left column just scales: at sx = 1.5 the first term field begins at
// 114 and is 213 wide. The list's left and top are given including the window frame, so the
// frame's share is taken off there.
void MATSUCH_WND::placeControls() {
  const double sx = scaleX();
  const double sy = scaleY();
  const double w = width();
  const double h = height();
  const double bx = ui::kDesignFrameLeft;
  const double by = ui::kDesignFrameTop;
  ui::placeRounded(m_list, 228 * sx - bx, 40 * sy - by, w - 230 * sx, h - 70 * sy);
  ui::placeRounded(m_cancel, w - 50 * sx, h - 50 * sy, 40 * sx, 40 * sy);
  // The left column, kColumn design pixels wide.
  const auto left = [&](QWidget* control, double x, double y, double width, double height) {
    ui::placeRounded(control, x * sx, y * sy, width * sx, height * sy);
  };
  left(m_term1Label, 8, 12, 66, 22);
  left(m_term1, 76, 12, 142, 22);
  left(m_term2Label, 8, 40, 66, 22);
  left(m_term2, 76, 40, 142, 22);
  left(m_either, 8, 72, kColumn, 22);
  left(m_withoutBlanks, 8, 96, kColumn, 22);
  left(m_caseSensitive, 8, 120, kColumn, 22);
  left(m_onlySupplier, 8, 144, kColumn, 22);
  left(m_search, 8, 176, 100, 40);
  left(m_bar, 116, 190, 102, 14);
  left(m_foundLabel, 8, 232, 80, 18);
  left(m_count, 90, 232, 80, 18);
  left(m_ofLabel, 8, 256, 80, 18);
  left(m_total, 90, 256, 80, 18);
}

bool MATSUCH_WND::SETUP(const QString& supplier) {
  // Tells the owner that the navigator is open; PSHCANCEL sends the opposite value, so the two
  // calls form a pair.
  QMetaObject::invokeMethod(m_owner, "BUTTONSET", Qt::DirectConnection, Q_ARG(bool, false));
  if (auto* registry = ui::ChildRegistry::of(m_owner)) registry->REGISTERCHILD(this);
  // These are six columns, while showHits supplies seven values for each row. The last is the
  // record number, which the handlers read as RECNO.
  m_list->CREATELVCOLUMNS({{QStringLiteral("Info/Kurzbez."), QStringLiteral("SUCH"), 27, 0},
                           {QStringLiteral("GH-NR."), QStringLiteral("NUM"), 8, 0},
                           {QStringLiteral("GH-KZ"), QStringLiteral("KZ"), 5, 0},
                           {QStringLiteral("GTN/EAN"), QStringLiteral("EAN"), 13, 0},
                           {QStringLiteral("Hersteller"), QStringLiteral("HERST"), 13, 0},
                           {QStringLiteral("EK-Preis"), QStringLiteral("EK"), 10, 1}});
  const common::TableObject& articles = context().tables.A_Server;
  m_total->setText(QString::number(common::SERVER_OK(articles) ? articles->recordCount() : 0));
  m_onlySupplier->setChecked(true);
  // Set directly as well, because setChecked emits toggled only when the state really changes.
  m_options.onlySupplier = true;
  m_options.supplier = supplier.toStdString();
  m_hits.clear();
  m_term1->setFocus();
  return true;
}

// One term of two characters is enough: "ab" with an empty second field allows a search, "a" and
// "b" do not.
void MATSUCH_WND::EDITCHANGE() { m_search->setEnabled(m_term1->text().size() >= 2 || m_term2->text().size() >= 2); }

// The supplier option and the cancel button stay usable during a run. On unlocking, EDITCHANGE
// decides about the search button again, since the terms may be too short.
void MATSUCH_WND::setSearching(bool on) {
  for (QWidget* control : std::initializer_list<QWidget*>{m_term1, m_term2, m_search, m_either, m_withoutBlanks,
                                                          m_caseSensitive}) {
    control->setEnabled(!on);
  }
  if (!on) EDITCHANGE();
}

void MATSUCH_WND::PUSHSUCH() {
  // SUCHMAT processes events, so this method can be called again while a run is still on the
  // stack.
  if (m_running) return;
  m_running = true;
  setSearching(true);
  QString supplier;
  QMetaObject::invokeMethod(m_owner, "GHKZ", Qt::DirectConnection, Q_RETURN_ARG(QString, supplier));
  // Asked anew for each run, so a supplier changed in the owner since SETUP is taken into account.
  // If the owner does not answer the call, the text stays empty.
  m_options.supplier = supplier.toStdString();
  m_list->rows().setRows({});
  // Must be reset before the run: a cancel left over from earlier would stop the search at its
  // first pause.
  context().cancel = false;
  SUCHMAT();
  m_running = false;
  if (m_ended) {
    // Ended during the run: the window goes now that the run has returned.
    if (m_deleteAfterRun) deleteLater();
    return;
  }
  setSearching(false);
  m_term1->setFocus();
}

void MATSUCH_WND::SUCHMAT() {
  m_hits.clear();
  m_count->clear();
  // The terms and these three options are fixed for the whole run; their controls are locked
  // meanwhile.
  m_options.terms = {.term1 = m_term1->text().toStdString(),
                     .term2 = m_term2->text().toStdString(),
                     .either = m_either->isChecked(),
                     .withoutBlanks = m_withoutBlanks->isChecked(),
                     .caseSensitive = m_caseSensitive->isChecked()};
  common::TableObject& articles = context().tables.A_Server;
  if (common::SERVER_OK(articles)) {
    // Kept to recognise a change at each pause: if the object holds another table or none after
    // the events were handled, the scan must not touch the old one any more.
    const dbf::Table* table = articles.get();
    m_hits = common::search::searchArticles(*articles, m_options, [&](long visited, long total, std::size_t hits) {
      // Whole percent, raised to the bar's minimum: 50 of 20000 records give 0 and show as 1, 5000
      // of 20000 show as 25.
      m_bar->setValue(static_cast<int>(std::max<long>(1, visited * 100 / total)));
      m_count->setText(QString::number(hits));
      // Lets the cancel button and the supplier option work during the scan. Anything may have
      // happened to this window afterwards, so the state is tested right below.
      QApplication::processEvents();
      // The article window may have ended meanwhile and closed its tables.
      if (articles.get() != table || !common::SERVER_OK(articles)) return common::search::PauseAnswer::TableClosed;
      return context().cancel || m_ended ? common::search::PauseAnswer::Stop : common::search::PauseAnswer::Go;
    });
  }
  // The window has been closed during the run, so its controls are left alone and PUSHSUCH does
  // the rest.
  if (m_ended) return;
  m_count->setText(QString::number(m_hits.size()));
  showHits();
  m_term1->setFocus();
}

// Replaces the list's rows with m_hits in their present order. The values must follow the order of
// the columns set in SETUP, with the record number last.
void MATSUCH_WND::showHits() {
  std::vector<ui::ListRow> rows;
  rows.reserve(m_hits.size());
  for (const common::search::ArticleHit& hit : m_hits) {
    rows.push_back({qs(hit.such), qs(hit.number), qs(hit.supplier), qs(hit.gtin), qs(hit.maker), qs(hit.price),
                    static_cast<qulonglong>(hit.recno)});
  }
  // Filling the list is no choice of the user: nothing is handed over.
  const QSignalBlocker quiet(m_list->selectionModel());
  m_list->rows().setRows(rows);
}

// Sorts the stored hits and shows them again, without another scan. While a run is going on m_hits
// is still empty, so a header click has no effect then.
void MATSUCH_WND::LISTVIEWCOLUMNCLICK(int column) {
  if (m_hits.size() <= 1) return;
  common::search::sortArticleHits(m_hits, column);
  showHits();
}

void MATSUCH_WND::LISTVIEWITEMCHANGED(const QModelIndex& current) {
  if (current.isValid()) {
    // The owner gets to run its PRUEFPOS before UPDATE is called with the new record.
    ui::callIfPresent(m_owner.data(), "PRUEFPOS");
    ui::callIfPresent(m_owner.data(), "UPDATE", m_list->value(current.row(), QStringLiteral("RECNO")).toUInt(), true);
  }
  m_list->setFocus();
}

void MATSUCH_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK() {
  if (m_list->rows().rowCount() == 0) return;
  const QModelIndexList selected = m_list->selectionModel()->selectedRows();
  // Rows exist but none is selected, for instance after a double click beside them.
  if (selected.isEmpty()) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
  } else {
    ui::callIfPresent(m_owner.data(), "UPDATE", m_list->value(selected.first().row(), QStringLiteral("RECNO")).toUInt(),
                      true);
    ui::callIfPresent(m_owner.data(), "PRUEFPOS");
  }
  m_term1->setFocus();
  m_term1->deselect();
}

bool MATSUCH_WND::eventFilter(QObject* watched, QEvent* event) {
  const bool handled = ui::DialogWindow::eventFilter(watched, event);
  // The base class sees the event first and its answer is returned, so the double click keeps its
  // normal effect. The test of m_list covers events that arrive before the list has been created.
  if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    LISTVIEWMOUSEBUTTONDOUBLECLICK();
  }
  return handled;
}

void MATSUCH_WND::PSHCANCEL() {
  // A running search reads this flag at its next pause and stops.
  context().cancel = true;
  QMetaObject::invokeMethod(m_owner, "BUTTONSET", Qt::DirectConnection, Q_ARG(bool, true));
  // A run still on the stack keeps the window alive until it has returned.
  if (m_running && testAttribute(Qt::WA_DeleteOnClose)) {
    // With the attribute off, close() hides the window without deleting it, so the members used by
    // SUCHMAT and PUSHSUCH stay valid. PUSHSUCH calls deleteLater once the run is over.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_deleteAfterRun = true;
  }
  close();
}

void MATSUCH_WND::closeEvent(QCloseEvent* event) {
  if (!m_ended) {
    // Set before anything else, so a running search finds it at its next pause. It also keeps a
    // second close event from storing the geometry and unregistering again.
    m_ended = true;
    storeGeometry();
    if (auto* registry = ui::ChildRegistry::of(m_owner)) registry->UNREGISTERCHILD(this);
  }
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
