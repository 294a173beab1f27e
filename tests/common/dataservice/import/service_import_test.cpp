// The full data-service import and the supplier-only import on fixture pages of every kind and a supplier
// page in a temporary download folder, with the shipped mapping: what the tables hold, the log, the
// closing steps, and that every run ending incomplete leaves the data folder as it was; the article-master
// run on the same pages.
#include "common/dataservice/import/service_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/dataservice/import/article_master_run.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "common/strings/date_conversion.h"
#include "platform/file_lookup.h"
#include "tests/common/dataservice/import/service_import_fixture.h"
#include "tests/dbf/dbfread_peer.h"

namespace dataservice_test {
namespace {

// The single queued answer confirms the import, and everything after it runs without another
// question. The checks then go from the table contents through index files, version stamps and log
// to the state left in the context and the lists.
TEST_F(ServiceImport, CompleteRunRebuildsEveryTableStampsTheVersionAndLogsInOrder) {
  std::vector<std::string> statuses;
  desk.page.showStatus = [&](const std::string& status) { statuses.push_back(status); };
  prompter.answer(true);
  run();
  // Index 8 is the heading of the supplier phase and index 9 its one supplier, so eight status
  // texts come before that phase. Another main row or supplier in the fixture shifts these
  // indexes.
  EXPECT_EQ(statuses.size(), 10u);
  EXPECT_EQ(statuses.at(8), "Phase 1, GH-Decodierung");
  EXPECT_EQ(statuses.at(9), "supplier_shortcut(ElektroNord GmbH)");

  EXPECT_EQ(rows("VORTEXT.DBF", {"VT_ID"}), std::vector<std::string>{"VT1"});
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "ROHART1", "LOHNGR"}), std::vector<std::string>{"01.01.0010|CU|11"});
  // The expected NUMMER is the article number 234567 with an 8 put before it and a 9 after it. The
  // same eight digits identify the article in REFERENZ and BAUZEIT, so a change in how they are
  // formed breaks the links between the tables.
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "NUMMER"}), std::vector<std::string>{"01.01.0010|82345679"});
  // The article page gives the DXL row. The ELEK row is the supplier's own copy of that article,
  // filed under the supplier's number A-1, so it is there only if the supplier phase ran after the
  // articles were written.
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "GHN"}), (std::vector<std::string>{"DXL|234567", "ELEK|A-1"}));
  EXPECT_EQ(rows("REFERENZ.DBF", {"GH_KZ", "ART_NUM"}), (std::vector<std::string>{"DXL|234567", "ELEK|A-1"}));
  EXPECT_EQ(rows("ARTGRUP.DBF", {"GR"}), std::vector<std::string>{"100"});
  // Group 01 comes from its page, without a name. Group 01.01 is on no page: the closing group
  // check adds it for position 01.01.0010 with the placeholder k.A.
  EXPECT_EQ(rows("GRUPPEN.DBF", {"GR", "BEZ"}), (std::vector<std::string>{"01|", "01.01|k.A."}));
  EXPECT_EQ(rows("GHKZ.DBF", {"KZ", "GH", "POS"}),
            (std::vector<std::string>{"DXL|Original-Daten der DXL|1", "ELEK|ELEKTRO-NORD (GMBH).|2"}));
  // Two rows of the main import and one for the supplier, which is the count of 3 the log has to
  // report further down.
  EXPECT_EQ(rows("VORLAUF.DBF", {"DATNAME", "I_TEXT"}),
            (std::vector<std::string>{"DATASETS|QOR-Leistungspositionen", "ELDANORM|QOR-Artikel",
                                      "ELDANORM|GH-Verknüpfungen ELEK"}));
  // With a single position in QOR.DBF the range starts and ends at the same number.
  EXPECT_EQ(rows("LOHNMONT.DBF", {"ABLPOS", "BISLPOS", "LOHNGR"}), std::vector<std::string>{"01.01.0010|01.01.0010|11"});
  // Reading the tables with dbfread as well keeps the checks above from resting on the project's
  // own reader alone.
  for (const auto& table : kImportTables) dbf_test::expectSameAsDbfread(file(table.file));
  EXPECT_FALSE(fs::exists(file("History.DBF")));
  // QOR.CDX, which the refused and declined runs still find in the folder, fits neither name, so
  // this loop also shows that the old index files were erased.
  for (const fs::path& index : platform::listMatching(data(), "*.CDX")) {
    const std::string name = index.filename().string();
    EXPECT_TRUE(name.rfind("INT_", 0) == 0 || name == "INMANUM.CDX") << "only the run's own tags stay: " << name;
  }
  EXPECT_FALSE(copyFolderLeft());
  // One date in two notations: 25/10/01 is year, month, day in DVERSION.DAT and DUpdate, while
  // DTUpdate holds 01.10.2025 followed by the time. The time is taken from the desk's clock, so
  // the test does not depend on when it runs.
  EXPECT_EQ(common::INIFILE(file("DVERSION.DAT").string()).GETSTRING("DATEN", "UPDATE"), "25/10/01");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "DUpdate"), "25/10/01");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "DTUpdate"), "01.10.2025 " +
            common::localStamp(desk.page.now(), "%H:%M"));

  const std::string log = logText();
  // The search position moves behind each hit, so the texts must appear in this order, and the
  // line listed twice must really be in the log twice. A plain search from the start would accept
  // any order.
  std::size_t at = 0;
  for (const std::string& line : {"Protokoll QOR-Viewer-Daten-Import ", "Der Inhalt der Datenbank QOR.DBF wurde gelöscht.",
                                  "Tabellen und Indexbearbeitung", "Daten-Import aus Download ", "Lese Datei ",
                                  ", konvertiere 1 Objekte, abgeschlossen ", "supplier_shortcut_ElektroNord GmbH",
                                  "Stücklistenprüfung beendet: ", "Die Gruppen wurden geprüft und ggf. ergänzt. ",
                                  "Vorlaufsatz, Anzahl der Einträge: 3", "noch nicht verfügbar", "noch nicht verfügbar",
                                  "Eine neue Lohn-Material-Tabelle wurde generiert."}) {
    const std::size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << log;
    at = found + line.size();
  }
  EXPECT_EQ(boxes().back(), "QOR-Dekodierung: QOR-Dekodierung beendet, lesen Sie die Protokolle.");
  EXPECT_EQ(opened, context.folders.download / kImportLog);
  // The supplier dialog was opened exactly once. The running flag has to be down again, because a
  // set flag makes the next run return at once.
  EXPECT_EQ(choices, 1);
  EXPECT_FALSE(lists.running);
  EXPECT_FALSE(context.cancel);
}

