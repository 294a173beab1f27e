/*
 * Exercises the decisions behind the connect window without a window: the stored switches, the
 * set-up, the locking of controls, the option boxes, the polling and the closing. State lives in a
 * settings store and in page files in the download folder; a test prepares both, calls one
 * function and reads the results back from the same places. The set-up checks the main tables
 * before it touches the settings, then reads the access page, and on success fills the supplier
 * list, the package and the button states. Closing puts back the download folder that the set-up
 * had replaced.
 */
#include "common/dataservice/connect/connect_window_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "common/settings/registry.h"
#include "dbf/table.h"
#include "tests/common/dataservice/service_fixture.h"
#include "tests/support/file_text.h"
#include "tests/viewer/main_tables.h"

namespace {

using namespace common::dataservice;
namespace fs = std::filesystem;

// Three methods and two suppliers, which the set-up test finds again as three rows, the package
// 345 and two list entries.
constexpr const char* kTwoSuppliers = R"({"STATUS": true, "DATE_EXPIRED": "31.12.2026",
  "methods": ["service_item_description", "article", "supplier_shortcut"],
  "supplier": [{"STEUER_KZ": "GV", "NAME": "ABC"}, {"STEUER_KZ": "GV", "NAME": "XYZ"}]})";

// Keeps the user and machine values in two ini files below the test folder, so each test starts
// with its own settings. The main tables are created up front because the set-up stops when its
// check of them fails.
class ConnectWindowLogic : public dataservice_test::ServiceTest {
 protected:
  ConnectWindowLogic() {
    context.store = platform::SettingsStore(dir / "user/registry.ini", dir / "machine/registry.ini");
    fs::create_directories(downloads);
    testing_support::createMainTables(data());
  }
  // A value that was never written comes back as empty text, so "" in an expectation does not tell
  // a missing value from an empty one.
  std::string user(const char* name) { return common::GETREG_EINZELWERT(context, "HKCU", kDownloaderKey, name); }
  void setUser(const char* name, const std::string& value) {
    common::SAVEREG_EINZELWERT(context, "HKCU", kDownloaderKey, name, value);
  }
  // Searches all messages, for cases where the wanted box need not be the only one or the last.
  bool hasBox(const std::string& caption, const std::string& text) const {
    const auto& all = prompter.messages();
    return std::any_of(all.begin(), all.end(), [&](const auto& m) { return m.caption == caption && m.text == text; });
  }
  // The folder is stored with a trailing separator and read back by connectSetup, which also makes
  // it the download folder in the context. Page files must therefore be in place before this call.
  bool setup() {
    setUser("DL_Path", downloads.string() + "/");
    return connectSetup(prompter, context, "QOR-Connect Ravavezur", lists, result);
  }

  // Initialised after the base class, which provides dir, and before the constructor body, which
  // creates the folder.
  fs::path downloads = dir / "dl";
  ConverterLists lists;
  ConnectSetup result;
};

// The readings come in pairs: the first writes missing defaults but returns what it found, and the
// second returns the written values.
TEST_F(ConnectWindowLogic, SwitchValuesAreReadAndTheDefaultsWritten) {
  setUser("ChkQORAuto", "FALSE");
  // The spellings "true" and "True" both have to count as ticked, so reading ignores case.
  setUser("ChkAllData", "true");
  setUser("ChkLangeNum", "True");
  const DownloaderSettings first = readDownloaderSettings(context);
  EXPECT_EQ(first.downloadFolder, "") << "the default is written, this opening keeps the empty text";
  EXPECT_EQ(user("DL_Path"), (defaultDownloadFolder()).string());
  // The default path ends in a separator, so its last component is empty and the folder name has
  // to be taken from the parent path.
  EXPECT_EQ(defaultDownloadFolder().filename(), "");
  EXPECT_EQ(defaultDownloadFolder().parent_path().filename(), "RIRE");
  // The stored FALSE was overwritten, so this switch is set on every reading and is not a default
  // for a missing value; closeConnect sets it back to FALSE.
  EXPECT_EQ(user("ChkQORAuto"), "TRUE");
  EXPECT_EQ(user("ChkBackup"), "TRUE");
  EXPECT_FALSE(first.backup) << "written now, ticked from the next opening";
  EXPECT_EQ(user("ChkUpdate"), "") << "a missing ChkUpdate is not written";
  EXPECT_FALSE(first.update);
  EXPECT_TRUE(first.allData);
  EXPECT_TRUE(first.longNumbers);

  const DownloaderSettings second = readDownloaderSettings(context);
  EXPECT_EQ(second.downloadFolder, defaultDownloadFolder().string());
  EXPECT_TRUE(second.backup);
}

