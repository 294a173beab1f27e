/*
 * Runs the position search and the article search over a demo catalogue in a temporary folder and
 * compares the hits, their texts and the state the runs leave behind. SearchRuns takes the hits as
 * rows of S_TEMP.DBF; BasicSearchRuns, built on it, takes them through a callback. A test may
 * first edit records with changePosition, then starts a run through a helper that assembles the
 * SearchRun, and reads the hits back as rows or list entries. The table is emptied, or the list
 * cleared, between runs so hits do not mix. Both forms cancel by setting the context's cancel flag
 * from a callback.
 */
#include "common/search/search_runs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/calc/calculation_tables.h"
#include "common/catalog/work_tables.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::search::SearchOptions;
using common::search::SearchOutcome;

class SearchRuns : public ::testing::Test {
 protected:
  // The temp folder has to exist before S_TEMP.DBF can be opened in it, so the folder is set and
  // created first. The checks are EXPECT because gtest's fatal ASSERT returns from the function,
  // which a constructor does not permit.
  SearchRuns() {
    testing_support::buildDemoCatalogue(context, t.dir.path() / "data");
    context.folders.temp = t.dir.path() / "temp";
    fs::create_directories(context.folders.temp);
    context.setWaiter(waiter);
    context.switches.preText = true;
    EXPECT_TRUE(common::catalog::CREATESUCH(t.prompter, context));
    result = common::OPEN_SERVER(t.prompter, context, context.folders.temp / "S_TEMP.DBF", false);
    EXPECT_TRUE(common::SERVER_OK(result));
  }
  // The result table is closed before the tables held in the context, while the context and the
  // prompter are still alive; the members are destroyed after this body.
  ~SearchRuns() override {
    common::CLOSE_SERVER(t.prompter, result);
    common::DATABASECLOSE(context.tables);
  }

  // Writes fields of the catalogue position as another program would.
  void changePosition(const std::string& number, const std::vector<std::pair<const char*, std::string>>& fields) {
    // A table object of its own is used instead of the one in context.tables, so the shared
    // catalogue is not moved by the edit. A failing ASSERT in this helper ends the helper, not the
    // test that called it.
    auto table = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF");
    ASSERT_TRUE(table);
    ASSERT_TRUE(common::openIndex(t.prompter, *table, "INPOS", true));
    // The key is the full number, such as 01.02.00010; the result rows later show the same
    // position as 01.02.0001.
    ASSERT_TRUE(common::seekKey(table.get(), number)) << number;
    ASSERT_TRUE(table->lockRecord());
    for (const auto& [field, value] : fields) ASSERT_TRUE(table->putString(field, value)) << field;
    ASSERT_TRUE(table->unlock());
    table->close();
  }

  // Builds the run description anew for each call. It points at the fixture's own objects, so it
  // must not outlive the test.
  common::search::SearchRun run() {
    return {.owner = t.prompter, .context = context, .progress = t.progress, .result = result.get(),
            .hitsSoFar = [this](std::uint32_t hits) {
              // With cancelAfter at 0 the run is not cancelled. With 1, the first report of a hit
              // sets the flag, and it is up to the run when it looks at it.
              if (cancelAfter > 0 && hits >= cancelAfter) context.cancel = true;
            }};
  }
  SearchOutcome positions(const SearchOptions& options) { return common::search::SUCHPOS(run(), options); }
  SearchOutcome articles(const SearchOptions& options, const char* supplier) {
    return common::search::SUCHMAT(run(), options, supplier);
  }

