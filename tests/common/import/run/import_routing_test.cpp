/*
 * Runs PSHOK on small files written to a temporary folder and checks which reader entry each file
 * reaches, which boxes appear, what the protocol NORM_EIN.TXT holds and what becomes of the index
 * files and their marker. The readers are lambdas that record their calls, so no table is
 * imported. A test writes files, queues the prompter's answers, builds entries and calls run,
 * which sets up the dialog state and passes it on through the host. The fixture's counters and
 * flags are shared by these lambdas and keep their values from one run of a test to the next.
 */
#include "common/import/run/import_routing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "common/catalog/index_run_marker.h"
#include "common/import/run/format_detection.h"
#include "platform/file_handle.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/file_text.h"
#include "tests/support/test_context.h"

namespace {
namespace fs = std::filesystem;
namespace imp = common::import;

// Brings the text to exactly 128 characters, padding with blanks or cutting what is longer, so
// each record takes 130 bytes with its line end.
std::string block(std::string text) {
  text.resize(128, ' ');
  return text + "\r\n";
}

// The closing 0x1A is the DOS end-of-file character, which follows the last line end instead of
// belonging to a record.
const std::string kZvehnorm2000 = "V;2000A;20240115;AB;EUR;Test\r\n\x1a";
const std::string kEldanorm2000 = "V;2000A;20240115;PA;Info;Name\r\n\x1a";
// The fields are placed by position: 8 + 40 + 40 + 35 characters put "04" at offset 123, and with
// "EUR" the record is 128 characters long.
const std::string kDatanorm4 =
    "V 150124" + std::string(40, 'A') + std::string(40, 'B') + std::string(35, 'C') + "04EUR\r\n\x1a";
const std::string kDatanorm5 = "V;050;A;20240115;EUR;a;b;c;d\r\n";
// The header text takes 16 characters and is padded to 124, so "0196" fills offsets 124 to 127 and
// block adds nothing but the line end.
const std::string kZvehnorm0196 = [] {
  std::string header = "V15012024Katalog";
  header.resize(124, ' ');
  return block(header + "0196") + block("K1") + "\x1a";
}();

// The order of the members matters: state is built from t.context and host from state, so t has to
// come first and host after both.
struct ImportRoutingTest : ::testing::Test {
  testing_support::TestContext t;
  imp::ImportDialogState state{t.context, nullptr};
  imp::DialogImportHost host{t.context, state};
  std::vector<std::string> calls;
  int reindexed = 0;
  // The reindex and supplier master lambdas read their flags through this when they are called, so
  // a test may change a flag after building its entries, as long as it does so before the run.
  bool reindexSucceeds = true;
  std::vector<bool> marked;  // per entry call: whether the marker of indexes behind was there
  bool supplierMasterWritten = true;
  int logShown = 0;

