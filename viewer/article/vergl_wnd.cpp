/*
 * Lists the prices of comparable articles beside the owner window and follows it. SETUP()
 * registers the window with its owner, makes sure the reference table and its two orders are open
 * and ends in UPDATE(), which can be called again with other numbers to refresh the list and the
 * differences. A click on a row goes the other way and passes the record number to the owner's
 * "UPDATE". The reference table is shared through the context, so m_openedHere records whether
 * this window has to close it.
 */
#include "viewer/article/vergl_wnd.h"

#include <QCloseEvent>

#include "common/catalog/index_build.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"
#include "ui/design_frame.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"

namespace viewer {
namespace {

// The size the coordinates in placeControls() are written for; setupLayout() receives it as the
// reference size.
constexpr int kDesignWidth = 608;
constexpr int kDesignHeight = 228;

QString qs(const std::string& text) { return QString::fromStdString(text); }

QLabel* label(QWidget* parent, const char* name, const QString& text, bool value = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  // The flag separates a result from its caption: white ground and right alignment for values,
  // plain text otherwise.
  if (value) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 1px 4px; }"));
  }
  ui::DYNALIGNMENT(l, "Y");
  return l;
}

}  // namespace

VERGL_WND::VERGL_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("VERGL_WND"), ui::FilterKind::Resizable), m_owner(owner) {
  setWindowTitle(QStringLiteral("Preisvergleich"));
  setHelpTopic(QStringLiteral("Preisvergleich"));
  // Not modal, so the owner stays usable and can send new numbers while the comparison is open.
  setModal(false);
  m_list = new ui::ListView(this);
  m_list->setObjectName("LISTVIEW1");
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui::showGridLines(*m_list);
  ui::DYNALIGNMENT(m_list, "WIDTH_AND_HEIGHT");
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("B&eenden"),
                             QStringLiteral("Fenster schließen - Beenden"), false);
  ui::DYNALIGNMENT(m_cancel, "X_AND_Y");
  TXT1 = label(this, "TXT1", QStringLiteral("gefunden"));
  TXT101 = label(this, "TXT101", QString(), true);
  TXT2 = label(this, "TXT2", QStringLiteral("höchste Preisdifferenz"));
  TXT102 = label(this, "TXT102", QString(), true);
  TXT3 = label(this, "TXT3", QStringLiteral("in Prozent v.unten"));
  TXT103 = label(this, "TXT103", QString(), true);
  TXT4 = label(this, "TXT4", QStringLiteral("in Prozent v.oben"));
  TXT104 = label(this, "TXT104", QString(), true);
  TXT8 = label(this, "TXT8", QStringLiteral("bei Preisabweichungen-Materialanzeige beachten "));
  m_list->viewport()->installEventFilter(this);
  connect(m_cancel, &QPushButton::clicked, this, &VERGL_WND::PSHCANCEL);
  resize(kDesignWidth, kDesignHeight);
  // The controls are placed at the design size before setupLayout() sees them, and once more
  // afterwards, because placeControls() reads the scales and the window size anew.
  placeControls();
  setupLayout(QSize(kDesignWidth, kDesignHeight));
  placeControls();
}

// Turns the design coordinates into places for the current size. At scale 1 and 608 x 228 the list
// gets 608 - 20 = 588 by 228 - 70 = 158. The design positions include the window frame, hence the
// subtracted frame offsets.
void VERGL_WND::placeControls() {
  const double sx = scaleX();
  const double sy = scaleY();
  const double w = width();
  const double h = height();
  const double m = ui::kDesignFrameLeft;
  const double t = ui::kDesignFrameTop;
  ui::placeRounded(m_list, 18 * sx - m, 40 * sy - t, w - 20 * sx, h - 70 * sy);
  // Measures the vertical place from the bottom edge, so the rows keep to it when the window
  // grows. At scale 1 and height 228, 50 from the bottom gives y = 178 and 30 gives y = 198, two
  // rows of height 20 that just touch.
  const auto row = [&](QWidget* control, double x, double fromBottom, double width) {
    ui::placeRounded(control, x * sx - m, h - fromBottom * sy, width * sx, 20 * sy);
  };
  row(TXT1, 18, 50, 70);
  row(TXT101, 88, 50, 50);
  row(TXT2, 158, 50, 120);
  row(TXT102, 278, 50, 60);
  row(TXT3, 358, 50, 100);
  row(TXT103, 458, 50, 40);
  row(TXT4, 358, 30, 100);
  row(TXT104, 458, 30, 40);
  row(TXT8, 18, 30, 340);
  // Tied to the right and bottom edges: at scale 1 and 608 x 228 it starts at (558, 178) and
  // measures 40 by 40.
  ui::placeRounded(m_cancel, w - 50 * sx, h - 50 * sy, 40 * sx, 40 * sy);
}

