/*
 * Gives the chapter window a fixed pixel layout and makes every mouse press in the list or tree
 * count as a pick, even on a row that is already selected. The event filter sees the press before
 * the view does, so it only queues a handler and lets the press pass. The handler later reads the
 * finished selection and hands it on. m_listed remembers the last listed group so that a repeated
 * click does not load it again.
 */
#include "converter/project/chapter_wnd.h"

#include <QEvent>
#include <algorithm>

#include "ui/design_frame.h"
#include "ui/method_call.h"

namespace converter {
namespace {

constexpr QSize kMinimumSize(565, 454);

// The width of the form, or the caption's where the desktop's font needs more.
int captionWidth(const QWidget* control, int width) { return std::max(width, control->sizeHint().width()); }

}  // namespace

ConverterChapterWindow::ConverterChapterWindow(QWidget* owner, common::Context& context)
    : ui::KAP_WND(owner, context, kMinimumSize) {
  placeControls();
  // Qt delivers mouse presses in an item view to its viewport, so a filter on the list or tree
  // itself would miss them.
  m_form.list->viewport()->installEventFilter(this);
  m_form.tree->viewport()->installEventFilter(this);
}

// The window is split in the middle. At the minimum width of 565 the tree ends at 10 + 262.5 =
// 272.5 and the list starts at 282.5; the lower controls are measured up from the bottom edge.
void ConverterChapterWindow::placeControls() {
  const double w = width();
  const double cw = width();
  const double ch = height();
  const double m = dynamicLayout().xMargin() / 2;
  ui::placeRounded(m_form.tree, 10, 10, w / 2 - 20, ch - m - 70);
  ui::placeRounded(m_form.list, w / 2, 10, cw / 2 - m - 10, ch - m - 70);
  ui::placeRounded(m_form.cancel, cw - 47, ch - m - 40, 40, 40);
  const int expandWidth = captionWidth(m_form.expand, 90);
  ui::placeRounded(m_form.expand, 10, ch - m - 30, expandWidth, 25);
  // With the usual caption width of 90 this gives 10 + 90 + 20 = 120. A caption 110 wide moves the
  // button to 140, so the two never overlap.
  ui::placeRounded(m_form.collapse, std::max(120, 10 + expandWidth + 20), ch - m - 30,
                   captionWidth(m_form.collapse, 90), 25);
  ui::placeRounded(m_form.hint, 10, ch - m - 50, captionWidth(m_form.hint, 250), 20);
  ui::placeRounded(m_form.count, w / 2, ch - m - 60, 78, 20);
}

bool ConverterChapterWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // Queued: the view handles the click first.
    if (watched == m_form.list->viewport()) {
      // A direct call would still find the old selection. Queued, it runs once control is back in
      // the event loop, after the view has moved the selection.
      QMetaObject::invokeMethod(this, &ConverterChapterWindow::LISTVIEWMOUSEBUTTONDOWN, Qt::QueuedConnection);
    } else if (watched == m_form.tree->viewport()) {
      QMetaObject::invokeMethod(this, &ConverterChapterWindow::TREEVIEWMOUSEBUTTONDOWN, Qt::QueuedConnection);
    }
  }
  return ui::KAP_WND::eventFilter(watched, event);
}

void ConverterChapterWindow::LISTVIEWMOUSEBUTTONDOWN() {
  // An empty list is passed over silently; the question below is meant for a click beside the rows
  // of a filled list.
  if (m_form.list->rows().rowCount() == 0) return;
  const QModelIndexList selected = m_form.list->selectionModel()->selectedRows();
  if (selected.isEmpty()) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  handPosition(selected.front().row());
}

void ConverterChapterWindow::TREEVIEWMOUSEBUTTONDOWN() {
  const QList<QTreeWidgetItem*> selected = m_form.tree->selectedItems();
  if (selected.isEmpty()) return;
  const QString key =
      QString::fromStdString(common::search::chapterKey(selected.front()->text(0).toStdString(), m_scheme));
  // Groups whose key lists no positions are ignored, and list and m_listed stay as they are.
  if (!common::search::listsPositions(key.toStdString(), m_scheme)) return;
  // The row count is checked too, so the same group is loaded again if the list has been emptied
  // in the meantime.
  if (m_form.list->rows().rowCount() > 0 && key == m_listed) return;
  LISTKAPITEL(key);
  m_listed = key;
  ui::callIfPresent(parentWidget(), "LPOSANSLE", key);
}

}  // namespace converter
