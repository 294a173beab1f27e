// VERGL_WND ("Preisvergleich"): every supplier article linked to the catalogue reference of the article that
// the article window shows, with its purchase price per quantity unit and the highest price difference
// (common/article/price_comparison.h). A modeless, resizable child of the article window: it follows every
// article change there, and a click on a row makes the article window show that article. GUI thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <vector>

#include "common/article/price_comparison.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace viewer {

class VERGL_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  VERGL_WND(QWidget* owner, common::Context& context);

  // {GH number, GTIN} of the article window. FALSE after a message when REFERENZ.DBF does not open or is
  // empty: the window is not shown.
  bool SETUP(const QStringList& numbers);
  // Rebuilds the list for {GH number, GTIN}. Always TRUE.
  Q_INVOKABLE bool UPDATE(const QStringList& numbers);
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void LISTVIEWMOUSEBUTTONDOWN();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeControls();

  QWidget* m_owner;
  bool m_openedHere = false;
  std::vector<common::article::ComparisonRow> m_rows;
  ui::ListView* m_list = nullptr;
  QPushButton* m_cancel = nullptr;
  QLabel *TXT1 = nullptr, *TXT101 = nullptr, *TXT2 = nullptr, *TXT102 = nullptr, *TXT3 = nullptr, *TXT103 = nullptr,
         *TXT4 = nullptr, *TXT104 = nullptr, *TXT8 = nullptr;
};

}  // namespace viewer