// Each run ends with the abort message and leaves tables, memo files, GHKZ.DBF, VORLAUF.DBF, History.DBF and
// DVERSION.DAT as they were, with no copy folder.
class IncompleteImport : public ServiceImport {
 protected:
  // Takes the state that kept() returned before the run, so a test must make its own changes to
  // the data folder before that call. It checks the abort from both sides: the box and log line
  // are there, the closing steps' log line is not.
  void expectRestored(const std::map<std::string, std::string>& before) {
    EXPECT_EQ(kept(), before);
    EXPECT_FALSE(copyFolderLeft());
    const std::vector<std::string> shown = boxes();
    // Guards the index below: with fewer than two boxes, size() - 2 would wrap around. The
    // assertion leaves only this helper, and the calling test goes on.
    ASSERT_GE(shown.size(), 2u);
    // The abort message is the last box but one, since one more box follows it at the end of the
    // run.
    EXPECT_EQ(shown[shown.size() - 2], "QOR-Autoload: Der Vorgang wurde abgebrochen, bzw. unvollständig ausgeführt.");
    EXPECT_NE(logText().find("Der Vorgang wurde abgebrochen"), std::string::npos);
    EXPECT_EQ(logText().find("Vorlaufsatz"), std::string::npos) << "no closing step";
    EXPECT_FALSE(lists.running);
  }
};

TEST_F(IncompleteImport, YesToTheStopQuestionAfterTheSecondPage) {
  const auto before = kept();
  int pages = 0;
  desk.page.setButtons = [&](bool on) {
    // The buttons are switched on again after each page. The counter moves only when on is true,
    // so the switching off in between does not count and the cancel falls right after the second
    // page.
    if (on && ++pages == 2) context.cancel = true;
  };
  // The first answer confirms the import, the second says yes to stopping.
  prompter.answer(true);
  prompter.answer(true);
  run();
  expectRestored(before);
  const std::string log = logText();
  EXPECT_NE(log.find("service_item_description_JSON.TXT"), std::string::npos);
  EXPECT_EQ(log.find("service_item_plus_JSON.TXT"), std::string::npos) << "no page after the stop";
}

TEST_F(IncompleteImport, PageOfTheLastMainRowMissing) {
  // The file on disk has a lower-case name, while messages and log spell it
  // article_group_JSON.TXT. The searches below are case-sensitive and must use that second
  // spelling.
  fs::remove(context.folders.download / "article_group_json.txt");
  const auto before = kept();
  // Only the confirmation gets an answer here. A page missing earlier in the list brings a second
  // question, as MissingPageAnsweredNoReadsTheLaterPagesAndCompletes shows, but after the last
  // main row there is nothing left to go on with.
  prompter.answer(true);
  run();
  expectRestored(before);
  const auto& messages = prompter.messages();
  EXPECT_NE(std::find_if(messages.begin(), messages.end(),
                         [](const auto& m) { return m.text.find("article_group_JSON.TXT\r\n konnte im") != std::string::npos; }),
            messages.end());
  EXPECT_EQ(logText().find("supplier_shortcut"), std::string::npos) << "no supplier phase";
}

