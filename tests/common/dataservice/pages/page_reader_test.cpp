/*
 * Checks JSON2ARRAYS_3, which reads a downloaded page, cuts its results into objects, passes them
 * with their status flags to the writers of the page's table and stores the counts in ZUGRIFF.DBF.
 * The fixture puts a recorder in place of the QOR writer, so a test sees rows and flags in the
 * order of the calls, and onWrite lets it step in during a read. Most pages come from pageText(),
 * whose total is set apart from the number of objects, because the reader goes by both. Two
 * further tests cover the date taken from the page file and the choice of writers.
 */
#include "common/dataservice/pages/page_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "tests/common/dataservice/page_builder.h"
#include "tests/common/dataservice/service_fixture.h"
#include "common/catalog/dat_create.h"
#include "tests/support/command_output.h"
#include "tests/support/file_size_limit.h"

namespace {

using namespace common::dataservice;
using dataservice_test::article;
using dataservice_test::articles;
using dataservice_test::Members;
using dataservice_test::pageText;
using dataservice_test::ServiceTest;
namespace fs = std::filesystem;

// This order fixes the text counters() returns, such as 2|1|1||15.01.2024 11:00:00. Tests that
// compare just its beginning rely on the three counts coming first.
const std::vector<std::string> kCounters = {"NEU", "UPD", "DEL", "TOTAL", "TDATE"};

// Sets a file's last-write time to a UTC date and time.
void setWritten(const fs::path& file, int year, unsigned month, unsigned day, int hour) {
  using namespace std::chrono;
  const sys_seconds time = sys_days(std::chrono::year(year) / month / day) + hours(hour);
  // The file clock may count from another epoch than the system clock, so the time is converted
  // and not copied.
  fs::last_write_time(file, fs::file_time_type::clock::from_sys(time));
}

// One writer call: the object's rows as "key=value" and its flags.
struct Written {
  std::vector<std::string> rows;
  ObjectStatus status;
};

class PageReader : public ServiceTest {
 protected:
  PageReader() {
    createAccessTable({2});
    // Rows count from 1 and the list from 0: row 2 is files[1]. It is also record 2 of
    // ZUGRIFF.DBF, which counters() reads at index 1.
    lists.files.resize(9);
    lists.files[1].tpDatei = "QOR";
    options.row = 2;  // service_item_description: the QOR writer
    // A fixed winter day, because the stored file date depends on today's date as well as on the
    // file's.
    options.today = common::Date::fromYmd(2024, 1, 20);
    options.pumpInterval = std::chrono::milliseconds(0);
    writers.DBSCHREIBQOR = [this](const ObjectArray& object, const ObjectStatus& status) {
      Written call{{}, status};
      for (const ObjectRow& row : object) call.rows.push_back(row.key + "=" + row.value);
      written.push_back(call);
      // Called after the object is recorded, so written.size() already includes the current one.
      // The tests that act at the first or second object count on that.
      if (onWrite) onWrite();
    };
    context.folders.download = dir / "download/";
    fs::create_directories(context.folders.download);
  }

  fs::path page(const std::string& text, const char* name = "service_item_description_json.txt") {
    const fs::path file = context.folders.download / name;
    // Binary mode keeps the CR LF as given. The stream closes with the statement, so the page is
    // complete before it is read, and a second call with the same name replaces the first page.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  PageReadResult read(const fs::path& file) {
    return JSON2ARRAYS_3(prompter, context, lists, file, options, writers);
  }

  std::string counters() { return rows("ZUGRIFF.DBF", kCounters).at(1); }

