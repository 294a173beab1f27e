/*
 * Tests the choice of wage rates for a position number and a wage group, entirely in memory. Rows
 * are built from field values, sorted by their bounds and then searched; the first row that fits
 * by group or by range supplies the rates. The search relies on the sorted order, so the helpers
 * sort each list before use. The amounts serve only to tell the rows apart.
 */
#include "common/domain/wage_parameters.h"

#include <gtest/gtest.h>

namespace {

using common::WageParameterRow;

// A row as read from the table: amounts padded as stored, bounds as the user wrote them.
WageParameterRow row(const char* tag, const char* from, const char* to, const char* group = "  ") {
  // The tag takes the place of the first amount. Its leading blank is trimmed like that of a real
  // amount, so the tests compare the bare tag.
  return common::makeWageParameterRow({std::string(" ") + tag, "50,00  ", "40,00", "60,00", "10", "12", from, to, group});
}

std::vector<WageParameterRow> sorted(std::vector<WageParameterRow> rows) {
  common::sortWageParameterRows(rows);
  return rows;
}

// A dash stands for no row found, which keeps it distinct from any tag used here.
std::string tagOf(const std::optional<WageParameterRow>& found) { return found ? found->rates.einstand1 : "-"; }

TEST(WageParameters, RowFromRecordTrimsAmountsAndFreesBoundsOfPoints) {
  // Amounts are trimmed but not checked: an empty one and x pass through. Bounds lose blanks and
  // points, so " 01.02. " becomes 0102. The group stays as stored, with its padding.
  const WageParameterRow r = common::makeWageParameterRow(
      {" 45,74 ", "58,10", "", "x", "15,5", "20", " 01.02. ", "01.03.0030    ", "1 "});
  EXPECT_EQ(r.rates, (common::WageRates{"45,74", "58,10", "", "x", "15,5", "20"}));
  EXPECT_EQ(r.ablpos, "0102");
  EXPECT_EQ(r.bislpos, "01030030");
  EXPECT_EQ(r.lohngr, "1 ");
}

TEST(WageParameters, SortsByLowerThenUpperBoundKeepingTableOrderOfEqualRows) {
  // Empty bounds sort first, then 01 to 01 before 01 to 02. Rows d and e have equal bounds and
  // keep their order.
  const auto rows = sorted({row("d", "02", "03"), row("a", "01", "02"), row("b", "01", "01"), row("e", "02", "03"),
                            row("c", "", "")});
  std::string order;
  for (const auto& r : rows) order += r.rates.einstand1;
  EXPECT_EQ(order, "cbade");
}

TEST(WageParameters, GroupTestComesBeforeRange) {
  // The group row has the bounds 00 to 00 and so sorts ahead of the range row. The number lies
  // outside those bounds, so only its group can have selected it.
  const auto rows = sorted({row("range", "01", "02"), row("group", "00", "00", "3 ")});
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(rows, "01.02.0030", "3 ")), "group");
  // Blank groups never match by group, and groups compare as stored.
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(rows, "01.02.0030", "  ")), "range");
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(rows, "01.02.0030", "3")), "range");
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(rows, "03.01.0010", "3")), "-");
  // The range 09 excludes 01, so a match could come only from the blank group.
  const auto blankGroup = sorted({row("blank", "09", "09", "  ")});
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(blankGroup, "01", "  ")), "-");
}

TEST(WageParameters, RangeTestOnNumbersWithoutPoints) {
  // Both bounds belong to the range. The number is freed of blanks and points like the bounds, so
  // both spellings of 01020030 match; an empty number lies below the lower bound.
  const auto rows = sorted({row("r", "01.02.0020", "01.02.0040")});
  const struct {
    const char* number;
    const char* expected;
  } cases[] = {{"01.02.0030", "r"}, {" 01020030 ", "r"}, {"01.02.0020", "r"}, {"01.02.0040", "r"},
               {"01.02.0010", "-"}, {"01.02.0050", "-"}, {"", "-"}};
  for (const auto& c : cases) EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(rows, c.number)), c.expected) << c.number;
}

TEST(WageParameters, ShortUpperBoundTakesInEveryNumberItBegins) {
  // 02999999 is greater than 02 as text but still counts as inside, because it begins with the
  // upper bound. 03000000 doesn't begin with it and is outside.
  const auto rows = sorted({row("r", "01", "02")});
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(rows, "01.01.0010")), "r");
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(rows, "02.99.9999")), "r");
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(rows, "03.00.0000")), "-");
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(rows, "00.99.9999")), "-");
}

TEST(WageParameters, EmptyRangeMatchesAllAndFirstSortedRowWins) {
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(sorted({row("all", "", "")}), "99.99.9999")), "all");
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(sorted({row("all", "", "")}))), "all");
  // An empty upper bound leaves the range open at the top, so 06 matches from 05 on.
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(sorted({row("upper", "05", "")}), "06")), "upper");
  // Both rows start at 01 and the one with the smaller upper bound sorts first. For 01050010 the
  // narrow row therefore wins, while 05050010 fits only the wide one.
  const auto both = sorted({row("wide", "01", "09"), row("narrow", "01", "02")});
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(both, "01.05.0010")), "narrow");
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP(both, "05.05.0010")), "wide");
  EXPECT_EQ(tagOf(common::HOLELOHNMONTGRP({}, "01")), "-");
}

TEST(WageParameters, SingleModeUsesCurrentRecordGroupAndNumber) {
  const auto rows = sorted({row("range", "01", "01"), row("group", "07", "07", "2 ")});
  auto tag = [&](const common::WagePosition& current, const char* number) {
    const auto rates = common::wageRatesFor(rows, current, number);
    return rates ? rates->einstand1 : "-";
  };
  // The number 05010010 is in neither range; the group 2 of the record finds the row.
  EXPECT_EQ(tag({"05.01.0010    ", "2 "}, ""), "group");
  EXPECT_EQ(tag({"05.01.0010    ", "  "}, ""), "-");
  // The given number is trimmed and takes the place of the record's 05.01.0010, which fits no
  // range.
  EXPECT_EQ(tag({"05.01.0010    ", "  "}, " 01.01.0010 "), "range");
  EXPECT_EQ(tag({"01.01.0010    ", "  "}, ""), "range");
  // The given number replaces the record's for the range test only; the group stays the record's.
  EXPECT_EQ(tag({"01.01.0010    ", "2 "}, "05.01.0010"), "group");
  const auto rates = common::wageRatesFor(rows, {"01.01.0010", "  "});
  ASSERT_TRUE(rates);
  EXPECT_EQ(*rates, (common::WageRates{"range", "50,00", "40,00", "60,00", "10", "12"}));
  EXPECT_FALSE(common::wageRatesFor({}, {"01.01.0010", "2 "}));
}

}  // namespace
