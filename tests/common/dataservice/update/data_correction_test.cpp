/*
 * Corrects catalogue tables in a data folder from newer update tables in a temp folder and checks
 * what is left on disk, in the log, in the message boxes and in the settings. The fixture lays out
 * old and new rows that differ in one rule each; a test then sets up, runs or ends a correction
 * and reads the tables back with a second DBF reader. The date stamp DUpdate tells a complete run
 * from a partial one: it moves from 23/09/01 to 23/10/01 after full success and stays put after a
 * cancel, a held table or a log that cannot be written.
 */
#include "common/dataservice/update/data_correction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/catalog/structures.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/recording_update_desk.h"
#include "tests/support/table_rows.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Row;
using testing_support::writeTable;
using Boxes = std::vector<std::pair<std::string, std::string>>;

// Stands in for the window during a run. It keeps the calls the tests ask about and drops the
// others, and its pump hook lets a test step in while the correction is working.
class RecordingView final : public common::CorrectionView {
 public:
  void selectEntry(std::size_t index) override { selected.push_back(index); }
  void showRecordCount(uint32_t count) override { counts.push_back(count); }
  void showRecordNumber(uint32_t) override {}
  void showKey(const std::string&) override {}
  void showFound(long count) override { found = count; }
  void showMultiple(const std::string& count) override {
    // An empty text is passed over, so the last real count can still be read after the run.
    if (!count.empty()) multiple = count;
  }
  void pumpEvents() override {
    // Calling an empty std::function throws, and only the cancel test sets one.
    if (onPump) onPump();
  }

  // One entry per table begun, so its size tells a hook which table is at work.
  std::vector<std::size_t> selected;
  std::vector<uint32_t> counts;
  long found = -1;
  std::string multiple;
  std::function<void()> onPump;
};

// The order counts: positions come first and articles second, and the cancel test relies on
// stopping the first while the second still runs.
const std::vector<std::string> kTables{"UPLEISTUNG.DBF", "UPARTIKEL.DBF"};

