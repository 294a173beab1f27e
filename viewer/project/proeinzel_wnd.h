// PROEINZEL_WND ("Projekt Leistunfsposition Einzelerfassung"): the project window's entry of catalogue
// positions one at a time into its open project table (D_Server), with the number lookup, scanner codes,
// quantity, rate boxes and lines of the quick entry's single mode (ui::SingleEntry). After every save,
// written or not, the owner redraws its lines (REFRESHDATALISTVIEW) and totals (RECHNESUMME). Modal;
// the search and chapter windows it opens call back by name (UPDATEPOSNR, UPDATE, LPOSANSLE, SETBUTTON,
// PSHKAPENABLE). Closing closes the catalogue and pre-text tables, whoever opened them. GUI thread only.
#pragma once

#include <QLabel>
#include <memory>

#include "ui/dialog_window.h"
#include "ui/windows/single_entry.h"

namespace viewer {

class PROEINZEL_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  // openSearch shows the search window for "Suchen".
  PROEINZEL_WND(QWidget* owner, common::Context& context, ui::SearchOpener openSearch);
  ~PROEINZEL_WND() override;

  // Shows the project name and opens the catalogue and pre-texts when closed. False, with the project
  // table closed, when the catalogue does not open or is empty.
  bool SETUP(const QString& projectName);

  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHSUCH();
  Q_INVOKABLE void PSHKAPITEL();
  Q_INVOKABLE void UPDATE();
  Q_INVOKABLE void UPDATE(const QString& /*term*/, bool /*caseSensitive*/) { UPDATE(); }
  Q_INVOKABLE void UPDATEPOSNR(const QString& number);
  Q_INVOKABLE void LPOSANSLE(const QString& number);
  Q_INVOKABLE void SETBUTTON();
  Q_INVOKABLE void PSHKAPENABLE();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();

  ui::SingleEntryControls m_ui;
  QLabel* m_format = nullptr;   // 104 TXT9
  QLabel* m_project = nullptr;  // 117 TXT101
  QPushButton* m_cancel = nullptr;
  std::unique_ptr<ui::SingleEntry> m_single;
};

}  // namespace viewer
