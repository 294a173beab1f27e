/*
 * Tests the start-up check that brings a data folder up to date. DAT_PRUEF compares each table
 * with the catalogue, creates missing ones, reorganises differing ones, fills added fields and
 * re-indexes; INDEX_PRUEF then builds index files that are missing, damaged or behind their table.
 * The tests prepare a folder, run one or both, and read the outcome from the files on disk, from
 * the prompter's captions and texts in their order, and from the number of progress runs. The
 * smaller helpers for comparing structures, choosing the driver and adjusting GHKZ are tested
 * directly as well.
 */
#include "common/catalog/table_check.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "common/catalog/dat_create.h"
#include "common/catalog/ghkz_adjust.h"
#include "common/catalog/index_catalogue.h"
#include "common/catalog/index_run_marker.h"
#include "common/catalog/structure_check.h"
#include "common/catalog/structures.h"
#include "common/catalog/table_driver.h"
#include "dbf/index_files.h"
#include "dbf/table.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/file_text.h"

namespace {

using namespace common::catalog;
using namespace catalog_test;

// Adds to the catalogue fixture what these tests share: the captions of the messages so far, a
// complete set of tables, and a way to swap one table for an outdated form.
class TableCheck : public CatalogTest {
 protected:
  std::vector<std::string> captions() const {
    std::vector<std::string> result;
    for (const auto& m : prompter.messages()) result.push_back(m.caption);
    return result;
  }

  // Every table of the start-up check, as a new data folder has them.
  void createStandardTables() {
    for (const std::string& name : standardTableNames())
      ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / name, false));
  }
  // Puts a table of another structure in place of one of the data folder.
  void replaceTable(const std::string& name, const dbf::Structure& structure, const std::vector<Row>& rows) {
    // Both files go first, so that no old memo file stays beside a new table whose structure has
    // no memo field. fs::remove does not complain when a file is absent.
    for (const char* extension : {".DBF", ".FPT"}) fs::remove(data() / (name + extension));
    writeTable(data() / (name + ".DBF"), structure, rows);
  }
  // Looks for the tag's name with an upper-case extension exactly as written. Where file names are
  // case-sensitive, inroh.cdx does not count as INROH.CDX, and one test below relies on that.
  bool indexFileExists(std::string_view tag) const { return fs::exists(data() / (std::string(tag) + ".CDX")); }
};