  void SetUp() override {
    t.context.folders.data = t.dir / "DATEN";
    t.context.folders.temp = t.dir / "TEMP";
    t.context.folders.program = t.dir / "PROG";
    for (const fs::path& folder : {t.context.folders.data, t.context.folders.temp, t.context.folders.program}) {
      fs::create_directories(folder);
    }
    catalog_test::writeTable(t.context.folders.data / "QOR.DBF", {{"JAHR", 'C', 2, 0}}, {});
    // One byte is enough here, because the tests look only at whether the index files exist and
    // never open them.
    for (const char* index : {"INREFNUM.CDX", "INMATNUM.CDX", "IREFIN.CDX"}) {
      std::ofstream(t.context.folders.data / index) << "x";
    }
  }
  // Binary mode keeps the line ends and the 0x1A as given, and an existing file of that name is
  // replaced. The temporary stream closes at the end of its statement, so the bytes are on disk
  // before the path is returned.
  fs::path write(const std::string& name, const std::string& bytes) {
    const fs::path file = t.dir / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file;
  }
  // An entry that records its name and answers from results (true when they run out).
  std::function<bool(const fs::path&)> fake(const std::string& name, std::vector<bool> results = {}) {
    // std::function copies its target, so the queue sits behind a shared pointer: copies of an
    // entry use up one common list. With {false, true} the first call answers false, the second
    // and all later ones true.
    auto queue = std::make_shared<std::vector<bool>>(std::move(results));
    return [this, name, queue](const fs::path& file) {
      calls.push_back(name + " " + file.filename().string());
      marked.push_back(fs::exists(t.context.folders.data / common::catalog::kIndexRunMarker));
      if (queue->empty()) return true;
      const bool result = queue->front();
      queue->erase(queue->begin());
      return result;
    };
  }
  // Each reader gets its own copy of results, so {false, true} makes the first call of every
  // reader fail, not just the first call of the run.
  imp::ImportEntries entries(std::vector<bool> results = {}) {
    imp::ImportEntries all;
    all.K_RIRE2000 = fake("K_RIRE2000", results);
    all.K_RIRE0196 = fake("K_RIRE0196", results);
    all.K_ELDA2000 = fake("K_ELDA2000", results);
    all.K_ELDA0196 = fake("K_ELDA0196", results);
    all.PREIS = fake("PREIS", results);
    all.GH_IMPORT = fake("GH_IMPORT", results);
    all._DBSCHREIBELDANORMGH = [this] {
      calls.push_back("_DBSCHREIBELDANORMGH");
      return supplierMasterWritten;
    };
    return all;
  }
  bool run(int mode, const std::vector<fs::path>& files, const imp::ImportEntries& readers, bool box109 = false) {
    // Mode 0 presses no button, which leaves the state in the mode it already has;
    // RoutesByNameResultAndMode uses this for a run without a chosen mode.
    if (mode) state.buttonClicked(mode);
    state.files.clear();
    for (const fs::path& file : files) state.files.push_back({common::upper(file.string()), file});
    // Set on every run, so a tick from an earlier run does not carry over.
    state.setTicked(109, box109);
    imp::RunWindow window;
    window.reindex = [this] {
      // The call is counted before the answer, so a failing re-index shows up in the count as
      // well.
      ++reindexed;
      return reindexSucceeds;
    };
    window.status = [] {};
    window.showLog = [this] { ++logShown; };
    return imp::PSHOK(host, readers, window);
  }
  std::string log() const { return testing_support::fileText(t.context.folders.temp / "NORM_EIN.TXT"); }
  bool indexThere(const char* name) const { return fs::exists(t.context.folders.data / name); }
};

TEST(RoutingName, BaseNameAfterTheLastSeparatorInUpperCase) {
  // The extension is dropped, a name without one gives "!", and a dot in a folder name as in /x.y/
  // does not count as an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\NORM\\ZVEHNORM.001", "ZVEHNORM"}, {"/norm/zvehnorm.099", "ZVEHNORM"}, {"ELDANORM.002", "ELDANORM"},
      {"D:\\DATA\\DATANORM", "!"},           {"/a/ZVEHNORM2.001", "ZVEHNORM2"},  {"/x.y/DATASETS.001", "DATASETS"}};
  for (const auto& [path, name] : cases) EXPECT_EQ(imp::routingName(path), name) << path;
}