TEST_F(ConnectWindowLogic, PageFilesDecideTheRunButtons) {
  // The descriptions flag needs both of these pages; removing one of them at the end of the test
  // turns it off again.
  for (const char* name : {"service_item_description_json.txt", "service_item_predescription_json.txt"}) {
    testing_support::writeFileText(downloads / name, "{}");
  }
  // Two flags watch the supplier pages. A name with ABCD sets only the loose one, while
  // supplierPage wants three characters such as ABC, in upper or lower case.
  testing_support::writeFileText(downloads / "supplier_shortcut_ABCD_json.txt", "{}");
  PageFiles pages = pageFilesIn(downloads);
  EXPECT_TRUE(pages.descriptions);
  EXPECT_FALSE(pages.articles);
  EXPECT_TRUE(pages.anySupplierPage);
  EXPECT_FALSE(pages.supplierPage) << "four characters between the parts";
  testing_support::writeFileText(downloads / "SUPPLIER_SHORTCUT_ABC_JSON.TXT", "{}");
  EXPECT_TRUE(pageFilesIn(downloads).supplierPage);
  fs::remove(downloads / "service_item_predescription_json.txt");
  EXPECT_FALSE(pageFilesIn(downloads).descriptions);
}

TEST_F(ConnectWindowLogic, ButtonsetLocksAndUnlocksByPackageSuppliersAndPages) {
  // Each state is a pair of enabled and ticked. The map names only some controls, yet BUTTONSET
  // also returns entries for others, such as LISTVIEW1.
  ControlStates idle;
  for (const char* name : {"CHK5", "CHK7", "CHK1"}) idle[name] = {true, true};
  idle["PSHMETASTAMM"] = {true, false};
  idle["PSHCANCEL"] = {true, false};

  ButtonSetInputs in;
  // The package is a row of digits that are looked up one by one: "35" contains no 4, so CHK5
  // stays locked after the run, while "345" further down releases it.
  in.package = "35";
  in.suppliersEmpty = false;
  in.pages.articles = true;  // no supplier page
  const ControlStates locked = BUTTONSET(idle, false, in);
  EXPECT_EQ(locked.at("CHK5"), (ControlState{false, true})) << "ticks stay while locked";
  EXPECT_FALSE(locked.at("PSHMETASTAMM").enabled);
  EXPECT_FALSE(locked.at("LISTVIEW1").enabled);
  EXPECT_EQ(locked.at("PSHCANCEL"), (ControlState{true, false})) << "Beenden stays usable";

  // The locked map is the input here, so a tick that survived the locking returns with its
  // control, as with CHK1. Controls whose condition fails fall back to a default ControlState and
  // lose the tick as well.
  ControlStates unlocked = BUTTONSET(locked, true, in);
  EXPECT_EQ(unlocked.at("CHK5"), ControlState{}) << "no package 4";
  EXPECT_EQ(unlocked.at("CHK7"), ControlState{});
  EXPECT_EQ(unlocked.at("CHK1"), (ControlState{true, true}));
  EXPECT_FALSE(unlocked.at("PSHMETASTAMM").enabled) << "the article pages alone do not enable it after a run";
  EXPECT_FALSE(unlocked.at("PSHCONNECT").enabled) << "no downloader";
  EXPECT_FALSE(unlocked.at("PSHHEADERDB").enabled);
  EXPECT_FALSE(unlocked.at("PSHCOPYSETUP").enabled);
  EXPECT_TRUE(unlocked.at("PSHDLPFAD").enabled);
  EXPECT_TRUE(unlocked.at("PSHCANCEL").enabled);

  in.package = "345";
  // All other conditions are now met, so the missing suppliers are the one reason left for CHK7 to
  // stay locked.
  in.suppliersEmpty = true;
  in.programExists = true;
  in.rowSelected = in.serviceMode = true;
  in.pages.anySupplierPage = in.pages.supplierPage = in.pages.descriptions = in.versionPage = true;
  unlocked = BUTTONSET(BUTTONSET(idle, false, in), true, in);
  EXPECT_TRUE(unlocked.at("CHK5").enabled);
  EXPECT_EQ(unlocked.at("CHK7"), ControlState{}) << "no suppliers";
  for (const char* name : {"PSHCONNECT", "PSHHEADERDB", "PSHQOR", "PSHMETASTAMM", "PSHGHIMPORT", "CHK20"}) {
    EXPECT_TRUE(unlocked.at(name).enabled) << name;
  }
}

