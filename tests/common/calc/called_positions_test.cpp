/*
 * Checks how GETREKURLPOS handles bill lines by which one position calls another. Given the
 * calling position alone it returns a list of the called positions; given a called position too,
 * it works out the call quantity and stores it in MENGE_REK of the current line if none is stored
 * yet. The work starts from the line the table stands on, so the tests add their lines first and
 * then place the pointer with standOn(). Results are read from the list, the stored field and the
 * recorded boxes.
 */
#include "common/calc/called_positions.h"

#include <gtest/gtest.h>

#include "tests/common/calc/calc_fixture.h"

namespace {

using namespace calc_test;
using common::calc::GETREKURLPOS;

class CalledPositions : public CalcTest {
 protected:
  // Puts MATERIAL.DBF on the line of the position with the list number.
  void standOn(const std::string& position, const std::string& listId) {
    // The key joins position, ILN, LFDNR, KATALOG and list number as addLine() writes them. The
    // position has to be filled to 14 characters, or the ILN would slide into its place.
    ASSERT_TRUE(
        common::seekKey(tables().M_Server.get(), common::padr(position, 14) + "4399901" + "001" + "01" + listId));
  }
  // Reads the current line, so it depends on GETREKURLPOS returning to the line it started from.
  double storedCallQuantity() { return common::fieldNumber(*tables().M_Server, "MENGE_REK"); }
};

// 12 / 4 = 3.00 and 10 / 3 = 3.33. With calling lines of 12 and 20 the larger counts, 20 / 4 =
// 5.00, though the current line has 12. A stored 2.5 is kept and the difference is told. A called
// position without lines gives no divisor, so 0 stays.
TEST_F(CalledPositions, TheCallQuantityIsTheLargestQuantityOverTheLargestOfTheCalled) {
  struct Case {
    const char* name;
    std::vector<double> calling;  // MENGE of the calling lines; the first is the current one
    double stored;                // its MENGE_REK
    std::vector<double> called;   // MENGE of the called position's lines
    double expected;              // MENGE_REK afterwards
    bool told;
  };
  const Case cases[] = {
      {"12 over 4", {12}, 0, {1, 4}, 3.00, false},
      {"10 over 3", {10}, 0, {3, 1}, 3.33, false},
      {"a later calling line", {12, 20}, 0, {1, 4}, 5.00, false},
      {"stored equal", {12}, 3, {1, 4}, 3.00, false},
      {"stored differs", {12}, 2.5, {1, 4}, 2.50, true},
      {"called without lines", {12}, 0, {}, 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.clear();
    // The cases share one table, so each gets its own chapter; otherwise lines of earlier cases
    // would enter the maxima.
    const std::string chapter = "0" + std::to_string(++n);
    const std::string position = chapter + ".01.00010";
    const std::string called = chapter + ".02.00010";
    int list = 0;
    for (const double quantity : c.calling) {
      // The stored quantity belongs to the current line, which is the first; later calling lines
      // start with 0.
      const double stored = list == 0 ? c.stored : 0.0;
      addLine(position, std::to_string(++list), "3", "", quantity, {{"LPOSNR_REK", called}, {"MENGE_REK", stored}});
    }
    for (const double quantity : c.called) addLine(called, std::to_string(++list), "1", "4012345000017", quantity);
    // addLine() left the table on the last line added, so the pointer has to go back to the
    // calling line.
    standOn(position, "1");
    const std::uint32_t line = tables().M_Server->recno();

    GETREKURLPOS(prompter, context, position, common::padr(called, 14));
    EXPECT_EQ(tables().M_Server->recno(), line);
    EXPECT_DOUBLE_EQ(storedCallQuantity(), c.expected);
    if (c.told) {
      EXPECT_EQ(messages(), std::vector<std::string>{"GetRekurLPos: Die ermittelte Aufrufmenge >3,00<\r\n"
                                                     "ist ungleich zur gespeicherten >2,50"});
    } else {
      EXPECT_TRUE(prompter.messages().empty());
    }
  }
}

// 9999999 / 0.01 = 999 999 900 is too large for the field. The line keeps its 0, and the box names
// the quantity and the calling position.
TEST_F(CalledPositions, ACallQuantityThatIsNotStoredIsTold) {
  const std::string position = "09.01.00010";
  const std::string called = "09.02.00010";
  addLine(position, "1", "3", "", 9999999, {{"LPOSNR_REK", called}});
  addLine(called, "2", "1", "4012345000017", 0.01);
  standOn(position, "1");
  GETREKURLPOS(prompter, context, position, called);
  EXPECT_EQ(storedCallQuantity(), 0) << "999 999 900 does not fit MENGE_REK";
  EXPECT_EQ(messages(), std::vector<std::string>{"GetRekurLPos: Die Aufrufmenge >999999900,00< der Position "
                                                 "09.01.00010\r\nkonnte nicht gespeichert werden !"});
}

// The first call shows that the position has a called one, so the empty list after it comes from
// the longer number alone.
TEST_F(CalledPositions, NumbersLongerThanThePositionFieldNameNoPosition) {
  const std::string position = "09.01.00010";
  addLine(position, "1", "3", "", 12, {{"LPOSNR_REK", "09.02.00010"}});
  addLine("09.02.00010", "2", "1", "4012345000017", 4);
  standOn(position, "1");
  EXPECT_EQ(GETREKURLPOS(prompter, context, position).size(), 1u);
  EXPECT_TRUE(GETREKURLPOS(prompter, context, position + "   9").empty()) << "cut to 14 characters it is the position";
  standOn(position, "1");
  // Were the number cut to 14 characters, 12 / 4 = 3.00 would be stored here.
  GETREKURLPOS(prompter, context, position + "   9", "09.02.00010");
  EXPECT_EQ(storedCallQuantity(), 0);
  EXPECT_TRUE(prompter.messages().empty());
}

// Two lines call 01.02.00010: the entry takes the larger quantity, 5 rather than 2, the call
// quantity 1.5 of the second line and the note of the first, without its blanks. The line of
// position 01.01.00020 must not appear.
TEST_F(CalledPositions, TheListHoldsEachCalledPositionOnceSorted) {
  const std::string position = "01.01.00010";
  addLine(position, "1", "3", "", 1, {{"LPOSNR_REK", "01.02.00020"}, {"KNOTIZ", " B "}});
  addLine(position, "2", "3", "", 2, {{"LPOSNR_REK", "01.02.00010"}, {"KNOTIZ", " erste "}});
  addLine(position, "3", "3", "", 5, {{"LPOSNR_REK", "01.02.00010"}, {"MENGE_REK", 1.5}, {"KNOTIZ", "zweite"}});
  addLine(position, "4", "1", "4012345000017", 7);
  addLine("01.01.00020", "1", "3", "", 9, {{"LPOSNR_REK", "01.09.00010"}});
  standOn(position, "1");

  const auto list = GETREKURLPOS(prompter, context, position);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].position, std::string(14, ' '));
  EXPECT_EQ(list[0].quantity, 7);
  EXPECT_EQ(list[1].position, "01.02.00010   ");
  EXPECT_EQ(list[1].quantity, 5);
  EXPECT_EQ(list[1].callQuantity, 1.5);
  EXPECT_EQ(list[1].note, "erste");
  EXPECT_EQ(list[2].position, "01.02.00020   ");
  EXPECT_EQ(list[2].note, "B");
  EXPECT_EQ(tables().M_Server->recno(), 1u) << "back on the line it started from";

  standOn(position, "2");
  EXPECT_EQ(GETREKURLPOS(prompter, context, position).size(), 2u) << "the walk begins at the current line";
}

}  // namespace
