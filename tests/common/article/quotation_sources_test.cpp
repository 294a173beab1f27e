/*
 * Checks the list of web sources for metal quotations, which is kept in the table MetNot.DBF.
 * Opening the list reads the table and adds a default entry from the settings when it is empty;
 * adding and deleting change the table and refresh the caller's rows. Entries are addressed by
 * record number, which changes after a deletion, so callers have to go on with the refreshed rows.
 * Without a table the list still offers one entry, but nothing is stored.
 */
#include "common/article/quotation_sources.h"

#include <gtest/gtest.h>

#include "common/catalog/structures.h"
#include "common/settings/settings_load.h"
#include "common/strings/text.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using common::article::QuotationSource;
using common::article::SourceSaved;

class QuotationSources : public ::testing::Test {
 protected:
  QuotationSources() {
    testing_support::makeFolders(context, t.dir.path());
    context.settings.URLRohWWW = "https://example.org/kurse";
  }
  // Kept out of the constructor, because one test needs the folder without the table.
  void createTable() {
    testing_support::createAndOpen(context.folders.data / "MetNot.DBF", common::catalog::DBSTRUC_METNOT());
  }
  // Joins name and record number, as in "Metall@3", so that one comparison covers both order and
  // numbering.
  static std::vector<std::string> firms(const std::vector<QuotationSource>& rows) {
    std::vector<std::string> names;
    for (const QuotationSource& row : rows) names.push_back(common::rtrim(row.firm) + "@" + std::to_string(row.recno));
    return names;
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(QuotationSources, AnEmptyTableGetsTheDefaultEntry) {
  createTable();
  auto rows = common::article::openQuotationSources(t.prompter, context);
  EXPECT_EQ(firms(rows), std::vector<std::string>{"Vorgabe@1"});
  EXPECT_EQ(common::rtrim(rows[0].url), "https://example.org/kurse");

  ASSERT_EQ(common::article::addQuotationSource(t.prompter, context, "Kupfer AG", "https://kupfer.example/", rows),
            SourceSaved::Stored);
  ASSERT_EQ(common::article::addQuotationSource(t.prompter, context, "Metall", "kurse.sh", rows), SourceSaved::Stored);
  EXPECT_EQ(firms(rows), (std::vector<std::string>{"Vorgabe@1", "Kupfer AG@2", "Metall@3"}));
  EXPECT_EQ(firms(common::article::openQuotationSources(t.prompter, context)), firms(rows)) << "stored in order";

  // The 1 is a record number and not an index: it removes Vorgabe, the first row. The others move
  // up, so the same call with 1 removes the next entry each time.
  EXPECT_TRUE(common::article::deleteQuotationSource(t.prompter, context, 1, rows));
  EXPECT_EQ(firms(rows), (std::vector<std::string>{"Kupfer AG@1", "Metall@2"})) << "renumbered after the pack";
  EXPECT_TRUE(common::article::deleteQuotationSource(t.prompter, context, 1, rows));
  EXPECT_TRUE(common::article::deleteQuotationSource(t.prompter, context, 1, rows));
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(firms(common::article::openQuotationSources(t.prompter, context)), std::vector<std::string>{"Vorgabe@1"})
      << "the next opening adds the default again";
  EXPECT_TRUE(t.prompter.messages().empty());
}

// With no address in the settings the built-in one is used and also written back into the
// settings. Adding and deleting report their failure, leave the shown row alone and do not create
// the table.
TEST_F(QuotationSources, WithoutTheTableNothingIsWritten) {
  context.settings.URLRohWWW.clear();
  auto rows = common::article::openQuotationSources(t.prompter, context);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].firm, "");
  EXPECT_EQ(rows[0].url, common::kDefaultURLRohWWW);
  EXPECT_EQ(context.settings.URLRohWWW, common::kDefaultURLRohWWW);
  EXPECT_EQ(common::article::addQuotationSource(t.prompter, context, "A", "https://a.example/", rows),
            SourceSaved::NoTable);
  EXPECT_FALSE(common::article::deleteQuotationSource(t.prompter, context, 0, rows));
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(context.folders.data / "MetNot.DBF"));
  EXPECT_EQ(common::article::quotationPage("  "), common::kDefaultURLRohWWW);
  EXPECT_EQ(common::article::quotationPage("https://x.example/"), "https://x.example/");
}

TEST_F(QuotationSources, ATableHeldElsewhereIsNotWritten) {
  createTable();
  auto rows = common::article::openQuotationSources(t.prompter, context);
  std::unique_ptr<dbf::Table> held;
  dbf::TableOptions exclusive;
  exclusive.exclusive = true;
  // The exclusive opening succeeds only because openQuotationSources has closed the table again.
  ASSERT_TRUE(dbf::Table::open(context.folders.data / "MetNot.DBF", exclusive, held));
  // Clears earlier messages, so that the check below sees only those of the failed adding.
  t.prompter.clear();
  EXPECT_EQ(common::article::addQuotationSource(t.prompter, context, "A", "https://a.example/", rows),
            SourceSaved::Failed);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_FALSE(t.prompter.messages().empty()) << "the table layer says why";
}

}  // namespace