class DataCorrection : public ::testing::Test {
 protected:
  DataCorrection() {
    common::Context& c = t.context;
    c.folders.data = t.dir / "DATEN_2324/";
    c.folders.temp = t.dir / "temp/";
    fs::create_directories(c.folders.data);
    fs::create_directories(c.folders.temp);
    c.edition.DATEN_ZEITRAUM = "2324";
    // The stamp is written year/month/day with two digits each and stands both here and in
    // DVERSION.DAT. The correction set is dated 20231001, one month later.
    c.settings.DUpdate = "23/09/01";
    c.setLauncher(launcher);
    testing_support::writeFileText(c.folders.data / "DVERSION.DAT", "[DATEN]\r\nUPDATE=23/09/01\r\n");
    using common::catalog::DBSTRUC_QOR;
    // Each position stands for one rule: 01.02.0010 merely begins like the update's 01.02, 02.01
    // changes in text and price, and 03.01 gets a newer date but no new text.
    writeTable(data("QOR.DBF"), DBSTRUC_QOR(),
               {{{"LPOSNR", "01.02.0010"}, {"MAT", "5.00"}},
                {{"LPOSNR", "02.01"}, {"NOTIZ", "alter Vortext"}, {"NOTIZ_DAT", "20230101"}, {"METAVTNR", "VT1"},
                 {"MAT", "10.00"}},
                {{"LPOSNR", "03.01"}, {"NOTIZ_DAT", "20230101"}, {"METAVTNR", "VT3"}}},
               {{"INPOS", "LPOSNR+ILN+LFDNR+KATALOG"}});
    // These rows belong to the positions through VT_ID, which equals their METAVTNR: VT1 goes with
    // 02.01 and VT3 with 03.01.
    writeTable(data("VORTEXT.DBF"), common::catalog::DBSTRUC_VORTEXT(),
               {{{"VT_ID", "VT1"}, {"VT_BEZ", "alter Vortext"}, {"DATUM", "20230101"}},
                {{"VT_ID", "VT3"}, {"VT_BEZ", "dritter"}, {"DATUM", "20230101"}}},
               {{"INVOR", "VT_ID"}});
    Row article{{"METAREFNR", "R1"}, {"BZ1", "Leitung"}, {"BZ2", "NYM"}, {"TYP", "3x1,5"}, {"HNAME", "alt"}};
    std::vector<Row> articles;
    for (const char* code : {"AAAA", "BBBB", "CCCC"}) {
      // Copies the shared article first and then adds the code to the copy, so the three rows
      // differ in GH_KZ alone.
      articles.push_back(article);
      articles.back().emplace_back("GH_KZ", code);
    }
    // Has the same R1 as the others but a different BZ1, and must therefore keep its old HNAME.
    articles.push_back({{"GH_KZ", "DDDD"}, {"METAREFNR", "R1"}, {"BZ1", "Dose"}, {"HNAME", "alt"}});
    writeTable(data("ELDANORM.DBF"), common::catalog::DBSTRUC_ELDANORM(), articles);

    // The price 99.00 must not turn up anywhere, since no position is exactly 01.02. The date of
    // 02.01 carries a time of day, of which only 20231015 may reach VORTEXT.
    writeTable(temp("UPLEISTUNG.DBF"), DBSTRUC_QOR(),
               {{{"LPOSNR", "01.02"}, {"MAT", "99.00"}},
                {{"LPOSNR", "02.01"}, {"NOTIZ", "neuer Vortext"}, {"NOTIZ_DAT", "20231015 10:00"}, {"METAVTNR", "VT1"},
                 {"MAT", "12.50"}},
                {{"LPOSNR", "03.01"}, {"NOTIZ_DAT", "20231015"}, {"METAVTNR", "VT3"}}});
    // The code XXXX matches no supplier in the data: one update row has to reach the article of
    // AAAA, BBBB and CCCC, and their own codes must survive.
    writeTable(temp("UPARTIKEL.DBF"), common::catalog::DBSTRUC_ELDANORM(),
               {{{"GH_KZ", "XXXX"}, {"METAREFNR", "R1"}, {"BZ1", "Leitung"}, {"BZ2", "NYM"}, {"TYP", "3x1,5"},
                 {"HNAME", "Größe neu"}}});
  }
  fs::path data(const char* name) const { return t.context.folders.data / name; }
  fs::path temp(const char* name) const { return t.context.folders.temp / name; }
  // Built by hand as a ready set, so the run tests do not depend on the setup functions.
  common::CorrectionSet set() const { return {kTables, "20231001", true}; }
  bool run() {
    // The No is given to the prompter before the run starts, as nobody is there to answer during
    // it.
    t.prompter.answer(false);
    return common::runCorrection(t.prompter, t.context, desk, view, set());
  }
  Boxes boxes() const {
    Boxes out;
    for (const auto& message : t.prompter.messages()) out.emplace_back(message.caption, message.text);
    return out;
  }
  // Goes through dbfread instead of our own table code, so a mistake shared by writing and reading
  // would still show.
  nlohmann::json records(const char* name) const { return dbf_test::dbfreadDump(data(name))["records"]; }
  // Finds the column by its place in the structure. Values come back as JSON text: strings keep
  // their quotes, the number 5.00 reads 5.0 and null becomes empty. An unknown name gives a
  // question mark, which matches none of the expected values.
  std::string field(const nlohmann::json& records, std::size_t row, const dbf::Structure& s, const char* name) const {
    for (std::size_t f = 0; f < s.size(); ++f)
      if (s[f].name == name) return records[row][f].is_null() ? "" : records[row][f].dump();
    return "?";
  }

  testing_support::TestContext t;
  testing_support::RecordingLauncher launcher;
  testing_support::RecordingUpdateDesk desk;
  RecordingView view;
};

