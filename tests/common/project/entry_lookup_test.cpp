// The lookups of the entry windows: numbers, chapters, scans and run bounds.
#include "common/project/entry_lookup.h"

#include <gtest/gtest.h>

#include "common/tables/table_fields.h"
#include "tests/common/project/entry_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using common::project::Lookup;
using common::project::SingleNumber;

// Each test starts with its own temporary folders and with the entryPositions() catalogue written
// and reachable through H_Server. The lookups move that table, so a test checks both the returned
// value and the record the table is left on.
class EntryLookup : public ::testing::Test {
 protected:
  EntryLookup() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::writeEntryCatalogue(context, testing_support::entryPositions());
  }
  dbf::Table& catalogue() { return *context.tables.H_Server; }
  // Reads the number at the record where the last lookup stopped. The blanks that pad a
  // fixed-width field are trimmed, so a lookup that runs past the last entry reads as "".
  std::string current() { return common::alltrim(common::fieldText(catalogue(), "LPOSNR")); }

  testing_support::TestContext t;
  // Has to stay below t: members are initialised in declaration order and this reference binds
  // into t.
  common::Context& context = t.context;
};

TEST_F(EntryLookup, NumbersAreFoundByTheirLeadingDigitsOrNameTheNextOne) {
  struct Case {
    const char* typed;
    Lookup::Kind kind;
    const char* next;
    const char* current;
  };
  // A short number finds the first entry it begins, so 0105 stops on 01.05.01. A missing 010103
  // offers the following entry, 01.02.01, even across a group. Nothing follows 030102, so both
  // texts are empty. For the unlisted chapter 99 the nullptr leaves the table position unchecked.
  const Case cases[] = {{"010101", Lookup::Kind::Found, "", "01.01.01"},
                        {"0105", Lookup::Kind::Found, "", "01.05.01"},
                        {"010103", Lookup::Kind::NotFound, "01.02.01", "01.02.01"},
                        {"030102", Lookup::Kind::NotFound, "", ""},
                        {"990101", Lookup::Kind::NoChapter, "", nullptr}};
  // The cases share one open table, so each lookup has to seek for itself, wherever the previous
  // one stopped.
  for (const Case& c : cases) {
    const Lookup found = common::project::lookUpNumber(catalogue(), context.edition, c.typed);
    EXPECT_EQ(found.kind, c.kind) << c.typed;
    EXPECT_EQ(found.next, c.next) << c.typed;
    if (c.current) {
      EXPECT_EQ(current(), c.current) << c.typed;
    }
  }
  EXPECT_EQ(common::project::numberMissingText("01.02.01"),
            "Leistungsposition nicht gefunden.\r\nNächste Position > 01.02.01");
}

TEST_F(EntryLookup, ChaptersAreFoundOnlyWhenListed) {
  EXPECT_EQ(common::project::lookUpChapter(catalogue(), context.edition, "02").kind, Lookup::Kind::Found);
  EXPECT_EQ(current(), "02.01.01");
  EXPECT_EQ(common::project::lookUpChapter(catalogue(), context.edition, "99").kind, Lookup::Kind::NoChapter);
  // "0," occurs inside "10,", so a plain substring search would wrongly accept it.
  EXPECT_FALSE(common::project::chapterListed("01,10,", "0,")) << "only whole entries";
  EXPECT_EQ(common::project::chapterMissingText("99", context.edition.KAPITEL_LISTE),
            "Kapitel 99 nicht gefunden.\r\nEs stehen folgende Kapitel zur Verfügung.\r\n01,02,03,");
}

TEST_F(EntryLookup, TheSingleFieldWaitsForScannersAndDecodesTheirCodes) {
  struct Case {
    const char* text;
    bool scanner;
    int length;
    SingleNumber::Step step;
    const char* number;
    bool decoded;
    bool undefined;
  };
  // At length 8 a typed number needs six digits. A scanned code waits at seven characters and is
  // taken at eight: 90101015 loses its leading 9 and its last digit and becomes 010101. With a
  // leading 8 it is kept whole and marked undefined. At length 11 the 13 digits lose 255 in front
  // and the last 7, which leaves 010101001.
  const Case cases[] = {{"0101", false, 8, SingleNumber::Step::TooShort, "0101", false, false},
                        {"010101", false, 8, SingleNumber::Step::LookUp, "010101", false, false},
                        {"9010101", true, 8, SingleNumber::Step::Wait, "9010101", false, false},
                        {"90101015", true, 8, SingleNumber::Step::LookUp, "010101", true, false},
                        {"80101015", true, 8, SingleNumber::Step::LookUp, "80101015", false, true},
                        {"2550101010017", true, 11, SingleNumber::Step::LookUp, "010101001", true, false}};
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the changed length and schema out of the next case and out
    // of the context.
    common::EditionValues edition = context.edition;
    edition.POSNR_LAENGE = c.length;
    if (c.length == 11) edition.POSNR_SCHEMA = "225";
    const SingleNumber single = common::project::singleNumber(c.text, c.scanner, edition);
    EXPECT_EQ(single.step, c.step) << c.text;
    EXPECT_EQ(single.number, c.number) << c.text;
    EXPECT_EQ(single.decoded, c.decoded) << c.text;
    EXPECT_EQ(single.undefinedGtin, c.undefined) << c.text;
  }
  EXPECT_TRUE(common::project::singleNumberLooksUp("01"));
  EXPECT_FALSE(common::project::singleNumberLooksUp("02"));
}

TEST(EntryBounds, RunBoundsSplitTwoAndTwo) {
  // A dot follows each of the first two pairs once it is complete, so 0105 ends in a dot. An odd
  // digit stays open, as in 01.0, and the third pair gets no dot.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"}, {"01", "01."}, {"010", "01.0"}, {"0105", "01.05."}, {"010102", "01.01.02"}};
  for (const auto& [typed, bound] : cases) EXPECT_EQ(common::project::runBound(typed), bound) << typed;
}

TEST(EntryBounds, LongNumbersWidenTheFieldsAndTheirHint) {
  common::EditionValues edition;
  edition.POSNR_LAENGE = 8;
  EXPECT_EQ(common::project::numberFieldLimit(6, edition), 6);
  EXPECT_EQ(common::project::numberFormatHint(edition), "");
  // The length counts the two dots, so 10 leaves the 8 characters that the hint asks for. At
  // length 8 the limit passed in stays and there is no hint.
  edition.POSNR_LAENGE = 10;
  EXPECT_EQ(common::project::numberFieldLimit(6, edition), 13);
  EXPECT_EQ(common::project::numberFormatHint(edition), "Positionsnummer eingeben. Format : 01010101 genau 8 Zeichen");
}

}  // namespace
