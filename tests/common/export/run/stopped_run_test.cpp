// Generation runs with the registered writers over a generated catalogue that stop early: the user's cancel
// between rows, a "Ja" to the incomplete-data question, a disk that fills up in the middle. The summary in
// the box and in the log counts the positions the positions file holds, no file that did not finish has an
// end byte or closing record, and the window is given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "common/calc/project_transfer.h"
#include "common/catalog/work_tables.h"
#include "common/demo/generated_catalogue.h"
#include "common/export/header/header_data.h"
#include "common/export/run/export_tables.h"
#include "common/export/run/generation_run.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "dbf/table.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/local_time.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::exports::FormatPage;

constexpr std::uint32_t kPositions = 1500;
constexpr const char* kProject = "ALLES";

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t count(const std::string& bytes, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + what.size())) ++n;
  return n;
}

// The catalogue and a project of all its positions, built once for every test of the suite.
struct SharedCatalogue {
  testing_support::TestContext t;
  SharedCatalogue() {
    common::Context& c = t.context;
    c.folders.data = t.dir / "DATEN_2627/";
    c.folders.temp = t.dir / "temp/";
    fs::create_directories(c.folders.temp);
    EXPECT_TRUE(common::demo::buildGeneratedCatalogue(t.prompter, c, {.positions = kPositions, .articles = 3000}));
    EXPECT_TRUE(common::exports::DAT_CREATE(t.prompter, c, "VEINTRAG"));
    EXPECT_TRUE(common::catalog::CREATEPROJEKT(t.prompter, c, kProject));
    std::unique_ptr<dbf::Table> catalogue, project;
    EXPECT_TRUE(dbf::Table::open(c.folders.data / "QOR.DBF", {}, catalogue));
    EXPECT_TRUE(dbf::Table::open(common::calc::projectTablePath(c, kProject), {}, project));
    for (catalogue->goTop(); !catalogue->eof(); catalogue->skip(1)) {
      EXPECT_TRUE(project->appendBlank());
      EXPECT_TRUE(project->putString("LPOSNR", common::fieldText(*catalogue, "LPOSNR")));
      EXPECT_TRUE(project->putNumber("MENGE", 1));
    }
    EXPECT_TRUE(project->close());
  }
};

SharedCatalogue& shared() {
  static SharedCatalogue catalogue;
  return catalogue;
}

// A run's window that records its end and lets a test act at a row the run shows.
struct StopWindow final : common::exports::RunWindow {
  explicit StopWindow(const common::exports::ConverterState& state) : state(state) {}
  void lockControls() override { locked = true; }
  void RESETALL(bool, bool, bool) override {}
  void showDisplays() override {
    if (atRow && state.displays.recordNumber == "30") {
      atRow();
      atRow = {};
    }
  }
  void pumpEvents() override {
    if (onPump) onPump();
  }
  void enableProjectBox() override {}
  void directOutputEnded() override {}
  void runEnded() override { givenBack = true; }

  const common::exports::ConverterState& state;
  std::function<void()> atRow, onPump;
  bool locked = false, givenBack = false;
};

// A format as the window chooses it, with the files it names and how its positions file shows a position.
struct Format {
  const char* name;
  FormatPage page;
  int variant;
  std::initializer_list<int> boxes;
  std::array<std::string, 5> names;
  std::string positionMark;  // one per position written whole
  std::string closing;       // the closing record of the positions file
  bool bill;                 // with bill: its findings are asked, the article file is written
};

const Format kFormats[] = {
    {"2000 A with bill", FormatPage::RireEldanorm, 1, {1, 2, 5, 6, 16},
     {"ZVEHNORM.001", "", "", "ZVEHNORM.099", "ELDANORM.001"}, "\r\nI;S;L;", "\x1A", true},
    {"01/96 with bill", FormatPage::RireEldanorm, 2, {1, 2, 3, 4, 5, 6},
     {"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.004", "ELDANORM.001"}, "\r\nH11", "\x1A", true},
    {"DATANORM 4 with bill", FormatPage::Datanorm, 1, {1, 2, 3, 4, 6},
     {"DATANORM.001", "DATASETS.001", "DATANORM.003", "", "DATANORM.002"}, "\r\nA;", "\x1A", true},
    {"GAEB DA XML", FormatPage::Gaeb, 21, {2}, {"GAEB.X81", "", "", "", ""}, "</Item>", "</GAEB>", false},
};

