// The price maintenance: kind detection, the ELDANORM 2000 and 01/96 records, the DATANORM and DATPREIS
// records of versions 4 and 5, the exact article lookup of the chosen supplier, and the ends of the run.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/import/prices/price_update.h"
#include "common/norm/norm0196_format.h"
#include "tests/common/import/norm_import_fixture.h"

namespace testing_support {
namespace {

using common::StringList;
using common::norm::FixedRecord;
using common::import::PREIS;
using Rows = std::vector<std::vector<std::string>>;
namespace elda = common::norm::norm0196::eldanorm;

// Runs the price maintenance on small files written by each test and checks the stored article
// rows, the host's log and counters, and the captions shown. The fixture gives every test the same
// four articles, two of which must never change. Table-driven tests call SetUp again for each
// case, so that no case sees the prices of the one before. The later tests end a run early or
// damage its input, its table or its disk space, and check which updates remain and which closing
// line is logged.
const common::Date kToday = common::Date::fromYmd(2026, 3, 2);
// The expected rows below follow this order, and index 1 (LPRS) is read directly by the tests of
// the run's end.
const std::vector<std::string> kPriceFields{"GHN", "LPRS", "LPKZ", "PFLEGELP", "PRS", "PKZ", "PFLEGEEP",
                                            "PEH", "WAEHRUNG", "DAT", "PGR", "RGR", "RBS"};

// Column 1 of a 01/96 block.
const common::norm::norm0196::Column kKind{"Satzart", 1, 1, 'A'};

StringList eldanorm2000Header(const std::string& date = "20240115") {
  return {"V", "2000A", date, "IP", "Preise", "4012345000008 Hersteller"};
}

// The date fills columns 3 to 8 without a century: 050324 is expected to be stored as 20240305.
StringList datanorm4Header(const std::string& ddmmyy) {
  FixedRecord v;
  v.text(1, 1, "V").text(3, 6, ddmmyy).text(9, 40, "Preise Elektro-Großhandel Nord");
  v.text(124, 2, "04").text(126, 3, "EUR");
  return v.record();
}

const StringList kDatanorm5Header{"V", "050", "A", "20240115", "EUR", "Preise", "", "", ""};

// Leaving one of the two numbers empty lets a case choose whether the article is looked up by
// supplier number or by GTIN.
StringList articleBlock(const std::string& supplierNumber, const std::string& gtin = "") {
  FixedRecord a;
  a.text(1, 1, "A").text(elda::article::kGtin.first, 14, gtin);
  a.text(elda::article::kSupplierNumber.first, 15, supplierNumber);
  return a.record();
}

// Unit 2, EUR, the groups and the discount 2500 are fixed, so they recur in each expected row of a
// "B" case. An empty date makes the run fall back to the date of the file header.
StringList commercialBlock(const std::string& priceKind, const std::string& price, const std::string& date = "") {
  namespace b = elda::commercial;
  FixedRecord r;
  r.text(1, 1, "B").text(b::kPriceKind.first, 1, priceKind).text(b::kPriceUnit.first, 1, "2");
  r.text(b::kPrice.first, 8, price);
  r.text(b::kCurrency.first, 3, "EUR").text(b::kDate.first, 8, date).text(b::kPriceGroup.first, 3, "A07");
  r.text(b::kDiscountGroup.first, 4, "3LTF").text(b::kDiscount.first, 4, "2500");
  return r.record();
}

struct PriceBlock {
  std::string numberKind, number, priceKind, price;
};

StringList pricesBlock(const std::vector<PriceBlock>& blocks) {
  namespace p = elda::prices;
  FixedRecord r;
  r.text(1, 1, "P");
  for (std::size_t n = 1; n <= blocks.size(); ++n) {
    const PriceBlock& b = blocks[n - 1];
    r.text(p::kBlocks.column(n, p::kNumberKind), 1, b.numberKind).text(p::kBlocks.column(n, p::kNumber), 15, b.number);
    r.text(p::kBlocks.column(n, p::kPriceKind), 1, b.priceKind).text(p::kBlocks.column(n, p::kPriceUnit), 1, "1");
    r.text(p::kBlocks.column(n, p::kPrice), 8, b.price).text(p::kBlocks.column(n, p::kCurrency), 3, "EUR");
  }
  return r.record();
}

class PriceUpdateTest : public NormImportTest {
 protected:
  // Articles 1 and 4 are the targets. Article 2 has a number that begins with 4711, and article 3
  // has the same number under another supplier, so a lookup by prefix or without the supplier
  // would change one of them.
  void SetUp() override {
    NormImportTest::SetUp();
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& table) {
      table.add({{"GH_KZ", "GH01"}, {"GHN", "4711"}, {"EAN", "4012345000011"}, {"HSN", "HSN-1"}});
      table.add({{"GH_KZ", "GH01"}, {"GHN", "47110"}, {"LPRS", "500"}});
      table.add({{"GH_KZ", "GH02"}, {"GHN", "4711"}, {"LPRS", "600"}});
      table.add({{"GH_KZ", "GH01"}, {"GHN", "4712"}, {"EAN", "4012345000028"}, {"HSN", "HSN-2"}});
    }));
    // Article 4 gets a price date of its own, which lets the cases show that DAT keeps 20200101
    // while the list price and its date change.
    common::TableObject articles =
        common::OPEN_SERVER(t.prompter, context, context.folders.data / "ELDANORM.DBF", false);
    ASSERT_TRUE(articles && articles->goTo(4) && articles->putDate("DAT", "20200101") && articles->commit());
    // Lets go of the table before the indexes are built over it.
    articles.reset();
    ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    t.prompter.clear();
  }

  bool run(const std::string& name, const std::vector<StringList>& records,
           const common::norm::NormFileOptions& options = {}) {
    // The fixed date keeps the day on which the tests run out of the results.
    return PREIS(context, host, write(records, name, options), kToday);
  }

  // The price fields of article n (1-based) as stored.
  std::vector<std::string> article(std::size_t n) { return rows("ELDANORM.DBF", kPriceFields)[n - 1]; }
  // Articles 2 and 3, the near matches of 4711, to be compared with kUntouched after a run.
  Rows untouched() { return {article(2), article(3)}; }
};

