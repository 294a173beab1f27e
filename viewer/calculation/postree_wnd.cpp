/*
 * Shows a bill of material as a tree and lets the user step from it to called positions in the
 * owner window. SETUP registers the dialog and calls FILLTREEVIEW, which turns the entries of
 * P_Server into a BillTree and copies that into tree items and the two counters. Each item carries
 * its name and value in data roles, and the double-click handler decides from these alone what to
 * do. PSHCANCEL and a close request end in done(), where m_ended keeps the clean-up from running
 * twice.
 */
#include "viewer/calculation/postree_wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <algorithm>
#include <cmath>

#include "common/tables/table_objects.h"
#include "ui/caption_width.h"
#include "ui/design_frame.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "viewer/calculation/position_owner.h"

namespace viewer {
namespace {

constexpr int kDesignWidth = 520;
constexpr int kDesignHeight = 480;

QLabel* countLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 1px 4px; }"));
  return label;
}

QLabel* fixedLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  return label;
}

// Builds the item and then its children, depth first, so the tree shows them in the order of
// node.children. Passing the parent to the constructor attaches the item at once and hands its
// ownership to the tree. Name and value go into column 0 because TREEVIEWMOUSEBUTTONDOUBLECLICK
// reads them there.
QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const common::calc::BillTreeNode& node) {
  auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(node.text)});
  item->setData(0, POSTREE_WND::kNameRole, QString::fromStdString(node.name));
  item->setData(0, POSTREE_WND::kValueRole, node.value);
  for (const common::calc::BillTreeNode& child : node.children) addNode(item, child);
  return item;
}

}  // namespace

POSTREE_WND::POSTREE_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("POSTREE_WND"), ui::FilterKind::Resizable) {
  setWindowTitle(QStringLiteral("Stücklisten Baum"));
  setHelpTopic(QStringLiteral("BaumStruktur"));
  setModal(true);
  // Without CustomizeWindowHint Qt would keep its default title bar hints; with it the title stays
  // while the close button is dropped.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
  resize(kDesignWidth, kDesignHeight);

  m_tree = new QTreeWidget(this);
  m_tree->setObjectName("TREEVIEW1");
  m_tree->setHeaderHidden(true);
  m_tree->setRootIsDecorated(true);
  m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
  m_tree->setFont(QFont(QStringLiteral("Monospace")));
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"), false);
  m_positions = countLabel(this, "TXT1");
  m_expand = new QPushButton(QStringLiteral("Baum erweitern"), this);
  m_expand->setObjectName("PSHEXPAND");
  m_collapse = new QPushButton(QStringLiteral("Baum reduzieren"), this);
  m_collapse->setObjectName("PSHCOLLAPS");
  m_print = ui::imageButton(this, QStringLiteral("PSHDRUCK"), ui::DRUCKEN(), QStringLiteral("Drucken"),
                            QStringLiteral("Drucken der Liste"), false);
  m_hint = fixedLabel(this, "TXT101", "Doppelklick auf Zeile zeigt Satz im Anzeigefenster");
  m_positionsLabel = fixedLabel(this, "TXT11", "rek.Leistungen");
  m_articles = countLabel(this, "TXT2");
  m_articlesLabel = fixedLabel(this, "TX12", "Artikel");

  connect(m_cancel, &QPushButton::clicked, this, &POSTREE_WND::PSHCANCEL);
  connect(m_expand, &QPushButton::clicked, this, &POSTREE_WND::PSHEXPAND);
  connect(m_collapse, &QPushButton::clicked, this, &POSTREE_WND::PSHCOLLAPS);
  connect(m_print, &QPushButton::clicked, this, &POSTREE_WND::PSHDRUCK);
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &POSTREE_WND::TREEVIEWMOUSEBUTTONDOUBLECLICK);

  // The rules are registered with the controls where they stand for the restored size.
  setupLayout(QSize(kDesignWidth, kDesignHeight));
  placeControls();
  ui::DYNALIGNMENT(m_cancel, "X_AND_Y");
  ui::DYNALIGNMENT(m_expand, "Y");
  ui::DYNALIGNMENT(m_collapse, "Y");
  ui::DYNALIGNMENT(m_print, "Y");
  REGISTERDYNCONTROL(m_tree, QStringLiteral("WH"), 1, 1);
}

