/*
 * Checks how material lines of a position are changed, deleted and added, and how their times are
 * converted. The first tests call the conversion and take-over functions on plain values. The
 * others work on a demo catalogue in a temporary folder: H_Server holds the position, M_Server its
 * lines and E_Server the construction times by number. Changing and deleting ask first, so an
 * answer has to be queued on the prompter before the call. Results are read back from the tables,
 * where the helpers move the current record.
 */
#include "common/texts/link_edit.h"

#include <gtest/gtest.h>

#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"
#include "tests/support/command_output.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
namespace texts = common::texts;
using common::alltrim;
using common::fieldNumber;
using common::fieldText;

constexpr const char* kCable = "100001";  // the first line of 01.01.00010, quantity 1
constexpr const char* kPosition = "01.01.00010";

class LinkEditTest : public ::testing::Test {
 protected:
  LinkEditTest() {
    context.folders.temp = t.dir.path() / "temp";
    fs::create_directories(context.folders.temp);
    context.setWaiter(waiter);
    testing_support::showDemoPosition(context, t.dir.path() / "data", kPosition);
  }
  // Runs before the members are destroyed, so the tables are closed while t and the waiter still
  // exist.
  ~LinkEditTest() override { common::DATABASECLOSE(context.tables); }

  dbf::Table& lines() { return *context.tables.M_Server; }
  dbf::Table& times() { return *context.tables.E_Server; }

  // The record numbers of the position's lines in INMAT order.
  std::vector<std::uint32_t> positionLines() {
    std::vector<std::uint32_t> found;
    // The key comes from the record H_Server stands on, so that table must still be on the demo
    // position.
    const std::string key = fieldText(*context.tables.H_Server, "LPOSNR");
    if (!common::seekKey(&lines(), key)) return found;
    // Equal keys are neighbours in INMAT order, so the walk ends at the first other position. It
    // depends on INMAT being the active order and leaves the table behind the last line found.
    while (!lines().eof() && fieldText(lines(), "LPOSNR") == key) {
      found.push_back(lines().recno());
      lines().skip(1);
    }
    return found;
  }
  // Gives the first matching line in index order, or 0, which is no valid record number as records
  // start at 1. It moves the table, so callers go to the wanted record afterwards.
  std::uint32_t lineOf(const std::string& number) {
    for (std::uint32_t recno : positionLines()) {
      lines().goTo(recno);
      if (alltrim(fieldText(lines(), "NUMMER")) == number) return recno;
    }
    return 0;
  }
  bool positionChanged() { return common::fieldLogical(*context.tables.H_Server, "STCKL"); }
  // The key is the number padded to 14 characters plus 01, so 100001 is followed by eight blanks
  // and then 01.
  void seekTimes(const std::string& number) { ASSERT_TRUE(common::seekKey(&times(), common::padr(number, 14) + "01")); }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingWaiter waiter;
};

