// The windows a window has opened and that are still open (its child registry): children register in their
// set-up and unregister when they close; the owner asks whether one is open, forwards a message to it by
// name, and closes them all when it closes itself. A child is known by its window name (objectName, the
// label its dialog base gives it), compared without regard to case.
//
// Any window class can carry it by inheriting it. Children are held weakly: one deleted without
// unregistering simply drops out. Safe while children unregister (or are deleted) during a send.
// GUI thread only.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "ui/method_call.h"

namespace ui {

class ChildRegistry {
 public:
  virtual ~ChildRegistry() = default;

  // The registry of the owner window, or nothing when the owner carries none.
  static ChildRegistry* of(QWidget* owner) { return dynamic_cast<ChildRegistry*>(owner); }

  // Appends the window unless this very window is registered already.
  void REGISTERCHILD(QWidget* child);
  // Removes the window's entry; nothing when it is not there.
  void UNREGISTERCHILD(QWidget* child);
  // TRUE when a registered window has that name (compared in upper case).
  bool GETCHILD(const QString& name) const;

  // Calls method(args...) on every registered window of that name (compared in upper case) that has it.
  template <class... Args>
  void SENDCHILD(const QString& name, const char* method, const Args&... args) {
    for (QWidget* child : childrenNamed(name)) callIfPresent(child, method, args...);
  }

  // Calls method() on every registered window that has it. Each child is looked up again by its name
  // (exactly as stored) before the call, so children that unregister meanwhile are neither skipped nor
  // called twice; of two children with one name the second is reached once the first has unregistered.
  void SENDTOCHILDREN(const char* method);

  // The registered windows still alive, in registration order.
  std::vector<QWidget*> registeredChildren() const;

 private:
  std::vector<QWidget*> childrenNamed(const QString& name) const;
  void prune();

  std::vector<QPointer<QWidget>> m_children;
};

}  // namespace ui
