/*
 * Checks the conversion of member values to field types and the writers for positions, groups,
 * pre-texts and article groups. Tests seed existing records first, then open the tables with their
 * mapping rows, hand objects with a status to a writer and compare the records read back. What
 * happens to a record already there differs by writer: a changed position has just its gaps, dates
 * and pre-text filled, while a changed group is overwritten. A return of false stands for a
 * missing key row; skipped objects return true.
 */
#include "common/dataservice/writers/catalogue_writers.h"

#include <gtest/gtest.h>

#include "tests/common/dataservice/writer_fixture.h"
#include "tests/dbf/dbfread_peer.h"

namespace dataservice_test {
namespace {

using common::dataservice::convertValue;
using common::dataservice::kProducerIln;

TEST(FieldConversion, ConvertsByTheTypeOfTheField) {
  struct Case {
    char type;
    std::string value;
    std::string text;
  };
  // 2023-02-30 has the form of a date but is no calendar day, so it converts to nothing. Logical
  // fields take even "changed" as true, a blank number becomes 0, and other numeric text passes
  // unchanged, unit included.
  const Case cases[] = {
      {'D', "2023-07-15T10:11:12", "20230715"}, {'D', "2023-02-30", ""}, {'D', "morgen", ""},
      {'L', "1", "T"},        {'L', "ja", "T"},       {'L', "True", "T"},  {'L', "changed", "T"},
      {'L', "0", "F"},        {'L', "false", "F"},    {'L', "nein", "F"},  {'N', "12.5 kg", "12.5 kg"},
      {'N', " ", "0"},        {'C', " Kabel ", " Kabel "}, {'M', "Text", "Text"}, {'B', "7", ""}};
  // Since the value is reused, a conversion without a result has to clear the text before it: the
  // 'B' case follows "Text" and must end empty.
  common::dataservice::FieldValue value;  // one for all, as the writers keep it
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + " " + c.value);
    convertValue({"F", c.type, 8, 0}, 3, c.value, value);
    EXPECT_EQ(value.field, 3u);
    EXPECT_EQ(value.text, c.text);
  }
}

// This is the column order of the expected position rows below; changing it means changing those
// strings too.
const std::vector<std::string> kPositionFields = {"LPOSNR", "ILN",        "LFDNR", "KATALOG",   "JAHR",
                                                  "MEH",    "INFO",       "AE",    "PNOTIZ_DAT", "INFO_DAT",
                                                  "KNOTIZ_DAT", "NOTIZ", "NOTIZ_DAT", "LOHNGR"};

// Supplies what a new position draws on besides its object: a pre-text VT1, the edition 2526 that
// yields JAHR 25, and two wage rows.
class PositionWriterTest : public WriterTest {
 protected:
  PositionWriterTest() {
    seed("VORTEXT.DBF", {{{"VT_ID", "VT1"}, {"VT_BEZ", "Vortext"}, {"DATUM", "20240102"}}});
    writer.options.edition = "2526";
    common::WageParameterRow wide;
    wide.ablpos = "01";
    wide.bislpos = "01";
    wide.lohngr = "20";
    common::WageParameterRow narrow = wide;
    narrow.ablpos = narrow.bislpos = "0102";
    narrow.lohngr = "30";
    // Position 01.02.0030 falls under both rows. The wide one, listed first, wins with wage group
    // 20, and a position under neither gets 10.
    writer.options.wageRows = {wide, narrow};
  }

  // The key row must stay first, because later tests erase or alter rows[0]. The rows for an
  // unknown field, an empty field name and another table must not disturb the writing of
  // positions.
  common::dataservice::MappingRows positionMapping() const {
    return {mapRow("QOR", "number", "LPOSNR", "1"), mapRow("QOR", "unit", "MEH"),
            mapRow("QOR", "info", "INFO"),          mapRow("QOR", "text_date", "PNOTIZ_DAT"),
            mapRow("QOR", "info_date", "INFO_DAT"), mapRow("QOR", "pretext", "METAVTNR"),
            mapRow("QOR", "time", "AE"),            mapRow("QOR", "missing", "NOSUCHFLD"),
            mapRow("QOR", "blank", ""),             mapRow("GRUPPEN", "info", "BEZ")};
  }

