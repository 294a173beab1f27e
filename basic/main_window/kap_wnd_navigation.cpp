// The chapter tree and the position list: a group chosen in the tree lists its positions, a row chosen in
// the list shows its position in the pane (basic/view/position_list.h).
#include <QCoreApplication>
#include <QItemSelectionModel>

#include "basic/main_window/kap_wnd.h"
#include "basic/view/position_list.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "ui/caption_width.h"

namespace basic {
namespace {

constexpr int kNumberColumn = 0;
// Handling events once per hundred appended rows keeps the window painting during a long listing
// without paying for it at each row.
constexpr int kPumpEvery = 100;
constexpr int kFittedRows = 5;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Empties the list before it checks the key, so a tree node that lists no positions leaves the
// list and the pane empty. An empty selection changes nothing.
void KAP_WND::TREEVIEWSELECTIONCHANGED() {
  const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
  if (selected.isEmpty()) return;
  DELETELISTVIEW();
  const std::string key = treeItemKey(selected.front()->text(0).toStdString(), m_scheme, false);
  if (!common::search::listsPositions(key, m_scheme)) {
    m_tree->setFocus();
    return;
  }
  LISTKAPITEL(key);
  // Remembered so that TREEVIEWMOUSEBUTTONDOWN does not list the same group a second time.
  m_cSuch = key;
}

void KAP_WND::TREEVIEWMOUSEBUTTONDOWN() {
  const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
  if (selected.isEmpty()) return;
  const std::string key = treeItemKey(selected.front()->text(0).toStdString(), m_scheme, true);
  if (!common::search::listsPositions(key, m_scheme)) return;
  // Both conditions count: the group already listed is left alone, but a list that was emptied
  // since is filled again even for the same key.
  if (m_list->rows().rowCount() > 0 && key == m_cSuch) return;
  // The listing shows the group's first position; the key itself names none.
  LISTKAPITEL(key);
  m_cSuch = key;
}

// Drops the search term first, because GETLPOS hands m_cFind to UPDATE and the group's positions
// would otherwise show the mark of an earlier search. A failed or empty listing leaves the list
// cleared and only moves the focus.
void KAP_WND::LISTKAPITEL(const std::string& key) {
  common::Context& c = context();
  m_cFind.clear();
  DELETELISTVIEW();
  // The catalogue comes back to its record, also after a miss.
  const auto rows = common::search::LISTKAPITEL(c.prompter(), c, key, m_scheme, true);
  if (rows && !rows->empty()) {
    for (const common::search::ChapterRow& row : *rows) ADDLISTVIEWITEMS(row.number, row.text, row.longText, row.recno);
    m_list->setEnabled(true);
    QCoreApplication::processEvents();
    selectListRow(0);
    m_sle1->clear();
    GETLPOS(common::alltrim(listNumber(0)));
  }
  // Comes last, because ADDLISTVIEWITEMS gives the focus to the list and UPDATE gives it to
  // m_cancel.
  m_tree->setFocus();
}

void KAP_WND::ADDLISTVIEWITEMS(const std::string& number, const std::string& shortText, const std::string& longText,
                               std::uint32_t recno) {
  // The number without the blanks that pad it in its field: the list would cut it short for them.
  m_list->rows().appendRow({qs(common::rtrim(number)), qs(shortText), qs(longText), QString::number(recno)});
  const int count = m_list->rows().rowCount();
  // The columns widen to the numbers of the first rows, which show whole.
  if (count <= kFittedRows) ui::fitColumnsToCodes(*m_list, kFittedRows);
  m_txt1->setText(QString::number(count));
  // The first row is selected and shown at once, so the pane has content while further rows are
  // still being added.
  if (count == 1) {
    selectListRow(0);
    GETLPOS(common::alltrim(number));
    m_list->setFocus();
    QCoreApplication::processEvents();
  } else if (count % kPumpEvery == 0) {
    QCoreApplication::processEvents();
  }
}

// A list without rows returns early, so the typed entry and the pane text stay as they are in that
// case.
void KAP_WND::DELETELISTVIEW() {
  if (m_list->rows().rowCount() == 0) return;
  m_list->rows().setRows({});
  m_txt1->clear();
  m_sle1->clear();
  m_mle1->clear();
  QCoreApplication::processEvents();
}

// Clearing m_cSuch lets a mouse press on the group listed before list it again. The term and its
// case flag stay in force for each position GETLPOS shows, until LISTKAPITEL clears the term.
void KAP_WND::SETMARKTEXTSUCHE(const QString& term, bool caseSensitive) {
  m_cSuch.clear();
  m_cFind = term;
  m_lModus = caseSensitive;
}

// Copies the rows out as text, sorts them and puts them back as a whole, then shows the row that
// is now first. One row or none needs no sorting.
void KAP_WND::LISTVIEWCOLUMNCLICK(int column) {
  const int count = m_list->rows().rowCount();
  if (count <= 1) return;
  std::vector<PositionListRow> rows;
  for (const ui::ListRow& row : m_list->rows().rows()) {
    // A row with fewer than four cells gives empty texts for those it lacks.
    const auto text = [&](std::size_t j) { return j < row.size() ? row[j].toString().toStdString() : std::string(); };
    rows.push_back({text(0), text(1), text(2), text(3)});
  }
  // The sort counts columns from 1, the header from 0: a click on header 0 sorts by column 1.
  sortPositionRows(rows, column + 1);
  std::vector<ui::ListRow> sorted;
  for (const PositionListRow& row : rows) {
    sorted.push_back({qs(row.number), qs(row.shortText), qs(row.longText), qs(row.recno)});
  }
  m_list->rows().setRows(sorted);
  ui::fitColumnsToCodes(*m_list, kFittedRows);
  selectListRow(0);
  GETLPOS(common::alltrim(listNumber(0)));
}

void KAP_WND::LISTVIEWMOUSEBUTTONDOWN() {
  if (m_list->rows().rowCount() == 0) return;
  const QModelIndexList selected = m_list->selectionModel()->selectedRows();
  if (selected.isEmpty()) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  m_sle1->clear();
  GETLPOS(common::alltrim(listNumber(selected.front().row())));
  // UPDATE has moved the focus to m_cancel; the list takes it back so that the arrow keys go on
  // moving through the rows.
  setFocus();
  m_list->setFocus();
}

void KAP_WND::LISTVIEWITEMCHANGED(const QModelIndex& current) {
  // A row set by selectListRow is ignored here, since its callers show the position themselves.
  if (m_selectingRow || !current.isValid()) return;
  m_sle1->clear();
  GETLPOS(common::alltrim(listNumber(current.row())));
  setFocus();
  m_list->setFocus();
}

// Shows the position with the current search mark. On a miss, or without an open catalogue, the
// pane is emptied and the buttons go off, so that no earlier text passes for this number.
void KAP_WND::GETLPOS(const std::string& number) {
  common::TableObject& catalogue = context().tables.H_Server;
  if (common::SERVER_OK(catalogue) && seekShownPosition(*catalogue, number)) {
    UPDATE(m_cFind, m_lModus);
    return;
  }
  m_mle1->clear();
  BUTTONSET(false);
}

// The flag must surround setCurrentIndex, which reports the change before it returns. Without it
// LISTVIEWITEMCHANGED would seek the record, clear the entry field and pull the focus to the list.
void KAP_WND::selectListRow(int row) {
  m_selectingRow = true;
  const QModelIndex index = m_list->rows().index(row, kNumberColumn);
  m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_selectingRow = false;
}

std::string KAP_WND::listNumber(int row) const {
  return m_list->value(row, QStringLiteral("NUM")).toString().toStdString();
}

}  // namespace basic
