// A few kills of the full data-service import at a modest size; the stress program kills more.
#include "tests/common/dataservice/import/killed_service_import.h"

#include <gmock/gmock.h>

namespace dataservice_test {
namespace {

TEST_F(KilledServiceImport, EveryTableIsOldOrNewAfterTheNextStartsRecovery) {
  writeLargePages(150);
  int recovered = 0;
  EXPECT_THAT(killRuns(4, recovered), ::testing::IsEmpty());
}

}  // namespace
}  // namespace dataservice_test