TEST_F(ConnectWindowLogic, SetupStopsWhenAMainTableIsHeld) {
  // The object must live until the set-up has run, because the open table is what makes the check
  // of the main tables fail.
  std::unique_ptr<dbf::Table> held = catalog_test::openTable(data() / std::string(common::kMainTables[0]), true);
  ASSERT_TRUE(held);
  EXPECT_FALSE(setup());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Zugriff-Prüfung");
  // Reading the settings would have stored TRUE here, so the empty text shows that the set-up
  // ended before that step.
  EXPECT_EQ(user("ChkQORAuto"), "") << "nothing read or written";
}

TEST_F(ConnectWindowLogic, AMissingAccessPageEndsTheSetup) {
  // A folder different from the stored one, so that the old and the new value can be told apart
  // below. The old one is handed out even when the set-up fails, so the caller can still restore
  // it.
  context.folders.download = dir / "old/";
  EXPECT_FALSE(setup());
  const std::string page = (downloads / "Zugriff_Json.txt").string();
  EXPECT_TRUE(hasBox("Decodierung", "Die Datei \"" + page +
                                        "\" ist nicht vorhanden!\r\n\r\nDie Datei wurde manuell gelöscht oder noch "
                                        "nicht initialisiert.\r\nBitte starten Sie den QOR_ConnectC-Downloader einmal "
                                        "manuell und geben Sie Ihre Zugangsdaten dort ein."));
  EXPECT_EQ(result.oldDownload, dir / "old/");
  EXPECT_EQ(context.folders.download, downloads.string() + "/") << "kept for the program run";
  EXPECT_TRUE(fs::exists(struktur() / "ZUGRIFF.DBF")) << "the tables were checked first";
}

TEST_F(ConnectWindowLogic, ARefusedAccessEndsTheSetup) {
  // The page is well formed but lacks methods and suppliers. The status box shows its two values,
  // and a second box about the missing lists comes last.
  testing_support::writeFileText(downloads / "Zugriff_Json.txt", R"({"STATUS": false, "DATE_EXPIRED": "30.06.2026"})");
  EXPECT_FALSE(setup());
  EXPECT_TRUE(hasBox("Statusprüfung", "STATUS: false\r\nDATE_EXPIRED: 30.06.2026"));
  EXPECT_EQ(prompter.messages().back().caption, "Statusprüfung");
  EXPECT_EQ(prompter.messages().back().text, "Methoden und GHs nicht gefunden.");
}

