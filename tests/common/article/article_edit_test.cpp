// Saving the edit mode from two programs at once: each claim of a free raw-material record is checked
// again under its lock, so two programs never share one.
#include "common/article/article_edit.h"

#include <gtest/gtest.h>

#include "common/catalog/structures.h"
#include "common/demo/catalogue_tables.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/article_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/test_context.h"

namespace {

// The stored text counts hundredths. A point followed by three digits is read as a thousands mark,
// so "1.500" means fifteen hundred and becomes "150000", while the point in "12.50" marks decimals
// and gives "1250". "0.500" yields no value at all.
TEST(ArticleEditPrice, TheStoredPriceTextReadsThousandsPoints) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.500", "150000"}, {"1.234,5", "123450"}, {"12.50", "1250"}, {"12,5", "1250"}};
  for (const auto& [typed, stored] : cases) EXPECT_EQ(common::article::priceText(typed), stored) << typed;
  EXPECT_EQ(common::article::priceText("0.500"), std::nullopt);
}

using common::article::kFreeKeyArticle;
using common::article::kFreeKeyNumber;

// The article and raw-material tables as the article window keeps them open.
bool openTables(common::Prompter& prompter, common::Context& context) {
  common::GlobalTables& t = context.tables;
  t.A_Server = common::OPEN_SERVER(prompter, context, context.folders.data / "ELDANORM.DBF");
  t.Z_Server = common::OPEN_SERVER(prompter, context, context.folders.data / "Z_DATEN.DBF");
  // The order of the conditions matters: Z_Server is dereferenced for its index order after both
  // pointers have proved non-null.
  return t.A_Server && t.Z_Server && common::openOrders(prompter, *t.Z_Server, {"INROH"});
}

// Fills the first raw-material slot and leaves the others at their defaults. The "01" is what the
// claim test later reads back from field RA1.
common::article::ArticleEdit copperEdit() {
  common::article::ArticleEdit edit;
  edit.rawSlots[0] = {"01", "1000", "150"};
  return edit;
}

// Articles 2 and 3 have the same supplier, so the free record would suit either of them. This side
// opens its tables while the record is still free and saves after the other program has taken it,
// so it must not rely on what it could have seen at opening.
TEST(ArticleEditClaim, TwoProgramsClaimingTheFreeRecordGetDifferentRecords) {
  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::makeFolders(context, t.dir.path());
  testing_support::buildArticleTables(context);
  // Record 3: a free record of "DXL ".
  ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "Z_DATEN", [](common::demo::Appender& a) {
    a.add({{"GH_KZ", "DXL"}, {"KP_Z", std::string(kFreeKeyNumber)}, {"KP_NR", std::string(kFreeKeyArticle)}});
  }));
  // The indexes are built after the free record is appended, so that a search through INROH can
  // find it.
  ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
  ASSERT_TRUE(openTables(t.prompter, context));

  // The other program saves article 2 ("DXL " 100002, no raw material) while this one has the tables open.
  const common::Folders folders = context.folders;
  // The lambda takes nothing but a copy of the folders and builds its own prompter, progress and
  // context, so the two sides meet in the table files.
  testing_support::ChildProcess other([folders] {
    testing_support::RecordingPrompter prompter;
    testing_support::RecordingProgress progress;
    common::Context theirs(prompter, progress);
    theirs.folders = folders;
    const bool claimed = openTables(prompter, theirs) &&
                         common::article::saveArticleEdit(prompter, theirs, 2, 0, copperEdit()).rawRecno == 3;
    // The result is kept in a local first, so the tables can be closed before it is handed back.
    common::DATABASECLOSE(theirs.tables);
    return claimed;
  });
  // This has to stand before the save below: until it holds, record 3 is not known to be taken.
  ASSERT_TRUE(other.ready()) << "the other program took the free record";
  other.release();

  // Article 3 ("DXL " 2000010) finds no free record left and gets a new one.
  const common::article::ArticleSave saved = common::article::saveArticleEdit(t.prompter, context, 3, 0, copperEdit());
  EXPECT_EQ(saved.rawRecno, 4u);
  dbf::Table& raw = *context.tables.Z_Server;
  raw.goTo(3);
  EXPECT_NE(common::fieldText(raw, "KP_Z"), kFreeKeyNumber);
  raw.goTo(4);
  EXPECT_EQ(common::alltrim(common::fieldText(raw, "RA1")), "01");
  common::DATABASECLOSE(context.tables);
}

// articleWritten and complete are separate answers: the article record can be saved while its
// raw-material slots cannot, and the caller learns of it through complete alone.
TEST(ArticleEditSave, ARawMaterialRecordThatCannotTakeItsSlotsIsNoCompleteSave) {
  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::makeFolders(context, t.dir.path());
  testing_support::buildArticleTables(context);
  // Z_DATEN.DBF of an older structure, without the fourth slot's basis.
  const std::filesystem::path raw = context.folders.data / "Z_DATEN.DBF";
  dbf::Structure older = common::catalog::DBSTRUC_Z_DATEN();
  // Starting from the current structure and dropping one field keeps the rest of the table equal,
  // so the missing RB4 is the sole cause of the incomplete save.
  std::erase_if(older, [](const dbf::FieldDescriptor& f) { return f.name == "RB4"; });
  std::filesystem::remove(raw);
  ASSERT_TRUE(dbf::Table::create(raw, older, dbf::Driver::Cdx));
  ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
  ASSERT_TRUE(openTables(t.prompter, context));

  const common::article::ArticleSave saved = common::article::saveArticleEdit(t.prompter, context, 2, 0, copperEdit());
  EXPECT_TRUE(saved.articleWritten);
  EXPECT_FALSE(saved.complete);
  common::DATABASECLOSE(context.tables);

  ASSERT_TRUE(openTables(t.prompter, context));
  // An edit with empty slots needs no raw-material record, so the same old table now allows a
  // complete save.
  const common::article::ArticleSave again = common::article::saveArticleEdit(t.prompter, context, 2, 0, {});
  EXPECT_TRUE(again.articleWritten && again.complete) << "no raw material: nothing the old table lacks";
  common::DATABASECLOSE(context.tables);
}

}  // namespace
