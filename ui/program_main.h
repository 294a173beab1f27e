// What every program's main() does before its own window: the application object and a clear word when
// there is no display to show windows on, and the program context with the Qt forms of its seams.
#pragma once

#include <QApplication>
#include <QTranslator>
#include <QWidget>
#include <memory>

#include "common/context.h"
#include "common/program_profile.h"
#include "common/programs/system_desktop.h"
#include "common/settings/registry_window_settings.h"
#include "platform/instance_registry.h"
#include "ui/desktop_launcher.h"
#include "ui/dialog_progress.h"
#include "ui/event_loop_waiter.h"
#include "ui/qt_prompter.h"

namespace ui {

// Creates the application, with the C library's number format left at "C" whatever the user's locale, and
// German for Qt's own texts (file dialogs, standard buttons) and its dates (installGermanQt).
// Returns nothing, after saying so on stderr, when no display is available.
std::unique_ptr<QApplication> createApplication(int& argc, char** argv, const char* programName);

// German as Qt's locale and Qt's own translations (qtbase_de) from Qt's translation folder; a missing
// translation file leaves Qt's English texts. Returns the installed translator (owned by app), or null.
QTranslator* installGermanQt(QApplication& app);

// The German texts of Qt's own dialogs compiled into the program (the start-up's language module), installed
// once for the rest of the run; nothing when the build found none. Cannot fail.
void loadGermanTexts();

// The application's style: the desktop's own when on, otherwise offStyle ("Windows", "Fusion").
void setVisualStyles(bool on, const QString& offStyle);

// The program's context with the Qt prompter, the event-loop waiter, the desktop launcher, the keychain
// secret store, the window settings of the settings store, the program folder (the executable's, with a
// closing "/") and the single-instance registry with its desktop for the family check. The context's
// progress stays the silent one until the program sets its progress dialog. Lives as long as main().
class ProgramStart {
  // First, so that the application exists before everything else and goes last.
  std::unique_ptr<QApplication> m_application;
  common::NullProgress m_noProgress;

 public:
  // Nothing (after the word on stderr) when no display is available.
  static std::unique_ptr<ProgramStart> create(int& argc, char** argv, const char* programName,
                                              common::ProgramProfile profile);

  QApplication& application() { return *m_application; }
  // From the window's next caption change on, its caption is this program's published instance caption
  // (published only then, so that the family check before it does not find this program itself).
  void publishCaption(QWidget& window);
  // Makes window the program's main window: the owner of the boxes and of the progress windows, and the
  // window whose caption is published (publishCaption).
  void adoptMainWindow(QWidget& window);

  QtPrompter prompter;
  common::Context context;
  platform::InstanceRegistry instances;
  common::SystemDesktop desktop;

 private:
  ProgramStart(std::unique_ptr<QApplication> application, common::ProgramProfile profile);

  EventLoopWaiter m_waiter;
  std::unique_ptr<DialogProgress> m_progress;
  common::RegistryWindowSettings m_windowSettings;
  DesktopLauncher m_launcher;
};

}  // namespace ui
