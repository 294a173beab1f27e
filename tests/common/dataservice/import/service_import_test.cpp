// The full data-service import and the supplier-only import on fixture pages of every kind and a supplier
// page in a temporary download folder, with the shipped mapping: what the tables hold, the log, the
// closing steps, and that every run ending incomplete leaves the data folder as it was; the article-master
// run on the same pages.
#include "common/dataservice/import/service_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/catalog/data_service_tables.h"
#include "common/dataservice/import/article_master_run.h"
#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "common/strings/date_conversion.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"
#include "tests/common/dataservice/page_builder.h"
#include "tests/common/dataservice/service_fixture.h"
#include "tests/common/dataservice/writer_fixture.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/file_text.h"
#include "tests/support/recording_waiter.h"

namespace dataservice_test {
namespace {

using namespace common::dataservice;
using testing_support::fileText;
using testing_support::writeFileText;

std::string text(const std::string& value) { return "\"" + value + "\""; }

std::string surcharge(const Members& members) {
  return "[\r\n        {\r\n" + memberLines(members, "          ") + "        }\r\n      ]";
}

// A page as the service sends it: its status line first, then the pagination and the objects.
std::string servicePage(const std::vector<Members>& objects) {
  std::string page = pageText(static_cast<long long>(objects.size()), objects);
  page.replace(page.find("\"limit\""), 0, "\"offset\": 0,\r\n    \"page\": 1,\r\n    \"pages\": 1,\r\n    ");
  return "{\r\n  \"status\": true," + page.substr(1);
}

const Member kActive{"status", "\"active\""};

class ServiceImport : public WriterTest {
 protected:
  ServiceImport() {
    context.folders.download = dir / "download/";
    fs::create_directories(context.folders.download);
    fs::create_directories(struktur());
    context.setWaiter(waiter);
    createAccessTable(prompter, context, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    HOLEZUGRIFFDB(prompter, context, lists);
    writeSuppliers();
    HOLEGHNAME(prompter, context, lists, "GV");
    writeMapping();
    seedCatalogue();
    writePages();
    options.supplierData = true;
    options.backup = false;
    options.edition = "2526";
    desk.page.now = [] { return std::chrono::sys_days{std::chrono::October / 1 / 2025} + std::chrono::hours(12); };
    desk.chooseSuppliers = [this](std::vector<SupplierListEntry>& suppliers) {
      ++choices;
      suppliers[0].zugriff = true;
      return SupplierChoice::Chosen;
    };
    desk.untickSupplierBox = [this] { unticked = true; };
    desk.openLog = [this](const fs::path& log) { opened = log; };
    desk.wageValues = [] {
      return std::vector<std::string>{"2526", "40,00", "60,00", "41,00", "61,00", "42,00",
                                      "62,00", "43,00", "63,00", "12",    "18"};
    };
  }

  void writeSuppliers() {
    const fs::path file = struktur() / "GHNAME.DBF";
    ASSERT_TRUE(common::catalog::DAT_CREATECONNECT(prompter, context, file));
    auto table = catalog_test::openTable(file, true);
    ASSERT_TRUE(table->appendBlank());
    ASSERT_TRUE(table->putString("NAME", "Elektro-Nord (GmbH)."));
    ASSERT_TRUE(table->putString("STEUER_KZ", "GV"));
    ASSERT_TRUE(table->putLogical("ZUGRIFF", true));
    ASSERT_TRUE(table->close());
  }

  void writeMapping() {
    MappingRows rows = shippedMapping();
    rows.push_back({"supplier_shortcut", "\"supplier_article_number\"", "", "REFERENZ", "ART_NUM", ""});
    const fs::path file = struktur() / "STRUK_K.DBF";
    ASSERT_TRUE(common::catalog::createTable(file, common::catalog::fieldMapStructure(), dbf::Driver::Cdx));
    auto table = catalog_test::openTable(file, true);
    for (const MappingRow& row : rows) {
      ASSERT_TRUE(table->appendBlank());
      ASSERT_TRUE(table->putStrings({{static_cast<std::size_t>(table->fieldIndex("JSON")), row.json},
                                     {static_cast<std::size_t>(table->fieldIndex("EBENE1")), row.ebene1},
                                     {static_cast<std::size_t>(table->fieldIndex("DBF")), row.dbf},
                                     {static_cast<std::size_t>(table->fieldIndex("FELD")), row.feld},
                                     {static_cast<std::size_t>(table->fieldIndex("POS")), row.pos}}));
    }
    ASSERT_TRUE(table->close());
  }

  // The catalogue before the run: one old record per table, the files the run resets and a regular index.
  void seedCatalogue() {
    seed("QOR.DBF", {{{"LPOSNR", "09.09.0090"}}});
    seed("VORTEXT.DBF", {{{"VT_ID", "ALT"}, {"VT_BEZ", "alter Vortext"}}});
    for (const auto& table : kImportTables) {
      if (!fs::exists(file(table.file))) seed(table.file, {});
    }
    seed("GHKZ.DBF", {{{"KZ", "DXL"}, {"GH", "Original-Daten der DXL"}, {"POS", " 1"}}, {{"KZ", "ALT"}, {"GH", "ALT"}}});
    seed("VORLAUF.DBF", {{{"DATNAME", "ZVEHNORM.001"}}});
    testing_support::writeTable(file("LOHNMONT.DBF"), common::catalog::DBSTRUC_LOHNMONT(),
                                {{{"ABLPOS", "01.01.0001"}, {"BISLPOS", "01.99.9999"}, {"LOHNGR", "11"}}});
    writeFileText(file("History.DBF"), "history");
    writeFileText(file("DVERSION.DAT"), "[DATEN]\r\nUPDATE=24/01/01\r\n");
    writeFileText(file("QOR.CDX"), "regular index");
  }

  void writePage(const std::string& name, const std::vector<Members>& objects) {
    writeFileText(context.folders.download / (name + "_json.txt"), servicePage(objects));
  }

  void writePages() {
    writePage("service_item_predescription", {{{"id", text("VT1")}, kActive}});
    writePage("service_item_description", {{{"number", text("01.01.0010")}, {"metavtnr", text("VT1")}, kActive}});
    writePage("service_item_plus", {{{"number", text("01.01.0010")},
                                     {"surcharge", surcharge({{"surcharge_type", text("Kupfer")},
                                                              {"service_item_basis", text("150.00")},
                                                              {"service_item_basis_weight", text("1.5")},
                                                              {"service_item_correction", text("0")}})},
                                     kActive}});
    writePage("service_item_group", {{{"number", text("01")}, kActive}});
    writePage("service_item_material_list",
              {{{"service_item_number", text("01.01.0010")}, {"article_number", text("234567")}, kActive}});
    writePage("article", {{{"article_number", text("234567")}, kActive}});
    writePage("article_plus", {{{"article_number", text("234567")},
                                {"surcharge", surcharge({{"surcharge_type", text("Kupfer")},
                                                         {"material_basis", text("150")},
                                                         {"material_basis_weight", text("1.2")}})},
                                kActive}});
    writePage("article_group", {{{"number", text("100")}, kActive}});
    writePage("supplier_shortcut_ElektroNord GmbH",
              {{{"article_number", text("234567")}, {"supplier_article_number", text("A-1")}, kActive}});
  }

  std::vector<std::string> rows(std::string_view name, const std::vector<std::string>& fields) {
    auto table = catalog_test::openTable(file(name));
    return table ? rowsOf(table.get(), fields) : std::vector<std::string>{};
  }
  std::string logText(const char* name = kImportLog) const {
    const fs::path log = context.folders.download / name;
    return fs::exists(log) ? platform::toUtf8(fileText(log), platform::CodePage::Windows1252) : "";
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> result;
    for (const auto& m : prompter.messages()) result.push_back(m.caption + ": " + m.text);
    return result;
  }
  bool copyFolderLeft() const {
    for (const auto& entry : fs::directory_iterator(data())) {
      if (entry.path().filename().string().rfind("Import_Sicherung_", 0) == 0) return true;
    }
    return false;
  }
  // The files an incomplete run must leave as they were.
  std::map<std::string, std::string> kept() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(data())) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name.find(".CDX") == std::string::npos) files[name] = fileText(entry.path());
    }
    return files;
  }

  void run() { PSHQOR(prompter, context, lists, options, desk); }

  ConverterLists lists;
  ServiceImportOptions options;
  ServiceImportDesk desk;
  testing_support::RecordingWaiter waiter;
  int choices = 0;
  bool unticked = false;
  fs::path opened;
};

