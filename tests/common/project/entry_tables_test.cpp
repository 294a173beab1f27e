// The tables of the entry windows: opening the catalogue and pre-texts, creating and deleting projects.
#include "common/project/entry_tables.h"

#include <gtest/gtest.h>

#include "common/calc/project_transfer.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/entry_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using Messages = std::vector<std::pair<std::string, std::string>>;

class EntryTables : public ::testing::Test {
 protected:
  EntryTables() { testing_support::makeFolders(context, t.dir.path()); }
  // Reduces the recorded prompts to caption and text in the order they came. Comparing the whole
  // list also catches a message too many or in the wrong place.
  Messages messages() const {
    Messages out;
    for (const auto& m : t.prompter.messages()) out.emplace_back(m.caption, m.text);
    return out;
  }
  // Looks at the disk and not at an open table, so it shows whether a project was really created
  // or erased.
  bool exists(const char* name) { return fs::exists(common::calc::projectTablePath(context, name)); }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(EntryTables, TheCatalogueOpensOnItsOrderAndNamesItsIdentifier) {
  testing_support::writeEntryCatalogue(context, testing_support::entryPositions(), "07");
  // The writer leaves the table open. It is released here, and VT_Server below, so that
  // openEntryTables has to open both itself.
  context.tables.H_Server.reset();
  // Deliberately different from the 07 written into the catalogue: the setting can only become 07
  // if opening takes the identifier from the table.
  context.settings.Katalog = "01";
  testing_support::openPreTexts(context, {{"01.01.", "Dosen"}});
  context.tables.VT_Server.reset();
  ASSERT_EQ(common::project::openEntryTables(t.prompter, context), common::project::EntryTables::Open);
  EXPECT_EQ(context.settings.Katalog, "07");
  // A key seek needs an active index order, so this fails if the table was opened without one. The
  // key is only the beginning of a number.
  EXPECT_TRUE(common::seekKey(context.tables.H_Server.get(), "01.05"));
  EXPECT_TRUE(common::SERVER_OK(context.tables.VT_Server));
  EXPECT_TRUE(context.switches.preText);
  EXPECT_TRUE(messages().empty());
}

TEST_F(EntryTables, AnEmptyCatalogueIsToldAndClosed) {
  testing_support::writeEntryCatalogue(context, {});
  context.tables.H_Server.reset();
  EXPECT_EQ(common::project::openEntryTables(t.prompter, context), common::project::EntryTables::Empty);
  // The table must not stay open after the refusal, or later code that tests H_Server with
  // SERVER_OK would go on with a catalogue without rows.
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_EQ(messages(), (Messages{{"Daten", "Es wurden noch keine Daten der Preisbuchwerkzeug eingelesen !"}}));
}

TEST_F(EntryTables, NewProjectsNeedANewNameOfTheProjectNameRule) {
  testing_support::writeProject(t.prompter, context, "Alt", {});
  // A name that breaks the rule comes back as typed, with plain and created both false, and the
  // user sees the text of projectNameRefusal. The later Müller-Bau shows that umlauts and a hyphen
  // pass the rule.
  const auto bad = common::project::createEntryProject(t.prompter, context, "a/b");
  EXPECT_FALSE(bad.plain);
  EXPECT_FALSE(bad.created);
  EXPECT_EQ(bad.name, "a/b");
  EXPECT_EQ(messages(), (Messages{{"Dateiname", common::catalog::projectNameRefusal("a/b")}}));
  EXPECT_TRUE(common::project::createEntryProject(t.prompter, context, "Müller-Bau").created);
  EXPECT_TRUE(exists("Müller-Bau"));

  // The project was written as Alt, so the check for an existing name has to ignore case.
  EXPECT_FALSE(common::project::createEntryProject(t.prompter, context, "ALT").created) << "any case";
  // Blanks around the name are dropped before the project is made. Callers must go on with
  // made.name and not with the typed text, as the row count below does.
  const auto made = common::project::createEntryProject(t.prompter, context, " Neubau ");
  EXPECT_TRUE(made.created);
  EXPECT_EQ(made.name, "Neubau");
  EXPECT_EQ(common::project::projectRowCount(t.prompter, context, "Neubau"), 0u);
}

TEST_F(EntryTables, DeletingAsksAndSparesWhatItMayNotWrite) {
  testing_support::writeProject(t.prompter, context, "WEG", {});
  testing_support::writeProject(t.prompter, context, "FEST", {});
  // Takes the write permission from the file but not from its folder. On POSIX systems deleting
  // needs only the folder's permission, so the Failed result below has to come from a check of the
  // file itself.
  fs::permissions(common::calc::projectTablePath(context, "FEST"), fs::perms::owner_write | fs::perms::group_write |
                                                                        fs::perms::others_write,
                  fs::perm_options::remove);
  // The answers are used up in this order: no for the first WEG, yes for the second, yes for FEST.
  t.prompter.answer(false);
  t.prompter.answer(true);
  t.prompter.answer(true);
  using common::project::Deletion;
  EXPECT_EQ(common::project::deleteEntryProject(t.prompter, context, "WEG"), Deletion::Kept);
  EXPECT_TRUE(exists("WEG"));
  EXPECT_EQ(common::project::deleteEntryProject(t.prompter, context, "WEG"), Deletion::Erased);
  EXPECT_FALSE(exists("WEG"));
  EXPECT_EQ(common::project::deleteEntryProject(t.prompter, context, "FEST"), Deletion::Failed);
  EXPECT_TRUE(exists("FEST"));
  const std::pair<std::string, std::string> ask{"Anfrage LÖSCHEN WEG", "Möchten Sie die gewählte Datei wirklich löschen ?"};
  // Every call asks first, and a notice follows only after a yes. FEST is asked about too, so the
  // write check comes after the question.
  EXPECT_EQ(messages(), (Messages{ask, ask, {"Hinweis", "Die Datei wurde gelöscht ! "},
                                  {"Anfrage LÖSCHEN FEST", ask.second},
                                  {"Hinweis", "Die Datei konnte nicht gelöscht werden !"}}));
}

}  // namespace
