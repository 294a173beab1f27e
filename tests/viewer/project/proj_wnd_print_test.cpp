// The print group of the project window: options loaded and saved, their dependencies, the print command.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <nlohmann/json.hpp>

#include "common/office/docx_writer.h"
#include "common/settings/registry.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "viewer/project/proj_wnd.h"

namespace {

// Builds the project window on one small project and checks the print options from both sides: the
// stored ProDruck text is written before the window opens and read back after saving. The launcher
// records the files that would be opened, so printing starts no other program.
class ProjWndPrintTest : public ::testing::Test {
 protected:
  ProjWndPrintTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
    context.setLauncher(launcher);
    testing_support::openCatalogue(context, {.number = "01.02.0030", .ae = 30, .mat = 100});
    // The unit price agrees with the other values: 30 / 60 x 45.74 = 22.87 for the work, and 10
    // plus 20 percent = 12 for the material, together 34.87.
    testing_support::writeProject(t.prompter, context, "P1",
                                  {{.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 45.74, .mat = 10,
                                    .matproz = 20, .ep = 34.87}});
  }

  // The options are stored before the window exists, because SETUP reads them. An empty text
  // stores nothing, so the window starts with its defaults. A second call builds the new window
  // before the assignment destroys the old one.
  void open(const std::string& stored = {}) {
    if (!stored.empty()) common::SAVEREG_EINZELWERT(context, "HKCU", "", "ProDruck", stored);
    w = std::make_unique<viewer::PROJ_WND>(&owner, context);
    ASSERT_TRUE(w->SETUP());
  }
  QCheckBox* box(const char* name) { return w->findChild<QCheckBox*>(name); }
  QRadioButton* radio(const char* name) { return w->findChild<QRadioButton*>(name); }
  QPushButton* button(const char* name) { return w->findChild<QPushButton*>(name); }
  std::string stored() { return common::GETREG_EINZELWERT(context, "HKCU", "", "ProDruck"); }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  testing_support::RecordingLauncher launcher;
  common::Context& context = t.context;
  QWidget owner;
  std::unique_ptr<viewer::PROJ_WND> w;
};

