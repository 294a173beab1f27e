/*
 * Runs REINDEX and its two callers, DBF_INDEX and reindexOnMarker, on small tables in the
 * fixture's data folder and checks what is left on disk. Each test starts with tables but no index
 * files, since the set-up writes only tables. The results are read back in three ways: the names
 * of the index files, the keys in index order, and the boxes and progress calls recorded by the
 * prompter and the progress object. The table slots of the shared context are checked too, because
 * a run has to leave them closed.
 */
#include "common/catalog/reindex.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/catalog/index_build.h"
#include "common/catalog/index_catalogue.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/catalogue_tables.h"
#include "tests/dbf/index_test_support.h"

namespace {

using common::catalog::REINDEX;
namespace fs = std::filesystem;

class ReindexTest : public catalog_test::CatalogTest {
 protected:
  void SetUp() override { catalog_test::writeReindexTables(data()); }

  // The index files of the data folder.
  std::vector<std::string> indexFiles(const std::string& extension = ".CDX") const {
    // The order of entriesOf is kept, and the tests compare the result with lists in name order.
    std::vector<std::string> names;
    for (const std::string& name : catalog_test::entriesOf(data())) {
      // The extension must have four characters, dot included, because that is the length cut from
      // the name. The length test keeps the subtraction from wrapping round on a shorter name.
      if (name.size() > 4 && name.substr(name.size() - 4) == extension) names.push_back(name);
    }
    return names;
  }

  // One byte is no readable index, but it is enough where a test only asks whether the file is
  // still there. The stream is a temporary, so the file is closed when the statement ends.
  void touch(const std::string& name) { std::ofstream(data() / name) << "x"; }
};

// Kept in name order, because it is compared as a whole with indexFiles() and one test inserts by
// position.
const std::vector<std::string> kAllStandardFiles = {"INBAU.CDX", "INEAN.CDX", "INGHN.CDX",    "INGRUPPE.CDX",
                                                    "INHSN.CDX", "INMAT.CDX", "INPOS.CDX",    "INREF.CDX",
                                                    "INREFNUM.CDX", "INROH.CDX", "INVOR.CDX"};

TEST_F(ReindexTest, AllTablesBuildEveryStandardTagAndEraseTheOnDemandFiles) {
  for (const char* name : {"INMATNUM.CDX", "innum.cdx", "INMETA.CDX", "INREFA.CDX"}) touch(name);
  ASSERT_TRUE(REINDEX(prompter, context, false));

  std::vector<std::string> expected = kAllStandardFiles;
  // Position 8 lies between INREF.CDX and INREFNUM.CDX, which is where INREFA.CDX falls in name
  // order.
  expected.insert(expected.begin() + 8, "INREFA.CDX");  // not one of the re-index's files
  EXPECT_EQ(indexFiles(), expected);
  // One start and one finish for each of the eleven files in kAllStandardFiles; INREFA.CDX, which
  // was only left alone, adds none.
  EXPECT_EQ(progress.starts(), 11);
  EXPECT_EQ(progress.finishes(), 11);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text, "bin fix und fertig mit dem Indizieren");

  // Every tag in key order, its table closed again.
  for (const common::catalog::IndexTag& tag : common::catalog::kStandardTags) {
    const auto keys = catalog_test::indexKeys(data() / tag.table, data() / (std::string(tag.tag) + ".CDX"));
    ASSERT_EQ(keys.size(), 2u) << tag.tag;
    // Strictly less, so two equal keys would fail as well as two in the wrong order.
    EXPECT_LT(keys[0], keys[1]) << tag.tag;
  }
  EXPECT_FALSE(context.tables.H_Server);
  EXPECT_FALSE(context.tables.A_Server);
}