TEST_F(ConnectWindowLogic, GrantedAccessLoadsTheListsAndStoresThePackage) {
  testing_support::writeFileText(downloads / "Zugriff_Json.txt", kTwoSuppliers);
  // Any existing file under the stored path serves as the downloader; its presence is what enables
  // PSHCONNECT.
  testing_support::writeFileText(dir / "QOR_ConnectC", "program");
  setUser("Connect_PathFile", (dir / "QOR_ConnectC").string());
  for (const char* name : {"article_json.txt", "article_plus_json.txt", "version_json.txt"}) {
    testing_support::writeFileText(downloads / name, "{}");
  }
  // This value lies under the empty key and not under kDownloaderKey, so setUser cannot write it.
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "DTUpdate", "01.05.2026");
  ASSERT_TRUE(setup());
  EXPECT_TRUE(result.suppliersTicked);
  ASSERT_EQ(result.rows.size(), 3u);
  EXPECT_EQ(result.rows[0][0], "service_item_description");
  // The package derived from the methods is handed to the caller and also stored, so both places
  // are checked.
  EXPECT_EQ(lists.package, "345");
  EXPECT_EQ(user("Paket"), "345");
  ASSERT_EQ(lists.suppliers.size(), 2u);
  EXPECT_EQ(lists.suppliers[1].name, "XYZ");
  EXPECT_EQ(result.dtUpdate, "01.05.2026");
  EXPECT_TRUE(result.buttons.at("PSHCONNECT").enabled);
  EXPECT_FALSE(result.buttons.at("PSHQOR").enabled);
  EXPECT_TRUE(result.buttons.at("PSHMETASTAMM").enabled) << "the set-up asks only for the two article pages";
  EXPECT_FALSE(result.buttons.at("PSHGHIMPORT").enabled);
  EXPECT_TRUE(result.buttons.at("CHK20").enabled);

  const std::string text = supplierCountersText(prompter, context);
  // The text is a header followed by the suppliers in list order. Its last column is the number,
  // so the row of the second supplier ends in 2.
  EXPECT_TRUE(text.starts_with("GH  | Total  | Datum-Zeit          | Neu   | Update  | Del   | Nr\r\nABC | ")) << text;
  EXPECT_TRUE(text.ends_with(" | 2")) << text;
}

TEST_F(ConnectWindowLogic, StructureFilesComeFromTheProgramFolderWhenOlderOrMissing) {
  const fs::path shipped = context.folders.program / "Struktur";
  fs::create_directories(shipped);
  testing_support::writeFileText(shipped / "STRUK_K.DBF", "shipped K");
  testing_support::writeFileText(shipped / "STRUK_L.DBF", "shipped L");
  // Neither structure file exists in the working folder yet, and this alone triggers the copy,
  // whatever the file times are.
  refreshStructureFiles(prompter, context);
  EXPECT_EQ(testing_support::fileText(struktur() / "STRUK_L.DBF"), "shipped L") << "missing: the whole folder";

  // The times are set by hand from here on. A file just written would be newer than the shipped
  // one, and neither the equal nor the older case would arise.
  const auto shippedTime = fs::last_write_time(shipped / "STRUK_K.DBF");
  testing_support::writeFileText(struktur() / "STRUK_K.DBF", "own K");
  testing_support::writeFileText(struktur() / "STRUK_L.DBF", "own L");
  fs::last_write_time(struktur() / "STRUK_K.DBF", shippedTime);
  refreshStructureFiles(prompter, context);
  EXPECT_EQ(testing_support::fileText(struktur() / "STRUK_K.DBF"), "own K") << "as old: not copied";

  fs::last_write_time(struktur() / "STRUK_K.DBF", shippedTime - std::chrono::hours(1));
  refreshStructureFiles(prompter, context);
  EXPECT_EQ(testing_support::fileText(struktur() / "STRUK_K.DBF"), "shipped K") << "older: copied over";
  EXPECT_EQ(testing_support::fileText(struktur() / "STRUK_L.DBF"), "own L") << "STRUK_L.DBF is not compared";
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ConnectWindowLogic, OptionBoxesWriteTheirSwitches) {
  bool longNumbers = false;
  // Ticking CHK1 shows a warning but does not ask: the switch is stored all the same. Unticking it
  // below shows no box.
  optionBoxClicked(prompter, context, "CHK1", true, longNumbers);
  EXPECT_TRUE(hasBox("Hinweis", "Der Update-Modus lädt nur geänderte Daten. Das ist aktuell nicht empfehlenswert."));
  EXPECT_EQ(user("ChkUpdate"), "TRUE");
  prompter.clear();
  optionBoxClicked(prompter, context, "CHK1", false, longNumbers);
  optionBoxClicked(prompter, context, "CHK4", true, longNumbers);
  optionBoxClicked(prompter, context, "CHK5", true, longNumbers);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(user("ChkUpdate"), "FALSE");
  EXPECT_EQ(user("ChkAllData"), "TRUE");

  setUser("ChkLangeNum", "TRUE");
  longNumbers = true;
  fs::create_directories(struktur() / "STRUK_K.DBF");  // a folder in its place: the table cannot be opened
  // longNumbers is passed by reference and is already false when the table fails to open, while
  // the stored switch stays TRUE. The first message announces the change and the last one reports
  // the failure.
  optionBoxClicked(prompter, context, "CHK10", false, longNumbers);
  EXPECT_FALSE(longNumbers);
  ASSERT_GE(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].text, "es wurde auf den Import des kurzen Nummernkreises umgeschaltet.");
  EXPECT_EQ(prompter.messages().back().text, "Datei STRUK_K.DBF nicht gefunden!");
  EXPECT_EQ(user("ChkLangeNum"), "TRUE") << "kept";
}