  // The result rows as LPOS, SUCH and VPTEXT, trimmed, and RECNO.
  struct Row {
    std::string lpos, such, vptext;
    double recno;
  };
  // Goes through the record numbers from 1 upwards, so the vector follows the order in which the
  // rows were stored. A test can therefore compare the order of the hits as well as their
  // contents.
  std::vector<Row> rows() {
    std::vector<Row> all;
    for (std::uint32_t r = 1; r <= result->recordCount(); ++r) {
      EXPECT_TRUE(result->goTo(r));
      // Records marked as deleted still count in recordCount, so they are left out here and not by
      // the loop's bound.
      if (result->deleted()) continue;
      all.push_back({common::rtrim(common::fieldText(*result, "LPOS")), common::rtrim(common::fieldText(*result, "SUCH")),
                     common::rtrim(common::fieldText(*result, "VPTEXT")), common::fieldNumber(*result, "RECNO")});
    }
    return all;
  }
  std::vector<std::string> numbers() {
    std::vector<std::string> all;
    for (const Row& row : rows()) all.push_back(row.lpos);
    return all;
  }
  // Needed between two runs of one test; otherwise rows() would return the earlier hits together
  // with the new ones.
  void clearResult() { ASSERT_TRUE(result->zap()); }

  // Declared first because context refers into it and members are initialised in the order of
  // their declaration.
  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingWaiter waiter;
  common::TableObject result;
  // Number of reported hits from which the callbacks set the cancel flag; 0 switches this off.
  std::uint32_t cancelAfter = 0;
};

// Two terms narrow the search unless either is set: "NYM-J" alone finds two positions, and adding
// "Nagelschellen" leaves 01.01.0001. With either, "Rohr" and "Wippe" give the positions of both.
// Case does not count, a part of the number is enough, and two empty terms find nothing instead of
// everything.
TEST_F(SearchRuns, ThePositionRunSearchesNumberInfoShortPreAndPositionText) {
  const struct {
    SearchOptions options;
    std::vector<std::string> found;
  } cases[] = {
      {{.term1 = "nym-j"}, {"01.01.0001", "02.01.0002"}},
      {{.term1 = "NYM-J", .term2 = "Nagelschellen"}, {"01.01.0001"}},
      {{.term1 = "Rohr", .term2 = "Wippe", .either = true}, {"01.02.0001", "02.01.0001"}},
      {{.term1 = "01.01.000"}, {"01.01.0001", "01.01.0002"}},
      {{.term1 = "fachgerecht"}, {"01.01.0001", "01.01.0002"}},  // the pre-text of the table VORTEXT.DBF
      {{.term1 = "Komplettleistungen"}, {"02.01.0002"}},          // the position's own pre-text
      {{.term1 = "", .term2 = ""}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.term1 + " / " + c.options.term2);
    clearResult();
    const SearchOutcome outcome = positions(c.options);
    EXPECT_EQ(numbers(), c.found);
    // Ties the reported count to the table: each counted hit has left one row.
    EXPECT_EQ(outcome.hits, c.found.size());
    EXPECT_FALSE(outcome.cancelled);
  }
  EXPECT_TRUE(t.prompter.messages().empty());
}

// Shows where SUCH comes from, in falling order of preference: the short text KNOTIZ, then INFO,
// then the pre-text and the position text joined. The edits below empty these fields step by step
// to reach each stage.
TEST_F(SearchRuns, ResultRowsShowShortTextOrInfoOrTheTextsAndTheRecordNumber) {
  // INFO is left filled here, so this position shows its info text.
  changePosition("01.02.00010", {{"KNOTIZ", ""}});
  // With both fields empty, only the pre-text and the position text remain for SUCH.
  changePosition("02.01.00010", {{"KNOTIZ", ""}, {"INFO", ""}});
  changePosition("01.01.00020", {{"KNOTIZ", "Kabel NYY-J 5x16 mm²\r\nliefern und verlegen."}});
  // Two terms joined by either collect the four positions in one run, so the rows below can be
  // addressed by index in the order of their numbers.
  positions({.term1 = "verlegen", .term2 = "einbauen", .either = true});
  const std::vector<Row> found = rows();
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].such, "Mantelleitung NYM-J 3x1,5 mm² liefern und auf Putz verlegen.");
  // The first 100 characters of pre-text and position text each, joined by "/".
  EXPECT_TRUE(found[0].vptext.starts_with("Leitungen und Kabel liefern")) << found[0].vptext;
  // The position text breaks off inside a word: from "Mantelleitung" to "befestige" there are
  // exactly 100 characters, with "²" counted as one.
  EXPECT_TRUE(found[0].vptext.ends_with("/Mantelleitung NYM-J 3x1,5 mm² nach DIN VDE 0250-204 liefern und auf Putz "
                                        "mit Nagelschellen befestige"))
      << found[0].vptext;
  EXPECT_EQ(found[0].recno, 1);
  EXPECT_EQ(found[1].such, "Kabel NYY-J 5x16 mm² liefern und verlegen.") << "a line break becomes a blank";
  EXPECT_EQ(found[2].lpos, "01.02.0001") << "LPOS keeps the first 10 characters";
  EXPECT_EQ(found[2].such, "Installationsrohr M20 verlegen") << "the info text stands in";
  EXPECT_EQ(found[2].recno, 3) << "the hand-over goes by record number";
  EXPECT_EQ(found[3].such, "Schalterprogramm reinweiß./Aus-/Wechselschalter unter Putz mit Wippe reinweiß");
}

