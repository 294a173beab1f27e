/*
 * Carries a menu choice to the window or function that does the work, and decides whether the
 * shell may close. A choice reaches runCommand() as a command symbol and is looked up in
 * m_commands; a hit runs the stored handler, a miss shows a box. Many handlers create a dialog
 * with the shell as owner and run its SETUP, while others go through a named method that first
 * asks or checks something, or calls the common catalogue functions. The handlers work on the one
 * context handed to the constructor. Closing runs through closeEvent() to QUERYCLOSE(), whose
 * answer accepts or refuses the event.
 */
#include "viewer/shell/shell_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include "common/catalog/reindex.h"
#include "common/catalog/table_delete.h"
#include "common/files/folder_choice.h"
#include "common/prompter.h"
#include "common/tables/table_objects.h"
#include "ui/help.h"
#include "ui/icons.h"
#include "ui/window_position.h"
#include "ui/windows/schnell_wnd.h"
#include "viewer/article/artdruck_wnd.h"
#include "viewer/article/kuprech_wnd.h"
#include "viewer/article/mat_wnd.h"
#include "viewer/article/preisvergl_wnd.h"
#include "viewer/article/pruezi_wnd.h"
#include "viewer/article/rechbau_wnd.h"
#include "viewer/backup/sich_wnd.h"
#include "viewer/dataservice/connect_wnd.h"
#include "viewer/edition/jahrwahl_wnd.h"
#include "viewer/import/csvin_wnd.h"
#include "viewer/import/eindat_wnd.h"
#include "viewer/import/normein_wnd.h"
#include "viewer/position/qorv_wnd.h"
#include "viewer/project/proj_wnd.h"
#include "viewer/search/entry_search.h"
#include "viewer/search/herst_wnd.h"
#include "viewer/shell/close_request.h"
#include "viewer/shell/shell_window_commands.h"
#include "viewer/tables/reorg_wnd.h"
#include "viewer/update/internet_update.h"
#include "viewer/update/intup_wnd.h"
#include "viewer/update/korronl_wnd.h"