TEST_F(ReindexTest, TheEldanormSetRebuildsTheManufacturerIndex) {
  const fs::path manufacturers = data() / "HERSTEAN.DBF";
  catalog_test::writeTable(manufacturers, common::catalog::DBSTRUC_HERSTEAN(),
                           {{{"ILN", "4000004"}, {"HERST", "D"}}, {{"ILN", "4000002"}, {"HERST", "B"}}});
  {
    // INHEREAN is not among the standard files, so the test builds it with INDEX. The block closes
    // the table before its file is removed and written again.
    std::unique_ptr<dbf::Table> table;
    ASSERT_TRUE(dbf::Table::open(manufacturers, {}, table));
    ASSERT_TRUE(common::catalog::INDEX(prompter, context, *table, data() / "INHEREAN", "ILN+HERST", false));
  }
  // The table rebuilt behind the index's back: the index still holds the old order of the records.
  fs::remove(manufacturers);
  catalog_test::writeTable(manufacturers, common::catalog::DBSTRUC_HERSTEAN(),
                           {{{"ILN", "4000001"}, {"HERST", "A"}}, {{"ILN", "4000003"}, {"HERST", "C"}}});
  // The index was built when record 2 (4000002B) sorted before record 1 (4000004D). Read through
  // that old order, the new table gives record 2 first, 4000003C, and then record 1, 4000001A. A
  // rebuilt index turns the two round.
  const std::vector<std::string> stale = {"4000003C", "4000001A"};
  const std::vector<std::string> fresh = {"4000001A", "4000003C"};
  const auto keys = [&] { return catalog_test::indexKeys(manufacturers, data() / "INHEREAN.CDX"); };
  ASSERT_EQ(keys(), stale);

  ASSERT_TRUE(REINDEX(prompter, context, false, "RIRE"));
  ASSERT_TRUE(REINDEX(prompter, context, false, "ELDANORM"));
  ASSERT_TRUE(REINDEX(prompter, context, false, "ELDA", "INEAN"));
  EXPECT_EQ(keys(), stale) << "not the other set, one table or one tag";
  // Only the whole ELDA set, with no tag named, reaches INHEREAN; the three calls before it
  // succeed without touching it.
  ASSERT_TRUE(REINDEX(prompter, context, false, "ELDA"));
  EXPECT_EQ(keys(), fresh);
  EXPECT_FALSE(context.tables.I_Server);
}

TEST_F(ReindexTest, OneTagOfOneTable) {
  touch("INNUM.CDX");
  touch("INMATNUM.CDX");
  // A run for REFERENZ erases INNUM.CDX but leaves INMATNUM.CDX, which goes only with the run for
  // MATERIAL below. The INREFNUM.CDX built here survives that second run.
  ASSERT_TRUE(REINDEX(prompter, context, false, "REFERENZ", "INREFNUM"));
  EXPECT_EQ(indexFiles(), (std::vector<std::string>{"INMATNUM.CDX", "INREFNUM.CDX"}));
  EXPECT_TRUE(prompter.messages().empty());

  ASSERT_TRUE(REINDEX(prompter, context, false, "MATERIAL", "INMAT"));
  EXPECT_EQ(indexFiles(), (std::vector<std::string>{"INMAT.CDX", "INREFNUM.CDX"}));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ReindexTest, TableSetsAndNamesSelectExactly) {
  struct Case {
    const char* tableSet;
    std::vector<std::string> files;
    bool notice;
  };
  // A name that selects nothing is no failure: REINDEX still returns true, with no files and no
  // box. The lower-case rire is such a name. A single table such as GRUPPEN is indexed without the
  // closing notice that the ELDA set gives.
  const Case cases[] = {
      {"ELDA", {"INEAN.CDX", "INGHN.CDX", "INHSN.CDX", "INROH.CDX"}, true},
      {"ZDATEN", {}, false},
      {"ARTGRUP", {}, false},
      {"rire", {}, false},
      {"GRUPPEN", {"INGRUPPE.CDX"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tableSet);
    // A run leaves the index files of other tables alone, so those of the previous case would
    // otherwise be counted in this one.
    for (const std::string& name : indexFiles()) fs::remove(data() / name);
    prompter.clear();
    // Opened anew for each case, so that the check at the end of the loop has a table to find
    // closed, even where the set selects nothing.
    context.tables.H_Server = common::OPEN_SERVER(prompter, context, data() / "QOR.DBF");
    ASSERT_TRUE(REINDEX(prompter, context, false, c.tableSet));
    EXPECT_EQ(indexFiles(), c.files);
    EXPECT_EQ(prompter.messages().size(), c.notice ? 1u : 0u);
    EXPECT_FALSE(context.tables.H_Server);  // the global tables are closed in any case
  }
}

TEST_F(ReindexTest, AMissingTableCountsOneFailureAndTheOthersAreIndexed) {
  // Two standard files, INREF and INREFNUM, depend on this table, yet the box below reports 1
  // error: failures are counted by table, not by tag.
  fs::remove(data() / "REFERENZ.DBF");
  EXPECT_FALSE(REINDEX(prompter, context, false));
  std::vector<std::string> expected = kAllStandardFiles;
  std::erase(expected, "INREF.CDX");
  std::erase(expected, "INREFNUM.CDX");
  EXPECT_EQ(indexFiles(), expected);
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Error);  // OPEN_SERVER's box
  EXPECT_EQ(prompter.messages()[1].caption, "Problem !");
  EXPECT_EQ(prompter.messages()[1].text, "beim Indizieren sind 1 Fehler aufgetreten !");
}

