#include "ui/stay_above_owner.h"

#include <QApplication>
#include <QEvent>

namespace ui {
namespace {

// Watches the whole program's events: a press lands on whichever control of the owner was clicked.
class OwnerWatch final : public QObject {
 public:
  explicit OwnerWatch(QWidget& owned) : QObject(&owned), m_owned(owned) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::WindowActivate) return false;
    if (!m_owned.isVisible() || !m_owned.parentWidget() || !watched->isWidgetType()) return false;
    const QWidget* owner = m_owned.parentWidget()->window();
    const auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::WindowActivate ? widget == owner : widget->window() == owner) m_owned.raise();
    return false;
  }

 private:
  QWidget& m_owned;
};

}  // namespace

void stayAboveOwner(QWidget& owned) {
  if (owned.parentWidget()) new OwnerWatch(owned);
}

}  // namespace ui