  ConverterLists lists;
  PageReadOptions options;
  PageWriters writers;
  std::vector<Written> written;
  // Empty unless a test sets it.
  std::function<void()> onWrite;
};

TEST_F(PageReader, TheBuiltPagesAreJson) {
  std::vector<Members> objects = articles(3);
  // A number in front adds a value without quotes to the mix.
  objects[1].insert(objects[1].begin(), {"price", "12.5"});
  const fs::path file = page(pageText(3, objects));
  // Python's json module parses the page independently of the reader under test, and raises an
  // error if pageText() produces malformed text.
  testing_support::commandOutput("/usr/bin/python3 -c \"import json,sys; json.load(open(sys.argv[1], "
                                 "encoding='utf-8'))\" " + file.string());
}

TEST_F(PageReader, ObjectsUpToTotalPlusOneAreConvertedAndCounted) {
  std::vector<Members> objects = articles(5);
  objects[1] = article(2, "changed");
  objects[2] = article(3, "deleted");
  objects[3] = article(4, "inactive");
  const fs::path file = page(pageText(3, objects));
  // 10:00 UTC on a January day is stored in TDATE as 11:00.
  setWritten(file, 2024, 1, 15, 10);

  const PageReadResult result = read(file);
  EXPECT_TRUE(result.read);
  EXPECT_EQ(result.total, 3);
  // With a total of 3, the fifth object is not converted. Of the four that are, "active" and
  // "inactive" count as NEU, "changed" as UPD and "deleted" as DEL, hence 2, 1 and 1.
  ASSERT_EQ(written.size(), 4u);
  EXPECT_EQ(written[0].rows, (std::vector<std::string>{"\"id\"=1", "\"name\"=Artikel 1", "\"status\"=active"}));
  EXPECT_EQ(written[0].status, (ObjectStatus{true, false, false}));
  EXPECT_EQ(written[1].status, (ObjectStatus{false, true, false}));
  EXPECT_EQ(written[2].status, (ObjectStatus{false, false, true}));
  EXPECT_EQ(written[3].status, (ObjectStatus{true, false, false}));  // "inactive" holds "active"
  // TOTAL is the record count of the page's table afterwards (READLASTREC): none here.
  EXPECT_EQ(counters(), "2|1|1||15.01.2024 11:00:00");
  EXPECT_FALSE(result.rows.empty());
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(PageReader, TheLastObjectRunsToTheEndAndAnObjectWithoutStatusMergesWithTheNext) {
  std::vector<Members> objects = articles(3);
  objects[0].pop_back();  // no "status"
  read(page(pageText(3, objects)));
  // Objects are told apart by their "status" member. Without it the first object runs into the
  // second: both arrive in one call with five rows and count once, so three objects give a NEU of
  // 2.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].rows, (std::vector<std::string>{"\"id\"=1", "\"name\"=Artikel 1", "\"id\"=2",
                                                       "\"name\"=Artikel 2", "\"status\"=active"}));
  // The last object takes "]" and "}" into its text; they add no rows.
  EXPECT_EQ(written[1].rows, (std::vector<std::string>{"\"id\"=3", "\"name\"=Artikel 3", "\"status\"=active"}));
  EXPECT_EQ(counters().substr(0, 6), "2|0|0|");
}

