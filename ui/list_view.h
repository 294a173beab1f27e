// The report-style list of the windows that show records: columns from a column table plus a hidden
// record-number column, rows replaced from row arrays, and the sort-direction toggle of the windows that
// sort by a click on a column header (the window's handler does the sorting). GUI thread only.
#pragma once

#include <QTreeView>
#include <vector>

#include "ui/row_model.h"

namespace ui {

// The columns of a report list over a model that has them: a column of width 0 hidden, the others
// columnWidth wide (caption_width.h).
void showListColumns(QTreeView& view, const std::vector<ListColumn>& columns);

// Grid lines between the cells of a report list, and a marked row that stays readable whether or not the
// list or its window has the focus: dark text on a light blue without it, white on a darker blue with it.
void showGridLines(QTreeView& view);

class ListView final : public QTreeView {
  Q_OBJECT

 public:
  explicit ListView(QWidget* parent = nullptr);

  // CREATELVCOLUMNS: one column per description, in order, each width characters wide (in the list font's
  // average character width, never narrower than its caption; the last shown column takes the room the
  // others leave), then the hidden
  // record-number column of width 0 named recnoName ("EL_RECNO" in the position window, "RECNO" elsewhere)
  // with an empty caption. Drops the rows shown.
  void CREATELVCOLUMNS(const std::vector<ListColumn>& columns, const QString& recnoName = "RECNO");

  // FILLLISTVIEW: replaces the rows with these, in order; an empty array leaves the list as it is.
  // Returns FALSE for an empty array.
  bool FILLLISTVIEW(const std::vector<ListRow>& rows);

  // SETCOLUMNFALSE: the sort toggle (_LNAME) to FALSE.
  void SETCOLUMNFALSE() { m_sortToggle = false; }
  bool sortToggle() const { return m_sortToggle; }
  void setSortToggle(bool on) { m_sortToggle = on; }

  RowModel& rows() { return m_model; }
  const RowModel& rows() const { return m_model; }
  // The value of the row under the column of that name, for example the hidden record number.
  QVariant value(int row, const QString& columnName) const { return m_model.value(row, columnName); }
  // The row of the current item, or -1.
  int currentRow() const;

 signals:
  // A click on a column header: the column and its name.
  void columnClicked(int column, const QString& name);

 private:
  RowModel m_model;
  bool m_sortToggle = false;
};

}  // namespace ui
