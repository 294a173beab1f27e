/*
 * Checks DAT_CREATE, which takes a path without extension, lets datCreateChoice pick a table by
 * folder and name, and writes the file with the structure found. The results are read back from
 * disk and compared with the golden lists, while message boxes and saved settings are caught by
 * the fixture. Further tests cover failed creation, replacing an existing file, the first record
 * of GHKZ, the take-over of old records, P_TEMP in the temp folder and the NTX driver. A call may
 * depend on files that earlier calls in the same test left behind.
 */
#include "common/catalog/dat_create.h"

#include <gtest/gtest.h>

#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/golden_structures.h"

namespace {

using namespace common::catalog;
using namespace catalog_test;

using DatCreate = CatalogTest;

// Names as DAT_CREATE takes them, without extension. P_TEMP is not among them because its file
// goes to the temp folder and has a test of its own.
const char* const kDataFolderTables[] = {"VORLAUF", "QOR",     "VORTEXT",  "MATERIAL", "BAUZEIT",
                                         "REFERENZ", "ROHSTOFF", "GRUPPEN", "ARTGRUP",  "ELDANORM",
                                         "Z_DATEN", "HERSTEAN", "GHKZ",    "VEINTRAG", "DDS",
                                         "LOHNMONT", "LOHNSTD", "HISTORY", "METNOT"};

// All tables are made in one folder, one after the other, so the checks after the loop see the
// files of the whole set together.
TEST_F(DatCreate, CreatesEveryTableOfTheDataFolderWithItsStructure) {
  for (const char* name : kDataFolderTables) {
    ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / name, false)) << name;
    const fs::path file = data() / (std::string(name) + ".DBF");
    EXPECT_EQ(compact(structureOf(file)), compact(golden(name))) << name;
    std::unique_ptr<dbf::Table> table = openTable(file);
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->hasAnsiMark()) << name;
    // GHKZ is the one table that is not empty after creation: its first supplier is written along
    // with it.
    EXPECT_EQ(table->recordCount(), std::string(name) == "GHKZ" ? 1u : 0u) << name;
  }
  EXPECT_TRUE(prompter.messages().empty());
  // No index files: they are built by the index check.
  for (const std::string& entry : entriesOf(data())) {
    EXPECT_TRUE(entry.ends_with(".DBF") || entry.ends_with(".FPT")) << entry;
  }
  // A memo file appears only where the structure has M fields: QOR has KNOTIZ and others, ELDANORM
  // has INFOLANG and URL, MATERIAL has none.
  EXPECT_TRUE(fs::exists(data() / "QOR.FPT"));
  EXPECT_TRUE(fs::exists(data() / "ELDANORM.FPT"));
  EXPECT_FALSE(fs::exists(data() / "MATERIAL.FPT"));
}

