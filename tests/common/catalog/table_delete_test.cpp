/*
 * Tests the emptying of whole groups of tables on the user's request and the erasing of temporary
 * files. DBF_DELETE first checks that the tables are free, then asks about three groups one after
 * the other and, for each yes, empties the tables and removes the matching import rows from
 * VORLAUF; the first two groups end with a re-index. The tests queue the answers beforehand and
 * compare record counts, messages and the recorded display events. The second fixture covers the
 * list of temporary files and its exceptions, and how failures to erase are reported.
 */
#include "common/catalog/table_delete.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/catalog/index_build.h"
#include "common/settings/registry.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/catalogue_tables.h"

namespace {

using catalog_test::Row;
using catalog_test::recordsOf;
namespace fs = std::filesystem;
using namespace common::catalog;

// Keeps the settings store inside the test's own folder and records the display calls, status
// texts and pointer changes alike, in one list so that their order can be compared.
class TableDeleteTest : public catalog_test::CatalogTest {
 protected:
  TableDeleteTest() {
    context.store = platform::SettingsStore(dir / "user/registry.ini", dir / "machine/registry.ini");
    display.status = [this](const std::string& text) { events.push_back(text); };
    display.waitPointer = [this](bool waiting) { events.push_back(waiting ? "wait" : "normal"); };
  }

  // Every table of the three groups and of the busy-table test with records, and the import bookkeeping.
  void SetUp() override {
    catalog_test::writeReindexTables(data());
    writeTable("ROHSTOFF.DBF", DBSTRUC_ROHSTOFF());
    writeTable("ARTGRUP.DBF", DBSTRUC_ARTGRUP());
    writeTable("METNOT.DBF", DBSTRUC_METNOT());
    writeTable("HERSTEAN.DBF", DBSTRUC_HERSTEAN());
    catalog_test::writeTable(data() / "GHKZ.DBF", DBSTRUC_GHKZ(),
                             {{{"KZ", "SON"}, {"GH", "Sonepar"}, {"POS", " 2"}}, {{"KZ", "ABC"}}});
    // Nine import rows: some belong to the first group, some to the second, by file name or by the
    // start of the text. The row without a name goes with either group, and the lower-case
    // zvehnorm.002 with neither.
    catalog_test::writeTable(data() / "VORLAUF.DBF", DBSTRUC_VORLAUF(),
                             {{{"DATNAME", "ZVEHNORM.001"}},
                              {{"DATNAME", "DATANORM.001"}},
                              {{"DATNAME", "DATASETS.X"}},
                              {{"DATNAME", "LP.DAT"}, {"I_TEXT", "Leistungspositionen 2025"}},
                              {{"DATNAME", "X_ELDANORM"}},
                              {{"DATNAME", "ART.DAT"}, {"I_TEXT", "Artikel von SON"}},
                              {{"DATNAME", "VK.DAT"}, {"I_TEXT", "Verknüpfungen"}},
                              {{"DATNAME", ""}, {"I_TEXT", "ohne Namen"}},
                              {{"DATNAME", "zvehnorm.002"}, {"I_TEXT", "andere"}}});
    // The index of GRUPPEN is built here because one test checks that emptying the table empties
    // an existing index too.
    ASSERT_TRUE(INDEX(prompter, context, *common::OPEN_SERVER(prompter, context, data() / "GRUPPEN.DBF"),
                      data() / "INGRUPPE", "GR", false));
  }

  // Two blank records per table, so a count of 2 later means untouched and 0 means emptied.
  void writeTable(const char* name, const dbf::Structure& structure) {
    catalog_test::writeTable(data() / name, structure, {Row{}, Row{}});
  }

  std::vector<std::string> bookkeeping() const {
    std::vector<std::string> names;
    for (const std::string& row : catalog_test::rowsOf(data() / "VORLAUF.DBF")) {
      // The fields of a row are joined with a bar and DATNAME comes first, so the part before the
      // first bar is the file name.
      names.push_back(row.substr(0, row.find('|')));
    }
    return names;
  }

  bool run() { return DBF_DELETE(prompter, context, "Shell", display); }