TEST_F(IncompleteImport, TableHeldOpenByAnotherProgram) {
  const auto before = kept();
  auto held = catalog_test::openTable(file("BAUZEIT.DBF"), true);
  prompter.answer(true);
  prompter.answer(false);
  run();
  // The table is held for the whole run and let go only now, because the comparison that follows
  // reads the files of the data folder again.
  held.reset();
  expectRestored(before);
  EXPECT_NE(logText().find("Die oben aufgeführten Datenbanken sind im Pfad(Verzeichnis) "), std::string::npos);
}

TEST_F(IncompleteImport, EmptyMappingTable) {
  // The mapping table is replaced by one of the same structure without rows, so it can be opened
  // and still maps nothing. The run must then stop before it reads the first page.
  fs::remove(struktur() / "STRUK_K.DBF");
  ASSERT_TRUE(common::catalog::createTable(struktur() / "STRUK_K.DBF", common::catalog::fieldMapStructure(),
                                           dbf::Driver::Cdx));
  const auto before = kept();
  prompter.answer(true);
  run();
  expectRestored(before);
  EXPECT_EQ(logText().find("Lese Datei"), std::string::npos);
}

TEST_F(IncompleteImport, APageCutShort) {
  std::vector<Members> groups;
  // 180 groups numbered 100 to 279, all different, so no duplicate can lower the count that the
  // log reports.
  for (int i = 0; i < 180; ++i) groups.push_back({{"number", text(std::to_string(100 + i))}, kActiveMember});
  std::string page = servicePage(groups);
  // The page now announces 300 objects and holds 180. The 12 is the length of the searched text,
  // from the quote to the last digit. Should the text not be in the page, replace throws and the
  // test fails instead of passing on an uncut page.
  page.replace(page.find("\"total\": 180"), 12, "\"total\": 300");
  writeFileText(context.folders.download / "article_group_json.txt", page);
  const auto before = kept();
  prompter.answer(true);
  run();
  expectRestored(before);
  EXPECT_NE(logText().find("article_group_JSON.TXT, konvertiere 300 Objekte, unvollständig, die Datei endet nach 180 "
                           "Objekten"),
            std::string::npos)
      << logText();
  EXPECT_EQ(logText().find("supplier_shortcut"), std::string::npos) << "no supplier phase";
}

// A mapping of key rows only would refill the emptied tables with keys: the run is refused before it empties
// anything.
TEST_F(ServiceImport, AMappingOfKeyRowsOnlyIsRefusedBeforeAnythingIsEmptied) {
  MappingRows keysOnly;
  for (const MappingRow& row : shippedMapping()) {
    // Key rows are the ones with a non-empty pos. Dropping the rest leaves each table without any
    // field mapping, which is why the refusal has to name all seven.
    if (!row.pos.empty()) keysOnly.push_back(row);
  }
  writeMapping(keysOnly);
  const auto before = kept();
  prompter.answer(true);
  run();
  // Compared directly and not through expectRestored: the run is turned down before it starts, so
  // what counts here is the refusal text, the same in box and log.
  EXPECT_EQ(kept(), before);
  EXPECT_TRUE(fs::exists(file("QOR.CDX"))) << "nothing erased";
  const std::string refusal = "Die Verknüpfungstabelle STRUK_K.DBF enthält keine Feld-Verknüpfungen für VORTEXT, QOR, "
                              "GRUPPEN, MATERIAL, ELDANORM, BAUZEIT, ARTGRUP.\r\nDer Import wird nicht ausgeführt, "
                              "die Datenbanken bleiben unverändert.";
  const std::vector<std::string> shown = boxes();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "QOR-Autoload: " + refusal), shown.end());
  EXPECT_NE(logText().find(refusal), std::string::npos);
  EXPECT_EQ(logText().find("Lese Datei"), std::string::npos);
}