// Asks for the choice alone, without writing files. In the data folder the whole name must match,
// in any letter case; a name that contains VORTEXT is accepted in other folders too.
TEST_F(DatCreate, ChoosesByNameInTheDataFolderAndVortextAnywhere) {
  struct Case {
    fs::path file;
    const char* expected;  // nullptr: not defined
  };
  const fs::path other = dir / "other";
  // The cases work in pairs: QOR is known in the data folder, even when its path ends in a doubled
  // slash, but not in another folder; QOR1 shows that a matching beginning is not enough; and
  // GRUPPEN in Struktur shows that a subfolder does not count as the data folder.
  const Case cases[] = {
      {data() / "ARTGRUP", "ARTGRUP"},
      {data() / "Material", "MATERIAL"},
      {fs::path(data().string() + "//") / "QOR", "QOR"},
      {data() / "P_TEMP", "P_TEMP"},
      {other / "VORTEXT", "VORTEXT"},
      {other / "MYVORTEXT2", "VORTEXT"},
      {other / "QOR", nullptr},
      {data() / "INI", nullptr},
      {data() / "QOR1", nullptr},
      {data() / "Struktur" / "GRUPPEN", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<DatCreateChoice> choice = datCreateChoice(data(), c.file);
    if (!c.expected) {
      EXPECT_FALSE(choice) << c.file;
      continue;
    }
    ASSERT_TRUE(choice) << c.file;
    EXPECT_EQ(choice->name, c.expected);
    // P_TEMP is recognised by name but comes without a structure, because CREATETEMP makes that
    // table.
    EXPECT_EQ(choice->structure.has_value(), std::string(c.expected) != "P_TEMP");
  }
  // A data folder whose own path holds VORTEXT does not turn every table into a pre-text table.
  const fs::path odd = dir / "VORTEXT_DATEN/";
  EXPECT_EQ(datCreateChoice(odd, odd / "MATERIAL")->name, "MATERIAL");
}

// Two ways to be unknown: a good name in the wrong folder (QOR) and a wrong name in the right
// folder (INI).
TEST_F(DatCreate, UnknownNameShowsNotDefinedAndCreatesNothing) {
  const fs::path other = dir / "other";
  fs::create_directories(other);
  EXPECT_FALSE(DAT_CREATE(prompter, context, settings, other / "QOR", false));
  EXPECT_FALSE(DAT_CREATE(prompter, context, settings, data() / "INI", false));
  // The box shows the path as it was passed in, without the .DBF extension.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Datei " + (other / "QOR").string() + "\r\nist nicht definiert",
                                               "Datei " + (data() / "INI").string() + "\r\nist nicht definiert"}));
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Error);
  EXPECT_TRUE(entriesOf(other).empty());
  EXPECT_TRUE(entriesOf(data()).empty());

  // The same folder that refused QOR accepts VORTEXT. This stands after the check that the folder
  // is empty, since it puts files there.
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, other / "VORTEXT", false));
  EXPECT_EQ(compact(structureOf(other / "VORTEXT.DBF")), compact(golden("VORTEXT")));
}

TEST_F(DatCreate, FailedCreationShowsTheBoxAndReturnsFalse) {
  // A folder where the table file should be cannot be replaced by a table.
  fs::create_directories(data() / "QOR.DBF" / "inside");
  EXPECT_FALSE(DAT_CREATE(prompter, context, settings, data() / "QOR", false));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, (data() / "QOR").string() + "\r\nkonnte nicht erzeugt werden");
  EXPECT_TRUE(fs::is_directory(data() / "QOR.DBF"));

  // GHKZ failing to be created gets no first record and no StartGH.
  fs::create_directories(data() / "GHKZ.DBF" / "inside");
  // Called with take-over switched on, and still nothing is saved: the steps that follow a
  // creation depend on its success.
  EXPECT_FALSE(DAT_CREATE(prompter, context, settings, data() / "GHKZ", true));
  EXPECT_TRUE(saved.empty());
}

// Follows one METNOT table through its states: filled, in use, closed and spelled in another
// letter case.
TEST_F(DatCreate, ReplacesAClosedTableButNotOneInUse) {
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "METNOT", false));
  {
    std::unique_ptr<dbf::Table> table = openTable(data() / "METNOT.DBF");
    ASSERT_TRUE(table->appendBlank());
    ASSERT_TRUE(table->putString("FIRMA", "Kupfer AG"));
    ASSERT_TRUE(table->close());
  }
  // In use: the call fails and the records stay.
  {
    // This handle keeps the table in use until the block ends. The row count after the block then
    // shows that the refused call did not harm the file.
    std::unique_ptr<dbf::Table> user = openTable(data() / "METNOT.DBF");
    EXPECT_FALSE(DAT_CREATE(prompter, context, settings, data() / "METNOT", false));
    EXPECT_EQ(user->recordCount(), 1u);
  }
  EXPECT_EQ(rowsOf(data() / "METNOT.DBF").size(), 1u);
  // Closed: replaced by an empty table.
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "METNOT", false));
  EXPECT_TRUE(rowsOf(data() / "METNOT.DBF").empty());

  // A table spelled otherwise on disk (from Windows) is replaced, not doubled; so is its memo file.
  fs::rename(data() / "METNOT.DBF", data() / "MetNot.dbf");
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "QOR", false));
  fs::rename(data() / "QOR.DBF", data() / "qor.dbf");
  fs::rename(data() / "QOR.FPT", data() / "qor.fpt");
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "QOR", false));
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "METNOT", false));
  EXPECT_EQ(entriesOf(data()), (std::vector<std::string>{"METNOT.DBF", "QOR.DBF", "QOR.FPT"}));
}

