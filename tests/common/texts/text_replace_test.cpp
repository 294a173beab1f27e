// Search and replace in position texts: the replacement in one text, one record, and runs over the demo
// catalogue.
#include "common/texts/text_replace.h"

#include <gtest/gtest.h>

#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

using common::texts::ReplaceOptions;
using common::texts::ReplaceRange;
using common::texts::ReplaceTerms;
using common::texts::TextKind;

// A plain search: the flag is false, and the last member, the closing sequence, stays empty.
ReplaceTerms word(const char* term, const char* replacement) { return {false, term, replacement, ""}; }
// The arguments come in reading order, while the braces follow the order of the members, so the
// closing sequence goes last, after the replacement. Swapping the two would still compile, since
// both are strings.
ReplaceTerms sequences(const char* first, const char* second, const char* replacement) {
  return {true, first, replacement, second};
}

TEST(TextReplace, OccurrencesInOneText) {
  ReplaceOptions caseOn;
  ReplaceOptions caseOff;
  // Case counts unless this is switched off: with the default options "KABEL" finds nothing in
  // "Kabelkanal".
  caseOff.matchCase = false;
  ReplaceOptions between;
  between.removeBetween = true;
  // The search goes on behind the inserted text, so turning "Kabel" into "Kabelkanal" ends after
  // two replacements; an empty term counts 0. For a pair the replacement takes the place of the
  // opening sequence and the closing one is dropped: "a<<x>>b<<y>>" with "-" gives "a-xb-y" and
  // counts 2 pairs, not 4 sequences. An opening without a later closing stays: in "<<a>><<b" the
  // first pair goes with its content and "<<b" is left.
  const struct {
    const char* text;
    ReplaceTerms terms;
    ReplaceOptions options;
    const char* result;
    int count;
  } cases[] = {
      {"Kabel und Kabel", word("Kabel", "Leitung"), caseOn, "Leitung und Leitung", 2},
      {"Kabelkanal", word("KABEL", "Leitung"), caseOff, "Leitungkanal", 1},
      {"Kabelkanal", word("KABEL", "Leitung"), caseOn, "Kabelkanal", 0},
      {"Größe KABEL, kabel", word("KABEL", "Ader"), caseOff, "Größe Ader, Ader", 2},
      {"Kabel und Kabel", word("Kabel", "Kabelkanal"), caseOn, "Kabelkanal und Kabelkanal", 2},
      {"Kabel", word("", "x"), caseOn, "Kabel", 0},
      {"Kabel und Kabel", word("Kabel", ""), caseOn, " und ", 2},
      {"a<<x>>b", sequences("<<", ">>", ""), between, "ab", 1},
      {"a<<x>>b", sequences("<<", ">>", ""), caseOn, "axb", 1},
      {"a<<x>>b", sequences("<<", ">>", "Y"), between, "aYb", 1},
      {"a<<x>>b<<y>>", sequences("<<", ">>", "-"), caseOn, "a-xb-y", 2},
      {"a<<x", sequences("<<", ">>", ""), between, "a<<x", 0},
      {"a>>x<<b", sequences("<<", ">>", ""), between, "a>>x<<b", 0},
      {"<<a>><<b", sequences("<<", ">>", ""), between, "<<b", 1},
  };
  for (const auto& c : cases) {
    const auto replaced = common::texts::replaceInText(c.text, c.terms, c.options);
    EXPECT_EQ(replaced.text, c.result) << c.text << " / " << c.terms.term;
    EXPECT_EQ(replaced.count, c.count) << c.text << " / " << c.terms.term;
  }
}

// Options as the dialog opens, with the kind chosen; the run reads them through the monitor.
struct Monitor final : common::texts::ReplaceMonitor {
  ReplaceOptions current;
  std::vector<int> percents;
  std::vector<int> counts;
  // With -1 a stop is never requested; with 0 the first query already answers yes, whatever
  // progress was reported.
  int stopAfter = -1;  // stop requested once that many progress calls were made

  ReplaceOptions options() override { return current; }
  void progress(int percent) override { percents.push_back(percent); }
  void changed(int count) override { counts.push_back(count); }
  bool stopRequested() override { return stopAfter >= 0 && static_cast<int>(percents.size()) >= stopAfter; }
};

class TextReplaceRun : public ::testing::Test {
 protected:
  TextReplaceRun() {
    testing_support::editDemoPosition(context, t.dir.path() / "data/", "01.01.00010");
    context.setWaiter(waiter);
  }
  // Members are destroyed after this body, so the tables are closed while t and its folder still
  // exist.
  ~TextReplaceRun() override { common::DATABASECLOSE(context.tables); }