TEST_F(ReindexTest, WithoutProgressNoDialogAndNoNoticeButTheProblemBox) {
  // The last argument switches off the progress and the closing notice. The empty path before it
  // stands for the data folder, where the files then appear.
  ASSERT_TRUE(REINDEX(prompter, context, false, "", "", {}, false));
  EXPECT_EQ(indexFiles(), kAllStandardFiles);
  EXPECT_EQ(progress.starts(), 0);
  EXPECT_TRUE(prompter.messages().empty());

  fs::remove(data() / "QOR.DBF");
  EXPECT_FALSE(REINDEX(prompter, context, false, "QOR", "", {}, false));
  // Only the last box is checked, because the failed opening may put up a box of its own first.
  EXPECT_EQ(prompter.messages().back().caption, "Problem !");
}

TEST_F(ReindexTest, TheQuestionNamesTheTableSet) {
  struct Case {
    const char* tableSet;
    const char* name;
  };
  // With no table set given, the question uses the same name as for ELDA.
  for (const Case& c : {Case{"RIRE", "ZVEHNORM"}, Case{"ELDA", "ELDANORM"}, Case{"", "ELDANORM"}}) {
    prompter.clear();
    // The refusal makes REINDEX return false before anything is built, so no index file exists
    // after the three rounds.
    prompter.answer(false);
    EXPECT_FALSE(REINDEX(prompter, context, true, c.tableSet));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Datenbank-Indizierung");
    EXPECT_EQ(prompter.messages()[0].text,
              std::string("Wünschen Sie eine erneute Indizierung der ") + c.name + " Datenbanken ?");
  }
  EXPECT_TRUE(indexFiles().empty());
}

TEST_F(ReindexTest, AnotherFolderAndTheNtxDriver) {
  const fs::path other = dir / "other";
  fs::create_directories(other);
  catalog_test::writeReindexTables(other, dbf::Driver::Ntx);
  // The default driver decides the extension of the files built and of those erased: INEAN.NTX is
  // made and INMETA.NTX goes.
  context.tables.defaultDriver = dbf::Driver::Ntx;
  std::ofstream(other / "INMETA.NTX") << "x";
  ASSERT_TRUE(REINDEX(prompter, context, false, "ELDANORM", "", other));
  EXPECT_TRUE(indexFiles().empty());
  EXPECT_EQ(catalog_test::indexKeys(other / "ELDANORM.DBF", other / "INEAN.NTX"),
            (std::vector<std::string>{"DXL 4001", "DXL 4002"}));
  EXPECT_FALSE(fs::exists(other / "INMETA.NTX"));
}

