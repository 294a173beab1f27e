/*
 * Checks how LESVK turns the VEINTRAG table into the header rows of a page and a chosen button.
 * The fixture creates the table; fill and put write records through handles of their own and close
 * them, and read then sets page and button in the converter state and calls LESVK. The cases
 * separate four outcomes: the defaults, a stored block of 16 records, blank rows for a page that
 * has no block, and no value at all.
 */
#include "common/export/header/header_data.h"

#include <gtest/gtest.h>

#include "common/export/run/export_tables.h"
#include "tests/common/catalog/catalog_fixture.h"

namespace {

using namespace catalog_test;
using common::exports::ConverterState;
using common::exports::FormatPage;

class HeaderStore : public CatalogTest {
 protected:
  HeaderStore() { EXPECT_TRUE(common::exports::DAT_CREATE(prompter, context, "VEINTRAG")); }

  // Appends blank records up to count; record r gets EINTRAG "E<r>" when marked.
  void fill(uint32_t count, bool marked = true) {
    auto table = openTable(data() / "VEINTRAG.DBF", true);
    ASSERT_TRUE(table);
    // Only the missing records are appended, so a second call extends the table: fill(47) followed
    // by fill(48) adds record 48 alone and leaves the others as they are.
    while (table->recordCount() < count) {
      ASSERT_TRUE(table->appendBlank());
      const uint32_t r = table->recordCount();
      if (marked) {
        ASSERT_TRUE(table->putString("VERSION", "XXXX"));
        ASSERT_TRUE(table->putString("EINTRAG", "E" + std::to_string(r)));
      }
    }
    ASSERT_TRUE(table->close());
  }

  void put(uint32_t recno, const std::string& text) {
    auto table = openTable(data() / "VEINTRAG.DBF", true);
    ASSERT_TRUE(table->goTo(recno));
    ASSERT_TRUE(table->putString("EINTRAG", text));
    ASSERT_TRUE(table->close());
  }

  std::optional<common::exports::HeaderTable> read(FormatPage page, int button) {
    state.page = page;
    state.LBUTTON.assign(30, false);
    // Button 0 leaves every flag false, which is how a case asks for "nothing chosen".
    if (button > 0) state.LBUTTON[button - 1] = true;
    return common::exports::LESVK(prompter, context, state);
  }

  ConverterState state;
};

TEST_F(HeaderStore, AnEmptyTableGivesTheDefaultsForEveryVariant) {
  const auto defaults = common::exports::LESVKSTANDARD();
  for (auto [page, button] : {std::pair{FormatPage::RireEldanorm, 1}, {FormatPage::RireEldanorm, 4},
                              {FormatPage::Datanorm, 1}, {FormatPage::Gaeb, 9}, {FormatPage::Gaeb, 24}}) {
    EXPECT_EQ(read(page, button), defaults);
  }
  EXPECT_FALSE(defaults[0][0].has_value());
  EXPECT_FALSE(defaults[0][1].has_value());
  EXPECT_EQ(defaults[14][5], "D");
  EXPECT_EQ(defaults[15][5], "PC 850");
  for (int row = 10; row < 14; ++row) EXPECT_EQ(defaults[row][5], "");
  EXPECT_FALSE(context.tables.I_Server) << "closed again";
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(HeaderStore, ABlockCountsOnlyWhenAllItsRecordsAreThere) {
  // Button 3 reads records 33 to 48. With 47 records the last one is missing, so the whole block
  // is refused and the defaults come back.
  fill(16 * 3 - 1);  // variant 2 (10/94) short by one
  EXPECT_EQ(read(FormatPage::RireEldanorm, 3), common::exports::LESVKSTANDARD());
  fill(16 * 3);
  // Record 33 is the first of the third block (2 * 16 + 1), so its text must show up in row 0.
  put(33, "  vorne  ");
  const auto rows = read(FormatPage::RireEldanorm, 3);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 16u);
  EXPECT_EQ((*rows)[0][5], "  vorne") << "trailing blanks removed, leading kept";
  EXPECT_EQ((*rows)[15][5], "E48");
  EXPECT_EQ((*rows)[15][0], "XXXX") << "VERSION is not checked";
  EXPECT_EQ(read(FormatPage::RireEldanorm, 1).value()[0][5], "E1");
}

TEST_F(HeaderStore, GaebXmlSharesTheGaeb2000BlockAndBlankRecordsGiveEmptyEntries) {
  // Records 1 to 176 stay blank and only 177 to 192 are marked, so "E177" below proves that the
  // twelfth block was read.
  fill(16 * 11, false);
  fill(16 * 12);
  const auto xml = read(FormatPage::Gaeb, 23);  // GAEB XML - DA84
  EXPECT_EQ(xml, read(FormatPage::Gaeb, 13));    // GAEB 2000 - DA84
  EXPECT_EQ(xml.value()[0][5], "E177");
  EXPECT_EQ(read(FormatPage::Gaeb, 12).value()[3][5], "") << "a blank record of a stored block";
}

TEST_F(HeaderStore, PagesWithoutBlockAndNoChoice) {
  // With the table gone, an attempt to open it would leave a message, as the last call of this
  // case shows.
  fs::remove(data() / "VEINTRAG.DBF");
  const auto csv = read(FormatPage::Csv, 2);
  ASSERT_TRUE(csv);
  ASSERT_EQ(csv->size(), 16u);
  for (const auto& row : *csv) EXPECT_EQ(row, common::exports::HeaderRow{});
  EXPECT_EQ(read(FormatPage::Articles, 4)->size(), 16u);
  EXPECT_TRUE(prompter.messages().empty()) << "the table was not opened";

  EXPECT_EQ(read(FormatPage::Info, 1), std::nullopt);
  EXPECT_EQ(read(FormatPage::RireEldanorm, 0), std::nullopt);
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].caption, "Speichern");
  EXPECT_EQ(prompter.messages()[0].text, "Der Vorlauf-Datensatz konnte nicht abgerufen werden.");

  // A table that can't be opened gives a present but empty result, unlike the nullopt above;
  // headerEntries still makes 16 empty entries of it.
  const auto missing = read(FormatPage::RireEldanorm, 1);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->empty()) << "OPEN_SERVER told why";
  EXPECT_EQ(prompter.messages().size(), 3u);
  EXPECT_EQ(common::exports::headerEntries(missing), std::vector<std::string>(16));
}

}  // namespace