namespace viewer {

const char* const STANDARDSHELLWINDOW::kBackgroundText =
    "\r\nQOR-Viewer\r\nTool zur Ansicht und Projektierung\r\nder Preisbuchwerkzeug-Daten";

// The background has to exist before SHELLWITHGRADIENT() sets a text on it. The menu may be built
// before registerCommands() fills the table, because its callback looks the symbol up only when a
// command is run.
STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(common::Context& context, SettingsAccess& settings,
                                         TableHousekeeping& tables, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_settings(settings), m_tables(tables) {
  setObjectName("STANDARDSHELLWINDOW");
  // keyPressEvent() reads this property to choose the page that F1 opens.
  setProperty("helpContext", QStringLiteral("Preisbuchwerkzeug"));
  setMinimumSize(kMinWidth, kMinHeight);

  m_background = new ShellBackground(this);
  setCentralWidget(m_background);
  SHELLWITHGRADIENT(QString::fromUtf8(kBackgroundText));

  buildStatusBar();

  auto* toolBar = new QToolBar(this);
  toolBar->setMovable(false);
  toolBar->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, toolBar);
  m_menu = std::make_unique<ShellMenu>(EMPTYSHELLMENU(), *menuBar(), *toolBar,
                                       [this](const QString& command) { runCommand(command); });

  setWindowIcon(ui::programIcon());
  registerCommands();
}

// Defined here rather than in the header because destroying m_printer needs the complete QPrinter
// type, which the header only declares.
STANDARDSHELLWINDOW::~STANDARDSHELLWINDOW() = default;

void STANDARDSHELLWINDOW::buildStatusBar() {
  m_clock = new QLabel(this);
  m_clock->setObjectName("CLOCK");
  // A permanent widget stays visible while showMessage() puts up a temporary text, so the clock
  // remains during the status messages of DBF_DELETE().
  statusBar()->addPermanentWidget(m_clock);
  auto tick = [this] { m_clock->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
  // Fills the label at once; without this call it would stay empty until the first timeout a
  // second later.
  tick();
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, tick);
  timer->start(1000);
}

// The commands built so far. Every other command of the menu shows "noch nicht verfügbar" until its window
// exists: add its handler here.
void STANDARDSHELLWINDOW::registerCommands() {
  m_commands.insert(QStringLiteral("FILEEXIT"), [this] { FILEEXIT(); });
  // QHash::insert replaces the value of a key that is already there, so if a symbol is registered
  // twice, the later registration wins.
  registerOutsideCommands();
  // The window is created when the command runs, not at registration, so each run starts with a
  // new object. The second argument chooses how SETUP is called and passes its result back.
  m_commands.insert(QStringLiteral("QOR_DIALOG"), [this] {
    ui::execAfterSetup(std::make_unique<QORV_WND>(this, m_context), [](QORV_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("ARTIKEL_DIALOG"), [this] {
    ui::execAfterSetup(std::make_unique<MAT_WND>(this, m_context), [](MAT_WND& window) { return window.SETUP(0, true); });
  });
  m_commands.insert(QStringLiteral("ARTIKELDRUCK"), [this] {
    ui::execAfterSetup(std::make_unique<ARTDRUCK_WND>(this, m_context), [](ARTDRUCK_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("GHPREISVERGLEICH"), [this] {
    ui::execAfterSetup(std::make_unique<PREISVERGL_WND>(this, m_context),
                       [](PREISVERGL_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("KUPFER"), [this] {
    ui::execAfterSetup(std::make_unique<KUPRECH_WND>(this, m_context), [](KUPRECH_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("PRUEFZIFFER"), [this] {
    ui::execAfterSetup(std::make_unique<PRUEZI_WND>(this, m_context), [](PRUEZI_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("HERSTEAN"), [this] {
    ui::execAfterSetup(std::make_unique<HERST_WND>(this, m_context), [](HERST_WND& window) { return window.SETUP(); });
  });
  // The menu has no use for the result, so the handler drops the bool that direct callers of
  // DBF_INDEX() receive.
  m_commands.insert(QStringLiteral("DBF_INDEX"), [this] { DBF_INDEX(); });
  m_commands.insert(QStringLiteral("DBF_DELETE"), [this] { DBF_DELETE(); });
  // Backup and restore share one window class; only the mode given to SETUP tells this command
  // from KPL_SICHIMPORT.
  m_commands.insert(QStringLiteral("QORSICHERUNG"), [this] {
    ui::execAfterSetup(std::make_unique<SICH_WND>(this, m_context),
                       [](SICH_WND& window) { return window.SETUP(common::BackupMode::Backup); });
  });
  m_commands.insert(QStringLiteral("KPL_SICHIMPORT"), [this] {
    ui::execAfterSetup(std::make_unique<SICH_WND>(this, m_context),
                       [](SICH_WND& window) { return window.SETUP(common::BackupMode::Restore); });
  });
  m_commands.insert(QStringLiteral("JAHRESWAHL"), [this] {
    ui::execAfterSetup(std::make_unique<JAHRWAHL_WND>(this, m_context), [](JAHRWAHL_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("REORG"), [this] {
    ui::execAfterSetup(std::make_unique<REORG_WND>(this, m_context), [](REORG_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("DATA_INPUT"), [this] {
    ui::execAfterSetup(std::make_unique<NORMEIN_WND>(this, m_context), [](NORMEIN_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("PROJEKT_INCSV"), [this] {
    ui::execAfterSetup(std::make_unique<CSVIN_WND>(this, m_context), [](CSVIN_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("EINGELESEN"), [this] {
    ui::execAfterSetup(std::make_unique<EINDAT_WND>(this, m_context), [](EINDAT_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("PROJEKTDRUCK"), [this] { PROJEKTDRUCK(); });
  m_commands.insert(QStringLiteral("SCHNELL"), [this] {
    ui::execAfterSetup(std::make_unique<ui::SCHNELL_WND>(this, m_context, entrySearch(m_context)),
                       [](ui::SCHNELL_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("BAUZEITRECHNEN"), [this] { BAUZEITRECHNEN(); });
  m_commands.insert(QStringLiteral("MANUELLUPDATE"), [this] { MANUELLUPDATE(); });
  // SETUP without arguments is the menu's way in; the method KORREKTUR() opens the same window
  // with a table list and a date.
  m_commands.insert(QStringLiteral("KORREKTUR"), [this] {
    ui::execAfterSetup(std::make_unique<KORRONL_WND>(this, m_context), [](KORRONL_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("QOR_CONNECTC"), [this] {
    ui::execAfterSetup(std::make_unique<CONNECT_WND>(this, m_context), [](CONNECT_WND& window) { return window.SETUP(); });
  });
  m_commands.insert(QStringLiteral("INTUPDATE"), [this] {
    ui::execAfterSetup(std::make_unique<INTUP_WND>(this, m_context), [](INTUP_WND& window) { return window.SETUP(); });
  });
}

void STANDARDSHELLWINDOW::runCommand(const QString& command) {
  // constFind leaves the table unchanged on a miss, where operator[] would insert an empty
  // handler. "KUPFER", for example, finds its entry and opens KUPRECH_WND, while a symbol without
  // an entry falls through to notAvailable().
  const auto handler = m_commands.constFind(command);
  if (handler != m_commands.constEnd()) {
    (*handler)();
    return;
  }
  notAvailable(command);
}

void STANDARDSHELLWINDOW::notAvailable(const QString& command) {
  m_context.prompter().information(m_menu->itemCaption(command).toStdString(), "noch nicht verfügbar");
}

// close() raises closeEvent(), which can refuse, so the window may still be open when this
// returns.
void STANDARDSHELLWINDOW::FILEEXIT() { close(); }

QString STANDARDSHELLWINDOW::FOLDER(const QString& start, bool) {
  // The common:: prefix is needed: inside the class the plain name would find this method instead
  // of the free function. The same holds for REINDEX, DBF_INDEX and DBF_DELETE below.
  return QString::fromStdString(common::FOLDER(m_context.prompter(), start.toStdString()).string());
}

void STANDARDSHELLWINDOW::PROJEKTDRUCK() {
  // On success H_Server is already open on the index INPOS when PROJ_WND is created; on failure no
  // window appears.
  if (!openCatalogueForProject(m_context.prompter(), m_context)) return;
  ui::execAfterSetup(std::make_unique<PROJ_WND>(this, m_context), [](PROJ_WND& window) { return window.SETUP(); });
}

void STANDARDSHELLWINDOW::BAUZEITRECHNEN() {
  // The question comes before the window is even created, so a "no" leaves without touching any
  // data.
  const bool yes = m_context.prompter().question(
      "Hinweis vor der Berechnung",
      "Sichern Sie den kompletten Datenpfad bevor Sie diesen Vorgang durchführen.\r\n"
      "Lesen Sie die Hilfe (F1-Taste) zu dem folgenden Dialog !\r\n"
      "Eine Bauzeitenänderung kann durch Rundungsdifferenzen nicht genau rückgängig gemacht werden.\r\n\r\n"
      "Soll die Neuberechnung aller Bauzeiten wirklich durchgeführt werden ?");
  if (!yes) return;
  ui::execAfterSetup(std::make_unique<RECHBAU_WND>(this, m_context), [](RECHBAU_WND& window) { return window.SETUP(); });
}

void STANDARDSHELLWINDOW::MANUELLUPDATE() {
  INTERNETUPDATE(m_context.prompter(), m_context, *this, "QOR_Viewer", true);
  // The switch is read only after the update check has returned. Leaving through FILEEXIT() keeps
  // the normal closing path, including QUERYCLOSE().
  if (m_context.switches.closeWithoutQuestion) FILEEXIT();
}

// Uses the registered handler, so a call from outside the menu opens the window exactly as the
// menu does. The handler creates CONNECT_WND itself and does not call this method, so there is no
// recursion.
void STANDARDSHELLWINDOW::QOR_CONNECTC() { runCommand(QStringLiteral("QOR_CONNECTC")); }

void STANDARDSHELLWINDOW::KORREKTUR(const std::vector<std::string>& tables, const std::string& date) {
  ui::execAfterSetup(std::make_unique<KORRONL_WND>(this, m_context),
                     [&](KORRONL_WND& window) { return window.SETUP(tables, date); });
}

bool STANDARDSHELLWINDOW::REINDEX(bool ask, const QString& tableSet, const QString& tag, const QString& folder,
                                  bool showProgress) {
  return common::catalog::REINDEX(m_context.prompter(), m_context, ask, tableSet.toStdString(), tag.toStdString(),
                                  folder.toStdString(), showProgress);
}

bool STANDARDSHELLWINDOW::DBF_INDEX() {
  return common::catalog::DBF_INDEX(m_context.prompter(), m_context, windowTitle().toStdString());
}

bool STANDARDSHELLWINDOW::DBF_DELETE() {
  common::catalog::DeleteDisplay display;
  display.status = [this](const std::string& text) { statusBar()->showMessage(QString::fromStdString(text)); };
  // Qt keeps override cursors on a stack, so each call with true needs a matching call with false;
  // otherwise the wait pointer stays on for the whole application.
  display.waitPointer = [](bool waiting) {
    if (waiting) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  };
  return common::catalog::DBF_DELETE(m_context.prompter(), m_context, windowTitle().toStdString(), display);
}

void STANDARDSHELLWINDOW::DELETETEMPDBF() { m_tables.deleteTempTables(); }

QPrinter& STANDARDSHELLWINDOW::PRINTER() {
  // Created on first use and then kept, so choices made in FILEPRINTERSETUP() still hold for later
  // callers of PRINTER(). The reference is valid as long as the window lives.
  if (!m_printer) m_printer = std::make_unique<QPrinter>();
  return *m_printer;
}

void STANDARDSHELLWINDOW::FILEPRINTERSETUP() {
  // The dialog works directly on the shared printer and stores accepted choices there, so the
  // result of exec() is not needed. Nothing is printed here.
  QPrintDialog dialog(&PRINTER(), this);
  dialog.exec();
}

void STANDARDSHELLWINDOW::WINDOWCASCADE() { m_background->cascadeSubWindows(); }

void STANDARDSHELLWINDOW::WINDOWTILE() { m_background->tileSubWindows(); }

// Places the minimised windows side by side from the left, each with its lower edge on the bottom
// of the visible area. With widths of 160 they start at x = 0, 160 and 320.
void STANDARDSHELLWINDOW::WINDOWICON() {
  const QRect area = m_background->viewport()->rect();
  int x = 0;
  for (QMdiSubWindow* window : m_background->subWindowList()) {
    // Windows that are not minimised keep their place and take up no room in the row.
    if (!window->isMinimized()) continue;
    const QSize size = window->size();
    // QRect::bottom() is top + height - 1, hence the + 1: in an area 600 high, bottom() is 599 and
    // a window 30 high lands at y = 570.
    window->move(x, area.bottom() + 1 - size.height());
    x += size.width();
  }
}

STANDARDSHELLWINDOW& STANDARDSHELLWINDOW::SHELLWITHGRADIENT(const QString& text) {
  m_background->showGradient(text);
  return *this;
}

STANDARDSHELLWINDOW& STANDARDSHELLWINDOW::SHELLWITHBITMAP(const QPixmap& bitmap) {
  m_background->showTiledBitmap(bitmap);
  return *this;
}

bool STANDARDSHELLWINDOW::QUERYCLOSE() {
  // In Qt, x() and y() include the window frame while width() and height() do not; code that
  // restores this geometry has to use the same measures.
  const common::WindowGeometry geometry{x(), y(), width(), height()};
  // The event pump is passed in as a function, which keeps confirmClose() free of a direct call to
  // QApplication.
  return confirmClose(m_context, m_settings, m_tables, geometry, Clock::now(), [] { QApplication::processEvents(); });
}

// A refused event leaves the window open. FILEEXIT() and the title bar's close button both end up
// here.
void STANDARDSHELLWINDOW::closeEvent(QCloseEvent* event) { event->setAccepted(QUERYCLOSE()); }

void STANDARDSHELLWINDOW::keyPressEvent(QKeyEvent* event) {
  // Only the plain key counts; F1 with Shift, Ctrl or Alt goes on to QMainWindow like other keys.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    ui::openHelpTopic(m_context.folders.program, property("helpContext").toString(), m_context.prompter());
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void STANDARDSHELLWINDOW::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // If this call moves the window, Qt sends another move event and the method runs again, so a
  // corrected position must need no further correction.
  ui::FENSTERPOSNEW(*this, m_context.windowSettings().wndMove());
}

}  // namespace viewer
