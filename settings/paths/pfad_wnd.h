// PFAD_WND, "Systemeinstellungen": the one window of QOR_SYSTEM. Its upper group (temp folder, outside
// programs, office version, seven switches) is stored at every change; its lower group (data path, raw-material
// quotations, wage and surcharge parameters, Word values, supplier, decimals, currency) only by Save. The
// start-up creates it hidden, runs SETUP and shows it modally; the program ends when it closes. Every decision
// is Qt-free beside it in settings/paths/. GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <chrono>
#include <functional>
#include <map>

#include "common/programs/startup_window.h"
#include "settings/paths/parameter_save.h"
#include "ui/dialog_window.h"

namespace settings {

class PFAD_WND : public ui::DialogWindow, public common::StartupWindow {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // INIT: every control, hidden. clock gives the time stamps written; copy the data-folder copy of a
  // path switch (the whole-tree copy unless given).
  PFAD_WND(QWidget* owner, common::Context& context, Clock clock = {}, DataCopy copy = {});

  // StartupWindow
  void setVisualStyles(bool on) override;
  void pause(int milliseconds) override;
  void loadLanguageModule() override;
  std::string caption() const override { return windowTitle().toStdString(); }
  bool SETUP() override;
  void place(bool moveToStored, int x, int y) override;
  void run() override { exec(); }
  void endWindow() override { done(2); }

  // Whether the lower group holds unsaved changes (_LCHANGE).
  bool changed() const { return m_changed; }

  Q_INVOKABLE void PSHCANCEL();
  void PSHSAVE();
  void PSHSTANDARD();
  void PSHPFAD1();
  void PSHPFAD2();
  void PSHPFAD3();
  void PSHPFAD5();
  void PSHPFAD6();
  void PSHPFADRESET();
  void PSHEXPLORER();
  void PSHEXPLTEMP();
  void PSHINTER();
  void PSHLOHNMONT();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Enter moves to the next control.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildUpperGroup(QWidget* group);
  void buildLowerGroup(QWidget* group);
  QLineEdit* edit(const char* name, int limit);
  void EDITCHANGE();
  void LISTBOXSELECT();
  void BUTTONCLICK(QCheckBox* box);
  void EDITFOCUSCHANGE();
  void CALLEXPLORER(const std::string& file);
  void showFields(const ParameterFields& fields);
  ParameterFields fields() const;
  std::chrono::system_clock::time_point now() const;

  Clock m_clock;
  DataCopy m_copy;
  std::map<std::string, QLineEdit*> m_sle;  // by name: SLE1 ... SLE113
  std::array<QLabel*, 4> m_kinds{};         // TXT100 ... TXT103
  std::array<QLabel*, 4> m_bases{};         // TXT104 ... TXT107
  std::array<QLabel*, 4> m_currencies{};    // TXT108 ... TXT111
  std::array<QRadioButton*, 6> m_radios{};  // RDB1 ... RDB6
  std::array<QCheckBox*, 7> m_switches{};   // in the order of kSwitchBoxes
  QButtonGroup* m_office = nullptr;
  QCheckBox* m_copyData = nullptr;          // CHK7
  QComboBox* m_suppliers = nullptr;         // CMB1
  QPushButton* m_save = nullptr;
  QPushButton* m_cancel = nullptr;

  std::string m_installedOffice;  // _COFFICE
  std::string m_oldDataPath;      // _OLDDATENPATH
  bool m_changed = false;         // _LCHANGE
  int m_decimals = 2;             // the program's decimals of shown numbers
};

}  // namespace settings
