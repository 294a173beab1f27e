/*
 * Checks the writers for bills of material and construction times, together with the check-digit
 * number both store for an article. Each fixture maps its members in open(), builds objects with
 * line() or time(), and lists the resulting records with lines() or times(). Bill lines are
 * appended without looking for an earlier one, whereas construction times are found by the stored
 * number and then updated or deleted. The construction time tests also need a seeded bill of
 * material, because one option admits only articles that appear in it.
 */
#include "common/dataservice/writers/bill_writers.h"

#include <gtest/gtest.h>

#include "common/strings/rounding.h"
#include "tests/common/dataservice/writer_fixture.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace dataservice_test {
namespace {

using common::dataservice::checkDigitNumber;

// The results have an 8 in front and a check digit behind. Weighting 8123456 from the right by 3
// and 1 in turn gives 69, so the digit 1 completes it to 70.
TEST(CheckDigitNumber, TakesSixAndElevenCharacterNumbersOnly) {
  EXPECT_EQ(checkDigitNumber("123456"), "81234561");
  EXPECT_EQ(checkDigitNumber(" 12345678901 "), "8123456789014");
  EXPECT_EQ(checkDigitNumber("12345"), "");
  EXPECT_EQ(checkDigitNumber("1234567"), "");
}

class BillOfMaterialWriterTest : public WriterTest {
 protected:
  // Without the number row the mapping lacks the second key, which one test needs to see the
  // writer refuse.
  void open(bool withNumberRow = true) {
    common::dataservice::MappingRows rows = {mapRow("MATERIAL", "position", "LPOSNR", "1"),
                                             mapRow("MATERIAL", "quantity", "MENGE"),
                                             mapRow("MATERIAL", "text", "MBEZ1"),
                                             mapRow("MATERIAL", "text2", "MBEZ2")};
    if (withNumberRow) rows.push_back(mapRow("MATERIAL", "article", "NUMMER", "2"));
    openTables(rows);
  }

  // The members stand in the order their mapping rows count them: position is first and article
  // second, matching the pos values "1" and "2".
  static ObjectArray line(const std::string& position, const std::string& text = "Kabel",
                          const std::string& status = "active") {
    return objectOf({{"position", position},
                     {"article", "123456"},
                     {"quantity", "2.5"},
                     {"text", text},
                     {"text2", "zwei"},
                     {"status", status}});
  }

  std::vector<std::string> lines() {
    return rowsOf(writer.tables.billOfMaterial,
                  {"LPOSNR", "ILN", "LFDNR", "SCHALTER", "KATALOG", "NUMMER", "MENGE", "MBEZ1", "MBEZ2"});
  }
};

// Equal lines are both kept, and a changed object adds a line instead of replacing one. Deleted
// objects and, until its option is set, chapter 99 write nothing yet still return true.
TEST_F(BillOfMaterialWriterTest, EveryObjectThatIsNotDeletedAppendsALine) {
  open();
  common::dataservice::BillOfMaterialWriter write(writer);
  EXPECT_TRUE(write.write(line(" 01.02.0030"), kActive));
  EXPECT_TRUE(write.write(line("01.02.0030"), kActive));
  EXPECT_TRUE(write.write(line("01.02.0030", "neu", "changed"), kChanged));
  EXPECT_TRUE(write.write(line("01.02.0030", "weg", "deleted"), kDeleted));
  EXPECT_TRUE(write.write(line("99.01.0010"), kActive));
  const std::string kept = "01.02.0030|" + std::string(common::dataservice::kProducerIln) + "|000|2|01|81234561|2.50|";
  EXPECT_EQ(lines(), (std::vector<std::string>{kept + "Kabel|zwei", kept + "Kabel|zwei", kept + "neu|zwei"}));
  // The writer already exists here, so it must see the option change through the shared context.
  writer.options.chapter99 = true;
  EXPECT_TRUE(write.write(line("99.01.0010"), kActive));
  EXPECT_EQ(lines().size(), 4u);
  closeTables();
  dbf_test::expectSameAsDbfread(file("MATERIAL.DBF"));
}

// MBEZ1 holds 40 characters. With 41 the user gets one box and the field stays empty, but the rest
// of the line is written; exactly 40 fit. "Zeile 4" is the place of the text member in the object,
// counted from one.
TEST_F(BillOfMaterialWriterTest, AValueLongerThanItsFieldIsToldAndLeftOut) {
  open();
  common::dataservice::BillOfMaterialWriter write(writer);
  EXPECT_TRUE(write.write(line("01.02.0030", std::string(41, 'x')), kActive));
  EXPECT_TRUE(write.write(line("01.02.0040", std::string(40, 'y')), kActive));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Connect_wnd-DBSchreibMaterial 126");
  EXPECT_EQ(prompter.messages()[0].text, "Fehler in Länge DATA zu FeldLänge, Objekt 01.02.0030     Zeile 4");
  const auto written = lines();
  ASSERT_EQ(written.size(), 2u);
  // Cutting at the quantity leaves MBEZ1 and MBEZ2 for the comparison.
  EXPECT_EQ(written[0].substr(written[0].rfind("2.50|")), "2.50||zwei");
  EXPECT_EQ(written[1].substr(written[1].rfind("2.50|")), "2.50|" + std::string(40, 'y') + "|zwei");
}

TEST_F(BillOfMaterialWriterTest, WithoutAMappingRowForTheNumberNothingIsWritten) {
  open(false);
  common::dataservice::BillOfMaterialWriter write(writer);
  EXPECT_FALSE(write.write(line("01.02.0030"), kActive));
  EXPECT_EQ(writer.tables.billOfMaterial->recordCount(), 0u);
}

class ConstructionTimeWriterTest : public WriterTest {
 protected:
  void open() {
    // The one bill line holds 81234561, the stored form of 123456, so 654321 belongs to no bill of
    // material.
    seed("MATERIAL.DBF", {{{"LPOSNR", "01.02.0030"}, {"NUMMER", "81234561"}}});
    openTables({mapRow("BAUZEIT", "number", "NUMMER", "1"), mapRow("BAUZEIT", "minutes", "AE60"),
                mapRow("BAUZEIT", "list", "STCKL")});
    // The check against the bill of material searches by article number, so that table needs its
    // order on NUMMER instead of the one openTables() set.
    orderBy(*writer.tables.billOfMaterial, "INMANUM", "NUMMER");
  }

