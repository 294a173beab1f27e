/*
 * Checks which drive types are refused and how they are described, first from bare type numbers
 * and then through DRIVETEST on real folders.
 */
#include "common/files/drive_check.h"

#include <gtest/gtest.h>

#include "platform/drive_type.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DriveCheck, RefusesCdAndUnknownStorage) {
  struct Case {
    int type;
    bool refused;
    const char* kind;
  } cases[] = {
      {0, true, "unbestimmbares Laufwerk"},
      {1, true, "unbestimmbares Laufwerk, keine Rootangabe"},
      {2, false, "entfernbares Laufwerk"},
      {3, false, "Festplatte"},
      {4, false, "Netzwerkspeicher"},
      {5, true, "CD/DVD-ROM"},
      {6, false, "Ramdisk"},
      {7, true, "noch nicht definierter Datenspeicher"},
  };
  for (const Case& c : cases) {
    const auto verdict = common::driveVerdict(c.type);
    EXPECT_EQ(verdict.refused, c.refused) << c.type;
    EXPECT_EQ(verdict.kind, c.kind) << c.type;
  }
}

TEST(DriveCheck, ChecksTheFolderItIsGiven) {
  testing_support::TempDir dir;
  EXPECT_FALSE(common::DRIVETEST(dir.path()).refused);
  // A missing folder gets the description of type 1, which the table lists as refused. For the
  // existing folder only the acceptance is checked, since its type depends on the machine.
  EXPECT_EQ(common::DRIVETEST(dir / "missing").kind, "unbestimmbares Laufwerk, keine Rootangabe");
}

}  // namespace
