#include "common/import/run/import_dialog_state.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_context.h"

namespace {
namespace fs = std::filesystem;
using common::import::BaseCounts;
using common::import::ImportDialogState;
using common::import::instructionText;

struct ImportDialogStateTest : ::testing::Test {
  testing_support::TestContext t;
  std::vector<std::pair<bool, bool>> editorCalls;
  ImportDialogState state{t.context, [this](bool newEntry, bool four) { editorCalls.push_back({newEntry, four}); }};

  void SetUp() override {
    t.context.folders.program = t.dir / "prog";
    fs::create_directories(t.context.folders.program);
    t.context.settings.RIREQuellPath = "/quelle";
  }
  static common::ChosenFiles files(std::vector<fs::path> paths) { return {std::move(paths), false}; }
  std::vector<std::string> shownFiles() const {
    std::vector<std::string> shown;
    for (const auto& line : state.files) shown.push_back(line.shown);
    return shown;
  }
  // A state with complete base data and suppliers DXL, AB1, XY2.
  void complete() {
    state.prepare({5, 5, 5, 5, 5, 0}, {{"DXL  <> Verlag", 1}, {"AB1  <> Alpha", 2}, {"XY2  <> Xylo", 3}}, 0);
  }
};

constexpr std::optional<uint32_t> none = std::nullopt;

TEST_F(ImportDialogStateTest, StartingStateFollowsTheCounts) {
  struct Case {
    BaseCounts counts;
    bool zevorDax;
    bool forced;
    std::string info;
  };
  const std::string missing = "Wählen Sie im Datei-Auswahlfenster die Datei ";
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 0}, false, false, instructionText(2)},
      {{1, 2, 3, 4, 5, 0}, true, false, instructionText(2)},
      {{1, 0, 3, 4, 5, 9}, false, true, missing + "ZVEHNORM.002 in der Version 2000."},
      {{0, 2, 3, 4, 0, 9}, false, true, missing + "ZVEHNORM.001 in der Version 2000."},
      {{1, 2, 3, none, 5, 9}, false, true, missing + "ZVEHNORM.004 in der Version 2000."},
      {{0, 0, 0, 0, 0, 0}, false, true,
       "Die Leistungspositionen und Artikelstammdaten der Grundausstattung werden jetzt eingelesen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info + (c.zevorDax ? " with Zevor.dax" : ""));
    testing_support::TestContext local;
    local.context.folders.program = local.dir / "prog";
    fs::create_directories(local.context.folders.program);
    local.context.settings.RIREQuellPath = "/quelle";
    if (c.zevorDax) std::ofstream(local.context.folders.program / "zevor.DAX");
    ImportDialogState fresh(local.context, nullptr);
    if (c.forced) local.prompter.answerFiles(std::nullopt);
    fresh.prepare(c.counts, {{"DXL  <> Verlag", 1}}, 0);
    EXPECT_EQ(fresh.info, c.info);
    EXPECT_EQ(fresh.mode(), c.forced ? 105 : 0);
    EXPECT_EQ(fresh.enabled(105), c.zevorDax);
    for (int mode : {106, 107, 108}) EXPECT_EQ(fresh.enabled(mode), !c.forced) << mode;
    EXPECT_FALSE(fresh.enabled(120));
    EXPECT_FALSE(fresh.enabled(113));
    for (int arrow = 155; arrow <= 159; ++arrow) EXPECT_EQ(fresh.shown(arrow), arrow == 155) << arrow;
    const auto& requests = local.prompter.fileRequests();
    ASSERT_EQ(requests.size(), c.forced ? 1u : 0u);
    if (c.forced) {
      EXPECT_EQ(requests[0].filter, "ZVEHNORM, ELDANORM (ZVEHNORM.* ELDANORM.*);;Alle Dateien (*)");
      EXPECT_EQ(requests[0].caption, "ZVEHNORM, ELDANORM-Dateien einlesen");
      EXPECT_EQ(requests[0].folder, fs::path("/quelle"));
      EXPECT_TRUE(requests[0].multiple);
    }
  }
}

