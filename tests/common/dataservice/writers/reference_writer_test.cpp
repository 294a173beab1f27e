/*
 * Drives the writer that stores article references in REFERENZ. The supplier code selects the
 * mapping page: DXL uses article, other codes use supplier_shortcut. A test calls open() to load
 * the mapping and build the writer, then write(), which sets the code anew and passes the object
 * with its status flags. The cases cover new, repeated and deleted references, the bill of
 * material filter, the log of the article master run and a missing key row.
 */
#include "common/dataservice/writers/reference_writer.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/common/dataservice/writer_fixture.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/file_text.h"

namespace dataservice_test {
namespace {

// A mapping row of REFERENZ on page: member (without quotes) into field; pos for a key row.
MappingRow referenceRow(const std::string& page, const std::string& member, const std::string& field,
                        const std::string& pos = "") {
  return {page, "\"" + member + "\"", "", "REFERENZ", field, pos};
}

const std::vector<std::string> kReferenceFields = {"GH_KZ", "NUMMER", "GH_KZ1", "SCHALTER", "KATALOG", "ART_NUM",
                                                   "ALTERNATE"};

class ReferenceWriterTest : public WriterTest {
 protected:
  // Seeding has to come before this call, because it opens the tables. The extra rows go behind
  // the standard ones.
  void open(common::dataservice::MappingRows extra = {}) {
    common::dataservice::MappingRows rows = {
        referenceRow("article", "number", "ART_NUM", "1"),
        referenceRow("article", "alternate", "ALTERNATE"),
        referenceRow("supplier_shortcut", "number", "NUMMER", "1"),
        referenceRow("supplier_shortcut", "supplier_number", "ART_NUM"),
        referenceRow("supplier_shortcut", "alternate", "ALTERNATE"),
        referenceRow("article_plus", "supplier_number", "ALTERNATE"),  // another page: never used
    };
    rows.insert(rows.end(), extra.begin(), extra.end());
    openTables(std::move(rows));
    // Keeps each counter display as field number and text, so a test can compare the whole
    // sequence.
    writer.counters.show = [this](int field, const std::string& text) { shown.emplace_back(field, text); };
    references = std::make_unique<common::dataservice::ReferenceWriter>(writer);
  }
  bool write(const std::string& code, const std::string& number, const std::string& status = "active",
             const std::string& alternate = "A") {
    writer.options.supplierCode = code;
    // The supplier number is the number with "S-" in front, so the stored text shows which of the
    // two members the mapping used.
    const ObjectArray object = objectOf(
        {{"number", number}, {"supplier_number", "S-" + number}, {"alternate", alternate}, {"status", status}});
    // The flags stand in the order active, changed, deleted; another status text would set none of
    // them.
    return references->write(object, {status == "active", status == "changed", status == "deleted"});
  }
  std::vector<std::string> rows() { return rowsOf(writer.tables.references, kReferenceFields); }

  std::unique_ptr<common::dataservice::ReferenceWriter> references;
  std::vector<std::pair<int, std::string>> shown;
};

// NUMMER is built from an 8, the article number and an EAN check digit. For 8123456 the digits
// weighted 3, 1, 3 and so on add up to 69, so 1 is missing to 70 and the result is 81234561.
// Eleven digits give thirteen in the same way.
TEST_F(ReferenceWriterTest, PublisherAndSupplierReferencesByTheirPages) {
  open();
  EXPECT_TRUE(write("DXL ", "123456"));
  EXPECT_TRUE(write("AB", "123456"));
  EXPECT_EQ(writer.options.supplierCode, "AB  ");
  // The code is brought to four characters: AB is padded with blanks, ABCDE is cut to ABCD.
  EXPECT_TRUE(write("ABCDE", "12345678901"));
  EXPECT_TRUE(write("AB", "123456", "changed", "B"));  // found under "AB  ": every mapped field again
  EXPECT_EQ(rows(), (std::vector<std::string>{"DXL|81234561|RIRE|3|01|123456|A",
                                              "AB|81234561|RIRE|3|01|S-123456|B",
                                              "ABCD|8123456789014|RIRE|3|01|S-12345678901|A"}));
  // Four writes count as three, since the changed reference was found and updated in place.
  EXPECT_EQ(writer.counters.references, 3);
  EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{141, "1"}, {141, "2"}, {141, "3"}}));
  closeTables();
  dbf_test::expectSameAsDbfread(file("REFERENZ.DBF"));
}