// Each case changes the pre-text NOTIZ of the same position and looks at what is left of it in
// both shown columns. In the first case the blanks around the text go as well as the CR LF behind
// it, while the blank between the two words stays.
TEST_F(SearchRuns, TheShownPreTextLosesBlanksOneLineEndAndBoldBlocks) {
  const struct {
    const char* notiz;
    const char* such;
  } cases[] = {
      {"  Schalterprogramm reinweiß. \r\n", "Schalterprogramm reinweiß."},
      {"Schalter \r\n", "Schalter"},
      {"Schalter\n", "Schalter"},
      {"<b>Prüfen</b> Schalter in Weiß ", "Schalter in Weiß"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notiz);
    // KNOTIZ and INFO are emptied so that SUCH falls back on the pre-text, which makes the cleaned
    // NOTIZ visible there too.
    changePosition("02.01.00010", {{"KNOTIZ", ""}, {"INFO", ""}, {"NOTIZ", c.notiz}});
    clearResult();
    // The term stands in the position text and in none of the pre-texts above, so the position is
    // found whatever NOTIZ holds.
    positions({.term1 = "wechselschalter"});
    const std::vector<Row> found = rows();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].such, std::string(c.such) + "/Aus-/Wechselschalter unter Putz mit Wippe reinweiß");
    EXPECT_TRUE(found[0].vptext.starts_with(std::string(c.such) + "/Aus-/Wechselschalter")) << found[0].vptext;
  }
}

// Three positions in a row get different pre-texts, two of them with bold blocks. A pre-text or a
// bold block carried over from one record to the next would show up under the wrong number.
TEST_F(SearchRuns, NeighboursWithTheirOwnPreTextsEachShowTheirs) {
  const std::pair<const char*, const char*> preTexts[] = {{"01.02.00010", "<B>Achtung</B> Rohr im Estrich"},
                                                          {"02.01.00010", "Schalter unter Putz "},
                                                          {"02.01.00020", "<b>Hinweis</b> Dose setzen"}};
  for (const auto& [number, notiz] : preTexts) {
    // METAVTNR is emptied along with the short and info texts, which leaves each position with the
    // NOTIZ written here as its pre-text.
    changePosition(number, {{"METAVTNR", ""}, {"KNOTIZ", ""}, {"INFO", ""}, {"NOTIZ", notiz}});
  }
  // Each position number contains a "0", so this term finds the whole catalogue and the neighbours
  // are handled in one run.
  positions({.term1 = "0"});
  std::vector<std::string> shown;
  for (const Row& row : rows()) {
    // Numbers compare as text, so "01.02" drops the group 01.01, whose texts were not changed. Of
    // SUCH, the part before the first "/" is kept, which is the pre-text: "Rohr im Estrich/..."
    // gives "Rohr im Estrich".
    if (row.lpos >= "01.02") shown.push_back(row.lpos + " " + row.such.substr(0, row.such.find('/')));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"01.02.0001 Rohr im Estrich", "02.01.0001 Schalter unter Putz",
                                             "02.01.0002 Dose setzen"}));
  clearResult();
  // The word stands in the bold block of the first neighbour. A second number here would mean that
  // its searched text had been kept for the following record.
  positions({.term1 = "achtung"});
  EXPECT_EQ(numbers(), std::vector<std::string>{"01.02.0001"});
}