TEST(LinkTimes, LeavingAFieldConvertsIntoTheOtherUnlessTheValueIsZero) {
  // Industrial time is real time divided by 0.6: 2,50 gives 4,1667, shown as 4,17. The way back
  // multiplies, so 1,20 gives 0,72. Zero, empty and unreadable input give no value, which differs
  // from giving 0,00.
  const struct {
    const char* text;
    std::optional<std::string> industrial;  // leaving 112
    std::optional<std::string> real;        // leaving 113
  } cases[] = {
      {"1,20", "2,00", "0,72"}, {"2,50", "4,17", "1,50"}, {"1,00", "1,67", "0,60"},
      {"0", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt}, {"abc", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(texts::industrialFromReal(c.text), c.industrial) << c.text;
    EXPECT_EQ(texts::realFromIndustrial(c.text), c.real) << c.text;
  }
}

TEST(LinkTimes, TheOtherTimeIsDerivedFromTheTypedOne) {
  using texts::TypedTime;
  // The typed side is taken as it is and the other is computed from it, not read from its rounded
  // display: 1,667 gives 2.7783 although the field shows 2,78. With nothing typed both are taken
  // as shown. A typed zero or empty field converts nothing, so the other side keeps its shown
  // value.
  const struct {
    const char* real;
    const char* industrial;
    TypedTime typed;
    double ae60, ae100;
  } cases[] = {
      {"1,667", "2,78", TypedTime::Real, 1.667, 1.667 / 0.6},    {"1,80", "3", TypedTime::Industrial, 1.8, 3},
      {"1,5", "2,5", TypedTime::None, 1.5, 2.5},                  {"0", "2,5", TypedTime::Real, 0, 2.5},
      {"1,5", "", TypedTime::Industrial, 1.5, 0},
  };
  for (const auto& c : cases) {
    const auto [ae60, ae100] = texts::storedTimes({"1", "1", c.real, c.industrial, c.typed});
    EXPECT_DOUBLE_EQ(ae60, c.ae60) << c.real << " " << c.industrial;
    EXPECT_DOUBLE_EQ(ae100, c.ae100) << c.real << " " << c.industrial;
  }
}

TEST(LinkTakeOver, TheNumberIsBuiltFromTheWholesalerNumberOfSixOrElevenDigits) {
  // The number is an 8, the wholesaler number and a GTIN check digit. For 123456 the weighted sum
  // of 8123456 is 24 + 1 + 6 + 3 + 12 + 5 + 18 = 69, so the check digit is 1. Eleven digits give a
  // 13-digit number in the same way, and other lengths give none.
  const struct {
    std::vector<std::string> article;
    std::string materialNumber;
    bool byGtin;
    std::string number;
  } cases[] = {
      {{"", "HSN-1", " 123456 ", "Schalter", "S 1"}, "123456", false, "81234561"},
      {{"4012345000016", "HSN-1", "12345678901", "", ""}, "4012345000016", true, "8123456789014"},
      {{"", "", "12345", "", ""}, "12345", false, ""},
      {{"4012345000016"}, "4012345000016", true, ""},
  };
  for (const auto& c : cases) {
    const texts::TakenOverArticle shown = texts::takeOverArticle(c.article);
    EXPECT_EQ(shown.materialNumber, c.materialNumber);
    EXPECT_EQ(shown.byGtin, c.byGtin);
    EXPECT_EQ(shown.number, c.number) << c.article[0];
  }
  const texts::TakenOverArticle shown = texts::takeOverArticle({"", "", "123456", " Schalter ", " S 1 "});
  EXPECT_EQ(shown.text, "Schalter");
  EXPECT_EQ(shown.type, "S 1");
}

// The question is put together from one sentence per kind of change, times before quantity. All
// cases pass new values and are answered with No, so the records checked at the end must still be
// as the demo data left them.
TEST_F(LinkEditTest, ChangesAskWithTheSentencesOfWhatChangedAndNoWritesNothing) {
  const struct {
    bool quantity;
    bool times;
    std::string question;
  } cases[] = {
      {true, false,
       "Die Änderung der Menge ist nur für die aktuelle Materialposition maßgebend.\r\n\r\n\r\n"
       "Möchten Sie die Speicherung ausführen ?"},
      {false, true,
       "Die Arbeitswerte wirken sich global auf den Preis aller Leistungspositionen aus,\r\n"
       "in denen die geänderte Materialposition enthalten ist.\r\n\r\n\r\nMöchten Sie die Speicherung ausführen ?"},
      {true, true,
       "Die Arbeitswerte wirken sich global auf den Preis aller Leistungspositionen aus,\r\n"
       "in denen die geänderte Materialposition enthalten ist.\r\n"
       "Die Änderung der Menge ist nur für die aktuelle Materialposition maßgebend.\r\n\r\n\r\n"
       "Möchten Sie die Speicherung ausführen ?"},
  };
  for (const auto& c : cases) {
    // Messages pile up in the prompter, so it is emptied to let each round count its own single
    // question.
    t.prompter.clear();
    t.prompter.answer(false);
    EXPECT_FALSE(texts::saveChangedLink(t.prompter, context, {kCable, "9", "9", "9"}, c.quantity, c.times));
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].caption, "wichtiger Hinweis");
    EXPECT_EQ(t.prompter.messages()[0].text, c.question);
  }
  lines().goTo(lineOf(kCable));
  EXPECT_EQ(fieldNumber(lines(), "MENGE"), 1);
  seekTimes(kCable);
  EXPECT_FALSE(common::fieldLogical(times(), "STCKL"));
  EXPECT_FALSE(positionChanged());
}