  // The object has ten members, which the test with key position 11 relies on.
  static ObjectArray position(const std::string& number, const std::string& status = "active",
                              const std::string& unit = "STCK") {
    return objectOf({{"number", number},
                     {"unit", unit},
                     {"info", "Kabel"},
                     {"text_date", "2023-07-15T10:11:12"},
                     {"info_date", "2021-01-01"},
                     {"pretext", "VT1"},
                     {"time", "12.5"},
                     {"missing", "x"},
                     {"blank", "y"},
                     {"status", status}});
  }

  // Leaves MEH and AE empty but fills INFO, LOHNGR and the text dates, so a changed object shows
  // which fields are filled and which are kept.
  void seedPosition() {
    seed("QOR.DBF", {{{"LPOSNR", "01.02.0030"},
                      {"INFO", "alt"},
                      {"INFO_DAT", "x"},
                      {"LOHNGR", "55"},
                      {"NOTIZ", "alter Text"},
                      {"NOTIZ_DAT", "19990101"},
                      {"PNOTIZ_DAT", "20220101"}}});
  }

  std::vector<std::string> positions() { return rowsOf(writer.tables.positions, kPositionFields); }
};

// PNOTIZ_DAT, INFO_DAT and KNOTIZ_DAT all take the text date 20230715, not the object's own
// info_date. NOTIZ and NOTIZ_DAT come from the pre-text VT1. A changed position that is not found
// is appended like an active one, here with unit M stored as 13.
TEST_F(PositionWriterTest, ANewPositionGetsItsFixedValuesThePreTextAndItsWageGroup) {
  openTables(positionMapping());
  common::dataservice::PositionWriter write(writer);
  EXPECT_TRUE(write.write(position("01.02.0030"), kActive));
  EXPECT_TRUE(write.write(position("05.01.0010", "changed", "M"), kChanged));
  EXPECT_EQ(positions(), (std::vector<std::string>{
                             "01.02.0030|" + std::string(kProducerIln) +
                                 "|000|01|25|01|Kabel|12.50|20230715|20230715|20230715|Vortext|20240102|20",
                             "05.01.0010|" + std::string(kProducerIln) +
                                 "|000|01|25|13|Kabel|12.50|20230715|20230715|20230715|Vortext|20240102|10"}));
  closeTables();
  dbf_test::expectSameAsDbfread(file("QOR.DBF"));
}

TEST_F(PositionWriterTest, AnActivePositionFoundIsLeftAsItIs) {
  seedPosition();
  openTables(positionMapping());
  // Taken after opening, so the comparison covers the write alone.
  const auto before = positions();
  common::dataservice::PositionWriter write(writer);
  EXPECT_TRUE(write.write(position("01.02.0030"), kActive));
  EXPECT_EQ(positions(), before);
}

// MEH and AE were empty and are filled; INFO "alt" and wage group 55 stay. The stored PNOTIZ_DAT
// 20220101 wins over the object's date and is copied to the other two, replacing the "x" in
// INFO_DAT. The old note gives way to the pre-text, and ILN, LFDNR, KATALOG and JAHR stay empty,
// as they are set on appending.
TEST_F(PositionWriterTest, AChangedPositionFoundGetsOnlyItsEmptyFieldsAndItsDatesAndPreTextAgain) {
  seedPosition();
  openTables(positionMapping());
  common::dataservice::PositionWriter write(writer);
  EXPECT_TRUE(write.write(position("01.02.0030", "changed", "M"), kChanged));
  EXPECT_EQ(positions(), (std::vector<std::string>{
                             "01.02.0030|||||13|alt|12.50|20220101|20220101|20220101|Vortext|20240102|55"}));
}

// Deleting marks the record, shown by the "*", and leaves it in the file. An unknown position adds
// nothing.
TEST_F(PositionWriterTest, DeletedObjectsDeleteTheirPositionOrNothing) {
  seedPosition();
  openTables(positionMapping());
  common::dataservice::PositionWriter write(writer);
  EXPECT_TRUE(write.write(position("07.01.0010", "deleted"), kDeleted));
  EXPECT_TRUE(write.write(position("01.02.0030", "deleted"), kDeleted));
  ASSERT_EQ(positions().size(), 1u);
  EXPECT_EQ(positions()[0].substr(0, 11), "*01.02.0030");
}