// Every member the shipped mapping names reaches its field.
TEST_F(ServiceImport, TheShippedMappingFillsEveryFieldFromCompletePages) {
  writePage("service_item_predescription",
            {{{"id", text("VT1")}, {"text", text("Vortext lang")}, {"date", text("2025-09-30")}, kActiveMember}});
  writePage("service_item_description",
            {{{"number", text("01.01.0010")}, {"variant", "1"}, {"unit", text("M")}, {"new_old", text("N")},
              {"work_time", "12.5"}, {"material_price", "3.2"}, {"base_price", "4"}, {"info", text("Kabel NYM")},
              {"short_text", text("Kurztext")}, {"text", text("Langtext")}, {"text_date", text("2025-09-30")},
              {"metavtnr", text("VT1")}, {"bill_of_material", "1"}, {"wage_group", text("12")},
              {"alternative_number", text("01.01.0011")}, kActiveMember}});
  writePage("service_item_group", {{{"number", text("01")}, {"name", text("Leitungen")}, {"date", text("2025")}, kActiveMember}});
  writePage("service_item_material_list",
            {{{"service_item_number", text("01.01.0010")}, {"article_number", text("234567")}, {"quantity", "2.5"},
              {"order", "1"}, {"name", text("Mantelleitung")}, {"name_2", text("3x1,5")}, {"list_id", text("L1")},
              {"note", text("Hinweis")}, kActiveMember}});
  writePage("article", {{{"article_number", text("234567")}, {"ean", text("4012345678901")},
                         {"manufacturer_number", text("H-1")}, {"name", text("Mantelleitung")},
                         {"name_2", text("NYM-J 3x1,5")}, {"type", text("Typ A")}, {"manufacturer", text("Hersteller")},
                         {"manufacturer_short", text("HER")}, {"goods_group", text("W1")}, {"weight", text("0.1")},
                         {"unit", text("M")}, {"price_unit", "100"}, {"price", "12.34"}, {"list_price", "15.5"},
                         {"date", text("2025-09-01")}, {"price_group", text("P1")}, {"discount_group", text("R1")},
                         {"match", text("NYM")}, {"construction_time", "6"}, kActiveMember}});
  writePage("article_group", {{{"number", text("100")}, {"name", text("Kabel")}, {"date", text("2024")}, kActiveMember}});
  prompter.answer(true);
  run();
  // VT_KURZ is the closing step's copy of VT_BEZ.
  EXPECT_EQ(rows("VORTEXT.DBF", {"VT_ID", "VT_KURZ", "VT_BEZ", "DATUM"}),
            std::vector<std::string>{"VT1|Vortext lang|Vortext lang|20250930"});
  // Several values are converted on the way: variant 1 and bill_of_material 1 become T, the unit M
  // becomes 13, 2025-09-30 becomes 20250930, and the numbers get two decimals, as 12.5 to 12.50.
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "VARIANTE", "MEH", "NEU_ALT", "AE", "MAT", "GRUND", "INFO", "KNOTIZ", "PNOTIZ",
                             "PNOTIZ_DAT", "METAVTNR", "STCKL", "LOHNGR", "LPOSNR_A"}),
            std::vector<std::string>{"01.01.0010|T|13|N|12.50|3.20|4.00|Kabel NYM|Kurztext|Langtext|20250930|VT1|T|12|"
                                     "01.01.0011"});
  // Only the first row is compared, since the group check adds 01.01 behind it. The date of a
  // group stays the bare year.
  EXPECT_EQ(rows("GRUPPEN.DBF", {"GR", "BEZ", "DATUM"}).front(), "01|Leitungen|2025");
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "NUMMER", "MENGE", "FOLGE", "MBEZ1", "MBEZ2", "LIST_ID", "KNOTIZ"}),
            std::vector<std::string>{"01.01.0010|82345679|2.50|1|Mantelleitung|3x1,5|L1|Hinweis"});
  // The first row is the DXL article, with the supplier's copy after it. Prices are stored in
  // hundredths, 12.34 as 1234 and 15.5 as 1550, and the price unit 100 is stored as the code 3.
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "GHN", "EAN", "HSN", "BZ1", "BZ2", "TYP", "HNAME", "HKUERZ", "WGR", "GEW",
                                  "MGE", "PEH", "PRS", "LPRS", "DAT", "PGR", "RGR", "MATCH"}).front(),
            "DXL|234567|4012345678901|H-1|Mantelleitung|NYM-J 3x1,5|Typ A|Hersteller|HER|W1|0.1|13|3|1234|1550|"
            "20250901|P1|R1|NYM");
  // The construction time of 6 goes unchanged into AE60. AE100 holds the same time on a scale of
  // 100 to the hour: 6 * 100 / 60 = 10.
  EXPECT_EQ(rows("BAUZEIT.DBF", {"NUMMER", "AE60", "AE100"}), std::vector<std::string>{"82345679|6.000|10.000"});
  EXPECT_EQ(rows("ARTGRUP.DBF", {"GR", "BEZ", "DATUM"}), std::vector<std::string>{"100|Kabel|2024"});
}

TEST_F(IncompleteImport, SafetyCopyFails) {
  const auto before = kept();
  // The hook takes the place of the real copying and fails at the first file. As the copy is made
  // before the erasing, the old index file must still be there at the end.
  desk.copyHooks.copyFile = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::io_error); };
  prompter.answer(true);
  prompter.answer(true);
  run();
  expectRestored(before);
  EXPECT_NE(logText().find("Die Sicherungskopie der Datenbanken konnte nicht angelegt werden."), std::string::npos);
  EXPECT_TRUE(fs::exists(file("QOR.CDX"))) << "nothing erased";
}

