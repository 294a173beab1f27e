/*
 * Tests the pre-text rules without a database. An in-memory index stands in for the table,
 * position() supplies a catalogue position with a number and a note, and the two search functions
 * combine both. The cases cover when the table text wins over the note, how bold blocks and line
 * breaks are treated, and what the family search returns when it finds nothing.
 */
#include "common/domain/pre_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/strings/text.h"

namespace {

// A pre-text table in VT_ID order that also counts the seeks made on it.
class FakePreTexts final : public common::PreTextIndex {
 public:
  explicit FakePreTexts(std::vector<common::PreTextRecord> records) : m_records(std::move(records)) {
    // Pads ids to 14 characters like the field VT_ID, so that prefixes are compared with values of
    // the same form as in a real table.
    for (auto& record : m_records) record.id = common::padr(record.id, 14);
    // The sort puts the records in key order, and a stable sort leaves records with the same id in
    // the order they were given.
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const auto& a, const auto& b) { return a.id < b.id; });
  }

  std::vector<common::PreTextRecord> withPrefix(std::string_view key) override {
    ++seeks;
    std::vector<common::PreTextRecord> found;
    for (const auto& record : m_records) {
      if (common::startsWith(record.id, key)) found.push_back(record);
    }
    return found;
  }

  // Lets a test prove that a lookup was decided without touching the table.
  int seeks = 0;

 private:
  std::vector<common::PreTextRecord> m_records;
};

FakePreTexts family() {
  return FakePreTexts({
      {"01.02.10", "Vortext <B>Hinweis</B> Ende\r\n"},
      {"01.02.11", "Erster Zusatz <b>fett</b>"},
      {"01.02.12", "Zweiter Zusatz"},
      {"01.03.10", "andere Familie"},
  });
}

// The number is padded as a 12-character field would hold it. The note has outer blanks and a line
// break, so a test that expects the bare text also checks the trimming.
common::PreTextPosition position(const char* number) {
  return {common::padr(number, 12), "  Notiz der Position\r\n"};
}

TEST(PreText, VortextsucheTakesTableTextWhenAllConditionsHold) {
  FakePreTexts table = family();
  // Only the block itself is cut out. The blanks on both sides of it stay, hence two of them in
  // the result.
  EXPECT_EQ(common::VORTEXTSUCHE(position("01.02.10"), true, &table), "Vortext  Ende");
  EXPECT_EQ(common::VORTEXTSUCHE(position("01.02.10"), true, &table, true), "Vortext HINWEIS: Hinweis Ende");
  EXPECT_EQ(common::VORTEXTSUCHE(position("01.02.10"), true, &table, false, true), "Vortext <B>Hinweis</B> Ende");
  // The seek finds the first VT_ID that begins with the number.
  EXPECT_EQ(common::VORTEXTSUCHE(position("01.02.1"), true, &table), "Vortext  Ende");
}

TEST(PreText, VortextsucheFallsBackToNotiz) {
  FakePreTexts table = family();
  EXPECT_EQ(common::VORTEXTSUCHE(position("01.02.10"), false, &table), "Notiz der Position");
  EXPECT_EQ(table.seeks, 0) << "the table is never read while the switch is off";
  EXPECT_EQ(common::VORTEXTSUCHE(position("01.02.10"), false, nullptr), "Notiz der Position");
  EXPECT_EQ(common::VORTEXTSUCHE(position("0102.10"), true, &table), "Notiz der Position");
  // A number that goes on past a stored id doesn't match it; the id must begin with the number,
  // not the other way round.
  EXPECT_EQ(common::VORTEXTSUCHE(position("01.02.10.1"), true, &table), "Notiz der Position");
  EXPECT_EQ(common::VORTEXTSUCHE(position("01.09.10"), true, &table), "Notiz der Position");
  // A blank number has to be caught before the seek, since an empty prefix would match the first
  // record.
  EXPECT_EQ(common::VORTEXTSUCHE(position(""), true, &table), "Notiz der Position");
}

TEST(PreText, FinalTrimRemovesOneLineBreak) {
  FakePreTexts none({});
  // The results fit a pair \r\n being cut first and then one more single \r or \n. So Text\r\n\r\n
  // keeps a lone \r, while Text\r\n\n doesn't end in the pair and loses only its last \n. Outer
  // blanks go as well.
  const struct {
    const char* notiz;
    const char* expected;
  } cases[] = {{"Text\r\n", "Text"},     {"Text\r\n\r\n", "Text\r"}, {"Text\n", "Text"},
               {"Text\r", "Text"},       {"Text\r\n\n", "Text\r\n"},   {" Text \r\n", "Text"},
               {"Text\n\r\n", "Text"}};
  for (const auto& c : cases) {
    EXPECT_EQ(common::VORTEXTSUCHE({"", c.notiz}, true, &none, false, true), c.expected) << c.notiz;
  }
}

TEST(PreText, HinweissucheJoinsFamilyWithoutThePreText) {
  FakePreTexts table = family();
  // The blank before the removed block survives ahead of the line break: the single texts are
  // joined without being trimmed.
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(position("01.02.10"), true, &table), "Erster Zusatz \r\nZweiter Zusatz");
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(position("01.02.10"), true, &table, true),
            "Erster Zusatz HINWEIS: fett\r\nZweiter Zusatz");
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(position("01.02.10"), true, &table, false, true),
            "Erster Zusatz <b>fett</b>\r\nZweiter Zusatz");
}

TEST(PreText, HinweissucheEdgeResults) {
  FakePreTexts own({{"01.02.10", "nur der Vortext"}, {"01.02.20", "andere Familie"}});
  // The key 01.02.1 doesn't cover 01.02.20, so the family consists of the pre-text alone and
  // nothing remains to be joined.
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(position("01.02.10"), true, &own), "");
  FakePreTexts table = family();
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(position("07.07.77"), true, &table), "07.07.7");
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(position("01.02.10"), false, &table), "01.02.1");
  // The key is cut from the number as it stands, whether or not its points are in the usual
  // places: 0102.10 gives 0102.1.
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(position("0102.10"), true, &table), "0102.1");
  EXPECT_EQ(common::VORTEXTHINWEISSUCHE(position(""), true, &table), "");
}

}  // namespace
