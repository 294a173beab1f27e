#include "platform/open_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

std::vector<long> holderIds(const platform::OpenFileSearch& search) {
  std::vector<long> ids;
  for (const auto& holder : search.holders) ids.push_back(holder.pid);
  return ids;
}

TEST(OpenFiles, FindsAnotherProcessHoldingTheFileButNotThisOne) {
  testing_support::TempDir dir;
  const fs::path file = dir / "PROJEKT.CSV";
  std::ofstream(file) << "a;b";
  std::ofstream(dir / "ANDERES.CSV") << "c";
  const int own = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(own, 0);
  EXPECT_TRUE(platform::findOpenFile(file).holders.empty()) << "this process does not count";

  testing_support::ChildProcess child([&] { return ::open(file.c_str(), O_RDONLY) >= 0; });
  ASSERT_TRUE(child.ready());
  const auto search = platform::findOpenFile(file);
  ASSERT_EQ(search.holders.size(), 1u);
  EXPECT_NE(search.holders[0].pid, 0);
  EXPECT_NE(search.holders[0].pid, static_cast<long>(::getpid()));
  EXPECT_FALSE(search.holders[0].program.empty());
  EXPECT_EQ(search.holders[0].file, fs::weakly_canonical(file));
  EXPECT_GE(search.processes, 1u);

  EXPECT_EQ(holderIds(platform::findOpenFile("PROJEKT.CSV")), holderIds(search)) << "a bare name matches by name";
  EXPECT_TRUE(platform::findOpenFile("projekt.csv").holders.empty()) << "case counts";
  EXPECT_TRUE(platform::findOpenFile(dir / "ANDERES.CSV").holders.empty());
  child.release();
  EXPECT_TRUE(platform::findOpenFile(file).holders.empty());
  ::close(own);
}

TEST(OpenFiles, OfficeLockFilesBesideTheFileCount) {
  testing_support::TempDir dir;
  std::ofstream(dir / "PROJEKT.CSV") << "a;b";
  std::ofstream(dir / ".~lock.PROJEKT.CSV#") << ",Meier,host,01.01.2024 10:00,/home/meier;";
  std::ofstream(dir / "~$PROJEKT.CSV") << "Meier";
  const auto search = platform::findOpenFile(dir / "PROJEKT.CSV");
  ASSERT_EQ(search.holders.size(), 2u);
  EXPECT_EQ(search.holders[0].program, "LibreOffice");
  EXPECT_EQ(search.holders[0].file, dir / ".~lock.PROJEKT.CSV#");
  EXPECT_EQ(search.holders[1].program, "Microsoft Office");
  EXPECT_EQ(search.holders[0].pid, 0);
  EXPECT_TRUE(platform::findOpenFile("PROJEKT.CSV").holders.empty()) << "without a folder no lock file is seen";
}

}  // namespace
