// MATSUCH_WND ("Material-Navigator"): the article search. One or two terms are searched in every article
// of the shared article table (A_Server, in the order the article window keeps), optionally only in the
// article window's current supplier's (box 115, checked at set-up); the hits are listed and a chosen row
// is shown in the article window. The run is common/search/article_search.h.
//
// The owner (the article window) is reached by name: BUTTONSET(bool) and GHKZ() always, REGISTERCHILD /
// UNREGISTERCHILD, UPDATE(uint, bool) and PRUEFPOS() where it has them.
//
// Modeless, resizable, no close box. "Beenden" and Esc end the window at once, also during a run: the run
// stops at its next pause, puts the article table back and shows nothing; the window is deleted after the
// run has returned. Enter starts a search unless one runs. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <vector>

#include "common/search/article_search.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace viewer {

class MATSUCH_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  static constexpr int kDesignWidth = 556;
  static constexpr int kDesignHeight = 328;

  MATSUCH_WND(QWidget* owner, common::Context& context);

  // Disables the owner's buttons, registers with it, counts the articles and checks box 115 for the
  // supplier code. Always true.
  bool SETUP(const QString& supplier);

  Q_INVOKABLE void PUSHSUCH();
  Q_INVOKABLE void PSHCANCEL();

  bool running() const { return m_running; }
  const std::vector<common::search::ArticleHit>& hits() const { return m_hits; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void placeControls();
  void EDITCHANGE();
  void SUCHMAT();
  void showHits();
  void LISTVIEWCOLUMNCLICK(int column);
  void LISTVIEWITEMCHANGED(const QModelIndex& current);
  void LISTVIEWMOUSEBUTTONDOUBLECLICK();
  void setSearching(bool on);

  QPointer<QWidget> m_owner;
  common::search::ArticleSearchOptions m_options;  // _CGH and box 115 among them
  std::vector<common::search::ArticleHit> m_hits;  // _ALIST
  bool m_running = false;
  bool m_ended = false;
  bool m_deleteAfterRun = false;  // ended during a run: deleted once the run has returned

  QLabel* m_term1Label = nullptr;        // 110
  QLabel* m_term2Label = nullptr;        // 111
  QLineEdit* m_term1 = nullptr;          // 100
  QLineEdit* m_term2 = nullptr;          // 101
  QCheckBox* m_either = nullptr;         // 102
  QCheckBox* m_withoutBlanks = nullptr;  // 103
  QCheckBox* m_caseSensitive = nullptr;  // 104
  QCheckBox* m_onlySupplier = nullptr;   // 115
  QPushButton* m_search = nullptr;       // 105 PUSHSUCH
  QPushButton* m_cancel = nullptr;       // 106 PSHCANCEL
  QProgressBar* m_bar = nullptr;         // 107
  QLabel* m_foundLabel = nullptr;        // 108
  QLabel* m_count = nullptr;             // 112
  QLabel* m_ofLabel = nullptr;           // 109
  QLabel* m_total = nullptr;             // 113
  ui::ListView* m_list = nullptr;        // 114
};

}  // namespace viewer
