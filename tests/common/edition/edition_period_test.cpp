/*
 * Checks the steps that tie the program to one yearly edition. ZEITRAUM takes the period from the
 * data folder's name and stores it in context.edition, PRUEFLOHNZEITRAUM uses that stored period
 * to find or add the wage record, and KAPITELSTRING reads the catalogue's chapters and stores the
 * scheme of its position numbers. The tests run on real tables in a temporary folder, while
 * prompter and shell record messages and opened files. The last tests cover the plain text
 * functions that cut the period out of a path.
 */
#include "common/edition/edition_period.h"

#include <gtest/gtest.h>

#include "common/catalog/structures.h"
#include "dbf/index_files.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/recording_shell.h"

namespace {

using namespace catalog_test;
using common::catalog::DBSTRUC_LOHNSTD;
using common::catalog::DBSTRUC_QOR;

// Midsummer 2026, the same calendar year in every time zone.
const auto kIn2026 = std::chrono::sys_days(std::chrono::year(2026) / 6 / 21) + std::chrono::hours(12);

class EditionPeriod : public CatalogTest {
 protected:
  testing_support::RecordingShell shell;
};

TEST_F(EditionPeriod, ZeitraumReadsThePeriodFromTheDataFolderName) {
  struct Case {
    std::string folder;
    std::string period;  // DATEN_ZEITRAUM afterwards
    bool accepted;
    std::string message;
  };
  const std::string outdated = "sind veraltet und können nicht mehr upgedatet werden.";
  // In 2026 the periods 2526 and 2627 are accepted and 2425 is too old. The fifth case shows that
  // the last mark counts: 2526 wins over the earlier 2223.
  const Case cases[] = {
      {"Daten_2526/", "2526", true, ""},
      {"DATEN_2526", "2526", true, ""},
      {"daten_2526/", "2526", true, ""},
      {"DATEN_2627/", "2627", true, ""},
      {"ALT_DATEN_2223_daten_2526/", "2526", true, ""},
      {"DATEN_2425/", "2425", false, outdated},
      {"DATEN_25", "25", false, outdated},
      {"Katalog/", "vorher", false, "Beispiel: DATEN_2627"},
  };
  for (const Case& c : cases) {
    // The prompter and the context are shared by all cases, so messages of the previous case have
    // to go before the count below.
    prompter.clear();
    context.folders.data = dir / c.folder;
    // The marker value shows whether ZEITRAUM wrote the field: a refused period is stored all the
    // same, while a path without a mark leaves "vorher" in place.
    context.edition.DATEN_ZEITRAUM = "vorher";
    EXPECT_EQ(common::ZEITRAUM(prompter, context, kIn2026), c.accepted) << c.folder;
    EXPECT_EQ(context.edition.DATEN_ZEITRAUM, c.period) << c.folder;
    if (c.message.empty()) {
      EXPECT_TRUE(prompter.messages().empty()) << c.folder;
      continue;
    }
    ASSERT_EQ(prompter.messages().size(), 1u) << c.folder;
    EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
    EXPECT_NE(prompter.messages()[0].text.find(c.message), std::string::npos) << prompter.messages()[0].text;
  }
  context.folders.data = dir / "Katalog/";
  prompter.clear();
  common::ZEITRAUM(prompter, context, kIn2026);
  // The table above looks for a fragment; here the full wording is fixed, with the data path on
  // its own line at the end.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Der aktuell gewählte Serverpfad enthält keinen Eintrag "
                                               "'DATEN_Zeitraum' Beispiel: DATEN_2627\r\n" +
                                               (dir / "Katalog/").string()}));
  context.folders.data = dir / "DATEN_2425/";
  prompter.clear();
  common::ZEITRAUM(prompter, context, kIn2026);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Die Daten im gewählten Serverpfad des QOR-Viewers\r\n" +
                                               (dir / "DATEN_2425/").string() + "\r\n" + outdated}));

  // A mark at the very start of the path gives an empty period, which replaces the 2425 stored by
  // the call before.
  context.folders.data = "DATEN_2526";
  EXPECT_FALSE(common::ZEITRAUM(prompter, context, kIn2026));
  EXPECT_EQ(context.edition.DATEN_ZEITRAUM, "");
  // The lower bound pairs the previous year with the given one, two digits each: 1999 and 2000
  // give "9900", across the change of century.
  EXPECT_EQ(common::acceptedPeriods(2000).from, "9900");
}

