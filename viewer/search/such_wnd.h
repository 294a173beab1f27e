// SUCH_WND ("Durchsuche Leistungen"): the full-text search window. One or two terms are searched in the
// catalogue positions' texts or, through the bills of material, in one supplier's articles (the runs of
// common/search/search_runs.h); the hits are listed from the window's result table and a chosen hit is
// handed to the owner. Modes, fixed at set-up: "" (the position window: a hit is shown there), "SCHNELL"
// (the entry windows: the number goes into their number field), "DDS" (the project import and the mapping
// editor: number and short text are handed over and the window ends with result 1).
//
// The owner is reached by name only, and only while it is open (it is held through a QPointer and its end
// is noticed): REGISTERCHILD / UNREGISTERCHILD, BUTTONENABLE(bool), PUSHSUCHENABLE(), PRUEFPOS(),
// UPDATE(QString, bool) or UPDATE(), SETBUTTON(), DDSEDIT_UPDATE(), and the properties UPDATEPOSNR and
// UPDATEPOSTEXT. An owner that ends while a run goes on is not called again: the window ends after the
// run with result 2.
//
// Modeless, resizable, no close box; Esc and "Beenden" cancel a run or end the window (result 2); Enter
// starts a search unless one runs. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTreeView>

#include "common/tables/table_objects.h"
#include "ui/dialog_window.h"
#include "ui/table_model.h"

namespace viewer {

class SUCH_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  static constexpr int kDesignWidth = 610;
  static constexpr int kDesignHeight = 338;

  SUCH_WND(QWidget* owner, common::Context& context);
  ~SUCH_WND() override;

  // Mode "", "SCHNELL" or "DDS"; the proposal text of the DDS mode. False when the window cannot work
  // (DDS: the catalogue does not open or is empty; the result table does not open).
  bool SETUP(const QString& mode = QString(), const QString& proposal = QString());

  // Runs one search (button "Suchen", Enter, the word-choice window); nothing while one runs.
  Q_INVOKABLE void PUSHSUCH();
  // Cancels a running search, or ends the window with result 2.
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHZERLEGEN();
  // From the word-choice window: the word into term 1 ("1") or term 2.
  Q_INVOKABLE void FILLSLEAUSWAHL(const QString& word, const QString& field);
  // A new proposal for an open DDS window.
  Q_INVOKABLE void FILLSLEDDSVIEW(const QString& proposal);
  Q_INVOKABLE void FILLSLEDDSVIEW(const QString& proposal, const QString& /*second*/) { FILLSLEDDSVIEW(proposal); }

  // LISTVIEWSORT: "LPOS", "LPOS/D", "SUCH" or "SUCH/D".
  void LISTVIEWSORT(const QString& sortKey);
  bool running() const { return m_running; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:

  void buildControls();
  void placeControls();
  void EDITCHANGE();
  void BUTTONCLICK();
  void LISTVIEWCOLUMNCLICK(int column);
  void LISTVIEWITEMCHANGED(const QModelIndex& current);
  void LISTVIEWMOUSEBUTTONDOUBLECLICK();
  void showResult();
  void setSearching(bool on);
  void fillSuppliers();
  void takeProposal(const QString& proposal);
  void end(int result);
  bool ownerOpen() const { return m_owner && !m_ownerEnded; }
  template <class... Args>
  bool callOwner(const char* method, const Args&... args);
  dbf::Table* resultTable() const;

  QPointer<QWidget> m_owner;
  bool m_ownerEnded = false;
  QString m_mode;                 // _CMODUS
  bool m_running = false;         // _LTURN
  bool m_sortDescending = true;   // _LNAME: the next click on a column sorts descending
  QStringList m_words;            // _ASUCH
  bool m_ended = false;
  common::TableObject m_ownResult;           // a second window's result table
  common::TableObject* m_result = nullptr;   // S_Server, or m_ownResult
  std::vector<ui::ListColumn> m_columns;
  ui::TableModel m_model;

  QGroupBox* m_in = nullptr;             // 116
  QRadioButton* m_positions = nullptr;   // 102
  QRadioButton* m_material = nullptr;    // 103
  QComboBox* m_suppliers = nullptr;      // 119
  QLabel* m_term1Label = nullptr;        // 113
  QLabel* m_term2Label = nullptr;        // 114
  QLineEdit* m_term1 = nullptr;          // 100
  QLineEdit* m_term2 = nullptr;          // 101
  QCheckBox* m_either = nullptr;         // 104
  QCheckBox* m_withoutBlanks = nullptr;  // 105
  QCheckBox* m_caseSensitive = nullptr;  // 106
  QPushButton* m_search = nullptr;       // 107 PUSHSUCH
  QProgressBar* m_bar = nullptr;         // 110
  QLabel* m_foundLabel = nullptr;        // 111
  QLabel* m_count = nullptr;             // 115
  QTreeView* m_list = nullptr;           // 109
  QLabel* m_hint = nullptr;              // 112
  QPushButton* m_split = nullptr;        // 117 PSHZERLEGEN
  QLabel* m_proposal = nullptr;          // 118
  QPushButton* m_cancel = nullptr;       // 108 PSHCANCEL
};

}  // namespace viewer
