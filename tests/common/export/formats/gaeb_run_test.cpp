// A GAEB DA XML file made by the generation run with the registered writer: header, items and closing tags
// in one valid file, the line missing from the catalogue in the run's log.
#include <gtest/gtest.h>

#include "common/export/run/generation_run.h"
#include "tests/common/export/formats/gaeb_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/quiet_run_window.h"

namespace {

class GaebRunTest : public gaeb_test::GaebFileTest {};

TEST_F(GaebRunTest, TheRunWritesAValidFileAndLogsTheMissingLine) {
  EXPECT_TRUE(common::exports::DAT_CREATE(prompter, context, "VEINTRAG"));
  makeProject(gaeb_test::fixtureProject());
  context.tables.D_Server.reset();
  std::filesystem::create_directories(dir / "out");
  state.displays.targetFolder = (dir / "out/").string();
  state.ALIST[0] = "QOR.X86";
  choose(24);
  tick(16);
  common::exports::RunSetup setup;
  setup.projectName = "GAEB";
  testing_support::QuietRunWindow window;
  common::exports::GenerationRun(prompter, context, state, progress, window, setup).AUSFUEHREN();

  const std::string bytes = testing_support::fileText(dir / "out/QOR.X86");
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n", 0), 0u);
  EXPECT_NE(bytes.find("<Item ID=\"id11\" RNoPart=\"00020\">"), std::string::npos) << "five items";
  EXPECT_EQ(bytes.substr(bytes.size() - 9), "</GAEB>\r\n");
  EXPECT_EQ(gaeb_test::schemaErrors(dir.path(), bytes), "");
  EXPECT_NE(testing_support::fileText(dir / "out/PROTOKOL.TXT")
                .find("09.09.00090 > GAEBXML -Fehler bei Erstellung der Leistung\r\n"),
            std::string::npos);
}

}  // namespace
