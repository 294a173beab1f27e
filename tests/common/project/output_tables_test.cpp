// Opening the bill-of-material tables for the project outputs.
#include "common/project/output_tables.h"

#include <gtest/gtest.h>

#include "tests/common/calc/calc_fixture.h"

namespace {

// Checks OPENDATABASES from a state where no table is open. With the fixture's empty tables the
// call succeeds and tells what is missing; with one table file gone it fails and leaves the global
// tables closed.
class OutputTables : public calc_test::CalcTest {};

TEST_F(OutputTables, EmptyTablesAreToldAndTheRunGoesOn) {
  // The fixture has its tables open already, so they are closed first; otherwise the checks below
  // could pass on handles the call never opened.
  common::DATABASECLOSE(context.tables);
  ASSERT_TRUE(common::project::OPENDATABASES(prompter, context));
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Daten: Materialverknüpfungen wurden noch nicht eingelesen !\r\n"
                            "Die Stückliste kann nicht ausgegeben werden.",
                            "Daten: Bauzeiten wurden noch nicht eingelesen !\r\nDie Stückliste kann nicht berechnet werden.",
                            "Daten: Referenzverweise wurden noch nicht eingelesen !\r\n"
                            "Das Material der Stückliste kann nicht ausgegeben werden.",
                            "Daten: Artikelstammdaten wurden noch nicht eingelesen !\r\n"
                            "Das Material der Stückliste kann nicht ausgegeben werden."}));
  for (const common::TableObject* table : {&tables().M_Server, &tables().E_Server, &tables().C_Server,
                                           &tables().A_Server, &tables().Z_Server}) {
    EXPECT_TRUE(common::SERVER_OK(*table));
  }
}

TEST_F(OutputTables, ATableThatDoesNotOpenClosesTheGlobalTables) {
  common::DATABASECLOSE(context.tables);
  for (const auto& entry : std::filesystem::directory_iterator(context.folders.data)) {
    // Upper-casing the name finds the file whatever case it has on disk.
    if (common::upper(entry.path().filename().string()) == "Z_DATEN.DBF") std::filesystem::remove(entry.path());
  }
  EXPECT_FALSE(common::project::OPENDATABASES(prompter, context));
  EXPECT_FALSE(common::SERVER_OK(tables().M_Server));
  // H_Server is not among the five tables checked above, yet the failure closes it too.
  EXPECT_FALSE(common::SERVER_OK(tables().H_Server));
}

}  // namespace
