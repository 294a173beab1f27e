// Loading one page of the file list: the page file's name, its head, the log line and the window's signs.
#include "common/dataservice/connect/page_loading.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/strings/date_conversion.h"
#include "platform/codepage.h"
#include "tests/common/dataservice/writer_fixture.h"
#include "tests/support/file_text.h"

namespace dataservice_test {
namespace {

using namespace common::dataservice;
using testing_support::fileText;
using testing_support::writeFileText;

// A page as the service sends it: status, then the pagination object ending in "total", then the objects.
std::string page(const std::string& status, const std::string& total) {
  // The total is pasted in as given, so a test can pass it with quotes. The results stay empty
  // whatever the total, because readPage is replaced here by a callback that just notes the file
  // name.
  return "{\r\n  \"status\": " + status +
         ",\r\n  \"pagination\": {\r\n    \"offset\": 0,\r\n    \"page\": 1,\r\n"
         "    \"pages\": 1,\r\n    \"limit\": 100,\r\n"
         "    \"total\": " + total + "\r\n  },\r\n  \"results\": [\r\n  ]\r\n}\r\n";
}

// Runs DATEISELECT and LOADDATA against a desk whose window callbacks write into one list, signs,
// so a test can check the order of effects as well as their presence. The page file and the log
// are real files in a temporary download folder.
class PageLoading : public WriterTest {
 protected:
  PageLoading() {
    context.folders.download = dir / "download/";
    fs::create_directories(context.folders.download);
    // Rows are counted from 1, so load(3) means the GV supplier page.
    lists.files = {{"service_item_description", true}, {"service_item_material_list", true},
                   {"supplier_shortcut", true, "", "", "GV"}};
    // The hyphen, brackets and full stop have to be filtered out for the file name, while the
    // blank stays: ElektroNord GmbH.
    lists.suppliers = {{"Elektro-Nord (GmbH).", true}};
    desk.setButtons = [this](bool on) { signs.push_back(on ? "buttons on" : "buttons off"); };
    desk.showStatus = [this](const std::string& text) { signs.push_back("status " + text); };
    desk.selectRow = [this](std::size_t row) { signs.push_back("row " + std::to_string(row)); };
    desk.beep = [this] { signs.push_back("beep"); };
    desk.now = [] { return std::chrono::sys_days{std::chrono::May / 1 / 2024} + std::chrono::hours(12); };
    desk.readPage = [this](const fs::path& file) { signs.push_back("read " + file.filename().string()); };
  }

  // DATEISELECT puts the chosen row and supplier into state, and LOADDATA works from there, so it
  // has to come second. Supplier 0 means that none is chosen.
  bool load(std::size_t row, std::size_t supplier = 0) {
    DATEISELECT(context, state, desk, row, supplier);
    return LOADDATA(prompter, context, lists, state, desk, log());
  }
  fs::path log() const { return dir / "download/Protokoll_QORImport.txt"; }
  // The log is written in Windows-1252 and converted here for comparison; no log file reads as an
  // empty text.
  std::string logText() const {
    return fs::exists(log()) ? platform::toUtf8(fileText(log()), platform::CodePage::Windows1252) : "";
  }
  // Goes through local time like the log line, so the expectation holds in any time zone.
  std::string stamp() const { return common::localStamp(desk.now(), "%d.%m.%Y %H:%M:%S"); }

