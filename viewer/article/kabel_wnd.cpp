/*
 * Lists the articles that belong to one raw material type and hands the chosen one back to the
 * parent window. SETUP opens the two tables, collects the hits in m_rows and closes the tables
 * again, so everything afterwards works on m_rows alone. Sorting reorders m_rows and refills the
 * view, which keeps view row and vector index equal. A double click passes values to the parent's
 * UPDATE and ends with 1, while cancel ends with 2.
 */
#include "viewer/article/kabel_wnd.h"

#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"

namespace viewer {
namespace {

QLabel* text(QWidget* window, const char* name, const QString& caption, int x, int y, int w) {
  auto* label = new QLabel(caption, window);
  label->setObjectName(name);
  label->setGeometry(ui::dialogUnits(x, y, w, 10));
  return label;
}

}  // namespace

KABEL_WND::KABEL_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("KABEL_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Artikelsuche"));
  setHelpTopic(QStringLiteral("Kabelsuche"));
  setModal(true);
  setFixedSize(ui::dialogUnits(0, 0, 287, 175).size());
  text(this, "105", QStringLiteral("Doppelklick auf eine Spalte der Kopfzeile sortiert den Inhalt"), 6, 4, 240);
  m_list = new ui::ListView(this);
  m_list->setObjectName("100");
  m_list->setGeometry(ui::dialogUnits(6, 15, 275, 125));
  text(this, "103", QStringLiteral("Einträge"), 6, 144, 30);
  m_count = text(this, "106", QString(), 38, 144, 30);
  m_count->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  m_toEnd = new QCheckBox(QStringLiteral("zum Ende der Liste"), this);
  m_toEnd->setObjectName("102");
  m_toEnd->setGeometry(ui::dialogUnits(80, 143, 90, 10));
  text(this, "104", QStringLiteral("Doppelklick auf eine Zeile übernimmt den Wert"), 6, 158, 200);
  m_cancel = ui::imageButton(this, "PSHCANCEL", ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"), false);
  m_cancel->setIconSize(QSize(16, 16));
  m_cancel->setGeometry(ui::dialogUnits(254, 145, 27, 24));
  ui::fitFormToCaptions(*this);
  setupLayout();
  connect(m_cancel, &QPushButton::clicked, this, &KABEL_WND::PSHCANCEL);
  connect(m_toEnd, &QCheckBox::clicked, this, [this] { scroll(); });
  connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { LISTVIEWMOUSEBUTTONDOUBLECLICK(); });
  // The handler needs the column's name and not its number, because the sort function chooses its
  // key by that name.
  connect(m_list, &ui::ListView::columnClicked, this, [this](int, const QString& name) { LISTVIEWCOLUMNCLICK(name); });
}