TEST_F(ImportRoutingTest, RoutesByNameResultAndMode) {
  struct Case {
    const char* name;
    std::string bytes;
    int mode;
    std::string entry;  // the entry called, or empty
    std::string box;    // a box shown instead, or empty
  };
  const std::string versionE = "Warnung ! Datei-Fehler !\r\nDie Version dieser ELDANORM-Datei ist nicht V2000 oder "
                               "V01/96\r\noder der Einlesevorgang wurde wegen einem Dateifehler abgebrochen.";
  const std::string versionD = "Warnung ! Datei-Fehler !\r\nDie Version dieser DATANORM-Datei ist nicht V4 / V5\r\n"
                               "oder der Einlesevorgang wurde wegen einem Dateifehler abgebrochen.";
  // Offset 16 is the first blank after the header's text, so the four letters overwrite padding
  // and "0196" stays in its place.
  std::string vuze0196 = kZvehnorm0196;
  vuze0196.replace(16, 4, "VUZE");
  // Offset 8 is where the first field of 40 characters begins, directly after "V 150124".
  std::string vuzeDatanorm4 = kDatanorm4;
  vuzeDatanorm4.replace(8, 4, "VUZE");
  // The same ELDANORM bytes show how the mode decides: 105 and 106 lead to K_ELDA2000, 107 to
  // PREIS, 108 to GH_IMPORT, and no mode to the version box. VUZE data in mode 106 is read from a
  // ZVEHNORM file but refused from a DATANORM file.
  const Case cases[] = {
      {"ZVEHNORM.001", kZvehnorm2000, 107, "K_RIRE2000", ""},
      {"zvehnorm.099", vuze0196, 106, "K_RIRE0196", ""},
      {"ELDANORM.001", kEldanorm2000, 105, "K_ELDA2000", ""},
      {"ELDANORM.001", kEldanorm2000, 106, "K_ELDA2000", ""},
      {"ELDANORM.001", kEldanorm2000, 107, "PREIS", ""},
      {"ELDANORM.001", kEldanorm2000, 108, "GH_IMPORT", ""},
      {"ELDANORM.001", kEldanorm2000, 0, "", versionE},
      {"DATASETS.001", kDatanorm4, 105, "", "Das Importieren von Stamm-Leistungen ist über DATANORM nicht möglich."},
      {"DATANORM.001", vuzeDatanorm4, 106, "",
       "Das Importieren von VUZE-GH-Verknüpfungen ist über DATANORM nicht möglich, da hier keine Referenzprüfung "
       "erfolgen kann."},
      {"DATPREIS.001", kDatanorm4, 107, "PREIS", ""},
      {"DATANORM.002", kDatanorm5, 108, "GH_IMPORT", ""},
      {"DATANORM.002", kDatanorm5, 105, "", versionD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(c.mode));
    calls.clear();
    t.prompter.clear();
    t.prompter.answer(true);
    run(c.mode, {write(c.name, c.bytes)}, entries());
    // The whole list is compared, so a second entry called for the same file fails the case too.
    // The name is expected as written, in lower case for zvehnorm.099, since the entry receives
    // the path and not the upper-case text.
    EXPECT_EQ(calls, c.entry.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.entry + " " + c.name});
    if (c.box.empty()) continue;
    const auto& messages = t.prompter.messages();
    // The box is searched for among all messages, because the run may show others before or after
    // it.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&c](const auto& m) { return m.text == c.box; }));
  }
}

TEST_F(ImportRoutingTest, AMissingFileIsReportedTheOthersAreReadAndTheRunIsIncomplete) {
  const fs::path first = write("ZVEHNORM.001", kZvehnorm2000);
  const fs::path third = write("ZVEHNORM.003", kZvehnorm2000);
  // Two answers for three files: the missing one is never opened, so no question about its header
  // comes up.
  for (int i = 0; i < 2; ++i) t.prompter.answer(true);
  EXPECT_FALSE(run(105, {first, t.dir / "ZVEHNORM.002", third}, entries()));
  EXPECT_EQ(calls, (std::vector<std::string>{"K_RIRE2000 ZVEHNORM.001", "K_RIRE2000 ZVEHNORM.003"}));
  const auto& messages = t.prompter.messages();
  const auto warning = std::find_if(messages.begin(), messages.end(),
                                    [](const auto& m) { return m.caption == "Warnung ! Datei-Fehler !"; });
  ASSERT_NE(warning, messages.end());
  EXPECT_EQ(warning->text, "Die Datei ZVEHNORM.002 konnte nicht gefunden werden");
  EXPECT_EQ(state.figures[151], "1");
  EXPECT_EQ(messages.back().caption, "FEHLER, Abbruch");

  const std::string text = log();
  // rfind with position 0 tests for a prefix: the protocol has to begin with this title.
  EXPECT_EQ(text.rfind("Protokoll Daten einlesen ", 0), 0u);
  EXPECT_NE(text.find("\r\n\r\n" + common::upper(first.string()) + "\r\n\r\n"), std::string::npos);
  EXPECT_NE(text.find("Die Datei ZVEHNORM.002 konnte nicht gefunden werden\r\n"), std::string::npos);
  // The closing line is 50 characters plus the line end, 52 bytes, because the log stores the
  // umlaut as the single byte E4. In UTF-8 it would take two.
  EXPECT_EQ(text.substr(text.size() - 52), "Dateien wurden nicht oder unvollst\xE4ndig eingelesen\r\n");
  EXPECT_TRUE(indexThere("INREFNUM.CDX"));
  // Neither the readers nor the reindex lambda touch files here, so it is the run itself that
  // removed IREFIN.CDX while leaving INREFNUM.CDX alone.
  EXPECT_FALSE(indexThere("IREFIN.CDX"));
  EXPECT_EQ(reindexed, 1);
  EXPECT_EQ(logShown, 1);
  // The run hands the dialog back ready for a new choice: no mode pressed, all four mode buttons
  // enabled and the instruction text changed, even though a file was missing.
  EXPECT_EQ(state.mode(), 0);
  for (int mode = 105; mode <= 108; ++mode) EXPECT_TRUE(state.enabled(mode));
  EXPECT_EQ(state.info, imp::instructionText(2));
  EXPECT_TRUE(state.shown(155));
}