// The run matches against the pre-text with its bold block but writes the row without it.
// BasicSearchRuns has the opposite rule for matching, so the two forms must be kept apart when
// this is changed.
TEST_F(SearchRuns, ABoldBlockOfThePreTextIsSearchedButNotShown) {
  changePosition("02.01.00010", {{"NOTIZ", "Schalterprogramm <B>Prüfprotokoll beilegen</B>reinweiß."}});
  positions({.term1 = "prüfprotokoll"});
  std::vector<Row> found = rows();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].lpos, "02.01.0001");
  EXPECT_EQ(found[0].vptext.find("Prüfprotokoll"), std::string::npos) << found[0].vptext;
  EXPECT_TRUE(found[0].vptext.starts_with("Schalterprogramm")) << found[0].vptext;

  clearResult();
  positions({.term1 = "HINWEIS"});
  EXPECT_EQ(numbers(), std::vector<std::string>{"02.01.0001"});
}

// Two things are checked: a cancelled run keeps the rows it has written, and a completed article
// run returns the shared tables to the record and the order they had before.
TEST_F(SearchRuns, ACancelKeepsTheHitsAndTheSharedObjectsStayWhereTheyWere) {
  ASSERT_TRUE(common::calc::openCalculationTables(t.prompter, context));
  common::GlobalTables& shared = context.tables;
  // Parks two shared tables on records other than the first, so that a run which moved them and
  // went back to the top would be noticed.
  ASSERT_TRUE(shared.H_Server->goTo(3));
  ASSERT_TRUE(shared.A_Server->goTo(7));

  cancelAfter = 1;
  const SearchOutcome cancelled = positions({.term1 = "e"});
  EXPECT_TRUE(cancelled.cancelled);
  // The bounds leave open when the run looks at the flag. One hit is certain because the callback
  // sets the flag on a reported hit, and fewer than five because the catalogue has five positions
  // that contain an "e".
  EXPECT_GE(cancelled.hits, 1u);
  EXPECT_LT(cancelled.hits, 5u);
  EXPECT_EQ(rows().size(), cancelled.hits) << "the hits so far stay";

  // The callback can set the flag but does not take it back, so both values are reset by hand
  // before the next run.
  context.cancel = false;
  cancelAfter = 0;
  clearResult();
  // These two tables were not parked by the test, so their records are read before the run and
  // compared afterwards.
  const std::uint32_t referenceRecord = shared.C_Server->recno();
  const std::uint32_t lineRecord = shared.M_Server->recno();
  // The cable stands in its own position's bill and in that of the position taking over the called lines.
  EXPECT_EQ(articles({.term1 = "NYM-J 3X1,5"}, "GH01").hits, 2u);
  // The tuples hold addresses of the table objects, hence the double dereference below: the first
  // reaches the object, the second the table it holds.
  for (const auto& [table, recno, tag] :
       {std::tuple{&shared.H_Server, 3u, "INPOS"}, std::tuple{&shared.A_Server, 7u, "INEAN"},
        std::tuple{&shared.C_Server, referenceRecord, "INREF"}, std::tuple{&shared.M_Server, lineRecord, "INMAT"}}) {
    SCOPED_TRACE(tag);
    const dbf::Table& opened = **table;
    EXPECT_EQ(opened.recno(), recno);
    // The active order matters as much as the record: a caller that goes on seeking in another
    // order would look up its key in the wrong index.
    EXPECT_EQ(opened.orderFile(opened.order())->tagName(), tag);
  }
}