// The table of one closing step held by another program while the closing phase runs: the step tells it,
// and the run ends as an incomplete one, without stamp or later step.
class ClosingStepFails : public IncompleteImport, public testing::WithParamInterface<const char*> {};

TEST_P(ClosingStepFails, PutsTheCopyBackWithoutStamp) {
  // An older stamp is stored first, so that an unwanted new one would show up as a changed value.
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "DUpdate", "24/01/01");
  const auto before = kept();
  std::unique_ptr<dbf::Table> held;
  // The wait text serves as the signal: the table is taken when the closing checks announce
  // themselves and let go when the text is cleared. Held any earlier it would stop the import
  // before the pages are read, and held any longer it would be in the way of the copying back.
  desk.wait = [&](const std::string& text) {
    if (text.rfind("QOR-Prüfung", 0) == 0) held = catalog_test::openTable(file(GetParam()), true);
    if (text.empty()) held.reset();
  };
  prompter.answer(true);
  run();
  expectRestored(before);
  // A table still held at this point would mean that the wait text was never cleared.
  EXPECT_EQ(held, nullptr);
  const std::string log = logText();
  EXPECT_NE(log.find("Lese Datei "), std::string::npos) << "the pages were read";
  EXPECT_EQ(log.find("Lohn-Material-Tabelle"), std::string::npos) << "no generator";
  const std::string aborted = "Der Vorgang wurde abgebrochen, bzw. unvollständig ausgeführt.";
  // The abort message has to be the very end of the log. The min keeps the start position from
  // wrapping around when the log is shorter than the message.
  EXPECT_EQ(log.substr(log.size() - std::min(log.size(), aborted.size())), aborted);
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "DUpdate"), "24/01/01") << "no stamp";
  EXPECT_NE(context.settings.DUpdate, "25/10/01");
  // Confirmation, the box of the failing step and the abort message make at least three. Unlike
  // after a complete run, cancel stays set.
  EXPECT_GE(prompter.messages().size(), 3u) << "the step's box before the abort message";
  EXPECT_TRUE(context.cancel);
}