// Returns false if a table cannot be opened or holds no articles; whatever was opened before is
// closed again first. The argument is the raw material type, which selects the articles and is
// added to the window title.
bool KABEL_WND::SETUP(const QString& row) {
  common::Context& c = context();
  common::Prompter& p = c.prompter();
  common::GlobalTables& t = c.tables;
  setWindowTitle(windowTitle() + QStringLiteral(" nach Rohstoffart ") + row);
  t.A_Server = common::OPEN_SERVER(p, c, c.folders.data / "ELDANORM.DBF");
  if (!common::SERVER_OK(t.A_Server)) return false;
  // An opened but empty article table is treated as a start failure, with a message saying that
  // nothing has been read in yet.
  if (t.A_Server->recordCount() == 0) {
    common::CLOSE_SERVER(p, t.A_Server);
    p.information("Daten", "Es wurden noch keine Artikel-Daten eingelesen !");
    return false;
  }
  t.Z_Server = common::OPEN_SERVER(p, c, c.folders.data / "Z_DATEN.DBF");
  if (!common::SERVER_OK(t.Z_Server)) {
    // The article table is already open here and has to be closed before leaving.
    common::CLOSE_SERVER(p, t.A_Server);
    return false;
  }
  // The order has to be in place before rawMaterialArticles gets the table below.
  common::openIndex(p, *t.Z_Server, "INROH", true);
  m_list->CREATELVCOLUMNS({{QStringLiteral("Bezeichnung"), QStringLiteral("BEZ"), 26, 0},
                           {QStringLiteral("RohGew"), QStringLiteral("CU"), 7, 1},
                           {QStringLiteral("PEinh"), QStringLiteral("PE"), 5, 1},
                           {QStringLiteral("Basis"), QStringLiteral("BAS"), 5, 2},
                           {QStringLiteral("GHNr."), QStringLiteral("GH"), 8, 0},
                           {QStringLiteral("EAN"), QStringLiteral("EAN"), 13, 0},
                           {QStringLiteral("HstNr."), QStringLiteral("HST"), 15, 0},
                           {QStringLiteral("VPMg"), QStringLiteral("VPM"), 4, 0}});
  m_rows = common::article::rawMaterialArticles(*t.A_Server, *t.Z_Server, row.toStdString());
  // The hits are now in m_rows, so neither table is needed while the dialog is on screen.
  common::CLOSE_SERVER(p, t.A_Server);
  common::CLOSE_SERVER(p, t.Z_Server);
  fillList();
  m_count->setText(QString::number(m_rows.size()));
  // Puts the cursor on the first hit; an empty result has no row 0 to go to.
  if (!m_rows.empty()) m_list->setCurrentIndex(m_list->model()->index(0, 0));
  m_list->setFocus();
  return true;
}

// The cells follow the order of the columns created in SETUP, and the rows follow m_rows without
// gaps. The double click relies on the latter when it uses the view's row number as an index into
// m_rows.
void KABEL_WND::fillList() {
  std::vector<ui::ListRow> rows;
  for (const common::article::RawMaterialArticleRow& r : m_rows) {
    rows.push_back({QString::fromStdString(r.description), QString::fromStdString(r.weight),
                    QString::fromStdString(r.priceUnit), QString::fromStdString(r.basis),
                    QString::fromStdString(r.wholesalerNumber), QString::fromStdString(r.gtin),
                    QString::fromStdString(r.manufacturerNumber), QString::fromStdString(r.packingQuantity)});
  }
  m_list->FILLLISTVIEW(rows);
}

void KABEL_WND::scroll() {
  const int count = m_list->model()->rowCount();
  // Goes to the last row if the box is ticked, else to the first: with 50 rows that is index 49 or
  // 0. An empty list is left alone.
  if (count > 0) m_list->scrollTo(m_list->model()->index(m_toEnd->isChecked() ? count - 1 : 0, 0));
}

// Sorts the data and not the view, since sorting the view by itself would break the match between
// its rows and m_rows. The refilled list is then scrolled again to the end the check box asks for.
void KABEL_WND::LISTVIEWCOLUMNCLICK(const QString& column) {
  common::article::sortRawMaterialArticles(m_rows, column.toStdString());
  fillList();
  scroll();
}

void KABEL_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK() {
  if (m_list->model()->rowCount() == 0) return;
  // A current row without a selection does not count as a choice; it is mapped to -1 and answered
  // with the hint below.
  const int row = m_list->selectionModel()->hasSelection() ? m_list->currentRow() : -1;
  if (row < 0) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  const common::article::RawMaterialArticleRow& chosen = m_rows[static_cast<std::size_t>(row)];
  const auto text = [](const std::string& value) { return QString::fromStdString(value); };
  // The parent receives five texts in this order: description, weight, price unit, basis and
  // packing quantity. The basis is turned into a number and back to drop its padding. If the
  // parent has no such operation, the dialog still closes.
  ui::callIfPresent(parentWidget(), "UPDATE", text(chosen.description), text(chosen.weight), text(chosen.priceUnit),
                    text(common::trimmedNumberText(common::val(chosen.basis))), text(chosen.packingQuantity));
  done(1);
}

// Empties the hits before closing, so a cancelled search leaves no rows behind in the window
// object.
void KABEL_WND::PSHCANCEL() {
  m_rows.clear();
  done(2);
}

}  // namespace viewer
