/*
 * Checks the creators for the tables in the structure folder: DAT_CREATECONNECT picks a structure
 * by a name contained in the file name, ZUPARAM fills an existing table with fixed records, and
 * CREATESTRUKTUR builds a mapping table and takes over records from a sorted copy if there is one.
 * The order matters for ZUPARAM, which needs its table to be there first. The tests read the files
 * back and compare them with the golden lists, and check the boxes shown when a name is unknown, a
 * file cannot be written or a lock is held.
 */
#include "common/catalog/data_service_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/golden_structures.h"

namespace {

using namespace common::catalog;
using namespace catalog_test;

// Makes the structure folder before each test, because CREATESTRUKTUR reports a failure when it is
// missing. The base class is built first, so struktur() can already be used in this constructor.
class DataServiceTables : public CatalogTest {
 protected:
  DataServiceTables() { fs::create_directories(struktur()); }

  // A sorted copy of a mapping table with count records.
  void writeSortedCopy(const std::string& name, int count) {
    ASSERT_TRUE(createTable(struktur() / name, fieldMapStructure(), dbf::Driver::Cdx));
    std::unique_ptr<dbf::Table> table = openTable(struktur() / name, true);
    for (int i = 1; i <= count; ++i) {
      ASSERT_TRUE(table->appendBlank());
      // JSON and DBF are the only fields filled; the others stay blank and show up as empty places
      // between the bars in rowsOf.
      ASSERT_TRUE(table->putString("JSON", "key" + std::to_string(i)));
      ASSERT_TRUE(table->putString("DBF", "QOR"));
    }
    ASSERT_TRUE(table->close());
  }
};

// The names come in three spellings and must all reach the disk in upper case, extension included.
TEST_F(DataServiceTables, ConnectCreatesTheSetUpTablesUnderUpperCaseNames) {
  ASSERT_TRUE(DAT_CREATECONNECT(prompter, context, struktur() / "zugriff.dbf"));
  ASSERT_TRUE(DAT_CREATECONNECT(prompter, context, struktur() / "GHNAME.DBF"));
  ASSERT_TRUE(DAT_CREATECONNECT(prompter, context, struktur() / "ZuParam.Dbf"));
  EXPECT_EQ(entriesOf(struktur()), (std::vector<std::string>{"GHNAME.DBF", "ZUGRIFF.DBF", "ZUPARAM.DBF"}));
  for (const char* name : {"ZUGRIFF", "GHNAME", "ZUPARAM"}) {
    const fs::path file = struktur() / (std::string(name) + ".DBF");
    EXPECT_EQ(compact(structureOf(file)), compact(golden(name))) << name;
    EXPECT_FALSE(openTable(file)->hasAnsiMark());
  }
  EXPECT_TRUE(prompter.messages().empty());
}

// The name only has to be contained in the file name. Where two known names meet, the cases expect
// the one that stands first: ZUGRIFF before GHNAME, GHNAME before ZUPARAM, VORTEXT before ZUGRIFF.
TEST_F(DataServiceTables, ConnectTakesTheFirstNameContainedAndIndexesPreTexts) {
  EXPECT_EQ(compact(*connectStructure("ZUGRIFF_GHNAME.DBF")), compact(golden("ZUGRIFF")));
  EXPECT_EQ(compact(*connectStructure("GHNAME_ZUPARAM.DBF")), compact(golden("GHNAME")));
  EXPECT_EQ(compact(*connectStructure("X_ZUPARAM.DBF")), compact(golden("ZUPARAM")));
  EXPECT_EQ(compact(*connectStructure("VORTEXT_ZUGRIFF.DBF")), compact(golden("VORTEXT")));
  EXPECT_FALSE(connectStructure("QOR.DBF"));

  ASSERT_TRUE(DAT_CREATECONNECT(prompter, context, struktur() / "VORTEXT.DBF"));
  EXPECT_EQ(compact(structureOf(struktur() / "VORTEXT.DBF")), compact(golden("VORTEXT")));
  // For VORTEXT the index file is built at once, whereas DAT_CREATE leaves index files to the
  // index check. The .FPT belongs to the memo field VT_BEZ.
  EXPECT_TRUE(fs::exists(struktur() / "VORTEXT.CDX"));
  EXPECT_TRUE(fs::exists(struktur() / "VORTEXT.FPT"));
}

// QOR is no table of this creator, although DAT_CREATE knows it. Both paths are passed in lower
// case, and the boxes must show the file name in upper case.
TEST_F(DataServiceTables, ConnectRefusesUnknownNamesAndReportsFailures) {
  EXPECT_FALSE(DAT_CREATECONNECT(prompter, context, struktur() / "qor.dbf"));
  fs::create_directories(struktur() / "GHNAME.DBF" / "inside");
  EXPECT_FALSE(DAT_CREATECONNECT(prompter, context, struktur() / "ghname.dbf"));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Datei " + (struktur() / "QOR.DBF").string() + "\r\nist nicht definiert",
                                               (struktur() / "GHNAME.DBF").string() + "\r\nkonnte nicht erzeugt werden"}));
  // The one entry left is the blocking folder itself; neither call has put a file beside it.
  EXPECT_EQ(entriesOf(struktur()), (std::vector<std::string>{"GHNAME.DBF"}));
}

