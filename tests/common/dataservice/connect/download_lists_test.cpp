/*
 * Tests the tables and lists behind the download window. STATUSPRUEF reads the service's status
 * page, marks the granted records in ZUGRIFF.DBF, rebuilds the suppliers in GHNAME.DBF and loads
 * the file list, while DATPRUEFZUGRIFF creates or repairs those tables. HOLEZUGRIFFDB and
 * HOLEGHNAME turn table records into the entries of ConverterLists, and READLASTREC writes the
 * record counts of the target tables into TOTAL. Record n of ZUGRIFF.DBF belongs to entry n - 1 of
 * lists.files, and the tests check tables, lists and message boxes together.
 */
#include "common/dataservice/connect/download_lists.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "tests/common/catalog/golden_structures.h"
#include "tests/common/dataservice/service_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/file_size_limit.h"

namespace {

using namespace common::dataservice;
using dataservice_test::ServiceTest;
namespace fs = std::filesystem;

const std::vector<std::string> kAccessFields = {"DATEI", "ZUGRIFF", "TOTAL", "TDATE", "NEU", "UPD", "DEL"};

// Gives the raw bytes, so a rewrite that leaves the field values equal can show up too. A missing
// file gives an empty string.
std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DownloadLists : public ServiceTest {
 protected:
  // The three data-service tables as the set-up leaves them, every record with old counters.
  void createServiceTables() {
    createAccessTable();
    for (uint32_t recno = 1; recno <= 9; ++recno) {
      put("ZUGRIFF.DBF", recno, {{"TOTAL", "9"}, {"TDATE", "01.01.2026 10:00:00"}, {"NEU", "1"}, {"UPD", "2"}, {"DEL", "3"}});
    }
    ASSERT_TRUE(common::catalog::DAT_CREATECONNECT(prompter, context, struktur() / "GHNAME.DBF"));
    put("GHNAME.DBF", 1, {{"STEUER_KZ", "GV"}, {"NAME", "OLD"}});
  }

  ConverterLists lists;
};

// The methods belong to records 1, 2 and 6, and the umlaut in the second name has to pass from
// UTF-8 into the table's Windows-1252 text.
constexpr const char* kGrantedPage = R"({"STATUS": true, "DATE_EXPIRED": "31.12.2026",
  "methods": ["service_item_predescription", "service_item_description", "article"],
  "supplier": [{"STEUER_KZ": "GV", "NAME": "ABC"}, {"STEUER_KZ": "GV", "NAME": "Müller"}]})";

TEST_F(DownloadLists, GrantedAccessMarksThePagesAndRebuildsTheSuppliers) {
  createServiceTables();
  const AccessResult result = STATUSPRUEF(prompter, context, kGrantedPage, lists);
  EXPECT_TRUE(result.granted);
  EXPECT_TRUE(result.suppliers);
  EXPECT_TRUE(prompter.messages().empty());

  const std::vector<std::string> access = rows("ZUGRIFF.DBF", kAccessFields);
  for (uint32_t recno = 1; recno <= 9; ++recno) {
    const bool granted = recno == 1 || recno == 2 || recno == 6;
    const std::string datei = common::catalog::kZuparamRows[recno - 1].datei;
    // Granted records keep their old counters, the others lose all five: record 3 goes from
    // 9|01.01.2026 10:00:00|1|2|3 to empty fields behind the F.
    EXPECT_EQ(access[recno - 1], granted ? datei + "|T|9|01.01.2026 10:00:00|1|2|3" : datei + "|F|||||") << recno;
  }
  // The supplier table is replaced, not extended: OLD is gone although the page does not mention
  // it.
  EXPECT_EQ(rows("GHNAME.DBF", {"STEUER_KZ", "NAME", "ZUGRIFF"}), (std::vector<std::string>{"GV|ABC|T", "GV|Müller|T"}));
  // What other DBF software reads of both tables.
  EXPECT_EQ(testing_support::commandOutput(
                "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c \"import sys; from dbfread import DBF\n"
                "for r in DBF(sys.argv[1] + '/GHNAME.DBF', encoding='cp1252'): print(r['STEUER_KZ'], r['NAME'], r['ZUGRIFF'])\n"
                "print(sum(r['ZUGRIFF'] for r in DBF(sys.argv[1] + '/ZUGRIFF.DBF')))\" " + struktur().string()),
            "GV ABC True\nGV Müller True\n3\n");

  ASSERT_EQ(result.rows.size(), 3u);
  // The fifth cell is the sum 1 + 2 + 3, the sixth the stored TOTAL and the last the record
  // number.
  EXPECT_EQ(result.rows[2], (ViewRow{"article", "1      ", "2      ", "3      ", "6", "9      ", "artikelstammdaten_qor", "6"}));
  EXPECT_EQ(lists.package, "34");
  ASSERT_EQ(lists.files.size(), 9u);
  EXPECT_FALSE(lists.files[2].zugriff);  // present at its position without access
  EXPECT_EQ(lists.files[5].datei, "article");
  // Several target tables are separated by semicolons; READLASTREC counts the first one.
  EXPECT_EQ(lists.files[5].tpDatei, "ELDANORM;BAUZEIT;REFERENZ");
  EXPECT_EQ(lists.files[8].steuerKz, "GV");
  EXPECT_EQ(lists.files[8].dateiDe, "grosshaendlerverknuepfung");
}