  dbf::Table& positions() { return *context.tables.H_Server; }
  // Seeks the position by number and reads the field without its padding. It then returns to the
  // noted record, because the tests check which record is current after a run and start further
  // runs from it.
  std::string fieldOf(const char* number, const char* name) {
    const std::uint32_t current = positions().recno();
    EXPECT_TRUE(common::seekKey(&positions(), number));
    const std::string value = common::rtrim(common::fieldText(positions(), name));
    positions().goTo(current);
    return value;
  }
  // The kind is set on the monitor because the run reads its options there and not from an
  // argument. The result is the number of changed records, or no value when the start of the range
  // does not exist. The two numbers matter for ReplaceRange::Between and stay empty otherwise.
  std::optional<int> run(const ReplaceTerms& terms, TextKind kind, ReplaceRange range, const char* from = "",
                         const char* to = "") {
    monitor.current.kind = kind;
    return common::texts::runReplace(t.prompter, context, terms, range, from, to, monitor,
                                     testing_support::sampleSaveTime);
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const auto& m : t.prompter.messages()) out.push_back(m.caption + ": " + m.text);
    return out;
  }

  testing_support::TestContext t;
  // Refers into t, so t has to be declared before it.
  common::Context& context = t.context;
  testing_support::RecordingWaiter waiter;
  Monitor monitor;
};

TEST_F(TextReplaceRun, TheWholeFileChangesOnlyTextsWithTheTerm) {
  // The blanks around the term must be dropped before the search: in both matching texts the word
  // is followed by punctuation ("verlegen." and "verlegen,"), so a term with its trailing blank
  // would find nothing.
  EXPECT_EQ(run(word("  verlegen ", "montieren"), TextKind::Position, ReplaceRange::All), 2);
  EXPECT_EQ(fieldOf("01.01.00020", "PNOTIZ"), "Kabel NYY-J 5x16 mm² RM liefern und auf vorhandener Kabeltrasse montieren.");
  EXPECT_EQ(fieldOf("01.01.00020", "PNOTIZ_DAT"), "20250317143005");
  EXPECT_EQ(fieldOf("01.02.00010", "PNOTIZ"),
            "Installationsrohr flexibel M20 liefern und auf Putz montieren, mit Schellen befestigen.");
  EXPECT_EQ(fieldOf("01.01.00010", "PNOTIZ_DAT"), "") << "a text without the term keeps its stamp";
  // The monitor gets the running total after a changed record, not a 1 for each of them.
  EXPECT_EQ(monitor.counts, (std::vector<int>{1, 2}));
  EXPECT_EQ(monitor.percents, (std::vector<int>{100})) << "five records: the last one only";
  EXPECT_EQ(common::rtrim(common::fieldText(positions(), "LPOSNR")), "01.01.00010") << "back on the noted record";
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(positions().hasFileLock()) << "the run's batch ended";
  // A second handle reads the file itself, so a change held only in the buffer of the run's own
  // table would fail here. Record 2 is position 01.01.00020.
  std::unique_ptr<dbf::Table> other;
  ASSERT_TRUE(dbf::Table::open(positions().path(), {}, other).isOk());
  ASSERT_TRUE(other->goTo(2).isOk());
  EXPECT_EQ(common::rtrim(common::fieldText(*other, "PNOTIZ_DAT")), "20250317143005") << "written for other openers";
}

TEST_F(TextReplaceRun, TheCurrentRecordAloneAndThePreTextIntoNotiz) {
  // The Vortext comes from the pre-text table and goes into NOTIZ; the run ends.
  EXPECT_EQ(run(word("Kabel", "Adern"), TextKind::PreText, ReplaceRange::Current), 1);
  EXPECT_EQ(fieldOf("01.01.00010", "NOTIZ"),
            "Leitungen und Adern liefern und fachgerecht verlegen, einschließlich Befestigung und Anschluss.");
  // This position takes its pre-text from the same place, but the current record alone gets a text
  // of its own.
  EXPECT_EQ(fieldOf("01.01.00020", "NOTIZ"), "");
  // Has to be checked before the next run, which adds its own total to the same list.
  EXPECT_EQ(monitor.counts, (std::vector<int>{1}));

  // An Infotext is stored cut to its 35 characters; no kind chosen changes nothing.
  EXPECT_EQ(run(word("Putz", "Putzflächen der Wand"), TextKind::Info, ReplaceRange::Current), 1);
  // Characters are counted, not bytes: "NYM-J 3x1,5 mm² auf " is 20, "Putzflächen" brings it to 31
  // and " der" to 35, so " Wand" is cut off. "²" and "ä" count as one each.
  EXPECT_EQ(fieldOf("01.01.00010", "INFO"), "NYM-J 3x1,5 mm² auf Putzflächen der");
  monitor.current.kind.reset();
  // Calls the run directly, since the helper run() would set a kind again.
  EXPECT_EQ(common::texts::runReplace(t.prompter, context, word("NYM", "X"), ReplaceRange::Current, "", "", monitor,
                                      testing_support::sampleSaveTime),
            0);
}

