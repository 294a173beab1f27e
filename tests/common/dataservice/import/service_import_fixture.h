// The full data-service import's test set-up: the converter lists, the shipped mapping, a catalogue with one
// old record per table and fixture pages of every kind and a supplier page in a temporary download folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "common/catalog/data_service_tables.h"
#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "common/dataservice/import/service_import.h"
#include "platform/codepage.h"
#include "tests/common/dataservice/page_builder.h"
#include "tests/common/dataservice/service_fixture.h"
#include "tests/common/dataservice/writer_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/recording_waiter.h"

namespace dataservice_test {

using namespace common::dataservice;
using testing_support::fileText;
using testing_support::writeFileText;

// Adds the quotes of a JSON string and escapes nothing, so the value may hold no quotes or
// backslashes. Numbers go into a member without this call.
inline std::string text(const std::string& value) { return "\"" + value + "\""; }

// Gives an array with a single object as raw JSON, indented to sit inside a page's object, so it
// is used as a member's value without text().
inline std::string surcharge(const Members& members) {
  return "[\r\n        {\r\n" + memberLines(members, "          ") + "        }\r\n      ]";
}

// A page as the service sends it: its status line first, then the pagination and the objects.
inline std::string servicePage(const std::vector<Members>& objects) {
  std::string page = pageText(static_cast<long long>(objects.size()), objects);
  // The paging members go in right before "limit", so the built page must contain that name;
  // without it the replace would throw.
  page.replace(page.find("\"limit\""), 0, "\"offset\": 0,\r\n    \"page\": 1,\r\n    \"pages\": 1,\r\n    ");
  // Drops the page's opening brace and writes a new one with the status behind it, so the status
  // becomes the first member.
  return "{\r\n  \"status\": true," + page.substr(1);
}

// Shared by nearly all objects below; the value carries its own quotes because member values are
// raw JSON.
inline const Member kActiveMember{"status", "\"active\""};

// Sets up all that PSHQOR needs, so a test changes only the options, pages or answers it is about
// and then calls run().
class ServiceImport : public WriterTest {
 protected:
  // The order counts: the folders come before the files in them, and GHNAME.DBF is written before
  // HOLEGHNAME reads the suppliers into the lists. Files are made in void helpers because a
  // constructor cannot use ASSERT; a failed ASSERT leaves only its helper, and the set-up goes on.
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
    // A fixed day keeps dates in tables and logs predictable. Noon leaves it 1 October in nearly
    // every time zone.
    desk.page.now = [] { return std::chrono::sys_days{std::chrono::October / 1 / 2025} + std::chrono::hours(12); };
    // Plays the user who ticks the first supplier and confirms. It needs at least one entry in the
    // list, which writeSuppliers provides, and counts its calls so a test can tell whether the
    // choice was offered.
    desk.chooseSuppliers = [this](std::vector<SupplierListEntry>& suppliers) {
      ++choices;
      suppliers[0].zugriff = true;
      return SupplierChoice::Chosen;
    };
    desk.untickSupplierBox = [this] { unticked = true; };
    desk.openLog = [this](const fs::path& log) { opened = log; };
    // The first value is the same edition as in the options; the amounts use a decimal comma as
    // typed in German.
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
    // Hyphen, brackets and full stop are there on purpose: the supplier's page is named
    // "supplier_shortcut_ElektroNord GmbH", so the import has to drop them to find it.
    ASSERT_TRUE(table->putString("NAME", "Elektro-Nord (GmbH)."));
    ASSERT_TRUE(table->putString("STEUER_KZ", "GV"));
    ASSERT_TRUE(table->putLogical("ZUGRIFF", true));
    // Closed here so that the record is on disk before the lists are read from the file.
    ASSERT_TRUE(table->close());
  }

