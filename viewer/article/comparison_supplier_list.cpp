/*
 * Fills a list view with the suppliers that can be compared and reads back the codes of the marked
 * rows, so that the dialogs using it share one layout and one order.
 */
#include "viewer/article/comparison_supplier_list.h"

#include <QItemSelectionModel>
#include <algorithm>

#include "common/article/supplier_comparison.h"

namespace viewer {

std::size_t fillComparisonSuppliers(ui::ListView& list, common::Context& context, int nameWidth) {
  list.CREATELVCOLUMNS({{QStringLiteral("Kürzel"), QStringLiteral("KZ"), 5, 0},
                        {QStringLiteral("Artikel-Lieferant"), QStringLiteral("KAT"), nameWidth, 0}});
  const std::vector<common::article::ComparisonSupplier> suppliers = common::article::comparisonSuppliers(context);
  std::vector<ui::ListRow> rows;
  for (const auto& s : suppliers) {
    rows.push_back({QString::fromStdString(s.code), QString::fromStdString(s.name), s.place});
  }
  if (rows.empty()) rows.push_back({QStringLiteral("kein GH Eintrag"), QString(), 0});
  list.FILLLISTVIEW(rows);
  // The placeholder row carries its message in the KZ column, where markedSuppliers looks for a
  // code. Disabling the list keeps the user from marking it.
  list.setEnabled(!suppliers.empty());
  return suppliers.size();
}

std::vector<std::string> markedSuppliers(const ui::ListView& list) {
  QModelIndexList marked = list.selectionModel()->selectedRows();
  // The selection model does not promise row order. Sorting makes the result independent of the
  // order of the clicks, so callers can compare two results directly.
  std::sort(marked.begin(), marked.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<std::string> codes;
  for (const QModelIndex& index : marked) {
    codes.push_back(list.value(index.row(), QStringLiteral("KZ")).toString().toStdString());
  }
  return codes;
}

}  // namespace viewer