TEST_F(ServiceImport, CompleteRunRebuildsEveryTableStampsTheVersionAndLogsInOrder) {
  std::vector<std::string> statuses;
  desk.page.showStatus = [&](const std::string& status) { statuses.push_back(status); };
  prompter.answer(true);
  run();
  EXPECT_EQ(statuses.size(), 10u);
  EXPECT_EQ(statuses.at(8), "Phase 1, GH-Decodierung");
  EXPECT_EQ(statuses.at(9), "supplier_shortcut(ElektroNord GmbH)");

  EXPECT_EQ(rows("VORTEXT.DBF", {"VT_ID"}), std::vector<std::string>{"VT1"});
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "ROHART1", "LOHNGR"}), std::vector<std::string>{"01.01.0010|CU|11"});
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "NUMMER"}), std::vector<std::string>{"01.01.0010|82345679"});
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "GHN"}), (std::vector<std::string>{"DXL|234567", "ELEK|A-1"}));
  EXPECT_EQ(rows("REFERENZ.DBF", {"GH_KZ", "ART_NUM"}), (std::vector<std::string>{"DXL|234567", "ELEK|A-1"}));
  EXPECT_EQ(rows("ARTGRUP.DBF", {"GR"}), std::vector<std::string>{"100"});
  EXPECT_EQ(rows("GRUPPEN.DBF", {"GR", "BEZ"}), (std::vector<std::string>{"01|", "01.01|k.A."}));
  EXPECT_EQ(rows("GHKZ.DBF", {"KZ", "GH", "POS"}),
            (std::vector<std::string>{"DXL|Original-Daten der DXL|1", "ELEK|ELEKTRO-NORD (GMBH).|2"}));
  EXPECT_EQ(rows("VORLAUF.DBF", {"DATNAME", "I_TEXT"}),
            (std::vector<std::string>{"DATASETS|QOR-Leistungspositionen", "ELDANORM|QOR-Artikel",
                                      "ELDANORM|GH-Verknüpfungen ELEK"}));
  EXPECT_EQ(rows("LOHNMONT.DBF", {"ABLPOS", "BISLPOS", "LOHNGR"}), std::vector<std::string>{"01.01.0010|01.01.0010|11"});
  for (const auto& table : kImportTables) dbf_test::expectSameAsDbfread(file(table.file));
  EXPECT_FALSE(fs::exists(file("History.DBF")));
  for (const fs::path& index : platform::listMatching(data(), "*.CDX")) {
    const std::string name = index.filename().string();
    EXPECT_TRUE(name.rfind("INT_", 0) == 0 || name == "INMANUM.CDX") << "only the run's own tags stay: " << name;
  }
  EXPECT_FALSE(copyFolderLeft());
  EXPECT_EQ(common::INIFILE(file("DVERSION.DAT").string()).GETSTRING("DATEN", "UPDATE"), "25/10/01");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "DUpdate"), "25/10/01");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "DTUpdate"), "01.10.2025 " +
            common::localStamp(desk.page.now(), "%H:%M"));

  const std::string log = logText();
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
  EXPECT_EQ(choices, 1);
  EXPECT_FALSE(lists.running);
  EXPECT_FALSE(context.cancel);
}

