// NORM_WND, the one window of the converter: a dialog of fixed size that the start-up creates hidden,
// prepares with SETUP and runs modally; the program ends when it closes. It leads the user through target
// folder, project, format page, start number and run, with a green arrow at the next step, and carries the
// state its methods share (common/export/run/converter_state.h). Its life cycle is here, the tab protocol, the
// start number and the output names in norm_wnd_pages.cpp, the target folder in norm_wnd_target.cpp; every
// decision lies in converter/window/norm_setup.h, target_folder.h, converter/startup/converter_close.h,
// common/export/run/version_state.h and output_names.h. The generation run behind "OK" and its log are in
// norm_wnd_run.cpp (common/export/run/generation_run.h).
//
// Every way of closing passes through QUERYCLOSE: "Beenden", Esc, the window's close box and the end the
// start-up or the update notice sends (done()). GUI thread only.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/export/run/converter_state.h"
#include "converter/pages/format_page.h"
#include "converter/startup/converter_close.h"
#include "converter/startup/converter_startup.h"
#include "ui/dialog_window.h"

namespace converter {

class NORM_WND : public ui::DialogWindow, public StartupWindow, public CloseWindow, public PageOwner {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // The converter's update notice (INTERNETUPDATE with this window and "QOR_Viewer"): true when a newer
  // program exists and the window is to close.
  using UpdateNotice = std::function<bool()>;

  // INIT: the controls and the six format pages, hidden. clock gives the time of the set-up and the close.
  NORM_WND(QWidget* owner, common::Context& context, UpdateNotice updateNotice, Clock clock = {});

  common::exports::ConverterState& state() { return m_state; }
  // The tab control of the format pages.
  QTabWidget* TAB() const { return m_tab; }
  // Whether SETUP armed the update timer.
  bool updateTimerArmed() const { return m_updateTimer.isActive(); }

  // StartupWindow
  void setVisualStyles(bool on) override;
  void pause(int milliseconds) override;
  void loadLanguageModule() override;
  std::string caption() const override { return windowTitle().toStdString(); }
  bool SETUP() override;
  void place(bool moveToStored, int x, int y) override;
  void run() override { exec(); }
  void endWindow() override { done(2); }

  // CloseWindow
  void pumpEvents() override;
  common::WindowGeometry geometry() const override;

  // The close request; the window closes only when it answers true.
  bool QUERYCLOSE();
  void DELETETEMPDBF();

  // The project box: filled with the project tables (true when there is one); a choice in it.
  bool PROJEKTLIST();
  Q_INVOKABLE void LISTBOXSELECT();

  // PageOwner. SPERROK: the output must be confirmed again, "OK" off, the file names and version texts
  // emptied. HOL_GHKZ: the converter's supplier list. SETVERSIONOK: a page's report taken and the start number
  // proposed, asked for or, for a GAEB project number of two dots, skipped with the names made at once.
  // SETDATATEXTKENNUNG: the DATANORM text code kept trimmed.
  void SPERROK() override;
  std::vector<common::SupplierRow> HOL_GHKZ() override;
  void SETVERSIONOK(const common::exports::PageReport& report) override;
  void SETDATATEXTKENNUNG(const std::string& text) override;

  // The format pages "RIRE-ELDA-NORM" to "nur ARTIKEL" that exist, in their order.
  const std::vector<FormatPage*>& formatPages() const { return m_formatPages; }
  // The pages offered once a project is chosen; the tab control enabled.
  void SETALLRDB();
  // The names of the output files shown with their check marks; the warning "Achtung !" about existing ones.
  void ERWEITERUNG();
  // The generation display cleared; with lPages the pages locked (and with lTexts emptied), else opened again.
  void RESETALL(bool lPages = false, bool lTexts = true, bool lFields = true);
  // A record-type letter added to "Satzarten" (target "Z") or "Satzarten Artikel" and shown.
  void SATZART(const std::string& letter, const std::string& target = "Z");

  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void ABOUT();
  Q_INVOKABLE void PSHEXT();
  Q_INVOKABLE void PSHDATEI();
  Q_INVOKABLE void PSHTEMPPROJ();
  Q_INVOKABLE void PUSHVK();
  Q_INVOKABLE void PUSHPROJEKT();
  Q_INVOKABLE void PSHPROT();
  Q_INVOKABLE void PSHOK();

