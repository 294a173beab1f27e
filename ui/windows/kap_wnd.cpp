#include "ui/windows/kap_wnd.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

#include "common/tables/table_objects.h"
#include "ui/design_frame.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"

namespace ui {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text) {
  auto* item = new QTreeWidgetItem(parent, {text});
  item->setData(0, KAP_WND::kKeyRole, key);
  return item;
}

}  // namespace

KAP_WND::KAP_WND(QWidget* owner, common::Context& context)
    : DialogWindow(owner, context, QStringLiteral("KAP_WND"), FilterKind::Resizable),
      m_scheme(common::search::numberScheme(context.edition.POSNR_SCHEMA)) {
  setWindowTitle(QStringLiteral("Kapitel- und Gruppenübersicht"));
  setHelpTopic(QStringLiteral("Kapitel"));
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowSystemMenuHint);
  resize(kDesignWidth, kDesignHeight);

  m_tree = new QTreeWidget(this);
  m_tree->setObjectName("TREEVIEW1");
  m_tree->setHeaderHidden(true);
  m_tree->setRootIsDecorated(true);
  m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
  m_list = new ListView(this);
  m_list->setObjectName("LISTVIEW1");
  m_list->CREATELVCOLUMNS({{QStringLiteral("LPOSNR"), QStringLiteral("NUM"), 8, 0},
                           {QStringLiteral("Info/Kurzbez."), QStringLiteral("SUCH"), 100, 0}});
  m_expand = new QPushButton(QStringLiteral("Baum erweitern"), this);
  m_expand->setObjectName("PSHEXPAND");
  m_collapse = new QPushButton(QStringLiteral("Baum reduzieren"), this);
  m_collapse->setObjectName("PSHCOLLAPS");
  m_cancel = imageButton(this, QStringLiteral("PSHCANCEL"), RAUS(), QStringLiteral("Beenden"),
                         QStringLiteral("Fenster schließen - Beenden"), false);
  m_hint = new QLabel(QStringLiteral("Doppelklick auf Zeile zeigt Satz im Anzeigefenster"), this);
  m_hint->setObjectName("TXT101");
  m_count = new QLabel(this);
  m_count->setObjectName("TXT1");
  m_count->setAlignment(Qt::AlignCenter);
  m_count->setStyleSheet(QStringLiteral("QLabel { background: white; }"));

  DYNALIGNMENT(m_expand, "Y");
  DYNALIGNMENT(m_collapse, "Y");
  DYNALIGNMENT(m_hint, "Y");
  DYNALIGNMENT(m_cancel, "X_AND_Y");
  REGISTERDYNCONTROL(m_tree, QStringLiteral("WH"), 2, 1);
  REGISTERDYNCONTROL(m_list, QStringLiteral("WHX"), 2, 1);
  REGISTERDYNCONTROL(m_count, QStringLiteral("XY"), 2, 1);

  connect(m_expand, &QPushButton::clicked, this, &KAP_WND::PSHEXPAND);
  connect(m_collapse, &QPushButton::clicked, this, &KAP_WND::PSHCOLLAPS);
  connect(m_cancel, &QPushButton::clicked, this, &KAP_WND::PSHCANCEL);
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &KAP_WND::TREEVIEWSELECTIONCHANGED);
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { LISTVIEWITEMCHANGED(current); });

  setupLayout(QSize(kDesignWidth, kDesignHeight));
  placeControls();
  AENDER_ADYNCONTROL({{.name = "LISTVIEW1", .factor = 2}});
}

