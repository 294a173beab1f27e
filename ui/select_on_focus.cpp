#include "ui/select_on_focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

namespace ui {
namespace {

class SelectOnFocus final : public QObject {
 public:
  explicit SelectOnFocus(QLineEdit& edit) : QObject(&edit), m_edit(edit) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_edit) return false;
    switch (event->type()) {
      case QEvent::FocusIn:
        // Tab, Backtab and shortcuts select in the edit itself; a click would place the caret on release.
        m_clicked = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        return false;
      case QEvent::MouseButtonRelease:
        if (m_clicked && !m_edit.hasSelectedText()) m_edit.selectAll();
        m_clicked = false;
        return false;
      case QEvent::KeyPress:
        // Before the field's own key filter, which drops control characters.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
          m_edit.selectAll();
          return true;
        }
        return false;
      default:
        return false;
    }
  }

 private:
  QLineEdit& m_edit;
  bool m_clicked = false;
};

}  // namespace

void selectTextOnFocus(QLineEdit& edit) { edit.installEventFilter(new SelectOnFocus(edit)); }

}  // namespace ui