  DeleteDisplay display;
  std::vector<std::string> events;
};

TEST_F(TableDeleteTest, ZvehnormAndEldanormEmptyTheirGroupsAndTheBookkeeping) {
  // The answers are used up in the order of the questions: ZVEHNORM yes, ELDANORM yes, group
  // titles no.
  prompter.answer(true);
  prompter.answer(true);
  prompter.answer(false);
  ASSERT_TRUE(run());

  for (const char* name : {"ROHSTOFF.DBF", "QOR.DBF", "MATERIAL.DBF", "BAUZEIT.DBF", "REFERENZ.DBF",
                           "ELDANORM.DBF", "Z_DATEN.DBF", "HERSTEAN.DBF", "VORLAUF.DBF"}) {
    EXPECT_EQ(recordsOf(data() / name), 0u) << name;
  }
  // GHKZ does not stay empty: its two old rows give way to the one standard entry, and StartGH is
  // set to match its position.
  EXPECT_EQ(catalog_test::rowsOf(data() / "GHKZ.DBF"), std::vector<std::string>{"DXL|Original-Daten der DXL| 1"});
  // The group titles were declined, and VORTEXT belongs to neither of the two groups deleted, so
  // both keep their two records.
  EXPECT_EQ(recordsOf(data() / "GRUPPEN.DBF"), 2u);
  EXPECT_EQ(recordsOf(data() / "VORTEXT.DBF"), 2u);
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "StartGH"), "1");

  // For each group the waiting pointer comes before the status text and is back to normal before
  // the closing text. The second group starts only when the first has finished.
  EXPECT_EQ(events, (std::vector<std::string>{"wait", "Lösche alle ZVEHNORM-Datenbanken, bitte warten", "normal",
                                              "Ende der Löschaktion ZVEHNORM", "wait",
                                              "Lösche alle ELDANORM-Datenbanken, bitte warten", "normal",
                                              "Ende der Löschaktion ELDANORM"}));
  std::vector<std::string> captions;
  for (const auto& m : prompter.messages()) captions.push_back(m.caption);
  // Each yes is followed by a notice before the next question; the declined third question ends
  // the list without one.
  EXPECT_EQ(captions, (std::vector<std::string>{"Anfrage", "Hinweis", "Anfrage", "Hinweis", "Anfrage"}));
  EXPECT_EQ(prompter.messages()[0].text,
            "Hinweis: Löschen Sie keine Datenbanken ohne vorherige Datensicherung!\r\n\r\n"
            "Alle ZVEHNORM-Datenbanken wirklich löschen ?");
  EXPECT_EQ(prompter.messages()[4].text,
            "Hinweis: Löschen Sie keine Datenbanken ohne vorherige Datensicherung!\r\n\r\n"
            "GRUPPENTEXT-Datenbank wirklich löschen ?");
  // Both re-indexes ran: the standard tags of both sets, built on the emptied tables.
  EXPECT_EQ(progress.starts(), 11);
  EXPECT_TRUE(catalog_test::indexKeys(data() / "QOR.DBF", data() / "INPOS.CDX").empty());
  // The group titles were kept, so their index must still hold both keys after the re-index.
  EXPECT_EQ(catalog_test::indexKeys(data() / "GRUPPEN.DBF", data() / "INGRUPPE.CDX"),
            (std::vector<std::string>{"01", "02"}));
}

