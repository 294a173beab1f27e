// The main window set up on the demo catalogue with the calculation, wage, surcharge and bill of material
// switched on, for the tests of its pane, tree, list, entry field and CSV.
#pragma once

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "basic/main_window/kap_wnd.h"
#include "common/domain/raw_materials.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/basic/basic_fixture.h"
#include "tests/support/recording_launcher.h"

namespace basic_test {

struct KapView : BasicTest {
  KapView() {
    context.folders.data = data.string() + "/";
    context.folders.temp = temp.string() + "/";
    context.setLauncher(launcher);
    setting("Kalk", "TRUE");
    setting("Lohn", "45,74");
    setting("MatZu", "20");
    setting("Stueckl", "TRUE");
    common::HOLE_ROSTOFFE(context, true);
    w = std::make_unique<basic::KAP_WND>(nullptr, context, [] { return false; }, startTime);
    EXPECT_TRUE(w->SETUP());
  }
  ~KapView() override {
    context.switches.closeWithoutQuestion = true;
    w->done(2);
  }
  template <class T>
  T* child(const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void show(const std::string& number) {
    ASSERT_TRUE(common::seekKey(context.tables.H_Server.get(), number)) << number;
    w->UPDATE();
  }
  QTreeWidgetItem* item(const char* textStart) {
    auto* tree = child<QTreeWidget>("TREEVIEW1");
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      if ((*it)->text(0).startsWith(QString::fromUtf8(textStart))) return *it;
    }
    ADD_FAILURE() << textStart;
    return nullptr;
  }
  // Chooses the tree item whose text begins so.
  void choose(const char* textStart) { child<QTreeWidget>("TREEVIEW1")->setCurrentItem(item(textStart)); }
  std::string pane() { return child<QPlainTextEdit>("MLE1")->toPlainText().toStdString(); }
  // The number the pane begins with.
  std::string shown() { return pane().substr(0, pane().find(' ')); }
  std::string current() { return common::rtrim(common::fieldText(*context.tables.H_Server, "LPOSNR")); }

  testing_support::RecordingLauncher launcher;
  std::unique_ptr<basic::KAP_WND> w;
};

}  // namespace basic_test
