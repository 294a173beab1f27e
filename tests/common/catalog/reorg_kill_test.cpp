// A reorganisation ended by SIGKILL at any point leaves the table whole under its name, and what the run
// left behind is kept, never erased.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <regex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "common/catalog/reorg.h"
#include "common/catalog/reorg_leftovers.h"
#include "common/catalog/structures.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/table_builder.h"

namespace {

using namespace common::catalog;
using namespace catalog_test;

constexpr int kRecords = 3000;

// Ends the process with SIGKILL at its n-th start or position call (0: never).
class KillingProgress final : public common::Progress {
 public:
  explicit KillingProgress(long killAt) : m_killAt(killAt) {}
  void start(long, const std::string&) override { count(); }
  void setPosition(long) override { count(); }
  void setText(const std::string&) override {}
  bool cancelled() const override { return false; }
  void finish() override {}

 private:
  void count() {
    if (++m_calls == m_killAt) raise(SIGKILL);
  }
  long m_killAt;
  long m_calls = 0;
};

class ReorgKill : public CatalogTest {
 protected:
  fs::path qor() const { return data() / "QOR.DBF"; }

  // An older-edition QOR (without METAVTNR) with a memo on every third record and every 100th deleted.
  void writeOldQor() {
    fs::remove(qor());
    fs::remove(data() / "QOR.FPT");
    std::vector<Row> rows;
    for (int i = 1; i <= kRecords; ++i) {
      Row row;
      row.fields.push_back({"LPOSNR", "P" + std::to_string(i)});
      if (i % 3 == 0) row.fields.push_back({"KNOTIZ", "Notiz " + std::to_string(i)});
      row.deleted = i % 100 == 0;
      rows.push_back(row);
    }
    writeTable(qor(), without(DBSTRUC_QOR(), "METAVTNR"), rows);
  }

  // The visible records' positions and memos, as the user sees the table.
  static std::vector<std::string> visible(const fs::path& table) {
    std::vector<std::string> rows;
    const std::vector<std::string> numbers = column(table, "LPOSNR");
    const std::vector<std::string> notes = column(table, "KNOTIZ");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const int n = std::stoi(numbers[i].substr(1));
      if (n % 100 != 0) rows.push_back(numbers[i] + "|" + notes[i]);
    }
    return rows;
  }

  // Runs REORG in a child that is killed at its killAt-th progress call or after delay, whichever comes
  // first; returns whether the child was killed.
  bool reorganiseInChild(long killAt, std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child == 0) {
      testing_support::RecordingPrompter childPrompter;
      KillingProgress childProgress(killAt);
      common::Context childContext(childPrompter, childProgress);
      childContext.folders = context.folders;
      _exit(REORG(childPrompter, childContext, settings, "QOR") ? 0 : 1);
    }
    if (delay.count() > 0) {
      std::this_thread::sleep_for(delay);
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status);
  }
};

TEST_F(ReorgKill, TheTableSurvivesAKillAtEveryStage) {
  writeOldQor();
  const std::vector<std::string> expected = visible(qor());
  ASSERT_EQ(expected.size(), kRecords - kRecords / 100);

  // Progress calls: 1 the wait box, 2 to 13 the copied slices (2970 records, 256 a slice), then the check
  // and the swap.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(reorganiseInChild(0, {}));
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(visible(qor()), expected);
  writeOldQor();

  std::vector<std::pair<long, std::chrono::microseconds>> rounds = {{1, {}}, {2, {}}, {7, {}}, {13, {}}};
  for (int i = 1; i <= 6; ++i) rounds.push_back({0, whole * i / 7});
  for (const auto& [killAt, delay] : rounds) {
    SCOPED_TRACE("kill at call " + std::to_string(killAt) + ", after " + std::to_string(delay.count()) + " us");
    reorganiseInChild(killAt, delay);
    // The start-up deals with what the run left before any table is opened.
    tidyReorganisationLeftovers(data());
    EXPECT_EQ(visible(qor()), expected);
    for (const std::string& name : entriesOf(data())) {
      EXPECT_TRUE(std::regex_match(name, std::regex(R"(QOR\.(DBF|FPT)|TEMP_\d{8}_\d{6}(_\d+)?\.(DBF|FPT)|REORG_\d{8}_\d{6}(_\d+)?)")))
          << name;
    }
  }

  // The next run finds nothing in its way and loses nothing.
  ASSERT_TRUE(REORG(prompter, context, settings, "QOR"));
  EXPECT_EQ(visible(qor()), expected);
  EXPECT_EQ(structureOf(qor()), DBSTRUC_QOR());
}

