/*
 * Tests the lookup of pre-texts against a real table and index on disk. The fixture writes a table
 * of texts ordered by the index INVOR and a catalogue table with a single record that holds a
 * fallback note. A test puts a number into that record and calls the lookup functions, which take
 * number and note from the current record. The index must be attached and selected before the
 * lookups, as the last test reads families through it in key order.
 */
#include "common/domain/pre_text_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "dbf/index_files.h"
#include "tests/support/temp_dir.h"

namespace {

std::unique_ptr<dbf::Table> makeTable(const std::filesystem::path& path, const dbf::Structure& structure) {
  // Only EXPECT fits here: the ASSERT macros return without a value and so can't be used in a
  // function that returns a table.
  EXPECT_TRUE(dbf::Table::create(path, structure, dbf::Driver::Cdx)) << path;
  std::unique_ptr<dbf::Table> table;
  EXPECT_TRUE(dbf::Table::open(path, {}, table)) << path;
  return table;
}

class PreTextTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_preTexts = makeTable(m_dir / "VORTEXT.DBF", {{"VT_ID", 'C', 14, 0}, {"VT_BEZ", 'M', 10, 0}});
    // Appended out of key order: the order INVOR must bring them into VT_ID order.
    for (const auto& [id, text] : {std::pair{"01.02.12", "Zweiter Zusatz"}, {"01.03.10", "andere Familie"},
                                   {"01.02.10", "Vortext <B>Hinweis</B>\r\n"}, {"01.02.11", "Erster Zusatz"}}) {
      ASSERT_TRUE(m_preTexts->appendBlank());
      ASSERT_TRUE(m_preTexts->putString("VT_ID", id));
      ASSERT_TRUE(m_preTexts->putMemo("VT_BEZ", text));
    }
    ASSERT_TRUE(m_preTexts->commit());
    ASSERT_TRUE(dbf::createIndexFile(m_dir / "INVOR.CDX", "VT_ID", *m_preTexts, {}));
    std::unique_ptr<dbf::IndexFile> index;
    ASSERT_TRUE(dbf::openIndexFile(m_dir / "INVOR.CDX", *m_preTexts, index));
    m_preTexts->addOrder(std::move(index));
    // The order goes by the name of the index file without its extension.
    ASSERT_TRUE(m_preTexts->setOrder("INVOR"));

    m_catalogue = makeTable(m_dir / "QOR.DBF", {{"LPOSNR", 'C', 14, 0}, {"METAVTNR", 'C', 12, 0},
                                                {"NOTIZ", 'M', 10, 0}});
    ASSERT_TRUE(m_catalogue->appendBlank());
    ASSERT_TRUE(m_catalogue->putMemo("NOTIZ", "Notiz der Position"));
  }

  void setNumber(const char* metavtnr) { ASSERT_TRUE(m_catalogue->putString("METAVTNR", metavtnr)); }

  testing_support::TempDir m_dir;
  std::unique_ptr<dbf::Table> m_preTexts;
  std::unique_ptr<dbf::Table> m_catalogue;
};

TEST_F(PreTextTableTest, ReadsPreTextAndFamilyThroughTheIndex) {
  setNumber("01.02.10");
  // The last argument turns the bold block into a HINWEIS: text; the line break at the end of the
  // memo is dropped.
  EXPECT_EQ(common::VORTEXTSUCHE(*m_catalogue, m_preTexts.get(), true, true), "Vortext HINWEIS: Hinweis");
  // The family key is the number without its last character, 01.02.1. It takes in 10, 11 and 12,
  // the pre-text 10 itself is left out, and 11 comes before 12 although it was appended later.
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(*m_catalogue, m_preTexts.get(), true), "Erster Zusatz\r\nZweiter Zusatz");
  EXPECT_EQ(common::VORTEXTSUCHE(*m_catalogue, m_preTexts.get(), false), "Notiz der Position");
  EXPECT_EQ(common::VORTEXTSUCHE(*m_catalogue, nullptr, true), "Notiz der Position");
  // Without a table the result is the bare family key, not an empty text.
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(*m_catalogue, nullptr, true), "01.02.1");
}

TEST_F(PreTextTableTest, NumberNotFoundFallsBackToNotiz) {
  setNumber("01.09.10");
  EXPECT_EQ(common::VORTEXTSUCHE(*m_catalogue, m_preTexts.get(), true), "Notiz der Position");
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(*m_catalogue, m_preTexts.get(), true), "01.09.1");
  setNumber("01.03.10");
  EXPECT_EQ(common::VORTEXTSUCHE(*m_catalogue, m_preTexts.get(), true), "andere Familie");
  // The family 01.03.1 holds just the pre-text itself, so the result is empty; the key comes back
  // only when no record was found.
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(*m_catalogue, m_preTexts.get(), true), "");
}

TEST_F(PreTextTableTest, IndexStopsAtTheEndOfTheFamily) {
  common::TablePreTextIndex index(*m_preTexts);
  const auto family = index.withPrefix("01.02.1");
  ASSERT_EQ(family.size(), 3u);
  // Ids come back padded to the 14 characters of the field.
  EXPECT_EQ(family[0].id, "01.02.10      ");
  EXPECT_EQ(family[2].text, "Zweiter Zusatz");
  EXPECT_EQ(index.withPrefix("01.03.10").size(), 1u);
  EXPECT_TRUE(index.withPrefix("02").empty());
  // The stored value has a blank where the key has its final 0, so a key longer than the number
  // finds nothing.
  EXPECT_TRUE(index.withPrefix("01.03.100").empty());
}

}  // namespace
