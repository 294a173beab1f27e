// The project sheet as LibreOffice computes it: a one-line project written by XLAUTO, converted to CSV.
#include <gtest/gtest.h>

#include "common/project/project_excel.h"
#include "tests/common/project/output_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/libreoffice.h"
#include "xlauto/open_excel.h"

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ProjectSheetPeer : public output_test::OutputTest {};

TEST_F(ProjectSheetPeer, LibreOfficeComputesTheSumsOfTheFormulas) {
  if (!testing_support::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice (scripts/install-deps) is missing";
  common::project::OutputOptions options;
  // Switches off four optional outputs together.
  options.current = options.bill = options.prices = options.calculation = false;
  std::unique_ptr<xlauto::VBA_Excel> sheet = xlauto::OpenExcel(prompter, "");
  // Has to end the test on null, because the sheet is dereferenced next.
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(common::project::writeProjectSheet(prompter, context, project({output_test::kLine}), options, run, *sheet));
  const std::filesystem::path file = common::project::saveProjectSheet(prompter, context, "P1", *sheet);
  ASSERT_FALSE(file.empty());

  const std::filesystem::path csv =
      testing_support::libreOfficeConvert(file, "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false", dir.path());
  ASSERT_FALSE(csv.empty());
  const std::string text = testing_support::fileText(csv);
  // Each row ties a label to its amount: 19 percent of 69.74 is 13.25, and both add up to 82.99.
  for (const char* row : {"Projekt-Summe;69.74", "+ Mwst.;13.25", "Gesamtbetrag;82.99"}) {
    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
  }
  // LibreOffice writes such marks for formulas it cannot compute. Searching the whole text also
  // catches cells outside the three rows above.
  EXPECT_EQ(text.find("Err:"), std::string::npos) << text;
  EXPECT_EQ(text.find("#NAME"), std::string::npos) << text;
}

}  // namespace