TEST_F(PageReader, APageThatEndsBeforeItsTotalIsCutShort) {
  const std::string whole = pageText(3, articles(3));
  struct Case {
    const char* what;
    std::string text;
    long long objects;
  };
  // In the second case the number of objects equals the total, yet the page counts as cut short
  // because the third object breaks off before its "status". The number alone does not decide.
  const std::vector<Case> cases{
      {"fewer objects", pageText(300, articles(180)), 180},
      {"inside the last object", whole.substr(0, whole.rfind("\"status\"")), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompter.clear();
    const fs::path file = page(c.text);
    const PageReadResult result = read(file);
    EXPECT_TRUE(result.cutShort);
    EXPECT_EQ(result.objects, c.objects);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
    EXPECT_EQ(prompter.messages()[0].text, "Die Datei " + file.string() + "\r\nendet nach " +
                                               std::to_string(c.objects) + " von " + std::to_string(result.total) +
                                               " Objekten.\r\nDie Konvertierung ist unvollständig.");
  }
  prompter.clear();
  EXPECT_FALSE(read(page(whole)).cutShort);
  EXPECT_FALSE(read(page(pageText(2, articles(3)))).cutShort) << "more than the total is not short";
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(PageReader, TheRowPassDecodesValuesAndTakesTheStatus) {
  // The second object's first line: 7001 bytes with its indent, the last one "Z", read as two lines.
  const std::string longValue(7001 - 6 - std::string("\"long\": ").size() - 1, 'a');
  std::string text = pageText(3, {{{"text", "\"Zeile 1\\nZeile 2 &amp; mehr\""},
                                   {"null", "null"},
                                   {"twice", "null,null"},
                                   {"status", "\"active\""},
                                   {"after", "\"x\""}},
                                  {{"long", longValue + "Z"}, {"status", "\"active\""}},
                                  {{"spaced", "\"a\\nb\""}, {"status", "\"active\""}}});
  // Takes away the comma after the Z; with it the line would have 7002 bytes and the Z would not
  // be the last.
  text.replace(text.find(longValue + "Z,"), longValue.size() + 2, longValue + "Z");
  // The last object's members written with a blank before the colon.
  for (const std::string key : {"\"spaced\":", "\"status\":"}) {
    // rfind meets the last occurrence, so only the third object gets the blank before its colons.
    text.replace(text.rfind(key), key.size(), key.substr(0, key.size() - 1) + " :");
  }

  read(page(text));
  ASSERT_EQ(written.size(), 3u);
  // An escaped line break becomes CR LF and the entity becomes "&". A single null stays as text,
  // while "null,null" becomes empty.
  EXPECT_EQ(written[0].rows, (std::vector<std::string>{"\"text\"=Zeile 1\r\nZeile 2 & mehr", "\"null\"=null",
                                                       "\"twice\"=", "\"status\"=active", "\"after\"=x"}));
  // A member after "status" clears the flags; the status is still counted.
  EXPECT_EQ(written[0].status, ObjectStatus{});
  // The Z is read as a line of its own. It has no colon and so gives no row, and the value ends
  // before it.
  EXPECT_EQ(written[1].rows, (std::vector<std::string>{"\"long\"=" + longValue, "\"status\"=active"}));
  EXPECT_EQ(written[1].status, (ObjectStatus{true, false, false}));
  // With a blank before the colon the \n stays undecoded, and the status is neither flagged nor
  // counted. NEU therefore ends at 2, from the first two objects.
  EXPECT_EQ(written[2].rows, (std::vector<std::string>{"\"spaced\"=a\\nb", "\"status\"=active"}));
  EXPECT_EQ(written[2].status, ObjectStatus{});
  EXPECT_EQ(counters().substr(0, 6), "2|0|0|");
}

TEST_F(PageReader, ProgressMovesEveryTenObjectsAndAtTheLast) {
  read(page(pageText(25, articles(25))));
  EXPECT_EQ(progress.total(), 100);
  // Positions are percentages of the 25 objects: 10 give 40, 20 give 80, and the last gives 100.
  EXPECT_EQ(progress.positions(), (std::vector<long>{40, 80, 100}));
  ASSERT_EQ(progress.texts().size(), 26u);  // the start's text, then the count after every object
  EXPECT_EQ(progress.texts()[1], "1");
  EXPECT_EQ(progress.texts()[25], "25");
  EXPECT_TRUE(progress.finished());
}

TEST_F(PageReader, ACancelStoresTheCountsSoFar) {
  // While a line is read: the object being read is dropped.
  onWrite = [this] {
    // The flag is set while the second object is written, so the third is the one that is dropped,
    // and the counts stay at 2.
    if (written.size() == 2) context.cancel = true;
  };
  EXPECT_TRUE(read(page(pageText(5, articles(5)))).read);
  EXPECT_EQ(written.size(), 2u);
  EXPECT_EQ(counters().substr(0, 6), "2|0|0|");

  // In the row pass: the object still reaches its writers, without its status.
  written.clear();
  onWrite = {};
  // With a total of 10, the bar reaches 100 at the tenth object. That object is still written but
  // without flags, and the count stops at 9. The cancel flag set earlier in this test is not reset
  // here and does not hold up the new read.
  progress.cancelAt(100);
  EXPECT_TRUE(read(page(pageText(10, articles(12)))).read);
  ASSERT_EQ(written.size(), 10u);
  EXPECT_EQ(written[9].status, ObjectStatus{});
  EXPECT_EQ(counters().substr(0, 7), "9|0|0||");
}

TEST_F(PageReader, HeaderOnlyTakesTheFirstObjectsKeysAndWritesNothing) {
  // A count no read of this page would give, so finding it afterwards shows that the header run
  // left ZUGRIFF.DBF alone.
  put("ZUGRIFF.DBF", 2, {{"NEU", "99"}});
  bool enabled = false;
  options.headerOnly = true;
  options.enableControls = [&] { enabled = true; };
  const PageReadResult result = read(page(pageText(3, articles(3))));
  EXPECT_TRUE(result.read);
  EXPECT_TRUE(enabled);
  // The keys keep their quotes, and "data" has as many entries as the first object has members.
  EXPECT_EQ(result.header, (common::StringList{"\"id\"", "\"name\"", "\"status\""}));
  EXPECT_EQ(result.data.size(), 3u);
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(counters().substr(0, 3), "99|");
}

TEST_F(PageReader, PagesThatGiveNothingAreRefused) {
  struct Case {
    std::string text;
    const char* box;
  };
  // Without a box text the refusal is silent: a total of 0 is refused although objects follow. A
  // page without the pagination header is told, and an empty file gives the same box.
  const Case cases[] = {
      {pageText(0, articles(2)), nullptr},
      {"{\r\n  \"results\": [\r\n  ]\r\n}\r\n", "\"limit\" wurde nicht im Info-Header gefunden."},
      {"", "\"limit\" wurde nicht im Info-Header gefunden."},
  };
  for (const Case& c : cases) {
    prompter.clear();
    EXPECT_FALSE(read(page(c.text)).read) << c.text;
    EXPECT_EQ(prompter.messages().size(), c.box ? 1u : 0u) << c.text;
    if (c.box) EXPECT_EQ(prompter.messages()[0].text, c.box);
  }
  prompter.clear();
  // Unlike an empty page, a missing file is refused without a box.
  EXPECT_FALSE(read(context.folders.download / "missing_json.txt").read);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_TRUE(written.empty());
}

TEST_F(PageReader, FreshTablesClearTheFilesCountsAtTheFirstObject) {
  // Old counts that must be gone before the first writer runs; otherwise they would still show in
  // the snapshot taken there.
  put("ZUGRIFF.DBF", 2, {{"NEU", "99"}, {"TOTAL", "7"}});
  options.freshTables = true;
  std::vector<std::string> atFirstWrite;
  onWrite = [&] {
    // The snapshot is taken inside the first writer call, when the fields are blank. The new
    // counts appear in the table later, by the end of the read.
    if (written.size() == 1) atFirstWrite.push_back(counters());
  };
  read(page(pageText(2, articles(2))));
  EXPECT_EQ(atFirstWrite, (std::vector<std::string>{"||||"}));
  EXPECT_EQ(counters().substr(0, 6), "2|0|0|");
}

TEST_F(PageReader, ThePagesTablesAreCommittedAndAFailedCommitIsTold) {
  const fs::path qor = data() / "QOR.DBF";
  ASSERT_TRUE(common::catalog::DAT_CREATE(prompter, context, settings, data() / "QOR", false));
  context.tables.H_Server = catalog_test::openTable(qor, true);
  ASSERT_TRUE(context.tables.H_Server);
  // Stands in for a real writer: one record per object gives the reader something to commit. The
  // assertion leaves only the lambda, not the test.
  onWrite = [this] { ASSERT_TRUE(context.tables.H_Server->appendBlank()); };
  EXPECT_TRUE(read(page(pageText(2, articles(2)))).read);
  EXPECT_EQ(counters().substr(0, 8), "2|0|0|2|");  // TOTAL: the records of the open QOR.DBF
  // The file size after the first commit. This local hides the fixture's recorder of the same name
  // for the rest of the test.
  const std::size_t written = fs::file_size(qor);
  // Released before the next open, since assigning directly would open the file again while the
  // old handle was still held.
  context.tables.H_Server.reset();
  context.tables.H_Server = catalog_test::openTable(qor, true);  // reopened: the records are on disk
  ASSERT_TRUE(context.tables.H_Server);
  EXPECT_EQ(context.tables.H_Server->recordCount(), 2u);

  prompter.clear();
  {
    // At this size the two records already there fit and two more do not, so the second read
    // returns false.
    const testing_support::FileSizeLimit full(written);
    EXPECT_FALSE(read(page(pageText(2, articles(2)))).read);
  }
  ASSERT_FALSE(prompter.messages().empty());
  EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
  EXPECT_NE(prompter.messages()[0].text.find("konnte nicht geschrieben werden"), std::string::npos);
  context.tables.H_Server.reset();
}

TEST_F(PageReader, TheFileDateKeepsTheSummerTimeArithmetic) {
  struct Case {
    unsigned month;
    common::Date today;
    const char* text;
  };
  // The file time is 10:00 UTC in all four cases. One hour is added, except for a July file looked
  // at in December, which stays at 10:00. A January file gets its hour whatever today's date is.
  const Case cases[] = {
      {1, common::Date::fromYmd(2024, 12, 1), "15.01.2024 11:00:00"},
      {7, common::Date::fromYmd(2024, 12, 1), "15.07.2024 10:00:00"},
      {7, common::Date::fromYmd(2024, 6, 1), "15.07.2024 11:00:00"},
      {1, common::Date::fromYmd(2024, 6, 1), "15.01.2024 11:00:00"},
  };
  // The content does not matter here, as the test concerns the write time.
  const fs::path file = page("x");
  for (const Case& c : cases) {
    setWritten(file, 2024, c.month, 15, 10);
    EXPECT_EQ(pageFileDate(prompter, file, c.today), c.text) << c.month;
  }
}

TEST(PageWriters, EachKindHasItsWritersInOrder) {
  std::string calls;
  PageWriters writers;
  auto record = [&](const char* name) {
    // The name is captured by value, because the writer is called after record() has returned. The
    // shared string outlives the writers' use and collects the names in call order.
    return [&calls, name](const ObjectArray&, const ObjectStatus&) { calls += std::string(name) + " "; };
  };
  writers.DBSCHREIBELDANORM = record("ELDANORM");
  writers.DBSCHREIBBAUZEIT = record("BAUZEIT");
  writers.DBSCHREIBREFERENZ = record("REFERENZ");
  writers.DBSCHREIBZDATEN = record("ZDATEN");
  writers.DBSCHREIBELDANORM_PLUS = record("ELDANORM_PLUS");
  struct Case {
    std::size_t kind;
    bool metaStamm;
    const char* calls;
  };
  // For kind 6 the metaStamm flag drops the REFERENZ writer, while kind 9 keeps it with the same
  // flag. Kinds 2 and 10 give nothing to call with the writers set here.
  const Case cases[] = {{6, false, "ELDANORM BAUZEIT REFERENZ "}, {6, true, "ELDANORM BAUZEIT "},
                        {7, false, "ZDATEN ELDANORM_PLUS "},      {9, true, "REFERENZ "},
                        {2, false, ""},                           {10, false, ""}};
  for (const Case& c : cases) {
    calls.clear();
    for (const ObjectWriter* writer : writersOf(writers, c.kind, c.metaStamm)) (*writer)({}, {});
    EXPECT_EQ(calls, c.calls) << c.kind;
  }
}

}  // namespace
