/*
 * Resets numbered groups of a dialog's controls, choosing the action by name prefix and by the
 * widget's actual class. CLEARCONTROL enables or disables first, then empties, then sets
 * writability; a control whose class does not fit its prefix keeps its contents. VISUALCONTROL
 * goes by class alone.
 */
#include "ui/control_groups.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace ui {
namespace {

QWidget* control(QWidget& window, const QString& prefix, int number) {
  return window.findChild<QWidget*>(prefix + QString::number(number));
}

// Qt does not let the checked button of an exclusive group be unchecked, so both kinds of
// exclusivity are lifted for the moment and then put back as they were.
void deselect(QRadioButton& button) {
  QButtonGroup* group = button.group();
  const bool groupExclusive = group && group->exclusive();
  const bool autoExclusive = button.autoExclusive();
  if (groupExclusive) group->setExclusive(false);
  button.setAutoExclusive(false);
  button.setChecked(false);
  button.setAutoExclusive(autoExclusive);
  if (groupExclusive) group->setExclusive(true);
}

void clearText(QWidget& field) {
  if (auto* line = qobject_cast<QLineEdit*>(&field)) line->clear();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&field)) plain->clear();
  if (auto* rich = qobject_cast<QTextEdit*>(&field)) rich->clear();
}

void setReadOnly(QWidget& field, bool readOnly) {
  if (auto* line = qobject_cast<QLineEdit*>(&field)) line->setReadOnly(readOnly);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&field)) plain->setReadOnly(readOnly);
  if (auto* rich = qobject_cast<QTextEdit*>(&field)) rich->setReadOnly(readOnly);
}

}  // namespace

void setFieldWritable(QWidget& field, bool writable) {
  setReadOnly(field, !writable);
  QPalette palette = field.palette();
  // The colours come from the application's palette, not the field's own, whose Base an earlier
  // call may have replaced; so a field made read-only gets its normal background back when
  // writable again.
  const QPalette standard = QApplication::palette(&field);
  palette.setColor(QPalette::Base, writable ? standard.color(QPalette::Base) : standard.color(QPalette::Window));
  field.setPalette(palette);
}

void CLEARCONTROL(QWidget& window, int first, int last, const QString& prefix, bool writable, bool enable,
                  bool clear) {
  // The name search respects case, so "sle" finds SLE3 but no control named sle3.
  const QString kind = prefix.toUpper();
  for (int n = first; n <= last; ++n) {
    QWidget* c = control(window, kind, n);
    if (!c) continue;
    c->setEnabled(enable);
    if (clear) {
      if (kind == "TXT") {
        if (auto* label = qobject_cast<QLabel*>(c)) label->clear();
      } else if (kind == "SLE" || kind == "MLE") {
        clearText(*c);
      } else if (kind == "CHK") {
        if (auto* box = qobject_cast<QAbstractButton*>(c)) box->setChecked(false);
      } else if (kind == "RDB") {
        if (auto* radio = qobject_cast<QRadioButton*>(c)) deselect(*radio);
      }
    }
    // Stands outside the clear branch, so writability is set even when the text is kept.
    if (kind == "SLE" || kind == "MLE") setFieldWritable(*c, writable);
  }
}

void VISUALCONTROL(QWidget& window, int first, int last, const QString& prefix, bool set) {
  const QString kind = prefix.toUpper();
  for (int n = first; n <= last; ++n) {
    QWidget* c = control(window, kind, n);
    if (!c) continue;
    // QLineEdit is no QFrame and has its own frame switch; labels and multi-line edits take the
    // branch below.
    if (auto* line = qobject_cast<QLineEdit*>(c)) {
      line->setFrame(set);
    } else if (auto* frame = qobject_cast<QFrame*>(c)) {
      frame->setFrameStyle(set ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    }
  }
}

}  // namespace ui
