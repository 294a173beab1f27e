/*
 * Checks the tables the converter works on, from creating the work files to opening the
 * catalogue's databases. The work tables are written by DAT_CREATE and read back by a Python
 * script, so their layout is judged by a reader independent of the dbf library. A list of cases
 * fixes how the catalogue year is found. The remaining tests build a demo catalogue on disk, spoil
 * or hold one part of it, and then call OPENDATABASES. Its outcome is read from the tables in the
 * context, the switches for pre-texts and bill of material, and the messages shown.
 */
#include "common/export/run/export_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/catalog/dat_create.h"
#include "common/settings/registry.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/demo_catalogue.h"

namespace {

using namespace catalog_test;
using common::exports::ConverterState;

// One line per table: the fields in compact form, as python3-dbfread reads them.
const char* const kReader = R"(
import sys, dbfread
for path in sys.argv[1:]:
    table = dbfread.DBF(path, load=False)
    print(', '.join(f.name + ' ' + f.type + str(f.length) + ('.' + str(f.decimal_count) if f.decimal_count else '')
                    for f in table.fields))
)";

// Picks the messages with one caption, so a test can count those without being disturbed by other
// boxes.
std::vector<std::string> captionsOf(const testing_support::RecordingPrompter& prompter, const std::string& caption) {
  std::vector<std::string> texts;
  for (const auto& message : prompter.messages()) {
    if (message.caption == caption) texts.push_back(message.text);
  }
  return texts;
}

using ConverterWorkTables = CatalogTest;

TEST_F(ConverterWorkTables, AnotherReaderSeesThePoolAndTheBillWithTheDecimalsSetting) {
  // The setting reaches only M8 and M10, which become N20.3; the other numeric fields keep two
  // decimals.
  context.settings.Nachkomma = 3;
  ASSERT_TRUE(common::exports::DAT_CREATE(prompter, context, "VERGLEICH"));
  ASSERT_TRUE(common::exports::DAT_CREATE(prompter, context, "MATFIND"));
  ASSERT_TRUE(common::exports::DAT_CREATE(prompter, context, "VEINTRAG"));
  // VEINTRAG is created in the data folder, while the two work tables read below lie in the
  // temporary one.
  EXPECT_TRUE(fs::exists(data() / "VEINTRAG.DBF"));
  const fs::path script = dir / "reader.py";
  // The unnamed stream is closed at the end of this statement, so the script is complete on disk
  // before Python starts.
  std::ofstream(script) << kReader;
  const std::string read = testing_support::commandOutput("/usr/bin/python3 " + script.string() + " " +
                                                          (temp() / "VERGLEICH.DBF").string() + " " +
                                                          (temp() / "MATFIND.DBF").string());
  EXPECT_EQ(read,
            "GH_KZ C4, NUM C8, SCHALT C1, ARTNUM C15, MENGE N10.2, AE60 N12.2, AE100 N12.2\n"
            "GH_KZ1 C4, GH_KZ C4, M1 C15, M2 C8, M3 C1, M4 C15, M5 C30, M6 C30, M7 N10.2, M8 N20.3, M9 N12.2, "
            "M10 N20.3, M11 N12.2, M12 C2, M13 C9\n");
  EXPECT_TRUE(prompter.messages().empty());

  EXPECT_FALSE(common::exports::DAT_CREATE(prompter, context, "PROTOKOL"));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "Datei PROTOKOL\r\nist nicht definiert");
}