class StoppedRunTest : public testing::TestWithParam<Format> {
 protected:
  StoppedRunTest() {
    context.folders.data = shared().t.context.folders.data;
    context.folders.temp = t.dir / "temp/";
    fs::create_directories(context.folders.temp);
    fs::create_directories(out());
    const Format& f = GetParam();
    state.page = f.page;
    state.LBUTTON.assign(24, false);
    state.LBUTTON[static_cast<std::size_t>(f.variant - 1)] = true;
    state.LCHECKBOX.assign(26, false);
    for (const int box : f.boxes) state.LCHECKBOX[static_cast<std::size_t>(box - 1)] = true;
    state.ALIST = f.names;
    state.displays.targetFolder = out().string() + "/";
    state.fileDate = common::Date::fromYmd(2026, 12, 19);
    state.CCMB2TEXT = "DXL ";
    state.CBAUFAKTOR = "1";
    state.CDATATXTK = "10";
    // The catalogue's raw-material and calling lines are reported: "Nein" to each of them.
    t.prompter.declineUnasked();
  }
  ~StoppedRunTest() override { common::DATABASECLOSE(context.tables, state.vergleich, state.matfind); }

  fs::path out() const { return t.dir / "out"; }
  void run() {
    common::exports::RunSetup setup;
    setup.projectName = kProject;
    setup.clock = [] { return testing_support::localTime(2026, 12, 19, 10, 0, 0); };
    // Every turn of the run's events comes 200 ms after the last one.
    setup.steadyClock = [this] { return steady += std::chrono::milliseconds(200); };
    common::exports::GenerationRun(t.prompter, context, state, t.progress, window, setup).AUSFUEHREN();
    full.reset();
  }
  std::string lastBox() const { return t.prompter.messages().empty() ? "" : t.prompter.messages().back().text; }
  // The number n of "Es wurden n ..." in text.
  static long counted(const std::string& text) {
    const std::size_t at = text.find("Es wurden ");
    return at == std::string::npos ? -1 : std::stol(text.substr(at + 10));
  }