// Places everything from design coordinates multiplied by the scale; positions counted from the
// left or top also lose the design frame offset, while those counted from w and h do not.
void POSTREE_WND::placeControls() {
  const double sx = scaleX();
  const double sy = scaleY();
  const double w = width();
  const double h = height();
  const double bx = ui::kDesignFrameLeft;
  const double by = ui::kDesignFrameTop;
  // The counters with their labels in one row above the tree, the hint below them; each as wide as its
  // text, and the tree starts below them when the font needs more room than the design gave.
  constexpr int kGap = 6;
  const int rowHeight = m_positionsLabel->sizeHint().height() + 2;
  int x = static_cast<int>(std::lround(18 * sx - bx));
  for (QLabel* label : {m_positionsLabel, m_positions, m_articlesLabel, m_articles}) {
    // The constructor runs this before SETUP has filled the counters, so the minimum of 50 keeps
    // room for numbers that are not there yet.
    const int width = label == m_positions || label == m_articles ? std::max(50, ui::captionWidth(*label))
                                                                  : ui::captionWidth(*label);
    label->setGeometry(x, 4, width, rowHeight);
    x += width + kGap;
  }
  m_hint->setGeometry(m_positionsLabel->x(), 4 + rowHeight + 2, ui::captionWidth(*m_hint), rowHeight);
  const double treeTop = 63 * sy - by;
  const double top = std::max(treeTop, double(m_hint->geometry().bottom() + 1 + kGap));
  // The height gives up what the top has moved down, so the lower edge stays put. At scale 1 in a
  // 520 x 480 window the tree is 500 x 390; if the hint pushes the top down by 10, the height
  // becomes 380.
  ui::placeRounded(m_tree, 18 * sx - bx, top, w - 20 * sx, h - 90 * sy - (top - treeTop));
  ui::placeRounded(m_cancel, w - 50 * sx, h - 50 * sy, 40 * sx, 40 * sy);
  // The buttons in a row, each at its design place or after its left neighbour, as wide as its caption.
  ui::placeRounded(m_expand, 18 * sx - bx, h - 40 * sy, 90 * sx, 25 * sy);
  // Reads the right edge of m_expand, so that button has to be placed first; m_print depends on
  // m_collapse in the same way. At scale 1 a 90 wide m_expand ends at 107 - bx, and with the gap
  // gives 113 - bx, so the design place 120 - bx wins. Widened to 110 it gives 133 - bx, and
  // m_collapse moves right.
  ui::placeRounded(m_collapse, std::max(120 * sx - bx, double(ui::widenToCaption(m_expand)->geometry().right() + kGap)),
                   h - 40 * sy, 90 * sx, 25 * sy);
  ui::placeRounded(m_print, std::max(268 * sx - bx, double(ui::widenToCaption(m_collapse)->geometry().right() + kGap)),
                   h - 50 * sy, 40 * sx, 40 * sy);
}

bool POSTREE_WND::SETUP(const QString& positionNumber) {
  position_owner::REGISTERCHILD(parentWidget(), this);
  m_search = positionNumber;
  FILLTREEVIEW(positionNumber);
  return true;
}

// Can be called again: the old items are deleted before the new ones are added. When P_Server is
// not usable the entry list is empty, but buildBillTree still runs and its root is still shown.
// m_search is left alone, so the hand-back number is set by SETUP only.
void POSTREE_WND::FILLTREEVIEW(const QString& positionNumber) {
  common::GlobalTables& tables = context().tables;
  const std::vector<common::calc::BillTreeEntry> entries =
      common::SERVER_OK(tables.P_Server) ? common::calc::readBillTreeEntries(*tables.P_Server)
                                         : std::vector<common::calc::BillTreeEntry>{};
  const common::calc::BillTree tree = common::calc::buildBillTree(positionNumber.toStdString(), entries);
  m_tree->clear();
  QTreeWidgetItem* root = addNode(m_tree->invisibleRootItem(), tree.root);
  // Expanding works only once the item belongs to a tree, hence after addNode. Deeper levels start
  // collapsed.
  root->setExpanded(true);
  m_positions->setText(QString::number(tree.calledPositions));
  m_articles->setText(QString::number(tree.articles));
}

void POSTREE_WND::PSHEXPAND() { m_tree->expandAll(); }

// This closes the root too, leaving one visible line.
void POSTREE_WND::PSHCOLLAPS() { m_tree->collapseAll(); }

void POSTREE_WND::PSHDRUCK() { m_printer.print(context().prompter()); }

// Tests run in a fixed order: the root only beeps, then a point in the name marks a position
// whatever its value, and only then does the value count. A name such as "01.02.003" reaches the
// owner as "0102003". A node without a point and with value 0 does nothing.
void POSTREE_WND::TREEVIEWMOUSEBUTTONDOUBLECLICK() {
  QTreeWidgetItem* node = m_tree->currentItem();
  // An item can be current without being selected, for example after a Ctrl+click takes the
  // selection off.
  if (m_tree->topLevelItemCount() == 0 || !node || !node->isSelected()) return;
  const QString name = node->data(0, kNameRole).toString();
  if (name == QLatin1String("_ROOT")) {
    QApplication::beep();
  } else if (name.contains('.')) {
    position_owner::LPOSANSLE(parentWidget(), QString(name).remove('.'));
  } else if (node->data(0, kValueRole).toDouble() > 0) {
    // The article window comes with the article master; until then the double-click says so.
    context().prompter().information("Materialanzeige", "noch nicht verfügbar");
  }
}

// Double-clicks may have moved the owner to another position, so the number kept in m_search goes
// back to it first. The owner is fetched up front because it is still needed after done().
void POSTREE_WND::PSHCANCEL() {
  QWidget* owner = parentWidget();
  position_owner::LPOSANSLE(owner, QString(m_search).remove('.'));
  done(QDialog::Rejected);
  position_owner::PSHKAPENABLE(owner);
}

// The geometry is stored before the base class hides the window. m_ended is set first, so a
// further call, or a close event raised while ending, skips the clean-up and goes to the base
// class.
void POSTREE_WND::done(int result) {
  if (!m_ended) {
    m_ended = true;
    storeGeometry();
    position_owner::UNREGISTERCHILD(parentWidget(), this);
  }
  ui::DialogWindow::done(result);
}

void POSTREE_WND::closeEvent(QCloseEvent* event) {
  // A close request ends the tree as "Beenden" does, with the hand-back.
  if (!m_ended) {
    // Ignoring the event keeps Qt from closing the window itself; PSHCANCEL does that through
    // done().
    event->ignore();
    PSHCANCEL();
    return;
  }
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
