/*
 * Checks the tables that link JSON keys to DBF fields: OPENSTRUC loads them from a DBF,
 * OPENSTRUCALT from semicolon-separated .STU files, and PRUEFSTRUKTUR prepares the DBF beforehand.
 * The tests write their own files into the struktur() folder, load them into a FieldMapping and
 * ask it for tables, fields and key positions. The bool argument picks the file: false stands for
 * STRUK_K.DBF, true for STRUK_L.DBF. Failures show in the return value, the emptied mapping and
 * the recorded boxes.
 */
#include "common/dataservice/pages/field_mapping.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "tests/common/dataservice/service_fixture.h"

namespace {

using namespace common::dataservice;
using dataservice_test::ServiceTest;
namespace fs = std::filesystem;

class FieldMappingTest : public ServiceTest {
 protected:
  // A mapping table with one record per {JSON, EBENE1, DBF, FELD, POS}.
  void writeMapping(const std::string& name, const std::vector<std::vector<std::string>>& records) {
    // A failed assertion leaves this helper but not the calling test, which then runs on without
    // the table.
    ASSERT_TRUE(common::catalog::createTable(struktur() / name, common::catalog::fieldMapStructure(), dbf::Driver::Cdx));
    uint32_t recno = 0;
    for (const auto& r : records) {
      // Record numbers start at 1, hence the increment before use. A record needs all five
      // strings, because the indexing is unchecked.
      put(name, ++recno, {{"JSON", r[0]}, {"EBENE1", r[1]}, {"DBF", r[2]}, {"FELD", r[3]}, {"POS", r[4]}});
    }
  }
};

TEST_F(FieldMappingTest, OpenstrucLoadsTheRowsAndTheFirstRowWins) {
  writeMapping("STRUK_K.DBF", {{"article", "\"number\"", "  REFERENZ ", "ART_NUM", "1"},
                               {"article", "\"name\"", "", "TEXT", ""},
                               {"supplier_shortcut", "\"number\"", "REFERENZ", "NUMMER", "2"},
                               {"service_item_description", "\"number\"", "QOR", "LPOSNR", " 3"},
                               {"service_item_description", "\"text\"", "QOR", "KURZTEXT", ""},
                               {"service_item_plus", "\"text\"", "QOR", "LANGTEXT", ""},
                               {"service_item_plus", "number", "QOR", "ILN", ""}});
  FieldMapping mapping;
  ASSERT_TRUE(OPENSTRUC(prompter, context, false, mapping));
  ASSERT_EQ(mapping.rows().size(), 6u);  // the blank DBF is skipped
  EXPECT_EQ(mapping.rows()[0].dbf, "REFERENZ");

  // Without a page name the lookup joins the rows of both pages that feed QOR,
  // service_item_description and service_item_plus.
  const TableMapping* qor = mapping.table("QOR");
  ASSERT_TRUE(qor);
  ASSERT_TRUE(qor->keyRow("LPOSNR"));
  EXPECT_EQ(keyPosition(*qor->keyRow("LPOSNR")), 3);
  EXPECT_FALSE(qor->keyRow("ILN2"));
  EXPECT_EQ(*qor->field("\"text\""), "KURZTEXT");  // the earlier record wins over the later page's
  EXPECT_FALSE(qor->field("\"number\"") == nullptr);
  EXPECT_EQ(*qor->field("number"), "ILN");
  EXPECT_FALSE(qor->field("\"name\""));  // a key without its quotes matches nothing, and the other way round
  EXPECT_FALSE(mapping.table("ELDANORM"));

  // The reference writer reads the rows of its page only.
  EXPECT_EQ(*mapping.table("REFERENZ")->field("\"number\""), "ART_NUM");
  // The same key leads to ART_NUM on the article page and to NUMMER on this one. Without a page
  // name the article row wins, as it comes first.
  EXPECT_EQ(*mapping.table("REFERENZ", "supplier_shortcut")->field("\"number\""), "NUMMER");
  EXPECT_EQ(keyPosition(*mapping.table("REFERENZ", "supplier_shortcut")->keyRow("NUMMER")), 2);
  EXPECT_FALSE(mapping.table("REFERENZ", "article")->keyRow("NUMMER"));
  EXPECT_FALSE(mapping.table("REFERENZ", "article_plus"));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(FieldMappingTest, OpenstrucIsFalseWithoutRows) {
  FieldMapping mapping;
  // The three rows drop out for different reasons: an empty DBF, a blank one, and a deletion mark
  // set below on record 3.
  writeMapping("STRUK_L.DBF", {{"article", "\"a\"", "", "GHN", "1"}, {"article", "\"b\"", " ", "GHN", "1"},
                               {"article", "\"c\"", "ELDANORM", "GHN", "1"}});
  {
    // The block releases this handle before OPENSTRUC reads the file.
    auto table = catalog_test::openTable(struktur() / "STRUK_L.DBF", true);
    ASSERT_TRUE(table->goTo(3));
    ASSERT_TRUE(table->deleteRecord());
  }
  EXPECT_FALSE(OPENSTRUC(prompter, context, true, mapping));
  EXPECT_TRUE(mapping.empty());
  // A table without records is refused silently; a box appears further down, once the file itself
  // is gone.
  writeMapping("STRUK_K.DBF", {});
  EXPECT_FALSE(OPENSTRUC(prompter, context, false, mapping));
  EXPECT_TRUE(prompter.messages().empty());

  fs::remove(struktur() / "STRUK_K.DBF");
  EXPECT_FALSE(OPENSTRUC(prompter, context, false, mapping));
  ASSERT_EQ(prompter.messages().size(), 1u);  // OPEN_SERVER's box only
  EXPECT_NE(prompter.messages()[0].text.find("konnte nicht gefunden werden"), std::string::npos);
}

TEST_F(FieldMappingTest, KeyPositionIsTheNumberOfPos) {
  // Anything that is not a positive number gives 0, be it empty, text or negative.
  for (const auto& [pos, expected] : std::vector<std::pair<std::string, int>>{{"2", 2}, {"12", 12}, {"", 0}, {"x", 0}, {"-1", 0}}) {
    EXPECT_EQ(keyPosition(MappingRow{"", "", "", "QOR", "LPOSNR", pos}), expected) << pos;
  }
}

TEST_F(FieldMappingTest, PruefstrukturCreatesAMissingTableAndTakesOverTheSortedCopy) {
  // STRUK_K1.DBF is the sorted copy. STRUK_K.DBF does not exist yet, so its rows can only come
  // from there.
  writeMapping("STRUK_K1.DBF", {{"article", "\"a\"", "ELDANORM", "GHN", "1"}});
  EXPECT_TRUE(PRUEFSTRUKTUR(prompter, context, false));
  EXPECT_EQ(rows("STRUK_K.DBF", {"JSON", "DBF"}), std::vector<std::string>{"article|ELDANORM"});
  EXPECT_TRUE(prompter.messages().empty());

  // The long table has no sorted copy: created empty, with the warning.
  EXPECT_TRUE(PRUEFSTRUKTUR(prompter, context, true));
  EXPECT_TRUE(fs::exists(struktur() / "STRUK_L.DBF"));
  EXPECT_EQ(boxes(), std::vector<std::string>{
                         "Setup: Datei STRUK_L.DBF enthält keine Verknüpfungsdaten!\r\nbitte erst anlegen."});
}

TEST_F(FieldMappingTest, PruefstrukturIsFalseWhenTheTableDoesNotOpen) {
  { std::ofstream(struktur() / "STRUK_K.DBF") << "no table"; }
  // The file exists but is no DBF, so it is not treated as missing and created anew. The result is
  // false, and the last of two boxes names the file.
  EXPECT_FALSE(PRUEFSTRUKTUR(prompter, context, false));
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(boxes().back(), "Setup: Datei STRUK_K.DBF nicht gefunden!");
}

TEST_F(FieldMappingTest, OpenstrucaltReadsOneStuFilePerTable) {
  { std::ofstream(struktur() / "QOR.STU", std::ios::binary) << "service;\"number\";;QOR;LPOSNR\r\n\r\na;b;c\r\nx;\"Gr\xf6\xdf" "e\";;QOR;MASS \r\n"; }
  { std::ofstream(struktur() / "GRUPPEN.STU", std::ios::binary) << "g;\"gr\";;GRUPPEN;GR\na;b;c;d;e;f\n"; }
  // Three of the six lines become rows. The blank line and those with three or six fields are
  // skipped, so index 1 is the line starting with x. Its bytes F6 and DF are Windows-1252 and
  // arrive as UTF-8, its field keeps the trailing blank, and pos stays empty because the lines
  // carry no position. The files are written in binary to keep both CR LF and bare LF endings.
  FieldMapping mapping;
  ASSERT_TRUE(OPENSTRUCALT(prompter, context, {"QOR.DBF", "GRUPPEN.DBF"}, mapping));
  ASSERT_EQ(mapping.rows().size(), 3u);
  EXPECT_EQ(mapping.rows()[1].ebene1, "\"Größe\"");
  EXPECT_EQ(mapping.rows()[1].feld, "MASS ");
  EXPECT_EQ(mapping.rows()[1].pos, "");
  EXPECT_EQ(*mapping.table("GRUPPEN")->field("\"gr\""), "GR");

  // One missing file fails the whole load: the rows of QOR.STU and those of the previous call are
  // gone as well.
  EXPECT_FALSE(OPENSTRUCALT(prompter, context, {"QOR.DBF", "VORTEXT.DBF"}, mapping));
  EXPECT_TRUE(mapping.empty());
  EXPECT_EQ(boxes(), std::vector<std::string>{"Fehler: Konnte Strukturdatei\r\n" + (struktur() / "VORTEXT.STU").string() +
                                              "\r\nnicht finden !"});
}

}  // namespace