TEST_F(TableDeleteTest, EachGroupTakesOnlyItsBookkeepingRows) {
  struct Case {
    bool zvehnorm;
    std::vector<std::string> kept;
  };
  // With ZVEHNORM, the rows ZVEHNORM.001, DATANORM.001, DATASETS.X, LP.DAT and the nameless one go
  // and four stay. With ELDANORM, X_ELDANORM, ART.DAT, VK.DAT and the nameless one go and five
  // stay.
  const Case cases[] = {
      {true, {"X_ELDANORM", "ART.DAT", "VK.DAT", "zvehnorm.002"}},  // names compare exactly
      {false, {"ZVEHNORM.001", "DATANORM.001", "DATASETS.X", "LP.DAT", "zvehnorm.002"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zvehnorm);
    // The framework has run SetUp once already; calling it again rewrites the tables, so the
    // second case does not start with those the first has emptied.
    SetUp();
    prompter.answer(c.zvehnorm);
    prompter.answer(!c.zvehnorm);
    prompter.answer(false);
    ASSERT_TRUE(run());
    EXPECT_EQ(bookkeeping(), c.kept);
    EXPECT_EQ(recordsOf(data() / "QOR.DBF"), c.zvehnorm ? 0u : 2u);
    EXPECT_EQ(recordsOf(data() / "ELDANORM.DBF"), c.zvehnorm ? 2u : 0u);
    // GHKZ is reset together with the ELDANORM group only, so it keeps its two rows in the first
    // case and has the single standard row in the second.
    EXPECT_EQ(recordsOf(data() / "GHKZ.DBF"), c.zvehnorm ? 2u : 1u);
  }
}

TEST_F(TableDeleteTest, WithoutGhkzNothingIsCreatedAndNoSettingWritten) {
  fs::remove(data() / "GHKZ.DBF");
  fs::remove(data() / "HERSTEAN.DBF");
  // Only the second question, the one for ELDANORM, is answered with yes, as GHKZ and HERSTEAN are
  // handled there.
  for (bool yes : {false, true, false}) prompter.answer(yes);
  ASSERT_TRUE(run());
  EXPECT_FALSE(fs::exists(data() / "GHKZ.DBF"));
  EXPECT_FALSE(fs::exists(data() / "HERSTEAN.DBF"));
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "StartGH"), "");
  // Missing tables are passed over: the run succeeds and shows no message of the error kind.
  for (const auto& m : prompter.messages()) EXPECT_NE(m.kind, common::MessageKind::Error) << m.text;
}

TEST_F(TableDeleteTest, GroupTitlesAloneAreEmptiedWithTheirIndexAndWithoutReindex) {
  for (bool yes : {false, false, true}) prompter.answer(yes);
  ASSERT_TRUE(run());
  EXPECT_EQ(recordsOf(data() / "GRUPPEN.DBF"), 0u);
  EXPECT_TRUE(catalog_test::indexKeys(data() / "GRUPPEN.DBF", data() / "INGRUPPE.CDX").empty());
  EXPECT_EQ(bookkeeping().size(), 9u);
  // The index is emptied along with the table, so no progress run is started; only the first two
  // groups re-index.
  EXPECT_EQ(progress.starts(), 0);
  EXPECT_EQ(prompter.messages().size(), 3u);
  EXPECT_EQ(events, (std::vector<std::string>{"wait", "Lösche GRUPPENTEXT-Datenbank, bitte warten", "normal",
                                              "Ende der Löschaktion GRUPPEN"}));
}

TEST_F(TableDeleteTest, ATableInUseStopsBeforeTheFirstQuestion) {
  // The open table lasts until the end of the test, so it is in use during the run. The single
  // message below shows that no question was asked before the run stopped.
  std::unique_ptr<dbf::Table> held;
  ASSERT_TRUE(dbf::Table::open(data() / "ELDANORM.DBF", {}, held));
  EXPECT_FALSE(run());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Zugriff-Prüfung");
  EXPECT_EQ(recordsOf(data() / "ELDANORM.DBF"), 2u);
}

// Temporary files: the list, the maintainer's exceptions and a version-file name that would leave the folder.
class TempFilesTest : public catalog_test::CatalogTest {
 protected:
  TempFilesTest() { context.store = platform::SettingsStore(dir / "user/registry.ini", dir / "machine/registry.ini"); }

  void touch(const fs::path& path) { std::ofstream(path) << "x"; }
};

