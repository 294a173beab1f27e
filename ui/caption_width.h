// The width a control's caption needs, so that windows can keep their captions readable whatever font the
// desktop gives them: labels, push buttons, check boxes and radio buttons, and list columns whose widths
// are given in characters. GUI thread only.
#pragma once

#include <QHeaderView>
#include <QTreeView>
#include <QWidget>
#include <vector>

namespace ui {

// The width in pixels the control needs to show its whole caption (text and picture) in its font and
// style: for a label without word wrap, a push button, a check box, a radio button, and a combo box with
// its shown item; 0 for every other control, for a word-wrapping label (it breaks its lines instead) and
// for a label whose horizontal size policy is Ignored (it shows as much as it has room for, as a ruler).
int captionWidth(const QWidget& control);

// Widens the control to captionWidth when it is narrower; position and height stay. Returns the control.
QWidget* widenToCaption(QWidget* control);

// A list column's width: the characters in the list font's character width (its average, or a digit's
// where digits are wider, as numbers fill most columns) plus the cell margins, never narrower than the
// column's caption (the header's section size hint).
int columnWidth(const QHeaderView& header, int column, int characters);

// Sets every shown section of the header to columnWidth of its characters (0: hidden column); room that
// the list's current width leaves beyond them is shared among the shown columns by their widths.
void applyColumnWidths(QHeaderView& header, const std::vector<int>& characters);

// Widens every shown column of the view to the numbers, codes and names (texts without a blank) of its first
// rows, which must show whole; texts of words keep the column's width and end in "…" where they are longer.
void fitColumnsToCodes(QTreeView& view, int rows = 5);

}  // namespace ui
