// The text windows' tests: the demo catalogue with position 01.01.00010 in edit, the position window as
// their owner, and finding the windows' controls by name (control).
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include "common/tables/table_objects.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/find_control.h"
#include "tests/support_qt/text_owner_stub.h"

namespace testing_support {

class DemoPositionTest : public ::testing::Test {
 protected:
  DemoPositionTest() { editDemoPosition(context, t.dir.path() / "data/", "01.01.00010"); }
  ~DemoPositionTest() override { common::DATABASECLOSE(context.tables); }

  static bool enabled(QWidget& w, const char* name) { return control(w, name)->isEnabled(); }

  TestContext t;
  common::Context& context = t.context;
  TextOwnerStub owner;
};

}  // namespace testing_support