// The skip covers deletions too: the seeded 99.01.0020 has no "*" in front afterwards. Ticking the
// option takes effect on the writer already built.
TEST_F(PositionWriterTest, ChapterNinetyNineIsSkippedUnlessItsBoxIsTicked) {
  seed("QOR.DBF", {{{"LPOSNR", "99.01.0020"}}});
  openTables(positionMapping());
  common::dataservice::PositionWriter write(writer);
  EXPECT_TRUE(write.write(position("99.01.0010"), kActive));
  EXPECT_TRUE(write.write(position("99.01.0020", "deleted"), kDeleted));
  EXPECT_EQ(positions().size(), 1u);
  EXPECT_EQ(positions()[0].substr(0, 10), "99.01.0020");
  writer.options.chapter99 = true;
  EXPECT_TRUE(write.write(position("99.01.0010"), kActive));
  EXPECT_EQ(positions().size(), 2u);
}

// A key row for GRUPPEN does not serve QOR, so active and deleted objects alike return false.
TEST_F(PositionWriterTest, WithoutAKeyRowEveryObjectFailsAndNothingIsWritten) {
  auto rows = positionMapping();
  rows.erase(rows.begin());
  rows.push_back(mapRow("GRUPPEN", "number", "LPOSNR", "1"));
  openTables(rows);
  common::dataservice::PositionWriter write(writer);
  EXPECT_FALSE(write.write(position("01.02.0030"), kActive));
  EXPECT_FALSE(write.write(position("01.02.0040", "deleted"), kDeleted));
  EXPECT_EQ(writer.tables.positions->recordCount(), 0u);
}

// Key position 11 lies beyond the ten members. Unlike a missing key row this returns true, so it
// counts as a skipped object.
TEST_F(PositionWriterTest, AnObjectShorterThanItsKeyPositionWritesNothing) {
  auto rows = positionMapping();
  rows[0].pos = "11";
  openTables(rows);
  common::dataservice::PositionWriter write(writer);
  EXPECT_TRUE(write.write(position("01.02.0030"), kActive));
  EXPECT_EQ(writer.tables.positions->recordCount(), 0u);
}

// Here the key position exists but holds "info" instead of "number". Both writers log the member
// and table concerned and return true.
TEST_F(PositionWriterTest, AnObjectWithoutItsKeyMemberIsSkippedWithALogLine) {
  auto rows = positionMapping();
  // The fixture's own GRUPPEN row has no pos, so the group writer needs this key row to get as far
  // as looking for the member.
  rows.push_back(mapRow("GRUPPEN", "number", "GR", "1"));
  openTables(rows);
  std::vector<std::string> log;
  writer.log = [&log](const std::string& line) { log.push_back(line); };
  common::dataservice::PositionWriter positions(writer);
  common::dataservice::GroupWriter groups(writer);
  const ObjectArray unnumbered = objectOf({{"info", "ohne Nummer"}, {"status", "active"}});
  EXPECT_TRUE(positions.write(unnumbered, kActive));
  EXPECT_TRUE(groups.write(unnumbered, kActive));
  EXPECT_EQ(writer.tables.positions->recordCount(), 0u);
  EXPECT_EQ(writer.tables.groups->recordCount(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"Objekt ohne \"number\" übersprungen (QOR).\r\n",
                                           "Objekt ohne \"number\" übersprungen (GRUPPEN).\r\n"}));
}

// Reopening the table read-only makes the append fail. The writer still returns true, so the
// cancel flag is what tells the caller to stop.
TEST_F(PositionWriterTest, AnAppendThatFailsWritesNothingAndCancelsTheRun) {
  seedPosition();
  openTables(positionMapping());
  ASSERT_TRUE(context.tables.H_Server->close());
  dbf::TableOptions readOnly;
  readOnly.readOnly = true;
  readOnly.driver = dbf::Driver::Cdx;
  ASSERT_TRUE(dbf::Table::open(file("QOR.DBF"), readOnly, context.tables.H_Server));
  // The order went with the closed table and must be set again for the search by position.
  ASSERT_TRUE(common::openIndex(prompter, *context.tables.H_Server, "INT_POS", true));
  // The writer context holds a plain pointer, which has to follow the table reopened into the
  // global.
  writer.tables.positions = context.tables.H_Server.get();
  const auto before = positions();
  common::dataservice::PositionWriter write(writer);
  // The number is not in the table, so this changed object leads to an append.
  EXPECT_TRUE(write.write(position("02.01.0010", "changed"), kChanged));
  EXPECT_TRUE(context.cancel);
  EXPECT_EQ(positions(), before);
}

