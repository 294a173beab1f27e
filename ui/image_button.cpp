/*
 * Creates a picture button whose label is either shown or kept for accessibility and the shortcut.
 */
#include "ui/image_button.h"

#include <QKeySequence>

namespace ui {

QPushButton* imageButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& label,
                         const QString& toolTip, bool labelShown) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setIcon(icon);
  button->setIconSize(QSize(24, 24));
  button->setToolTip(toolTip);
  if (labelShown) {
    button->setText(label);
  } else {
    button->setAccessibleName(label);
    // Without a text the button sets no shortcut itself; "&Beenden" gives Alt+B here.
    button->setShortcut(QKeySequence::mnemonic(label));
  }
  return button;
}

}  // namespace ui