TEST_F(LinkEditTest, AQuantityGoesToTheLineAndTimesToTheNumbersConstructionTime) {
  t.prompter.answer(true);
  // The flags decide what is written, not the filled fields: times are passed here too, but the
  // time record stays unmarked.
  ASSERT_TRUE(texts::saveChangedLink(t.prompter, context, {kCable, "2,5", "1,5", "2,50"}, true, false));
  lines().goTo(lineOf(kCable));
  EXPECT_EQ(fieldNumber(lines(), "MENGE"), 2.5);
  EXPECT_TRUE(positionChanged());
  seekTimes(kCable);
  EXPECT_FALSE(common::fieldLogical(times(), "STCKL"));

  t.prompter.answer(true);
  // The unreadable quantity does no harm, because the quantity flag is off and the line keeps its
  // 2.5.
  ASSERT_TRUE(texts::saveChangedLink(t.prompter, context, {kCable, "abc", "1,5", "2,50"}, false, true));
  seekTimes(kCable);
  EXPECT_EQ(fieldNumber(times(), "AE60"), 1.5);
  EXPECT_EQ(fieldNumber(times(), "AE100"), 2.5);
  // A typed real time gives the industrial one at the field's three places.
  t.prompter.answer(true);
  ASSERT_TRUE(texts::saveChangedLink(t.prompter, context, {kCable, "", "1,667", "2,78", texts::TypedTime::Real},
                                     false, true));
  seekTimes(kCable);
  // 1.667 / 0.6 is 2.7783, stored as 2.778. Taking the shown 2,78 would have given 2.78.
  EXPECT_EQ(fieldNumber(times(), "AE100"), 2.778);
  t.prompter.answer(true);
  // Puts 1.5 and 2.5 back, which the outside reader at the end of the test expects.
  ASSERT_TRUE(texts::saveChangedLink(t.prompter, context, {kCable, "abc", "1,5", "2,50"}, false, true));
  EXPECT_TRUE(common::fieldLogical(times(), "STCKL"));
  lines().goTo(lineOf(kCable));
  EXPECT_EQ(fieldNumber(lines(), "MENGE"), 2.5);

  // A number without construction time.
  t.prompter.clear();
  t.prompter.answer(true);
  texts::saveChangedLink(t.prompter, context, {"999", "1", "1", "1"}, false, true);
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  // The first message is the question. The second gives the record number after the failed search,
  // which is one past the last record.
  EXPECT_EQ(t.prompter.messages()[1].text, "E-Satz nicht gefunden\r\n" + std::to_string(times().recordCount() + 1));

  // Another program reads what was written.
  const std::string peer = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import dbfread\n"
      "for r in dbfread.DBF('" + platform::findPath(context.folders.data / "BAUZEIT.DBF").string() + "', encoding='cp1252'):\n"
      "  if r['NUMMER'].strip() == '" + kCable + "': print(r['AE60'], r['AE100'], r['STCKL'])\n"
      "for r in dbfread.DBF('" + platform::findPath(context.folders.data / "MATERIAL.DBF").string() + "', encoding='cp1252'):\n"
      "  if r['NUMMER'].strip() == '" + kCable + "' and r['LPOSNR'].strip() == '" + kPosition + "': print(r['MENGE'])\"");
  // The first line comes from the time table, the second from the material table. That one is
  // filtered by position as well, since the same number may stand in other positions.
  EXPECT_EQ(peer, "1.5 2.5 True\n2.5\n");
}

TEST_F(LinkEditTest, DeletingFreesTheLineAndTheNextNewLineReusesIt) {
  // The record number is kept because a freed line can no longer be found through its position.
  const std::uint32_t cable = lineOf(kCable);
  t.prompter.answer(false);
  EXPECT_FALSE(texts::deleteLink(t.prompter, context, kCable));
  EXPECT_EQ(lineOf(kCable), cable);

  t.prompter.answer(true);
  EXPECT_TRUE(texts::deleteLink(t.prompter, context, kCable));
  EXPECT_EQ(lineOf(kCable), 0u);
  lines().goTo(cable);
  // Deleting does not remove the record. It moves it to the position @ with quantity 0, which
  // marks it as free, while other fields such as LIST_ID keep their old content.
  EXPECT_EQ(alltrim(fieldText(lines(), "LPOSNR")), "@");
  EXPECT_EQ(fieldNumber(lines(), "MENGE"), 0);
  EXPECT_EQ(alltrim(fieldText(lines(), "LIST_ID")), "001");
  // Deleting leaves the position's mark unset, unlike a saved quantity or a new line.
  EXPECT_FALSE(positionChanged());

  t.prompter.clear();
  const std::uint32_t count = lines().recordCount();
  texts::saveNewLink(t.prompter, context, {"4012345000016", "3", "", ""}, false);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "leeren Satz gefunden\r\n" + std::to_string(cable));
  // An unchanged count proves that the freed record was reused and nothing appended.
  EXPECT_EQ(lines().recordCount(), count);
  lines().goTo(cable);
  EXPECT_EQ(alltrim(fieldText(lines(), "LPOSNR")), kPosition);
  EXPECT_EQ(fieldText(lines(), "ILN") + fieldText(lines(), "LFDNR") + fieldText(lines(), "KATALOG"), "439990100101");
  EXPECT_EQ(fieldText(lines(), "SCHALTER"), "2");
  EXPECT_EQ(alltrim(fieldText(lines(), "NUMMER")), "4012345000016");
  EXPECT_EQ(fieldNumber(lines(), "MENGE"), 3);
  // Cleared as in an appended record: an old call would make the line call another position.
  for (const char* field : {"LIST_ID", "LPOSNR_A", "LPOSNR_REK", "KNOTIZ"}) {
    EXPECT_EQ(alltrim(fieldText(lines(), field)), "") << field;
  }
  EXPECT_TRUE(positionChanged());

  t.prompter.clear();
  // The only freed record is taken again, so this line has to be appended. An unreadable quantity
  // is stored as 0.
  texts::saveNewLink(t.prompter, context, {"", "abc", "", ""}, true);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "neuen Satz anhängen");
  ASSERT_EQ(lines().recordCount(), count + 1);
  lines().goTo(count + 1);
  EXPECT_EQ(fieldText(lines(), "SCHALTER"), "1");
  EXPECT_EQ(alltrim(fieldText(lines(), "NUMMER")), "");
  EXPECT_EQ(fieldNumber(lines(), "MENGE"), 0);
}

