// The raw table grid: every record and field of an open table in a table view (ui/table_model.h), cells
// edited as text (viewer/tools/record_edit_model.h), records appended and marked deleted, each under the
// table layer's locks (common/tables/raw_table_edit.h). The table is not owned: detach it (setTable with
// nullptr) before it is closed. GUI thread only.
#pragma once

#include <QTableView>
#include <cstdint>

#include "common/context.h"
#include "dbf/table.h"
#include "ui/table_model.h"
#include "viewer/tools/record_edit_model.h"

namespace viewer {

class RecordGrid final : public QTableView {
  Q_OBJECT

 public:
  // objectName "BROWSER".
  RecordGrid(common::Context& context, QWidget* parent);

  // Shows table (nothing for nullptr); readOnly: no edits, no appends, no deletes.
  void setTable(dbf::Table* table, bool readOnly);

  int recordRows() const { return m_model->rowCount(); }
  // The record of the current row, 0 for none.
  std::uint32_t currentRecno() const;
  // Makes row (kept inside the rows) current, in the current column.
  void goToRow(int row);

  // Appends a blank record and makes it current (a refused lock or a failed write is told).
  void appendRecord();
  // Marks the current record deleted after the question "Datensatz löschen".
  void deleteCurrentRecord();

 private:
  common::Context& m_context;
  dbf::Table* m_table = nullptr;
  bool m_readOnly = true;
  ui::TableModel* m_model;
  RecordEditModel* m_editModel;
};

}  // namespace viewer