TEST_F(DatCreate, NewGhkzHoldsTheFirstSupplierAndSetsStartGH) {
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "GHKZ", false));
  // One record, its fields joined by bars. POS is two characters wide and holds the 1
  // right-aligned, hence the blank before it.
  EXPECT_EQ(rowsOf(data() / "GHKZ.DBF"), (std::vector<std::string>{"DXL|Original-Daten der DXL| 1"}));
  std::unique_ptr<dbf::Table> table = openTable(data() / "GHKZ.DBF");
  std::string kz;
  ASSERT_TRUE(table->getString("KZ", kz));
  // The table's own read gives the full width of the C4 field, so the blank at the end belongs to
  // the value.
  EXPECT_EQ(kz, "DXL ");
  EXPECT_EQ(saved, (std::map<std::string, std::string>{{"StartGH", "1"}}));
  EXPECT_TRUE(prompter.messages().empty());
}

// With the last argument true, DAT_CREATE offers to copy records from a file the user picks. The
// answers are handed to the prompter before each call that will ask.
TEST_F(DatCreate, TakeOverIsOfferedOnlyForNewLohnmontAndVeintrag) {
  // An old wage table elsewhere, whose two records the user takes over.
  const fs::path old = dir / "old";
  fs::create_directories(old);
  // LOHNMONT is known only in the data folder, so the old folder has to be the data folder while
  // its table is made.
  context.folders.data = old;
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, old / "LOHNMONT", false));
  {
    std::unique_ptr<dbf::Table> table = openTable(old / "LOHNMONT.DBF");
    for (const char* wage : {"52,50", "61,00"}) {
      ASSERT_TRUE(table->appendBlank());
      ASSERT_TRUE(table->putString("LOHN1", wage));
    }
  }
  // Back to the real data folder before the take-over; otherwise the new LOHNMONT would not be
  // recognised there.
  context.folders.data = dir / "DATEN_2526/";

  prompter.choose(old / "LOHNMONT.DBF");
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "LOHNMONT", true));
  EXPECT_EQ(rowsOf(data() / "LOHNMONT.DBF").size(), 2u);
  prompter.choose(std::nullopt);  // the user cancels the choice: the table stays empty, the result TRUE
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "VEINTRAG", true));
  EXPECT_TRUE(rowsOf(data() / "VEINTRAG.DBF").empty());

  // No choice is offered for other tables or without take-over (an unexpected one fails the test).
  for (const char* name : {"QOR", "GRUPPEN", "LOHNMONT", "VEINTRAG"}) {
    ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / name, false));
  }
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "QOR", true));
  EXPECT_TRUE(prompter.messages().empty());
}

// The path names the data folder, yet the file must appear in the temp folder and not where the
// caller pointed.
TEST_F(DatCreate, PTempGoesToTheTempFolder) {
  // With 3 instead of the golden default of 2, the comparison also proves that the setting reaches
  // the S fields.
  settings.decimals = 3;
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "P_TEMP", false));
  EXPECT_FALSE(fs::exists(data() / "P_TEMP.DBF"));
  EXPECT_EQ(compact(structureOf(temp() / "P_TEMP.DBF")), compact(golden("P_TEMP", 3)));

  // A failed CREATETEMP is a failed DAT_CREATE.
  fs::remove_all(temp());
  EXPECT_FALSE(DAT_CREATE(prompter, context, settings, data() / "P_TEMP", false));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Datei P_TEMP konnte nicht erzeugt werden"}));
}

// The folder is created along with the table, so a caller need not make it first.
TEST_F(DatCreate, MakesAMissingDataFolder) {
  fs::remove_all(data());
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "HISTORY", false));
  EXPECT_EQ(compact(structureOf(data() / "HISTORY.DBF")), compact(golden("HISTORY")));
}

// Under this driver the memo file is a .DBT, and the version byte 0x83 stands for dBASE III with
// memo fields, which QOR has.
TEST_F(DatCreate, NtxDriverWritesDbaseTables) {
  context.tables.defaultDriver = dbf::Driver::Ntx;
  ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / "QOR", false));
  EXPECT_TRUE(fs::exists(data() / "QOR.DBT"));
  std::unique_ptr<dbf::Table> table = openTable(data() / "QOR.DBF");
  EXPECT_EQ(table->versionByte(), 0x83);
  EXPECT_FALSE(table->hasAnsiMark());
}

}  // namespace