// A row stands for one article in one position, so a position may appear twice. "Wippe" matches
// two articles of GH02, and each of them lists 02.01.0001 and 02.01.0002. The supplier limits the
// articles: the same term with "XXXX" finds nothing, while "gh02" in lower case is accepted.
TEST_F(SearchRuns, TheArticleRunListsThePositionsUsingAMatchingArticle) {
  const struct {
    SearchOptions options;
    const char* supplier;
    std::vector<std::string> found;
  } cases[] = {
      // Nail clips have no catalogue reference: the bills name them by their GTIN.
      {{.term1 = "nagelschelle"}, "GH01", {"01.01.0001", "01.01.0002", "01.02.0001", "02.01.0002"}},
      {{.term1 = "Nagel"}, "DXL", {"01.01.0001", "01.01.0002", "01.02.0001", "02.01.0002"}},
      {{.term1 = "Dose"}, "DXL", {"02.01.0001", "02.01.0002"}},
      // NYM-J: its GTIN is a reference (of GH02).
      // The position calling 01.01.0001 and 02.01.0001 holds their lines too.
      {{.term1 = "NYM-J 3X1,5"}, "GH01", {"01.01.0001", "02.01.0002"}},
      {{.term1 = "NYM-J 3X1,5"}, "XXXX", {}},
      // The switch "Wippe separat" by its GTIN in both bills, then the rocker, which is referenced by GH02's
      // own number only.
      {{.term1 = "Wippe"}, "gh02", {"02.01.0001", "02.01.0002", "02.01.0001", "02.01.0002"}},
  };
  const fs::path referenceIndex = context.folders.data / "INREFNUM.CDX";
  const fs::path lineIndex = context.folders.data / "INMATNUM.CDX";
  // As after a re-indexing, which erases them.
  fs::remove(referenceIndex);
  fs::remove(lineIndex);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.term1 + " at " + c.supplier);
    clearResult();
    // The counter runs on over the whole test, so each case compares the difference.
    const int starts = t.progress.starts();
    articles(c.options, c.supplier);
    // The first case starts the progress three times, once for the search and once for each of the
    // two index files removed above. Comparing addresses works because c refers to the array
    // element itself.
    EXPECT_EQ(numbers(), c.found);
    // The first run builds the number orders under the progress box; the later ones find them.
    EXPECT_EQ(t.progress.starts() - starts, &c == &cases[0] ? 3 : 1);
  }
  EXPECT_TRUE(platform::fileExists(referenceIndex));
  EXPECT_TRUE(platform::fileExists(lineIndex));
  // The loop clears the table before a run and not after it, so the rows of the last case,
  // "Wippe", are still there. Row 0 belongs to the switch, and row 2 is the first one of the
  // rocker.
  EXPECT_EQ(rows()[0].such, "Aus-/Wechselschalter UP 5TA2155");
  EXPECT_EQ(rows()[2].such, "Wippe reinweiß 5TG6251");
  EXPECT_TRUE(t.prompter.messages().empty());
}

}  // namespace

namespace {

// The basic edition's form: the hits as list rows; the list moves the process-wide catalogue as the main
// window's list does when it shows its first row.
class BasicSearchRuns : public SearchRuns {
 protected:
  // The base constructor has already built the catalogue, so QOR.DBF can be opened here as the
  // shared table. It needs its INPOS order because the callback and the runs work on this same
  // object.
  BasicSearchRuns() {
    context.tables.H_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF");
    EXPECT_TRUE(common::openOrders(t.prompter, *context.tables.H_Server, {"INPOS"}));
  }
  // No result table is passed in this form; the hits arrive through listHit alone, and cancelAfter
  // is compared with the length of the list.
  common::search::SearchRun basicRun() {
    return {.owner = t.prompter,
            .context = context,
            .progress = t.progress,
            .edition = common::search::SearchEdition::Basic,
            .listHit = [this](const common::search::ListedHit& hit) {
              listed.push_back(hit);
              // Moves the shared catalogue in the middle of a run. The run must not rely on that
              // table staying where it is between two hits, and has to put it back at the end.
              EXPECT_TRUE(context.tables.H_Server->goTo(hit.recno));
              if (cancelAfter > 0 && listed.size() >= cancelAfter) context.cancel = true;
            }};
  }
  std::vector<std::string> listedNumbers() {
    std::vector<std::string> all;
    for (const common::search::ListedHit& hit : listed) all.push_back(hit.number);
    return all;
  }
  // The list is cleared first because the callback appends. After the call, listed still holds the
  // complete hits for tests that look at their texts.
  std::vector<std::string> basicPositions(const SearchOptions& options) {
    listed.clear();
    common::search::SUCHPOS(basicRun(), options);
    return listedNumbers();
  }
  std::vector<std::string> basicArticles(const SearchOptions& options, const char* supplier) {
    listed.clear();
    common::search::SUCHMAT(basicRun(), options, supplier);
    return listedNumbers();
  }