// Exactly what SetUp stored: number and list price, with all other price fields empty.
const Rows kUntouched{{"47110", "500", "", "", "", "", "", "", "", "", "", "", ""},
                      {"4711", "600", "", "", "", "", "", "", "", "", "", "", ""}};

TEST_F(PriceUpdateTest, Eldanorm2000Records) {
  struct Case {
    std::vector<StringList> records;
    std::size_t article;
    std::vector<std::string> expected;
    long updated;
  };
  // Has both a GTIN and a supplier number, and both belong to article 1.
  const StringList identity{"I", "N", "4012345000011", "", "4711"};
  // Point and comma both work as the decimal sign: 12.34 and 12,34 are stored as 1234. Kind 1
  // fills LPRS, LPKZ and PFLEGELP, kind 4 fills PRS, PKZ and PFLEGEEP. An empty date takes the
  // header's 20240115, and a discount of 25 becomes 2500 in RBS. The record that ends before its
  // price unit changes nothing and is not counted as written.
  const Case cases[] = {
      {{identity, {"P", "1", "12.34", "EUR", "", "1"}},
       1, {"4711", "1234", "1", "20240115", "", "", "", "1", "EUR", "20240115", "", "", ""}, 1},
      {{identity, {"P", "1", "12,34", "EUR", "", "1"}},
       1, {"4711", "1234", "1", "20240115", "", "", "", "1", "EUR", "20240115", "", "", ""}, 1},
      {{identity, {"P", "1", "12,34", "EUR", "20240201", "3", "25"}},
       1, {"4711", "1234", "1", "20240201", "", "", "", "3", "EUR", "20240201", "", "", "2500"}, 1},
      {{identity, {"P", "4", "12,34", "EUR", "", "1"}},
       1, {"4711", "", "", "", "1234", "4", "20240115", "1", "EUR", "20240115", "", "", ""}, 1},
      {{identity, {"P", "1", "12,34", "EUR", ""}}, 1, {"4711", "", "", "", "", "", "", "", "", "", "", "", ""}, 0},
      // Without the supplier's number the GTIN looks the article up; its price date stays.
      {{{"I", "N", "4012345000028", "", ""}, {"P", "1", "9,99", "CHF", "", "2"}},
       4, {"4712", "999", "1", "20240115", "", "", "", "2", "CHF", "20200101", "", "", ""}, 1},
      {{{"I", "N", "", "HSN-2"}, {"P", "1", "9,99", "CHF", "", "2"}},
       4, {"4712", "999", "1", "20240115", "", "", "", "2", "CHF", "20200101", "", "", ""}, 1},
  };
  for (const Case& c : cases) {
    // Fresh tables and a reset host for each case; otherwise prices left by an earlier case would
    // show up in the expected empty fields, and written would not start anew.
    SetUp();
    std::vector<StringList> file{eldanorm2000Header()};
    file.insert(file.end(), c.records.begin(), c.records.end());
    EXPECT_TRUE(run("eldanorm.001", file));
    EXPECT_EQ(article(c.article), c.expected) << c.records[1][2];
    EXPECT_EQ(host.written, c.updated);
    EXPECT_EQ(untouched(), kUntouched);
  }
}

