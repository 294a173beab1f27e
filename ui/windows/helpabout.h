// HELPABOUT: the program-information box of every program of the family, titled, pictured and helped as the
// context's program profile says. Shows the program, its version, the installation mode and user,
// the operating system, the Qt version and the program folder, and memory and screen figures that it
// refreshes once a second while it is open. "E-Mail senden" starts a mail to the maker's support address (a
// beep when no mail program takes it); OK and Esc stop the timer and close it. Not modal: every menu choice makes another one.
//
// In place of the old runtime's memory-manager figures the box shows the program's resident memory
// ("benutzter Progr.Speicher") and the free share of physical memory ("Windows System Resourcen", as the
// family check counts free resources); the program's maximum dynamic memory and its garbage-collection count
// have no counterpart and are left out. GUI thread only.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/programs/about_info.h"
#include "ui/dialog_window.h"

namespace ui {

class HELPABOUT : public ui::DialogWindow {
  Q_OBJECT

 public:
  HELPABOUT(QWidget* owner, common::Context& context);

  // Fills the texts and starts the timer. Always true.
  bool SETUP();
  // Refreshes the memory and screen rows.
  void VIEWMEMORY();
  // The operating-system row of this machine.
  static QString GETWINOSREG();

  Q_INVOKABLE void PSHEMAIL();
  Q_INVOKABLE void PSHCANCEL();

  bool timerRunning() const { return m_timer.isActive(); }

 private:
  QLabel* addRow(int row, const QString& labelName, const QString& label, const QString& valueName,
                 const QString& unit = {});

  QTimer m_timer;
  QLabel* m_info = nullptr;
  QLabel* m_address = nullptr;
  QLabel* m_os = nullptr;
  QLabel* m_runtime = nullptr;
  QLabel* m_programFolder = nullptr;
  QLabel* m_totalPhysical = nullptr;
  QLabel* m_availablePhysical = nullptr;
  QLabel* m_memoryLoad = nullptr;
  QLabel* m_commitLimit = nullptr;
  QLabel* m_commitAvailable = nullptr;
  QLabel* m_addressSpace = nullptr;
  QLabel* m_addressSpaceFree = nullptr;
  QLabel* m_processMemory = nullptr;
  QLabel* m_freeResources = nullptr;
  QLabel* m_primaryScreen = nullptr;
  QLabel* m_monitors = nullptr;
  QLabel* m_virtualScreen = nullptr;
  QGridLayout* m_rows = nullptr;
};

}  // namespace ui
