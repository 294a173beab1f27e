// The reports of a generation run: asked and logged alike whether the questions wait for the user or not,
// and the walk's reads given up while a question waits, so that another program can change a key then.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/export/run/generation_log.h"
#include "common/progress.h"
#include "dbf/index_files.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Answers No; while a question waits another process gives record 1 a new key (which needs the index's
// exclusive lock; it waits for it at most the lock patience).
class KeyChangingPrompter final : public common::Prompter {
 public:
  KeyChangingPrompter(bool waits, const fs::path& table, const fs::path& index)
      : m_waits(waits), m_table(table), m_index(index) {}
  void message(common::MessageKind, const std::string&, const std::string&) override {}
  // The question is noted first, so both modes leave the same list. Without a waiting user it
  // answers at once and starts no other process.
  bool question(const std::string& caption, const std::string& text) override {
    questions.push_back(caption + "|" + text);
    if (!m_waits) return false;
    testing_support::ChildProcess other([&] {
      auto table = dbf_test::openTable(m_table);
      std::unique_ptr<dbf::IndexFile> index;
      if (!table || !dbf::openIndexFile(m_index, *table, index)) return false;
      // The index has to be attached before the key is written, so that the change goes into the
      // index as well and needs its lock.
      table->addOrder(std::move(index));
      dbf::Status s = table->goTo(1);
      if (s) s = table->lockRecord();
      // The number of questions so far makes each key new: 99.99.0001 at the first question,
      // 99.99.0002 at the second. Writing the same key twice would not have to touch the index.
      if (s) s = table->putString("LPOSNR", "99.99.000" + std::to_string(questions.size()));
      if (s) s = table->unlock();
      return s.isOk();
    });
    // True only if the other process got its lock and stored the key while this question was still
    // open.
    changedDuringQuestions.push_back(other.ready());
    return false;
  }
  common::Answer questionYesNoCancel(const std::string&, const std::string&) override { return common::Answer::No; }
  std::optional<fs::path> chooseFile(const std::string&, const std::string&, const fs::path&, bool) override {
    return std::nullopt;
  }
  std::optional<fs::path> chooseFolder(const std::string&, const fs::path&) override { return std::nullopt; }
  bool waitsForUser() const override { return m_waits; }

  std::vector<std::string> questions;
  std::vector<bool> changedDuringQuestions;

 private:
  bool m_waits;
  fs::path m_table, m_index;
};

// Read in binary, so that the line ends are compared exactly as written.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GenerationLog, FindingsAreAskedAndLoggedAlikeAndTheReadsGivenUpWhileAQuestionWaits) {
  testing_support::TempDir dir;
  const fs::path tablePath = dir / "QOR.DBF", indexPath = dir / "INPOS.CDX";
  ASSERT_OK(dbf::Table::create(tablePath, {{"LPOSNR", 'C', 14, 0}}, dbf::Driver::Cdx));
  {
    // The block closes this table before the runs below open the file again. The record must
    // exist, because the other process goes to record 1, and it is filled before the index is
    // built over it.
    auto table = dbf_test::openTable(tablePath);
    ASSERT_TRUE(table);
    ASSERT_OK(table->appendBlank());
    ASSERT_OK(table->putString("LPOSNR", "01.01.0010"));
    ASSERT_OK(dbf::createIndexFile(indexPath, "LPOSNR", *table, {}));
  }
  const std::vector<common::exports::Finding> findings = {{"Fehler im E_Server-Bauzeiten", "eins\r\n"},
                                                          {"Fehler Artikelsatz A", "zwei\r\n"}};
  for (const bool waits : {false, true}) {
    SCOPED_TRACE(waits ? "waits for the user" : "answers at once");
    KeyChangingPrompter prompter(waits, tablePath, indexPath);
    common::NullProgress progress;
    common::Context context(prompter, progress);
    const fs::path folder = dir / (waits ? "waits" : "at_once");
    fs::create_directories(folder);
    auto table = dbf_test::openTable(tablePath);
    std::unique_ptr<dbf::IndexFile> index;
    ASSERT_TRUE(table && dbf::openIndexFile(indexPath, *table, index));
    // The index is made the table's active order, so the reads held below involve the index file
    // that the other process wants to lock.
    ASSERT_OK(table->setOrder(table->addOrder(std::move(index))));

    // Holds the reads for the whole run, as the walk does. The log is given a pointer to them and
    // must release them around each question; otherwise the other process would wait in vain for
    // the lock.
    common::ScopedReads reads({table.get()});
    common::exports::GenerationLog log(prompter, context);
    ASSERT_TRUE(log.create(folder));
    log.setReads(&reads);
    log.SCHREIBPROTOKOLL(findings);
    // Takes the pointer back before the log is closed, so nothing refers to the reads any longer.
    log.setReads(nullptr);
    ASSERT_TRUE(log.close());

    // Added to the text of the question only. The log keeps the bare texts, without titles.
    const std::string ask = "\r\nDie Daten sind unvollständig \r\n\r\nSoll die Generierung der Daten abgebrochen werden ?";
    EXPECT_EQ(prompter.questions, (std::vector<std::string>{"Fehler im E_Server-Bauzeiten|eins\r\n" + ask,
                                                            "Fehler Artikelsatz A|zwei\r\n" + ask}));
    EXPECT_EQ(fileText(folder / common::exports::kLogFileName), "eins\r\nzwei\r\n");
    // The question is whether to abort, so the prompter's No lets the run go on and the second
    // finding is asked too.
    EXPECT_FALSE(context.cancel);
    // Checked for the waiting run alone, since the list stays empty in the other.
    if (waits) EXPECT_EQ(prompter.changedDuringQuestions, (std::vector<bool>{true, true}));
  }
}

}  // namespace
