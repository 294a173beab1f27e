#include "platform/instance_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/memory_status.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::InstanceRegistry;
using testing_support::TempDir;

std::vector<std::string> captions(const InstanceRegistry& registry) {
  std::vector<std::string> result;
  for (const auto& instance : registry.running()) {
    EXPECT_EQ(instance.id, getpid());
    result.push_back(instance.caption);
  }
  return result;
}

TEST(InstanceRegistry, RunningProgramsSeeEachOtherUntilTheyEnd) {
  TempDir dir;
  const auto folder = dir / "runtime";
  InstanceRegistry viewer(folder);
  InstanceRegistry converter(folder);
  EXPECT_TRUE(captions(viewer).empty());  // no folder yet

  ASSERT_TRUE(viewer.publish(""));
  ASSERT_TRUE(converter.publish("QOR-Ravavezur * Version 24/04/13"));
  ASSERT_TRUE(viewer.publish("QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = /daten/"));
  EXPECT_EQ(captions(viewer), (std::vector<std::string>{"QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = /daten/",
                                                        "QOR-Ravavezur * Version 24/04/13"}));
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  converter.withdraw();
  EXPECT_EQ(captions(viewer).size(), 1u);
}

TEST(InstanceRegistry, LeftOverFilesOfEndedProgramsAreIgnoredAndRemoved) {
  TempDir dir;
  std::filesystem::create_directories(dir / "runtime");
  std::ofstream(dir / "runtime" / "instance-4711-1.lock") << "QOR-Viewer * Version 24/04/13";
  InstanceRegistry registry(dir / "runtime");
  EXPECT_TRUE(registry.running().empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "runtime" / "instance-4711-1.lock"));
}

TEST(InstanceRegistry, HandOverLeavesThePlaceToTheSuccessorOrTakesItBack) {
  TempDir dir;
  const auto folder = dir / "runtime";
  InstanceRegistry viewer(folder);
  viewer.publish("QOR-Viewer * Version 24/04/13");
  InstanceRegistry observer(folder);

  EXPECT_FALSE(viewer.handOver([&] {
    EXPECT_TRUE(captions(observer).empty()) << "the successor must not find the old program";
    return false;
  }));
  EXPECT_EQ(captions(observer), std::vector<std::string>{"QOR-Viewer * Version 24/04/13"}) << "start failed: back";

  EXPECT_TRUE(viewer.handOver([] { return true; }));
  EXPECT_TRUE(captions(observer).empty());
}

TEST(InstanceRegistry, DefaultFolderFollowsTheEnvironment) {
  const char* before = std::getenv("QOR_RUNTIME_DIR");
  const std::string saved = before ? before : "";
  setenv("QOR_RUNTIME_DIR", "/tmp/qor-test-runtime", 1);
  EXPECT_EQ(InstanceRegistry::defaultFolder(), "/tmp/qor-test-runtime");
  unsetenv("QOR_RUNTIME_DIR");
  EXPECT_FALSE(InstanceRegistry::defaultFolder().empty());
  if (before) setenv("QOR_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(MemoryStatus, FreePercentFromMeminfo) {
  TempDir dir;
  std::ofstream(dir / "meminfo") << "MemTotal:       1000000 kB\nMemFree:         100000 kB\n"
                                    "MemAvailable:    299999 kB\n";
  EXPECT_EQ(platform::freeMemoryPercent(dir / "meminfo"), 29);
  const auto status = platform::readMemoryStatus(dir / "meminfo");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->totalBytes, 1000000ull * 1024);
  std::ofstream(dir / "broken") << "MemTotal: 5 kB\n";
  EXPECT_EQ(platform::freeMemoryPercent(dir / "broken"), 100);
  EXPECT_EQ(platform::freeMemoryPercent(dir / "missing"), 100);
  EXPECT_GT(platform::freeMemoryPercent(), 0);
}

}  // namespace