  ConverterLists lists;
  PageLoadState state;
  PageLoadDesk desk;
  std::vector<std::string> signs;
};

TEST_F(PageLoading, HeadDecidesStatusTotalAndTheZeroBox) {
  struct Case {
    std::string stream;
    bool status;
    long long total;
    bool box;
  };
  // A cut-off head or an empty stream turns the status to false but leaves the total at 7. The box
  // appears for a true status with total 0, not for a false one.
  for (const Case& c : std::vector<Case>{{page("true", "3"), true, 3, false},
                                         {page("true", "\"5\""), true, 5, false},
                                         {page("true", "0"), true, 0, true},
                                         {page("false", "3"), false, 3, false},
                                         {page("false", "0"), false, 0, false},
                                         {"{\"status\": true, \"pagination\": {\"total\": 3},", false, 7, false},
                                         {"", false, 7, false}}) {
    prompter.clear();
    state.stream = c.stream;
    // Starts as the opposite of the expected value, so a status that is not written fails the
    // check.
    state.status = !c.status;
    state.total = 7;
    STATUSPRUEFDOWNLOAD(prompter, state);
    EXPECT_EQ(state.status, c.status) << c.stream;
    EXPECT_EQ(state.total, c.total) << c.stream;
    ASSERT_EQ(prompter.messages().size(), c.box ? 1u : 0u) << c.stream;
    if (c.box) {
      EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
      EXPECT_EQ(prompter.messages()[0].text.find("Die Ausgabe des Servers ist 0 Datensätze !\r\n"), 0u);
    }
  }
}

TEST_F(PageLoading, PageIsFoundWithoutRegardToCaseReadAndLogged) {
  writeFileText(context.folders.download / "service_item_description_json.txt", page("true", "3"));
  // A flag left from an earlier run must not stop this one.
  context.cancel = true;
  EXPECT_TRUE(load(1));
  EXPECT_FALSE(context.cancel);
  EXPECT_EQ(signs, (std::vector<std::string>{"row 1", "buttons off", "status service_item_description",
                                             "read service_item_description_json.txt", "buttons on"}));
  // The log names the file with JSON.TXT in capitals, whereas readPage gets the name found on
  // disk.
  EXPECT_EQ(logText(), "Lese Datei " + context.folders.download.string() +
                           "service_item_description_JSON.TXT, konvertiere 3 Objekte, abgeschlossen " + stamp() +
                           "\r\n");
  EXPECT_EQ(waiter.waits(), std::vector<std::uint32_t>{1});
  EXPECT_FALSE(state.turn);
  EXPECT_EQ(state.stream, page("true", "3"));
}

TEST_F(PageLoading, PageWithoutTrueStatusIsNotConverted) {
  writeFileText(context.folders.download / "SERVICE_ITEM_DESCRIPTION_JSON.TXT", page("false", "3"));
  // True although nothing is converted: the page was found and its refusal logged.
  EXPECT_TRUE(load(1));
  EXPECT_EQ(std::count(signs.begin(), signs.end(), "read SERVICE_ITEM_DESCRIPTION_JSON.TXT"), 0);
  EXPECT_EQ(logText(), "Lese Datei " + context.folders.download.string() +
                           "service_item_description_JSON.TXT, keine Konvertierung möglich\r\n");
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(PageLoading, MissingPageIsToldAndSetsTheCancelFlag) {
  EXPECT_FALSE(load(1));
  EXPECT_TRUE(context.cancel);
  // The missing file is noticed before the buttons are switched off, so none have to be switched
  // on again.
  EXPECT_EQ(signs, std::vector<std::string>{"row 1"});
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "");
  EXPECT_EQ(prompter.messages()[0].text, "Die Download-Datei \r\n" + context.folders.download.string() +
                                             "service_item_description_JSON.TXT\r\n konnte im Download-Ordner "
                                             "nicht gefunden werden.\r\nStarten Sie QOR_Autoload erneut.");
  EXPECT_EQ(logText(), "");
}

TEST_F(PageLoading, SupplierPageCarriesTheFilteredNameAndNeedsASupplier) {
  writeFileText(context.folders.download / "supplier_shortcut_ElektroNord GmbH_json.txt", page("true", "1"));
  // Without a supplier the load ends after the row is selected and still returns true.
  EXPECT_TRUE(load(3));
  EXPECT_EQ(signs, std::vector<std::string>{"row 3"});
  EXPECT_EQ(logText(), "");
  // Cleared so that the positions below count from the second load.
  signs.clear();
  EXPECT_TRUE(load(3, 1));
  EXPECT_EQ(signs[2], "status supplier_shortcut(ElektroNord GmbH)");
  EXPECT_EQ(signs[3], "read supplier_shortcut_ElektroNord GmbH_json.txt");
  EXPECT_NE(logText().find("supplier_shortcut_ElektroNord GmbH_JSON.TXT, konvertiere 1 Objekte"), std::string::npos);
}

TEST_F(PageLoading, BillOfMaterialPageOrdersTheMaterialTableByArticleNumber) {
  // The material table has to be open in context.tables, as its order is set there.
  openTables({});
  writeFileText(context.folders.download / "service_item_material_list_json.txt", page("true", "2"));
  EXPECT_TRUE(load(2));
  EXPECT_TRUE(fs::exists(file("INMANUM.CDX")));
  ASSERT_NE(context.tables.M_Server->orderFile(context.tables.M_Server->order()), nullptr);
  EXPECT_EQ(context.tables.M_Server->orderFile(context.tables.M_Server->order())->tagName(), "INMANUM");
  // The beep follows directly on the read at position 3.
  EXPECT_EQ(signs[4], "beep");
}

}  // namespace
}  // namespace dataservice_test
