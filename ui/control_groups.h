// Resetting groups of a dialog's controls by their names, a type prefix and a number (TXT1, SLE3, CHK10):
// CLEARCONTROL and VISUALCONTROL. Controls are found among the window's descendants by objectName; numbers
// without a control are skipped. GUI thread only.
#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// For n = first..last, the control named upper(prefix) + n: enabled or disabled; with clear, emptied by its
// prefix (TXT caption, SLE/MLE text, CHK unticked, RDB deselected; other prefixes change nothing); for SLE
// and MLE, writable or read-only with the matching background.
void CLEARCONTROL(QWidget& window, int first, int last, const QString& prefix, bool writable = false,
                  bool enable = false, bool clear = true);

// For n = first..last, the control named upper(prefix) + n gets a sunken border (set) or none.
void VISUALCONTROL(QWidget& window, int first, int last, const QString& prefix, bool set = false);

// The background of writable and of read-only entry fields.
void setFieldWritable(QWidget& field, bool writable);

}  // namespace ui
