#include "ui/event_loop_waiter.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ui {

bool isUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
      return true;
    case QEvent::Close:
      return event.spontaneous();
    default:
      return false;
  }
}

namespace {

// Longest sleep between two looks at the clock, so an injected clock is read often enough.
constexpr int kSliceMs = 100;

// The widget an event is aimed at: the receiver itself, or the widget an action or shortcut belongs to.
QWidget* targetWidget(QObject* receiver) {
  if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget;
  if (auto* shortcut = qobject_cast<QShortcut*>(receiver)) return qobject_cast<QWidget*>(shortcut->parent());
  if (receiver && qobject_cast<QAction*>(receiver)) return qobject_cast<QWidget*>(receiver->parent());
  return nullptr;
}

class InputBlocker final : public QObject {
 public:
  InputBlocker() { qApp->installEventFilter(this); }
  ~InputBlocker() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!isUserInput(*event)) return false;
    QWidget* target = targetWidget(receiver);
    // Events on platform windows reach their widgets next, where they are judged.
    if (!target && receiver && receiver->isWindowType()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && target && (target == modal || modal->isAncestorOf(target))) return false;
    return true;
  }
};

}  // namespace

EventLoopWaiter::EventLoopWaiter(const common::Clock& clock) : m_clock(clock) {}
EventLoopWaiter::EventLoopWaiter() : m_clock(m_steady) {}

std::uint32_t EventLoopWaiter::wait(std::uint32_t seconds) {
  if (seconds == 0) return seconds;
  InputBlocker blocker;
  const double end = m_clock.now() + seconds;
  QEventLoop loop;
  QTimer slice;
  slice.setSingleShot(true);
  QObject::connect(&slice, &QTimer::timeout, &loop, &QEventLoop::quit);
  for (double left = end - m_clock.now(); left > 0; left = end - m_clock.now()) {
    slice.start(std::clamp(static_cast<int>(std::ceil(left * 1000)), 1, kSliceMs));
    loop.exec();
  }
  return seconds;
}

}  // namespace ui
