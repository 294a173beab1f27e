/*
 * Tests the form of DAT_PRUEF that takes CheckOnly and reports problems without repairing them.
 * The fixture fills a data folder with current tables; each test then damages it or leaves it
 * alone, runs the check, and looks at the result and the messages. Two of the tests also compare
 * the folder's contents before and after.
 */
#include "common/catalog/table_check_only.h"

#include <gtest/gtest.h>

#include <map>

#include "common/catalog/dat_create.h"
#include "common/catalog/structures.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/file_text.h"

namespace {

using namespace common::catalog;
using namespace catalog_test;

class TableCheckOnly : public CatalogTest {
 protected:
  // DAT_CREATE may leave messages in the prompter, so they are cleared at the end; the tests count
  // messages from zero.
  void SetUp() override {
    for (const std::string& name : checkedCatalogueTables())
      ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / name, false));
    prompter.clear();
  }
  // Every file of the data folder with its content, to show that the check changes nothing.
  std::map<std::string, std::string> folderContents() const {
    // The map sorts by file name, so two snapshots compare equal whatever order the directory
    // iterator gives.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(data()))
      contents[entry.path().filename().string()] = testing_support::fileText(entry.path());
    return contents;
  }
};

TEST_F(TableCheckOnly, ACurrentFolderPassesSilently) {
  const auto before = folderContents();
  EXPECT_TRUE(DAT_PRUEF(prompter, context, CheckOnly{}));
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(folderContents(), before);
}

TEST_F(TableCheckOnly, TheFirstMissingOrChangedTableEndsTheCheckAndNothingIsTouched) {
  fs::remove(data() / "GHKZ.DBF");
  // Taken after the removal, so the comparison covers only what the check itself does.
  auto before = folderContents();
  EXPECT_FALSE(DAT_PRUEF(prompter, context, CheckOnly{}));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Datenbank-Überprüfung");
  EXPECT_EQ(prompter.messages()[0].text,
            "Die Datenbank GHKZ.DBF konnte im Pfad\r\n" + data().string() + "\r\nnicht gefunden werden.");
  EXPECT_EQ(folderContents(), before);

  // QOR.DBF with one field more; the missing GHKZ.DBF further on is never reached.
  for (const char* extension : {".DBF", ".FPT"}) fs::remove(data() / (std::string("QOR") + extension));
  dbf::Structure wider = DBSTRUC_QOR();
  // One field after the catalogue's own is enough to make the structure differ.
  wider.push_back({"NEU", 'C', 5, 0});
  writeTable(data() / "QOR.DBF", wider, {});
  // The folder was changed by the test since the last snapshot, so a new one is needed.
  before = folderContents();
  prompter.clear();
  EXPECT_FALSE(DAT_PRUEF(prompter, context, CheckOnly{}));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Datenbank-Strukturprüfung");
  // The expected text sets the folder string directly before the file name and adds no separator.
  EXPECT_EQ(prompter.messages()[0].text, "Zur Erweiterung der Funktionalität sind der Datenbank\r\n" + data().string() +
                                             "QOR.DBF\r\nseit dem letzten Setup/Update neue Felder hinzugefügt worden !");
  EXPECT_EQ(folderContents(), before);
}

TEST_F(TableCheckOnly, ATableThatDoesNotOpenCountsAsChanged) {
  fs::remove(data() / "QOR.FPT");  // a table whose memo file is missing cannot be opened
  // The result is the same as for a table with a different structure: false, with the structure
  // message as the only one.
  EXPECT_FALSE(DAT_PRUEF(prompter, context, CheckOnly{}));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Datenbank-Strukturprüfung");

  // The basic edition's form tells it first.
  prompter.clear();
  EXPECT_FALSE(DAT_PRUEF(prompter, context, CheckOnly{true}));
  // With the flag set, the opening error comes first and the structure message second. The error
  // names the table without its extension.
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
  EXPECT_EQ(prompter.messages()[0].text, data().string() + "QOR\r\nkonnte nicht geöffnet werden!");
  EXPECT_EQ(prompter.messages()[1].caption, "Datenbank-Strukturprüfung");
}

}  // namespace