INSTANTIATE_TEST_SUITE_P(EachClosingStep, ClosingStepFails,
                         testing::Values("VORTEXT.DBF", "GRUPPEN.DBF", "VORLAUF.DBF"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so VORTEXT.DBF is cut at the dot to VORTEXT.
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

TEST_F(ServiceImport, CopyingBackFailsKeepsTheCopyFolder) {
  // The missing page makes the run incomplete, which is what starts the copying back.
  fs::remove(context.folders.download / "article_group_json.txt");
  desk.copyHooks.copyFile = [this](const fs::path& from, const fs::path& to) {
    // Only copies going to this folder fail. The others are really carried out, so the safety copy
    // exists by the time the way back breaks down.
    if (to.parent_path() == data().parent_path()) return std::make_error_code(std::errc::io_error);
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return error;
  };
  prompter.answer(true);
  run();
  // The copy folder must stay, because after a failed restore it holds the only full set of the
  // old tables.
  EXPECT_TRUE(copyFolderLeft());
  const std::vector<std::string> shown = boxes();
  EXPECT_NE(std::find_if(shown.begin(), shown.end(), [](const std::string& b) { return b.rfind("Fehler: ", 0) == 0; }),
            shown.end());
}

TEST_F(ServiceImport, MissingPageAnsweredNoReadsTheLaterPagesAndCompletes) {
  fs::remove(context.folders.download / "service_item_plus_json.txt");
  prompter.answer(true);
  // No to the stop question means going on: the later pages are read, the closing steps run and
  // the version is stamped as after a complete run.
  prompter.answer(false);
  run();
  EXPECT_NE(logText().find("article_group_JSON.TXT"), std::string::npos);
  EXPECT_NE(logText().find("Vorlaufsatz"), std::string::npos);
  EXPECT_EQ(common::INIFILE(file("DVERSION.DAT").string()).GETSTRING("DATEN", "UPDATE"), "25/10/01");
  EXPECT_FALSE(copyFolderLeft());
}

TEST_F(ServiceImport, ARowWithoutAccessIsSkippedWithoutALogLine) {
  // Row 3 of the list is the service_item_group page. Without it the group check has to add both
  // groups itself, so 01 also gets k.A. here, where the complete run keeps the empty name from the
  // page.
  lists.files[3].zugriff = false;
  prompter.answer(true);
  run();
  EXPECT_EQ(logText().find("service_item_group"), std::string::npos);
  EXPECT_NE(logText().find("service_item_material_list"), std::string::npos);
  EXPECT_EQ(rows("GRUPPEN.DBF", {"GR", "BEZ"}), (std::vector<std::string>{"01|k.A.", "01.01|k.A."}));
}

TEST_F(ServiceImport, ConfirmationAnsweredNoChangesNothing) {
  const auto before = kept();
  const std::vector<SupplierListEntry> suppliers = lists.suppliers;
  desk.chooseSuppliers = [](std::vector<SupplierListEntry>& chosen) {
    // The dialog changes the list itself and comes before the confirmation, so a No has to undo
    // the change.
    chosen[0].zugriff = !chosen[0].zugriff;
    return SupplierChoice::Chosen;
  };
  prompter.answer(false);
  run();
  EXPECT_EQ(kept(), before);
  EXPECT_TRUE(fs::exists(file("QOR.CDX")));
  EXPECT_EQ(logText(), "");
  ASSERT_EQ(lists.suppliers.size(), suppliers.size());
  EXPECT_EQ(lists.suppliers[0].zugriff, suppliers[0].zugriff) << "the choice was put back";
  EXPECT_FALSE(lists.running);
}

TEST_F(ServiceImport, WorkTablesErasedExactlyOnYes) {
  // The first five names are work files of the article master. VUZE_Notiz.txt begins like one of
  // them and must survive, so erasing by the prefix alone would be wrong.
  for (const char* name : {"METASTAMM.DBF", "METASTAMM.FPT", "VUZE_Z.DBF", "METAREF.DBF", "INT_GHNR.CDX",
                           "VUZE_Notiz.txt"}) {
    writeFileText(file(name), "work");
  }
  // The yes goes to the question about the work tables, which comes before the confirmation. The
  // no then declines the import, so QOR.CDX stays although the work files are gone.
  prompter.answer(true);
  prompter.answer(false);
  run();
  EXPECT_EQ(prompter.messages().front().caption, "VUZE-Artikelstamm");
  for (const char* name : {"METASTAMM.DBF", "METASTAMM.FPT", "VUZE_Z.DBF", "METAREF.DBF", "INT_GHNR.CDX"}) {
    EXPECT_FALSE(fs::exists(file(name))) << name;
  }
  EXPECT_TRUE(fs::exists(file("VUZE_Notiz.txt")));
  EXPECT_TRUE(fs::exists(file("QOR.CDX")));
}

TEST_F(ServiceImport, SupplierChoiceGivenUpReadsNoSupplierPageButResetsTheCodes) {
  fs::remove(file("DVERSION.DAT"));
  for (const SupplierChoice given : {SupplierChoice::NoneTicked, SupplierChoice::Cancelled}) {
    unticked = false;
    desk.chooseSuppliers = [given](std::vector<SupplierListEntry>& suppliers) {
      // The entry is ticked in the NoneTicked round and unticked in the Cancelled one. Both rounds
      // must end alike, which shows that the returned choice decides and not the tick.
      suppliers[0].zugriff = given == SupplierChoice::NoneTicked;
      return given;
    };
    prompter.answer(true);
    run();
    EXPECT_TRUE(unticked);
    const std::string confirmation = prompter.messages().front().text;
    EXPECT_EQ(confirmation.find("Importieren der GH-Verknüpfungen."), std::string::npos);
    EXPECT_EQ(logText().find("supplier_shortcut"), std::string::npos);
    EXPECT_EQ(rows("GHKZ.DBF", {"KZ"}), std::vector<std::string>{"DXL"});
    // The next round looks at the first message again, so those of this round have to go.
    prompter.clear();
  }
  EXPECT_FALSE(fs::exists(file("DVERSION.DAT"))) << "a missing version file is not created";
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "DUpdate"), "25/10/01");
  EXPECT_EQ(context.settings.DUpdate, "25/10/01");
}

TEST_F(ServiceImport, ConfirmationNamesTheChosenOptions) {
  options.backup = true;
  options.chapter99 = true;
  options.correctBills = true;
  prompter.answer(false);
  run();
  const std::string confirmation = prompter.messages().front().text;
  // The whole text is compared because the order of the sentences counts too. The three options
  // set above each add one sentence, and the supplier sentence comes from the choice made in the
  // dialog.
  EXPECT_EQ(confirmation,
            "Sie haben folgende Parameter für den Import-Vorgang gewählt:\r\nDaten im Ordner:\r\n" + data().string() +
                "\r\nneu generieren.\r\nBackup der aktuellen Datenbasis des QOR-Viewers anlegen.\r\n"
                "Alle Datenbank-Tabellen des QOR-Viewers werden gelöscht und neu aufgebaut.\r\n\r\n"
                "Importieren der QOR-Leistungspositionen.\r\nLeistungen Kapitel 99 ebenfalls importieren.\r\n"
                "Stücklisten korrigieren.\r\nImportieren der GH-Verknüpfungen.\r\n\r\njetzt ausführen ?");
}