TEST(StructureCompare, FieldByFieldInOrderIgnoringTheCaseOfNamesAndTypes) {
  const dbf::Structure expected = {{"LPOSNR", 'C', 30, 0}, {"AE", 'N', 11, 3}};
  struct Case {
    dbf::Structure actual;
    bool same;
  };
  // The second row differs from the expected list only in letter case and still matches. The rows
  // marked false each differ in one respect: the order, length 35 for 30, 2 decimals for 3, type M
  // for C, a field missing, and a field too many.
  const Case cases[] = {
      {{{"LPOSNR", 'C', 30, 0}, {"AE", 'N', 11, 3}}, true},
      {{{"lposnr", 'c', 30, 0}, {"Ae", 'n', 11, 3}}, true},
      {{{"AE", 'N', 11, 3}, {"LPOSNR", 'C', 30, 0}}, false},
      {{{"LPOSNR", 'C', 35, 0}, {"AE", 'N', 11, 3}}, false},
      {{{"LPOSNR", 'C', 30, 0}, {"AE", 'N', 11, 2}}, false},
      {{{"LPOSNR", 'M', 30, 0}, {"AE", 'N', 11, 3}}, false},
      {{{"LPOSNR", 'C', 30, 0}}, false},
      {{{"LPOSNR", 'C', 30, 0}, {"AE", 'N', 11, 3}, {"X", 'C', 1, 0}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(sameStructure(c.actual, expected), c.same) << c.actual.size();
}

TEST_F(TableCheck, PruefDbStrucComparesTablesOnDiskWithTheCatalogue) {
  struct Case {
    const char* name;
    dbf::Structure structure;
    bool same;
  };
  dbf::Structure lowerCase = DBSTRUC_REFERENZ();
  for (auto& f : lowerCase) f.name = common::lower(f.name);
  dbf::Structure reordered = DBSTRUC_REFERENZ();
  // The same fields with the first two exchanged: nothing is missing, yet the order alone must
  // make the comparison fail.
  std::swap(reordered[0], reordered[1]);
  const Case cases[] = {
      {"QOR", DBSTRUC_QOR(), true},
      {"REFERENZ", lowerCase, true},
      {"REFERENZ", reordered, false},
      {"ELDANORM", changed(DBSTRUC_ELDANORM(), "HSN", 30, 0), false},
      {"QOR", changed(DBSTRUC_QOR(), "AE", 11, 3), false},
      {"ELDANORM", without(DBSTRUC_ELDANORM(), "GH_KZ"), false},
  };
  for (const Case& c : cases) {
    // QOR, REFERENZ and ELDANORM each occur more than once in the cases, so the folder is emptied
    // to keep a case from meeting the files of an earlier one.
    fs::remove_all(data());
    fs::create_directories(data());
    writeTable(data() / (std::string(c.name) + ".DBF"), c.structure, {});
    EXPECT_EQ(PRUEFDB_STRUC(prompter, context, data(), c.name), c.same) << c.name;
  }
  // A differing structure is told through the return value alone, without a message.
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(TableCheck, PruefDbStrucOnAnUnknownNameAndATableThatDoesNotOpen) {
  writeTable(data() / "LOHNSTD.DBF", DBSTRUC_LOHNSTD(), {});
  // This table lacks AE and would count as changed if it could be read. It is written in lower
  // case and asked for as QOR below.
  writeTable(data() / "qor.dbf", without(DBSTRUC_QOR(), "AE"), {});
  fs::remove(data() / "qor.fpt");  // a table whose memo file is missing cannot be opened

  // The table on disk matches its own description, but LOHNSTD is not among the compared names, so
  // the answer is false with a message.
  EXPECT_FALSE(PRUEFDB_STRUC(prompter, context, data(), "LOHNSTD"));
  // A table that cannot be opened gives true here, so the caller does not take it for changed; the
  // message is the only sign. The CheckOnly form of DAT_PRUEF treats the same state as changed.
  EXPECT_TRUE(PRUEFDB_STRUC(prompter, context, data(), "QOR"));

  EXPECT_EQ(texts(),
            (std::vector<std::string>{"Struktur LOHNSTD nicht bekannt!", "Die Datei QOR kann nicht geöffnet werden."}));
  EXPECT_EQ(captions(), (std::vector<std::string>{"Fehler", "Datei-Öffnungsfehler PruefDB_Struc"}));
}

TEST_F(TableCheck, GetDriverReadsTheFirstHeaderByte) {
  // With Ntx as the default, a result of Cdx or Mdx can only come from the byte in the file and
  // not from the fallback.
  context.tables.defaultDriver = dbf::Driver::Ntx;
  struct Case {
    std::string firstBytes;
    dbf::Driver driver;
  };
  const Case cases[] = {
      {"\xF5", dbf::Driver::Cdx}, {"\x30", dbf::Driver::Cdx}, {"\x83", dbf::Driver::Ntx},
      {"\x03", dbf::Driver::Ntx}, {"\x02", dbf::Driver::Ntx}, {"\x8B", dbf::Driver::Mdx},
      {"\x43", dbf::Driver::Ntx}, {"\xFB", dbf::Driver::Ntx}, {"", dbf::Driver::Ntx},
  };
  for (const Case& c : cases) {
    const fs::path file = data() / "T.DBF";
    // The byte under test is followed by 40 zero bytes, and trunc drops what the case before left
    // in the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.firstBytes << std::string(40, '\0');
    // For the empty case the zero bytes are cut off again. The file then has no first byte at all,
    // and the default driver is expected.
    if (c.firstBytes.empty()) fs::resize_file(file, 0);
    // The index 0 is valid even for the empty string, where std::string gives a null character;
    // the failure text then shows 0.
    EXPECT_EQ(GETDRIVER(prompter, context, file), c.driver) << int(static_cast<uint8_t>(c.firstBytes[0]));
  }
  context.tables.defaultDriver = dbf::Driver::Cdx;
  // The file is still empty from the last case, so the answer follows the changed default. Asking
  // for t.dbf finds T.DBF, since no message is expected up to here.
  EXPECT_EQ(GETDRIVER(prompter, context, data() / "t.dbf"), dbf::Driver::Cdx);
  // The same byte gave Ntx in the loop under the Ntx default and gives Cdx here, so it decides
  // nothing itself.
  EXPECT_EQ(driverOfVersionByte(0x43, dbf::Driver::Cdx), dbf::Driver::Cdx);
  EXPECT_TRUE(prompter.messages().empty());

  // A missing file also gives the default driver, but with one message.
  EXPECT_EQ(GETDRIVER(prompter, context, data() / "MISSING.DBF"), dbf::Driver::Cdx);
  ASSERT_EQ(captions().size(), 1u);
}

TEST_F(TableCheck, AnEmptyDataFolderIsCreatedTableByTableAndIndexedAfterwards) {
  // The answers are queued before the run, in the order in which the tables ask for them.
  prompter.choose(std::nullopt);  // no take-over into the new LOHNMONT
  prompter.choose(std::nullopt);  // nor into VEINTRAG

  EXPECT_TRUE(DAT_PRUEF(prompter, context, settings, {}, true, startupFillList()));

  // One message per table in the order of standardTableNames, so the comparison below also fixes
  // the order of creation.
  std::vector<std::string> expected;
  for (const std::string& name : standardTableNames()) {
    expected.push_back("Die Datenbank " + name + ".DBF konnte im Pfad\r\n" + data().string() +
                       "\r\nnicht gefunden werden.\r\n\r\nDie Datei wird jetzt neu angelegt !");
    EXPECT_TRUE(fs::exists(data() / (name + ".DBF"))) << name;
  }
  EXPECT_EQ(texts(), expected);
  EXPECT_EQ(captions(), std::vector<std::string>(17, "Datenbank-Überprüfung"));
  // A newly created GHKZ is not empty: it starts with one row, at position 1.
  EXPECT_EQ(rowsOf(data() / "GHKZ.DBF"), (std::vector<std::string>{"DXL|Original-Daten der DXL| 1"}));
  // Creating missing tables does not start the re-index even though it is switched on in the call;
  // the index files are left to INDEX_PRUEF.
  for (const IndexTag& index : kStandardTags) EXPECT_FALSE(indexFileExists(index.tag)) << index.tag;

  // An index file of the other driver does not count; one of the default driver's, in any case, does.
  std::ofstream(data() / "INPOS.NTX") << "x";
  const IndexTag& roh = *std::find_if(kStandardTags.begin(), kStandardTags.end(), [](const IndexTag& t) { return t.tag == "INROH"; });
  {
    std::unique_ptr<dbf::Table> table;
    ASSERT_TRUE(dbf::Table::open(data() / std::string(roh.table), {}, table));
    // A real index is built under a lower-case name because INDEX_PRUEF also opens index files and
    // compares their keys; a dummy file like INPOS.NTX would be rebuilt.
    ASSERT_TRUE(dbf::createIndexFile(data() / "inroh.cdx", std::string(roh.key), *table, {}));
  }
  prompter.clear();
  EXPECT_TRUE(INDEX_PRUEF(prompter, context));
  for (const IndexTag& index : kStandardTags) {
    if (index.tag != "INROH") {
      EXPECT_TRUE(indexFileExists(index.tag)) << index.tag;
    }
  }
  EXPECT_FALSE(indexFileExists("INROH")) << "inroh.cdx is taken";
  // One progress run for each index built: ten, because INROH is already there as inroh.cdx.
  EXPECT_EQ(progress.captions(), std::vector<std::string>(10, "Indiziere Datenbanken"));
  EXPECT_TRUE(prompter.messages().empty());
}

// A program killed while it changed QOR.DBF leaves INPOS marked as behind its table: the check rebuilds it.
TEST_F(TableCheck, AnIndexWhoseChangeWasCutOffIsRebuilt) {
  createStandardTables();
  EXPECT_TRUE(INDEX_PRUEF(prompter, context));
  const fs::path table = data() / "QOR.DBF";
  const fs::path index = data() / "INPOS.CDX";
  // The change is begun in a child process, so that it can end without the clean-up a normal close
  // would do.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::unique_ptr<dbf::Table> t;
    std::unique_ptr<dbf::IndexFile> order;
    // The chain stops at the first step that fails, and the exit code 1 then tells the parent that
    // the damage was not set up.
    const bool begun = dbf::Table::open(table, {}, t) && dbf::openIndexFile(index, *t, order) && order->beginChanges();
    // _exit runs no destructors and no exit handlers, so the table and the index stay in the state
    // they have in the middle of a change. A plain return would also let the child go on with the
    // test program.
    _exit(begun ? 0 : 1);  // killed before the change ended
  }
  int status = 0;
  // Waiting makes sure the child is gone, with its open files and locks, before the check looks at
  // the index.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Confirms the starting point; without it the test could pass on an index that was never marked.
  ASSERT_TRUE(dbf::indexChangeCutOff(index));

  const std::size_t runs = progress.captions().size();
  EXPECT_TRUE(INDEX_PRUEF(prompter, context));
  EXPECT_FALSE(dbf::indexChangeCutOff(index));
  // The indexes of the other tables, and any further ones of QOR, must not be touched, so exactly
  // one run is added.
  EXPECT_EQ(progress.captions().size(), runs + 1) << "only INPOS is rebuilt";
}

// An index cut short during a build, and the indexes of a table that records were appended to without them
// (as a killed import leaves them), are rebuilt, each with its progress run; the others stay.
TEST_F(TableCheck, AnIndexThatDoesNotOpenOrHoldsAnotherNumberOfKeysIsRebuilt) {
  createStandardTables();
  EXPECT_TRUE(INDEX_PRUEF(prompter, context));
  // Its tagCount says how many indexes belong to QOR, which is the number of rebuilds expected
  // when the table itself has moved ahead.
  const ReindexTable& qor = *std::find_if(kReindexTables.begin(), kReindexTables.end(),
                                          [](const ReindexTable& t) { return t.name == "QOR"; });
  const fs::path table = data() / "QOR.DBF";
  const fs::path index = data() / "INPOS.CDX";
  struct Case {
    const char* name;
    std::function<void()> damage;
    std::size_t rebuilt;
  };
  // The cases build on each other in one folder. Cutting INPOS.CDX to 700 bytes harms that file
  // only, so one rebuild is due. Appending two records with no index attached leaves the indexes
  // of QOR two keys short, so tagCount rebuilds are due.
  const Case cases[] = {
      {"cut short", [&] { fs::resize_file(index, 700); }, 1},
      {"keys behind",
       [&] {
         std::unique_ptr<dbf::Table> t;
         ASSERT_TRUE(dbf::Table::open(table, {}, t));
         for (const char* number : {"01.01.0010", "01.01.0020"}) {
           ASSERT_TRUE(t->appendBlank());
           ASSERT_TRUE(t->putString("LPOSNR", number));
         }
         ASSERT_TRUE(t->close());
       },
       qor.tagCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    const std::size_t runs = progress.captions().size();
    EXPECT_TRUE(INDEX_PRUEF(prompter, context));
    EXPECT_EQ(progress.captions().size(), runs + c.rebuilt);
    std::unique_ptr<dbf::Table> t;
    ASSERT_TRUE(dbf::Table::open(table, {}, t));
    std::unique_ptr<dbf::IndexFile> order;
    ASSERT_TRUE(dbf::openIndexFile(index, *t, order));
    // The table takes over the index here; being the only one added, it is order 1.
    t->addOrder(std::move(order));
    ASSERT_TRUE(t->setOrder(1));
    bool found = false;
    ASSERT_TRUE(t->seek("01.01.0020", dbf::SeekMode::Partial, found));
    // The number exists only once the second case has appended it, so it must be found there and
    // not after the first. This shows that the rebuilt index holds the new keys and not just that
    // a rebuild took place.
    EXPECT_EQ(found, std::string(c.name) == "keys behind");
    const std::size_t again = progress.captions().size();
    // A second check right after must add no progress run, which shows that the rebuilt files
    // count as sound.
    EXPECT_TRUE(INDEX_PRUEF(prompter, context));
    EXPECT_EQ(progress.captions().size(), again) << "nothing left to rebuild";
  }
}

// A run that changed a key of QOR.DBF without its index leaves the number of keys right: only its marker tells
// that the indexes are behind. While the run lives the check leaves them to its re-index; once it is gone
// (killed) every table is re-indexed, and the marker goes when that succeeded.
TEST_F(TableCheck, AMarkerThatNoLiveRunHoldsHasEveryTableReindexed) {
  createStandardTables();
  const fs::path table = data() / "QOR.DBF";
  const fs::path marker = data() / kIndexRunMarker;
  {
    auto t = openTable(table);
    // One record with key 01.01.0010 goes in before the first index check, so the index is built
    // with exactly this key.
    ASSERT_TRUE(t->appendBlank());
    ASSERT_TRUE(t->putString("LPOSNR", "01.01.0010"));
    ASSERT_TRUE(t->close());
  }
  EXPECT_TRUE(INDEX_PRUEF(prompter, context));
  // Opens table and index afresh for each call and so sees what is on disk. It looks for
  // 01.01.0020, which is written later without an index, so it is found only after a rebuild.
  const auto seekNewKey = [&] {
    auto t = openTable(table);
    std::unique_ptr<dbf::IndexFile> order;
    EXPECT_TRUE(dbf::openIndexFile(data() / "INPOS.CDX", *t, order));
    t->addOrder(std::move(order));
    EXPECT_TRUE(t->setOrder(1));
    bool found = false;
    EXPECT_TRUE(t->seek("01.01.0020", dbf::SeekMode::Partial, found));
    return found;
  };

  // Held through a pointer so that the test can choose the moment at which the run ends.
  auto run = std::make_unique<IndexRunMarker>();
  int error = 0;
  ASSERT_TRUE(run->begin(data(), error));
  {
    auto t = openTable(table);
    // Changes the key of the existing record from 01.01.0010 to 01.01.0020 with no index attached.
    // Table and index still have one entry each, so comparing the numbers shows nothing.
    ASSERT_TRUE(t->goTo(1));
    ASSERT_TRUE(t->putString("LPOSNR", "01.01.0020"));
    ASSERT_TRUE(t->close());
  }
  prompter.clear();
  std::size_t runs = progress.captions().size();
  EXPECT_TRUE(INDEX_PRUEF(prompter, context));
  EXPECT_EQ(progress.captions().size(), runs) << "the live run re-indexes itself";
  EXPECT_TRUE(fs::exists(marker));
  // The index still holds the old key, as expected while the run is alive: the check has left it
  // alone.
  EXPECT_FALSE(seekNewKey());

  // Destroying the object gives up the hold but has to leave the marker file in the folder; the
  // check below recognises the dead run by exactly that.
  run.reset();  // the run is killed before its re-index
  EXPECT_TRUE(INDEX_PRUEF(prompter, context));
  // As many runs as there are standard tags: the marker does not say which table was changed, so
  // not only QOR is re-indexed.
  EXPECT_EQ(progress.captions().size(), runs + kStandardTags.size());
  EXPECT_EQ(texts(), std::vector<std::string>{"bin fix und fertig mit dem Indizieren"});
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(seekNewKey());

  // A re-index that fails leaves the marker for the next start.
  ASSERT_TRUE(IndexRunMarker().begin(data(), error));
  fs::remove(data() / "INBAU.CDX");
  // A folder that is not empty takes the place of the index file, so INBAU cannot be written and
  // the re-index fails.
  fs::create_directories(data() / "INBAU.CDX" / "x");
  prompter.clear();
  // INDEX_PRUEF gives true even though the re-index failed. The caption of the last message and
  // the remaining marker are what show the failure.
  EXPECT_TRUE(INDEX_PRUEF(prompter, context));
  EXPECT_EQ(captions().back(), "Problem !");
  EXPECT_TRUE(fs::exists(marker));
  // With the obstacle gone, the next check finds the marker, runs the whole re-index again and
  // removes the marker.
  fs::remove_all(data() / "INBAU.CDX");
  runs = progress.captions().size();
  EXPECT_TRUE(INDEX_PRUEF(prompter, context));
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(progress.captions().size(), runs + kStandardTags.size());
}

TEST_F(TableCheck, AnOldArticleTableGetsTheSupplierCodeRire) {
  createStandardTables();
  // The table lacks GH_KZ, as an old one does. INFOLANG is filled in the first record only, to
  // show that existing contents survive the reorganisation.
  replaceTable("ELDANORM", without(DBSTRUC_ELDANORM(), "GH_KZ"),
               {{{{"EAN", "4000000000001"}, {"INFOLANG", "Langtext"}}}, {{{"EAN", "4000000000002"}}}});
  // Here GH_KZ and GH_KZ1 exist already and only HIT has another width. The first record carries
  // supplier codes, the second has none.
  replaceTable("REFERENZ", changed(DBSTRUC_REFERENZ(), "HIT", 6, 0),
               {{{{"GH_KZ1", "DXL"}, {"GH_KZ", "SON"}}}, {{{"NUMMER", "1"}}}});

  EXPECT_TRUE(DAT_PRUEF(prompter, context, settings, {"ELDANORM", "REFERENZ"}, true, startupFillList()));

  EXPECT_EQ(column(data() / "ELDANORM.DBF", "GH_KZ"), (std::vector<std::string>{"RIRE", "RIRE"}));
  EXPECT_EQ(column(data() / "ELDANORM.DBF", "INFOLANG"), (std::vector<std::string>{"Langtext", ""}));
  // Only empty codes are filled: DXL and SON stay, and RIRE goes into the second record.
  EXPECT_EQ(column(data() / "REFERENZ.DBF", "GH_KZ1"), (std::vector<std::string>{"DXL", "RIRE"}));
  EXPECT_EQ(column(data() / "REFERENZ.DBF", "GH_KZ"), (std::vector<std::string>{"SON", "RIRE"}));
  // Each table gives two messages, the announcement and the end of its reorganisation. The fifth
  // belongs to the re-index, which runs once after both tables and not once per table.
  EXPECT_EQ(captions(), (std::vector<std::string>{"Datenbank-Strukturprüfung", "Hinweis", "Datenbank-Strukturprüfung",
                                                  "Hinweis", "Hinweis"}));
  EXPECT_EQ(texts()[0], "Zur Erweiterung der Funktionalität sind der Datenbank\r\n" + data().string() +
                            "ELDANORM.DBF\r\nseit dem letzten Setup/Update neue Felder hinzugefügt worden !\r\n"
                            "Es wird jetzt eine Reorganisation der genannten Datenbank durchgeführt.");
  EXPECT_EQ(texts()[1], "Datei-Reorganisation beendet.");
  EXPECT_EQ(texts()[4], "bin fix und fertig mit dem Indizieren");
  for (const IndexTag& index : kStandardTags) EXPECT_TRUE(indexFileExists(index.tag)) << index.tag;

  // The second pass finds nothing to do.
  prompter.clear();
  // The structures now match the catalogue, so the same call must stay silent; otherwise each
  // program start would reorganise again.
  EXPECT_TRUE(DAT_PRUEF(prompter, context, settings, {"ELDANORM", "REFERENZ"}, true, startupFillList()));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(TableCheck, FailuresAreReportedAndTheCheckGoesOn) {
  // QOR cannot be reorganised (a value too wide for the catalogue's field); Z_DATEN is, but the re-index
  // fails, REFERENZ being gone.
  createStandardTables();
  // The field is widened to 20 places on disk and holds a twelve-digit number that does not fit
  // the catalogue's AE, so copying the record back into the narrower form must fail.
  replaceTable("QOR", changed(DBSTRUC_QOR(), "AE", 20, 2), {{{{"AE", "123456789012"}}}});
  replaceTable("Z_DATEN", without(DBSTRUC_Z_DATEN(), "GH_KZ"), {Row{}});
  fs::remove(data() / "REFERENZ.DBF");

  // The failed reorganisation does not make the result false; the user learns of it from the
  // messages.
  EXPECT_TRUE(DAT_PRUEF(prompter, context, settings, {"QOR"}, true, startupFillList()));
  // The first fill entry names the field that was missing and succeeds. The second names NEU,
  // which Z_DATEN does not have in the catalogue, and so leads to the message about a field not
  // filled.
  EXPECT_FALSE(
      DAT_PRUEF(prompter, context, settings, {"Z_DATEN"}, true,
                {{"Z_DATEN", "GH_KZ", std::string("RIRE"), false}, {"Z_DATEN", "NEU", std::string("X"), true}}));

  // The first four captions come from the run for QOR, the other seven from the run for Z_DATEN.
  // The index 3, 7 and 10 below pick out the closing message of each failure.
  EXPECT_EQ(captions(), (std::vector<std::string>{"Datenbank-Strukturprüfung", "Fehler", "ACHTUNG !",
                                                  "Datenbank-Reorganisation in Dat_Pruef", "Datenbank-Strukturprüfung",
                                                  "Hinweis", "Fehler !", "Datenbank-Felder füllen in DB-Pruef",
                                                  "Fehler", "Problem !", "Reindex"}));
  EXPECT_EQ(texts()[3], "Die Datei " + data().string() + "QOR.DBF konnte nicht reorganisiert werden !");
  EXPECT_EQ(texts()[7], "Das zugefügte Feld NEU in Z_DATEN wurde nicht gefüllt !");
  EXPECT_EQ(texts()[10], "Datenbank-Reindex konnte nicht fehlerfrei ausgeführt werden !");
  // A reorganisation that fails must leave the table as it was: QOR still has its wide AE field.
  EXPECT_EQ(structureOf(data() / "QOR.DBF"), changed(DBSTRUC_QOR(), "AE", 20, 2));
  // The failures around it did not undo the fill that worked.
  EXPECT_EQ(column(data() / "Z_DATEN.DBF", "GH_KZ"), (std::vector<std::string>{"RIRE"}));

  // Without re-index the run does not start one.
  prompter.clear();
  // Drops the last field, whatever its name, so the table counts as changed without tying the test
  // to a field of DDS.
  replaceTable("DDS", without(DBSTRUC_DDS(), DBSTRUC_DDS().back().name), {});
  EXPECT_TRUE(DAT_PRUEF(prompter, context, settings, {"DDS"}, false));
  // The two messages of the reorganisation only; the closing one of the re-index is absent.
  EXPECT_EQ(captions(), (std::vector<std::string>{"Datenbank-Strukturprüfung", "Hinweis"}));
}

TEST_F(TableCheck, GhkzLosesItsRireEntryAndTheOthersMoveUp) {
  const fs::path ghkz = data() / "GHKZ.DBF";
  // RIRE stands at position 2, between two entries that stay. The last row is marked as deleted
  // and must not come back or take a position.
  writeTable(ghkz, DBSTRUC_GHKZ(),
             {{{{"KZ", "DXL"}, {"GH", "Original-Daten der DXL"}, {"POS", " 1"}}},
              {{{"KZ", "RIRE"}, {"GH", "Standard"}, {"POS", " 2"}}},
              {{{"KZ", "SON"}, {"GH", "Sonepar"}, {"POS", " 3"}}},
              {{{"KZ", "ALT"}, {"GH", "gelöscht"}, {"POS", " 4"}}, true}});
  const std::string oldBytes = testing_support::fileText(ghkz);
  // The saved choice points at position 3, which no longer exists once only two entries are left.
  saved["StartGH"] = "3";

  EXPECT_TRUE(DAT_PRUEF(prompter, context, settings, {"GHKZ"}));

  // SON moves from position 3 to 2, closing the gap that RIRE leaves.
  EXPECT_EQ(rowsOf(ghkz), (std::vector<std::string>{"DXL|Original-Daten der DXL| 1", "SON|Sonepar| 2"}));
  // GHKZ1.DBF is a byte-for-byte copy of the table before the change, deleted record included.
  EXPECT_EQ(testing_support::fileText(data() / "GHKZ1.DBF"), oldBytes);
  EXPECT_EQ(saved["StartGH"], "1");
  EXPECT_TRUE(prompter.messages().empty());

  // Without a RIRE entry nothing changes and no copy is made.
  fs::remove(data() / "GHKZ1.DBF");
  // Read after the first adjustment: the second call must keep these bytes, so running it at each
  // start does no harm.
  const std::string newBytes = testing_support::fileText(ghkz);
  GHKZ_ANPASSEN(prompter, context, settings, data() / "GHKZ");
  EXPECT_EQ(testing_support::fileText(ghkz), newBytes);
  EXPECT_FALSE(fs::exists(data() / "GHKZ1.DBF"));
}

}  // namespace