TEST_F(ImportRoutingTest, OneFailedCallFailsTheRun) {
  const fs::path first = write("ZVEHNORM.001", kZvehnorm2000);
  const fs::path second = write("ZVEHNORM.002", kZvehnorm2000);
  for (int i = 0; i < 2; ++i) t.prompter.answer(true);
  // The first call fails and the second succeeds, so a later success must not hide the earlier
  // failure, and the failure must not keep the next file from being read.
  EXPECT_FALSE(run(105, {second, first}, entries({false, true})));
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(t.prompter.messages().back().caption, "FEHLER, Abbruch");
  // The search text stops before the umlaut, which makes it independent of the log's encoding.
  EXPECT_NE(log().find("Dateien wurden nicht oder unvollst"), std::string::npos);
  EXPECT_TRUE(indexThere("INREFNUM.CDX"));
  EXPECT_FALSE(indexThere("IREFIN.CDX"));
  EXPECT_EQ(reindexed, 1);
}

TEST_F(ImportRoutingTest, PricesOnlyKeepsTheIndexesAndDoesNotReindex) {
  t.prompter.answer(true);
  EXPECT_TRUE(run(107, {write("DATPREIS.001", kDatanorm4)}, entries()));
  EXPECT_EQ(t.prompter.messages().back().caption, "FERTIG");
  EXPECT_TRUE(indexThere("INREFNUM.CDX") && indexThere("INMATNUM.CDX"));
  EXPECT_EQ(reindexed, 0);
  // A catalogue file read in this mode too has the tables re-indexed.
  t.prompter.answer(true);
  EXPECT_TRUE(run(107, {write("ZVEHNORM.001", kZvehnorm2000)}, entries()));
  EXPECT_EQ(calls.back(), "K_RIRE2000 ZVEHNORM.001");
  // The counter runs on from the price file's run, which left it at 0, so 1 means that this run
  // alone re-indexed.
  EXPECT_EQ(reindexed, 1);
}

