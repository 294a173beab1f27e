// STANDARDSHELLWINDOW: the main window of QOR_VIEWER. Child windows open on its gradient background, its menu
// and tool bar carry every command of the program, its status bar shows the item descriptions and the time,
// and closing it ends the program after saving the geometry and "LastSession" (see close_request.h).
// Windows that register with it (the start notice, the raw table editor) are kept by its child registry.
// After every move it keeps itself on the screen unless the window limit is off. F1 opens its help page
// ("Preisbuchwerkzeug").
//
// Every menu command goes through runCommand(), the one place that maps a command symbol to its handler;
// commands whose windows are not built yet show "noch nicht verfügbar". The raw table editor passes the
// commands it does not handle itself (FILEOPEN, FILEEXIT) here too. The commands that leave the program
// (help, links, sibling programs), the about box, the raw table editor and the project take-over are in
// shell_outside_commands.cpp. GUI thread only.
#pragma once

#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/context.h"
#include "common/programs/shell_requests.h"
#include "ui/child_registry.h"
#include "viewer/shell/shell_background.h"
#include "viewer/shell/shell_menu.h"
#include "viewer/shell/shell_services.h"

class QPrinter;

namespace viewer {

class STANDARDSHELLWINDOW : public QMainWindow, public ui::ChildRegistry, public common::ShellRequests {
  Q_OBJECT

 public:
  // The context, settings and housekeeping are not owned and must outlive the window.
  STANDARDSHELLWINDOW(common::Context& context, SettingsAccess& settings, TableHousekeeping& tables,
                      QWidget* parent = nullptr);
  ~STANDARDSHELLWINDOW() override;

  // The background text of the main program.
  static const char* const kBackgroundText;
  static constexpr int kMinWidth = 820;
  static constexpr int kMinHeight = 450;

  // Runs the command of a menu item, tool-bar button or accelerator.
  void runCommand(const QString& command);

  // The menu item of an id, to enable or disable it (nullptr for an unknown id).
  QAction* menuItem(int id) const { return m_menu->action(id); }
  ShellBackground& background() const { return *m_background; }

  // Ends the window, which raises the close request.
  Q_INVOKABLE void FILEEXIT();

  // Rebuilds the standard index files of the catalogue tables (common/catalog/reindex.h): all tables, a
  // table set ("RIRE", "ELDA") or one table by name, all tags or one; folder empty: the data folder.
  Q_INVOKABLE bool REINDEX(bool ask = true, const QString& tableSet = {}, const QString& tag = {},
                           const QString& folder = {}, bool showProgress = true);
  // The menu commands "Indizieren der Datenbanken" and "Datenbanken kpl. löschen"; FALSE when a table of
  // the data folder is in use.
  Q_INVOKABLE bool DBF_INDEX();
  Q_INVOKABLE bool DBF_DELETE();
  // Erases the temporary tables of the temp folder.
  Q_INVOKABLE void DELETETEMPDBF();
  // The printer set-up of the shell's printing device.
  Q_INVOKABLE void FILEPRINTERSETUP();
  Q_INVOKABLE void WINDOWCASCADE();
  Q_INVOKABLE void WINDOWTILE();
  // Lines the minimised child windows up along the bottom edge.
  Q_INVOKABLE void WINDOWICON();
  QPrinter& PRINTER();

  STANDARDSHELLWINDOW& SHELLWITHGRADIENT(const QString& text = QStringLiteral("SORB"));
  STANDARDSHELLWINDOW& SHELLWITHBITMAP(const QPixmap& bitmap);

  // True when the shell may close now (see close_request.h).
  bool QUERYCLOSE();

  // Hands a file, folder or link to the desktop or starts a program (common/programs/outside_programs.h). True when
  // it was started; false after the user declined a link or the failure was told.
  Q_INVOKABLE bool CALLEXPLORER(const QString& file, const QString& folder = QString(),
                                const QString& verb = QString(), const QStringList& arguments = QStringList());
  // A new mail to the address in the desktop's mail program; a beep when there is none.
  Q_INVOKABLE void CALLMAILCLIENT(const QString& address);
  // Opens the table in a raw table editor (read-only when asked); a file that is no DBF file is refused.
  Q_INVOKABLE void DOOPENFILE(const QString& file, bool readOnly);
  // The same, read-write: what the start-up steps ask for.
  void DOOPENFILE(const std::filesystem::path& file) override;
  // The folder chooser "Pfad auswählen" (see shell_window_commands.h); the flag has no effect.
  Q_INVOKABLE QString FOLDER(const QString& start, bool flag = false);
  // The project window on the catalogue; nothing but "Es wurden noch keine Daten eingelesen !" while the
  // catalogue is empty.
  Q_INVOKABLE void PROJEKTDRUCK();
  // The construction-time recalculation, after the question "Hinweis vor der Berechnung".
  Q_INVOKABLE void BAUZEITRECHNEN();
  // The update check asked for by the user; ends the program when the check started a fetched program.
  Q_INVOKABLE void MANUELLUPDATE();
  // The menu command of the same name: the data-service converter window.
  Q_INVOKABLE void QOR_CONNECTC() override;
  // The online data correction with the tables downloaded by the update check and their date; the menu
  // command of the same name opens it with neither.
  void KORREKTUR(const std::vector<std::string>& tables, const std::string& date) override;
  // The file choice of the raw table editor, then DOOPENFILE.
  Q_INVOKABLE void FILEOPEN();
  // The raw table editor's menu item: the main tables must be free and the password prompt passed.
  Q_INVOKABLE void DATAWINDOW();
  Q_INVOKABLE void UEBERNAHME();
  Q_INVOKABLE void HELPABOUT();
  Q_INVOKABLE void HILFEMENUE();
  Q_INVOKABLE void HILFEINDEX();
  Q_INVOKABLE void STARTHILFE();
  Q_INVOKABLE void INTSEITE();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // F1 opens the shell's help page.
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void buildStatusBar();
  void notAvailable(const QString& command);
  void registerCommands();
  void registerOutsideCommands();
  // RAVAVEZUR, SYSTEMEINSTELLUNG, SERVICETOOL: the sibling program starts and this program ends.
  void startSibling(const char* command);

  common::Context& m_context;
  SettingsAccess& m_settings;
  TableHousekeeping& m_tables;
  ShellBackground* m_background = nullptr;
  std::unique_ptr<ShellMenu> m_menu;
  QLabel* m_clock = nullptr;
  QHash<QString, std::function<void()>> m_commands;
  std::unique_ptr<QPrinter> m_printer;
};

}  // namespace viewer
