/*
 * Runs the chapter and group navigator on top of the shared navigator form. FILLTREEVIEW builds
 * the tree from G_Server; a selection in it sends the node's key to the opener and, where the key
 * stands for positions, loads them into the list through LISTKAPITEL. A row that becomes current
 * goes through LISTVIEWITEMCHANGED to handPosition, which passes its number on by the same
 * LPOSANSLE call. SETUP has to run after construction, since the constructor leaves the tree
 * empty.
 */
#include "ui/windows/kap_wnd.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

#include "common/tables/table_objects.h"
#include "ui/method_call.h"
#include "ui/stored_geometry.h"
#include "ui/windows/navigator_form.h"

namespace ui {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

KAP_WND::KAP_WND(QWidget* owner, common::Context& context, std::optional<QSize> fixedMinimum)
    : DialogWindow(owner, context, QStringLiteral("KAP_WND"), FilterKind::Resizable),
      m_scheme(common::search::numberScheme(context.edition.POSNR_SCHEMA)) {
  setWindowTitle(QStringLiteral("Kapitel- und Gruppenübersicht"));
  setHelpTopic(QStringLiteral("Kapitel"));
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowSystemMenuHint);
  // Must come before buildNavigatorForm, which places the controls and registers their resize
  // rules from the window's size at that moment.
  resize(NavigatorForm::kDesignWidth, NavigatorForm::kDesignHeight);
  m_form = buildNavigatorForm(*this, QStringLiteral("LPOSNR"));

  connect(m_form.expand, &QPushButton::clicked, this, &KAP_WND::PSHEXPAND);
  connect(m_form.collapse, &QPushButton::clicked, this, &KAP_WND::PSHCOLLAPS);
  connect(m_form.cancel, &QPushButton::clicked, this, &KAP_WND::PSHCANCEL);
  // A selection, not the current item: the tree makes its first node current when it gets the focus.
  connect(m_form.tree, &QTreeWidget::itemSelectionChanged, this, &KAP_WND::TREEVIEWSELECTIONCHANGED);
  connect(m_form.list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { LISTVIEWITEMCHANGED(current); });

  if (fixedMinimum) {
    // The rules grow from the form's size, where they were registered; the stored size is applied
    // against the fixed minimum, not against the form scaled.
    setupLayout();
    setMinimumSize(*fixedMinimum);
    restoreStoredGeometry(*this, context.windowSettings(), windowName().toStdString(),
                          {fixedMinimum->width(), fixedMinimum->height()});
  } else {
    setupLayout(QSize(NavigatorForm::kDesignWidth, NavigatorForm::kDesignHeight));
    placeNavigatorForm(*this, m_form);
  }
  AENDER_ADYNCONTROL({{.name = "LISTVIEW1", .factor = 2}});
}

bool KAP_WND::SETUP() {
  if (auto* registry = ChildRegistry::of(parentWidget())) registry->REGISTERCHILD(this);
  FILLTREEVIEW();
  return true;
}

void KAP_WND::FILLTREEVIEW() {
  // Keeps clear() and the refilling from reaching TREEVIEWSELECTIONCHANGED, which would hand keys
  // to the opener without a choice by the user. The old m_root dies in clear() and is replaced at
  // once.
  const QSignalBlocker quiet(m_form.tree);
  m_form.tree->clear();
  m_root = addNavigatorNode(m_form.tree->invisibleRootItem(), qs(common::search::kRootKey), qs(common::search::kRootText));
  const common::TableObject& groups = context().tables.G_Server;
  // If the check on G_Server fails, the tree shows the root node alone and SETUP still succeeds.
  if (common::SERVER_OK(groups)) {
    for (const common::search::ChapterNode& chapter : common::search::chapterTree(*groups)) {
      QTreeWidgetItem* node = addNavigatorNode(m_root, qs(chapter.key), qs(chapter.text));
      for (const common::search::ChapterNode& group : chapter.groups) addNavigatorNode(node, qs(group.key), qs(group.text));
    }
  }
  m_root->setExpanded(true);
}

void KAP_WND::TREEVIEWSELECTIONCHANGED() {
  const QList<QTreeWidgetItem*> selected = m_form.tree->selectedItems();
  if (selected.isEmpty()) return;
  const QTreeWidgetItem* node = selected.front();
  if (m_form.list->rows().rowCount() > 0) m_form.list->rows().setRows({});
  // The key is derived from the node's visible caption and the numbering scheme, so a change to
  // the captions also changes what is handed over and searched for.
  const std::string key = common::search::chapterKey(node->text(0).toStdString(), m_scheme);
  callIfPresent(parentWidget(), "LPOSANSLE", qs(key));
  if (!common::search::listsPositions(key, m_scheme)) {
    m_form.tree->setFocus();
    return;
  }
  LISTKAPITEL(qs(key));
}

bool KAP_WND::LISTKAPITEL(const QString& key) {
  common::Context& c = context();
  // An empty optional means failure and leaves the form untouched; an empty row set is a valid
  // result and shows a count of 0.
  const auto rows = common::search::LISTKAPITEL(c.prompter(), c, key.toStdString(), m_scheme);
  if (!rows) return false;
  showNavigatorRows(m_form, *rows);
  return true;
}

void KAP_WND::LISTVIEWITEMCHANGED(const QModelIndex& current) {
  if (current.isValid()) handPosition(current.row());
}

void KAP_WND::handPosition(int row) {
  // The opener gets the bare number: a cell "12.34 " is handed over as "1234".
  const QString number = m_form.list->value(row, QStringLiteral("NUM")).toString().remove('.').trimmed();
  callIfPresent(parentWidget(), "LPOSANSLE", number);
  // Takes the focus back in case the opener's handler moved it, so the user can go on through the
  // rows with the keyboard.
  setFocus();
  m_form.list->setFocus();
}

void KAP_WND::PSHEXPAND() { m_form.tree->expandAll(); }

void KAP_WND::PSHCOLLAPS() {
  if (m_form.list->rows().rowCount() > 0) m_form.list->rows().setRows({});
  m_form.tree->collapseAll();
}

void KAP_WND::PSHCANCEL() {
  // The owner is fetched first because the call follows close(): by then closeEvent has stored the
  // geometry and unregistered this window.
  QWidget* owner = parentWidget();
  close();
  callIfPresent(owner, "PSHKAPENABLE");
}

void KAP_WND::closeEvent(QCloseEvent* event) {
  // A window can receive more than one close event; m_ended limits storing the geometry and
  // unregistering to the first.
  if (!m_ended) {
    m_ended = true;
    storeGeometry();
    if (auto* registry = ChildRegistry::of(parentWidget())) registry->UNREGISTERCHILD(this);
  }
  DialogWindow::closeEvent(event);
}

}  // namespace ui