TEST_F(DownloadLists, AnEmptyAccessTableIsFilledFromTheTemplateFirst) {
  createTemplate();
  // Created without records, so there is no article_group row to mark until the template's nine
  // rows are copied in.
  ASSERT_TRUE(common::catalog::DAT_CREATECONNECT(prompter, context, struktur() / "ZUGRIFF.DBF"));
  ASSERT_TRUE(common::catalog::DAT_CREATECONNECT(prompter, context, struktur() / "GHNAME.DBF"));
  const AccessResult result =
      STATUSPRUEF(prompter, context, R"({"STATUS":true,"DATE_EXPIRED":"","methods":["article_group"]})", lists);
  EXPECT_TRUE(result.granted);
  EXPECT_FALSE(result.suppliers);
  const std::vector<std::string> access = rows("ZUGRIFF.DBF", {"DATEI", "ZUGRIFF", "METAPAKET"});
  ASSERT_EQ(access.size(), 9u);
  EXPECT_EQ(access[7], "article_group|T|4");
  EXPECT_EQ(access[0], "service_item_predescription|F|3");
  // Just record 8 is granted and its METAPAKET is 4, so the 3 of record 1 stays out of the package
  // text.
  EXPECT_EQ(lists.package, "4");
}

TEST_F(DownloadLists, ARefusedOrUnreadablePageChangesNoTable) {
  createServiceTables();
  const std::string access = fileBytes(struktur() / "ZUGRIFF.DBF");
  const std::string suppliers = fileBytes(struktur() / "GHNAME.DBF");
  // A readable refusal reports the page's own values. Cut-off or empty text counts as unreadable
  // and leaves both values blank, and so does a STATUS sent as the string "true" instead of a
  // boolean.
  const struct {
    std::string page;
    std::string report;
  } cases[] = {
      {R"({"STATUS": false, "DATE_EXPIRED": "30.06.2026", "methods": ["article"]})",
       "STATUS: false\r\nDATE_EXPIRED: 30.06.2026"},
      {"{\"STATUS\": tru", "Die Zugriffsdatei ist nicht lesbar.\r\nSTATUS: \r\nDATE_EXPIRED: "},
      {"", "Die Zugriffsdatei ist nicht lesbar.\r\nSTATUS: \r\nDATE_EXPIRED: "},
      {R"({"STATUS": "true", "DATE_EXPIRED": ""})", "Die Zugriffsdatei ist nicht lesbar.\r\nSTATUS: \r\nDATE_EXPIRED: "},
  };
  for (const auto& c : cases) {
    prompter.clear();
    // A reload of the file list would replace this text, so finding it again shows that none took
    // place.
    lists.package = "4";
    const AccessResult result = STATUSPRUEF(prompter, context, c.page, lists);
    EXPECT_FALSE(result.granted) << c.page;
    EXPECT_EQ(boxes(), std::vector<std::string>{"Statusprüfung: " + c.report}) << c.page;
    EXPECT_EQ(lists.package, "4");
  }
  EXPECT_EQ(fileBytes(struktur() / "ZUGRIFF.DBF"), access);
  EXPECT_EQ(fileBytes(struktur() / "GHNAME.DBF"), suppliers);
}