TEST_F(TextReplaceRun, ARangeFromItsStartUpToItsEnd) {
  // Both ends are leading parts of a number, shown as "01.01.00". The start finds 01.01.00010, the
  // first position that begins so, and the end takes in the whole group: 01.01.00010 and
  // 01.01.00020 change, which makes 2.
  EXPECT_EQ(run(word("verlegen", "ziehen"), TextKind::Short, ReplaceRange::Between, "010100", "010100"), 2);
  EXPECT_EQ(fieldOf("01.01.00020", "KNOTIZ"), "Kabel NYY-J 5x16 mm² liefern und ziehen.");
  EXPECT_EQ(fieldOf("01.02.00010", "KNOTIZ"), "Installationsrohr M20 verlegen.") << "after the end";
  // The end box names 01.02.00010, the first record behind the range, which is itself left alone.
  EXPECT_EQ(boxes(), (std::vector<std::string>{"01.01.00Seek * stehe auf Satz: 01.01.00010",
                                               "01.01.00  Ende * stehe auf Satz: 01.02.00010"}));

  // The prompter keeps its messages across runs, so the two boxes from above would show up in the
  // next comparison.
  t.prompter.clear();
  // A start that is not found gives no value instead of 0, so a caller can tell it from a run that
  // found nothing to change.
  EXPECT_EQ(run(word("ziehen", "legen"), TextKind::Short, ReplaceRange::Between, "123456", "999999"), std::nullopt);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"Eingabefehler: Die erste Positionsnummer 12.34.56 gibt es nicht !"}));
  EXPECT_EQ(fieldOf("01.01.00020", "KNOTIZ"), "Kabel NYY-J 5x16 mm² liefern und ziehen.");
}

TEST_F(TextReplaceRun, SoftBreaksAndTheDialogsCleanUp) {
  // The text has a soft break, U+008D with a line feed, and a doubled blank, so one run shows both
  // being cleaned.
  ASSERT_TRUE(positions().putMemo("PNOTIZ", "Zeile eins\u008D\nZeile  zwei").isOk());
  ASSERT_TRUE(positions().commit().isOk());
  // Without kept line breaks the soft break turns into a single blank, and the two blanks before
  // "zwei" become one.
  monitor.current.form.keepLineBreaks = false;
  EXPECT_EQ(run(word("eins", "1"), TextKind::Position, ReplaceRange::Current), 1);
  EXPECT_EQ(fieldOf("01.01.00010", "PNOTIZ"), "Zeile 1 Zeile zwei");
}

TEST_F(TextReplaceRun, ARefusedLockLeavesTheRecordAndTheRunGoesOn) {
  std::unique_ptr<dbf::Table> other;
  dbf::TableOptions options;
  options.driver = dbf::Driver::Cdx;
  ASSERT_TRUE(dbf::Table::open(positions().path(), options, other).isOk());
  ASSERT_TRUE(other->goTo(2).isOk());
  // The other handle holds record 2, 01.01.00020, for the whole run, so the run cannot lock it.
  ASSERT_TRUE(other->lockRecord().isOk());
  // Answers the question about the refused lock with no; the run then leaves this record and goes
  // on.
  t.prompter.answer(false);
  // The skipped record is not counted: of the two texts with the term, only 01.02.00010 is
  // changed.
  EXPECT_EQ(run(word("verlegen", "montieren"), TextKind::Position, ReplaceRange::All), 1);
  EXPECT_EQ(fieldOf("01.01.00020", "PNOTIZ"), "Kabel NYY-J 5x16 mm² RM liefern und auf vorhandener Kabeltrasse verlegen.");
  EXPECT_EQ(fieldOf("01.02.00010", "PNOTIZ"),
            "Installationsrohr flexibel M20 liefern und auf Putz montieren, mit Schellen befestigen.");
}

TEST_F(TextReplaceRun, ClosingDuringARunEndsItAfterTheCurrentRecord) {
  // The stop is already requested at the first query. The position text of the first record has no
  // "verlegen", so the count is 0, and the missing stamp on 01.01.00020 shows that the run did not
  // reach the next match.
  monitor.stopAfter = 0;
  EXPECT_EQ(run(word("verlegen", "montieren"), TextKind::Position, ReplaceRange::All), 0);
  EXPECT_EQ(fieldOf("01.01.00020", "PNOTIZ_DAT"), "");
}

}  // namespace
