// KABEL_WND: the article list by raw-material kind ("Artikelsuche"), opened by the surcharge calculator. It
// lists the first supplier's articles whose first raw-material slot holds the chosen kind
// (common/article/raw_material_articles.h); a double click hands the article's text, weight, price unit,
// basis and packing quantity to the owner's UPDATE and ends the list. Reads ELDANORM.DBF and Z_DATEN.DBF
// only during SETUP. Modal, fixed form of 287 x 175 dialog units. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "common/article/raw_material_articles.h"
#include "common/context.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace viewer {

class KABEL_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  KABEL_WND(QWidget* owner, common::Context& context);

  // Builds the list for the raw-material row ("1"–"4"). FALSE when a table is missing or the article
  // table is empty (after a message).
  bool SETUP(const QString& row);

  Q_INVOKABLE void LISTVIEWMOUSEBUTTONDOUBLECLICK();
  Q_INVOKABLE void LISTVIEWCOLUMNCLICK(const QString& column);
  Q_INVOKABLE void PSHCANCEL();

 private:
  void fillList();
  void scroll();

  std::vector<common::article::RawMaterialArticleRow> m_rows;  // _ALIST
  ui::ListView* m_list = nullptr;
  QLabel* m_count = nullptr;
  QCheckBox* m_toEnd = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace viewer