TEST_F(DownloadLists, GrantedAccessIsRefusedWhenTheSupplierTableIsHeld) {
  createServiceTables();
  // STATUSPRUEF cannot rebuild the suppliers while another handle holds the table, and a valid
  // status page does not outweigh that.
  auto held = catalog_test::openTable(struktur() / "GHNAME.DBF", true);
  const AccessResult result = STATUSPRUEF(prompter, context, kGrantedPage, lists);
  EXPECT_FALSE(result.granted);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_NE(prompter.messages()[0].text.find("konnte nicht geöffnet werden"), std::string::npos);
}

TEST_F(DownloadLists, ASupplierTableThatCannotBeWrittenRefusesAccess) {
  createServiceTables();
  std::string page = R"({"STATUS": true, "DATE_EXPIRED": "", "methods": [], "supplier": [)";
  // Two hundred suppliers make the table outgrow the 8192 bytes allowed below; the comma goes
  // before each entry but the first.
  for (int i = 0; i < 200; ++i) page += std::string(i ? "," : "") + R"({"STEUER_KZ": "GV", "NAME": "S)" + std::to_string(i) + "\"}";
  page += "]}";
  AccessResult result;
  {
    // The limit ends with this block, so the checks and the test's own output run without it.
    testing_support::FileSizeLimit full(8192);
    result = STATUSPRUEF(prompter, context, page, lists);
  }
  EXPECT_FALSE(result.granted);
  // The failed write surfaces when the table is closed, which is why closing has to succeed before
  // access counts as granted.
  EXPECT_EQ(boxes().back(), "Close_Server: GHNAME konnte nicht geschlossen werden.");
  EXPECT_TRUE(lists.files.empty());  // the file list is not loaded
}

TEST_F(DownloadLists, DatpruefzugriffCreatesTheMissingTables) {
  DATPRUEFZUGRIFF(prompter, context);
  EXPECT_TRUE(prompter.messages().empty());
  std::vector<std::string> expected;
  for (const auto& row : common::catalog::kZuparamRows) expected.push_back(std::string(row.datei) + "|" + row.steuerKz);
  EXPECT_EQ(rows("ZUPARAM.DBF", {"DATEI", "STEUER_KZ"}), expected);
  EXPECT_EQ(rows("ZUGRIFF.DBF", {"DATEI", "STEUER_KZ"}), expected);
  EXPECT_TRUE(rows("GHNAME.DBF", {"NAME"}).empty());
}

TEST_F(DownloadLists, DatpruefzugriffRefillsAnAccessTableOfAnotherLength) {
  createServiceTables();
  auto table = catalog_test::openTable(struktur() / "ZUGRIFF.DBF", true);
  // A tenth record makes the length differ from the nine of the template.
  ASSERT_TRUE(table->appendBlank());
  ASSERT_TRUE(table->close());
  DATPRUEFZUGRIFF(prompter, context);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Reorganisation in DatPruefZugriff: Die Datei " + struktur().string() +
                                              "/ZUGRIFF.DBF wurde aktualisiert !"});
  const std::vector<std::string> access = rows("ZUGRIFF.DBF", {"DATEI", "TOTAL"});
  ASSERT_EQ(access.size(), 9u);
  // The rows are written anew instead of the extra one being cut off, so the old TOTAL of 9 is
  // gone.
  EXPECT_EQ(access[0], "service_item_predescription|");

  prompter.clear();
  DATPRUEFZUGRIFF(prompter, context);  // same length now: nothing to do
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(DownloadLists, DatpruefzugriffReorganisesATableOfAnOlderStructure) {
  createServiceTables();
  fs::remove(struktur() / "GHNAME.DBF");
  dbf::Structure old = common::catalog::DBSTRUC_GHNAME();
  // Dropping the last field gives a table as an earlier structure would have it, with one record
  // to carry over.
  old.pop_back();
  ASSERT_TRUE(common::catalog::createTable(struktur() / "GHNAME.DBF", old, dbf::Driver::Cdx));
  put("GHNAME.DBF", 1, {{"STEUER_KZ", "GV"}, {"NAME", "ABC"}});

  DATPRUEFZUGRIFF(prompter, context);
  ASSERT_FALSE(prompter.messages().empty());
  EXPECT_EQ(boxes()[0], "Datenbank-Strukturprüfung: Zur Erweiterung der Funktionalität sind der Downloader-Datenbank\r\n" +
                            struktur().string() + "/GHNAME.DBF\r\nseit dem letzten Setup/Update neue Felder hinzugefügt "
                                                  "worden !\r\nDie Datei wird jetzt reorganisiert.");
  EXPECT_EQ(catalog_test::compact(catalog_test::structureOf(struktur() / "GHNAME.DBF")),
            catalog_test::compact(catalog_test::golden("GHNAME")));
  // Reorganising adds the field and keeps the records.
  EXPECT_EQ(rows("GHNAME.DBF", {"NAME"}), std::vector<std::string>{"ABC"});
  // The reorganisation must leave the data folder setting as it was.
  EXPECT_EQ(context.folders.data, dir / "DATEN_2526/");
}