TEST_F(ReindexTest, TheMenuCommandAsksForBothSets) {
  // The busy-table test wants every main table present.
  for (const char* name : {"ROHSTOFF.DBF", "ARTGRUP.DBF", "METNOT.DBF"}) {
    // The result of comparedStructure is dereferenced unchecked, so a name added to this list must
    // be one it has a structure for.
    catalog_test::writeTable(data() / name, *common::catalog::comparedStructure(fs::path(name).stem().string()), {});
  }
  // The answers are used in the order given: no to ZVEHNORM, then yes to ELDANORM. One accepted
  // set is enough for DBF_INDEX to return true, and the third message is the notice of that run.
  prompter.answer(false);
  prompter.answer(true);
  EXPECT_TRUE(common::catalog::DBF_INDEX(prompter, context, "Shell"));
  EXPECT_EQ(indexFiles(), (std::vector<std::string>{"INEAN.CDX", "INGHN.CDX", "INHSN.CDX", "INROH.CDX"}));
  ASSERT_EQ(prompter.messages().size(), 3u);
  EXPECT_NE(prompter.messages()[0].text.find("ZVEHNORM"), std::string::npos);
  EXPECT_NE(prompter.messages()[1].text.find("ELDANORM"), std::string::npos);

  // A table in use elsewhere: the busy-table test refuses and nothing is asked.
  prompter.clear();
  std::unique_ptr<dbf::Table> held;
  ASSERT_TRUE(dbf::Table::open(data() / "QOR.DBF", {}, held));
  EXPECT_FALSE(common::catalog::DBF_INDEX(prompter, context, "Shell"));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Zugriff-Prüfung");
}

TEST_F(ReindexTest, TheMarkerStartsAFullRunAndIsErased) {
  EXPECT_FALSE(common::catalog::reindexOnMarker(prompter, context));
  EXPECT_TRUE(indexFiles().empty());

  touch("REINDEX.DAT");
  fs::remove(data() / "QOR.DBF");  // the marker goes whatever the result
  // True tells that a run took place, not that it succeeded: the missing QOR still brings the
  // problem box. Its one standard file is absent, which leaves 10 of 11.
  EXPECT_TRUE(common::catalog::reindexOnMarker(prompter, context));
  EXPECT_EQ(indexFiles().size(), 10u);
  EXPECT_FALSE(fs::exists(data() / "REINDEX.DAT"));
  EXPECT_EQ(prompter.messages().back().caption, "Problem !");
}

// Our files as another implementation reads them.
TEST_F(ReindexTest, XBaseIndexReadsTheFiles) {
  std::vector<catalog_test::Row> rows;
  for (int i = 0; i < 500; ++i) {
    // 7919 and 500 share no factor, so the 500 EAN values are all different but out of order: i =
    // 1 gives 4000419, i = 2 gives 4000338. HSN has only 17 values and so repeats, and GHN sorts
    // as text, with 10 before 2.
    rows.push_back({{"GH_KZ", i % 3 ? "DXL" : "SON1"}, {"EAN", std::to_string(4000000 + (i * 7919) % 500)},
                    {"HSN", "H" + std::to_string(i % 17)}, {"GHN", std::to_string(i)}});
  }
  catalog_test::writeTable(data() / "ELDANORM.DBF", common::catalog::DBSTRUC_ELDANORM(), rows);
  ASSERT_TRUE(REINDEX(prompter, context, false, "ELDANORM"));
  for (const char* tag : {"INEAN", "INHSN", "INGHN"}) {
    SCOPED_TRACE(tag);
    const fs::path file = data() / (std::string(tag) + ".CDX");
    std::string ours;
    for (const std::string& key : catalog_test::indexKeys(data() / "ELDANORM.DBF", file)) ours += key + "\n";
    std::string peer;
    std::string lines = dbf_test::readWithXBaseIndex(file);
    // Takes one line for each newline; anything after the last newline is not read.
    for (std::size_t at = 0, end; (end = lines.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = lines.substr(at, end - at);
      // Cuts at the last bar, so a bar inside the key itself would stay part of it.
      peer += line.substr(0, line.rfind('|')) + "\n";
    }
    // Comparing the joined text checks the number of keys and their order along with their
    // content.
    EXPECT_EQ(peer, ours);
  }
}

}  // namespace