TEST_F(ServiceImport, ASecondRunWhileOneWorksDoesNothing) {
  // The flag alone stands for a run in progress. Both entry points use the same one, so neither
  // import can start while the other works, and they return before any dialog or question.
  lists.running = true;
  run();
  PSHGHIMPORT(prompter, context, lists, options, desk);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(choices, 0);
}

TEST_F(ServiceImport, SupplierOnlyImportAddsTheSupplierToTheLiveTables) {
  // The full import without supplier data leaves only the DXL article, which gives the second run
  // something to add to. That run gets no queued answer, and the empty list of boxes below shows
  // that it asks nothing.
  options.supplierData = false;
  prompter.answer(true);
  run();
  ASSERT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "GHN"}), std::vector<std::string>{"DXL|234567"});
  prompter.clear();
  PSHGHIMPORT(prompter, context, lists, options, desk);
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "GHN"}), (std::vector<std::string>{"DXL|234567", "ELEK|A-1"}));
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR"}), std::vector<std::string>{"01.01.0010"}) << "not emptied";
  EXPECT_FALSE(copyFolderLeft());
  EXPECT_NE(logText(kSupplierImportLog).find("supplier_shortcut_ElektroNord GmbH"), std::string::npos);
  EXPECT_EQ(opened, context.folders.download / kSupplierImportLog);
  // A complete run leaves no index file of this name, so it must come from the supplier import.
  EXPECT_TRUE(fs::exists(file("INGHN.CDX"))) << "the written tables' index files rebuilt";
  EXPECT_EQ(boxes(), std::vector<std::string>{});
  EXPECT_FALSE(lists.running);
}

// The article-master run on the same pages, with an article and a reference twice: the live article tables
// set aside and back byte for byte, the work tables filled.
class ArticleMasterRun : public ServiceImport {
 protected:
  ArticleMasterRun() {
    for (const char* table : {"ELDANORM", "REFERENZ"}) {
      // The fixture's own tables go first, together with their memo and index files, so that only
      // the rows seeded here are compared later.
      for (const fs::path& old : platform::listMatching(data(), std::string(table) + ".*")) fs::remove(old);
    }
    seed("ELDANORM.DBF", {{{"GH_KZ", "DXL"}, {"GHN", "111111"}, {"INFOLANG", "alter Langtext"}}});
    seed("REFERENZ.DBF", {{{"GH_KZ", "DXL"}, {"NUMMER", "81111116"}}});
    // Plain text instead of a real index: the file is only moved aside and back, and the
    // comparison would notice if it were rebuilt.
    writeFileText(file("INGHN.CDX"), "regular index of ELDANORM");
    writePage("article", {{{"article_number", text("234567")}, kActiveMember},
                          {{"article_number", text("234567")}, {"status", text("changed")}}});
    writePage("supplier_shortcut_ElektroNord GmbH",
              {{{"article_number", text("234567")}, {"supplier_article_number", text("A-1")}, kActiveMember},
               {{"article_number", text("234567")}, {"supplier_article_number", text("A-2")}, kActiveMember}});
  }

  // The live article tables' files, with their memo and index files.
  std::map<std::string, std::string> live() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(data())) {
      const std::string name = entry.path().filename().string();
      for (const char* stem : {"ELDANORM.", "Z_DATEN.", "BAUZEIT.", "REFERENZ.", "INGHN."}) {
        // The stems end in a dot but leave the extension open, so ELDANORM.DBFX is collected as
        // well. A table left aside therefore shows up as an extra entry in the comparison.
        if (name.rfind(stem, 0) == 0) files[name] = fileText(entry.path());
      }
    }
    return files;
  }
  bool setAsideLeft() const {
    // A file is set aside under its own name with an X added to the extension, as ELDANORM.DBF to
    // ELDANORM.DBFX.
    for (const char* pattern : {"*.DBFX", "*.FPTX", "*.DBTX", "*.CDXX"}) {
      if (!platform::listMatching(data(), pattern).empty()) return true;
    }
    return false;
  }
  std::string duplicates(const char* name) const { return fileText(context.folders.download / name); }

  void runMaster() { PSHMETASTAMM(prompter, context, lists, options, desk); }
};

