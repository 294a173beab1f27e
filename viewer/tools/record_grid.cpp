/*
 * Shows a table as an editable grid and appends or delete-marks records. The view works on the
 * editing model, which lies over the plain table model; both have the same rows, so a row of the
 * view can be looked up in either.
 */
#include "viewer/tools/record_grid.h"

#include <QHeaderView>
#include <algorithm>
#include <string>

#include "common/tables/raw_table_edit.h"

namespace viewer {

RecordGrid::RecordGrid(common::Context& context, QWidget* parent)
    : QTableView(parent),
      m_context(context),
      m_model(new ui::TableModel(this)),
      m_editModel(new RecordEditModel(context, this)) {
  setObjectName("BROWSER");
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setModel(m_editModel);
}

void RecordGrid::setTable(dbf::Table* table, bool readOnly) {
  m_table = table;
  m_readOnly = readOnly;
  // The editing model lets go before the table model loses its table; when binding, the table
  // model comes first.
  if (!table) m_editModel->setTable(nullptr, nullptr, true);
  m_model->setTable(table);
  if (table) m_editModel->setTable(m_model, table, readOnly);
}

std::uint32_t RecordGrid::currentRecno() const { return m_model->recnoOf(currentIndex().row()); }

void RecordGrid::goToRow(int row) {
  if (m_model->rowCount() == 0) return;
  row = std::clamp(row, 0, m_model->rowCount() - 1);
  // Without a current cell column() is -1, which becomes column 0.
  const QModelIndex index = m_editModel->index(row, std::max(currentIndex().column(), 0));
  setCurrentIndex(index);
  scrollTo(index);
}

void RecordGrid::appendRecord() {
  if (m_readOnly || !m_table) return;
  const std::uint32_t recno = common::appendRecord(m_context.prompter(), m_context, *m_table);
  m_model->refresh();
  // Record number 0 means nothing was appended, and the current cell stays.
  if (recno) goToRow(m_model->rowOf(recno));
}

void RecordGrid::deleteCurrentRecord() {
  const std::uint32_t recno = currentRecno();
  if (m_readOnly || !m_table || !recno) return;
  if (!m_context.prompter().question("Datensatz löschen", "Soll der Datensatz " + std::to_string(recno) +
                                                              " wirklich löschmarkiert werden ?")) {
    return;
  }
  // Taken before the refresh, which may move the current cell. If row 9 was the last and is no
  // longer listed, goToRow() ends on row 8.
  const int row = currentIndex().row();
  common::deleteRecord(m_context.prompter(), m_context, *m_table, recno);
  m_model->refresh();
  goToRow(row);
}

}  // namespace viewer
