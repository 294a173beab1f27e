// Which modal dialog a shell window opens: runs the action on a shell over the context and returns the
// class name of the dialog that came up ("" for none), which is then ended through its PSHCANCEL.
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <functional>

#include "tests/viewer/shell_fakes.h"
#include "viewer/shell/shell_window.h"

namespace testing_support {

inline QString dialogOpenedByShell(common::Context& context,
                                   const std::function<void(viewer::STANDARDSHELLWINDOW&)>& action) {
  RecordingSettings settings;
  RecordingTables tables;
  viewer::STANDARDSHELLWINDOW shell{context, settings, tables};
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      shown = dialog->metaObject()->className();
      QMetaObject::invokeMethod(dialog, "PSHCANCEL");
    }
  });
  action(shell);
  context.switches.closeWithoutQuestion = true;
  shell.close();
  return shown;
}

}  // namespace testing_support