// From before the first entry until the re-index succeeded the run holds the marker of indexes behind their
// tables; a failed re-index leaves it, a price update makes none, and a marker that cannot be made fails the
// run before any entry writes.
TEST_F(ImportRoutingTest, TheMarkerOfIndexesBehindLastsFromTheFirstEntryToASucceededReindex) {
  const fs::path marker = t.context.folders.data / common::catalog::kIndexRunMarker;
  t.prompter.answer(true);
  EXPECT_TRUE(run(105, {write("ZVEHNORM.001", kZvehnorm2000)}, entries()));
  // The fake entry noted this while it was being called, so the marker existed before the reader
  // could write anything.
  EXPECT_EQ(marked, std::vector<bool>{true});
  EXPECT_FALSE(fs::exists(marker));

  reindexSucceeds = false;
  t.prompter.answer(true);
  // The run still reports success, since its files were read; the marker left behind is what
  // records the failed re-index.
  EXPECT_TRUE(run(105, {write("ZVEHNORM.001", kZvehnorm2000)}, entries()));
  EXPECT_TRUE(fs::exists(marker)) << "the next start re-indexes";
  fs::remove(marker);

  marked.clear();
  t.prompter.answer(true);
  EXPECT_TRUE(run(107, {write("DATPREIS.001", kDatanorm4)}, entries()));
  EXPECT_EQ(marked, std::vector<bool>{false});
  EXPECT_FALSE(fs::exists(marker));

  // A folder under the marker's name makes it impossible to create the file there, and the system
  // answers with EISDIR. The expected text below is built from that same error.
  fs::create_directories(marker);
  calls.clear();
  t.prompter.clear();
  t.prompter.answer(true);
  EXPECT_FALSE(run(105, {write("ZVEHNORM.001", kZvehnorm2000)}, entries()));
  // The marker comes before the first entry, so when it is refused no reader is called at all.
  EXPECT_TRUE(calls.empty());
  const std::string refused = marker.string() + "\r\nkonnte nicht erzeugt werden: " + platform::systemErrorText(EISDIR);
  const auto& messages = t.prompter.messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                          [&](const auto& m) { return m.caption == "Fehler" && m.text == refused; }));
  EXPECT_EQ(messages.back().caption, "FEHLER, Abbruch");
  EXPECT_NE(log().find("konnte nicht erzeugt werden"), std::string::npos);
}

TEST_F(ImportRoutingTest, Box109BuildsSupplierArticlesAfterAReferenceFileReadWell) {
  struct Case {
    // read is the answer of K_RIRE0196, written that of _DBSCHREIBELDANORMGH.
    bool read, written;
    std::vector<std::string> calls;
    bool succeeded;
  };
  // After a failed read the supplier step is not called, so its answer has no influence and one
  // case with read false is enough.
  const Case cases[] = {
      {true, true, {"K_RIRE0196 ZVEHNORM.099", "_DBSCHREIBELDANORMGH"}, true},
      {true, false, {"K_RIRE0196 ZVEHNORM.099", "_DBSCHREIBELDANORMGH"}, false},
      {false, true, {"K_RIRE0196 ZVEHNORM.099"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.read) + std::to_string(c.written));
    calls.clear();
    supplierMasterWritten = c.written;
    t.prompter.answer(true);
    EXPECT_EQ(run(105, {write("ZVEHNORM.099", kZvehnorm0196)}, entries({c.read}), true), c.succeeded);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(ImportRoutingTest, CancelStopsBeforeTheNextFileAndUnknownNamesAreOnlyLogged) {
  const fs::path first = write("ZVEHNORM.002", kZvehnorm2000);
  const fs::path second = write("ZVEHNORM.001", kZvehnorm2000);
  imp::ImportEntries readers = entries();
  // The reader sets the cancel flag while it works on the first file. The second file exists and
  // would be read, so the single "read" shows that the flag is looked at between files.
  readers.K_RIRE2000 = [this](const fs::path&) {
    calls.push_back("read");
    t.context.cancel = true;
    return false;
  };
  t.prompter.answer(true);
  EXPECT_FALSE(run(105, {first, second}, readers));
  EXPECT_EQ(calls, std::vector<std::string>{"read"});

  calls.clear();
  // Both files hold a good catalogue, so only their names keep them from a reader: RIRE is no
  // known base name, and ZVEHNORM without an extension gives "!".
  const fs::path rire = write("RIRE.001", kZvehnorm2000);
  const fs::path plain = write("ZVEHNORM", kZvehnorm2000);
  EXPECT_FALSE(run(105, {rire, plain}, entries()));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log().find("RIRE.001\r\n\r\n" + common::upper(plain.string()) + "\r\n\r\nDateien wurden nicht"),
            log().find("RIRE.001\r\n"));
}

TEST_F(ImportRoutingTest, FertigOnlyWhenEveryFileWasReadAndACancelIsLogged) {
  const fs::path catalogue = write("ZVEHNORM.001", kZvehnorm2000);
  const fs::path articles = write("ELDANORM.001", kEldanorm2000);
  // Read, then refused as no ELDANORM file: not every file read. The refused file has one box, the reasons
  // are in the log.
  t.prompter.answer(true);
  // A DATANORM 5 header under an ELDANORM name: the name picks the format to expect and the
  // content then fails it.
  EXPECT_FALSE(run(105, {catalogue, write("ELDANORM.002", kDatanorm5)}, entries()));
  const auto& messages = t.prompter.messages();
  // The index size() - 2 below would wrap around with fewer than two messages, so the test has to
  // stop here in that case.
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages.back().caption, "FEHLER, Abbruch");
  EXPECT_EQ(messages[messages.size() - 2].caption, "Warnung ! Datei-Fehler !");
  EXPECT_EQ(messages[messages.size() - 2].text.rfind("Die Datei ELDANORM.002 ist beschädigt", 0), 0u);
  EXPECT_NE(log().find("Die Version dieser ELDANORM-Datei"), std::string::npos);

  // Cancel at the second header question.
  calls.clear();
  // The answers are used in order: Yes to the catalogue's header, No to that of the articles.
  t.prompter.answer(true);
  t.prompter.answer(false);
  EXPECT_FALSE(run(105, {catalogue, articles}, entries()));
  EXPECT_EQ(calls, std::vector<std::string>{"K_RIRE2000 ZVEHNORM.001"});
  EXPECT_EQ(t.prompter.messages().back().text, "Dateien wurden nicht oder unvollständig eingelesen");
  EXPECT_NE(log().find("Das Einlesen der Datei ELDANORM.001 wurde vom Benutzer abgebrochen.\r\n"),
            std::string::npos);
  EXPECT_EQ(state.figures[151], "") << "a cancel is no error";

  calls.clear();
  for (int i = 0; i < 2; ++i) t.prompter.answer(true);
  EXPECT_TRUE(run(105, {catalogue, articles}, entries()));
  EXPECT_EQ(calls, (std::vector<std::string>{"K_RIRE2000 ZVEHNORM.001", "K_ELDA2000 ELDANORM.001"}));
  EXPECT_EQ(t.prompter.messages().back().caption, "FERTIG");
}