void KAP_WND::placeControls() {
  const double sx = scaleX();
  const double sy = scaleY();
  const double w = width();
  const double h = height();
  const double bx = kDesignFrameLeft;
  const double by = kDesignFrameTop;
  placeRounded(m_tree, 18 * sx - bx, 40 * sy - by, w / 2 - 20 * sx, h - 70 * sy);
  placeRounded(m_list, w / 2, 40 * sy - by, w / 2 - 10 * sx, h - 70 * sy);
  placeRounded(m_cancel, w - 50 * sx, h - 50 * sy, 40 * sx, 40 * sy);
  placeRounded(m_expand, 18 * sx - bx, h - 30 * sy, 90 * sx, 25 * sy);
  placeRounded(m_collapse, 120 * sx - bx, h - 30 * sy, 90 * sx, 25 * sy);
  placeRounded(m_hint, 18 * sx - bx, h - 50 * sy, 250 * sx, 20 * sy);
  placeRounded(m_count, w / 2, h - 60 * sy, 80 * sx, 20 * sy);
}

bool KAP_WND::SETUP() {
  if (auto* registry = ChildRegistry::of(parentWidget())) registry->REGISTERCHILD(this);
  FILLTREEVIEW();
  return true;
}

void KAP_WND::FILLTREEVIEW() {
  const QSignalBlocker quiet(m_tree);
  m_tree->clear();
  m_root = addNode(m_tree->invisibleRootItem(), qs(common::search::kRootKey), qs(common::search::kRootText));
  const common::TableObject& groups = context().tables.G_Server;
  if (common::SERVER_OK(groups)) {
    for (const common::search::ChapterNode& chapter : common::search::chapterTree(*groups)) {
      QTreeWidgetItem* node = addNode(m_root, qs(chapter.key), qs(chapter.text));
      for (const common::search::ChapterNode& group : chapter.groups) addNode(node, qs(group.key), qs(group.text));
    }
  }
  m_root->setExpanded(true);
}

void KAP_WND::TREEVIEWSELECTIONCHANGED() {
  const QTreeWidgetItem* node = m_tree->currentItem();
  if (!node) return;
  if (m_list->rows().rowCount() > 0) m_list->rows().setRows({});
  const std::string key = common::search::chapterKey(node->text(0).toStdString(), m_scheme);
  callIfPresent(parentWidget(), "LPOSANSLE", qs(key));
  if (!common::search::listsPositions(key, m_scheme)) {
    m_tree->setFocus();
    return;
  }
  LISTKAPITEL(qs(key));
}

bool KAP_WND::LISTKAPITEL(const QString& key) {
  common::Context& c = context();
  const auto rows = common::search::LISTKAPITEL(c.prompter(), c, key.toStdString(), m_scheme);
  if (!rows) return false;
  std::vector<ListRow> shown;
  for (const common::search::ChapterRow& row : *rows) {
    shown.push_back({qs(row.number), qs(row.text), static_cast<qulonglong>(row.recno)});
  }
  {
    // Filling the list is no choice of the user: nothing is handed over.
    const QSignalBlocker quiet(m_list->selectionModel());
    m_list->FILLLISTVIEW(shown);
    if (!shown.empty()) {
      m_list->selectionModel()->select(m_list->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
  }
  m_count->setText(QString::number(shown.size()));
  m_tree->setFocus();
  return true;
}

void KAP_WND::LISTVIEWITEMCHANGED(const QModelIndex& current) {
  if (!current.isValid()) return;
  const QString number = m_list->value(current.row(), QStringLiteral("NUM")).toString().remove('.').trimmed();
  callIfPresent(parentWidget(), "LPOSANSLE", number);
  setFocus();
  m_list->setFocus();
}

void KAP_WND::PSHEXPAND() { m_tree->expandAll(); }

void KAP_WND::PSHCOLLAPS() {
  if (m_list->rows().rowCount() > 0) m_list->rows().setRows({});
  m_tree->collapseAll();
}

void KAP_WND::PSHCANCEL() {
  QWidget* owner = parentWidget();
  close();
  callIfPresent(owner, "PSHKAPENABLE");
}

void KAP_WND::closeEvent(QCloseEvent* event) {
  if (!m_ended) {
    m_ended = true;
    storeGeometry();
    if (auto* registry = ChildRegistry::of(parentWidget())) registry->UNREGISTERCHILD(this);
  }
  DialogWindow::closeEvent(event);
}

}  // namespace ui
