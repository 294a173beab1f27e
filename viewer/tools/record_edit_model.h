// The raw table editor's grid model: the table's own list model (ui/table_model.h) with editing added. A
// cell edits the field as text (common/tables/raw_table_edit.h writes it under a record lock); memo fields are
// shown but not edited in the grid, where their line breaks would be lost. GUI thread only.
#pragma once

#include <QIdentityProxyModel>

#include "common/context.h"
#include "ui/table_model.h"

namespace viewer {

class RecordEditModel final : public QIdentityProxyModel {
  Q_OBJECT

 public:
  RecordEditModel(common::Context& context, QObject* parent = nullptr);

  // source shows every field of table in field order (no column list); neither is owned. readOnly: no edits.
  void setTable(ui::TableModel* source, dbf::Table* table, bool readOnly);

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  common::Context& m_context;
  ui::TableModel* m_source = nullptr;
  dbf::Table* m_table = nullptr;
  bool m_readOnly = true;
};

}  // namespace viewer
