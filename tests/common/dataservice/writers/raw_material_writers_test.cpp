/*
 * Runs the two writers that turn an object's surcharge list into raw material data. One fills
 * numbered slots of an existing QOR position and records kind and basis in a second table; the
 * other appends a Z_DATEN record and links it from the ELDANORM article. Each fixture seeds its
 * table first, opens the tables with a mapping, then builds its writer on the shared fixture
 * state. Tests send objects through a short write helper and read the tables back as one text per
 * record, fields joined by bars.
 */
#include "common/dataservice/writers/raw_material_writers.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/common/dataservice/writer_fixture.h"
#include "tests/dbf/dbfread_peer.h"

namespace dataservice_test {
namespace {

using common::dataservice::ObjectRow;

using Members = std::vector<std::pair<std::string, std::string>>;

// object with a "surcharge" list of the members, before its status.
ObjectArray withSurcharge(Members members, const Members& surcharge, const std::string& status = "active") {
  ObjectArray object = objectOf(members);
  // The member name keeps its quotes, the text value stays empty and the surcharge rows hang below
  // this row as nested rows.
  ObjectRow list{"\"surcharge\"", "", objectOf(surcharge), true, false};
  object.push_back(list);
  // objectOf returns a whole array, so its single row is taken out to put the status behind the
  // list.
  object.push_back(objectOf({{"status", status}})[0]);
  return object;
}

// Four rows make one surcharge of a position. With the correction or any other row missing the
// list is too short and nothing is written.
Members positionSurcharge(const std::string& kind, const std::string& basis, const std::string& weight,
                          const std::string& correction) {
  return {{"surcharge_type", kind},
          {"service_item_basis", basis},
          {"service_item_basis_weight", weight},
          {"service_item_correction", correction}};
}

// The surcharges follow each other in one flat list without separator rows, so two position
// surcharges give eight rows.
Members joined(std::initializer_list<Members> parts) {
  Members all;
  for (const Members& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Slot 1 is read in full, slots 2 and 3 without weight and correction, slot 4 by its kind alone.
// This order is the order of the texts expected from position().
const std::vector<std::string> kSlotFields = {"LPOSNR",    "ROHART1",   "ROHBASIS1", "ROHGEW1",  "ROHKORR1",
                                              "ROHART2",   "ROHBASIS2", "ROHART3",   "ROHBASIS3", "ROHART4"};

class PositionRawMaterialTest : public WriterTest {
 protected:
  PositionRawMaterialTest() {
    // The rows cover three starting points: a position with slot 3 already filled, an empty one
    // and one in chapter 99.
    seed("QOR.DBF", {{{"LPOSNR", "01.01.0010"}, {"ROHART3", "PB"}, {"ROHBASIS3", "90"}},
                     {{"LPOSNR", "01.01.0020"}},
                     {{"LPOSNR", "99.01.0010"}}});
    openTables({mapRow("QOR", "number", "LPOSNR", "1")});
    raw = std::make_unique<common::dataservice::PositionRawMaterialWriter>(writer);
  }
  // The result is true for a skipped object too, so a test has to read the tables to see whether
  // anything was written.
  bool write(const std::string& number, const Members& surcharge, const ObjectStatus& status = kActive) {
    return raw->write(withSurcharge({{"number", number}}, surcharge), status);
  }
  // Record numbers start at 1 and the vector at 0; at() throws for a record that is not there.
  std::string position(uint32_t recno) { return rowsOf(writer.tables.positions, kSlotFields).at(recno - 1); }
  std::vector<std::string> kinds() { return rowsOf(writer.tables.rawMaterials, {"ROHART", "ROHBASIS"}); }

  std::unique_ptr<common::dataservice::PositionRawMaterialWriter> raw;
};

// Copper and aluminium take slots 1 and 2 of the first position, and the seeded PB with 90 stays
// in slot 3. Copper comes again for the second position with basis 180, but the recorded kind
// keeps its first basis, 150.
TEST_F(PositionRawMaterialTest, FillsTheSlotsAndRecordsEachKindOnce) {
  EXPECT_TRUE(write("01.01.0010", joined({positionSurcharge("Kupfer", "150.00", "1.5", "0.1"),
                                          positionSurcharge("Aluminium", "200.50", "2", "0")})));
  EXPECT_TRUE(write("01.01.0020", positionSurcharge("KUPFER", "180.00", "3", "1")));
  EXPECT_EQ(position(1), "01.01.0010|CU|150.00|1.5|0.1|AL|200.50|PB|90|");
  EXPECT_EQ(position(2), "01.01.0020|CU|180.00|3|1|||||");
  // The positions hold the basis as it was sent, 150.00, while the same value reads back from this
  // table as 150.
  EXPECT_EQ(kinds(), (std::vector<std::string>{"CU|150", "AL|200.5"}));
  EXPECT_EQ(raw->kinds(), (std::vector<std::string>{"CU", "AL"}));
  // The tables are closed before the second reader opens the file on disk.
  closeTables();
  dbf_test::expectSameAsDbfread(file("ROHSTOFF.DBF"));
}

TEST_F(PositionRawMaterialTest, WritesNothingForWhatItSkips) {
  const Members three = {{"surcharge_type", "Kupfer"}, {"service_item_basis", "1"}, {"service_item_correction", "2"}};
  EXPECT_TRUE(write("01.01.0020", three));                                                    // list too short
  EXPECT_TRUE(write("01.01.0020", positionSurcharge("Kupfer", "1", "2", "3"), kDeleted));    // deleted
  EXPECT_TRUE(write("01.01.0030", positionSurcharge("Kupfer", "1", "2", "3")));              // no position
  EXPECT_TRUE(write("99.01.0010", positionSurcharge("Kupfer", "1", "2", "3")));              // chapter 99
  // A blank slot in all three rows and an unchanged record count show that the unknown number
  // 01.01.0030 did not add a position.
  EXPECT_EQ(rowsOf(writer.tables.positions, {"ROHART1"}), (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(kinds().empty());
  EXPECT_EQ(writer.tables.positions->recordCount(), 3u);

  // The option takes effect on the writer that already exists, so it is looked at during write and
  // not fixed when the writer is built.
  writer.options.chapter99 = true;
  EXPECT_TRUE(write("99.01.0010", positionSurcharge("Kupfer", "1", "2", "3")));
  EXPECT_EQ(rowsOf(writer.tables.positions, {"ROHART1"})[2], "CU");
}

// Zinn has no code but still uses up slot 2 and gets a recorded row with an empty kind, "|2".
// Platin is the fifth and is dropped from both the position and the recorded kinds.
TEST_F(PositionRawMaterialTest, FiveObjectsFillFourSlotsAndAnUnknownKindIsEmpty) {
  EXPECT_TRUE(write("01.01.0020", joined({positionSurcharge("Blei", "1", "1", "1"),
                                          positionSurcharge("Zinn", "2", "2", "2"),
                                          positionSurcharge("Silber", "3", "3", "3"),
                                          positionSurcharge("Gold", "4", "4", "4"),
                                          positionSurcharge("Platin", "5", "5", "5")})));
  EXPECT_EQ(position(2), "01.01.0020|PB|1|1|1||2|AG|3|AU");
  EXPECT_EQ(kinds(), (std::vector<std::string>{"PB|1", "|2", "AG|3", "AU|4"}));
}

TEST_F(PositionRawMaterialTest, WithoutItsKeyRowTheWriterRefuses) {
  // Here number leads to INFO and has no key position. The mapping is replaced before a second
  // writer is built on it; that writer returns false, unlike a skip, which returns true.
  mapping = common::dataservice::FieldMapping({mapRow("QOR", "number", "INFO")});
  common::dataservice::PositionRawMaterialWriter unmapped{writer};
  EXPECT_FALSE(unmapped.write(withSurcharge({{"number", "01.01.0010"}}, positionSurcharge("Kupfer", "1", "2", "3")),
                              kActive));
  EXPECT_TRUE(kinds().empty());
}

// An article surcharge has three rows, since it carries no correction; a list of two is skipped.
Members articleSurcharge(const std::string& kind, const std::string& basis, const std::string& weight) {
  return {{"surcharge_type", kind}, {"material_basis", basis}, {"material_basis_weight", weight}};
}

// Slot 3 is read by its kind alone and slot 4 without its weight, which is why the expected texts
// are shorter there.
const std::vector<std::string> kRawFields = {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RB1", "RG1", "RA2",
                                             "RB2",   "RG2",  "RA3",   "RA4", "RB4"};

class ArticleRawMaterialTest : public WriterTest {
 protected:
  ArticleRawMaterialTest() {
    seed("ELDANORM.DBF", {{{"GH_KZ", "DXL "}, {"GHN", "123456"}, {"RKZ", "0"}}});
    // The writer needs both key rows: one finds the article in ELDANORM, the other identifies the
    // record in Z_DATEN.
    openTables({mapRow("ELDANORM", "article_number", "GHN", "1"), mapRow("Z_DATEN", "creator_number", "KP_NR", "2")});
    // The code has the same four characters, blank included, as GH_KZ of the seeded article.
    writer.options.supplierCode = "DXL ";
    raw = std::make_unique<common::dataservice::ArticleRawMaterialWriter>(writer);
  }
  // The status goes in twice, as flags beside the object and as text inside it, so a caller
  // changes both together.
  bool write(const std::string& article, const Members& surcharge, const ObjectStatus& status = kActive,
             const std::string& statusText = "active") {
    return raw->write(
        withSurcharge({{"article_number", article}, {"creator_number", "4711"}}, surcharge, statusText), status);
  }
  std::vector<std::string> records() { return rowsOf(writer.tables.rawMaterialData, kRawFields); }
  std::vector<std::string> article() { return rowsOf(writer.tables.articles, {"GHN", "RKZ", "KP_Z", "KP_NR"}); }

  std::unique_ptr<common::dataservice::ArticleRawMaterialWriter> raw;
};

// Kupfer is stored as 01 and AL as 02, so names and short codes both work as input. The article's
// RKZ goes from 0 to 1 and it takes over KP_Z and KP_NR of the new record.
TEST_F(ArticleRawMaterialTest, AppendsTheRecordAndLinksTheArticle) {
  EXPECT_TRUE(write("123456", joined({articleSurcharge("Kupfer", "150", "1.2"), articleSurcharge("AL", "200", "3")})));
  EXPECT_EQ(records(), (std::vector<std::string>{"DXL|VUZE|4711|01|150|1.2|02|200|3|||"}));
  EXPECT_EQ(article(), (std::vector<std::string>{"123456|1|VUZE|4711"}));
  EXPECT_TRUE(writer.rawMaterialArticle);

  // Found again: a changed object leaves it, a deleted one deletes it.
  EXPECT_TRUE(write("123456", articleSurcharge("Blei", "1", "1"), kChanged, "changed"));
  // The flag is set by the write that appended the record and reset by the next one, which only
  // found it.
  EXPECT_FALSE(writer.rawMaterialArticle);
  EXPECT_EQ(records(), (std::vector<std::string>{"DXL|VUZE|4711|01|150|1.2|02|200|3|||"}));
  EXPECT_TRUE(write("123456", articleSurcharge("Blei", "1", "1"), kDeleted, "deleted"));
  // A leading star marks a deleted record; its fields keep their contents.
  EXPECT_EQ(records(), (std::vector<std::string>{"*DXL|VUZE|4711|01|150|1.2|02|200|3|||"}));
  closeTables();
  dbf_test::expectSameAsDbfread(file("Z_DATEN.DBF"));
}

TEST_F(ArticleRawMaterialTest, WritesNothingWithoutTheArticleOrAList) {
  EXPECT_TRUE(write("654321", articleSurcharge("Kupfer", "150", "1.2")));       // no such article
  EXPECT_TRUE(write("123456", {{"surcharge_type", "Kupfer"}, {"material_basis", "1"}}));  // two rows
  // Deleting a record that does not exist adds none, and RKZ of the article stays 0.
  EXPECT_TRUE(write("123456", articleSurcharge("Kupfer", "150", "1.2"), kDeleted, "deleted"));
  EXPECT_TRUE(records().empty());
  EXPECT_EQ(article(), (std::vector<std::string>{"123456|0||"}));
}

// Zinn is stored as 00 and keeps slot 1 with its basis and weight. PB and AU follow as 03 and 06,
// and the fifth object, PL, finds no slot left.
TEST_F(ArticleRawMaterialTest, FiveObjectsFillFourSlotsAndAnUnknownKindIsCodedZero) {
  EXPECT_TRUE(write("123456", joined({articleSurcharge("Zinn", "1", "1"), articleSurcharge("AL", "2", "2"),
                                      articleSurcharge("PB", "3", "3"), articleSurcharge("AU", "4", "4"),
                                      articleSurcharge("PL", "5", "5")})));
  EXPECT_EQ(records(), (std::vector<std::string>{"DXL|VUZE|4711|00|1|1|02|2|2|03|06|4"}));
}

// Each of the two key rows is left out in turn, and either gap alone makes write return false.
TEST_F(ArticleRawMaterialTest, WithoutAKeyRowTheWriterRefuses) {
  mapping = common::dataservice::FieldMapping({mapRow("ELDANORM", "article_number", "GHN", "1")});
  common::dataservice::ArticleRawMaterialWriter withoutCreator{writer};
  EXPECT_FALSE(withoutCreator.write(withSurcharge({{"article_number", "123456"}}, articleSurcharge("CU", "1", "1")),
                                    kActive));
  mapping = common::dataservice::FieldMapping({mapRow("Z_DATEN", "creator_number", "KP_NR", "2")});
  common::dataservice::ArticleRawMaterialWriter withoutArticle{writer};
  EXPECT_FALSE(withoutArticle.write(withSurcharge({{"article_number", "123456"}}, articleSurcharge("CU", "1", "1")),
                                    kActive));
  EXPECT_TRUE(records().empty());
}

}  // namespace
}  // namespace dataservice_test
