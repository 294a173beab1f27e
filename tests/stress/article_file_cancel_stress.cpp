// A 2000 A run with the bill over a benchmark-sized generated catalogue (20,000 positions, 100,000 articles):
// "Beenden" while the article file is written stops the run within a second, and the article file is left
// without its end byte. Built with the tests, not run by CTest (start build/test/tests/stress_tests by hand).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "common/calc/project_transfer.h"
#include "common/catalog/work_tables.h"
#include "common/demo/generated_catalogue.h"
#include "common/export/run/export_tables.h"
#include "common/export/run/generation_run.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "dbf/table.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Stands in for the converter's window and plays the user who presses "Beenden". Its work is done
// in pumpEvents, which follows the run through the display texts in state and stops it through
// context.cancel; the other callbacks do nothing. It keeps references, so the context and the
// state must outlive it.
struct CancelWindow final : common::exports::RunWindow {
  explicit CancelWindow(common::Context& context, const common::exports::ConverterState& state)
      : context(context), state(state) {}
  void lockControls() override {}
  void RESETALL(bool, bool, bool) override {}
  void showDisplays() override {}
  // One second into the article file, "Beenden".
  void pumpEvents() override {
    if (cancelledAt) return;
    // The step text is the only sign used here that the article file has begun. If the run worded
    // it differently, nothing would be cancelled and the test would end at the check of
    // cancelledAt.
    if (!inArticles && state.displays.nextStep.starts_with("ELDANORM-Dateierzeugung")) {
      inArticles = true;
      articlesFrom = Clock::now();
    }
    // The second is noticed only when the run calls in, so the cancel may come somewhat later.
    // Taking the time here keeps that delay out of the measured stopping time.
    if (inArticles && Clock::now() - articlesFrom >= std::chrono::seconds(1)) {
      context.cancel = true;
      cancelledAt = Clock::now();
    }
  }
  void enableProjectBox() override {}
  void directOutputEnded() override {}
  void runEnded() override {}

  common::Context& context;
  const common::exports::ConverterState& state;
  bool inArticles = false;
  Clock::time_point articlesFrom{};
  // Empty until the cancel is given; once set, it turns further pumpEvents calls into no-ops.
  std::optional<Clock::time_point> cancelledAt;
};

TEST(ArticleFileCancelStress, BeendenStopsTheRunWithinASecond) {
  testing_support::TestContext t;
  common::Context& c = t.context;
  c.folders.data = t.dir / "DATEN_2627/";
  c.folders.temp = t.dir / "temp/";
  fs::create_directories(c.folders.temp);
  fs::create_directories(t.dir / "out");
  ASSERT_TRUE(common::demo::buildGeneratedCatalogue(t.prompter, c, {.positions = 20000, .articles = 100000}));
  ASSERT_TRUE(common::exports::DAT_CREATE(t.prompter, c, "VEINTRAG"));
  ASSERT_TRUE(common::catalog::CREATEPROJEKT(t.prompter, c, "ALLES"));
  {
    // Puts each catalogue position into the project with MENGE 1, so that the run has the whole
    // catalogue to work through. The block ends the life of both table objects before the run
    // starts.
    std::unique_ptr<dbf::Table> catalogue, project;
    ASSERT_TRUE(dbf::Table::open(c.folders.data / "QOR.DBF", {}, catalogue));
    ASSERT_TRUE(dbf::Table::open(common::calc::projectTablePath(c, "ALLES"), {}, project));
    for (catalogue->goTop(); !catalogue->eof(); catalogue->skip(1)) {
      ASSERT_TRUE(project->appendBlank());
      ASSERT_TRUE(project->putString("LPOSNR", common::fieldText(*catalogue, "LPOSNR")));
      ASSERT_TRUE(project->putNumber("MENGE", 1));
    }
    ASSERT_TRUE(project->close());
  }

  common::exports::ConverterState state;
  state.page = common::exports::FormatPage::RireEldanorm;
  state.LBUTTON.assign(24, false);
  state.LBUTTON[0] = true;
  state.LCHECKBOX.assign(26, false);
  // The boxes are numbered from 1, the vector from 0: box 16 sets element 15.
  for (const int box : {1, 2, 5, 6, 16}) state.LCHECKBOX[static_cast<std::size_t>(box - 1)] = true;
  state.ALIST = {"ZVEHNORM.001", "", "", "ZVEHNORM.099", "ELDANORM.001"};
  state.displays.targetFolder = (t.dir / "out/").string();
  state.fileDate = common::Date::fromYmd(2026, 12, 19);
  state.CCMB2TEXT = "DXL ";
  state.CBAUFAKTOR = "1";
  CancelWindow window(c, state);
  common::exports::RunSetup setup;
  setup.projectName = "ALLES";
  common::exports::GenerationRun(t.prompter, c, state, t.progress, window, setup).AUSFUEHREN();
  // Taken before DATABASECLOSE, so that closing the tables does not count as stopping time.
  const Clock::time_point ended = Clock::now();
  common::DATABASECLOSE(c.tables, state.vergleich, state.matfind);

  // Must come before the subtraction, which reads the optional's value.
  ASSERT_TRUE(window.cancelledAt) << "the article file took less than a second";
  // Cut to whole milliseconds: 999.7 ms becomes 999 and passes, 1000.2 ms becomes 1000 and fails.
  const auto stopping = std::chrono::duration_cast<std::chrono::milliseconds>(ended - *window.cancelledAt);
  std::printf("stopped %lld ms after Beenden\n", static_cast<long long>(stopping.count()));
  EXPECT_LT(stopping, std::chrono::seconds(1));
  // Read as binary and searched as a whole, so an end byte anywhere in the file fails the test,
  // not just one in last place.
  std::ifstream in(t.dir / "out/ELDANORM.001", std::ios::binary);
  const std::string articles{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(articles.find('\x1A'), std::string::npos);
  EXPECT_NE(t.prompter.messages().back().text.find("Nicht vollständig geschrieben:\r\nELDANORM.001"),
            std::string::npos);
}

}  // namespace