  static ObjectArray time(const std::string& number, const std::string& minutes) {
    return objectOf({{"number", number}, {"minutes", minutes}, {"list", "ja"}, {"status", "active"}});
  }

  std::vector<std::string> times() {
    return rowsOf(writer.tables.constructionTimes, {"SCHALTER", "NUMMER", "KATALOG", "AE60", "AE100", "STCKL"});
  }
};

// AE100 is AE60 divided by 0.6: 3 gives 5.000, 1 gives 1.667 and 6 gives 10.000. Changing 123456
// rewrites its record in place, and deleting the unknown 654321 adds none.
TEST_F(ConstructionTimeWriterTest, AppendsUpdatesAndDeletesByTheStoredNumber) {
  open();
  common::dataservice::ConstructionTimeWriter write(writer);
  EXPECT_TRUE(write.write(time("123456", "3"), kActive));
  EXPECT_TRUE(write.write(time("12345678901", "1"), kActive));
  EXPECT_TRUE(write.write(time("654321", "2"), kDeleted));
  EXPECT_EQ(times(), (std::vector<std::string>{"2|81234561|01|3.000|5.000|T", "2|8123456789014|01|1.000|1.667|T"}));
  EXPECT_TRUE(write.write(time("123456", "6"), kChanged));
  EXPECT_TRUE(write.write(time("12345678901", "1"), kDeleted));
  EXPECT_EQ(times(), (std::vector<std::string>{"2|81234561|01|6.000|10.000|T", "*2|8123456789014|01|1.000|1.667|T"}));
  closeTables();
  dbf_test::expectSameAsDbfread(file("BAUZEIT.DBF"));
}

// The writer stores AE60 / 0.6 into the three decimals of AE100 without rounding it to three first: the
// table rounds by the same rule, so the bytes are those of the rounded value.
TEST(ConstructionTimeAe100, StoredAsTheValueRoundedToThreeDecimals) {
  testing_support::TempDir dir;
  const auto path = dir / "AE.DBF";
  ASSERT_TRUE(dbf::Table::create(path, {{"A", 'N', 9, 3}, {"B", 'N', 9, 3}}, dbf::Driver::Cdx));
  auto table = dbf_test::openTable(path);
  ASSERT_TRUE(table && table->appendBlank());
  // Steps through AE60 from -3.000 to 200.000 by thousandths, reusing one record. The largest
  // quotient, 333.333, fits the nine places of the fields.
  for (int thousandths = -3000; thousandths <= 200000; ++thousandths) {
    const double value = thousandths / 1000.0 / 0.6;
    ASSERT_TRUE(table->putNumber(std::size_t{0}, value));
    ASSERT_TRUE(table->putNumber(std::size_t{1}, common::round(value, 3)));
    std::string direct, rounded;
    ASSERT_TRUE(table->getString(std::size_t{0}, direct) && table->getString(std::size_t{1}, rounded));
    ASSERT_EQ(direct, rounded) << thousandths;
  }
}

// An article outside the bill of material is passed over with true, not reported as a failure. The
// article master run lifts the restriction, so the same 654321 is then appended.
TEST_F(ConstructionTimeWriterTest, BoxOneHundredTwelveKeepsOutArticlesOfNoBillOfMaterial) {
  open();
  writer.options.billOfMaterialOnly = true;
  common::dataservice::ConstructionTimeWriter write(writer);
  EXPECT_TRUE(write.write(time("123456", "3"), kActive));
  EXPECT_TRUE(write.write(time("654321", "3"), kActive));
  EXPECT_EQ(times().size(), 1u);
  writer.options.metaStamm = true;
  EXPECT_TRUE(write.write(time("654321", "3"), kActive));
  EXPECT_EQ(times().size(), 2u);
}

// The minutes row has no pos, so no member identifies the record.
TEST_F(ConstructionTimeWriterTest, WithoutAKeyRowNothingIsWritten) {
  openTables({mapRow("BAUZEIT", "minutes", "AE60")});
  common::dataservice::ConstructionTimeWriter write(writer);
  EXPECT_FALSE(write.write(time("123456", "3"), kActive));
  EXPECT_EQ(times().size(), 0u);
}

}  // namespace
}  // namespace dataservice_test
