// What the calculation windows (KALK_WND, ROH_WND, POSTREE_WND) need of the window that opens them, the
// position window. They read none of its controls: every value arrives as an argument of their SETUP
// (and of KALKUPDATE), and the current position is the current record of the context's H_Server and
// P_Server. They reach the owner only by method name, and only when the owner has the method:
//
//   REGISTERCHILD / UNREGISTERCHILD   the owner's child registry (ui::ChildRegistry, which every
//                                     ui::DialogWindow carries): KALK_WND and POSTREE_WND register while open
//   PSHKALKENABLE()                   KALK_WND has closed: the owner enables "eigene Kalkulation der Leistung"
//   BEZUGANAUS()                      KALK_WND switched the 1 % rule (RohBezug): the owner copies it into its own
//                                     box and evaluates again, then sends KALKUPDATE
//   LPOSANSLE(QString)                POSTREE_WND: show the position of this number (without points)
//   PSHKAPENABLE()                    POSTREE_WND has closed: the owner enables its chapter button
//
// The owner declares them as slots or Q_INVOKABLE. It refreshes an open own calculation by
// SENDCHILD("Kalk_wnd", "KALKUPDATE", minutes, material, base amount, raw-material share) (four QStrings).
// GUI thread only.
#pragma once

#include <QString>
#include <QWidget>

#include "ui/child_registry.h"
#include "ui/method_call.h"

namespace viewer::position_owner {

inline void REGISTERCHILD(QWidget* owner, QWidget* child) {
  if (auto* registry = ui::ChildRegistry::of(owner)) registry->REGISTERCHILD(child);
}

inline void UNREGISTERCHILD(QWidget* owner, QWidget* child) {
  if (auto* registry = ui::ChildRegistry::of(owner)) registry->UNREGISTERCHILD(child);
}

inline void PSHKALKENABLE(QWidget* owner) { ui::callIfPresent(owner, "PSHKALKENABLE"); }
inline void BEZUGANAUS(QWidget* owner) { ui::callIfPresent(owner, "BEZUGANAUS"); }
inline void LPOSANSLE(QWidget* owner, const QString& number) { ui::callIfPresent(owner, "LPOSANSLE", number); }
inline void PSHKAPENABLE(QWidget* owner) { ui::callIfPresent(owner, "PSHKAPENABLE"); }

}  // namespace viewer::position_owner