TEST_F(TempFilesTest, ErasesTheListedFilesOnly) {
  // Fifteen fixed names plus version.ini, which is listed only because the setting below names it.
  // Some are written in lower case, so erasing must find files whatever their case.
  const std::vector<std::string> listed = {"s_temp.dbf", "S_TEMP2.DBF", "P_TEMP.DBF",  "I_TEMP.DBF",    "OTEMP.DBF",
                                           "VERGLEICH.DBF", "MATFIND.DBF", "alarm.txt",  "INTEMP.CDX",
                                           "OTEMP.CDX",  "INVER.CDX",   "version.ini", "UPLeistung.DBF",
                                           "UPLeistung.FPT", "UPArtikel.DBF", "UPArtikel.FPT"};
  // Near misses that must stay: an index of the other driver, a memo file whose table alone is
  // listed, and an unrelated table.
  const std::vector<std::string> kept = {"INTEMP.NTX", "P_TEMP.FPT", "other.dbf"};
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "DateiVersion", "version.ini");

  struct Case {
    bool maintainer;
    std::vector<std::string> left;
  };
  // In maintainer mode five more files stay: the two UP tables with their memo files, and the
  // version file. The names stand in sorted order, capitals before small letters.
  const Case cases[] = {
      {false, {"INTEMP.NTX", "P_TEMP.FPT", "other.dbf"}},
      {true,
       {"INTEMP.NTX", "P_TEMP.FPT", "UPArtikel.DBF", "UPArtikel.FPT", "UPLeistung.DBF", "UPLeistung.FPT", "other.dbf",
        "version.ini"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maintainer);
    for (const auto& name : listed) touch(temp() / name);
    for (const auto& name : kept) touch(temp() / name);
    context.settings.maintainerMode = c.maintainer;
    DELETETEMPDBF(prompter, context);
    EXPECT_EQ(catalog_test::entriesOf(temp()), c.left);
    EXPECT_TRUE(prompter.messages().empty());
    // Empties the folder, so the files spared in one case are not counted in the next.
    for (const auto& entry : fs::directory_iterator(temp())) fs::remove(entry.path());
  }
}

TEST_F(TempFilesTest, TheVersionFileMustBeAPlainName) {
  touch(data() / "keep.ini");
  // A value that leads out of the temp folder or is no file name must not enter the list;
  // otherwise erasing would reach files elsewhere, such as keep.ini in the data folder.
  for (const char* value : {"../DATEN_2526/keep.ini", "..", "", "/etc/hostname"}) {
    common::SAVEREG_EINZELWERT(context, "HKCU", "", "DateiVersion", value);
    // 15 is the number of fixed names, so the setting has added nothing.
    EXPECT_EQ(tempFileNames(context).size(), 15u) << value;
  }
  DELETETEMPDBF(prompter, context);
  EXPECT_TRUE(fs::exists(data() / "keep.ini"));
  context.tables.defaultDriver = dbf::Driver::Ntx;
  // The extension of the index files follows the default driver at the time of the call; the ninth
  // name changes from CDX to NTX.
  EXPECT_EQ(tempFileNames(context)[8], "INTEMP.NTX");
}

TEST_F(TempFilesTest, AFileThatCannotBeErasedIsToldAndTheRestGoes) {
  if (geteuid() == 0) GTEST_SKIP() << "root erases files in a read-only folder";
  const fs::path locked = temp() / "locked";
  // P_TEMP.DBF lies in a folder the test cannot write: the temp folder of this run points there.
  fs::create_directories(locked);
  touch(locked / "P_TEMP.DBF");
  // Read and execute rights let the program find the file, but removing an entry needs write
  // access to the folder.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  context.folders.temp = locked;
  DELETETEMPDBF(prompter, context);
  // The rights are given back before the first ASSERT, which could end the test early and leave a
  // folder that cannot be cleaned up.
  fs::permissions(locked, fs::perms::owner_all);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
  EXPECT_EQ(prompter.messages()[0].text,
            "konnte die temporäre Datei\r\n" + (locked / "P_TEMP.DBF").string() + "\r\n nicht löschen !");
}

TEST_F(TempFilesTest, TheConvertersListThenEveryIndexFileOfTheDriversKind) {
  EXPECT_EQ(converterTempFileNames(dbf::Driver::Cdx),
            (std::vector<std::string>{"S_TEMP.DBF", "P_TEMP.DBF", "I_TEMP.DBF", "OTEMP.DBF", "VERGLEICH.DBF",
                                      "MATFIND.DBF", "INTEMP.CDX", "OTEMP.CDX", "INVER.CDX"}));
  for (const char* name : {"MATFIND.DBF", "inver.cdx", "OWN.CDX", "OWN.NTX", "S_TEMP2.DBF", "alarm.txt"}) {
    touch(temp() / name);
  }
  // The last argument extends the list to further index files of the driver's kind: OWN.CDX goes
  // although no list names it, while OWN.NTX stays. S_TEMP2.DBF and alarm.txt stay as well,
  // because the converter's list is shorter than the one used above.
  DELETETEMPDBF(prompter, context, converterTempFileNames(dbf::Driver::Cdx), true);
  EXPECT_EQ(catalog_test::entriesOf(temp()), (std::vector<std::string>{"OWN.NTX", "S_TEMP2.DBF", "alarm.txt"}));
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