TEST_F(EditionPeriod, TheConvertersZeitraumWantsDatenInItsOwnCaseAndSaysProblem) {
  struct Case {
    std::string folder;
    std::string period;
    bool accepted;
    std::string text;  // "" for no message; the data path follows each text
  };
  const std::string invalid = "Der aktuelle Serverpfad des QOR-Viewers enthält keinen gültigen Download-Zeitraum.\r\n";
  // The converter reads the period only behind "Daten_" in this spelling. "DATEN_2526/" still
  // counts as an entry, so it is refused without a message and stores an empty period; "Archiv/"
  // has no entry at all and keeps the old value.
  const Case cases[] = {
      {"Daten_2526/", "2526", true, ""},
      {"DATEN_2526/", "", false, ""},
      {"Daten_2223/", "2223", false, invalid},
      {"Archiv/", "vorher", false, "Der aktuelle Serverpfad enthält keinen Eintrag 'DATEN_' \r\n"},
  };
  for (const Case& c : cases) {
    prompter.clear();
    context.folders.data = dir / c.folder;
    context.edition.DATEN_ZEITRAUM = "vorher";
    EXPECT_EQ(common::ZEITRAUM(prompter, context, kIn2026, common::PeriodCheck::Converter), c.accepted) << c.folder;
    EXPECT_EQ(context.edition.DATEN_ZEITRAUM, c.period) << c.folder;
    if (c.text.empty()) {
      EXPECT_TRUE(prompter.messages().empty()) << c.folder;
      continue;
    }
    ASSERT_EQ(prompter.messages().size(), 1u) << c.folder;
    EXPECT_EQ(prompter.messages()[0].caption, "Problem");
    // Only the message about an invalid period repeats the period after the path, here 2223.
    const std::string expected = c.text + (dir / c.folder).string() + (c.text == invalid ? "\r\n2223" : "");
    EXPECT_EQ(prompter.messages()[0].text, expected);
  }
}

TEST_F(EditionPeriod, AMissingWageRecordIsCopiedForwardFromTheLastOne) {
  const fs::path lohnstd = data() / "LOHNSTD.DBF";
  // The third row already carries 2526 but is marked by the trailing true, and it must not be
  // taken as the wage record; its value "weg" would show up in the result if it were.
  writeTable(lohnstd, DBSTRUC_LOHNSTD(),
             {{{{"ZEIT", "2324"}, {"E1_PG11", "40,00"}, {"MATZU2", "10"}}},
              {{{"ZEIT", "2425"}, {"E1_PG11", "45,50"}, {"MATZU2", "12"}}},
              {{{"ZEIT", "2526"}, {"E1_PG11", "weg"}}, true}});
  context.edition.DATEN_ZEITRAUM = "2526";

  const std::vector<std::string> values = common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell);

  // The result holds the record's fields in table order: the period first, MATZU2 last. Values
  // keep the padding of their field, 7 characters for E1_PG11 and 6 for MATZU2.
  ASSERT_EQ(values.size(), 11u);
  EXPECT_EQ(values[0], "2526");
  EXPECT_EQ(values[1], "45,50  ");
  EXPECT_EQ(values[10], "12    ");
  // The new record is appended as the fourth row with the values of 2425; the marked 2526 row is
  // neither reused nor changed.
  EXPECT_EQ(column(lohnstd, "ZEIT"), (std::vector<std::string>{"2324", "2425", "2526", "2526"}));
  EXPECT_EQ(column(lohnstd, "E1_PG11"), (std::vector<std::string>{"40,00", "45,50", "weg", "45,50"}));
  EXPECT_EQ(column(lohnstd, "MATZU2"), (std::vector<std::string>{"10", "12", "", "12"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"erhöhte Lohnwerte für Zeitraum 2526 mit gleichen Werten in neuen "
                                               "Datensatz geschrieben.\r\nBitte manuell korrigieren."}));
  EXPECT_EQ(prompter.messages()[0].caption, "Zeitraum");

  // The next start finds the record.
  prompter.clear();
  EXPECT_EQ(common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell), values);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(column(lohnstd, "ZEIT").size(), 4u);
  // The table existed, so the user is told to correct the values but no editor is started.
  EXPECT_TRUE(shell.openedFiles.empty());
}

TEST_F(EditionPeriod, AMissingWageTableIsCreatedAndOpenedInTheEditor) {
  context.edition.DATEN_ZEITRAUM = "2526";

  // A new table has no earlier record to copy from, so the result is empty and the user has to
  // enter the wages.
  EXPECT_TRUE(common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell).empty());

  EXPECT_EQ(structureOf(data() / "LOHNSTD.DBF"), DBSTRUC_LOHNSTD());
  EXPECT_EQ(texts(), (std::vector<std::string>{"erhöhte Lohnwerte für Zeitraum 2526 nicht gefunden"}));
  EXPECT_EQ(shell.openedFiles, (std::vector<fs::path>{data() / "LOHNSTD.DBF"}));
}