TEST_F(ReorgKill, AWorkFolderWithItsMarkerFinishesTheSwap) {
  // Killed between the two renames: the new memo file carries the name, the new table is still in the work folder.
  const fs::path work = data() / kReorgWorkFolder;
  fs::create_directories(work);
  writeTable(work / "QOR.DBF", DBSTRUC_QOR(), {{{{"LPOSNR", "NEU"}, {"KNOTIZ", "neue Notiz"}}}});
  writeTable(data() / "qor.dbf", without(DBSTRUC_QOR(), "METAVTNR"), {{{{"LPOSNR", "ALT"}, {"KNOTIZ", "alte"}}}});
  fs::create_hard_link(data() / "qor.dbf", data() / "TEMP.DBF");
  fs::rename(data() / "qor.fpt", data() / "TEMP.FPT");
  fs::rename(work / "QOR.FPT", data() / "QOR.FPT");
  { std::ofstream marker(work / kReorgDoneMarker); }

  reportReorganisationLeftovers(prompter, data());

  EXPECT_EQ(column(qor(), "LPOSNR"), std::vector<std::string>{"NEU"});
  EXPECT_EQ(column(qor(), "KNOTIZ"), std::vector<std::string>{"neue Notiz"});
  const std::vector<std::string> names = entriesOf(data());
  ASSERT_EQ(names.size(), 4u) << ::testing::PrintToString(names);
  EXPECT_EQ(names[0], "QOR.DBF");
  EXPECT_EQ(names[1], "QOR.FPT");
  EXPECT_TRUE(std::regex_match(names[2], std::regex(R"(TEMP_\d{8}_\d{6}\.DBF)"))) << names[2];
  EXPECT_EQ(names[3], names[2].substr(0, names[2].size() - 3) + "FPT");
  EXPECT_EQ(column(data() / names[2], "KNOTIZ"), std::vector<std::string>{"alte"});
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text, "Eine unterbrochene Datei-Reorganisation hat Dateien hinterlassen.\r\n"
                                         "Sie liegen jetzt unter:\r\n" +
                                             qor().string() + "\r\n" + (data() / names[2]).string() + "\r\n" +
                                             (data() / names[3]).string());
}

TEST_F(ReorgKill, AWorkFolderWithoutMarkerIsKeptUnderADatedName) {
  fs::create_directories(data() / kReorgWorkFolder);
  writeTable(data() / kReorgWorkFolder / "QOR.DBF", DBSTRUC_QOR(), {{{{"LPOSNR", "halb"}}}});
  writeTable(qor(), DBSTRUC_QOR(), {{{{"LPOSNR", "01"}}}});

  tidyReorganisationLeftovers(data());

  EXPECT_EQ(column(qor(), "LPOSNR"), std::vector<std::string>{"01"});
  const std::vector<std::string> names = entriesOf(data());
  ASSERT_EQ(names.size(), 3u);
  EXPECT_TRUE(std::regex_match(names[2], std::regex(R"(REORG_\d{8}_\d{6})"))) << names[2];
  EXPECT_EQ(column(data() / names[2] / "QOR.DBF", "LPOSNR"), std::vector<std::string>{"halb"});
}

}  // namespace
