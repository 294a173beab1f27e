/*
 * Exercises the functions that create the temporary and the project tables, from the structure on
 * disk to the message shown when a creation fails. The tests share the fixture's prompter, context
 * and settings: a create function writes a file, and the test then reads folder and structure back
 * and compares them with golden structures. Failures are judged by the return value together with
 * the texts the prompter has collected. Folder listings are compared in full, so a stray file
 * fails a test as surely as a missing one.
 */
#include "common/catalog/work_tables.h"

#include <gtest/gtest.h>

#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/golden_structures.h"

namespace {

using namespace common::catalog;
using namespace catalog_test;

using WorkTables = CatalogTest;

// CREATETEMP takes the settings because the layout of P_TEMP depends on the number of decimals;
// the golden structure for 2 matches the fixture's unchanged settings.
TEST_F(WorkTables, TemporaryTablesAreCreatedEmptyInTheTempFolder) {
  ASSERT_TRUE(CREATETEMP(prompter, context, settings));
  ASSERT_TRUE(CREATESUCH(prompter, context));
  ASSERT_TRUE(CREATEVERGL(prompter, context));
  EXPECT_EQ(entriesOf(temp()), (std::vector<std::string>{"P_TEMP.DBF", "S_TEMP.DBF", "VERGLEICH.DBF"}));
  EXPECT_EQ(compact(structureOf(temp() / "P_TEMP.DBF")), compact(golden("P_TEMP", 2)));
  EXPECT_EQ(compact(structureOf(temp() / "S_TEMP.DBF")), compact(golden("S_TEMP")));
  EXPECT_EQ(compact(structureOf(temp() / "VERGLEICH.DBF")), compact(golden("VERGLEICH")));
  for (const char* name : {"P_TEMP.DBF", "S_TEMP.DBF", "VERGLEICH.DBF"}) {
    std::unique_ptr<dbf::Table> table = openTable(temp() / name);
    EXPECT_EQ(table->recordCount(), 0u);
    EXPECT_FALSE(table->hasAnsiMark());
  }
  // Temporary tables must leave the data folder untouched.
  EXPECT_TRUE(entriesOf(data()).empty());
}

TEST_F(WorkTables, PTempMoneyFieldsFollowTheDecimalsSettingAtCreation) {
  // This has to come before CREATETEMP, since the decimals become part of the field descriptors
  // when the file is created.
  settings.decimals = 3;
  ASSERT_TRUE(CREATETEMP(prompter, context, settings));
  const dbf::Structure structure = structureOf(temp() / "P_TEMP.DBF");
  EXPECT_EQ(compact(structure), compact(golden("P_TEMP", 3)));
  for (const dbf::FieldDescriptor& f : structure) {
    // The length of a dBase number field includes the point and the decimals, so 11 with 3
    // decimals leaves 7 places before the point.
    if (f.name == "EL_PREIS" || f.name == "EL_PREIS_A" || f.name == "EL_PREIS_M" || f.name == "SUZUSCHLAG") {
      EXPECT_EQ(f.length, 11);
      EXPECT_EQ(f.decimals, 3);
    }
  }
}

TEST_F(WorkTables, RecordNumbersAboveFiveDigitsFitTheTemporaryTables) {
  ASSERT_TRUE(CREATETEMP(prompter, context, settings));
  ASSERT_TRUE(CREATESUCH(prompter, context));
  {
    std::unique_ptr<dbf::Table> pTemp = openTable(temp() / "P_TEMP.DBF");
    ASSERT_TRUE(pTemp->appendBlank());
    // These numbers have six and seven digits; a field five places wide could not hold them, and
    // putNumber would not report success.
    EXPECT_TRUE(pTemp->putNumber("M_RECNO", 123456));
    EXPECT_TRUE(pTemp->putNumber("E_RECNO", 4000000));
    std::unique_ptr<dbf::Table> sTemp = openTable(temp() / "S_TEMP.DBF");
    ASSERT_TRUE(sTemp->appendBlank());
    EXPECT_TRUE(sTemp->putNumber("RECNO", 250000));
  }
  // The block above has destroyed both table objects, so this value comes from a newly opened
  // table and not from the one that wrote it.
  std::unique_ptr<dbf::Table> pTemp = openTable(temp() / "P_TEMP.DBF");
  double value = 0;
  ASSERT_TRUE(pTemp->getNumber("M_RECNO", value));
  EXPECT_EQ(value, 123456);
}

TEST_F(WorkTables, TemporaryTableFailureShowsItsOwnBox) {
  // Without the folder none of the three files can be created, which forces the failure path of
  // each function.
  fs::remove_all(temp());
  EXPECT_FALSE(CREATETEMP(prompter, context, settings));
  EXPECT_FALSE(CREATESUCH(prompter, context));
  EXPECT_FALSE(CREATEVERGL(prompter, context));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Datei P_TEMP konnte nicht erzeugt werden",
                                               "Datei S_TEMP konnte nicht erzeugt werden",
                                               "Datei VERGLEICH.DBF konnte nicht erzeugt werden"}));
}