TEST_F(ImportDialogStateTest, FileChoiceListsUpperCasedPathsByTheirLastTwelveCharacters) {
  struct Case {
    std::optional<std::vector<fs::path>> chosen;
    std::vector<std::string> listed;
    bool box109;
  };
  const Case cases[] = {
      {std::vector<fs::path>{"/n/ELDANORM.001", "/n/ZVEHNORM.001", "/n/ZVEHNORM.002"},
       {"/N/ZVEHNORM.002", "/N/ZVEHNORM.001", "/N/ELDANORM.001"}, false},
      {std::vector<fs::path>{"/n/zvehnorm.099"}, {"/N/ZVEHNORM.099"}, true},
      {std::vector<fs::path>{"/n/zvehnorm.099", "/n/eldanorm.002"}, {"/N/ZVEHNORM.099", "/N/ELDANORM.002"}, false},
      {std::nullopt, {"/N/ZVEHNORM.099", "/N/ELDANORM.002"}, false},
  };
  complete();
  state.buttonClicked(107);
  state.supplierSelected(1);
  for (const Case& c : cases) {
    t.prompter.answerFiles(c.chosen ? std::optional(files(*c.chosen)) : std::nullopt);
    state.PSHDATEI();
    EXPECT_EQ(shownFiles(), c.listed);
    EXPECT_EQ(state.ticked(109), c.box109);
    EXPECT_EQ(state.enabled(109), c.box109);
    EXPECT_TRUE(state.enabled(120));
    EXPECT_TRUE(state.shown(159));
    EXPECT_EQ(state.info, instructionText(10));
  }
  EXPECT_EQ(state.files[0].path, fs::path("/n/zvehnorm.099"));
  EXPECT_EQ(t.prompter.fileRequests().back().filter,
            "ELDANORM, DATANORM, DATPREIS (ELDANORM.* DATANORM.* DATPREIS.*);;Alle Dateien (*)");
}

TEST_F(ImportDialogStateTest, SupplierGuardsStopTheFileChoice) {
  complete();
  state.buttonClicked(108);
  EXPECT_EQ(editorCalls, (std::vector<std::pair<bool, bool>>{{true, true}}));
  state.setTicked(111, true);
  state.supplierSelected(2);  // XY2
  const std::string refused = "< der VUZE-CD-GH-Daten ist nicht vorhanden oder ungültig.\r\n"
                              "Wählen Sie ein VUZE-GH-Kürzel.\r\n;AB1;";
  for (const char* typed : {"XY2", "DXL", ""}) {
    t.prompter.clear();
    state.vuzeCode = typed;
    state.PSHDATEI();
    ASSERT_EQ(t.prompter.messages().size(), 1u) << typed;
    EXPECT_EQ(t.prompter.messages()[0].text, std::string("Das editierte Kürzel >") + typed + refused);
    EXPECT_TRUE(state.vuzeCode.empty());
    EXPECT_TRUE(state.vuzeCodeFocus);
    state.vuzeCodeFocus = false;
  }
  EXPECT_TRUE(t.prompter.fileRequests().empty());
  state.vuzeCode = "AB1";
  t.prompter.answerFiles(std::nullopt);
  state.PSHDATEI();
  EXPECT_EQ(t.prompter.fileRequests().size(), 1u);

  for (int mode : {107, 108}) {
    t.prompter.clear();
    state.suppliers[1] = "RIRE <> Verlag";
    state.buttonClicked(mode);
    state.supplierSelected(1);
    t.prompter.clear();
    state.PSHDATEI();
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].text,
              "Die Originaldaten können nicht überschrieben werden !\r\nWählen Sie ein anderes GH-Kürzel.");
  }
  EXPECT_EQ(t.prompter.fileRequests().size(), 1u);
}

TEST_F(ImportDialogStateTest, FirstSupplierIsRefusedOutsideTheMaintainerMode) {
  complete();
  for (bool maintainer : {false, true}) {
    t.context.settings.maintainerMode = maintainer;
    t.prompter.clear();
    state.buttonClicked(107);
    state.supplierSelected(0);
    EXPECT_EQ(state.enabled(113), maintainer);
    EXPECT_EQ(t.prompter.messages().size(), maintainer ? 0u : 1u);
    EXPECT_EQ(state.info, instructionText(maintainer ? 4 : 7));
    if (!maintainer) EXPECT_EQ(t.prompter.messages()[0].caption, "Artikel-Lieferant");
  }
}

