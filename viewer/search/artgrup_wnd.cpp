/*
 * Shows a two-level tree of article groups and, for the chosen node, the list of matching
 * articles. Choosing a tree node empties the list and reads it again through LISTARTIKEL; moving
 * to a list row passes that row's number to the owner by method name. SETUP has to succeed before
 * the window is of use, since the constructor builds the controls but reads no data. Closing goes
 * through closeEvent, which undoes the registration made in SETUP.
 */
#include "viewer/search/artgrup_wnd.h"

#include <QCloseEvent>
#include <QItemSelectionModel>

#include "common/search/article_groups.h"
#include "ui/method_call.h"

namespace viewer {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

using ui::NavigatorForm;

// The form is created first, then connected, and placed last, because placing needs the scaling
// that setupLayout prepares from the design size.
ARTGRUP_WND::ARTGRUP_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("ARTGRUP_WND"), ui::FilterKind::Resizable) {
  setWindowTitle(QStringLiteral("Artikel-Gruppen-Suche"));
  setHelpTopic(QStringLiteral("ARTGRUPSuche"));
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowSystemMenuHint);
  resize(NavigatorForm::kDesignWidth, NavigatorForm::kDesignHeight);
  m_form = ui::buildNavigatorForm(*this, QStringLiteral("Artikel"));

  connect(m_form.expand, &QPushButton::clicked, this, &ARTGRUP_WND::PSHEXPAND);
  connect(m_form.collapse, &QPushButton::clicked, this, &ARTGRUP_WND::PSHCOLLAPS);
  connect(m_form.cancel, &QPushButton::clicked, this, &ARTGRUP_WND::PSHCANCEL);
  connect(m_form.tree, &QTreeWidget::currentItemChanged, this, &ARTGRUP_WND::TREEVIEWSELECTIONCHANGED);
  // Bound to the current row rather than to a click, so moving through the list with the arrow
  // keys hands over numbers too.
  connect(m_form.list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { LISTVIEWITEMCHANGED(current); });

  setupLayout(QSize(NavigatorForm::kDesignWidth, NavigatorForm::kDesignHeight));
  ui::placeNavigatorForm(*this, m_form);
  AENDER_ADYNCONTROL({{.name = "LISTVIEW1", .factor = 2}});
}

// Registration comes after the fill, so a refused set-up leaves no entry behind with the owner.
// m_registered remembers it for closeEvent.
bool ARTGRUP_WND::SETUP() {
  if (!FILLTREEVIEW()) return false;
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) {
    registry->REGISTERCHILD(this);
    m_registered = true;
  }
  return true;
}

bool ARTGRUP_WND::FILLTREEVIEW() {
  // Clearing and filling can change the current item; with the signals blocked this does not start
  // an article search for each change.
  const QSignalBlocker quiet(m_form.tree);
  m_form.tree->clear();
  QTreeWidgetItem* root = ui::addNavigatorNode(m_form.tree->invisibleRootItem(), qs(common::search::kRootKey),
                                               qs(common::search::kRootText));
  const auto nodes = common::search::articleGroupTree(context().prompter(), context());
  if (!nodes) return false;
  for (const common::search::ChapterNode& node : *nodes) {
    QTreeWidgetItem* item = ui::addNavigatorNode(root, qs(node.key), qs(node.text));
    for (const common::search::ChapterNode& group : node.groups) ui::addNavigatorNode(item, qs(group.key), qs(group.text));
  }
  root->setExpanded(true);
  return true;
}

// The list is emptied before the new read, so a key that LISTARTIKEL refuses leaves an empty list
// and not the articles of the previous node.
void ARTGRUP_WND::TREEVIEWSELECTIONCHANGED() {
  const QTreeWidgetItem* node = m_form.tree->currentItem();
  if (!node) return;
  if (m_form.list->rows().rowCount() > 0) m_form.list->rows().setRows({});
  LISTARTIKEL(qs(common::search::articleGroupKey(node->text(0).toStdString())));
}

bool ARTGRUP_WND::LISTARTIKEL(const QString& key) {
  common::Context& c = context();
  const auto rows = common::search::LISTARTIKEL(c.prompter(), c, key.toStdString());
  if (!rows) return false;
  ui::showNavigatorRows(m_form, *rows);
  return true;
}

void ARTGRUP_WND::LISTVIEWITEMCHANGED(const QModelIndex& current) {
  if (!current.isValid()) return;
  const QString number = m_form.list->value(current.row(), QStringLiteral("NUM")).toString().trimmed();
  ui::callIfPresent(parentWidget(), "ARTIKELANSLE", number);
  // The focus goes back to the list after the hand-over, so the next arrow key moves to the next
  // row.
  setFocus();
  m_form.list->setFocus();
}

void ARTGRUP_WND::PSHEXPAND() { m_form.tree->expandAll(); }

// The articles shown belong to a node that is about to be folded away, so the list is emptied as
// well.
void ARTGRUP_WND::PSHCOLLAPS() {
  if (m_form.list->rows().rowCount() > 0) m_form.list->rows().setRows({});
  m_form.tree->collapseAll();
}

void ARTGRUP_WND::PSHCANCEL() {
  // The owner is fetched first so that nothing of this window is used after close(). By then
  // closeEvent has unregistered it, and the owner is told last.
  QWidget* owner = parentWidget();
  close();
  ui::callIfPresent(owner, "PSHGRUPPEENABLE");
}

void ARTGRUP_WND::closeEvent(QCloseEvent* event) {
  // A close event can arrive more than once; m_ended lets the geometry be stored and the
  // registration be removed a single time.
  if (!m_ended) {
    m_ended = true;
    storeGeometry();
    if (auto* registry = ui::ChildRegistry::of(parentWidget()); registry && m_registered) {
      registry->UNREGISTERCHILD(this);
    }
  }
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
