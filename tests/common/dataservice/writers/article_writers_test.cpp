/*
 * Drives the article writers against real tables on disk and reads the records back. In the
 * fixture, open() maps object members to fields of ELDANORM and sets the options, article() builds
 * an object, write() takes it with a status, and articles() lists what the table then holds.
 * ArticleWriter adds, fills or deletes articles and codes their values, while
 * ArticleCompletionWriter fills articles already there. Records a test needs beforehand must be
 * seeded before open(), which opens the tables.
 */
#include "common/dataservice/writers/article_writers.h"

#include <gtest/gtest.h>

#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "tests/common/dataservice/writer_fixture.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/file_text.h"

namespace dataservice_test {
namespace {

using common::dataservice::ObjectRow;

// 1.005 has no exact binary form and lies slightly below that value, yet it must give 101 cents.
// Text without a number gives 0.
TEST(PriceInCents, RoundsToWholeCents) {
  const std::pair<std::string, std::string> cases[] = {
      {"12.34", "1234"}, {"0", "0"}, {"12.345", "1235"}, {"1.005", "101"}, {"teuer", "0"}, {"", "0"}};
  for (const auto& [price, cents] : cases) EXPECT_EQ(common::dataservice::priceInCents(price), cents) << price;
  // Taken from the digits, the cents are those of the price read as a number and rounded twice.
  const std::string texts[] = {"-0.001", "0.005", "-0.005", "12,345", "+1.5",       " 7",   "1.2.3",
                               "2.675",  "-2.675", "0.0049", "99.995", "1234567890.125", "12kg", "-",
                               "999999999999999.5", "1234567890123456.78", "0000000000000012.5"};
  for (const std::string& text : texts) {
    // The expected value goes the long way: the text is read as a number, rounded to two places,
    // multiplied by 100 and rounded again. Commas, second points and trailing units must not make
    // the two ways differ.
    EXPECT_EQ(common::dataservice::priceInCents(text),
              common::numberText(common::round(common::round(common::val(text), 2) * 100, 0), 0))
        << text;
  }
}

// A nested list has an empty value, carries its members in the third place and sets the first
// flag, which the plain rows of objectOf leave false.
ObjectRow listOf(const std::string& key, const std::vector<std::pair<std::string, std::string>>& members) {
  return {"\"" + key + "\"", "", objectOf(members), true, false};
}

class ArticleWriterTest : public WriterTest {
 protected:
  void open() {
    openTables({mapRow("ELDANORM", "number", "GHN", "1"), mapRow("ELDANORM", "price", "PRS"),
                mapRow("ELDANORM", "list_price", "LPRS"), mapRow("ELDANORM", "price_unit", "PEH"),
                mapRow("ELDANORM", "unit", "MGE"), mapRow("ELDANORM", "ean", "EAN"),
                mapRow("ELDANORM", "name", "BZ1"), mapRow("ELDANORM", "date", "DAT")});
    writer.options.supplierCode = "DXL";
    writer.downloadFolder = dir / "Download";
    fs::create_directories(writer.downloadFolder);
    // Keeps each counter display as "field:text", so "142:1" is the first article counted.
    writer.counters.show = [this](int field, const std::string& text) {
      shown.push_back(std::to_string(field) + ":" + text);
    };
  }

  static ObjectArray article(const std::string& number, const std::string& price = "12.34",
                             const std::string& unit = "100", const std::string& ean = "0000000000000",
                             const std::string& date = "2024-01-01") {
    return objectOf({{"number", number},
                     {"price", price},
                     {"list_price", "0"},
                     {"price_unit", unit},
                     {"unit", "STCK"},
                     {"ean", ean},
                     {"name", "Kabel"},
                     {"date", date},
                     {"status", "active"}});
  }

  std::vector<std::string> articles(const std::vector<std::string>& fields) {
    return rowsOf(writer.tables.articles, fields);
  }

