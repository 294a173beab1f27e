/*
 * Checks how running programs announce themselves to each other through files in a shared runtime
 * folder. A registry publishes a caption, lists the running instances, and gives up its place by
 * withdraw() or handOver(). The registries here live in one test process, so they share its
 * process id and are told apart by caption and order. Further tests cover folders and links made
 * by someone else, and the reading of free memory.
 */
#include "platform/instance_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/memory_status.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::InstanceRegistry;
using testing_support::TempDir;

// The id check holds because each registry that publishes belongs to this process.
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
  // Publishing again replaces the caption and keeps the place in the list: viewer still comes
  // before converter, because its empty first caption already took the first place.
  ASSERT_TRUE(viewer.publish("QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = /daten/"));
  EXPECT_EQ(captions(viewer), (std::vector<std::string>{"QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = /daten/",
                                                        "QOR-Ravavezur * Version 24/04/13"}));
  // The mask covers the set-id and sticky bits too, so the folder has to be exactly 0700.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  converter.withdraw();
  EXPECT_EQ(captions(viewer).size(), 1u);
}

TEST(InstanceRegistry, LeftOverFilesOfEndedProgramsAreIgnoredAndRemoved) {
  TempDir dir;
  std::filesystem::create_directories(dir / "runtime");
  // The stream closes at the end of the statement, so nothing holds the file when running() looks
  // at it.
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

  // handOver() takes the entry away before it calls the function and puts it back if that returns
  // false. The observer inside the function sees this middle state.
  EXPECT_FALSE(viewer.handOver([&] {
    EXPECT_TRUE(captions(observer).empty()) << "the successor must not find the old program";
    return false;
  }));
  EXPECT_EQ(captions(observer), std::vector<std::string>{"QOR-Viewer * Version 24/04/13"}) << "start failed: back";

  EXPECT_TRUE(viewer.handOver([] { return true; }));
  EXPECT_TRUE(captions(observer).empty());
}

// The fallback folder lies in the shared temp folder, where another user may have made it or a link first.
TEST(InstanceRegistry, AFolderThatIsNotTheUsersOwnIsNotUsed) {
  enum class Plant { LinkToOwnFolder, ForeignFolder };
  for (const Plant plant : {Plant::LinkToOwnFolder, Plant::ForeignFolder}) {
    SCOPED_TRACE(static_cast<int>(plant));
    TempDir dir;
    const auto folder = dir / "qor-runtime-1000";
    if (plant == Plant::LinkToOwnFolder) {
      // The link leads to a folder the user does own, so following it and checking the owner of
      // the target would not be enough.
      std::filesystem::create_directories(dir / "home");
      std::filesystem::create_directory_symlink(dir / "home", folder);
    } else {
      // Without superuser rights this round is skipped and only the link is tested.
      if (geteuid() != 0) continue;  // only the superuser can give a folder to someone else
      std::filesystem::create_directories(folder);
      ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
      std::filesystem::permissions(folder, std::filesystem::perms(0777));
    }
    InstanceRegistry viewer(folder);
    EXPECT_FALSE(viewer.publish("QOR-Viewer * Version 24/04/13"));
    EXPECT_TRUE(viewer.running().empty());
    // is_empty follows the link, so in the first round this looks into the home folder behind it.
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing was written into it";
  }
}

TEST(InstanceRegistry, AStagingLinkIsNeverWrittenThrough) {
  TempDir dir;
  const auto folder = dir / "runtime";
  std::filesystem::create_directories(folder);
  std::ofstream(dir / ".bashrc") << "eigene Zeilen";
  char number[16];
  // The test does not know which number the next publish will use, so it occupies a whole range: n
  // = 7 gives a name ending in -000007.new.
  for (int n = 1; n <= 1000; ++n) {
    std::snprintf(number, sizeof number, "%06d", n);
    std::filesystem::create_symlink(dir / ".bashrc", folder / ("instance-" + std::to_string(getpid()) + "-" + number + ".new"));
  }
  InstanceRegistry viewer(folder);
  EXPECT_FALSE(viewer.publish("echo Hallo"));
  std::ifstream in(dir / ".bashrc");
  // The link's target has to keep its text, even though publish() met links at its staging names.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "eigene Zeilen");
}

TEST(InstanceRegistry, DefaultFolderFollowsTheEnvironment) {
  const char* before = std::getenv("QOR_RUNTIME_DIR");
  // The value is copied because setenv and unsetenv may invalidate the pointer that getenv
  // returned.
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
  // 299999 of 1000000 is 29.9999 percent, cut down to 29 and not rounded. MemAvailable counts
  // here; MemFree would give 10.
  EXPECT_EQ(platform::freeMemoryPercent(dir / "meminfo"), 29);
  const auto status = platform::readMemoryStatus(dir / "meminfo");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->totalBytes, 1000000ull * 1024);
  std::ofstream(dir / "broken") << "MemTotal: 5 kB\n";
  // Without a MemAvailable line, or without the file, the answer is 100, so callers see plenty of
  // memory and not none.
  EXPECT_EQ(platform::freeMemoryPercent(dir / "broken"), 100);
  EXPECT_EQ(platform::freeMemoryPercent(dir / "missing"), 100);
  EXPECT_GT(platform::freeMemoryPercent(), 0);
}

}  // namespace