  // The run stopped early: the box and the log count what the positions file holds (a last position cut
  // by a full disk aside), no file has an end byte or closing record, every file is named in the summary.
  void expectStopped(const std::string& cause, bool cutPosition) {
    const Format& f = GetParam();
    const std::string box = lastBox();
    ASSERT_TRUE(box.starts_with("Durchlauf beendet.\r\n" + cause + "\r\n")) << box;
    const std::string log = fileBytes(out() / "PROTOKOL.TXT");
    EXPECT_EQ(counted(log), counted(box)) << log;
    const std::string positions = fileBytes(out() / f.names[0]);
    const long inFile = static_cast<long>(count(positions, f.positionMark));
    EXPECT_GT(inFile, 0);
    EXPECT_LT(inFile, static_cast<long>(kPositions));
    if (cutPosition) {
      EXPECT_TRUE(counted(box) == inFile || counted(box) + 1 == inFile) << counted(box) << " of " << inFile;
    } else {
      EXPECT_EQ(counted(box), inFile);
    }
    for (const std::string& name : f.names) {
      if (name.empty()) continue;
      const std::string bytes = fileBytes(out() / name);
      EXPECT_EQ(bytes.find('\x1A'), std::string::npos) << name;
      EXPECT_EQ(bytes.find(f.closing), std::string::npos) << name;
      EXPECT_NE(box.find("\r\n" + name), std::string::npos) << name << " is named incomplete";
    }
    EXPECT_TRUE(window.givenBack);
    EXPECT_FALSE(state.LTURN);
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  common::exports::ConverterState state;
  StopWindow window{state};
  std::optional<testing_support::FileSizeLimit> full;
  std::chrono::steady_clock::time_point steady{};
};

TEST_P(StoppedRunTest, ACompleteRunCountsEveryPositionAndClosesEveryFile) {
  run();
  const Format& f = GetParam();
  EXPECT_EQ(lastBox(), "Durchlauf beendet.\r\nProtokoll beachten, ggf. neue Dateierstellung einleiten.\r\nEs wurden " +
                           std::to_string(kPositions) + " Leistungspositions-Datensätze generiert.");
  EXPECT_EQ(count(fileBytes(out() / f.names[0]), f.positionMark), kPositions);
  for (const std::string& name : f.names) {
    if (name.empty()) continue;
    const std::string bytes = fileBytes(out() / name);
    EXPECT_EQ(bytes.find(f.closing), bytes.size() - f.closing.size() - (f.closing == "\x1A" ? 0 : 2)) << name;
  }
  EXPECT_TRUE(window.givenBack);
}

TEST_P(StoppedRunTest, TheUsersCancel) {
  window.atRow = [this] { context.cancel = true; };
  run();
  expectStopped("Die Dateierzeugung wurde durch Benutzer abgebrochen.", false);
}

TEST_P(StoppedRunTest, AYesToTheQuestion) {
  if (!GetParam().bill) GTEST_SKIP() << "no bill: nothing is asked";
  window.atRow = [this] { t.prompter.answer(true); };
  run();
  expectStopped("Die Dateierzeugung wurde durch Benutzer abgebrochen.", false);
}

TEST_P(StoppedRunTest, AFullDisk) {
  window.atRow = [this] {
    full.emplace(static_cast<rlim_t>(fs::file_size(out() / GetParam().names[0]) + 20000));
  };
  run();
  expectStopped("Die Dateierzeugung wurde durch einen Dateifehler abgebrochen.", true);
  const std::string positions = fileBytes(out() / GetParam().names[0]);
  EXPECT_GT(positions.size(), 20000u) << "the positions before the failure are on the disk";
}

// The events run in the loops of the files written from the article pool too, with the writers' texts in
// the information line: "Beenden" there stops the run before the file is finished.
TEST_P(StoppedRunTest, TheUsersCancelInTheArticleFile) {
  const Format& f = GetParam();
  if (!f.bill) GTEST_SKIP() << "no article file";
  std::vector<std::string> shown;  // the information line at each turn of the events in the article file
  window.onPump = [&] {
    const std::string& line = state.displays.nextStep;
    if (shown.empty() && !line.starts_with("Schreibe ELDANORM") && !line.starts_with("Schreibe DATANORM-Artikel")) {
      return;
    }
    if (context.cancel) return;
    shown.push_back(line);
    if (shown.size() == 20) context.cancel = true;
  };
  run();
  const std::string box = lastBox();
  EXPECT_TRUE(box.starts_with("Durchlauf beendet.\r\nDie Dateierzeugung wurde durch Benutzer abgebrochen.\r\n"
                              "Es wurden " + std::to_string(kPositions) + " "))
      << box;
  EXPECT_TRUE(box.ends_with("Nicht vollständig geschrieben:\r\n" + f.names[4])) << box;
  const std::string positions = fileBytes(out() / f.names[0]);
  EXPECT_EQ(positions.find('\x1A'), positions.size() - 1) << "the positions file was finished before";
  const std::string articles = fileBytes(out() / f.names[4]);
  EXPECT_GT(articles.size(), 1000u) << "stopped in the middle";
  EXPECT_EQ(articles.find('\x1A'), std::string::npos);
  ASSERT_EQ(shown.size(), 20u);
  if (f.variant == 1 && f.page == FormatPage::RireEldanorm) {
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const std::string& line) { return line.find("  ") != std::string::npos; }),
              shown.end())
        << "the row written is shown";
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, StoppedRunTest, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format>& info) {
                           std::string name = info.param.name;
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
