/*
 * Checks the readers of Linux system facts mostly against text the tests supply. Quoting rules run
 * on a string, while the fallback between two paths and the memory figures use small files in a
 * temporary folder. The kernel name, the call without a path and the address space size come from
 * the running machine.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/memory_status.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SystemInfo, OsReleaseValues) {
  // One line per form of quoting, one of them ending in CRLF. PRETTY shares its start with
  // PRETTY_NAME and ID is the tail of VERSION_ID, so a lookup that matched only part of a key
  // would return a wrong value; the absent ID must give an empty string.
  const std::string text =
      "# a comment\n"
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\r\n"
      "NAME=Debian\n"
      "VERSION_ID='12'\n"
      "VARIANT=\"Say \\\"hi\\\"\"\n"
      "PRETTY=no\n";
  const struct {
    const char* key;
    const char* value;
  } cases[] = {{"PRETTY_NAME", "Debian GNU/Linux 12 (bookworm)"},
               {"NAME", "Debian"},
               {"VERSION_ID", "12"},
               {"VARIANT", "Say \"hi\""},
               {"ID", ""}};
  for (const auto& c : cases) EXPECT_EQ(platform::osReleaseValue(text, c.key), c.value) << c.key;
}

TEST(SystemInfo, ReadsTheFirstOsReleaseThatExistsAndTheKernel) {
  testing_support::TempDir dir;
  std::ofstream(dir / "usr-lib") << "NAME=Fallback\n";
  EXPECT_EQ(platform::readOsRelease(dir / "fehlt", dir / "usr-lib"), "NAME=Fallback\n");
  EXPECT_EQ(platform::readOsRelease(dir / "fehlt", dir / "fehlt2"), "");
  EXPECT_EQ(platform::kernelInfo().sysname, "Linux");
}

TEST(SystemInfo, MemoryFiguresOfTheMachineAndTheProcess) {
  testing_support::TempDir dir;
  std::ofstream(dir / "meminfo") << "MemTotal:       16000000 kB\nMemFree: 1 kB\nMemAvailable:    8000000 kB\n"
                                    "CommitLimit:    20000000 kB\nCommitted_AS:    5000000 kB\n";
  const auto memory = platform::readMemoryStatus(dir / "meminfo");
  ASSERT_TRUE(memory);
  // The kB figures count 1024 bytes, so 20000000 kB becomes 20480000000 bytes.
  EXPECT_EQ(memory->commitLimitBytes, 20000000ull * 1024);
  EXPECT_EQ(memory->committedBytes, 5000000ull * 1024);

  std::ofstream(dir / "status") << "Name:\tQOR_VIEWER\nVmSize:\t  300000 kB\nVmRSS:\t   42000 kB\n";
  const auto process = platform::readProcessMemory(dir / "status");
  ASSERT_TRUE(process);
  EXPECT_EQ(process->residentBytes, 42000ull * 1024);
  EXPECT_EQ(process->virtualBytes, 300000ull * 1024);
  // A readable file without the VmSize and VmRSS lines yields no result instead of zeros.
  EXPECT_FALSE(platform::readProcessMemory(dir / "meminfo"));
  EXPECT_TRUE(platform::readProcessMemory());  // this process
  EXPECT_GT(platform::userAddressSpaceBytes(), 0u);
}

}  // namespace