// Each run ends with the abort message and leaves tables, memo files, GHKZ.DBF, VORLAUF.DBF, History.DBF and
// DVERSION.DAT as they were, with no copy folder.
class IncompleteImport : public ServiceImport {
 protected:
  void expectRestored(const std::map<std::string, std::string>& before) {
    EXPECT_EQ(kept(), before);
    EXPECT_FALSE(copyFolderLeft());
    const std::vector<std::string> shown = boxes();
    ASSERT_GE(shown.size(), 2u);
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
    if (on && ++pages == 2) context.cancel = true;
  };
  prompter.answer(true);
  prompter.answer(true);
  run();
  expectRestored(before);
  const std::string log = logText();
  EXPECT_NE(log.find("service_item_description_JSON.TXT"), std::string::npos);
  EXPECT_EQ(log.find("service_item_plus_JSON.TXT"), std::string::npos) << "no page after the stop";
}

TEST_F(IncompleteImport, PageOfTheLastMainRowMissing) {
  fs::remove(context.folders.download / "article_group_json.txt");
  const auto before = kept();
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
  held.reset();
  expectRestored(before);
  EXPECT_NE(logText().find("Die oben aufgeführten Datenbanken sind im Pfad(Verzeichnis) "), std::string::npos);
}

TEST_F(IncompleteImport, EmptyMappingTable) {
  fs::remove(struktur() / "STRUK_K.DBF");
  ASSERT_TRUE(common::catalog::createTable(struktur() / "STRUK_K.DBF", common::catalog::fieldMapStructure(),
                                           dbf::Driver::Cdx));
  const auto before = kept();
  prompter.answer(true);
  run();
  expectRestored(before);
  EXPECT_EQ(logText().find("Lese Datei"), std::string::npos);
}

