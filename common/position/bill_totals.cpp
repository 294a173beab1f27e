/*
 * Sums a bill table into numbers and turns those numbers into display text as a second, separate
 * step. sumBill reads the table and rounds only the minutes, line by line, while the amounts stay
 * unrounded until billTotalTexts formats them. billTotalTexts works on its own copy of the totals,
 * so the caller's figures stay unchanged.
 */
#include "common/position/bill_totals.h"

#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/tables/table_fields.h"
#include "common/strings/text.h"

namespace common {
namespace {

// A number with places decimals; a rounded zero is written without its sign.
std::string shown(double value, int places) {
  // -0.004 at 2 places can round to -0.0, which compares equal to 0 and is replaced by a plain
  // 0.0.
  const double rounded = round(value, places);
  return numberText(rounded == 0 ? 0.0 : rounded, places);
}

// 2 places right-aligned in 7 characters, trimmed; wider totals with all their digits.
std::string minutesText(double minutes) {
  // Seven characters with 2 decimals hold up to 9999.99; 12345.67 needs eight, comes back as
  // asterisks and takes the numberText path.
  const std::string fixed = alltrim(str(minutes, 7, 2));
  return fixed.find('*') == std::string::npos ? fixed : numberText(minutes, 2);
}

}  // namespace

BillTotals sumBill(dbf::Table& bill) {
  BillTotals totals;
  const std::uint32_t count = bill.recordCount();
  for (std::uint32_t recno = 1; recno <= count; ++recno) {
    // The first record that cannot be reached ends the sum; lines then holds the count up to
    // there.
    if (!bill.goTo(recno)) break;
    const double quantity = fieldNumber(bill, "M_MENGE");
    // Rounding comes before adding: three lines of 0.004 minutes give 0, not 0.01.
    totals.realMinutes += round(quantity * fieldNumber(bill, "E_AE60"), 2);
    totals.industrialMinutes += round(quantity * fieldNumber(bill, "E_AE100"), 2);
    totals.material += fieldNumber(bill, "EL_PREIS");
    totals.rawShare += fieldNumber(bill, "SUZUSCHLAG");
    if (quantity == 0) totals.zeroQuantity = true;
    ++totals.lines;
  }
  return totals;
}

BillTotalTexts billTotalTexts(BillTotals totals, int decimals) {
  if (numberText(totals.realMinutes, 2) == "-0,00") totals.realMinutes = 0;
  // Needs the line above first: real minutes of -0.003 have become 0 there, so they read "0,00"
  // here and clear the industrial minutes too.
  if (numberText(totals.industrialMinutes, 2) == "-0,00" || numberText(totals.realMinutes, 2) == "0,00") {
    totals.industrialMinutes = 0;
  }
  BillTotalTexts texts;
  texts.realMinutes = minutesText(totals.realMinutes);
  texts.industrialMinutes = minutesText(totals.industrialMinutes);
  texts.material = shown(totals.material, decimals);
  texts.rawShare = shown(totals.rawShare, decimals);
  return texts;
}

}  // namespace common