  std::vector<std::string> shown;
};

// Price unit 100 is stored as 3, while 0 and an empty one give 1. METAREFNR takes the check-digit
// number: 81234561 for 123456, the first eight characters of 8123456789014 for the
// eleven-character number, and nothing for 1234. An EAN of zeros is stored empty.
TEST_F(ArticleWriterTest, ANewArticleGetsItsFixedValuesAndCodedFields) {
  open();
  common::dataservice::ArticleWriter write(writer);
  EXPECT_TRUE(write.write(article("123456"), kActive));
  EXPECT_TRUE(write.write(article("12345678901", "12.345", "0", "4001234567890"), kActive));
  EXPECT_TRUE(write.write(article("1234", "0", ""), kActive));
  // The three-character code set in open() has been padded to four.
  EXPECT_EQ(writer.options.supplierCode, "DXL ");
  EXPECT_EQ(articles({"GH_KZ", "GHN", "KATALOG", "VMG", "PKZ", "LPKZ", "WAEHRUNG", "METAREFNR", "PRS", "LPRS",
                      "PEH", "MGE", "EAN", "BZ1", "DAT"}),
            (std::vector<std::string>{
                "DXL|123456|01|1|4|1|EUR|81234561|1234|0|3|01||Kabel|20240101",
                "DXL|12345678901|01|1|4|1|EUR|81234567|1235|0|1|01|4001234567890|Kabel|20240101",
                "DXL|1234|01|1|4|1|EUR||0|0|1|01||Kabel|20240101"}));
  EXPECT_EQ(writer.counters.articles, 3);
  EXPECT_EQ(shown, (std::vector<std::string>{"142:1", "142:2", "142:3"}));
  // The tables are open exclusively, so they are closed before a second reader takes the file.
  closeTables();
  dbf_test::expectSameAsDbfread(file("ELDANORM.DBF"));
}

// The second write replaces 1234 cents by 2000 in the same record. Deleting the unknown 654321
// succeeds without adding a record, and the counter stays at the one article appended.
TEST_F(ArticleWriterTest, AnArticleFoundIsFilledOrDeletedAndNotCounted) {
  open();
  common::dataservice::ArticleWriter write(writer);
  EXPECT_TRUE(write.write(article("123456"), kActive));
  EXPECT_TRUE(write.write(article("123456", "20"), kActive));
  EXPECT_TRUE(write.write(article("654321"), kDeleted));
  EXPECT_EQ(articles({"GHN", "PRS"}), (std::vector<std::string>{"123456|2000"}));
  EXPECT_TRUE(write.write(article("123456"), kDeleted));
  EXPECT_EQ(articles({"GHN", "PRS"}), (std::vector<std::string>{"*123456|2000"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"142:1"}));
  EXPECT_FALSE(fs::exists(writer.downloadFolder / "DoppelArtikel.txt"));
}

// The url entry is followed by an image entry, and its source A is the one stored. A list of just
// one type and source pair leaves URL empty.
TEST_F(ArticleWriterTest, TakesTheLongTextAndTheUrlOfTheMediaList) {
  open();
  common::dataservice::ArticleWriter write(writer);
  ObjectArray object = article("123456");
  object.push_back({"\"description_long\"", "Ein langer Text", {}, false, false});
  object.push_back(listOf("mime_info", {{"mime_type", "url"}, {"mime_source", "A"}, {"mime_type", "image"},
                                        {"mime_source", "B"}}));
  EXPECT_TRUE(write.write(object, kActive));
  ObjectArray shortList = article("654321");
  shortList.push_back(listOf("mime_info", {{"mime_type", "url"}, {"mime_source", "C"}}));
  EXPECT_TRUE(write.write(shortList, kActive));
  EXPECT_EQ(articles({"GHN", "INFOLANG", "URL"}), (std::vector<std::string>{"123456|Ein langer Text|A", "654321||"}));
}

// The first write appends and logs nothing. Both later ones find the article and log it, the
// deletion with its own ending, and the record is still marked deleted.
TEST_F(ArticleWriterTest, TheArticleMasterRunLogsArticlesFoundAgain) {
  open();
  writer.options.metaStamm = true;
  common::dataservice::ArticleWriter write(writer);
  EXPECT_TRUE(write.write(article("123456"), kActive));
  EXPECT_TRUE(write.write(article("123456"), kChanged));
  EXPECT_TRUE(write.write(article("123456"), kDeleted));
  EXPECT_EQ(testing_support::fileText(writer.downloadFolder / "DoppelArtikel.txt"),
            "DXL 123456          ist bereits vorhanden. -\r\nDXL 123456          ist bereits vorhanden. deleted\r\n");
  EXPECT_EQ(articles({"GHN"}), (std::vector<std::string>{"*123456"}));
}

// The one mapping row has no pos, so neither writer can tell which member identifies the article,
// and both return false.
TEST_F(ArticleWriterTest, WithoutAKeyRowNothingIsWritten) {
  openTables({mapRow("ELDANORM", "name", "BZ1")});
  common::dataservice::ArticleWriter write(writer);
  common::dataservice::ArticleCompletionWriter complete(writer);
  EXPECT_FALSE(write.write(article("123456"), kActive));
  EXPECT_FALSE(complete.write(article("123456"), kActive));
  EXPECT_EQ(writer.tables.articles->recordCount(), 0u);
}

// The stored 20240301 outlasts 2024-01-01 but gives way to 2024-05-01. Prices stay as 12.34 here
// instead of becoming cents, the deleted status still fills the record, and the unknown 111111 is
// not appended.
TEST_F(ArticleWriterTest, TheCompletionWriterFillsOnlyArticlesThatExistAndKeepsTheLaterDate) {
  seed("ELDANORM.DBF", {{{"GH_KZ", "DXL"}, {"GHN", "123456"}, {"DAT", "20240301"}},
                        {{"GH_KZ", "DXL"}, {"GHN", "654321"}, {"DAT", "20240301"}}});
  open();
  common::dataservice::ArticleCompletionWriter complete(writer);
  EXPECT_TRUE(complete.write(article("123456", "12.34", "100", "0", "2024-01-01"), kChanged));
  EXPECT_TRUE(complete.write(article("654321", "12.34", "100", "0", "2024-05-01"), kDeleted));
  EXPECT_TRUE(complete.write(article("111111"), kActive));
  EXPECT_EQ(articles({"GHN", "DAT", "PRS", "PEH", "EAN"}),
            (std::vector<std::string>{"123456|20240301|12.34|1|0", "654321|20240501|12.34|1|0"}));
}

}  // namespace
}  // namespace dataservice_test
