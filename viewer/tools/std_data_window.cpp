#include "viewer/tools/std_data_window.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/tables/table_objects.h"
#include "ui/icons.h"
#include "ui/menu_commands.h"
#include "ui/method_call.h"

namespace viewer {
namespace {

constexpr int kAppendItem = 2931;
constexpr int kDeleteItem = 2932;
constexpr int kExitItem = 2929;

}  // namespace

STDDATAWINDOW::STDDATAWINDOW(QWidget* owner, common::Context& context, std::filesystem::path file, bool readOnly,
                             std::function<void(const QString&)> toOwner)
    : ui::DialogWindow(owner, context, QStringLiteral("STDDATAWINDOW"), ui::FilterKind::EscOnly),
      m_file(std::move(file)),
      m_readOnly(readOnly),
      m_toOwner(std::move(toOwner)),
      m_owner(owner) {
  setModal(false);
  setWindowIcon(ui::programIcon());
  setWindowTitle(QString::fromStdString(m_file.string()) +
                 (m_readOnly ? QStringLiteral(" (schreibgeschützt)") : QString()));
  setHelpTopic(QStringLiteral("Datenbanken"));

  auto* menuBar = new QMenuBar(this);
  auto* toolBar = new QToolBar(this);
  toolBar->setIconSize(QSize(16, 16));
  m_menu = std::make_unique<ShellMenu>(STANDARDSHELLMENU(), *menuBar, *toolBar,
                                       [this](const QString& command) { runCommand(command); });
  // Several editors share the shell's window: an accelerator reaches only the editor that has the focus.
  // Alt+F4 is left to the shell's own item, which sends the same FILEEXIT.
  for (const MenuEntry& entry : m_menu->definition().entries) {
    if (QAction* action = m_menu->action(entry.id)) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  if (QAction* exit = m_menu->action(kExitItem)) exit->setShortcut({});

  m_view = new RecordGrid(context, this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar);
  layout->addWidget(toolBar);
  layout->addWidget(m_view, 1);
  resize(680, 420);
  setupLayout();
}

STDDATAWINDOW::~STDDATAWINDOW() {
  m_view->setTable(nullptr, true);
  if (m_table) m_table->close();
}

bool STDDATAWINDOW::SETUP() {
  common::Context& c = context();
  // The data folder's driver, as every other opener of the suite uses: the lock offsets must be the same for
  // all. The memo format still follows the table's own header.
  m_table = common::OPEN_SERVER(c.prompter(), c, m_file, true, m_readOnly);
  if (!m_table) return false;
  m_view->setTable(m_table.get(), m_readOnly);
  if (m_readOnly) ui::disableCommands(*this, {kAppendItem, kDeleteItem});
  if (auto* registry = ui::ChildRegistry::of(m_owner)) registry->REGISTERCHILD(this);
  GOTOP();
  return true;
}

void STDDATAWINDOW::runCommand(const QString& command) {
  if (command == QLatin1String("FILEOPEN") || command == QLatin1String("FILEEXIT")) {
    if (m_toOwner) m_toOwner(command);
    return;
  }
  if (ui::callIfPresent(this, command.toLatin1().constData())) return;
  context().prompter().information(m_menu->itemCaption(command).toStdString(), "noch nicht verfügbar");
}

std::uint32_t STDDATAWINDOW::currentRecno() const { return m_view->currentRecno(); }

void STDDATAWINDOW::goToRow(int row) { m_view->goToRow(row); }

void STDDATAWINDOW::FILECLOSE() {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    frame->close();
  } else {
    close();
  }
}

void STDDATAWINDOW::PSHCANCEL() { FILECLOSE(); }

void STDDATAWINDOW::closeEvent(QCloseEvent* event) {
  // Also reached when the frame's own close box closes the frame. An editor that goes with its owner
  // drops out of the registry by itself.
  if (auto* registry = ui::ChildRegistry::of(m_owner)) registry->UNREGISTERCHILD(this);
  ui::DialogWindow::closeEvent(event);
}

void STDDATAWINDOW::APPEND_SATZ() { m_view->appendRecord(); }

void STDDATAWINDOW::DELETE_SATZ() { m_view->deleteCurrentRecord(); }

void STDDATAWINDOW::GOTOP() { goToRow(0); }

void STDDATAWINDOW::SKIPPREVIOUS() { goToRow(m_view->currentIndex().row() - 1); }

void STDDATAWINDOW::SKIPNEXT() { goToRow(m_view->currentIndex().row() + 1); }

void STDDATAWINDOW::GOBOTTOM() { goToRow(m_view->recordRows() - 1); }

void STDDATAWINDOW::VIEWTABLE() { m_view->setFocus(); }

}  // namespace viewer