TEST_F(DataServiceTables, ZuparamWritesTheNinePackagesInOrder) {
  ASSERT_TRUE(DAT_CREATECONNECT(prompter, context, struktur() / "ZUPARAM.DBF"));
  // Set before the call to show that a leftover cancel does not stop ZUPARAM, which clears it.
  context.cancel = true;
  ASSERT_TRUE(ZUPARAM(prompter, context));
  EXPECT_FALSE(context.cancel);
  // Fields in table order: DATEI, DATEI_DE, METAPAKET, TP_DATEI, STEUER_KZ.
  EXPECT_EQ(rowsOf(struktur() / "ZUPARAM.DBF"),
            (std::vector<std::string>{
                "service_item_predescription|leistungsvortexte|3|VORTEXT|TV",
                "service_item_description|leistungstexte|3|QOR|TP",
                "service_item_plus|leistungstexte_plus|3|QOR|TP",
                "service_item_group|gruppentexte|3|GRUPPEN|TG",
                "service_item_material_list|materialstueckliste|4|MATERIAL|MS",
                "article|artikelstammdaten_qor|4|ELDANORM;BAUZEIT;REFERENZ|AK",
                "article_plus|artikelstammdaten_plus|4|ELDANORM;Z_DATEN|AK",
                "article_group|artikelgruppen|4|ARTGRUP|AG",
                "supplier_shortcut|grosshaendlerverknuepfung|5|REFERENZ|GV",
            }));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(DataServiceTables, ZuparamReportsFalseWhenItWritesNothing) {
  // No table.
  EXPECT_FALSE(ZUPARAM(prompter, context));
  EXPECT_EQ(prompter.messages().size(), 1u);

  // The file lock is held by another user.
  ASSERT_TRUE(DAT_CREATECONNECT(prompter, context, struktur() / "ZUPARAM.DBF"));
  {
    std::unique_ptr<dbf::Table> other = openTable(struktur() / "ZUPARAM.DBF");
    // A second handle holds the lock, so ZUPARAM has to ask whether to go on trying. The answer is
    // queued beforehand, and No ends the attempt.
    ASSERT_TRUE(other->lockFile());
    prompter.answer(false);  // "go on trying?" No
    EXPECT_FALSE(ZUPARAM(prompter, context));
  }
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[1].caption, "Datei-Verriegelung");
  // Read after the block, when the other handle is gone.
  EXPECT_TRUE(rowsOf(struktur() / "ZUPARAM.DBF").empty());
}

TEST_F(DataServiceTables, StrukturTakesOverAllRecordsOfItsSortedCopy) {
  writeSortedCopy("STRUK_L1.DBF", 120);
  ASSERT_TRUE(CREATESTRUKTUR(prompter, context, true));
  const std::vector<std::string> rows = rowsOf(struktur() / "STRUK_L.DBF");
  ASSERT_EQ(rows.size(), 120u);
  // The seven fields in table order: JSON holds key1, three are blank, DBF holds QOR, and FELD and
  // POS are blank.
  EXPECT_EQ(rows.front(), "key1||||QOR||");
  // Records keep the order of the copy. Sorted as text, key99 would be last instead of key120.
  EXPECT_EQ(rows.back(), "key120||||QOR||");
  EXPECT_EQ(compact(structureOf(struktur() / "STRUK_L.DBF")), compact(golden("STRUK")));

  // The short form works only with the K files.
  ASSERT_TRUE(CREATESTRUKTUR(prompter, context, false));
  EXPECT_TRUE(rowsOf(struktur() / "STRUK_K.DBF").empty());
  EXPECT_EQ(rowsOf(struktur() / "STRUK_L.DBF").size(), 120u);
  EXPECT_EQ(entriesOf(struktur()), (std::vector<std::string>{"STRUK_K.DBF", "STRUK_L.DBF", "STRUK_L1.DBF"}));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(DataServiceTables, StrukturReportsAFailedTakeOverAndLeavesNoEmptyTable) {
  // A sorted copy that is no table.
  {
    std::ofstream broken(struktur() / "STRUK_K1.DBF");
    broken << "no table";
  }
  EXPECT_FALSE(CREATESTRUKTUR(prompter, context, false));
  // The new table must not stay behind without its records, as it would look like a finished but
  // empty mapping.
  EXPECT_FALSE(fs::exists(struktur() / "STRUK_K.DBF"));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_TRUE(prompter.messages()[0].text.ends_with("konnte nicht erzeugt werden"));

  // No structure folder at all.
  fs::remove_all(struktur());
  EXPECT_FALSE(CREATESTRUKTUR(prompter, context, true));
  EXPECT_EQ(prompter.messages().back().text,
            "Datei " + (struktur() / "STRUK_L.DBF").string() + " konnte nicht erzeugt werden");
}

}  // namespace