// Both pages map supplier_number into NUMMER. For DXL the mapped S-123456 stays, while for GH01
// the computed number takes its place.
TEST_F(ReferenceWriterTest, AMappedNumberStaysOnlyForThePublisher) {
  open({referenceRow("article", "supplier_number", "NUMMER"),
        referenceRow("supplier_shortcut", "supplier_number", "NUMMER")});
  EXPECT_TRUE(write("DXL ", "123456"));
  EXPECT_TRUE(write("GH01", "123456"));
  EXPECT_EQ(rowsOf(writer.tables.references, {"GH_KZ", "NUMMER"}),
            (std::vector<std::string>{"DXL|S-123456", "GH01|81234561"}));
}

TEST_F(ReferenceWriterTest, StatusDecidesForAReferenceFoundAgain) {
  open();
  EXPECT_TRUE(write("DXL ", "123456"));
  EXPECT_TRUE(write("DXL ", "123456", "active", "B"));  // left alone
  EXPECT_TRUE(write("DXL ", "654321", "deleted"));      // missing: nothing
  EXPECT_TRUE(write("DXL ", "12345"));                  // a key of five: blank NUMMER
  EXPECT_EQ(rowsOf(writer.tables.references, {"NUMMER", "ALTERNATE"}),
            (std::vector<std::string>{"81234561|A", "|A"}));
  // The record is marked as deleted and not removed, so it still appears, with a star.
  EXPECT_TRUE(write("DXL ", "123456", "deleted"));
  EXPECT_EQ(rowsOf(writer.tables.references, {"NUMMER"}), (std::vector<std::string>{"*81234561", ""}));
}

TEST_F(ReferenceWriterTest, BillOfMaterialBoxFiltersOnlyThePublisher) {
  // This is the number computed from article 234567: 8234567 has the weighted sum 81, which gives
  // the check digit 9. Article 123456 gives another number and so has no line here.
  seed("MATERIAL.DBF", {{{"LPOSNR", "01.01.0010"}, {"NUMMER", "82345679"}}});
  open();
  // Puts the bill of material in order of NUMMER, the field by which a reference is looked up in
  // it.
  orderBy(*writer.tables.billOfMaterial, "INMANUM", "NUMMER");
  writer.options.billOfMaterialOnly = true;
  EXPECT_TRUE(write("DXL ", "123456"));  // in no line: skipped
  EXPECT_TRUE(write("DXL ", "234567"));
  EXPECT_TRUE(write("GH01", "123456"));
  EXPECT_EQ(rowsOf(writer.tables.references, {"GH_KZ", "NUMMER"}),
            (std::vector<std::string>{"DXL|82345679", "GH01|81234561"}));
}

TEST_F(ReferenceWriterTest, TheArticleMasterRunLogsAReferenceFoundAgain) {
  open();
  writer.options.metaStamm = true;
  writer.options.billOfMaterialOnly = true;  // not looked at in this run
  writer.downloadFolder = temp();
  // The first write creates the reference and logs nothing; the next two find it and add one line
  // each.
  EXPECT_TRUE(write("DXL ", "123456"));
  EXPECT_TRUE(write("DXL ", "123456", "active", "B"));
  EXPECT_TRUE(write("DXL ", "123456", "deleted"));
  EXPECT_EQ(testing_support::fileText(temp() / "DoppelGHVerkn.txt"),
            "DXL  81234561       123456 ist bereits vorhanden. -\r\n"
            "DXL  81234561       123456 ist bereits vorhanden. deleted\r\n");
  // The repeated active object was logged but did not change ALTERNATE, whereas the deleted one
  // was logged and also carried out.
  EXPECT_EQ(rowsOf(writer.tables.references, {"NUMMER", "ALTERNATE"}), (std::vector<std::string>{"*81234561|A"}));
}

TEST_F(ReferenceWriterTest, WithoutTheKeyRowOfItsPageTheWriterRefuses) {
  // supplier_shortcut has no key row here, and the one on article_plus does not stand in for it.
  // The refusal concerns that page alone: the same writer still accepts DXL.
  openTables({referenceRow("article", "number", "ART_NUM", "1"), referenceRow("article_plus", "number", "NUMMER", "1")});
  references = std::make_unique<common::dataservice::ReferenceWriter>(writer);
  EXPECT_FALSE(write("GH01", "123456"));
  EXPECT_TRUE(write("DXL ", "123456"));
  EXPECT_EQ(writer.tables.references->recordCount(), 1u);
}

}  // namespace
}  // namespace dataservice_test
