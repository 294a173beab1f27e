/*
 * Checks how edition folders get a label from the years in their name, and how NEXTARCHIVE lists
 * and orders the matching entries of a folder.
 */
#include "common/edition/edition_folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "tests/support/temp_dir.h"

namespace {

TEST(EditionFolders, LabelsFromTheYearsAfterAnUnderscore) {
  struct Case {
    const char* name;
    const char* label;
  } cases[] = {
      {"DATEN_2122", "2021-2022"}, {"DATEN_2021", "2021-2022"}, {"Daten_2324", "2023-2024"},
      {"DATEN_2023", "2023-2024"}, {"DATEN", "         "},      {"DATEN_X_2425", "2024-2025"},
      {"DATEN_ALT", "         "},
  };
  // 2122 is read as two short years, but 2021 as one full year, so both give 2021-2022. Names
  // without years get nine blanks, the width of a real label.
  for (const Case& c : cases) EXPECT_EQ(common::editionLabel(c.name), c.label) << c.name;
}

TEST(EditionFolders, ListsDataFoldersOrderedByTheirYears) {
  testing_support::TempDir dir;
  for (const char* name : {"DATEN_2122", "DATEN_2021", "Daten_2324", "Archiv"}) {
    std::filesystem::create_directory(dir / name);
  }
  const auto rows = common::NEXTARCHIVE(dir.path());
  // Archiv is left out because its name does not begin with DATEN in either case.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "DATEN_2021");
  EXPECT_EQ(rows[1].name, "DATEN_2122");
  EXPECT_EQ(rows[2].name, "Daten_2324");
  EXPECT_EQ(rows[0].label, "2021-2022");
  EXPECT_EQ(rows[1].label, "2021-2022");
  EXPECT_EQ(rows[2].label, "2023-2024");
  const std::regex stamp(R"(\d\d\.\d\d\.\d{4}-\d\d:\d\d:\d\d)");
  for (const auto& row : rows) {
    EXPECT_TRUE(std::regex_match(row.stamp, stamp)) << row.stamp;
    EXPECT_EQ(row.attributes, "D");
  }
}

TEST(EditionFolders, TakesFilesTooAndSortsByTheNameFromItsSeventhCharacter) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir / "DATEN_X_2425");
  std::filesystem::create_directory(dir / "DATEN");
  std::ofstream(dir / "daten_2324.zip") << "x";
  const auto rows = common::NEXTARCHIVE(dir.path());
  ASSERT_EQ(rows.size(), 3u);
  // The sort keys are "" for DATEN, "2324.zip" and "X_2425", which gives this order whatever the
  // case of the first letters.
  EXPECT_EQ(rows[0].name, "DATEN");
  EXPECT_EQ(rows[1].name, "daten_2324.zip");
  EXPECT_EQ(rows[1].attributes, "A");
  EXPECT_EQ(rows[2].name, "DATEN_X_2425");
  // A folder that does not exist gives an empty list instead of an exception.
  EXPECT_TRUE(common::NEXTARCHIVE(dir / "missing").empty());
}

}  // namespace