  // Ends the dialog through the close request.
  void done(int result) override;

 private:
  class RunControls;
  void buildControls();
  QLabel* fixedText(const QString& name, const QRect& place);
  QLabel* arrow(const QString& name, const QIcon& icon, const QRect& place, QSize picture);
  QPushButton* iconButton(const QString& name, const QIcon& icon, const QString& caption, const QString& toolTip,
                          const QRect& place);
  QPushButton* pushButton(const QString& name, const QString& caption, const QString& toolTip, const QRect& place);
  void buildPages();
  FormatPage& formatPage(common::exports::FormatPage page) const;
  void fitToCaptions();
  void showDisplays();
  // The hint of the next step and the arrow at the project box (else at the format pages).
  void pointAtProject(bool atProject);
  void onUpdateTimer();
  // The tab protocol: TABSELECTIONCHANGING then TABSELECT, for every page the user selects.
  void onTabChanged(int index);
  void TABSELECTIONCHANGING();
  void TABSELECT();
  // EDITCHANGE of the start-number field and of the project box.
  void startNumberChanged(const QString& text);
  void projectTextChanged(const QString& text);

  common::exports::ConverterState m_state;
  UpdateNotice m_updateNotice;
  Clock m_clock;
  QTimer m_updateTimer;

  QPushButton* m_pshDatei = nullptr;     // 100
  QPushButton* m_pshTempProj = nullptr;  // 101
  QPushButton* m_pushVk = nullptr;       // 102
  QPushButton* m_pushProjekt = nullptr;  // 103
  QComboBox* m_cmb1 = nullptr;           // 104
  QDateEdit* m_dtp1 = nullptr;           // 105
  QPushButton* m_about = nullptr;        // 106
  QCheckBox* m_chk11 = nullptr;          // 107
  QLineEdit* m_sle1 = nullptr;           // 108
  std::array<QCheckBox*, 5> m_outputMarks{};  // 109 to 113
  QPushButton* m_pshProt = nullptr;      // 114
  QPushButton* m_pshOk = nullptr;        // 115
  QPushButton* m_pshCancel = nullptr;    // 116
  QPushButton* m_pshExt = nullptr;       // 117
  QProgressBar* m_bar1 = nullptr;        // 118
  QGroupBox* m_grp1 = nullptr;           // 119
  QLabel* m_txt1 = nullptr;              // 120 record
  QLabel* m_txt2 = nullptr;              // 121 count
  QLabel* m_txt3 = nullptr;              // 122 position
  QLabel* m_txt4 = nullptr;              // 123 target folder
  std::array<QLabel*, 5> m_outputNames{};  // 124 to 128
  QLabel* m_txt10 = nullptr;             // 129
  QLabel* m_txt21 = nullptr;             // 131
  QLabel* m_txt22 = nullptr;             // 132
  QLabel* m_txt23 = nullptr;             // 133
  QLabel* m_txt25 = nullptr;             // 134
  QLabel* m_fi1 = nullptr;               // 155 at "Datei"
  QLabel* m_fi5 = nullptr;               // 156 at the start number
  QLabel* m_fi6 = nullptr;               // 157 at "OK"
  QLabel* m_fi2 = nullptr;               // 158 at the project list
  QTabWidget* m_tab = nullptr;           // 159
  QLabel* m_fi3 = nullptr;               // 160 at the tabs
  QCheckBox* m_chk12 = nullptr;          // 161
  std::vector<FormatPage*> m_formatPages;
};

}  // namespace converter