// Goes through the setup from the worst case to the good one: a table missing, no version file, a
// date that is not newer, a bad file name, and finally a set that is ready.
TEST_F(DataCorrection, SetupTellsWhetherEveryTableIsThere) {
  fs::remove(temp("UPARTIKEL.DBF"));
  const common::CorrectionSet missing = common::correctionFromList(t.prompter, t.context, kTables, "20231001");
  EXPECT_FALSE(missing.ready);
  EXPECT_EQ(boxes(), (Boxes{{"Info", "Es liegen Daten zur Korrektur der QOR-Datenbanken auf dem Server.\r\nDateinamen\r\n"
                                     "UPLEISTUNG.DBF\r\nUPARTIKEL.DBF\r\nDie Datei/en sind nicht im Temp-Pfad enthalten."
                                     "\r\nDer Programmteil kann nicht ausgeführt werden."}}));

  // Messages pile up in the prompter, so each step clears them to compare its own boxes only.
  t.prompter.clear();
  EXPECT_FALSE(common::correctionFromVersionFile(t.prompter, t.context).ready);
  EXPECT_EQ(boxes(), (Boxes{{"Problem", "Die Versions-Datei ist nicht im Ordner\r\n" + t.context.folders.temp.string() +
                                            "\r\nvorhanden.\r\nDer Programmteil kann nicht ausgeführt werden."}}));

  t.prompter.clear();
  // 20230901 is the same day as the stamp 23/09/01. Equal is not enough, the update has to be
  // later.
  testing_support::writeFileText(temp("VersionQOR.txt"), "[UPDATE]\r\nDATEI=UPLEISTUNG\r\nDATUM=20230901\r\n");
  EXPECT_FALSE(common::correctionFromVersionFile(t.prompter, t.context).ready);
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", "Das Update-Datum (01.09.2023) der Versionsdatei muss höher als das Datum der "
                                        "letzten Datenbank-Version (01.09.2023) sein.\r\nDer Vorgang kann nicht mehr "
                                        "ausgeführt werden."}}));

  t.prompter.clear();
  // The list is split at the semicolon. The entry with a path in it is left out of the tables and
  // also keeps the whole set from being ready, although UPLEISTUNG.DBF itself is there.
  testing_support::writeFileText(temp("VersionQOR.txt"), "[UPDATE]\r\nDATEI=UPLEISTUNG;../x\r\nDATUM=20231001\r\n");
  const common::CorrectionSet refused = common::correctionFromVersionFile(t.prompter, t.context);
  EXPECT_FALSE(refused.ready);
  EXPECT_EQ(refused.tables, (std::vector<std::string>{"UPLEISTUNG.DBF"}));

  t.prompter.clear();
  // The date is now one month past the stamp, and the one table named lies in the temp folder.
  testing_support::writeFileText(temp("VersionQOR.txt"), "[UPDATE]\r\nDATEI=UPLEISTUNG\r\nDATUM=20231001\r\n");
  const common::CorrectionSet ready = common::correctionFromVersionFile(t.prompter, t.context);
  EXPECT_TRUE(ready.ready);
  EXPECT_EQ(ready.date, "20231001");
  EXPECT_EQ(boxes(), (Boxes{{"Info", "Der letzte Datenstand im QOR-Viewer ist vom 01.09.2023\r\nEs liegen Daten zur "
                                     "Korrektur der QOR-Datenbanken vom 01.10.2023 auf dem Server.\r\nDateinamen\r\n"
                                     "UPLEISTUNG.DBF\r\nDie Datei/en sind im Temp-Pfad enthalten.\r\n"}}));
}

TEST_F(DataCorrection, ACompleteRunCorrectsLogsAndStamps) {
  EXPECT_TRUE(run());
  // Compares the whole log with a stored one, so a change to any wording or line order in it needs
  // the stored file changed too.
  EXPECT_EQ(testing_support::fileText(common::correctionLogFile(t.context)),
            testing_support::fileText(fs::path(QOR_SOURCE_DIR) / "tests/fixtures/update/Protokoll_Korrektur_Online.txt"));
  EXPECT_EQ(launcher.locals, (std::vector<fs::path>{common::correctionLogFile(t.context)}));
  // One update row met three articles, those of AAAA, BBBB and CCCC.
  EXPECT_EQ(view.multiple, "3");
  // The record counts of the two update tables, in the order of kTables.
  EXPECT_EQ(view.counts, (std::vector<uint32_t>{3, 1}));

  const dbf::Structure qor = common::catalog::DBSTRUC_QOR();
  const nlohmann::json positions = records("QOR.DBF");
  EXPECT_EQ(field(positions, 0, qor, "MAT"), "5.0") << "01.02 is not 01.02.0010";
  EXPECT_EQ(field(positions, 1, qor, "MAT"), "12.5");
  EXPECT_EQ(field(positions, 1, qor, "NOTIZ"), "\"neuer Vortext\"");
  const dbf::Structure vortext = common::catalog::DBSTRUC_VORTEXT();
  const nlohmann::json preTexts = records("VORTEXT.DBF");
  // The new NOTIZ of position 02.01 goes on into the text row VT1, together with its date.
  EXPECT_EQ(field(preTexts, 0, vortext, "VT_BEZ"), "\"neuer Vortext\"");
  EXPECT_EQ(field(preTexts, 0, vortext, "DATUM"), "\"20231015\"");
  // Position 03.01 brought a later date without a NOTIZ, and that must not touch VT3.
  EXPECT_EQ(field(preTexts, 1, vortext, "DATUM"), "\"20230101\"") << "NOTIZ_DAT alone";
  const dbf::Structure eldanorm = common::catalog::DBSTRUC_ELDANORM();
  const nlohmann::json articles = records("ELDANORM.DBF");
  for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(field(articles, row, eldanorm, "HNAME"), "\"Größe neu\"") << row;
  EXPECT_EQ(field(articles, 3, eldanorm, "HNAME"), "\"alt\"");
  EXPECT_EQ(field(articles, 0, eldanorm, "GH_KZ"), "\"AAAA\"");

  // The new stamp has to agree in three places: the settings in memory, the registry and
  // DVERSION.DAT.
  EXPECT_EQ(t.context.settings.DUpdate, "23/10/01");
  EXPECT_EQ(common::GETREG_EINZELWERT(t.context, "HKCU", "", "DUpdate"), "23/10/01");
  EXPECT_EQ(common::alltrim(common::INIFILE(data("DVERSION.DAT").string()).GETSTRING("DATEN", "UPDATE")), "23/10/01");
  EXPECT_EQ(boxes().back(), (std::pair<std::string, std::string>{
                                "Hinweis", "Das Datum >23/10/01< des letzten aktuellen Datei-Updates wurde in die "
                                           "Registry und in DVERSION.DAT geschrieben."}));
}

