/*
 * Tests how the raw material bases are loaded from the table ROHSTOFF and how the daily quotations
 * follow from them. HOLE_ROSTOFFE fills both lists in the settings and, unless told not to renew,
 * sets the quotations back to the bases. The full settings load then lays a stored list of
 * quotations over them, or stores the bases when there is none. The fixture supplies the data
 * folder in which the table is looked up.
 */
#include "common/domain/raw_materials.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/settings/settings_load.h"
#include "common/settings/registry.h"
#include "dbf/table.h"
#include "tests/support/test_context.h"

namespace {

// Returns nothing because the ASSERT macros need a void function. A failure ends only this helper,
// not the calling test.
void createRohstoff(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& rows) {
  ASSERT_TRUE(dbf::Table::create(file, {{"ROHART", 'C', 2, 0}, {"ROHBASIS", 'C', 6, 0}}, dbf::Driver::Cdx));
  std::unique_ptr<dbf::Table> table;
  ASSERT_TRUE(dbf::Table::open(file, {}, table));
  for (const auto& [kind, basis] : rows) {
    ASSERT_TRUE(table->appendBlank());
    ASSERT_TRUE(table->putString("ROHART", kind));
    ASSERT_TRUE(table->putString("ROHBASIS", basis));
  }
  // Closed here so that the code under test opens the file itself.
  ASSERT_TRUE(table->close());
}

class RawMaterials : public ::testing::Test {
 protected:
  void SetUp() override {
    c.folders.data = t.dir / "DATEN_2122/";
    std::filesystem::create_directories(c.folders.data);
  }
  testing_support::TestContext t;
  // These two are references into t, so t must stay declared before them.
  common::Context& c = t.context;
  common::RawMaterials& raw = c.settings.rawMaterials;
};

TEST_F(RawMaterials, LoadsTheFirstRecordsAndLeavesTheOtherRowsEmpty) {
  // The lower-case file name must be found as well as the upper-case one used below.
  createRohstoff(c.folders.data / "rohstoff.dbf", {{"CU", "  150"}, {"AL", "230,6"}});
  // An old quotation that the load has to overwrite, since it renews by default.
  raw.quotations[0] = {"CU", 700};
  common::HOLE_ROSTOFFE(c);
  EXPECT_EQ(raw.basis[0].kind, "CU");
  EXPECT_EQ(raw.basis[0].basis, "150");
  // The base is rounded to a whole number: 230,6 with its decimal comma becomes 231.
  EXPECT_EQ(raw.basis[1].basis, "231");
  EXPECT_EQ(raw.quotations[0].quotation, 150) << "the quotations start at the basis";
  EXPECT_EQ(raw.quotations[1].kind, "AL");
  EXPECT_EQ(raw.quotations[1].quotation, 231);
  EXPECT_EQ(raw.basis[2].kind, "");
  EXPECT_EQ(raw.basis[3].basis, "");
  EXPECT_EQ(raw.quotations[3].quotation, 0);
  EXPECT_TRUE(t.prompter.messages().empty());

  raw.quotations[0].quotation = 700;
  common::HOLE_ROSTOFFE(c, false);
  EXPECT_EQ(raw.quotations[0].quotation, 700) << "without renew the quotations stay";
  EXPECT_EQ(raw.basis[0].basis, "150");
}

TEST_F(RawMaterials, MissingOrBrokenTable) {
  raw.basis[0] = {"CU", "150"};
  common::HOLE_ROSTOFFE(c, false);
  EXPECT_EQ(raw.basis[0].basis, "150") << "no table: the lists stay";
  common::HOLE_ROSTOFFE(c);
  EXPECT_EQ(raw.basis[0].basis, "") << "after a renew they are empty";
  // A missing table is no error for the user; no box appears in either mode.
  EXPECT_TRUE(t.prompter.messages().empty());

  // A file that exists but can't be opened as a table is reported, with exactly one message.
  std::ofstream(c.folders.data / "ROHSTOFF.DBF") << "not a table";
  common::HOLE_ROSTOFFE(c);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].kind, common::MessageKind::Error);
  EXPECT_EQ(t.prompter.messages()[0].text, "Datenbankfehler !\r\nOBJECT Server konnte nicht erstellt werden")
      << "the box of OPEN_SERVER";
}

TEST_F(RawMaterials, TheSettingsLoadStoresTheBasesAsDailyQuotations) {
  createRohstoff(c.folders.data / "ROHSTOFF.DBF", {{"CU", "150"}, {"AL", "230"}, {"AG", "500"}, {"PB", "90"}});
  std::ofstream(c.folders.data / "STDPARAM.DAT") << "[PARAMETER]\r\nPK1=1\r\n";
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "InstallPath", c.folders.data.string());
  common::REGDATENAUSLESEN(c);
  // This test stored no quotations before the load, so the bases are written out in row order,
  // separated by semicolons.
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "TRohNotiz"), "150;230;500;90");
  EXPECT_EQ(raw.quotations[3].quotation, 90);

  // A shorter list is matched by place: 712 goes to the first row and 240 to the second. Rows
  // three and four have no entry.
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "TRohNotiz", "712;240");
  common::REGDATENAUSLESEN(c);
  EXPECT_EQ(raw.quotations[0].quotation, 712);
  EXPECT_EQ(raw.quotations[1].quotation, 240);
  EXPECT_EQ(raw.quotations[2].quotation, 500) << "a quotation the stored list lacks stays at its basis";
  // The stored quotation replaces only the daily value; the base still comes from the table.
  EXPECT_EQ(raw.basis[0].basis, "150");
}

}  // namespace
