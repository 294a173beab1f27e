// The converter's form of the chapter window KAP_WND, the picker of its quick entry: laid out in fixed
// pixels with a minimum size of 565 × 454 that is not scaled (buttons and hint as wide as their captions
// need where the desktop's font needs more than the form's pixels), and every click into the position list or the
// tree hands the selected pick to the owner (LPOSANSLE) again, whether or not it changes the selection.
// GUI thread only.
#pragma once

#include <QString>

#include "ui/windows/kap_wnd.h"

namespace converter {

class ConverterChapterWindow : public ui::KAP_WND {
  Q_OBJECT

 public:
  ConverterChapterWindow(QWidget* owner, common::Context& context);

  // A click into the position list, after the list has handled it: the selected position's number without
  // dots to the owner; with rows but none selected the box "Warum klicken Sie in ein leeres Feld ?".
  void LISTVIEWMOUSEBUTTONDOWN();
  // A click into the tree, after the tree has handled it: a selected group is listed and handed to the
  // owner unless it is the group listed last and its positions are still shown.
  void TREEVIEWMOUSEBUTTONDOWN();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeControls();

  QString m_listed;  // _CSUCH
};

}  // namespace converter
