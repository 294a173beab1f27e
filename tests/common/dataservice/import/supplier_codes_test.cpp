/*
 * Checks how GHKZGENERIEREN turns supplier names into four-character codes, working on a real
 * GHKZ.DBF in the fixture's data folder. The fixture creates the table with one built-in row; the
 * tests then ask for codes by name and compare the returned code with the rows and boxes left
 * behind. A code depends on the rows already recorded, so the order of the calls within a test
 * matters.
 */
#include "common/dataservice/import/supplier_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/catalog/dat_create.h"
#include "common/catalog/structures.h"
#include "tests/common/dataservice/service_fixture.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/position_tables.h"

namespace {

namespace fs = std::filesystem;
using common::dataservice::GHKZGENERIEREN;

class SupplierCodes : public dataservice_test::ServiceTest {
 protected:
  // The table is closed before the test body starts, because the tests remove, measure and read
  // the file by its path.
  SupplierCodes() {
    auto table = testing_support::createAndOpen(ghkz(), common::catalog::DBSTRUC_GHKZ());
    EXPECT_TRUE(table->appendBlank());
    common::catalog::putBuiltInSupplier(*table);
    EXPECT_TRUE(table->close());
  }
  fs::path ghkz() const { return data() / "GHKZ.DBF"; }
  std::string code(const std::string& name) { return GHKZGENERIEREN(prompter, context, name, "DXL "); }
};

TEST_F(SupplierCodes, NewNamesGetFreeCodesAndKnownNamesTheirRecordedOne) {
  struct Case {
    std::string name, code;
  };
  const std::vector<Case> cases = {
      {"Elektro Nord", "ELEK"},      // the first four characters
      {"ELEKTRO SUED", "ELES"},      // first difference at the ninth character
      {"ELEKTRO", "ELEX"},           // a prefix of an earlier name
      {"ELEKTRO SUEDWEST", "ELE1"},  // "ELES" is taken as well
      {"ABC", "ABC "},
      {"ELEKTRO NORD", "ELEK"},  // recorded already
  };
  // The loop must keep the order of the table. With ELEK recorded, ELEKTRO SUED takes the S where
  // it departs from ELEKTRO NORD. The last name matches the first row regardless of case, so six
  // calls add five rows.
  for (const Case& c : cases) EXPECT_EQ(code(c.name), c.code) << c.name;
  EXPECT_EQ(catalog_test::rowsOf(ghkz()), (std::vector<std::string>{"DXL|Original-Daten der DXL| 1",
                                                                    "ELEK|ELEKTRO NORD|2", "ELES|ELEKTRO SUED|3",
                                                                    "ELEX|ELEKTRO|4", "ELE1|ELEKTRO SUEDWEST|5",
                                                                    "ABC|ABC|6"}));
  EXPECT_TRUE(prompter.messages().empty());
  dbf_test::expectSameAsDbfread(ghkz());
}

TEST_F(SupplierCodes, SuffixesRunThroughDigitsThenLetters) {
  // These four names use up ELEK, ELES, ELE1 and ELE2, which leaves ELE3 for the fifth.
  for (const char* name : {"ELEKTRO NORD", "ELEKTRO SUED", "ELEKTRO SUEDWEST", "ELEKTRO SUEDOST"}) code(name);
  EXPECT_EQ(code("ELEKTRO SUEDEN"), "ELE3");
}

TEST_F(SupplierCodes, TheCurrentCodeStaysWhenItIsTheName) {
  // The comparison ignores case, and the table keeps its built-in row alone.
  EXPECT_EQ(GHKZGENERIEREN(prompter, context, "abcd", "ABCD"), "ABCD");
  EXPECT_EQ(catalog_test::rowsOf(ghkz()).size(), 1u);
}

TEST_F(SupplierCodes, WithoutTheTableTheNameGivesTheCodeUnrecorded) {
  fs::remove(ghkz());
  EXPECT_EQ(code("ELEKTRO NORD"), "ELEK");
  EXPECT_EQ(code("AB"), "AB  ");
  EXPECT_FALSE(fs::exists(ghkz()));
  EXPECT_EQ(prompter.messages().size(), 2u);  // OPEN_SERVER's box, each time
}

TEST_F(SupplierCodes, ARowThatDoesNotReachTheDiskIsToldAndTheCodeStillGiven) {
  {
    // The limit equals the present file size, so a further row cannot be written. The block ends
    // the limit before the table is read again.
    testing_support::FileSizeLimit full(fs::file_size(ghkz()));
    EXPECT_EQ(code("ELEKTRO NORD"), "ELEK");
  }
  EXPECT_FALSE(prompter.messages().empty());
  EXPECT_EQ(catalog_test::rowsOf(ghkz()).size(), 1u);
}

}  // namespace
