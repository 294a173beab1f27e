#include "viewer/tools/std_data_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <algorithm>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/tables/raw_table_edit.h"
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

  m_model = new ui::TableModel(this);
  m_editModel = new RecordEditModel(context, this);
  m_view = new QTableView(this);
  m_view->setObjectName("BROWSER");
  m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
  m_view->setModel(m_editModel);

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
  m_editModel->setTable(nullptr, nullptr, true);
  m_model->setTable(nullptr);
  if (m_table) m_table->close();
}

bool STDDATAWINDOW::SETUP() {
  common::Context& c = context();
  // The data folder's driver, as every other opener of the suite uses: the lock offsets must be the same for
  // all. The memo format still follows the table's own header.
  m_table = common::OPEN_SERVER(c.prompter(), c, m_file, true, m_readOnly);
  if (!m_table) return false;
  m_model->setTable(m_table.get());
  m_editModel->setTable(m_model, m_table.get(), m_readOnly);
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

std::uint32_t STDDATAWINDOW::currentRecno() const { return m_model->recnoOf(m_view->currentIndex().row()); }

void STDDATAWINDOW::goToRow(int row) {
  if (m_model->rowCount() == 0) return;
  row = std::clamp(row, 0, m_model->rowCount() - 1);
  const int column = std::max(m_view->currentIndex().column(), 0);
  const QModelIndex index = m_editModel->index(row, column);
  m_view->setCurrentIndex(index);
  m_view->scrollTo(index);
}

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

void STDDATAWINDOW::APPEND_SATZ() {
  if (m_readOnly || !m_table) return;
  common::Context& c = context();
  const std::uint32_t recno = common::appendRecord(c.prompter(), c, *m_table);
  m_model->refresh();
  if (recno) goToRow(m_model->rowOf(recno));
}

void STDDATAWINDOW::DELETE_SATZ() {
  const std::uint32_t recno = currentRecno();
  if (m_readOnly || !m_table || !recno) return;
  common::Context& c = context();
  if (!c.prompter().question("Datensatz löschen",
                             "Soll der Datensatz " + std::to_string(recno) + " wirklich löschmarkiert werden ?")) {
    return;
  }
  const int row = m_view->currentIndex().row();
  common::deleteRecord(c.prompter(), c, *m_table, recno);
  m_model->refresh();
  goToRow(row);
}

void STDDATAWINDOW::GOTOP() { goToRow(0); }

void STDDATAWINDOW::SKIPPREVIOUS() { goToRow(m_view->currentIndex().row() - 1); }

void STDDATAWINDOW::SKIPNEXT() { goToRow(m_view->currentIndex().row() + 1); }

void STDDATAWINDOW::GOBOTTOM() { goToRow(m_model->rowCount() - 1); }

void STDDATAWINDOW::VIEWTABLE() { m_view->setFocus(); }

}  // namespace viewer
