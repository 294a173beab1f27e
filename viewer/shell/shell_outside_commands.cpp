// The shell's commands that leave the program or open its service windows: help pages, the start help,
// the web page, the sibling programs, the about box, the raw table editor and the project take-over.
#include <QApplication>
#include <QMdiSubWindow>
#include <algorithm>

#include "common/programs/about_info.h"
#include "common/programs/outside_programs.h"
#include "common/edition/project_takeover.h"
#include "common/settings/registry.h"
#include "common/programs/sibling_programs.h"
#include "common/tables/table_editor_access.h"
#include "common/tables/table_objects.h"
#include "ui/help.h"
#include "ui/menu_commands.h"
#include "ui/windows/helpabout.h"
#include "viewer/shell/shell_window.h"
#include "viewer/tools/passw_wnd.h"
#include "viewer/tools/std_data_window.h"

namespace viewer {
namespace {

// Id of the "UEBERNAHME" entry in the shell's menu table; the two numbers must stay equal.
constexpr int kTakeOverItem = 29116;

std::vector<std::string> toStrings(const QStringList& list) {
  std::vector<std::string> strings;
  for (const QString& text : list) strings.push_back(text.toStdString());
  return strings;
}

}  // namespace

// Adds this group's handlers to m_commands. The keys must match the command column of the menu
// tables letter for letter, since that text is what a triggered action sends.
void STANDARDSHELLWINDOW::registerOutsideCommands() {
  m_commands.insert(QStringLiteral("HILFEMENUE"), [this] { HILFEMENUE(); });
  m_commands.insert(QStringLiteral("HILFEINDEX"), [this] { HILFEINDEX(); });
  m_commands.insert(QStringLiteral("HELPABOUT"), [this] { HELPABOUT(); });
  m_commands.insert(QStringLiteral("STARTHILFE"), [this] { STARTHILFE(); });
  m_commands.insert(QStringLiteral("INTSEITE"), [this] { INTSEITE(); });
  m_commands.insert(QStringLiteral("RAVAVEZUR"), [this] { startSibling("RAVAVEZUR"); });
  m_commands.insert(QStringLiteral("SYSTEMEINSTELLUNG"), [this] { startSibling("SYSTEMEINSTELLUNG"); });
  m_commands.insert(QStringLiteral("SERVICETOOL"), [this] { startSibling("SERVICETOOL"); });
  m_commands.insert(QStringLiteral("DATAWINDOW"), [this] { DATAWINDOW(); });
  m_commands.insert(QStringLiteral("FILEOPEN"), [this] { FILEOPEN(); });
  m_commands.insert(QStringLiteral("UEBERNAHME"), [this] { UEBERNAHME(); });
}

bool STANDARDSHELLWINDOW::CALLEXPLORER(const QString& file, const QString& folder, const QString& verb,
                                       const QStringList& arguments) {
  const auto result = common::CALLEXPLORER(m_context.prompter(), m_context, file.toStdString(), folder.toStdString(),
                                           verb.toStdString(), toStrings(arguments));
  // No result counts as failure, and so does a value up to 32, following the ShellExecute
  // convention that only larger values mean success.
  return result && *result > 32;
}

void STANDARDSHELLWINDOW::CALLMAILCLIENT(const QString& address) {
  if (!common::CALLMAILCLIENT(m_context, address.toStdString())) QApplication::beep();
}

void STANDARDSHELLWINDOW::HILFEMENUE() {
  ui::openHelpTopic(m_context.folders.program, QStringLiteral("HelpContents"), m_context.prompter());
}

void STANDARDSHELLWINDOW::HILFEINDEX() {
  ui::openHelpTopic(m_context.folders.program, QStringLiteral("HelpIndex"), m_context.prompter());
}

void STANDARDSHELLWINDOW::HELPABOUT() {
  ui::showAfterSetup(std::make_unique<ui::HELPABOUT>(this, m_context), [](ui::HELPABOUT& w) { return w.SETUP(); });
}

void STANDARDSHELLWINDOW::STARTHILFE() {
  CALLEXPLORER(QString::fromStdString((m_context.folders.program / "StarthilfeQV.pdf").string()));
}

void STANDARDSHELLWINDOW::INTSEITE() {
  std::string address = common::GETREG_EINZELWERT(m_context, "HKCU", "", "URL");
  // A "URL" value in the settings takes precedence over the built-in page.
  if (address.empty()) address = common::kProductPage;
  CALLEXPLORER(QString::fromStdString(address));
}

// Starts another program and closes this one in its favour. An unknown command or a failed start
// returns before anything is stored, so the shell stays open as it was.
void STANDARDSHELLWINDOW::startSibling(const char* command) {
  const common::SiblingProgram* program = common::siblingProgram(command);
  if (!program || !common::startSiblingProgram(m_context.prompter(), m_context, *program)) return;
  m_settings.saveSetting("LastExe", common::mainProgramFile(m_context).string());
  // Set before FILEEXIT, because confirmClose reads the switch to skip the question and to leave
  // the "LastExe" just saved untouched.
  m_context.switches.closeWithoutQuestion = true;
  FILEEXIT();
}

// Goes on to the file choice only when PRUEFGLOBALDB returns false and the password prompt ends
// with kPassed; any other outcome leaves without a message from here.
void STANDARDSHELLWINDOW::DATAWINDOW() {
  if (common::PRUEFGLOBALDB(m_context.prompter(), m_context, windowTitle().toStdString())) return;
  PASSW_WND prompt(this, m_context, common::editorPassword(m_context));
  if (prompt.exec() != PASSW_WND::kPassed) return;
  FILEOPEN();
}

void STANDARDSHELLWINDOW::FILEOPEN() {
  common::OpenFilesRequest request;
  request.caption = "DBase/Foxpro-Datei auswählen";
  request.filter = "DBase/Foxpro-Dateien (*.DBF *.dbf)";
  request.folder = m_context.folders.data;
  request.offerReadOnly = true;
  const auto chosen = m_context.prompter().chooseFiles(request);
  // Covers a cancelled dialog as well as an empty list, on which front() would be undefined.
  if (!chosen || chosen->files.empty()) return;
  DOOPENFILE(QString::fromStdString(chosen->files.front().string()), chosen->readOnly);
}

// Opens one table in its own editor window inside the shell. The editor's menu commands come back
// through the lambda to runCommand, so the shell must outlive the editor.
void STANDARDSHELLWINDOW::DOOPENFILE(const QString& file, bool readOnly) {
  const std::string name = file.toStdString();
  if (!common::isDbfFileName(name)) {
    m_context.prompter().information("Datei Öffnungs-Fehler", common::notDbfFileText(name));
    return;
  }
  auto editor = std::make_unique<STDDATAWINDOW>(this, m_context, name, readOnly,
                                                [this](const QString& command) { runCommand(command); });
  // On failure the unique_ptr still owns the editor and destroys it.
  if (!editor->SETUP()) return;
  // Ownership passes to the MDI frame here, and WA_DeleteOnClose then frees frame and editor
  // together when the window is closed.
  QMdiSubWindow* frame = m_background->addSubWindow(editor.release());
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(frame->widget()->windowIcon());
  frame->show();
  const QRect area = m_background->viewport()->rect();
  // Centres the frame, measured after show(). In an area 1000 wide, a frame of 600 goes to x =
  // 200; one of 1200 would give -100 and is held at 0, so its left edge stays visible.
  frame->move(std::max(0, (area.width() - frame->width()) / 2), std::max(0, (area.height() - frame->height()) / 2));
}

void STANDARDSHELLWINDOW::DOOPENFILE(const std::filesystem::path& file) {
  DOOPENFILE(QString::fromStdString(file.string()), false);
}

void STANDARDSHELLWINDOW::UEBERNAHME() {
  // The item is switched off only after this result, so the first attempt still runs and later
  // ones are blocked in the menu.
  if (common::UEBERNAHME(m_context.prompter(), m_context) == common::TakeOverEnd::SingleEdition) {
    ui::disableCommands(*this, {kTakeOverItem});
  }
}

}  // namespace viewer
