/*
 * Checks how FileHandle creates, opens and writes files: what it does with symbolic links in a
 * shared folder, which permissions survive a replacement, and how mapped writes behave. After most
 * writes the file is read again by its path while the handle is still open, so the tests see what
 * another reader would see. Mapped writes are mixed with appends, cuts and a move of the handle,
 * since each of these can leave a mapping out of step with the file.
 */
#include "platform/file_handle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fileText;
using testing_support::writeFileText;

// A shared folder with a file of the user outside it and links planted in it by someone else.
struct PlantedLinks {
  // Must stay the first member: shared and own are built from it, and members are initialised in
  // order of declaration.
  testing_support::TempDir dir;
  fs::path shared = dir / "Projekt";
  fs::path own = dir / "home" / ".profile";
  PlantedLinks() {
    writeFileText(own, "eigene Zeilen\n");
    fs::create_directories(shared);
    fs::create_symlink(own, shared / "P1.TXT");
    // This link points to nothing. Writing through it would create home/neu, so the tests check
    // that this file does not appear.
    fs::create_symlink(dir / "home" / "neu", shared / "P2.TXT");
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(shared), fs::directory_iterator()));
  }
};

TEST(FileHandle, CreateReplacesAPlantedLinkAndNeverWritesThroughIt) {
  for (const char* name : {"P1.TXT", "P2.TXT"}) {
    SCOPED_TRACE(name);
    PlantedLinks t;
    platform::FileHandle file;
    ASSERT_TRUE(file.create(t.shared / name, false));
    ASSERT_TRUE(file.writeAt(0, "rm -rf ~\n"));
    file.close();
    EXPECT_EQ(fileText(t.own), "eigene Zeilen\n");
    EXPECT_FALSE(fs::exists(t.dir / "home" / "neu"));
    // symlink_status looks at the name itself; a plain status would follow a link and report its
    // target as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(t.shared / name)));
    EXPECT_EQ(fileText(t.shared / name), "rm -rf ~\n");
    EXPECT_EQ(t.entries(), 2u) << "no temporary file is left";
  }
}

TEST(FileHandle, LinksAreRefusedWhereAFileIsOpenedOrMadeExclusively) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*act)(platform::FileHandle&, const fs::path&);
    int error;
  };
  const Case cases[] = {
      {"open for writing", [](platform::FileHandle& f, const fs::path& p) { return f.open(p, platform::FileAccess::ReadWrite); }, ELOOP},
      {"open for reading", [](platform::FileHandle& f, const fs::path& p) { return f.open(p, platform::FileAccess::ReadOnly); }, ELOOP},
      {"create exclusively", [](platform::FileHandle& f, const fs::path& p) { return f.create(p, true); }, EEXIST},
  };
  for (const Case& c : cases) {
    for (const char* name : {"P1.TXT", "P2.TXT"}) {
      SCOPED_TRACE(std::string(c.what) + " " + name);
      PlantedLinks t;
      platform::FileHandle file;
      EXPECT_FALSE(c.act(file, t.shared / name));
      // Opening reports the link itself (ELOOP), while exclusive creation reports that the name is
      // taken (EEXIST), even where the link points to nothing.
      EXPECT_EQ(file.error(), c.error);
      EXPECT_EQ(fileText(t.own), "eigene Zeilen\n");
      EXPECT_FALSE(fs::exists(t.dir / "home" / "neu"));
      EXPECT_TRUE(fs::is_symlink(t.shared / name));
    }
  }
  PlantedLinks t;
  platform::FileHandle file;
  // Uses P1.TXT because its target exists; P2.TXT would have nothing to open.
  EXPECT_TRUE(file.open(t.shared / "P1.TXT", platform::FileAccess::ReadOnly, true)) << "a read may follow when asked";
}

TEST(FileHandle, CreateKeepsTheReadAndWritePermissionsOfTheFileItReplaces) {
  testing_support::TempDir dir;
  writeFileText(dir / "A.TXT", "alt");
  fs::permissions(dir / "A.TXT", fs::perms(04740));
  platform::FileHandle file;
  ASSERT_TRUE(file.create(dir / "A.TXT", false));
  // From 04740 the set-user-ID bit and the owner's execute bit are dropped, so 7 becomes 6 and the
  // group keeps its 4.
  EXPECT_EQ(fs::status(dir / "A.TXT").permissions(), fs::perms(0640));
  EXPECT_EQ(file.size(), 0);
}