TEST_F(IncompleteImport, SafetyCopyFails) {
  const auto before = kept();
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
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "DUpdate", "24/01/01");
  const auto before = kept();
  std::unique_ptr<dbf::Table> held;
  desk.wait = [&](const std::string& text) {
    if (text.rfind("QOR-Prüfung", 0) == 0) held = catalog_test::openTable(file(GetParam()), true);
    if (text.empty()) held.reset();
  };
  prompter.answer(true);
  run();
  expectRestored(before);
  EXPECT_EQ(held, nullptr);
  const std::string log = logText();
  EXPECT_NE(log.find("Lese Datei "), std::string::npos) << "the pages were read";
  EXPECT_EQ(log.find("Lohn-Material-Tabelle"), std::string::npos) << "no generator";
  const std::string aborted = "Der Vorgang wurde abgebrochen, bzw. unvollständig ausgeführt.";
  EXPECT_EQ(log.substr(log.size() - std::min(log.size(), aborted.size())), aborted);
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "DUpdate"), "24/01/01") << "no stamp";
  EXPECT_NE(context.settings.DUpdate, "25/10/01");
  EXPECT_GE(prompter.messages().size(), 3u) << "the step's box before the abort message";
  EXPECT_TRUE(context.cancel);
}

INSTANTIATE_TEST_SUITE_P(EachClosingStep, ClosingStepFails,
                         testing::Values("VORTEXT.DBF", "GRUPPEN.DBF", "VORLAUF.DBF"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

TEST_F(ServiceImport, CopyingBackFailsKeepsTheCopyFolder) {
  fs::remove(context.folders.download / "article_group_json.txt");
  desk.copyHooks.copyFile = [this](const fs::path& from, const fs::path& to) {
    if (to.parent_path() == data().parent_path()) return std::make_error_code(std::errc::io_error);
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return error;
  };
  prompter.answer(true);
  run();
  EXPECT_TRUE(copyFolderLeft());
  const std::vector<std::string> shown = boxes();
  EXPECT_NE(std::find_if(shown.begin(), shown.end(), [](const std::string& b) { return b.rfind("Fehler: ", 0) == 0; }),
            shown.end());
}

TEST_F(ServiceImport, MissingPageAnsweredNoReadsTheLaterPagesAndCompletes) {
  fs::remove(context.folders.download / "service_item_plus_json.txt");
  prompter.answer(true);
  prompter.answer(false);
  run();
  EXPECT_NE(logText().find("article_group_JSON.TXT"), std::string::npos);
  EXPECT_NE(logText().find("Vorlaufsatz"), std::string::npos);
  EXPECT_EQ(common::INIFILE(file("DVERSION.DAT").string()).GETSTRING("DATEN", "UPDATE"), "25/10/01");
  EXPECT_FALSE(copyFolderLeft());
}

TEST_F(ServiceImport, ARowWithoutAccessIsSkippedWithoutALogLine) {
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
  for (const char* name : {"METASTAMM.DBF", "METASTAMM.FPT", "VUZE_Z.DBF", "METAREF.DBF", "INT_GHNR.CDX",
                           "VUZE_Notiz.txt"}) {
    writeFileText(file(name), "work");
  }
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
  EXPECT_EQ(confirmation,
            "Sie haben folgende Parameter für den Import-Vorgang gewählt:\r\nDaten im Ordner:\r\n" + data().string() +
                "\r\nneu generieren.\r\nBackup der aktuellen Datenbasis des QOR-Viewers anlegen.\r\n"
                "Alle Datenbank-Tabellen des QOR-Viewers werden gelöscht und neu aufgebaut.\r\n\r\n"
                "Importieren der QOR-Leistungspositionen.\r\nLeistungen Kapitel 99 ebenfalls importieren.\r\n"
                "Stücklisten korrigieren.\r\nImportieren der GH-Verknüpfungen.\r\n\r\njetzt ausführen ?");
}

TEST_F(ServiceImport, ASecondRunWhileOneWorksDoesNothing) {
  lists.running = true;
  run();
  PSHGHIMPORT(prompter, context, lists, options, desk);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(choices, 0);
}

TEST_F(ServiceImport, SupplierOnlyImportAddsTheSupplierToTheLiveTables) {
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
      for (const fs::path& old : platform::listMatching(data(), std::string(table) + ".*")) fs::remove(old);
    }
    seed("ELDANORM.DBF", {{{"GH_KZ", "DXL"}, {"GHN", "111111"}, {"INFOLANG", "alter Langtext"}}});
    seed("REFERENZ.DBF", {{{"GH_KZ", "DXL"}, {"NUMMER", "81111116"}}});
    writeFileText(file("INGHN.CDX"), "regular index of ELDANORM");
    writePage("article", {{{"article_number", text("234567")}, kActive},
                          {{"article_number", text("234567")}, {"status", text("changed")}}});
    writePage("supplier_shortcut_ElektroNord GmbH",
              {{{"article_number", text("234567")}, {"supplier_article_number", text("A-1")}, kActive},
               {{"article_number", text("234567")}, {"supplier_article_number", text("A-2")}, kActive}});
  }

  // The live article tables' files, with their memo and index files.
  std::map<std::string, std::string> live() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(data())) {
      const std::string name = entry.path().filename().string();
      for (const char* stem : {"ELDANORM.", "Z_DATEN.", "BAUZEIT.", "REFERENZ.", "INGHN."}) {
        if (name.rfind(stem, 0) == 0) files[name] = fileText(entry.path());
      }
    }
    return files;
  }
  bool setAsideLeft() const {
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
    EXPECT_EQ(rows("METAREF.DBF", {"NUMMER"}), std::vector<std::string>{}) << "no later page read";
    EXPECT_EQ(rows("ELDANORM.DBF", {"GHN"}), std::vector<std::string>{"111111"});
    EXPECT_FALSE(lists.running);
    desk.page.setButtons = nullptr;
  }
}

TEST_F(ArticleMasterRun, ATableLeftAsideBeforeStopsTheRunBeforeAnythingMoves) {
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
    if (!fs::exists(file("ELDANORM.DBF"))) writeFileText(file("ELDANORM.DBF"), "in the way");
  };
  runMaster();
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
