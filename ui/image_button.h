// The image push buttons of the dialogs (RAUS on "Beenden" ...): a push button with its control name, a
// picture and a tool tip. Its label stands beside the picture; on a button too small for it the label is
// kept as the button's accessible name, and its "&" letter stays the Alt shortcut. GUI thread only.
#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>

namespace ui {

QPushButton* imageButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& label,
                         const QString& toolTip, bool labelShown = true);

}  // namespace ui
