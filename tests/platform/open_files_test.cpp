/*
 * Checks the search for programs that have a file open. A full path is matched against the files
 * other processes hold and against office lock files in the same folder; a bare name is matched by
 * name alone. A child process plays the other program and holds the file until it is released.
 */
#include "platform/open_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Bare names match in every process of the user, so each test program uses names of its own.
std::string ownName(const std::string& stem) { return stem + std::to_string(::getpid()) + ".CSV"; }

// Reduces a search to its process ids, so that two searches can be compared.
std::vector<long> holderIds(const platform::OpenFileSearch& search) {
  std::vector<long> ids;
  for (const auto& holder : search.holders) ids.push_back(holder.pid);
  return ids;
}

TEST(OpenFiles, FindsAnotherProcessHoldingTheFileButNotThisOne) {
  testing_support::TempDir dir;
  const std::string name = ownName("OFFEN");
  const fs::path file = dir / name;
  std::ofstream(file) << "a;b";
  std::ofstream(dir / "ANDERES.CSV") << "c";
  // This descriptor stays open until the end of the test, so the later searches also have to leave
  // this process out.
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
  // The reported path is canonical, so the expected one has to be resolved too, in case the
  // temporary folder lies behind a link.
  EXPECT_EQ(search.holders[0].file, fs::weakly_canonical(file));
  EXPECT_GE(search.processes, 1u);

  EXPECT_EQ(holderIds(platform::findOpenFile(name)), holderIds(search)) << "a bare name matches by name";
  EXPECT_TRUE(platform::findOpenFile("projekt.csv").holders.empty()) << "case counts";
  // This file exists in the same folder but nobody has it open, so sharing a folder is not a
  // match.
  EXPECT_TRUE(platform::findOpenFile(dir / "ANDERES.CSV").holders.empty());
  child.release();
  EXPECT_TRUE(platform::findOpenFile(file).holders.empty());
  ::close(own);
}

TEST(OpenFiles, OfficeLockFilesBesideTheFileCount) {
  testing_support::TempDir dir;
  const std::string name = ownName("ANGEBOT");
  std::ofstream(dir / name) << "a;b";
  std::ofstream(dir / (".~lock." + name + "#")) << ",Meier,host,01.01.2024 10:00,/home/meier;";
  std::ofstream(dir / ("~$" + name)) << "Meier";
  // No process holds the file here; both holders come from the lock files alone, which is why the
  // process id is 0.
  const auto search = platform::findOpenFile(dir / name);
  ASSERT_EQ(search.holders.size(), 2u);
  EXPECT_EQ(search.holders[0].program, "LibreOffice");
  EXPECT_EQ(search.holders[0].file, dir / (".~lock." + name + "#"));
  EXPECT_EQ(search.holders[1].program, "Microsoft Office");
  EXPECT_EQ(search.holders[0].pid, 0);
  EXPECT_TRUE(platform::findOpenFile(name).holders.empty()) << "without a folder no lock file is seen";
}

}  // namespace
