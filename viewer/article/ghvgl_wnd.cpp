/*
 * Sets the lines of a bill of material against the offers of the suppliers marked in the left
 * list. A mouse release there arrives through the event filter and leads to SELEKTION, which calls
 * UPDATE if the choice differs from m_chosen. UPDATE rebuilds columns and rows together, because
 * the number of columns depends on the number of suppliers. Each row also carries a record number,
 * with which a double click opens the article dialog.
 */
#include "viewer/article/ghvgl_wnd.h"

#include <QEvent>

#include "common/article/bill_supplier_comparison.h"
#include "common/strings/number_text.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "viewer/article/comparison_supplier_list.h"
#include "viewer/article/mat_wnd.h"

namespace viewer {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

GHVGL_WND::GHVGL_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("GHVGL_WND"), ui::FilterKind::EscAndEnter) {
  setWindowTitle(QStringLiteral("GH-Preisvergleich der Stückliste"));
  setHelpTopic(QStringLiteral("GHVergleich"));
  setModal(true);
  setFixedSize(ui::dialogUnits(0, 0, 520, 220).size());
  m_suppliers = new ui::ListView(this);
  m_suppliers->setObjectName("100");
  m_suppliers->setGeometry(ui::dialogUnits(6, 6, 120, 180));
  // In this mode a plain click toggles a row and leaves the other marks alone, so several
  // suppliers can be chosen without holding a key.
  m_suppliers->setSelectionMode(QAbstractItemView::MultiSelection);
  m_suppliers->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui::showGridLines(*m_suppliers);
  m_list = new ui::ListView(this);
  m_list->setObjectName("LISTVIEW1");
  m_list->setGeometry(ui::dialogUnits(132, 6, 382, 180));
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui::showGridLines(*m_list);
  auto* found = new QLabel(QStringLiteral("Stücklistenartikel"), this);
  found->setObjectName("102");
  found->setGeometry(ui::dialogUnits(132, 192, 70, 13));
  TXT101 = new QLabel(this);
  TXT101->setObjectName("TXT101");
  TXT101->setGeometry(ui::dialogUnits(202, 192, 30, 13));
  TXT101->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 0 2px; }"));
  auto* cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("B&eenden"),
                                 QStringLiteral("Fenster schließen - Beenden"), false);
  cancel->setGeometry(ui::dialogUnits(487, 190, 27, 25));
  ui::fitFormToCaptions(*this);
  setupLayout();
  // Mouse events of an item view go to its viewport and not to the view itself, so the filter has
  // to sit there.
  m_suppliers->viewport()->installEventFilter(this);
  connect(m_list, &QAbstractItemView::doubleClicked, this, &GHVGL_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK);
  connect(cancel, &QPushButton::clicked, this, &GHVGL_WND::PSHCANCEL);
}

// No supplier is chosen at this point, so the first UPDATE compares against an empty choice and
// sets up just the three columns of the bill.
bool GHVGL_WND::SETUP() {
  fillComparisonSuppliers(*m_suppliers, context(), 20);
  UPDATE();
  return true;
}

// Works from m_chosen and not from the marks in the list, so it can be called again at any time to
// recompute the same choice. The table has 3 columns plus 5 for each supplier: two suppliers make
// 13.
void GHVGL_WND::UPDATE() {
  std::vector<ui::ListColumn> columns{{QStringLiteral("Artikel"), QStringLiteral("ARTIKEL"), 14, 0},
                                      {QStringLiteral("Bezeichnung"), QStringLiteral("BEZ"), 24, 0},
                                      {QStringLiteral("Stückl.-Preis/1"), QStringLiteral("PREIS"), 10, 1}};
  for (const std::string& code : m_chosen) {
    // The supplier code is put before the column keys to keep them distinct: a code "ABCD" gives
    // ABCD_GHN, ABCD_PREIS and so on.
    const QString c = qs(code);
    columns.push_back({c + QStringLiteral("-Artikelnr."), c + QStringLiteral("_GHN"), 12, 0});
    columns.push_back({c + QStringLiteral("-Nettopreis/1"), c + QStringLiteral("_PREIS"), 10, 1});
    columns.push_back({QStringLiteral("Diff zu Stückl."), c + QStringLiteral("_DIFF"), 9, 1});
    columns.push_back({QStringLiteral("Proz.Diff v.u."), c + QStringLiteral("_VU"), 9, 1});
    columns.push_back({QStringLiteral("Proz.Diff v.o."), c + QStringLiteral("_VO"), 9, 1});
  }
  m_list->CREATELVCOLUMNS(columns);
  const auto lines = common::article::billSupplierComparison(context(), m_chosen);
  if (!lines) return;
  std::vector<ui::ListRow> rows;
  for (const common::article::BillComparisonLine& line : *lines) {
    ui::ListRow row{qs(line.number), qs(line.text), qs(common::numberText(line.unitPrice, 2) + " €")};
    for (const auto& offer : line.offers) {
      if (!offer) {
        // A supplier without an offer for this line still takes its five cells, left empty.
        // Without them the next supplier's values would slide under the wrong headings: the second
        // supplier must start at cell index 8, which is 3 + 5.
        row.insert(row.end(), 5, QString());
        continue;
      }
      row.insert(row.end(), {qs(offer->number), qs(common::numberText(offer->unitPrice, 2) + " €"),
                             qs(offer->difference), qs(offer->below), qs(offer->above)});
    }
    // Goes last, behind the cells of the visible columns. The double click reads it back under the
    // name RECNO.
    row.push_back(line.recno);
    rows.push_back(std::move(row));
  }
  m_list->FILLLISTVIEW(rows);
  TXT101->setText(QString::number(lines->size()));
}

void GHVGL_WND::PSHCANCEL() { done(2); }

void GHVGL_WND::SELEKTION() {
  std::vector<std::string> chosen = markedSuppliers(*m_suppliers);
  // A click that leaves the choice as it was does not recompute the comparison. Comparing the
  // vectors is enough, since markedSuppliers returns the codes in list order.
  if (chosen == m_chosen) return;
  m_chosen = std::move(chosen);
  UPDATE();
}

void GHVGL_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK() {
  const int row = m_list->currentRow();
  // Without a current row there is no record number to look up.
  if (row < 0) return;
  const auto recno = m_list->value(row, QStringLiteral("RECNO")).toUInt();
  // This window becomes the owner of the article dialog, and the record number is handed to its
  // SETUP.
  ui::execAfterSetup(std::make_unique<MAT_WND>(this, context()), [&](MAT_WND& w) { return w.SETUP(recno); });
}

bool GHVGL_WND::eventFilter(QObject* watched, QEvent* event) {
  // The list's own handling selects the row first; the window looks at the result.
  if (m_suppliers && watched == m_suppliers->viewport() && event->type() == QEvent::MouseButtonRelease &&
      m_suppliers->isEnabled()) {
    SELEKTION();
  }
  // The release is passed on in either case; the comparison does not swallow the event.
  return ui::DialogWindow::eventFilter(watched, event);
}

}  // namespace viewer