TEST_F(WorkTables, ProjectTablesGoToTheProjektFolderUnderTheirDefaultNames) {
  ASSERT_FALSE(fs::exists(data() / "Projekt"));
  // Empty and blank names both select a default, and the two functions have different ones. With a
  // shared default the second call would replace the first file and the list below would hold
  // three names instead of four.
  ASSERT_TRUE(CREATEPROJEKT(prompter, context, ""));
  ASSERT_TRUE(CREATEDRUCK(prompter, context, "  "));
  ASSERT_TRUE(CREATEPROJEKT(prompter, context, "Bau_2025"));
  ASSERT_TRUE(CREATEDRUCK(prompter, context, "ProjektX"));
  EXPECT_EQ(entriesOf(data() / "Projekt"),
            (std::vector<std::string>{"Bau_2025.DBF", "ProjektX.DBF", "UNBENAMT.DBF", "Unbenannt.DBF"}));
  for (const std::string& entry : entriesOf(data() / "Projekt")) {
    EXPECT_EQ(compact(structureOf(data() / "Projekt" / entry)), compact(golden("PROJEKT"))) << entry;
    EXPECT_EQ(recordLength(structureOf(data() / "Projekt" / entry)), 182);
  }
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(WorkTables, ProjectFolderFromWindowsIsUsedWhateverItsCase) {
  // On a case-sensitive file system a fixed "Projekt" would create a second folder beside this
  // one; the listing with a single entry rules that out.
  fs::create_directories(data() / "PROJEKT");
  ASSERT_TRUE(CREATEDRUCK(prompter, context, "OHNENAME"));
  EXPECT_EQ(entriesOf(data()), (std::vector<std::string>{"PROJEKT"}));
  EXPECT_TRUE(fs::exists(data() / "PROJEKT" / "OHNENAME.DBF"));
}

TEST_F(WorkTables, ProjectNamesThatWouldLeaveTheProjectFolderAreRefused) {
  // The names cover both kinds of slash, an absolute path, control characters, two points in a row
  // even inside a name, and blank names. "Tab\there" is a tab followed by "here".
  const char* const bad[] = {"../Projekt1", "..", "a/b", "a\\b", "/tmp/x", "Tab\there", "", "   ", "..\\QOR",
                             "x..y", "Zeile\r\n", "\x7f"};
  for (const char* name : bad) {
    // Clearing for each name makes the count of two messages below, one from each function, belong
    // to this name alone.
    prompter.clear();
    EXPECT_FALSE(isValidProjectName(name)) << name;
    if (common::alltrim(name).empty()) continue;  // an empty name takes the default name
    EXPECT_FALSE(CREATEPROJEKT(prompter, context, name)) << name;
    EXPECT_FALSE(CREATEDRUCK(prompter, context, name)) << name;
    ASSERT_EQ(prompter.messages().size(), 2u) << name;
    EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Error);
    EXPECT_TRUE(prompter.messages()[0].text.ends_with("konnte nicht erzeugt werden")) << prompter.messages()[0].text;
  }
  // Nothing was written anywhere: not the project folder, nor beside or above the data folder.
  EXPECT_EQ(entriesOf(dir.path(), true),
            (std::vector<std::string>{"DATEN_2526", "program", "temp"}));
  // The messages still held are those of "\x7f", the last entry of the list above. A name appended
  // after it would change the text expected here.
  EXPECT_EQ(prompter.messages()[0].text,
            "Der Projektname >\x7f< ist als Dateiname nicht zulässig.\r\n"
            "Schrägstriche, \"..\" und Steuerzeichen sind nicht erlaubt.\r\n"
            "Datei \x7f.DBF konnte nicht erzeugt werden");

  // Blanks, umlauts, "-" and single points are file names like any other.
  for (const char* name : {"A", "z9", "_", "Projekt_1", "OHNENAME", "KUNDE MEIER", "Müller-Bau", "Bau-2025",
                           "x.DBF", "a:b", "-rf"}) {
    EXPECT_TRUE(isValidProjectName(name)) << name;
  }
  prompter.clear();
  ASSERT_TRUE(CREATEPROJEKT(prompter, context, "Müller-Bau"));
  EXPECT_TRUE(fs::exists(data() / "Projekt" / "Müller-Bau.DBF"));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(WorkTables, AProjectTableIsRecreatedEmptyUnlessItIsOpen) {
  ASSERT_TRUE(CREATEPROJEKT(prompter, context, "Bau"));
  const fs::path file = data() / "Projekt" / "Bau.DBF";
  {
    // While this object is alive the file is in use, so creating it again must fail. Both create
    // functions write to the same folder, so "Bau" means the same file for either of them.
    std::unique_ptr<dbf::Table> table = openTable(file);
    ASSERT_TRUE(table->appendBlank());
    ASSERT_TRUE(table->putString("LPOSNR", "*T01"));
    EXPECT_FALSE(CREATEDRUCK(prompter, context, "Bau"));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Datei Bau.DBF konnte nicht erzeugt werden"}));
  }
  // The row written before the refused creation is still there, so the failure did not truncate
  // the file. The same call succeeds once the table is closed, and then empties it.
  EXPECT_EQ(rowsOf(file).size(), 1u);
  ASSERT_TRUE(CREATEDRUCK(prompter, context, "Bau"));
  EXPECT_TRUE(rowsOf(file).empty());
}

}  // namespace
