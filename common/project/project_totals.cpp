/*
 * Sums a project table into net, time, material and wage amounts and turns these sums into display
 * texts. computeProjectTotals reads every record in one block, slices it into record images of
 * equal length and parses the numbers straight from fixed offsets, so the table's current record
 * is not needed. Amounts are rounded line by line before they are added; totalsTexts then rounds
 * the sums again for display and derives VAT and gross from the rounded net.
 */
#include "common/project/project_totals.h"

#include <charconv>
#include <string_view>

#include "common/strings/date_conversion.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"

namespace common::project {
namespace {

// The numeric fields the totals read, found once per run.
struct NumberField {
  std::size_t offset = 0;
  std::size_t length = 0;
  bool present = false;
};

// A field the table lacks comes back with present = false and later reads as 0; without MATPROZ,
// for instance, the surcharge factor is simply 1.
NumberField numberField(const dbf::Table& table, std::string_view name) {
  const int index = table.fieldIndex(name);
  if (index < 0) return {};
  const auto field = static_cast<std::size_t>(index);
  return {table.fieldOffset(field), static_cast<std::size_t>(table.structure()[field].length), true};
}

// A stored number as the table layer reads it: blank or unreadable gives 0.
double numberAt(std::string_view image, const NumberField& field) {
  if (!field.present) return 0;
  std::string_view text = image.substr(field.offset, field.length);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // from_chars accepts neither leading blanks nor a plus sign, so both are removed first; trailing
  // blanks just end the number. "  +12.50 " gives 12.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0;
}

}  // namespace

double rowMinutes(double quantity, double minutes) { return round(quantity * minutes, 2); }

ProjectTotals computeProjectTotals(const dbf::Table& table, int decimals) {
  ProjectTotals totals;
  const std::uint32_t count = table.recordCount();
  std::string images;
  // An empty table and a failed read both give zeros, so the caller cannot tell them apart here.
  // The check also keeps count from being 0 in the division below.
  if (count == 0 || !table.readRecords(1, count, images).isOk()) return totals;
  const NumberField quantityField = numberField(table, "MENGE");
  const NumberField priceField = numberField(table, "EP");
  const NumberField minutesField = numberField(table, "AE60");
  const NumberField materialField = numberField(table, "MAT");
  const NumberField surchargeField = numberField(table, "MATPROZ");
  const NumberField rateField = numberField(table, "LOHNSTD");
  // The record length comes from the block itself. Byte 0 of an image is the deletion mark, and
  // the field offsets count from that same byte.
  const std::size_t length = images.size() / count;
  for (std::uint32_t r = 0; r < count; ++r) {
    const std::string_view image(images.data() + std::size_t(r) * length, length);
    if (image[0] == '*') continue;  // marked deleted
    const double quantity = numberAt(image, quantityField);
    const double minutes = numberAt(image, minutesField);
    // The line as the outputs price it, so that the window and every output show one total.
    const double line = round(quantity * round(numberAt(image, priceField), decimals), decimals);
    // The surcharged unit price is rounded before it is multiplied, like the unit price above: at
    // 2 decimals, quantity 3 and EP 2.346 give 3 × 2.35 = 7.05, not 7.04.
    const double material =
        round(quantity * round(numberAt(image, materialField) * (1 + numberAt(image, surchargeField) / 100), decimals),
              decimals);
    totals.net += line;
    totals.time += round(quantity * minutes, decimals);
    totals.material += material;
    // A line without a price takes its wage from time and hourly rate: AE60 30, LOHNSTD 50 and
    // quantity 2 give 30 × 50 / 60 × 2 = 50. Such a line raises the wage sum but not net.
    totals.wage += line != 0 ? line - material : round(minutes * numberAt(image, rateField) / 60 * quantity, 8);
  }
  return totals;
}

std::string minutesText(double minutes, bool hoursAndMinutes) {
  return hoursAndMinutes ? MINSEC2STD(minutes) : numberText(minutes, 2);
}

// VAT is taken from the already rounded net and gross adds these two rounded values, so at 2
// decimals the three displayed amounts add up: 100.00 at "19.0" gives 19.00 and 119.00.
TotalsTexts totalsTexts(const ProjectTotals& totals, int decimals, const std::string& vatRate, bool hoursAndMinutes) {
  const double net = round(totals.net, decimals);
  const double vat = round(net * val(vatRate) / 100, 2);
  return {.net = numberText(net, decimals),
          .vat = numberText(vat, decimals),
          .gross = numberText(net + vat, decimals),
          .time = minutesText(totals.time, hoursAndMinutes),
          .wage = numberText(totals.wage, 2),
          .material = numberText(totals.material, 2)};
}

}  // namespace common::project
