/*
 * Tests the registry an owner window keeps of its child windows: entering, leaving, finding by
 * name, and sending an operation to one name or to all. A Child enters itself in the owner while
 * it is built and writes the operations it receives to the log passed in. The tests then compare
 * that log to see who was called, with which arguments and in which order. Plain stands for a
 * window that answers none of the operations.
 */
#include "ui/child_registry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QVariant>

namespace {

class Owner : public QWidget, public ui::ChildRegistry {};

// A child window as the programs have them: it answers some operations and leaves its owner when closing.
class Child : public QWidget {
  Q_OBJECT

 public:
  // The name is set before registering, so the child already bears it when the owner takes it in.
  // The owner and the log are held as bare pointers and must outlive the calls.
  Child(Owner* owner, const QString& name, std::vector<QString>* log) : m_owner(owner), m_log(log) {
    setObjectName(name);
    owner->REGISTERCHILD(this);
  }
  bool leaveOnCancel = true;
  bool deleteOnCancel = false;

 public slots:
  // The order matters: after delete this no member may be touched, so logging and leaving the
  // owner come first.
  void PSHCANCEL() {
    m_log->push_back(objectName() + ":PSHCANCEL");
    if (leaveOnCancel) m_owner->UNREGISTERCHILD(this);
    if (deleteOnCancel) delete this;
  }
  void UPDATE() { m_log->push_back(objectName() + ":UPDATE"); }
  void TAG(bool on) { m_log->push_back(objectName() + ":TAG " + (on ? "TRUE" : "FALSE")); }
  void KALKUPDATE(double minutes, double material, double base, double share) {
    // The default number format drops trailing zeros, so 100.0 is logged as "100".
    m_log->push_back(QString("%1:KALKUPDATE %2 %3 %4 %5").arg(objectName()).arg(minutes).arg(material).arg(base).arg(share));
  }

 private:
  Owner* m_owner;
  std::vector<QString>* m_log;
};

// A child without the operations.
class Plain : public QWidget {
 public:
  explicit Plain(const QString& name) { setObjectName(name); }
};

TEST(ChildRegistry, KeepsEachWindowOnceAndFindsNamesWithoutRegardToCase) {
  Owner owner;
  std::vector<QString> log;
  Child info(&owner, "Info_wnd", &log);
  // The constructor has already registered this child, so the second call must leave the count at
  // 1.
  owner.REGISTERCHILD(&info);
  EXPECT_EQ(owner.registeredChildren().size(), 1u);
  EXPECT_TRUE(owner.GETCHILD("INFO_WND"));
  EXPECT_FALSE(owner.GETCHILD("Kalk_wnd"));
  Plain stranger("Roh_wnd");
  // This window was never registered; removing it must not disturb the one that is.
  owner.UNREGISTERCHILD(&stranger);
  EXPECT_EQ(owner.registeredChildren().size(), 1u);
  owner.UNREGISTERCHILD(&info);
  EXPECT_FALSE(owner.GETCHILD("Info_wnd"));
}

TEST(ChildRegistry, SendsToTheChildrenOfOneName) {
  Owner owner;
  std::vector<QString> log;
  Child kalk(&owner, "Kalk_wnd", &log);
  Child info(&owner, "Info_wnd", &log);
  Child verkn(&owner, "Verkn_wnd", &log);
  Plain roh("Roh_wnd");
  owner.REGISTERCHILD(&roh);
  owner.SENDCHILD("KALK_WND", "KALKUPDATE", 12.5, 30.25, 100.0, 1.5);
  owner.SENDCHILD("Info_wnd", "TAG", true);
  owner.SENDCHILD("Verkn_wnd", "UPDATE");
  owner.SENDCHILD("Roh_wnd", "UPDATE");  // has no such operation: nothing happens
  EXPECT_EQ(log, (std::vector<QString>{"Kalk_wnd:KALKUPDATE 12.5 30.25 100 1.5", "Info_wnd:TAG TRUE",
                                        "Verkn_wnd:UPDATE"}));
}

TEST(ChildRegistry, SendingToAllIsSafeWhileChildrenCloseThemselves) {
  Owner owner;
  std::vector<QString> log;
  // These children live on the heap because they delete themselves in PSHCANCEL; a local object
  // would be destroyed a second time at the end of the test.
  auto* info = new Child(&owner, "Info_wnd", &log);
  auto* kalk = new Child(&owner, "Kalk_wnd", &log);
  auto* verkn = new Child(&owner, "Verkn_wnd", &log);
  Plain roh("Roh_wnd");
  owner.REGISTERCHILD(&roh);
  kalk->deleteOnCancel = true;  // one is gone at once, without waiting for the event loop
  info->deleteOnCancel = true;
  verkn->deleteOnCancel = true;
  owner.SENDTOCHILDREN("PSHCANCEL");
  EXPECT_EQ(log, (std::vector<QString>{"Info_wnd:PSHCANCEL", "Kalk_wnd:PSHCANCEL", "Verkn_wnd:PSHCANCEL"}));
  EXPECT_EQ(owner.registeredChildren(), std::vector<QWidget*>{&roh});
}

TEST(ChildRegistry, TwoChildrenOfOneName) {
  Owner owner;
  std::vector<QString> log;
  Child first(&owner, "Kalk_wnd", &log);
  Child second(&owner, "Kalk_wnd", &log);
  owner.SENDCHILD("Kalk_wnd", "UPDATE");
  EXPECT_EQ(log.size(), 2u);

  // Each name is looked up again: the first answers twice while it stays registered.
  log.clear();
  first.leaveOnCancel = false;
  second.leaveOnCancel = false;
  owner.SENDTOCHILDREN("PSHCANCEL");
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(owner.registeredChildren().size(), 2u);

  // Once the first leaves on the call, the second is reached.
  first.leaveOnCancel = true;
  second.leaveOnCancel = true;
  owner.SENDTOCHILDREN("PSHCANCEL");
  EXPECT_TRUE(owner.registeredChildren().empty());
}

TEST(ChildRegistry, DeletedChildDropsOut) {
  Owner owner;
  std::vector<QString> log;
  auto* child = new Child(&owner, "Historie_wnd", &log);
  // Nothing calls UNREGISTERCHILD here: the registry has to drop the window on its deletion alone.
  delete child;
  EXPECT_FALSE(owner.GETCHILD("Historie_wnd"));
  owner.SENDTOCHILDREN("PSHCANCEL");
  EXPECT_TRUE(log.empty());
}

}  // namespace

#include "child_registry_test.moc"