TEST(FileHandle, MappedWritesReachTheFileAtOnceAndFollowItsSize) {
  testing_support::TempDir dir;
  const auto path = dir / "table.bin";
  writeFileText(path, "0123456789");
  platform::FileHandle file;
  ASSERT_TRUE(file.open(path, platform::FileAccess::ReadWrite));
  ASSERT_TRUE(file.writeMapped(2, "ab"));
  EXPECT_EQ(fileText(path), "01ab456789") << "another reader sees the mapped write before any close";
  ASSERT_TRUE(file.writeMapped(3, "XY"));
  EXPECT_EQ(fileText(path), "01aXY56789");
  // Bytes beyond the end of the file are written as writeAt writes them; the grown file is mapped again.
  ASSERT_TRUE(file.writeMapped(9, "yz"));
  // Offset 9 was the last byte: y replaces the 9 there and z extends the file to 11 bytes.
  EXPECT_EQ(fileText(path), "01aXY5678yz");
  ASSERT_TRUE(file.writeAt(11, std::string(10000, '-')));
  ASSERT_TRUE(file.writeMapped(10005, "mid"));
  // The file now has 11 + 10000 bytes, so offset 10005 lies inside it. The seven bytes from 10003
  // show two dashes on either side of the word.
  EXPECT_EQ(fileText(path).substr(10003, 7), "--mid--");
  // A cut below the mapping drops it; writes after the cut still land where they belong.
  ASSERT_TRUE(file.truncate(6));
  ASSERT_TRUE(file.writeMapped(4, "Qrs"));
  // The cut left 01aXY5; from offset 4 the write replaces Y5 and adds one byte, making 7.
  EXPECT_EQ(fileText(path), "01aXQrs");
  file.close();
  EXPECT_EQ(fileText(path), "01aXQrs");

  platform::FileHandle readOnly;
  ASSERT_TRUE(readOnly.open(path, platform::FileAccess::ReadOnly));
  EXPECT_FALSE(readOnly.writeMapped(0, "!")) << "a read-only handle refuses, as writeAt does";
  EXPECT_EQ(fileText(path), "01aXQrs");
}

TEST(FileHandle, MappedWritesIntoAFileAnotherProgramCutFailWithoutASignal) {
  testing_support::TempDir dir;
  const auto path = dir / "table.bin";
  // Three blocks of 4096 bytes, so that with pages of that size the cut to 10 bytes removes whole
  // pages from under the mapping. Touching such a page normally raises SIGBUS, which would end the
  // program.
  writeFileText(path, std::string(3 * 4096, 'x'));
  platform::FileHandle file;
  ASSERT_TRUE(file.open(path, platform::FileAccess::ReadWrite));
  ASSERT_TRUE(file.writeMapped(100, "a"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves with _exit so that it runs no destructors; a normal return would let its copy
  // of the test go on and clean up the shared folder.
  if (child == 0) _exit(::truncate(path.c_str(), 10) == 0 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  EXPECT_FALSE(file.writeMapped(8192, "b")) << "a page the file no longer has";
  EXPECT_EQ(file.error(), EIO);
  // The a written at offset 100 went with the cut, so only the ten leading x remain.
  EXPECT_EQ(fileText(path), std::string(10, 'x'));
  ASSERT_TRUE(file.writeMapped(2, "c")) << "later writes go as writeAt writes them";
  EXPECT_EQ(fileText(path), "xxcxxxxxxx");
  // Appends past a mapping are written as writeAt writes them, and land where they belong.
  const auto grown = dir / "grown.bin";
  writeFileText(grown, "0123");
  platform::FileHandle appender;
  ASSERT_TRUE(appender.open(grown, platform::FileAccess::ReadWrite));
  std::string expected = "0123";
  for (int i = 0; i < 200; ++i) {
    const std::string record = "r" + std::to_string(i % 10);
    // The offset is the current end of the file, so each round appends two bytes. The write to
    // byte 0 that follows must hit the same file after every growth; 200 rounds end at 404 bytes.
    ASSERT_TRUE(appender.writeMapped(expected.size(), record));
    ASSERT_TRUE(appender.writeMapped(0, std::to_string(i % 10)));
    expected += record;
    expected[0] = static_cast<char>('0' + i % 10);
  }
  EXPECT_EQ(fileText(grown), expected);
}

TEST(FileHandle, AMovedHandleKeepsWritingIntoItsFile) {
  testing_support::TempDir dir;
  const auto path = dir / "table.bin";
  writeFileText(path, "abcdef");
  platform::FileHandle first;
  ASSERT_TRUE(first.open(path, platform::FileAccess::ReadWrite));
  ASSERT_TRUE(first.writeMapped(0, "A"));
  platform::FileHandle second = std::move(first);
  // The first write has already set up the handle's state, so the move must carry that over as
  // well as the open file.
  ASSERT_TRUE(second.writeMapped(1, "B"));
  EXPECT_EQ(fileText(path), "ABcdef");
}

}  // namespace