// The key in the message is supplier and number joined: GH01 and 4713 give GH014713. The run still
// succeeds, because a missing article is logged and does not end it.
TEST_F(PriceUpdateTest, Eldanorm2000ArticleNotFoundIsLogged) {
  EXPECT_TRUE(run("ELDANORM.002", {eldanorm2000Header(), {"I", "N", "", "", "4713"}, {"P", "1", "1", "EUR", "", "1"}}));
  EXPECT_EQ(host.log.front().text, "Der Datensatz > GH014713 < wurde nicht gefunden.");
  EXPECT_EQ(host.errors, 2);  // and the end line
}

TEST_F(PriceUpdateTest, Eldanorm0196Records) {
  struct Case {
    std::vector<StringList> records;
    std::vector<std::string> expected;
  };
  // The date starts in column 2 here, with a four-digit year: 15012024 is stored as 20240115 where
  // a block has no date of its own.
  const StringList header = [] {
    FixedRecord v;
    v.text(1, 1, "V").text(2, 8, "15012024").text(125, 4, "0196");
    return v.record();
  }();
  // Price kind 3 is stored as PKZ 4 and fills the net price fields. A zero price differs by
  // record: in a "B" it is stored as 0, in a "P" block PRS stays empty although PKZ, date, unit
  // and currency are set. In the case with three blocks, the second has kind 0, so the third with
  // 777 is not reached and only the list price 1234 is stored.
  const Case cases[] = {
      // Only the first "B" of an article counts; a "Z" between does not matter.
      {{articleBlock("4711"), commercialBlock("1", "00001234", "01022024"), commercialBlock("1", "00009999")},
       {"4711", "1234", "1", "20240201", "", "", "", "2", "EUR", "20240201", "A07", "3LTF", "2500"}},
      {{articleBlock("", "4012345000011"), {"Z"}, commercialBlock("3", "00001234")},
       {"4711", "", "", "", "1234", "4", "20240115", "2", "EUR", "20240115", "A07", "3LTF", "2500"}},
      {{articleBlock("4711"), commercialBlock("3", "00000000")},
       {"4711", "", "", "", "0", "4", "20240115", "2", "EUR", "20240115", "A07", "3LTF", "2500"}},
      // The catalogue's own number: the article import stored it without "QOR".
      {{articleBlock("QOR4711"), commercialBlock("1", "00001234", "01022024")},
       {"4711", "1234", "1", "20240201", "", "", "", "2", "EUR", "20240201", "A07", "3LTF", "2500"}},
      {{pricesBlock({{"3", "QOR4711", "1", "00001234"}})},
       {"4711", "1234", "1", "20240115", "", "", "", "1", "EUR", "20240115", "", "", ""}},
      // Price blocks: kind 0 ends the record; a kind of no number passes its block over.
      {{pricesBlock({{"3", "4711", "1", "00001234"}, {"0", "4711", "3", "00000555"}, {"3", "4711", "3", "00000777"}})},
       {"4711", "1234", "1", "20240115", "", "", "", "1", "EUR", "20240115", "", "", ""}},
      {{pricesBlock({{"9", "4711", "1", "00001234"}, {"1", "4012345000011", "3", "00000000"}})},
       {"4711", "", "", "", "", "4", "20240115", "1", "EUR", "20240115", "", "", ""}},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<StringList> file{header};
    file.insert(file.end(), c.records.begin(), c.records.end());
    EXPECT_TRUE(run("ELDANORM.096", file, {.blockLength = 130}));
    EXPECT_EQ(article(1), c.expected) << c.records[0][0];
    EXPECT_EQ(untouched(), kUntouched);
  }
}