TEST_F(EditionPeriod, NoPeriodLeavesTheWageTableAlone) {
  // No period, one far too old and one of only two digits: each must return before the table is
  // touched, otherwise LOHNSTD.DBF would be created here.
  for (const std::string period : {"", "1819", "25"}) {
    context.edition.DATEN_ZEITRAUM = period;
    EXPECT_TRUE(common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell).empty());
  }
  EXPECT_TRUE(entriesOf(data()).empty());
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(EditionPeriod, KapitelstringListsTheChaptersAndLearnsTheNumberScheme) {
  const fs::path qor = data() / "QOR.DBF";
  // The rows are out of order, chapter 01 occurs twice, one number has blanks around it, and the
  // row marked true holds chapter 07, which must not appear.
  writeTable(qor, DBSTRUC_QOR(),
             {{{{"LPOSNR", " 01.02.0030 "}}},
              {{{"LPOSNR", "05.01.0010"}}},
              {{{"LPOSNR", "02.01.0010"}}},
              {{{"LPOSNR", "01.01.0010"}}},
              {{{"LPOSNR", "07.01.0010"}}, true}});
  // Each chapter is listed once, in ascending order, and each is followed by a comma, the last one
  // too.
  const std::string expected = "01,02,05,";

  // Without its index file the catalogue is read through.
  EXPECT_EQ(common::KAPITELSTRING(prompter, context), expected);
  {
    // The inner block destroys this table object before KAPITELSTRING opens the same file.
    std::unique_ptr<dbf::Table> table = openTable(qor);
    ASSERT_TRUE(dbf::createIndexFile(data() / "INPOS.CDX", "LPOSNR+ILN+LFDNR+KATALOG", *table, {}));
  }
  EXPECT_EQ(common::KAPITELSTRING(prompter, context), expected);
  // The scheme gives the digits in each group: 01.02.0030 has 2, 2 and 4. The length of 10 counts
  // the two dots as well.
  EXPECT_EQ(context.edition.POSNR_SCHEMA, "224");
  EXPECT_EQ(context.edition.POSNR_LAENGE, 10);
  ASSERT_TRUE(context.tables.H_Server);
  // The table object stays in the context but is closed, so other code has to open the catalogue
  // again before reading.
  EXPECT_FALSE(context.tables.H_Server->isOpen());
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(EditionPeriod, KapitelstringEndsAtChapter99AndOnNumbersWithoutDigits) {
  const fs::path qor = data() / "QOR.DBF";
  writeTable(qor, DBSTRUC_QOR(),
             {{{{"LPOSNR", "99.01.0010"}}}, {{{"LPOSNR", "AB.01.0010"}}}, {{{"LPOSNR", "03.01.0010"}}}});
  {
    std::unique_ptr<dbf::Table> table = openTable(qor);
    ASSERT_TRUE(dbf::createIndexFile(data() / "INPOS.CDX", "LPOSNR+ILN+LFDNR+KATALOG", *table, {}));
  }
  // In index order the numbers are 03, 99 and AB. The list ends with 99, and a chapter without
  // digits adds nothing.
  EXPECT_EQ(common::KAPITELSTRING(prompter, context), "03,99,");
}

TEST_F(EditionPeriod, KapitelstringOnAnEmptyOrMissingCatalogue) {
  // Values are set beforehand to show that a failed open leaves the known number scheme alone.
  context.edition.POSNR_SCHEMA = "224";
  context.edition.POSNR_LAENGE = 10;
  EXPECT_EQ(common::KAPITELSTRING(prompter, context), "");
  EXPECT_EQ(prompter.messages().size(), 1u);  // OPEN_SERVER: not found
  EXPECT_EQ(context.edition.POSNR_SCHEMA, "224");
  EXPECT_EQ(context.edition.POSNR_LAENGE, 10);

  writeTable(data() / "QOR.DBF", DBSTRUC_QOR(), {});
  // An existing catalogue without records also gives an empty list.
  EXPECT_EQ(common::KAPITELSTRING(prompter, context), "");
}

}  // namespace

namespace {

TEST(DatenPeriod, IsTheTextAfterTheLastMarkInAnyCase) {
  struct Case {
    const char* text;
    const char* period;
  };
  // The fifth path shows that a subfolder after the period is not taken into it, the fourth that a
  // shorter period is returned as it stands, without a check of its length.
  for (const Case& c : {Case{"/srv/qor/Daten_2425/", "2425"}, Case{"/srv/qor/DATEN_2627/", "2627"},
                        Case{"/srv/daten_1920/Daten_2425/", "2425"}, Case{"/srv/Daten_24", "24"},
                        Case{"/srv/Daten_2425/Katalog/", "2425"}, Case{"/srv/qor/", ""}}) {
    EXPECT_EQ(common::datenPeriod(c.text), c.period) << c.text;
  }
}

TEST(FolderPeriod, FromTheFolderName) {
  EXPECT_EQ(common::folderPeriod("/home/u/DATEN_2627/"), "2627");
  EXPECT_EQ(common::folderPeriod("/home/u/daten_2526"), "2526");
  // The last folder decides, even if its period is shorter than that of the folder above.
  EXPECT_EQ(common::folderPeriod("/DATEN_2425/Daten_26"), "26");
  EXPECT_EQ(common::folderPeriod("/home/u/Katalog/"), "");
}

}  // namespace
