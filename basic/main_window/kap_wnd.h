// basic::KAP_WND, the one main window of QOR_BASIC: the chapter tree, the position list, the text pane of
// the shown position and their buttons and options. The start-up creates it hidden, prepares it with SETUP
// and runs it modally; the program ends when it closes. Resizable; its geometry is stored under the basic
// edition's own key. Every decision lies in kap_setup.h and kap_close.h; the contents of the list and the
// text pane and the dialogs of the parameter and text-search buttons are not built yet ("noch nicht
// verfügbar").
//
// Every way of closing passes through QUERYCLOSE: "Beenden", Esc, the close box, the update check and the
// end the start-up sends (done()). GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <functional>

#include "basic/main_window/kap_setup.h"
#include "basic/startup/basic_startup.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace basic {

class KAP_WND : public ui::DialogWindow, public StartupWindow {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // The notify-only update check: true when the program is to end.
  using UpdateNotice = std::function<bool()>;

  // The built size in pixels.
  static constexpr int kDesignWidth = 570;
  static constexpr int kDesignHeight = 550;

  // INIT and POSTINIT: the controls, placed for the restored size.
  KAP_WND(QWidget* owner, common::Context& context, UpdateNotice updateNotice, Clock clock = {});

  bool updateTimerArmed() const { return m_updateTimer.isActive(); }
  const KapOptions& options() const { return m_setup.options; }

  // StartupWindow
  void setVisualStyles(bool on) override;
  void pause(int milliseconds) override;
  void loadLanguageModule() override;
  std::string caption() const override { return windowTitle().toStdString(); }
  bool SETUP() override;
  void place(bool moveToStored, int x, int y) override;
  void run() override { exec(); }
  void endWindow() override { done(2); }

  bool QUERYCLOSE();
  // Enables the options and buttons that need a shown position, or disables them.
  void BUTTONSET(bool on);
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHEXPAND();
  Q_INVOKABLE void PSHCOLLAPS();
  Q_INVOKABLE void PSHPARAMETER();
  Q_INVOKABLE void PSHSUCH();
  Q_INVOKABLE void PSHABOUT();

  void done(int result) override;

 private:
  void buildControls();
  void POSTINIT();
  void FILLTREEVIEW();
  void CREATELISTVIEW();
  void BUTTONCLICK(QCheckBox* box);
  // CLOSE: the geometry and the three display options are stored.
  void CLOSE();
  void notYet(const QPushButton* button);
  void onUpdateTimer();

  UpdateNotice m_updateNotice;
  Clock m_clock;
  QTimer m_updateTimer;
  KapSetup m_setup;
  bool m_closed = false;

  QTreeWidget* m_tree = nullptr;         // 100
  ui::ListView* m_list = nullptr;        // 101
  QPlainTextEdit* m_mle1 = nullptr;      // 102
  QPushButton* m_expand = nullptr;       // 103
  QPushButton* m_collaps = nullptr;      // 104
  QPushButton* m_cancel = nullptr;       // 105
  QCheckBox* m_chk1 = nullptr;           // 106
  QCheckBox* m_chk2 = nullptr;           // 107
  QCheckBox* m_chk3 = nullptr;           // 108
  QPushButton* m_clip = nullptr;         // 109
  QLabel* m_txt1 = nullptr;              // 110
  QLabel* m_txt2 = nullptr;              // 111
  QPushButton* m_parameter = nullptr;    // 112
  QPushButton* m_such = nullptr;         // 113
  QPushButton* m_about = nullptr;        // 114
  QLineEdit* m_sle1 = nullptr;           // 115
  QCheckBox* m_chk10 = nullptr;          // 116
  QCheckBox* m_chk4 = nullptr;           // 117
  QPushButton* m_csv = nullptr;          // 118
};

}  // namespace basic