TEST_F(ImportRoutingTest, FilesChosenIntoAStillEmptyCatalogueAreReadInThePositionsMode) {
  const fs::path catalogue = write("ZVEHNORM.001", kZvehnorm2000);
  const fs::path articles = write("ELDANORM.001", kEldanorm2000);
  // After the run STATUS finds a base table empty, presses the positions mode and has the files chosen.
  t.prompter.answerFiles(common::ChosenFiles{{catalogue, articles}, false});
  t.prompter.answer(true);
  imp::RunWindow window;
  // An empty BaseCounts stands for a catalogue without rows, which makes STATUS choose mode 105
  // and ask for files by itself.
  window.status = [this] { state.STATUS(imp::BaseCounts{}); };
  // PSHOK is called directly here, because run() would press the mode and replace state.files,
  // while the second run has to work with just what STATUS left behind.
  state.buttonClicked(105);
  state.files = {{common::upper(catalogue.string()), catalogue}};
  EXPECT_TRUE(imp::PSHOK(host, entries(), window));
  EXPECT_EQ(state.mode(), 105);
  // The run began with one file; the two chosen in STATUS have taken its place.
  EXPECT_EQ(state.files.size(), 2u);
  EXPECT_TRUE(state.enabled(120));
  EXPECT_EQ(state.info, imp::instructionText(10));

  calls.clear();
  for (int i = 0; i < 2; ++i) t.prompter.answer(true);
  // Without this the second run would end in STATUS pressing mode 105 again, and the mode could
  // not be seen going back to 0.
  window.status = [] {};
  EXPECT_TRUE(imp::PSHOK(host, entries(), window));
  EXPECT_EQ(calls, (std::vector<std::string>{"K_RIRE2000 ZVEHNORM.001", "K_ELDA2000 ELDANORM.001"}));
  EXPECT_EQ(t.prompter.messages().back().caption, "FERTIG");
  EXPECT_EQ(state.mode(), 0);
}

}  // namespace
