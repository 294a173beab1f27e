/*
 * Runs REORG on tables written in an older structure and reads the result back from disk. A
 * successful run gives the table the catalogue's structure, carries over fields and memos, drops
 * deleted records and leaves no temporary file of its own. A run that fails has to leave the
 * original as it was, down to the bytes. Boxes and progress texts are compared in full and in
 * order, so a changed message or an additional box fails a test as well. FUELLENEUEFELDER, which
 * fills one field in an existing table, is tested on its own at the end.
 */
#include "common/catalog/reorg.h"

#include <gtest/gtest.h>

#include <regex>

#include "common/catalog/structures.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/file_text.h"

namespace {

using namespace common::catalog;
using namespace catalog_test;
using testing_support::fileText;

// Supplies a QOR table that differs from the catalogue in both directions, so that one run has to
// add a field and drop another.
class Reorg : public CatalogTest {
 protected:
  // A catalogue table of an older edition: without METAVTNR, with a field the catalogue has dropped.
  dbf::Structure oldQor() const {
    dbf::Structure structure = without(DBSTRUC_QOR(), "METAVTNR");
    // ALT goes at the end and has no counterpart in DBSTRUC_QOR, so its values are lost in the
    // reorganisation.
    structure.push_back({"ALT", 'C', 5, 0});
    return structure;
  }
  fs::path qor() const { return data() / "QOR.DBF"; }
};

TEST_F(Reorg, UnsortedKeepsFileOrderAndMemosDropsDeletedAndLeavesNoTemporaryFile) {
  // The true after the second record marks it as deleted. The numbers stand in descending order,
  // so a run that sorted without being asked would show.
  writeTable(qor(), oldQor(),
             {{{{"LPOSNR", "03.01.0010"}, {"KNOTIZ", "Notiz drei"}, {"ALT", "x"}}},
              {{{"LPOSNR", "01.01.0010"}}, true},
              {{{"LPOSNR", "02.01.0010"}, {"AE", "12.5"}}}});

  ASSERT_TRUE(REORG(prompter, context, settings, "QOR"));

  EXPECT_EQ(structureOf(qor()), DBSTRUC_QOR());
  EXPECT_EQ(column(qor(), "LPOSNR"), (std::vector<std::string>{"03.01.0010", "02.01.0010"}));
  EXPECT_EQ(column(qor(), "KNOTIZ"), (std::vector<std::string>{"Notiz drei", ""}));
  // An empty number stays blank and does not become 0.00, while 12.5 is written out with the
  // field's two decimals and padded on the left.
  EXPECT_EQ(column(qor(), "AE"), (std::vector<std::string>{"", "      12.50"}));
  EXPECT_EQ(column(qor(), "METAVTNR"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Datei-Reorganisation beendet."}));
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  // TEMP.DBF and its memo file have to be gone: only the table and its FPT remain under the old
  // name.
  EXPECT_EQ(entriesOf(data()), (std::vector<std::string>{"QOR.DBF", "QOR.FPT"}));
  EXPECT_EQ(progress.texts(), (std::vector<std::string>{"Datei-Reorganisation"}));
  EXPECT_TRUE(progress.finished());
}

TEST_F(Reorg, SortKeyGivesKeyOrderAndTheIndexProgress) {
  writeTable(qor(), oldQor(),
             {{{{"LPOSNR", "02.01.0010"}, {"ILN", "B"}}},
              {{{"LPOSNR", "01.02.0010"}}},
              {{{"LPOSNR", "02.01.0010"}, {"ILN", "A"}}},
              {{{"LPOSNR", "00.09.0010"}}, true},
              {{{"LPOSNR", "01.01.0010"}}}});

  // The two records numbered 02.01.0010 are written with ILN B before A, so only the second part
  // of the key can put them in the order checked below.
  ASSERT_TRUE(REORG(prompter, context, settings, "QOR", "LPOSNR+ILN"));

  EXPECT_EQ(column(qor(), "LPOSNR"),
            (std::vector<std::string>{"01.01.0010", "01.02.0010", "02.01.0010", "02.01.0010"}));
  EXPECT_EQ(column(qor(), "ILN"), (std::vector<std::string>{"", "", "A", "B"}));
  const std::string folder = data().string();
  // The index is built over TEMP.DBF: the original has already been moved to that name, and the
  // copy then reads it in key order.
  EXPECT_EQ(progress.texts(), (std::vector<std::string>{"Datei-Reorganisation",
                                                        "Erstelle Index " + folder + "INTEMP in " + folder + "TEMP.DBF",
                                                        "Datei-Reorganisation"}));
  EXPECT_EQ(progress.captions(), (std::vector<std::string>{"Indiziere Temporäre Datenbank"}));
  EXPECT_FALSE(progress.cancelAllowed());
  // The table holds five records, counting the deleted one, and the fifth position reported is 5.
  EXPECT_EQ(progress.positions()[4], 5);
  EXPECT_EQ(entriesOf(data()), (std::vector<std::string>{"QOR.DBF", "QOR.FPT"}));
}

TEST_F(Reorg, DbtMemosOfAnOldTableSurviveUnderTheCdxDefault) {
  const fs::path eldanorm = data() / "ELDANORM.DBF";
  // Written with the Ntx driver, so the memos lie in a DBT file, while the run writes with the CDX
  // default and has to move them to an FPT.
  writeTable(eldanorm, without(DBSTRUC_ELDANORM(), "GH_KZ"),
             {{{{"EAN", "4000000000001"}, {"INFOLANG", "Langtext eins"}}},
              {{{"EAN", "4000000000002"}, {"URL", "https://example.org/2"}}}},
             dbf::Driver::Ntx);
  // Makes sure that the table really starts with a DBT file; without one the test would prove
  // nothing about the conversion.
  ASSERT_TRUE(fs::exists(data() / "ELDANORM.DBT"));

  ASSERT_TRUE(REORG(prompter, context, settings, "ELDANORM"));

  EXPECT_EQ(column(eldanorm, "INFOLANG"), (std::vector<std::string>{"Langtext eins", ""}));
  EXPECT_EQ(column(eldanorm, "URL"), (std::vector<std::string>{"", "https://example.org/2"}));
  EXPECT_EQ(column(eldanorm, "GH_KZ"), (std::vector<std::string>{"", ""}));
  // The DBT file must not stay behind next to the new FPT.
  EXPECT_EQ(entriesOf(data()), (std::vector<std::string>{"ELDANORM.DBF", "ELDANORM.FPT"}));
  EXPECT_EQ(openTable(eldanorm)->versionByte(), 0xF5);
}

TEST_F(Reorg, FailureAfterTheMoveAsidePutsTheOriginalBack) {
  // A name without catalogue structure fails at the creation, a value too wide for the new field at the copy.
  writeTable(data() / "FOO.DBF", {{"NAME", 'C', 10, 0}, {"TEXT", 'M', 10, 0}},
             {{{{"NAME", "eins"}, {"TEXT", "Memo"}}}});
  // The old AE is made 20 wide so that it can hold values the catalogue's field cannot. With two
  // decimals, the numbers in records 2 and 4 each need 15 characters; records 1 and 3 fit and are
  // not named in the message.
  writeTable(qor(), changed(oldQor(), "AE", 20, 2),
             {{{{"LPOSNR", "01"}, {"AE", "1.5"}}},
              {{{"LPOSNR", "02"}, {"AE", "123456789012.5"}}},
              {{{"LPOSNR", "03"}}},
              {{{"LPOSNR", "04"}, {"AE", "-99999999999"}}}});
  // Taken after both tables are written and before the first run, so any file that a failed run
  // adds or loses shows up in the later comparison.
  const std::vector<std::string> before = entriesOf(data());
  const std::string fooBytes = fileText(data() / "FOO.DBF") + fileText(data() / "FOO.FPT");
  const std::string qorBytes = fileText(qor()) + fileText(data() / "QOR.FPT");

  EXPECT_FALSE(REORG(prompter, context, settings, "FOO"));
  EXPECT_FALSE(REORG(prompter, context, settings, "QOR"));

  // The first box comes from FOO, the other two from QOR: first the records that could not be
  // copied, then the failure of the whole run.
  EXPECT_EQ(texts(), (std::vector<std::string>{
                         "Datei " + (data() / "FOO").string() + "\r\nist nicht definiert",
                         "Temp-Datei konnte nicht übernommen werden\r\nnicht übernommene Sätze: 2, 4",
                         "Datei-Reorganisation fehlerhaft.",
                     }));
  EXPECT_EQ(prompter.messages()[2].caption, "ACHTUNG !");
  EXPECT_EQ(entriesOf(data()), before);
  EXPECT_EQ(fileText(data() / "FOO.DBF") + fileText(data() / "FOO.FPT"), fooBytes);
  // Table and memo file are compared byte by byte, so a table rebuilt with the same content would
  // not pass as the original.
  EXPECT_EQ(fileText(qor()) + fileText(data() / "QOR.FPT"), qorBytes);
  EXPECT_EQ(column(qor(), "LPOSNR"), (std::vector<std::string>{"01", "02", "03", "04"}));
}

TEST_F(Reorg, LeftoverTemporaryFilesAreKeptAndABadSortKeyCopiesInFileOrder) {
  // Stands for what an interrupted run left behind. REORG needs the name TEMP.DBF for itself, so
  // it first has to move this file out of the way.
  writeTable(data() / "TEMP.DBF", {{"X", 'C', 1, 0}}, {{{{"X", "x"}}}});
  writeTable(qor(), oldQor(), {{{{"LPOSNR", "02"}}}, {{{"LPOSNR", "01"}}}});

  // A sort key that cannot be indexed is reported but does not stop the run: it returns true and
  // the records keep their file order, 02 before 01.
  ASSERT_TRUE(REORG(prompter, context, settings, "QOR", "NOSUCHFIELD"));

  const std::vector<std::string> names = entriesOf(data());
  ASSERT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
  EXPECT_EQ(names[0], "QOR.DBF");
  EXPECT_EQ(names[1], "QOR.FPT");
  // The leftover gets a name with eight and then six digits, which differs from run to run, so
  // only its pattern can be checked. Its content is read back to show that it is the same file.
  EXPECT_TRUE(std::regex_match(names[2], std::regex(R"(TEMP_\d{8}_\d{6}\.DBF)"))) << names[2];
  EXPECT_EQ(column(data() / names[2], "X"), std::vector<std::string>{"x"});
  const std::string folder = data().string();
  // The order of the boxes follows the run: the leftover is reported first, then the index failure
  // on the run's own TEMP.DBF, then the end.
  EXPECT_EQ(texts(), (std::vector<std::string>{
                         "Eine unterbrochene Datei-Reorganisation hat Dateien hinterlassen.\r\nSie liegen jetzt "
                         "unter:\r\n" + (data() / names[2]).string(),
                         "Fehler bei Indizierung\r\nDatei " + folder + "TEMP.DBF\r\nIndex " + folder + "INTEMP",
                         "Datei-Reorganisation beendet."}));
  EXPECT_EQ(column(qor(), "LPOSNR"), (std::vector<std::string>{"02", "01"}));
}

TEST_F(Reorg, ATableSomeoneHoldsIsNotMoved) {
  writeTable(qor(), oldQor(), {{{{"LPOSNR", "01"}}}});
  // While this handle is open, REORG must refuse to rename the table and stop before changing
  // anything.
  std::unique_ptr<dbf::Table> held = openTable(qor());

  EXPECT_FALSE(REORG(prompter, context, settings, "QOR"));

  EXPECT_EQ(texts(),
            (std::vector<std::string>{
                "DBF-Datei konnte zur Reorganisation nicht umbenannt werden !\r\nDer Vorgang wird abgebrochen."}));
  // The handle is released before structureOf reads the table again.
  held.reset();
  EXPECT_EQ(entriesOf(data()), (std::vector<std::string>{"QOR.DBF", "QOR.FPT"}));
  EXPECT_EQ(structureOf(qor()), oldQor());
}

TEST_F(Reorg, ProgramFolderTableAndLowerCaseNamesOnDisk) {
  const fs::path program = context.folders.program;
  // The file is created in lower case, while the catalogue name is upper case. The run has to find
  // it all the same and leaves it under upper-case names.
  writeTable(program / "vortext.dbf", without(DBSTRUC_VORTEXT(), "VT_ID"), {Row{}});
  const fs::path dataBefore = data();

  // The empty string means no sort key, and the last argument selects the program folder instead
  // of the data folder.
  ASSERT_TRUE(REORG(prompter, context, settings, "VORTEXT", "", true));

  // The context must still point to the same data folder after the run, and the last check shows
  // that nothing was written there.
  EXPECT_EQ(data(), dataBefore);
  EXPECT_EQ(entriesOf(program), (std::vector<std::string>{"VORTEXT.DBF", "VORTEXT.FPT"}));
  EXPECT_EQ(structureOf(program / "VORTEXT.DBF"), DBSTRUC_VORTEXT());
  EXPECT_TRUE(entriesOf(data()).empty());
}

TEST_F(Reorg, ANewGhkzHoldsTheOldSuppliersOnly) {
  // GH is given a width of 40 in the old table, so the run has a difference in structure to deal
  // with.
  writeTable(data() / "GHKZ.DBF", changed(DBSTRUC_GHKZ(), "GH", 40, 0),
             {{{{"KZ", "DXL"}, {"GH", "Original-Daten der DXL"}, {"POS", " 1"}}},
              {{{"KZ", "SON"}, {"GH", "Sonepar"}, {"POS", " 2"}}}});

  ASSERT_TRUE(REORG(prompter, context, settings, "GHKZ"));

  // Exactly the two old rows: the new table gets no entries of its own, and the 22 characters of
  // the first name arrive uncut.
  EXPECT_EQ(rowsOf(data() / "GHKZ.DBF"), (std::vector<std::string>{"DXL|Original-Daten der DXL| 1", "SON|Sonepar| 2"}));
}

TEST_F(Reorg, FillingNewFields) {
  const fs::path referenz = data() / "REFERENZ.DBF";
  // Four cases in one table: a value already there, a field never set, one holding blanks only,
  // and a deleted record.
  writeTable(referenz, DBSTRUC_REFERENZ(),
             {{{{"GH_KZ", "SON"}}}, Row{}, {{{"GH_KZ", "   "}}}, {{{"GH_KZ", "ALT"}}, true}});

  // With false as the last argument, SON is kept. The unset field and the one with blanks both
  // count as empty and get RIRE.
  EXPECT_TRUE(FUELLENEUEFELDER(prompter, context, data(), "REFERENZ", "GH_KZ", std::string("RIRE"), false));
  EXPECT_EQ(column(referenz, "GH_KZ"), (std::vector<std::string>{"SON", "RIRE", "RIRE", "ALT"}));
  EXPECT_EQ(progress.texts(), (std::vector<std::string>{"Bitte warten, Fülle Feld GH_KZ in REFERENZ-Datenbank"}));

  EXPECT_TRUE(FUELLENEUEFELDER(prompter, context, data(), "REFERENZ", "GH_KZ1", std::string("DXL"), true));
  // The deleted record stays empty, so the filling passes over deleted records.
  EXPECT_EQ(column(referenz, "GH_KZ1"), (std::vector<std::string>{"DXL", "DXL", "DXL", ""}));

  // A missing field leaves the table closed, so the next call opens it again; a value of the wrong kind fails.
  EXPECT_FALSE(FUELLENEUEFELDER(prompter, context, data(), "REFERENZ", "GHKZ9", std::string("X"), true));
  // A number for a character field, like the missing table in the next call, gives false without a
  // box: the only text recorded is the one about GHKZ9.
  EXPECT_FALSE(FUELLENEUEFELDER(prompter, context, data(), "REFERENZ", "GH_KZ", 4.0, true));
  EXPECT_FALSE(FUELLENEUEFELDER(prompter, context, data(), "NICHTDA", "GH_KZ", std::string("X"), true));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Das Feld GHKZ9 ist in der Datenbank REFERENZ nicht vorhanden !\r\n"
                                               "Bitte reorganisieren Sie die Datenbank."}));
  EXPECT_EQ(prompter.messages()[0].caption, "Fehler !");
  // None of the failed calls may have changed the field, so the values are still those of the
  // first filling.
  EXPECT_EQ(column(referenz, "GH_KZ"), (std::vector<std::string>{"SON", "RIRE", "RIRE", "ALT"}));
}

}  // namespace