  std::vector<common::search::ListedHit> listed;
};

// An empty term takes no part in the match, even with either: an empty term beside "dose" finds
// the two positions with "dose" and not the whole catalogue.
TEST_F(BasicSearchRuns, TermsAreMatchedByTheSharedRule) {
  // Only this lower-case "kabel" satisfies the case-sensitive search. The blank in "NYM J" here
  // and its absence in the next edit separate the searches with and without withoutBlanks: without
  // blanks both read "NYMJ", while the hyphen of "NYM-J" still keeps 01.01.00010 out.
  changePosition("01.02.00010", {{"INFO", "kabel klein"}, {"PNOTIZ", "Leitung NYM J verlegen"}});
  changePosition("02.01.00010", {{"KNOTIZ", "NYMJ anschließen"}});
  const struct {
    SearchOptions options;
    std::vector<std::string> found;
  } cases[] = {
      // "Kabel" in the pre-text of group 01.01, in 01.01.00020's texts and in 01.02.00010's info text.
      {{.term1 = "kabel", .term2 = ""}, {"01.01.00010", "01.01.00020", "01.02.00010"}},
      {{.term1 = "", .term2 = "dose", .either = true}, {"02.01.00010", "02.01.00020"}},
      {{.term1 = "NYM J", .withoutBlanks = true}, {"01.02.00010", "02.01.00010"}},
      {{.term1 = "NYM J"}, {"01.02.00010"}},
      {{.term1 = "kabel", .caseSensitive = true}, {"01.02.00010"}},
      {{.term1 = "kabel", .term2 = "klein"}, {"01.02.00010"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.term1 + " / " + c.options.term2);
    EXPECT_EQ(basicPositions(c.options), c.found);
  }
  EXPECT_TRUE(t.prompter.messages().empty());
}

// The list form joins pre-text and position text with " / " and shortens them more than the result
// table does: from "Mantelleitung" to "0250-20" the position text has 50 characters, against 100
// there.
TEST_F(BasicSearchRuns, ListRowsShowShortTextOrInfoAndPreTextWithPositionText) {
  changePosition("01.01.00020", {{"KNOTIZ", "Kabel NYY-J 5x16 mm²\r\nliefern und verlegen."}});
  changePosition("01.02.00010", {{"KNOTIZ", ""}, {"PNOTIZ", "Rohr\r\nverlegen"}});
  // Record 4 is not among the three hits, so the check at the end fails if the callback's last
  // move is left standing.
  ASSERT_TRUE(context.tables.H_Server->goTo(4));
  basicPositions({.term1 = "verlegen"});
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].shortText, "Mantelleitung NYM-J 3x1,5 mm² liefern und auf Putz verlegen.");
  EXPECT_TRUE(listed[0].text.starts_with("Leitungen und Kabel liefern")) << listed[0].text;
  EXPECT_TRUE(listed[0].text.ends_with(" / Mantelleitung NYM-J 3x1,5 mm² nach DIN VDE 0250-20")) << listed[0].text;
  EXPECT_EQ(listed[0].recno, 1u);
  EXPECT_EQ(listed[1].shortText, "Kabel NYY-J 5x16 mm² liefern und verlegen.");
  EXPECT_EQ(listed[2].number, "01.02.00010");
  EXPECT_EQ(listed[2].shortText, "Installationsrohr M20 verlegen") << "the info text stands in";
  EXPECT_EQ(listed[2].text, "Rohr verlegen") << "no pre-text: no separator; a line break becomes a blank";
  EXPECT_EQ(listed[2].recno, 3u);
  EXPECT_EQ(context.tables.H_Server->recno(), 4u) << "the catalogue is back on its record";
}