TEST_F(DataCorrection, CancelStopsTheTableAndTheStamp) {
  view.onPump = [this] {
    // Cancels only while the first table is selected. With the second one the size is 2 and the
    // hook does nothing, so the articles can run through.
    if (view.selected.size() == 1) t.context.cancel = true;
  };
  EXPECT_FALSE(run());
  const std::string log = testing_support::fileText(common::correctionLogFile(t.context));
  EXPECT_NE(log.find("\r\nDer Vorgang wurde manuell abgebrochen !\r\n"), std::string::npos);
  EXPECT_NE(log.find("REF-Nummer >R1< wurde gefunden."), std::string::npos) << "the articles still ran";
  EXPECT_EQ(log.find("LPos-Nummer"), std::string::npos);
  // The flag must be down again after the run, or the next job would start cancelled.
  EXPECT_FALSE(t.context.cancel);
  EXPECT_EQ(t.context.settings.DUpdate, "23/09/01");
}

TEST_F(DataCorrection, ALogThatCannotBeWrittenIsNoCompleteRun) {
  // Starts as true so that the check below can pass only through the result of run.
  bool complete = true;
  {
    // The limit holds for this block only; it has to be gone before the checks.
    const testing_support::FileSizeLimit full(150);  // the log's header fits, its first table's lines do not
    complete = run();
  }
  EXPECT_FALSE(complete);
  const Boxes shown = boxes();
  // Failed writing is told once in the whole run, not once per line.
  EXPECT_EQ(std::count(shown.begin(), shown.end(),
                       std::pair<std::string, std::string>{"Fehler", "Die Anzahl der geschriebenen Bytes ist fehlerhaft !"}),
            1);
  EXPECT_EQ(t.context.settings.DUpdate, "23/09/01");
}

TEST_F(DataCorrection, ATableHeldElsewhereIsSkipped) {
  // Stays open to the end of the test, so QOR.DBF is held during the whole run. The articles are
  // still corrected, but the stamp does not move.
  std::unique_ptr<dbf::Table> held;
  ASSERT_TRUE(dbf::Table::open(data("QOR.DBF"), {}, held));
  EXPECT_FALSE(run());
  const std::string log = testing_support::fileText(common::correctionLogFile(t.context));
  EXPECT_EQ(log.find("LPos-Nummer"), std::string::npos);
  EXPECT_NE(log.find("REF-Nummer >R1< wurde gefunden."), std::string::npos);
  EXPECT_EQ(t.context.settings.DUpdate, "23/09/01");
}

// Maintainer mode keeps the update tables for another look, while the index INREFA.CDX that the
// run left in the data folder goes even then. The second call, with the mode off, erases the
// tables.
TEST_F(DataCorrection, EndErasesTheTablesUnlessInServiceMode) {
  ASSERT_TRUE(run());
  ASSERT_TRUE(fs::exists(data("INREFA.CDX")));
  t.context.settings.maintainerMode = true;
  common::endCorrection(t.context, set());
  EXPECT_TRUE(fs::exists(temp("UPLEISTUNG.DBF")));
  EXPECT_FALSE(fs::exists(data("INREFA.CDX")));
  t.context.settings.maintainerMode = false;
  common::endCorrection(t.context, set());
  EXPECT_FALSE(fs::exists(temp("UPLEISTUNG.DBF")));
  EXPECT_FALSE(fs::exists(temp("UPARTIKEL.DBF")));
}

}  // namespace