// The file name and the version in the header together decide how a record is read. The name may
// be in lower case, and a name starting with DATA is enough for the article records, as
// DATASETS.001 shows.
TEST_F(PriceUpdateTest, DatanormAndDatpreisRecords) {
  struct Case {
    std::string name;
    StringList header, record;
    std::vector<std::string> expected;
  };
  const StringList v4 = datanorm4Header("050324");  // read as version 4 though its columns 3-5 read "050"
  // The net price is the list price less the discount: 12345 less 25 % is 9258.75, stored as 9259.
  // With price kind 2 no list price is stored, and a version 5 record then keeps 12345 as net
  // price in spite of its discount field. Units become codes: version 4 sends 0 or 2, version 5
  // sends 0 or 100, and both give PEH 1 or 3. An "A" record without a price changes nothing.
  const Case cases[] = {
      {"DATPREIS.001", v4, {"P", "A", "4711", "1", "12345", "1", "2500", "0", "0", "0", "0"},
       {"4711", "12345", "1", "20240305", "9259", "4", "", "", "", "", "", "", ""}},
      {"DATANORM.001", v4, {"P", "A", "4711", "2", "12345", "1", "2500", "0", "0", "0", "0", "4712", "1"},
       {"4711", "", "", "", "9259", "4", "20240305", "", "", "", "", "", ""}},
      {"DATPREIS.001", v4, {"P", "N", "4711", "1", "12345", "1", "2500", "0", "0", "0", "0"},
       {"4711", "", "", "", "", "", "", "", "", "", "", "", ""}},
      {"datanorm.001", v4, {"A", "N", "4711", "00", "Text", "", "1", "2", "ST", "12345", "R1"},
       {"4711", "12345", "1", "20240305", "", "", "", "3", "", "", "", "", ""}},
      {"DATASETS.001", v4, {"A", "N", "4711", "00", "Text", "", "2", "0", "ST", "12345"},
       {"4711", "", "", "", "12345", "4", "20240305", "1", "", "", "", "", ""}},
      {"DATANORM.001", v4, {"A", "N", "4711", "00", "Text", "", "2", "0", "ST"},
       {"4711", "", "", "", "", "", "", "", "", "", "", "", ""}},
      {"DATANORM.001", kDatanorm5Header, {"A", "N", "4711", "Text", "", "ST", "1", "100", "12345"},
       {"4711", "12345", "1", "20240115", "", "", "", "3", "", "", "", "", ""}},
      {"DATANORM.001", kDatanorm5Header, {"A", "N", "4711", "Text", "", "ST", "1", "0", "12345"},
       {"4711", "12345", "1", "20240115", "", "", "", "1", "", "", "", "", ""}},
      {"DATPREIS.001", kDatanorm5Header, {"P", "4711", "1", "", "12345", "", "1", "2500"},
       {"4711", "12345", "1", "20240115", "9259", "4", "", "", "", "", "", "", ""}},
      {"DATPREIS.001", kDatanorm5Header, {"P", "4711", "1", "", "12345", "", "1"},
       {"4711", "12345", "1", "20240115", "", "", "", "", "", "", "", "", ""}},
      {"DATPREIS.001", kDatanorm5Header, {"P", "4711", "2", "", "12345", "", "1", "2500"},
       {"4711", "", "", "", "12345", "4", "20240115", "", "", "", "", "", ""}},
      // Another file name gives no kind.
      {"PREISE.001", kDatanorm5Header, {"P", "4711", "1", "", "12345"},
       {"4711", "", "", "", "", "", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SetUp();
    // Cases that change nothing also return true: a record passed over, or a file of no known
    // kind, is no failure of the run.
    EXPECT_TRUE(run(c.name, {c.header, c.record}));
    EXPECT_EQ(article(1), c.expected) << c.name << " " << c.record[1] << c.record[2] << c.record[3];
    EXPECT_EQ(untouched(), kUntouched);
    EXPECT_EQ(host.errors, 1);  // the end line only
  }
}

// The "A" number contains 4711 but must match as a whole, so article 1 stays as it is. The "P"
// record for 4713 finds nothing either, but leaves no line in the log.
TEST_F(PriceUpdateTest, OnlyArticleRecordsLogArticlesNotFound) {
  EXPECT_TRUE(run("DATANORM.001", {datanorm4Header("150124"),
                                   {"A", "N", "ABC 4711", "00", "Text", "", "1", "0", "ST", "100"},
                                   {"P", "A", "4713", "1", "100", "0", "0", "0", "0", "0", "0"}}));
  // One line for the "A" record and one for the end of the run.
  ASSERT_EQ(host.log.size(), 2u);
  EXPECT_EQ(host.log[0].text, "Der Datensatz > GH01ABC 4711 < wurde nicht gefunden.");
  EXPECT_EQ(host.written, 0);
}

// Goes through the ends one after another. The second run uses the tables of the first, which
// stored nothing; SetUp before the cut file clears the 12345 of the second, so that the empty
// price proves the cut record was dropped.
TEST_F(PriceUpdateTest, EndsOfTheRun) {
  const StringList header = datanorm4Header("150124");
  const StringList price{"P", "A", "4711", "1", "12345", "0", "0", "0", "0", "0", "0"};
  // No header: nothing is read as a price.
  EXPECT_TRUE(run("DATPREIS.001", {price}));
  EXPECT_EQ(article(1)[1], "");
  EXPECT_EQ(captions(), (std::vector<std::string>{"Einlesen"}));
  // The last record followed by CR LF and no end mark: the end of the data, as with the mark.
  t.prompter.clear();
  // The log and the running flag must come from the next run alone.
  host.reset();
  EXPECT_TRUE(run("DATPREIS.001", {header, price}, {.endMark = false}));
  EXPECT_EQ(article(1)[1], "12345");
  EXPECT_EQ(captions(), (std::vector<std::string>{"Einlesen"}));
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei DATPREIS.001\r\nwurde durch das Datei-Ende beendet.");
  EXPECT_FALSE(host.running);
  // A last record cut before its CR LF is not taken: a file error.
  SetUp();
  host.reset();
  const std::string whole = common::norm::normFileBytes({header, price}, {.endMark = false});
  // Three bytes are cut: CR, LF and the last byte of the price record before them.
  std::ofstream(t.dir / "DATPREIS.004", std::ios::binary) << whole.substr(0, whole.size() - 3);
  EXPECT_FALSE(PREIS(context, host, t.dir / "DATPREIS.004", kToday));
  EXPECT_EQ(article(1)[1], "");
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei DATPREIS.004\r\nwurde durch einen Dateifehler abgebrochen.");
  // An empty line in the middle is passed over.
  const std::filesystem::path file = t.dir / "DATPREIS.002";
  const StringList later{"P", "A", "4712", "1", "777", "0", "0", "0", "0", "0", "0"};
  // The first part is written without an end mark, since a mark there would end the data before
  // the later price. The temporary stream closes at the end of the statement, so the file is
  // complete when the run opens it.
  std::ofstream(file, std::ios::binary) << common::norm::normFileBytes({header}, {.endMark = false}) << "\r\n"
                                        << common::norm::normFileBytes({later});
  EXPECT_TRUE(PREIS(context, host, file, kToday));
  EXPECT_EQ(article(4)[1], "777");
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei DATPREIS.002\r\nwurde durch das Datei-Ende beendet.");
  // An empty file.
  std::ofstream(t.dir / "DATPREIS.003", std::ios::binary);
  // A file of no bytes counts as read to its end, not as a file error.
  EXPECT_TRUE(PREIS(context, host, t.dir / "DATPREIS.003", kToday));
  // No article table.
  std::filesystem::remove(context.folders.data / "ELDANORM.DBF");
  // The same file was read successfully above, so the failure comes from the missing table. The
  // host must be stopped after this early end too.
  EXPECT_FALSE(PREIS(context, host, file, kToday));
  EXPECT_FALSE(host.running);
}

TEST_F(PriceUpdateTest, AFailedFinalWriteEndsWithAFileError) {
  // Must come before the run: it only sets the host's stopped callback, which puts the limit in
  // place when the run closes its tables.
  diskFullAtTheEnd();
  EXPECT_FALSE(run("DATPREIS.001", {datanorm4Header("150124"), {"P", "A", "4711", "1", "12345", "0", "0", "0", "0", "0", "0"}}));
  // Lifts the limit before the table is opened again for the checks.
  fullDisk.reset();
  // The changed record went through the mapped file, which the size limit does not stop; the table's closing
  // writes after it fail, and the run says so.
  EXPECT_EQ(article(1)[1], "12345");
  EXPECT_EQ(captions(), (std::vector<std::string>{"Einlesen"}));
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei DATPREIS.001\r\nwurde durch einen Dateifehler abgebrochen.");
}

// A file of a header, a price of 4711, 300 KB of other records (more than the reader's buffer) and a price of
// 4712; the host's event round 2 (at the latest at line 10) does what is given.
class PriceRunBreakTest : public PriceUpdateTest {
 protected:
  // The break falls between the two prices: 4711 is stored by then, 4712 still lies ahead. The
  // filler is larger than the reader's buffer, so the run has to read from the file again after
  // the break, which the read error test relies on.
  bool breakRun(const std::function<void(const std::filesystem::path&)>& action) {
    const StringList price{"P", "A", "4711", "1", "100", "0", "0", "0", "0", "0", "0"};
    std::vector<StringList> records{datanorm4Header("150124"), price};
    for (int i = 0; i < 3000; ++i) records.push_back({"K", std::string(100, 'x')});
    records.push_back(price);
    // Field 2 is the article number; the rest of the price record is reused.
    records.back()[2] = "4712";
    const std::filesystem::path file = write(records, "DATPREIS.001");
    host.cancelAtRound = 2;
    // The callback refers to action and file, which live only until breakRun returns, so it must
    // not be called after this run.
    host.cancel = [&] { action(file); };
    return PREIS(context, host, file, kToday);
  }
};

TEST_F(PriceRunBreakTest, AbortKeepsTheUpdatesSoFar) {
  // The answer has to be waiting before the run starts, because the question comes up in the
  // middle of it.
  t.prompter.answer(true);
  EXPECT_FALSE(breakRun([&](const std::filesystem::path&) { context.cancel = true; }));
  // Stopping takes nothing back: the price stored before the break remains, and the one after it
  // is never read.
  EXPECT_EQ(article(1)[1], "100");
  EXPECT_EQ(article(4)[1], "");
  EXPECT_EQ(t.prompter.messages().back().caption, "Abbruch !");
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei DATPREIS.001\r\nwurde manuell abgebrochen");
}

TEST_F(PriceRunBreakTest, ReadErrorEndsWithAFileError) {
  // The open file's descriptor is made a folder's: the next read fails.
  EXPECT_FALSE(breakRun([&](const std::filesystem::path& file) {
    // The links under /proc/self/fd give the resolved path, so the file's path is resolved as well
    // before the two are compared.
    const auto wanted = std::filesystem::canonical(file);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      // With the error code, a link that cannot be read gives an empty path and is passed over
      // instead of throwing.
      if (std::filesystem::read_symlink(entry.path(), error) != wanted) continue;
      const int folder = open(t.dir.path().c_str(), O_RDONLY | O_DIRECTORY);
      // dup2 puts the folder under the descriptor number the reader already holds. The reader goes
      // on using that number, and read on a directory fails with an error rather than reporting
      // the end of the file.
      dup2(folder, std::stoi(entry.path().filename().string()));
      // The copy made by dup2 stays open, so the extra descriptor can go.
      close(folder);
    }
  }));
  EXPECT_EQ(article(1)[1], "100");
  EXPECT_EQ(article(4)[1], "");
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei DATPREIS.001\r\nwurde durch einen Dateifehler abgebrochen.");
  EXPECT_EQ(t.prompter.messages().back().caption, "Einlesen");
}

// Touching a mapped page beyond the new end of a file raises SIGBUS. The run has to end with a
// logged file error instead of taking the process down. Prices are not checked afterwards, as the
// table has no records left to read.
TEST_F(PriceRunBreakTest, ATableCutByAnotherProgramEndsWithAFileError) {
  // Another program empties ELDANORM.DBF during the run, as a truncate or a copy over it does.
  const std::filesystem::path articles = context.folders.data / "ELDANORM.DBF";
  EXPECT_FALSE(breakRun([&](const std::filesystem::path&) {
    const pid_t child = fork();
    // _exit leaves the child at once, without running the destructors, exit handlers or stream
    // flushes it inherited from the test process. Its exit code tells the parent whether the
    // truncation worked.
    if (child == 0) _exit(::truncate(articles.c_str(), 0) == 0 ? 0 : 1);
    int status = 0;
    // Waiting makes sure the table is already empty when the run goes on. A failed ASSERT leaves
    // only this lambda, not the test.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }));
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei DATPREIS.001\r\nwurde durch einen Dateifehler abgebrochen.");
  EXPECT_EQ(t.prompter.messages().back().caption, "Einlesen");
}

}  // namespace
}  // namespace testing_support
