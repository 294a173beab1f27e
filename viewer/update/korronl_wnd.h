// KORRONL_WND, "Datenkorrektur Online": shows the correction tables downloaded by the update check and
// applies them on OK (common/dataservice/update/data_correction.h). Button 100 and Esc stop a run, or close the
// dialog, which then removes the downloaded tables. Modal; GUI thread only.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/dataservice/update/data_correction.h"
#include "ui/dialog_window.h"

namespace viewer {

class KORRONL_WND : public ui::DialogWindow, private common::CorrectionView {
  Q_OBJECT

 public:
  KORRONL_WND(QWidget* owner, common::Context& context);

  // With the update check's tables and date, or without both from the version file in the temp folder.
  // TRUE when every table is there: OK is enabled.
  bool SETUP(const std::optional<std::vector<std::string>>& tables = std::nullopt, const std::string& date = {});

  // Button 103: the run.
  Q_INVOKABLE void PSHOK();
  // Button 100 and Esc: stops a run; otherwise closes the dialog.
  Q_INVOKABLE void PSHCANCEL();
  // A click on an entry: its record count.
  void LISTBOXSELECT(int row);

 private:
  void buildControls();
  void selectEntry(std::size_t index) override;
  void showRecordCount(uint32_t count) override;
  void showRecordNumber(uint32_t recno) override;
  void showKey(const std::string& key) override;
  void showFound(long found) override;
  void showMultiple(const std::string& count) override;
  void pumpEvents() override;

  common::CorrectionSet m_set;
  bool m_running = false;
  bool m_closeAfterRun = false;
  QListWidget* m_list = nullptr;  // 102
  QPushButton *m_ok = nullptr, *m_end = nullptr;  // 103, 100
  QLabel *m_recno = nullptr, *m_count = nullptr, *m_key = nullptr, *m_found = nullptr, *m_multiple = nullptr,
         *m_date = nullptr;  // 104, 107, 109, 111, 113, 114
};

}  // namespace viewer