bool VERGL_WND::SETUP(const QStringList& numbers) {
  common::Context& c = context();
  common::Prompter& p = c.prompter();
  // An owner without a registry is allowed; the window then works unregistered, and closeEvent()
  // makes the same test.
  if (auto* registry = ui::ChildRegistry::of(m_owner)) registry->REGISTERCHILD(this);
  m_openedHere = false;
  // The order of the columns has to match the order of the fields that UPDATE() puts into each
  // row.
  m_list->CREATELVCOLUMNS({{QStringLiteral("Ref-Nr."), QStringLiteral("REF"), 8, 0},
                           {QStringLiteral("GTN/EAN"), QStringLiteral("EAN"), 11, 0},
                           {QStringLiteral("GH-KZ"), QStringLiteral("KZ"), 5, 0},
                           {QStringLiteral("GH-NR."), QStringLiteral("NUM"), 11, 0},
                           {QStringLiteral("PreisEh"), QStringLiteral("PEH"), 5, 1},
                           {QStringLiteral("MengenEh"), QStringLiteral("MEH"), 5, 1},
                           {QStringLiteral("VerpMenge"), QStringLiteral("VMG"), 5, 1},
                           {QStringLiteral("EK-Preis/1MEh"), QStringLiteral("EK"), 10, 1},
                           {QStringLiteral("Bezeichnung/Typ"), QStringLiteral("BEZ"), 40, 0},
                           {QStringLiteral("Hersteller"), QStringLiteral("HERST"), 13, 0}});
  // A reference and not a copy, so a table opened below is stored in the context for other users
  // too.
  common::TableObject& references = c.tables.C_Server;
  if (!common::SERVER_OK(references)) {
    references = common::OPEN_SERVER(p, c, c.folders.data / "REFERENZ.DBF");
    if (!common::SERVER_OK(references)) return false;
    // Noted as soon as the open has succeeded, so closeEvent() gives the table back even if an
    // order below cannot be opened.
    m_openedHere = true;
    if (references->recordCount() == 0) {
      common::CLOSE_SERVER(p, references);
      p.information("Daten", "Referenzverweise wurden noch nicht eingelesen !\r\n"
                             "Das Material der Stückliste kann nicht angezeigt werden.");
      return false;
    }
  }
  // Both orders are required. The second is not tried when the first fails, and no list is filled
  // then.
  if (!common::article::openReferenceOrder(c, *references, "INNUM", "NUMMER") ||
      !common::article::openReferenceOrder(c, *references, "INREFNUM", "ART_NUM")) {
    return false;
  }
  return UPDATE(numbers);
}

bool VERGL_WND::UPDATE(const QStringList& numbers) {
  // Cleared before the search, so a pair without a price difference does not show the values of
  // the previous article.
  TXT102->clear();
  TXT103->clear();
  TXT104->clear();
  // value() yields an empty string for a missing entry, so a list with fewer than two numbers does
  // not break the access.
  const auto found = common::article::comparisonRows(context(), numbers.value(0).toStdString(),
                                                     numbers.value(1).toStdString());
  if (!found) return true;  // list and count keep what they showed
  m_rows = *found;
  std::vector<ui::ListRow> rows;
  for (const common::article::ComparisonRow& r : m_rows) {
    // The ten texts follow the columns of SETUP(). The record number travels along without a
    // column of its own and is read back as "RECNO" on a click.
    rows.push_back({qs(r.reference), qs(r.gtin), qs(r.supplier), qs(r.number), qs(r.priceUnit), qs(r.quantityUnit),
                    qs(r.packing), qs(r.unitPrice), qs(r.description), qs(r.maker), r.recno});
  }
  m_list->FILLLISTVIEW(rows);
  TXT101->setText(QString::number(m_rows.size()));
  // Without a difference to report, the three fields stay empty from the clearing above.
  if (const auto difference = common::article::priceDifference(m_rows)) {
    TXT102->setText(qs(difference->money));
    TXT103->setText(qs(difference->ofLowest));
    TXT104->setText(qs(difference->ofHighest));
  }
  return true;
}

void VERGL_WND::LISTVIEWMOUSEBUTTONDOWN() {
  // In an empty list a click means nothing, so it is dropped without the box below.
  if (m_list->model()->rowCount() == 0) return;
  // The current row can outlast the selection, so it counts only while something is selected;
  // otherwise -1 stands for a click beside the rows.
  const int row = m_list->selectionModel()->hasSelection() ? m_list->currentRow() : -1;
  if (row < 0) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  // The owner is called by method name and need not have such a method. It gets the record number
  // and not the row, which depends on the order of the list.
  ui::callIfPresent(m_owner, "UPDATE", m_list->value(row, QStringLiteral("RECNO")).toUInt());
}

void VERGL_WND::PSHCANCEL() {
  // close() runs closeEvent() before it returns, so the table and the registration are dealt with
  // before the owner is told to set its button.
  close();
  ui::callIfPresent(m_owner, "SETBUTTONPREISVERGLEICH");
}

void VERGL_WND::closeEvent(QCloseEvent* event) {
  // Closes the shared table only if this window opened it; one that was open before stays open for
  // its other users.
  if (m_openedHere) common::CLOSE_SERVER(context().prompter(), context().tables.C_Server);
  // Keeps a second close event from closing the table again after someone else may have opened it.
  m_openedHere = false;
  storeGeometry();
  if (auto* registry = ui::ChildRegistry::of(m_owner)) registry->UNREGISTERCHILD(this);
  ui::DialogWindow::closeEvent(event);
}

bool VERGL_WND::eventFilter(QObject* watched, QEvent* event) {
  // The list's own handling selects the row first; the window looks at the result.
  if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
    LISTVIEWMOUSEBUTTONDOWN();
  }
  // The release is passed on and not consumed, so the list finishes its own handling of the click.
  return ui::DialogWindow::eventFilter(watched, event);
}

}  // namespace viewer
