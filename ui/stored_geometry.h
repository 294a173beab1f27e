// A dialog's stored geometry restored at its set-up. GUI thread only.
#pragma once

#include <string>

#include <QWidget>

#include "common/settings/window_settings.h"
#include "common/window/window_layout.h"

namespace ui {

// The geometry stored under name: a stored size is applied unless smaller than the window's size now
// (common::restoredSize with minimum), a stored position when x and y are both non-zero; then the window is
// kept on the screen (forced).
void restoreStoredGeometry(QWidget& window, common::WindowSettings& settings, const std::string& name,
                           common::PixelSize minimum);

}  // namespace ui