TEST_F(DownloadLists, TheFileListViewShowsTheAccessibleRecordsWithTheirSums) {
  createAccessTable({2, 4, 5});
  // Zeros and blanks add up to nothing and show as an empty sum, not as 0.
  put("ZUGRIFF.DBF", 2, {{"NEU", "0"}, {"UPD", ""}, {"DEL", "0"}, {"TOTAL", "12"}});
  // Text that is no number counts as zero: x + 2 + 1 gives 3.
  put("ZUGRIFF.DBF", 4, {{"NEU", "x"}, {"UPD", "2"}, {"DEL", "1"}});
  const std::vector<ViewRow> view = HOLEZUGRIFFDB(prompter, context, lists);
  ASSERT_EQ(view.size(), 3u);
  EXPECT_EQ(view[0], (ViewRow{"service_item_description", "0      ", "       ", "0      ", "", "12     ", "leistungstexte", "2"}));
  EXPECT_EQ(view[1][4], "3");
  // The last cell carries the record number, since the second row shown is record 4.
  EXPECT_EQ(view[1][7], "4");
  EXPECT_EQ(view[2][7], "5");
  EXPECT_EQ(lists.package, "34");
  EXPECT_EQ(lists.files.size(), 9u);

  const std::vector<ViewColumn>& columns = fileListColumns();
  // Seven columns for eight cells: the record number has no column of its own.
  ASSERT_EQ(columns.size(), 7u);
  EXPECT_EQ(columns[2].caption, "geändert");
  EXPECT_EQ(columns[5].name, "TOTAL");
  EXPECT_EQ(columns[5].width, 7);
  EXPECT_EQ(columns[6].alignment, 0);
  EXPECT_EQ(columns[1].alignment, 2);
}

TEST_F(DownloadLists, AFileListThatDoesNotOpenKeepsThePackageText) {
  lists.package = "35";
  lists.files.resize(2);
  EXPECT_TRUE(HOLEZUGRIFFDB(prompter, context, lists).empty());
  EXPECT_TRUE(lists.files.empty());
  EXPECT_EQ(lists.package, "35");
  EXPECT_EQ(prompter.messages().size(), 1u);
}