TEST_F(BasicSearchRuns, ABoldBlockOfThePreTextIsNeitherSearchedNorShown) {
  changePosition("02.01.00010", {{"NOTIZ", "Schalterprogramm <B>Prüfprotokoll beilegen</B>reinweiß."}});
  EXPECT_TRUE(basicPositions({.term1 = "prüfprotokoll"}).empty());
  // This has to be an ASSERT: the next line reads listed[0], which does not exist when nothing was
  // found.
  ASSERT_EQ(basicPositions({.term1 = "Schalterprogramm"}), std::vector<std::string>{"02.01.00010"});
  EXPECT_TRUE(listed[0].text.starts_with("Schalterprogramm reinweiß. / ")) << listed[0].text;
}

TEST_F(BasicSearchRuns, ACancelKeepsTheHitsListed) {
  // Sets the measure for the cancelled run: without a cancel the term finds five positions.
  ASSERT_EQ(basicPositions({.term1 = "e"}).size(), 5u);
  cancelAfter = 1;
  context.tables.H_Server->goTo(2);
  // The flag is tested at the last of the five records, which is then not examined.
  EXPECT_EQ(basicPositions({.term1 = "e"}).size(), 4u);
  EXPECT_EQ(context.tables.H_Server->recno(), 2u);
}

TEST_F(BasicSearchRuns, TheArticleRunFollowsTheArticlesReferenceOnly) {
  // A third bill line of the cable's reference, in another position.
  {
    // The inner block limits this table object to the edit, and it is closed before the search
    // opens the same data.
    auto lines = common::OPEN_SERVER(t.prompter, context, context.folders.data / "MATERIAL.DBF");
    ASSERT_TRUE(lines);
    ASSERT_TRUE(lines->goTo(1));
    // Read before the append, since the appended blank record becomes the current one and its
    // NUMMER is empty.
    const std::string number = common::fieldText(*lines, "NUMMER");
    ASSERT_TRUE(lines->appendBlank());
    ASSERT_TRUE(lines->putString("LPOSNR", "01.02.00010"));
    ASSERT_TRUE(lines->putString("LPOSNR_A", "01.02.00010"));
    ASSERT_TRUE(lines->putString("SCHALTER", "2"));
    ASSERT_TRUE(lines->putString("NUMMER", number));
    ASSERT_TRUE(lines->unlock());
    lines->close();
  }
  const fs::path referenceIndex = context.folders.data / "INREFNUM.CDX";
  const fs::path lineIndex = context.folders.data / "INMATNUM.CDX";
  // Without the two files the run has to build them, which is what the progress count below
  // depends on.
  fs::remove(referenceIndex);
  fs::remove(lineIndex);
  const int starts = t.progress.starts();
  // The position of the appended line comes last although its number lies between the other two:
  // the hits follow the bill lines and are not sorted by position number.
  EXPECT_EQ(basicArticles({.term1 = "NYM-J 3X1,5"}, "GH01"),
            (std::vector<std::string>{"01.01.00010", "02.01.00020", "01.02.00010"}));
  EXPECT_EQ(t.progress.starts() - starts, 1) << "the index files are built without progress";
  EXPECT_TRUE(platform::fileExists(referenceIndex));
  EXPECT_TRUE(platform::fileExists(lineIndex));
  EXPECT_EQ(listed[0].shortText, "NYM-J 3x1,5 mm² NYM-J 3X1,5");
  EXPECT_TRUE(listed[0].text.starts_with("Leitungen und Kabel liefern")) << listed[0].text;
  // Nail clips have no reference: the bill lines that name them by their GTIN are not followed.
  EXPECT_TRUE(basicArticles({.term1 = "nagelschelle"}, "GH01").empty());
  EXPECT_TRUE(t.prompter.messages().empty());
}

}  // namespace
