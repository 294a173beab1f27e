#include "common/catalog/index_run_marker.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/common/catalog/catalog_fixture.h"

namespace {

using namespace common::catalog;
using namespace catalog_test;

class IndexRunMarkerTest : public CatalogTest {
 protected:
  bool markerThere() const { return fs::exists(data() / kIndexRunMarker); }
};

// Two programs run imports on one data folder: the marker goes with the last re-index only.
TEST_F(IndexRunMarkerTest, StaysUntilTheLastLiveRunHasReindexed) {
  IndexRunMarker first, second;
  int error = 0;
  ASSERT_TRUE(first.begin(data(), error));
  ASSERT_TRUE(second.begin(data(), error));
  EXPECT_TRUE(markerThere());
  first.reindexed();
  EXPECT_TRUE(markerThere()) << "the second run is still under way";
  second.reindexed();
  EXPECT_FALSE(markerThere());
  // One more run takes it up afresh.
  IndexRunMarker third;
  ASSERT_TRUE(third.begin(data(), error));
  EXPECT_TRUE(markerThere());
}

TEST_F(IndexRunMarkerTest, AMarkerThatCannotBeMadeIsAFailure) {
  fs::create_directories(data() / kIndexRunMarker);
  IndexRunMarker run;
  int error = 0;
  EXPECT_FALSE(run.begin(data(), error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_FALSE(run.begun());
  const fs::path missing = data() / "fehlt";
  EXPECT_FALSE(run.begin(missing, error));
  EXPECT_EQ(error, ENOENT);
}

}  // namespace