class GroupWritersTest : public WriterTest {};

// The empty date replaces 2020, where a position would have kept its value. An active group found,
// the second 200, is left alone, and group 99 is skipped.
TEST_F(GroupWritersTest, AChangedGroupHasEveryMappedFieldOverwritten) {
  seed("GRUPPEN.DBF", {{{"GR", "100"}, {"BEZ", "alt"}, {"DATUM", "2020"}}});
  openTables({mapRow("GRUPPEN", "id", "GR", "1"), mapRow("GRUPPEN", "name", "BEZ"),
              mapRow("GRUPPEN", "date", "DATUM")});
  common::dataservice::GroupWriter write(writer);
  EXPECT_TRUE(write.write(objectOf({{"id", "100"}, {"name", "Kabel"}, {"date", ""}, {"status", "changed"}}),
                          kChanged));
  EXPECT_TRUE(write.write(objectOf({{"id", "200"}, {"name", "Dosen"}, {"date", "2024"}, {"status", "active"}}),
                          kActive));
  EXPECT_TRUE(write.write(objectOf({{"id", "200"}, {"name", "neu"}, {"date", "2025"}, {"status", "active"}}),
                          kActive));
  EXPECT_TRUE(write.write(objectOf({{"id", "99"}, {"name", "Kapitel"}, {"status", "active"}}), kActive));
  EXPECT_EQ(rowsOf(writer.tables.groups, {"GR", "BEZ", "DATUM"}),
            (std::vector<std::string>{"100|Kabel|", "200|Dosen|2024"}));
}

// The second object finds VT7 and overwrites both its text and its date, leaving one record.
TEST_F(GroupWritersTest, PreTextsAreKeyedByTheirIdentifier) {
  openTables({mapRow("VORTEXT", "id", "VT_ID", "1"), mapRow("VORTEXT", "text", "VT_BEZ"),
              mapRow("VORTEXT", "date", "DATUM")});
  common::dataservice::PreTextWriter write(writer);
  EXPECT_TRUE(write.write(objectOf({{"id", "VT7"}, {"text", "eins"}, {"date", "2024-03-01"}}), kActive));
  EXPECT_TRUE(write.write(objectOf({{"id", "VT7"}, {"text", "zwei"}, {"date", "2024-04-01"}}), kChanged));
  EXPECT_EQ(rowsOf(writer.tables.preTexts, {"VT_ID", "VT_BEZ", "DATUM"}),
            (std::vector<std::string>{"VT7|zwei|20240401"}));
}

// This table is opened without an order. Unlike in GroupWriter, 99 is an ordinary group here. Once
// A1 is deleted it no longer counts as found, so the active A1 is appended as a third record while
// the marked one keeps "neu".
TEST_F(GroupWritersTest, ArticleGroupsAreFoundWithoutATag) {
  seed("ARTGRUP.DBF", {{{"GR", "A1"}, {"BEZ", "alt"}}});
  openTables({mapRow("ARTGRUP", "id", "GR", "1"), mapRow("ARTGRUP", "name", "BEZ")});
  common::dataservice::ArticleGroupWriter write(writer);
  EXPECT_TRUE(write.write(objectOf({{"id", "A1"}, {"name", "neu"}, {"status", "changed"}}), kChanged));
  EXPECT_TRUE(write.write(objectOf({{"id", "99"}, {"name", "Kapitel"}, {"status", "active"}}), kActive));
  EXPECT_TRUE(write.write(objectOf({{"id", "99"}, {"name", "wieder"}, {"status", "changed"}}), kChanged));
  EXPECT_TRUE(write.write(objectOf({{"id", "A1"}, {"status", "deleted"}}), kDeleted));
  EXPECT_TRUE(write.write(objectOf({{"id", "A1"}, {"name", "zurück"}, {"status", "active"}}), kActive));
  EXPECT_EQ(rowsOf(writer.tables.articleGroups, {"GR", "BEZ"}),
            (std::vector<std::string>{"*A1|neu", "99|wieder", "A1|zurück"}));
  closeTables();
  for (const auto& entry : fs::directory_iterator(data())) {
    // Neither opening nor writing may leave an index file for this table; upper case catches the
    // name in any spelling.
    EXPECT_EQ(common::upper(entry.path().filename().string()).find("ARTGRUP.CDX"), std::string::npos);
  }
}

}  // namespace
}  // namespace dataservice_test
