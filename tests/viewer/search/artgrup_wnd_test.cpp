// The article-group navigator opened from the article window.
#include "viewer/search/artgrup_wnd.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "common/demo/catalogue_tables.h"
#include "common/domain/raw_materials.h"
#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "ui/list_view.h"
#include "viewer/article/mat_wnd.h"

namespace {

// Tests differ only in the group table, so each one calls buildArticleGroups itself and then
// open().
class ArtgrupWndTest : public ::testing::Test {
 protected:
  ArtgrupWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    EXPECT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& a) {
      a.add({{"GH_KZ", "DXL"}, {"GHN", "123456"}, {"BZ1", "Dose"}, {"VMG", "1"}, {"PEH", "1"}});
    }));
    // The ELDANORM row has to be in place first, so that the indexes built here cover it.
    EXPECT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    context.setWaiter(waiter);
    context.settings.Waehrung = "EUR";
    common::HOLE_ROSTOFFE(context);
  }
  // The article window works on the context's tables, so it is destroyed before they are closed.
  ~ArtgrupWndTest() override {
    owner.reset();
    common::DATABASECLOSE(context.tables);
  }

  // A failed ASSERT leaves only this helper and not the calling test, so tests check groups
  // themselves afterwards. It stays null when the click brought up no window.
  void open() {
    owner = std::make_unique<viewer::MAT_WND>(nullptr, context);
    ASSERT_TRUE(owner->SETUP(0, true));
    button = owner->findChild<QPushButton*>("PSHGRUPPE");
    ASSERT_TRUE(button->isEnabled());
    button->click();
    groups = owner->findChild<viewer::ARTGRUP_WND*>();
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  std::unique_ptr<viewer::MAT_WND> owner;
  QPushButton* button = nullptr;
  QPointer<viewer::ARTGRUP_WND> groups;
};

TEST_F(ArtgrupWndTest, AGroupsRowShowsItsArticleInTheArticleWindow) {
  testing_support::buildArticleGroups(context, {{"1", "Installation"}, {"123", "Dosen"}});
  open();
  ASSERT_TRUE(groups);
  EXPECT_FALSE(button->isEnabled());
  auto* tree = groups->findChild<QTreeWidget*>("TREEVIEW1");
  // Group 123 sits on the third level of the tree: first child of the first child of the first
  // top-level item.
  QTreeWidgetItem* group = tree->topLevelItem(0)->child(0)->child(0);
  ASSERT_EQ(group->text(0), "123 Dosen");
  tree->setCurrentItem(group);
  auto* list = groups->findChild<ui::ListView*>("LISTVIEW1");
  ASSERT_EQ(list->rows().rowCount(), 1);
  EXPECT_EQ(groups->findChild<QLabel*>("TXT1")->text(), "1");
  list->setCurrentIndex(list->model()->index(0, 0));
  EXPECT_EQ(owner->findChild<QLineEdit*>("SLE7")->text(), "123456");
  // SLE7 alone would show only that the text arrived. The record number proves that the article
  // window also moved to that article.
  EXPECT_EQ(owner->NSATZ(), 6u) << "the article window looked the number up";

  groups->PSHCANCEL();
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(ArtgrupWndTest, AnEmptyGroupTableOpensNoWindow) {
  // The table is built but gets no rows. The click is then answered with a single message, and the
  // button must stay usable.
  testing_support::buildArticleGroups(context, {});
  open();
  EXPECT_TRUE(groups.isNull());
  EXPECT_TRUE(button->isEnabled());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "Es wurden bisher keine Artikel-Gruppen-Daten eingelesen.");
}

}  // namespace