TEST_F(ProjWndPrintTest, StoredOptionsAreLoadedAndTheBillSwitchLocksItsOptions) {
  // The fifth value goes to SLE3 and the last one picks the radio button, here 12 and RDB4. The
  // values before them are the states of check boxes.
  open("FALSE;FALSE;TRUE;TRUE;12;4");
  EXPECT_FALSE(box("CHK1")->isChecked());
  EXPECT_FALSE(box("CHK2")->isChecked());
  EXPECT_FALSE(box("CHK2")->isEnabled());
  EXPECT_TRUE(box("CHK3")->isChecked());
  EXPECT_TRUE(box("CHK7")->isChecked());
  EXPECT_EQ(w->findChild<QLineEdit*>("SLE3")->text(), "12");
  EXPECT_TRUE(radio("RDB4")->isChecked());
  EXPECT_FALSE(box("CHK5")->isEnabled());

  // The switch outranks the stored text: all four flags are TRUE below, and still the three boxes
  // come up unticked and locked.
  context.switches.billOfMaterial = false;
  open("TRUE;TRUE;TRUE;TRUE;0;2");
  for (const char* name : {"CHK1", "CHK4", "CHK7"}) {
    EXPECT_FALSE(box(name)->isChecked()) << name;
    EXPECT_FALSE(box(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(radio("RDB2")->isChecked());
  EXPECT_TRUE(box("CHK5")->isChecked() && box("CHK6")->isChecked() && button("PSHHEAD")->isEnabled());
}

TEST_F(ProjWndPrintTest, DependenciesAndSaving) {
  context.settings.BZFAKT = "1,25";
  open();
  // Nothing has been stored yet, so this is the default choice.
  EXPECT_TRUE(radio("RDB3")->isChecked());
  box("CHK10")->click();
  EXPECT_EQ(w->findChild<QLabel*>("TXT110")->text(), "1,25");
  // One click on CHK7 clears and locks the three boxes below. CHK10 was ticked just before, so its
  // factor label falls back from 1,25 to 1,000.
  box("CHK7")->click();
  for (const char* name : {"CHK2", "CHK3", "CHK10"}) {
    EXPECT_FALSE(box(name)->isChecked()) << name;
    EXPECT_FALSE(box(name)->isEnabled()) << name;
  }
  EXPECT_EQ(w->findChild<QLabel*>("TXT110")->text(), "1,000");
  button("PSHSAVE")->click();
  EXPECT_FALSE(button("PSHSAVE")->isEnabled());
  radio("RDB1")->click();
  EXPECT_FALSE(button("PSHSAVE")->isEnabled()) << "a radio does not enable saving";
  // Still the text of the first save, with the 3 of RDB3 at its end, although RDB1 is now chosen.
  EXPECT_EQ(stored(), "TRUE;FALSE;FALSE;FALSE;0;3");
  // A click on a disabled button does nothing, so the test enables it by hand to show that a later
  // save does pick up the radio choice.
  button("PSHSAVE")->setEnabled(true);
  button("PSHSAVE")->click();
  EXPECT_EQ(stored(), "TRUE;FALSE;FALSE;FALSE;0;1");
}

TEST_F(ProjWndPrintTest, ThePrintCommandWritesTheCsvTheTextFileOrTheWordDocument) {
  context.folders.program = t.dir / "programm/";
  std::filesystem::create_directories(context.folders.program);
  std::string error;
  // A blank template and the Word settings are put in place before the window opens, for the third
  // print below.
  ASSERT_TRUE(common::DocxWriter::write(common::DocxDocument::blank(), context.folders.program / "Start.DOTX", error));
  context.settings.word = {"DOCX", "ARIAL", "10", "15", "15", "20", "15", "40"};
  // Choice 3 is stored, so the first print runs without a click and writes the CSV. RDB1 then
  // gives the text file and RDB2 the Word document.
  open("FALSE;FALSE;FALSE;FALSE;0;3");
  w->LADEPROJEKT("P1", "DBF");
  t.prompter.clear();
  EXPECT_TRUE(w->PSHDRUCK());
  radio("RDB1")->click();
  EXPECT_TRUE(w->PSHDRUCK());
  radio("RDB2")->click();
  EXPECT_TRUE(w->PSHDRUCK());
  const std::filesystem::path folder = context.folders.data / "Projekt";
  // The launcher keeps the order of the calls, so this checks the file kind of each choice as well
  // as the folder.
  EXPECT_EQ(launcher.locals,
            (std::vector<std::filesystem::path>{folder / "P1.CSV", folder / "P1.TXT", folder / "P1.DOCX"}));
  EXPECT_TRUE(t.prompter.messages().empty());
  // The button must be usable again once printing is over.
  EXPECT_TRUE(button("PSHDRUCK")->isEnabled());
}

TEST_F(ProjWndPrintTest, HeadAndFootButtonsOpenTheirBlocks) {
  // Choice 2 is the one under which the head and foot buttons can be clicked.
  open("FALSE;FALSE;FALSE;FALSE;0;2");
  // Only the head block exists, so the foot button opens nothing, and the last check shows that it
  // does so without a message.
  testing_support::writeFileText(context.folders.data / "HEADER.RTF", "{\\rtf1 Kopf}");
  button("PSHFOOT")->click();
  EXPECT_TRUE(launcher.locals.empty()) << "no FOOT.RTF";
  button("PSHHEAD")->click();
  ASSERT_EQ(launcher.locals.size(), 1u);
  EXPECT_EQ(launcher.locals[0], context.folders.data / "HEADER.RTF");
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(ProjWndPrintTest, TheExcelChoiceSavesTheSheetAsAWorkbookAndOpensIt) {
  open("FALSE;FALSE;FALSE;FALSE;0;4");
  w->LADEPROJEKT("P1", "DBF");
  t.prompter.clear();
  EXPECT_TRUE(w->PSHDRUCK());
  const std::filesystem::path file = context.folders.data / "Projekt" / "P1.xlsx";
  ASSERT_EQ(launcher.locals.size(), 1u);
  EXPECT_EQ(launcher.locals[0], file);
  EXPECT_TRUE(t.prompter.messages().empty());

  // A separate Python script reads the workbook, so the check does not rest on the code that wrote
  // it. Parsing runs with exceptions switched off and yields a discarded value on bad output,
  // which the next assertion catches.
  const nlohmann::json book = nlohmann::json::parse(
      testing_support::commandOutput("/usr/bin/python3 '" QOR_SOURCE_DIR "/tests/xlauto/read_workbook.py' '" +
                                     file.string() + "'"),
      nullptr, false);
  ASSERT_TRUE(book.is_object());
  const auto& cells = book["cells"];
  EXPECT_EQ(cells["A1"]["value"], "Projekt: P1");
  EXPECT_TRUE(cells["A1"]["bold"]);
  // Indexing a constant json object with a missing key is undefined, so the last total cell is
  // looked up before it is read.
  ASSERT_TRUE(cells.contains("H8"));
  EXPECT_EQ(cells["G6"]["value"], "Projekt-Summe");
  // Formulas are compared as text, not as results. They build on each other: a sum of 200 in H6
  // with 19 in F2 gives 38 in H7 and 238 in H8.
  EXPECT_EQ(cells["H6"]["value"], "=ROUND(SUM(H3:H5),2)");
  EXPECT_EQ(cells["H6"]["fill"], "C0C0C0");
  EXPECT_EQ(cells["H7"]["value"], "=ROUND(H6*F2/100,2)");
  EXPECT_EQ(cells["H8"]["value"], "=H6+H7");
  EXPECT_EQ(cells["H8"]["format"], "#,##0.00 \"€\"");
}

}  // namespace