TEST_F(DownloadLists, HoleghnameFiltersByCodeAndEmptiesTheCounters) {
  ASSERT_TRUE(common::catalog::DAT_CREATECONNECT(prompter, context, struktur() / "GHNAME.DBF"));
  // The blanks around ABC test the trimming: the list gets ABC, the table keeps the leading blank.
  put("GHNAME.DBF", 1, {{"STEUER_KZ", "GV"}, {"NAME", " ABC "}, {"ZUGRIFF", "T"}, {"TOTAL", "5"}, {"NEU", "1"},
                        {"TDATE", "01.01.2026"}, {"TDATE_UP", "02.01.2026"}, {"VERSION", "v1"}});
  put("GHNAME.DBF", 2, {{"STEUER_KZ", "TP"}, {"NAME", "POS"}, {"TOTAL", "7"}});
  put("GHNAME.DBF", 3, {{"STEUER_KZ", "GV"}, {"NAME", "XYZ"}, {"DEL", "2"}, {"TOTAL_UP", "3"}});

  ASSERT_TRUE(HOLEGHNAME(prompter, context, lists, "GV"));
  ASSERT_EQ(lists.suppliers.size(), 2u);
  EXPECT_EQ(lists.suppliers[0].name, "ABC");
  EXPECT_TRUE(lists.suppliers[0].zugriff);
  EXPECT_EQ(lists.suppliers[0].tdate, "01.01.2026");
  EXPECT_EQ(lists.suppliers[0].tdateUp, "02.01.2026");
  EXPECT_EQ(lists.suppliers[1].name, "XYZ");
  EXPECT_EQ(rows("GHNAME.DBF", {"TOTAL", "NEU", "DEL", "TOTAL_UP"})[0], "5|1||");  // mode 0 writes nothing

  context.cancel = true;  // cleared at the start
  // With the last argument true the counters and dates of the matching records are emptied. NAME
  // and VERSION stay, and the TP record keeps its TOTAL of 7.
  ASSERT_TRUE(HOLEGHNAME(prompter, context, lists, "GV", true));
  EXPECT_EQ(lists.suppliers.size(), 2u);
  EXPECT_EQ(lists.suppliers[0].tdate, "");  // the entry is taken from the emptied record
  EXPECT_EQ(rows("GHNAME.DBF", {"NAME", "VERSION", "TOTAL", "NEU", "UPD", "DEL", "TDATE", "TOTAL_UP", "TDATE_UP"}),
            (std::vector<std::string>{" ABC|v1|||||||", "POS||7||||||", "XYZ||||||||"}));

  ASSERT_TRUE(HOLEGHNAME(prompter, context, lists));
  EXPECT_EQ(lists.suppliers.size(), 3u);
  EXPECT_TRUE(prompter.messages().empty());

  auto held = catalog_test::openTable(struktur() / "GHNAME.DBF", true);
  // True is returned although the table did not open, so a caller has to look at the list or the
  // message.
  EXPECT_TRUE(HOLEGHNAME(prompter, context, lists, "GV"));
  EXPECT_TRUE(lists.suppliers.empty());
  EXPECT_EQ(prompter.messages().size(), 1u);
}

TEST_F(DownloadLists, ReadlastrecCountsTheFirstTargetTable) {
  createAccessTable({2, 3, 6, 8});
  dbf::Structure structure = {{"A", 'C', 1, 0}};
  ASSERT_TRUE(common::catalog::createTable(data() / "qor.dbf", structure, dbf::Driver::Cdx));
  {
    auto qor = catalog_test::openTable(data() / "qor.dbf", true);
    // Blank records count as well, so the total becomes 5.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(qor->appendBlank());
  }
  put("ZUGRIFF.DBF", 8, {{"TOTAL", "77"}});

  const std::vector<TotalUpdate> updates = READLASTREC(prompter, context);
  ASSERT_EQ(updates.size(), 3u);  // records 2, 3 and 6; the eighth is beyond the seven
  EXPECT_EQ(updates[0].recno, 2u);
  EXPECT_EQ(updates[0].total, "5");
  EXPECT_EQ(updates[2].recno, 6u);
  EXPECT_EQ(updates[2].total, "");  // ELDANORM.DBF is missing
  EXPECT_EQ(rows("ZUGRIFF.DBF", {"TOTAL"}),
            (std::vector<std::string>{"", "5", "5", "", "", "", "", "77", ""}));

  // A table a global object holds open is counted from it.
  context.tables.A_Server = catalog_test::openTable(data() / "qor.dbf", true);
  ASSERT_TRUE(context.tables.A_Server->appendBlank());
  // Record 3 alone is counted here, through the open handle: 5 records plus the one just added
  // make 6.
  const std::vector<TotalUpdate> one = READLASTREC(prompter, context, 3);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].total, "6");
  EXPECT_TRUE(READLASTREC(prompter, context, 4).empty());  // no access
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