  // A test can call it again with its own rows; the old file is removed first, so the rows replace
  // the mapping and do not add to it.
  void writeMapping(const MappingRows& rows = shippedMapping()) {
    const fs::path file = struktur() / "STRUK_K.DBF";
    fs::remove(file);
    ASSERT_TRUE(common::catalog::createTable(file, common::catalog::fieldMapStructure(), dbf::Driver::Cdx));
    auto table = catalog_test::openTable(file, true);
    for (const MappingRow& row : rows) {
      ASSERT_TRUE(table->appendBlank());
      // Field positions are looked up by name, so the mapping does not depend on the order of the
      // fields in the structure.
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
    // This position is not in the pages, so after a run it tells old contents from new.
    seed("QOR.DBF", {{{"LPOSNR", "09.09.0090"}}});
    seed("VORTEXT.DBF", {{{"VT_ID", "ALT"}, {"VT_BEZ", "alter Vortext"}}});
    for (const auto& table : kImportTables) {
      // Import tables without a record of their own are created empty, since the run expects every
      // one of them to exist.
      if (!fs::exists(file(table.file))) seed(table.file, {});
    }
    seed("GHKZ.DBF", {{{"KZ", "DXL"}, {"GH", "Original-Daten der DXL"}, {"POS", " 1"}}, {{"KZ", "ALT"}, {"GH", "ALT"}}});
    seed("VORLAUF.DBF", {{{"DATNAME", "ZVEHNORM.001"}}});
    // The range 01.01.0001 to 01.99.9999 takes in the position 01.01.0010 of the pages, so that
    // position finds its wage group.
    testing_support::writeTable(file("LOHNMONT.DBF"), common::catalog::DBSTRUC_LOHNMONT(),
                                {{{"ABLPOS", "01.01.0001"}, {"BISLPOS", "01.99.9999"}, {"LOHNGR", "11"}}});
    writeFileText(file("History.DBF"), "history");
    writeFileText(file("DVERSION.DAT"), "[DATEN]\r\nUPDATE=24/01/01\r\n");
    // Plain text is enough, as it only has to show whether the file was erased or kept.
    writeFileText(file("QOR.CDX"), "regular index");
  }

  // The file name is the page's name with "_json.txt" behind it. Writing the same name again
  // replaces the page, which is how a test brings in its own.
  void writePage(const std::string& name, const std::vector<Members>& objects) {
    writeFileText(context.folders.download / (name + "_json.txt"), servicePage(objects));
  }

  // The pages hang together by their keys: VT1 ties the description to its pre-text, 01.01.0010
  // ties description, surcharge and material list, and 234567 ties the material list to the
  // article, its surcharge and the supplier's number. A key changed in one page has to be changed
  // in the others.
  void writePages() {
    writePage("service_item_predescription", {{{"id", text("VT1")}, kActiveMember}});
    writePage("service_item_description", {{{"number", text("01.01.0010")}, {"metavtnr", text("VT1")}, kActiveMember}});
    writePage("service_item_plus", {{{"number", text("01.01.0010")},
                                     {"surcharge", surcharge({{"surcharge_type", text("Kupfer")},
                                                              {"service_item_basis", text("150.00")},
                                                              {"service_item_basis_weight", text("1.5")},
                                                              {"service_item_correction", text("0")}})},
                                     kActiveMember}});
    writePage("service_item_group", {{{"number", text("01")}, kActiveMember}});
    writePage("service_item_material_list",
              {{{"service_item_number", text("01.01.0010")}, {"article_number", text("234567")}, kActiveMember}});
    writePage("article", {{{"article_number", text("234567")}, kActiveMember}});
    writePage("article_plus", {{{"article_number", text("234567")},
                                {"surcharge", surcharge({{"surcharge_type", text("Kupfer")},
                                                         {"material_basis", text("150")},
                                                         {"material_basis_weight", text("1.2")}})},
                                kActiveMember}});
    writePage("article_group", {{{"number", text("100")}, kActiveMember}});
    writePage("supplier_shortcut_ElektroNord GmbH",
              {{{"article_number", text("234567")}, {"supplier_article_number", text("A-1")}, kActiveMember}});
  }

  // A missing table gives an empty list, the same as a table without records.
  std::vector<std::string> rows(std::string_view name, const std::vector<std::string>& fields) {
    auto table = catalog_test::openTable(file(name));
    return table ? rowsOf(table.get(), fields) : std::vector<std::string>{};
  }
  // An absent log reads as empty text, so a test can ask for a log that may never have been
  // written.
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
      // Matches the start of the name only, because the rest is a time stamp.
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

  // Options and desk are read at this call, so a test must change them before it.
  void run() { PSHQOR(prompter, context, lists, options, desk); }

  ConverterLists lists;
  ServiceImportOptions options;
  ServiceImportDesk desk;
  testing_support::RecordingWaiter waiter;
  // Written by the desk's callbacks: choices counts the supplier questions, unticked and opened
  // show whether the box was cleared and which log was opened.
  int choices = 0;
  bool unticked = false;
  fs::path opened;
};

}  // namespace dataservice_test
