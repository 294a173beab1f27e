// The converter's project list, the check of a chosen project table and the project description.
#include "common/export/project/project_choice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/catalog/work_tables.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"

namespace {

using namespace catalog_test;
using common::exports::ConverterState;
using Head = std::vector<std::pair<std::string, std::string>>;

class ProjectChoice : public CatalogTest {
 protected:
  // Creates a project table the way the program does and adds blank rows. The handle is closed on
  // return, so a test can open the file exclusively afterwards.
  fs::path project(const std::string& name, int rows) {
    EXPECT_TRUE(common::catalog::CREATEDRUCK(prompter, context, name));
    const fs::path file = data() / "Projekt" / (name + ".DBF");
    std::unique_ptr<dbf::Table> table;
    EXPECT_TRUE(dbf::Table::open(file, {}, table));
    for (int k = 0; k < rows; ++k) table->appendBlank();
    return file;
  }
  ConverterState state;
};

// Neubau is created first but listed second, so the list comes sorted by name. A table without
// rows is listed like the others; the .PRJ file is not.
TEST_F(ProjectChoice, TheListNamesEveryProjectTableOrSaysThereIsNone) {
  EXPECT_TRUE(common::exports::PROJEKTLIST(prompter, context).empty());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Projektdaten");
  EXPECT_EQ(prompter.messages()[0].text,
            "Es sind bisher keine Projekte angelegt.\r\n"
            "Bitte legen Sie zunächst im Fenster Projektdruck des QOR-Viewers ein neues erstes Projekt an.");
  prompter.clear();
  project("Neubau", 1);
  project("Altbau", 0);
  std::ofstream(data() / "Projekt" / "Vorlage.PRJ") << "LPOSNR\r\n";
  EXPECT_EQ(common::exports::PROJEKTLIST(prompter, context), (std::vector<std::string>{"Altbau", "Neubau"}));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ProjectChoice, AChoiceCountsTheRowsAndEmptiesTheHeadUnlessTheTableIsEmptyOrHeld) {
  project("Neubau", 3);
  project("Leer", 0);
  const fs::path held = project("Belegt", 2);
  // Stays alive to the end of the test, which keeps the table of the project Belegt locked while
  // the cases run.
  std::unique_ptr<dbf::Table> holder;
  ASSERT_TRUE(dbf::Table::open(held, exclusiveOpening(), holder));
  // The expected rows are empty when no table was counted, either because no name was given or
  // because the table is held; an empty table counts as 0. A caption of "?" stands for one box
  // whose text is not checked.
  struct Case {
    const char* text;
    bool current;
    std::optional<std::uint32_t> rows;
    bool stopped, offerPages, reset;
    std::vector<std::string> captions;
  } cases[] = {
      {" Neubau ", true, 3, false, true, false, {}},
      {"Neubau", false, 3, false, true, true, {}},
      {"", false, std::nullopt, false, false, true, {}},
      {"Leer", true, 0, true, false, false, {"Problem"}},
      {"Belegt", true, std::nullopt, true, false, false, {"?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    prompter.clear();
    // A stale entry, so that the check below can tell an emptied head from an untouched one: a
    // stopped choice keeps it.
    state.APROJEKT = {{"alt", "0"}};
    const common::exports::ProjectSelection selection =
        common::exports::selectProject(prompter, context, state, c.text, c.current);
    EXPECT_EQ(selection.rows, c.rows);
    EXPECT_EQ(selection.stopped, c.stopped);
    EXPECT_EQ(selection.offerPages, c.offerPages);
    EXPECT_EQ(selection.reset, c.reset);
    EXPECT_EQ(state.APROJEKT.empty(), !c.stopped);
    ASSERT_EQ(prompter.messages().size(), c.captions.size());
    if (!c.captions.empty() && c.captions[0] == "Problem") {
      EXPECT_EQ(prompter.messages()[0].text, "Die gewählte Projektdatei hat keine Datensätze !");
    }
    // The table opened for counting is closed again in each case.
    EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  }
}

// The first six entries are the fixed head, whose fourth is the project number; without text lines
// behind them the result is empty. An opening bold tag in either case becomes "HINWEIS: ", the
// closing tag vanishes, and the lines are joined by blanks whatever their flags say.
TEST(ProjectDescription, TheNumberAndTheTextLinesWithTheirMarkupAsNotes) {
  const Head fixed{{"01.02.2024", "0"}, {"QOR-Viewer", "0"}, {"ASCII", "0"}, {"4711", "0"}, {"Neubau", "0"}, {"2", "0"}};
  EXPECT_EQ(common::exports::APROJEKT2TEXT(fixed), "");
  EXPECT_EQ(common::exports::APROJEKT2TEXT({}), "");
  Head withText = fixed;
  withText.insert(withText.end(), {{"Erste <B>Zeile</B>", "1"}, {"<b>zweite</b>", "0"}});
  EXPECT_EQ(common::exports::APROJEKT2TEXT(withText), "4711 Erste HINWEIS: Zeile HINWEIS: zweite");
}

TEST(ProjectDescription, TheTextWindowShowsTheHeadAndTheLinesJoinedByTheirFlags) {
  Head head{{"01.02.2024", "0"}, {"QOR-Viewer", "0"}, {"ASCII", "0"}, {"4711", "0"}, {"Neubau", "0"}, {"4", "0"}};
  const std::string top =
      "ProjektX >4711 Titel: Neubau vom 01.02.2024\r\n"
      "Hinweis: Die Texte können im Dialog 'Projektdruck' des QOR-Viewers bearbeitet werden.\r\n\r\n";
  EXPECT_EQ(common::exports::templateCaption(head), "ProjektX > 4711 Titel: Neubau");
  EXPECT_EQ(common::exports::templateText(head), top);
  // The flag tells what follows a line: 1 a blank, 2 a line break, 3 a line break and an empty
  // line, 0 nothing. So "vier" and "fünf" run together, and the flag of the last line leaves no
  // blank at the end.
  head.insert(head.end(), {{"eins", "1"}, {"zwei", "2"}, {"<B>drei</B>", "3"}, {"vier", "0"}, {"fünf", "1"}});
  EXPECT_EQ(common::exports::templateText(head), top + "eins zwei\r\nHINWEIS: drei\r\n\r\nvierfünf");
}

}  // namespace
