// A data folder for the project outputs: empty catalogue tables opened as the outputs expect them, the
// position 01.02.0030 with a text and one bill line (an article of 2 units at 15 minutes each), the wage
// and surcharge settings, a one-line project P1 open, a fixed clock and no file held open elsewhere.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/open_file_check.h"
#include "common/project/print_options.h"
#include "common/project/project_csv.h"
#include "common/tables/table_objects.h"
#include "tests/common/calc/calc_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/recording_launcher.h"

namespace output_test {

struct NoOpenFiles final : common::OpenFileProbe {
  platform::OpenFileSearch search(const std::filesystem::path&) override { return {}; }
  void tone(int, int) override {}
};

// The options of the print group for a run (supplier "DXL Dachs").
inline common::project::OutputOptions options(bool current, bool bill, bool prices, bool calculation,
                                              bool shares = false, int width = 0) {
  common::project::OutputOptions o;
  o.current = current;
  o.bill = bill;
  o.prices = prices;
  o.calculation = calculation;
  o.shares = shares;
  o.width = width;
  o.supplier = "DXL Dachs";
  return o;
}

inline const testing_support::ProjectRow kLine{.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 45.74,
                                               .mat = 10, .matproz = 20, .ep = 34.87};

class OutputTest : public calc_test::CalcTest {
 protected:
  OutputTest() {
    common::GlobalSettings& s = context.settings;
    s.Waehrung = "EUR";
    s.Nachkomma = 2;
    s.MWST = "19.0";
    s.PK1 = "30";
    s.LOHN1 = "45,74";
    s.ZU1 = "20";
    s.TRohNotiz = "512,30;230;500;90";
    context.setLauncher(launcher);
    addPosition("01.02.0030");
    EXPECT_TRUE(common::demo::putFields(*tables().H_Server,
                                        {{"NOTIZ", "Vortext"}, {"PNOTIZ", "Kabel \"NYM\" verlegen<B>intern</B>\r\nim Rohr"}}));
    EXPECT_TRUE(tables().H_Server->unlock());
    addArticle("4012345000017", {{"PRS", "500"}, {"BZ1", "Mantelleitung"}, {"TYP", "NYM-J 3x1,5"}});
    addLine("01.02.0030", "1", "1", "4012345000017", 2);
    add(tables().E_Server, {{"NUMMER", "4012345000017"}, {"KATALOG", "01"}, {"AE60", 15.0}});
    run.projectName = "P1";
    run.now = {.tm_sec = 3, .tm_min = 5, .tm_hour = 9, .tm_mday = 17, .tm_mon = 11, .tm_year = 126};
  }

  // The project P1 of the rows, open in D_Server.
  dbf::Table& project(const std::vector<testing_support::ProjectRow>& rows) {
    testing_support::writeProject(prompter, context, "P1", rows);
    context.tables.D_Server =
        common::OPEN_SERVER(prompter, context, common::calc::projectTablePath(context, "P1"));
    EXPECT_TRUE(common::SERVER_OK(context.tables.D_Server));
    prompter.clear();
    return *context.tables.D_Server;
  }

  std::filesystem::path projectFile(const std::string& name) const { return context.folders.data / "Projekt" / name; }

  testing_support::RecordingLauncher launcher;
  NoOpenFiles probe;
  common::project::OutputRun run;
};

}  // namespace output_test