TEST_F(ArticleMasterRun, FillsTheWorkTablesLogsTheDuplicatesAndPutsTheLiveTablesBack) {
  const auto before = live();
  std::vector<bool> buttons;
  desk.page.setButtons = [&](bool on) { buttons.push_back(on); };
  runMaster();

  // The article is on the page twice but gets one row. The second occurrence goes to
  // DoppelArtikel.txt, and a repeated reference goes to DoppelGHVerkn.txt in the same way.
  EXPECT_EQ(rows("METASTAMM.DBF", {"GH_KZ", "GHN", "METAREFNR"}), std::vector<std::string>{"DXL|234567|82345679"});
  EXPECT_EQ(rows("VUZE_Z.DBF", {"GH_KZ", "KP_Z", "KP_NR", "RA1"}), std::vector<std::string>{"DXL|VUZE|234567|01"});
  EXPECT_EQ(rows("METABAUZ.DBF", {"NUMMER", "KATALOG"}), std::vector<std::string>{"82345679|01"});
  EXPECT_EQ(rows("METAREF.DBF", {"GH_KZ", "NUMMER", "ART_NUM"}), std::vector<std::string>{"DXL|82345679|234567"});
  for (const char* table : {"METASTAMM.DBF", "VUZE_Z.DBF", "METABAUZ.DBF", "METAREF.DBF"}) {
    dbf_test::expectSameAsDbfread(file(table));
  }
  EXPECT_EQ(duplicates("DoppelArtikel.txt"), "DXL 234567          ist bereits vorhanden. -\r\n");
  EXPECT_EQ(duplicates("DoppelGHVerkn.txt"), "DXL  82345679       234567 ist bereits vorhanden. -\r\n");
  EXPECT_EQ(live(), before);
  EXPECT_FALSE(setAsideLeft());
  EXPECT_EQ(boxes(), std::vector<std::string>{});
  ASSERT_FALSE(buttons.empty());
  // The buttons are off from the first call and on after the last, whatever happens between.
  EXPECT_FALSE(buttons.front());
  EXPECT_TRUE(buttons.back());
  EXPECT_FALSE(lists.running);
  EXPECT_NE(logText().find("article_plus_JSON.TXT, konvertiere 1 Objekte"), std::string::npos);
}

// However the run ends, the live tables are back and open, and no *.DBFX is left.
TEST_F(ArticleMasterRun, CancelledAfterTheFirstPageOrAPageFailingPutsTheLiveTablesBack) {
  for (const bool cancelled : {true, false}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "page failing");
    const auto before = live();
    if (cancelled) {
      desk.page.setButtons = [&](bool on) {
        if (on) context.cancel = true;
      };
    } else {
      fs::remove(context.folders.download / "article_plus_json.txt");
    }
    runMaster();
    EXPECT_EQ(live(), before);
    EXPECT_FALSE(setAsideLeft());
    // The table has been created but holds no row, since the run ended before the page that fills
    // it.
    EXPECT_EQ(rows("METAREF.DBF", {"NUMMER"}), std::vector<std::string>{}) << "no later page read";
    EXPECT_EQ(rows("ELDANORM.DBF", {"GHN"}), std::vector<std::string>{"111111"});
    EXPECT_FALSE(lists.running);
    // Without this the second round would be cancelled by the first round's handler and would not
    // test the failing page.
    desk.page.setButtons = nullptr;
  }
}

TEST_F(ArticleMasterRun, ATableLeftAsideBeforeStopsTheRunBeforeAnythingMoves) {
  // This file may hold the only copy of a user's table from a run that broke off. Setting the live
  // table aside would overwrite it, so the run has to refuse before it moves or creates anything.
  writeFileText(file("ELDANORM.DBFX"), "an earlier run's table");
  const auto before = live();
  runMaster();
  EXPECT_EQ(live(), before);
  EXPECT_EQ(fileText(file("ELDANORM.DBFX")), "an earlier run's table");
  EXPECT_FALSE(fs::exists(file("METASTAMM.DBF")));
  EXPECT_EQ(boxes(), std::vector<std::string>{"Fehler: Die Datei " + file("ELDANORM.DBFX").string() +
                                              " ist noch vorhanden !\r\nDer VUZE-Artikelstamm wird nicht generiert."});
  EXPECT_FALSE(lists.running);
}

TEST_F(ArticleMasterRun, ATableThatCannotBePutBackIsNamedWithThePlaceOfItsData) {
  const std::string table = fileText(file("ELDANORM.DBF"));
  desk.page.pumpEvents = [&] {
    // The events are pumped while the run works. As soon as the live table has been set aside,
    // another file takes its name, so the way back is blocked for this one table.
    if (!fs::exists(file("ELDANORM.DBF"))) writeFileText(file("ELDANORM.DBF"), "in the way");
  };
  runMaster();
  // The data must still be complete under the second name, which is the place the message gives to
  // the user. One blocked table must not keep the others from being put back.
  EXPECT_EQ(fileText(file("ELDANORM.DBFX")), table);
  const std::vector<std::string> shown = boxes();
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "Fehler: Die Datei " + file("ELDANORM.DBF").string() +
                          " konnte nicht wiederhergestellt werden !\r\nIhre Daten liegen in " +
                          file("ELDANORM.DBFX").string() + "."),
            shown.end());
  EXPECT_EQ(fileText(file("REFERENZ.DBF")).empty(), false) << "the others are back";
  EXPECT_FALSE(fs::exists(file("REFERENZ.DBFX")));
}

}  // namespace
}  // namespace dataservice_test