TEST_F(LinkEditTest, OfTwoLinesWithOneNumberTheFirstInIndexOrderChanges) {
  // A new line has no list number, so it stands before the old one in INMAT order.
  texts::saveNewLink(t.prompter, context, {kCable, "7", "", ""}, false);
  // No line was freed before, so the new one was appended and has the highest record number.
  const std::uint32_t added = lines().recordCount();
  ASSERT_EQ(positionLines().front(), added);
  t.prompter.answer(true);
  texts::saveChangedLink(t.prompter, context, {kCable, "9", "", ""}, true, false);
  lines().goTo(added);
  EXPECT_EQ(fieldNumber(lines(), "MENGE"), 9);
  t.prompter.answer(true);
  texts::deleteLink(t.prompter, context, kCable);
  lines().goTo(added);
  EXPECT_EQ(alltrim(fieldText(lines(), "LPOSNR")), "@");
  // With the added line freed, the search by number reaches the old line, whose quantity of 1
  // shows that neither call touched it.
  lines().goTo(lineOf(kCable));
  EXPECT_EQ(fieldNumber(lines(), "MENGE"), 1);
}

TEST_F(LinkEditTest, AFreedRecordTakenMeanwhileSendsTheNewLineToAnAppend) {
  const std::uint32_t cable = lineOf(kCable);
  t.prompter.answer(true);
  texts::deleteLink(t.prompter, context, kCable);

  // Another workstation holds the freed record and gives it to a line of its own while we wait for it.
  common::TableObject other = common::OPEN_SERVER(t.prompter, context, context.folders.data / "MATERIAL.DBF");
  ASSERT_TRUE(common::SERVER_OK(other));
  // With INMAT open on this handle too, the write below also updates the index, so the record no
  // longer counts as free there.
  ASSERT_TRUE(common::openIndex(t.prompter, *other, "INMAT", true));
  ASSERT_TRUE(other->goTo(cable));
  ASSERT_TRUE(other->lockRecord());
  // Runs inside saveNewLink, which waits for the locked record. The first wait fills the record
  // and releases the lock, so the lock is then granted on a record that is no longer free; later
  // waits do nothing.
  waiter.onWait([&](std::size_t waits) {
    if (waits != 1) return;
    EXPECT_TRUE(other->putString("LPOSNR", "02.01.00010"));
    EXPECT_TRUE(other->unlock());
  });
  t.prompter.clear();
  const std::uint32_t count = lines().recordCount();
  texts::saveNewLink(t.prompter, context, {"4012345000016", "3", "", ""}, false);
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  // The free record had been found before the wait, so its state must be checked again once the
  // lock is held. Otherwise the other line's data would be overwritten.
  EXPECT_EQ(t.prompter.messages()[1].text, "neuen Satz anhängen");
  ASSERT_EQ(lines().recordCount(), count + 1);
  lines().goTo(cable);
  EXPECT_EQ(alltrim(fieldText(lines(), "LPOSNR")), "02.01.00010");
  lines().goTo(count + 1);
  EXPECT_EQ(alltrim(fieldText(lines(), "LPOSNR")), kPosition);
}

}  // namespace