TEST_F(ConnectWindowLogic, ThePollReadsTheMachineKeyAndTheUsersOnlyWithoutIt) {
  EXPECT_EQ(polledLastChange(context), "");
  setUser("LastChange", "02.05.2026 10:00");
  EXPECT_EQ(polledLastChange(context), "02.05.2026 10:00");
  // Writing an empty text creates the machine value, and its presence decides, not its content.
  // The user's value from the step before is still stored, so the empty result can only come from
  // the machine key.
  common::SAVEREG_EINZELWERT(context, "HKLM", kDownloaderKey, "LastChange", "");
  EXPECT_EQ(polledLastChange(context), "") << "the machine key holds one, empty";
  common::SAVEREG_EINZELWERT(context, "HKLM", kDownloaderKey, "LastChange", "03.05.2026 11:00");
  EXPECT_EQ(polledLastChange(context), "03.05.2026 11:00");
}

TEST_F(ConnectWindowLogic, ClosingRestoresTheDownloadFolderAndWritesTheSession) {
  context.folders.download = downloads;
  setUser("ChkAllData", "TRUE");
  setUser("ChkQORAuto", "TRUE");
  // The second argument is the folder that the set-up reported as oldDownload; it replaces the
  // current one in the context.
  closeConnect(context, dir / "old/");
  EXPECT_EQ(context.folders.download, dir / "old/");
  // Both switches were TRUE before, so these values prove that closing writes them and does not
  // merely find them unset.
  EXPECT_EQ(user("ChkQORAuto"), "FALSE");
  EXPECT_EQ(user("ChkAllData"), "FALSE");
  EXPECT_TRUE(std::regex_match(user("LastSessionViewer"), std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d)")));
  // A stamp such as 01.05.2026 10:00 has 10 characters for the date, one blank and 5 for the time,
  // 16 in all.
  EXPECT_EQ(sessionStamp(0).size(), 16u);
}

TEST_F(ConnectWindowLogic, TheExplorerOpensTheProgramFolderWithoutADownloadFolder) {
  // A text of blanks counts as no folder. Otherwise the surrounding blanks are cut off and the
  // path is returned unchanged, here one that the test never creates.
  EXPECT_EQ(explorerFolder("  ", context), context.folders.program);
  EXPECT_EQ(explorerFolder(" /x/Daten/ ", context), fs::path("/x/Daten/"));
}

}  // namespace
