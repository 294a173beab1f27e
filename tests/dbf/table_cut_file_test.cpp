// An exclusive table writes its changed records through a mapping of the file. Another program that cuts
// the file under it (truncate, a copy over it) makes the next write fail with an I/O error, never a signal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

const dbf::Structure kPriceTable = {{"NR", 'C', 10, 0}, {"PREIS", 'N', 12, 2}};
constexpr uint32_t kPriceRecords = 2000;  // well beyond a page of the file

// Cuts the file to size bytes in a child process, as another program would.
void cutByAnotherProcess(const std::filesystem::path& path, off_t size) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(::truncate(path.c_str(), size) == 0 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TableCutFile, MappedWritesIntoATableCutByAnotherProgramFail) {
  struct Case {
    const char* what;
    off_t size;  // the cut, in bytes; record 1 begins at byte 97
    uint32_t changed;  // the record whose change is written after the cut
  };
  const Case cases[] = {
      {"cut to its header", 97, kPriceRecords},
      {"cut inside the last page mapped", 97 + 23 * 1500 + 5, 1501},
      {"emptied", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    const std::filesystem::path path = dir / "ELDANORM.DBF";
    ASSERT_OK(dbf::Table::create(path, kPriceTable, dbf::Driver::Cdx));
    auto table = dbf_test::openTable(path, dbf_test::exclusiveOptions());
    ASSERT_TRUE(table);
    for (uint32_t i = 1; i <= kPriceRecords; ++i) {
      ASSERT_OK(table->appendBlank());
      ASSERT_OK(table->putString("NR", std::to_string(i)));
    }
    ASSERT_OK(table->flush());
    // The changes of a first batch go through the mapping of the whole file.
    for (uint32_t recno : {1u, kPriceRecords / 2, kPriceRecords}) {
      ASSERT_OK(table->goTo(recno));
      ASSERT_OK(table->putNumber("PREIS", 1.5));
    }
    ASSERT_OK(table->flush());

    ASSERT_OK(table->goTo(c.changed));
    ASSERT_OK(table->putNumber("PREIS", 2.5));
    cutByAnotherProcess(path, c.size);
    const dbf::Status s = table->flush();
    EXPECT_EQ(s.kind(), dbf::StatusKind::IoError) << s.toString();
    EXPECT_EQ(s.osError(), EIO);
    EXPECT_FALSE(table->close()) << "the change that did not reach the file fails the close too";
  }
}

}  // namespace
