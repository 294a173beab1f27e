/*
 * Builds, places and fills the controls common to the tree navigators. buildNavigatorForm creates
 * them and registers their resize rules, placeNavigatorForm computes their positions from the
 * window's size and scale, and the other two functions supply tree nodes and list rows. No state
 * is kept here: the calling window holds the NavigatorForm and connects the signals itself.
 */
#include "ui/windows/navigator_form.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>

#include "ui/design_frame.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace ui {

NavigatorForm buildNavigatorForm(DialogWindow& window, const QString& numberCaption) {
  // The struct carries plain pointers and can be copied freely; the controls belong to the window,
  // their Qt parent.
  NavigatorForm f;
  f.tree = new QTreeWidget(&window);
  f.tree->setObjectName("TREEVIEW1");
  f.tree->setHeaderHidden(true);
  f.tree->setRootIsDecorated(true);
  f.tree->setDragDropMode(QAbstractItemView::NoDragDrop);
  f.list = new ListView(&window);
  f.list->setObjectName("LISTVIEW1");
  f.list->CREATELVCOLUMNS({{numberCaption, QStringLiteral("NUM"), 8, 0},
                           {QStringLiteral("Info/Kurzbez."), QStringLiteral("SUCH"), 100, 0}});
  f.expand = new QPushButton(QStringLiteral("Baum erweitern"), &window);
  f.expand->setObjectName("PSHEXPAND");
  f.collapse = new QPushButton(QStringLiteral("Baum reduzieren"), &window);
  f.collapse->setObjectName("PSHCOLLAPS");
  f.cancel = imageButton(&window, QStringLiteral("PSHCANCEL"), RAUS(), QStringLiteral("Beenden"),
                         QStringLiteral("Fenster schließen - Beenden"), false);
  f.hint = new QLabel(QStringLiteral("Doppelklick auf Zeile zeigt Satz im Anzeigefenster"), &window);
  f.hint->setObjectName("TXT101");
  f.count = new QLabel(&window);
  f.count->setObjectName("TXT1");
  f.count->setAlignment(Qt::AlignCenter);
  f.count->setStyleSheet(QStringLiteral("QLabel { background: white; }"));

  // The rules start from the controls' places at the design size, which the window has now, grown as a
  // whole where the desktop's font needs more room than the design's.
  placeNavigatorForm(window, f);
  fitFormToCaptions(window);
  DYNALIGNMENT(f.expand, "Y");
  DYNALIGNMENT(f.collapse, "Y");
  DYNALIGNMENT(f.hint, "Y");
  DYNALIGNMENT(f.cancel, "X_AND_Y");
  window.REGISTERDYNCONTROL(f.tree, QStringLiteral("WH"), 2, 1);
  window.REGISTERDYNCONTROL(f.list, QStringLiteral("WHX"), 2, 1);
  window.REGISTERDYNCONTROL(f.count, QStringLiteral("XY"), 2, 1);
  return f;
}

void placeNavigatorForm(const DialogWindow& window, const NavigatorForm& f) {
  const double sx = window.scaleX();
  const double sy = window.scaleY();
  const double w = window.width();
  const double h = window.height();
  const double bx = kDesignFrameLeft;
  const double by = kDesignFrameTop;
  // Offsets from the left and top edge are reduced by the design's frame, while those from w and h
  // are not. At scale 1 and 566 x 458 the tree is 566 / 2 - 20 = 263 wide and 458 - 70 = 388 high;
  // the list starts at 283 and is 273 wide.
  placeRounded(f.tree, 18 * sx - bx, 40 * sy - by, w / 2 - 20 * sx, h - 70 * sy);
  placeRounded(f.list, w / 2, 40 * sy - by, w / 2 - 10 * sx, h - 70 * sy);
  placeRounded(f.cancel, w - 50 * sx, h - 50 * sy, 40 * sx, 40 * sy);
  placeRounded(f.expand, 18 * sx - bx, h - 30 * sy, 132 * sx, 25 * sy);
  placeRounded(f.collapse, 154 * sx - bx, h - 30 * sy, 140 * sx, 25 * sy);
  placeRounded(f.hint, 18 * sx - bx, h - 50 * sy, 250 * sx, 20 * sy);
  // The count stands right below the list (the design lets it reach 3 pixels into the list).
  placeRounded(f.count, w / 2, 40 * sy - by + h - 70 * sy, 80 * sx, 20 * sy);
}

QTreeWidgetItem* addNavigatorNode(QTreeWidgetItem* parent, const QString& key, const QString& text) {
  // Constructing the item with a parent appends it there and gives the parent ownership, so nodes
  // appear in the order of the calls.
  auto* item = new QTreeWidgetItem(parent, {text});
  item->setData(0, NavigatorForm::kKeyRole, key);
  return item;
}

void showNavigatorRows(const NavigatorForm& form, const std::vector<common::search::ChapterRow>& rows) {
  std::vector<ListRow> shown;
  shown.reserve(rows.size());
  for (const common::search::ChapterRow& row : rows) {
    // The values follow the column order set in buildNavigatorForm, number and then text, with the
    // record number after them.
    shown.push_back({QString::fromStdString(row.number), QString::fromStdString(row.text),
                     static_cast<qulonglong>(row.recno)});
  }
  {
    // Filling the list is no choice of the user: nothing is handed over.
    const QSignalBlocker quiet(form.list->selectionModel());
    form.list->FILLLISTVIEW(shown);
    if (!shown.empty()) {
      // select() marks the first row but, unlike setCurrentIndex(), does not make it the current
      // one. The check above skips this when there are no rows, and the count then reads 0.
      form.list->selectionModel()->select(form.list->model()->index(0, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
  }
  form.count->setText(QString::number(shown.size()));
  form.tree->setFocus();
}

}  // namespace ui