TEST_F(ImportDialogStateTest, ModeStepsAndTheEditorRows) {
  complete();
  state.buttonClicked(106);
  EXPECT_EQ(t.prompter.messages().back().caption, "Hinweis");
  EXPECT_EQ(state.info, instructionText(6, 1));
  EXPECT_TRUE(state.enabled(102) && state.enabled(103));
  EXPECT_TRUE(state.shown(156) && state.shown(157) && !state.shown(155));
  state.UPGH({{"ZZ9", "Aachen", "3", 4}, {"AB1", "Beta", "2", 3}});
  EXPECT_EQ(state.suppliers, (std::vector<std::string>{"ZZ9 <> Aachen", "AB1 <> Beta"}));
  EXPECT_EQ(state.supplier, 0);
  state.setTicked(111, true);
  state.vuzeCode = "AB1";
  state.buttonClicked(106);  // the pressed mode again restarts it
  EXPECT_EQ(editorCalls, (std::vector<std::pair<bool, bool>>{{true, false}, {true, false}}));
  EXPECT_FALSE(state.ticked(111));
  EXPECT_TRUE(state.vuzeCode.empty());

  state.buttonClicked(105);
  EXPECT_EQ(state.supplier, 0);
  EXPECT_FALSE(state.enabled(102));
  EXPECT_TRUE(state.enabled(113));
  for (int arrow = 155; arrow <= 159; ++arrow) EXPECT_FALSE(state.shown(arrow));
}

TEST_F(ImportDialogStateTest, RemovingTheLastLineDisablesTheRun) {
  complete();
  state.buttonClicked(105);
  t.prompter.answerFiles(files({"/n/ZVEHNORM.001", "/n/ZVEHNORM.002"}));
  state.PSHDATEI();
  state.fileLineSelected(1);
  EXPECT_TRUE(state.enabled(114));
  state.PSHDEL();
  EXPECT_EQ(shownFiles(), std::vector<std::string>{"/N/ZVEHNORM.002"});
  EXPECT_EQ(state.fileLine, 0);
  state.PSHDEL();
  EXPECT_TRUE(state.files.empty());
  for (int control : {100, 114, 120}) EXPECT_FALSE(state.enabled(control)) << control;
  EXPECT_TRUE(state.shown(158));
  EXPECT_FALSE(state.shown(159));
}

TEST(ImportPreview, ShowsTheFirstFourLinesConvertedByBox117) {
  testing_support::TestContext t;
  const fs::path file = t.dir / "ZVEHNORM.001";
  std::ofstream(file, std::ios::binary) << "erste\r\nzw\x84te\r\n\r\ndritte\r\nfuenfte\r\n";
  EXPECT_EQ(common::import::VIEWVORLAUF(t.prompter, t.context, file, false), "erste\r\nzwäte\r\ndritte\r\n");
  EXPECT_EQ(common::import::VIEWVORLAUF(t.prompter, t.context, file, true), "erste\r\nzw„te\r\ndritte\r\n");

  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(600, '\0');
  EXPECT_EQ(common::import::VIEWVORLAUF(t.prompter, t.context, file, false)->size(), 606u);
  EXPECT_EQ(common::import::VIEWVORLAUF(t.prompter, t.context, t.dir / "fehlt.001", false), std::nullopt);
  EXPECT_FALSE(t.prompter.messages().empty());
}

TEST_F(ImportDialogStateTest, AnotherModeSaysThatItEmptiesTheFileChoice) {
  complete();
  state.buttonClicked(105);
  t.prompter.answerFiles(files({"/n/ZVEHNORM.001"}));
  state.PSHDATEI();
  t.prompter.clear();
  state.buttonClicked(107);
  EXPECT_TRUE(state.files.empty());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Die Dateiauswahl gilt nicht für die neue Einlese-Art und wurde geleert.\r\nWählen Sie die Dateien neu aus.");
  t.prompter.clear();
  state.buttonClicked(105);  // nothing chosen: nothing to say
  EXPECT_TRUE(t.prompter.messages().empty());
}

}  // namespace