TEST(CatalogueYear, FromTheEditionsFirstYearOrTheFoldersPeriod) {
  // Two digits in JAHR give the year after them: "26" is 2026 plus 1, so 2027. An empty or
  // single-digit JAHR leaves it to the period, where "2425" gives 2025. If neither can be used, as
  // with "24xx", the year is 0.
  struct Case {
    const char* jahr;
    const char* period;
    int year;
  } cases[] = {{"24", "2425", 2025}, {"", "2425", 2025}, {"2", "2425", 2025}, {"2024", "2425", 2025},
               {"26", "", 2027},     {"", "", 0},         {"", "24xx", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(common::exports::catalogueYear(c.jahr, c.period), c.year) << c.jahr << " / " << c.period;
  }
}

struct OpenDatabases : CatalogTest {
  OpenDatabases() {
    // The settings go to files in the test's own folder, so the value one test saves reaches
    // neither the user's settings nor another test.
    context.store = platform::SettingsStore(dir / "user/registry.ini", dir / "machine/registry.ini");
    testing_support::buildDemoCatalogue(context, context.folders.data);
    context.edition.DATEN_ZEITRAUM = "2526";
  }
  ~OpenDatabases() override { common::DATABASECLOSE(context.tables, state.vergleich, state.matfind); }
  ConverterState state;
};

TEST_F(OpenDatabases, OpensTheCatalogueTablesOnceAndThePreTextTableEveryTime) {
  ASSERT_TRUE(common::exports::OPENDATABASES(prompter, context, state));
  EXPECT_TRUE(prompter.messages().empty());
  common::GlobalTables& tables = context.tables;
  for (const auto* table : {&tables.H_Server, &tables.VT_Server, &tables.M_Server, &tables.E_Server, &tables.C_Server,
                            &tables.A_Server, &tables.Z_Server, &tables.G_Server}) {
    EXPECT_TRUE(common::SERVER_OK(*table));
  }
  EXPECT_TRUE(context.switches.preText);
  EXPECT_TRUE(context.switches.billOfMaterial);
  EXPECT_EQ(state.catalogueYear, 2027);  // JAHR "26"
  EXPECT_EQ(context.edition.POSNR_SCHEMA, "225");

  // The addresses are kept to tell a table that stayed open from one that was opened again.
  const dbf::Table* catalogue = tables.H_Server.get();
  const dbf::Table* preTexts = tables.VT_Server.get();
  // Saved between the two calls: the second one has to read the setting anew and switch the
  // pre-texts off.
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "QORVText", "TRUE");
  ASSERT_TRUE(common::exports::OPENDATABASES(prompter, context, state));
  EXPECT_EQ(tables.H_Server.get(), catalogue);
  EXPECT_NE(tables.VT_Server.get(), preTexts);
  EXPECT_FALSE(context.switches.preText);
}

TEST_F(OpenDatabases, OnlyTheFirstEmptyBillTableIsToldAndTheMaterialOutputGoesOff) {
  common::catalog::CreationSettings creation;
  // Both tables are replaced by empty ones, yet one message is expected. The call still succeeds;
  // only the bill of material is switched off.
  for (const char* name : {"MATERIAL", "BAUZEIT"}) {
    ASSERT_TRUE(common::catalog::DAT_CREATE(prompter, context, creation, data() / name, false));
  }
  // These indexes were built over the records that are now gone, so they go too.
  for (const char* index : {"INMAT.CDX", "INBAU.CDX"}) fs::remove(data() / index);
  prompter.clear();
  ASSERT_TRUE(common::exports::OPENDATABASES(prompter, context, state));
  EXPECT_EQ(captionsOf(prompter, "Daten"),
            std::vector<std::string>{"Materialverknüpfungen wurden (noch) nicht eingelesen !\r\n"
                                     "Die Stückliste kann nicht ausgegeben werden."});
  EXPECT_FALSE(context.switches.billOfMaterial);
}

TEST_F(OpenDatabases, APreTextTableHeldElsewhereLeavesThePositionsOwnPreTexts) {
  // Set beforehand, so that the false checked below can only come from the call.
  context.switches.preText = true;
  common::TableObject holder = common::OPEN_SERVER(prompter, context, data() / "VORTEXT.DBF", false);
  ASSERT_TRUE(common::SERVER_OK(holder));
  ASSERT_TRUE(common::exports::OPENDATABASES(prompter, context, state));
  EXPECT_FALSE(context.switches.preText);
  EXPECT_FALSE(common::SERVER_OK(context.tables.VT_Server));
  EXPECT_EQ(prompter.messages().size(), 1u);  // OPEN_SERVER's box
  common::CLOSE_SERVER(prompter, holder);
}

// A missing catalogue table fails the whole call, whereas a pre-text table in use only costs the
// pre-texts. Nothing may stay half open: H_Server and A_Server are checked as examples.
TEST_F(OpenDatabases, AMissingTableClosesEveryTable) {
  fs::remove(data() / "GRUPPEN.DBF");
  EXPECT_FALSE(common::exports::OPENDATABASES(prompter, context, state));
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server));
}

}  // namespace
