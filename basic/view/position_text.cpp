/*
 * Composes the pane's text from values already read: the head, the bill list or the book values,
 * the time and material lines, the raw materials and the sum. With the bill on, material, minutes
 * and weights are summed from its rows; otherwise they come from the catalogue record, and the
 * material is moved from the book basis to the daily quotation. Both ways meet in the same closing
 * part. The list of raw materials links the stages, and its order is the order of printing.
 */
#include "basic/view/position_text.h"

#include <algorithm>

#include "common/domain/text_markup.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace basic {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kStoredDecimals = 2;  // MAT, AE, E_AE60S

// A number read from a text, with the decimals the text carries ("45,74" two, "20" none).
struct TextNumber {
  double value = 0;
  int decimals = 0;
};

// The decimals are the digits after the first comma or point, up to the first other character, so
// "12,5%" has one. They let wage and surcharge be printed as precisely as they were entered.
TextNumber textNumber(std::string_view text) {
  const std::string trimmed = common::alltrim(text);
  TextNumber number{common::val(trimmed), 0};
  const std::size_t separator = trimmed.find_first_of(",.");
  if (separator == std::string::npos) return number;
  for (std::size_t i = separator + 1; i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9'; ++i) {
    ++number.decimals;
  }
  return number;
}

// One raw material seen from both sources: the book values come from a catalogue slot, the bill
// values are summed over the bill rows. A kind that occurs only in the bill keeps book values of
// 0.
struct RawRow {
  std::string kind;
  double bookWeight = 0;
  double bookBasis = 0;
  double bookCorrection = 0;
  double billWeight = 0;
  double billBasisWeight = 0;
};

// Finds the row of a kind or appends one. The reference points into the vector and may dangle
// after the next append, so it must be used before the next call.
RawRow& rawRowOf(std::vector<RawRow>& rows, const std::string& kind) {
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const RawRow& row) { return row.kind == kind; });
  if (found != rows.end()) return *found;
  rows.push_back({kind});
  return rows.back();
}

// A blank kind matches nothing, and the first quotation of a kind wins. Callers leave a kind out
// on null.
const common::RawMaterialQuotation* quotationOf(const common::RawMaterials& raw, const std::string& kind) {
  for (const common::RawMaterialQuotation& row : raw.quotations) {
    if (!kind.empty() && common::alltrim(row.kind) == kind) return &row;
  }
  return nullptr;
}

std::string head(const ShownPosition& position, const PaneOptions& options) {
  const std::string positionText = common::rtrim(common::DELTAGS(position.pnotiz, options.tags));
  std::string text = common::rtrim(position.lposnr);
  text += options.shortText ? " [ " + common::rtrim(position.knotiz) + " ]" + kCrLf : std::string(" ");
  text += position.preText;
  // A separator is needed only between two existing parts, so an empty pre-text or position text
  // leaves no stray blank or line.
  if (!position.preText.empty() && !positionText.empty()) text += options.merge ? " " : kCrLf;
  text += positionText;
  if (!text.ends_with(kCrLf)) text += kCrLf;
  return text;
}

// The heading and a row whose values fit their fields are both 99 characters wide, 8 + 19 + 11 +
// 61 against 8 + 1 + 18 + 60 + 1 + 11, which puts "Preis" flush right over the amounts. A changed
// width must be changed in both.
std::string billList(const std::vector<BillRow>& bill, const PaneSettings& settings, bool alternative) {
  std::string text = std::string(kCrLf) + "Stückliste (" + common::rtrim(settings.startGHKZ) + ") bestehend aus:" +
                     kCrLf + common::padl("Menge", 8) + common::padr(" Art.Nummer", 19) + "Bezeichnung" +
                     common::padl("Preis", 61) + kCrLf;
  for (const BillRow& row : bill) {
    const std::string description = common::alltrim(row.elBez) + " " + common::alltrim(row.elTyp);
    text += common::str(row.menge, 8, 2) + " " + billArticleNumber(row, settings.startGHKZ, alternative) +
            common::padr(description, 60) + " " + common::str(row.elPreis, 11, 2) + kCrLf;
  }
  return text;
}

std::string valueHeading(bool kalk, const char* plainTitle) {
  return std::string(kCrLf) + "------" + (kalk ? "kalkulierte Werte" : plainTitle) + "-------" + kCrLf;
}

}  // namespace

std::string billArticleNumber(const BillRow& row, std::string_view startGHKZ, bool alternative) {
  const bool gtin = row.cSchalter == "1";
  // Equal flags pick cArtNum, unequal ones cAltNum: switch "1" gives cAltNum normally and cArtNum
  // with the alternative on, and any other switch value the reverse.
  const std::string& number = gtin == alternative ? row.cArtNum : row.cAltNum;
  // The supplier code is put in front only when it differs from the start supplier's; the
  // comparison is exact, blanks included.
  const std::string prefix = row.cGh != startGHKZ ? row.cGh : std::string();
  return common::padr(prefix + number, 18);
}

std::size_t searchMark(std::string_view text, std::string_view term, bool caseSensitive) {
  if (term.empty()) return 0;
  if (caseSensitive) return common::at(term, text);
  return common::at(common::upper(term), common::upper(text));
}

PaneText positionPaneText(const ShownPosition& position, const PaneOptions& options,
                          const std::vector<common::WageParameterRow>& wageRows, const PaneSettings& settings,
                          const std::vector<BillRow>& bill) {
  PaneText pane;
  std::string text = head(position, options);
  const int d = settings.decimals;
  const std::string currency = " " + settings.currency;
  const auto trimmed = [](double value, int decimals) { return common::numberText(value, decimals); };

  pane.wageRow = common::HOLELOHNMONTGRP(wageRows, common::alltrim(position.lposnr), position.lohngr);
  // A wage row found for the position replaces both the general wage and the general surcharge.
  const TextNumber wage = textNumber(pane.wageRow ? pane.wageRow->rates.lohn1 : settings.lohn);
  const TextNumber surcharge = textNumber(pane.wageRow ? pane.wageRow->rates.matzu1 : settings.matZu);

  std::vector<RawRow> raw;
  bool correction = false;
  for (const BookRawSlot& slot : position.rawSlots) {
    const std::string kind = common::alltrim(slot.kind);
    if (kind.empty()) continue;
    // The basis starts at 0 and stays there when the settings have no row for this kind.
    RawRow row{kind, common::val(slot.weight), 0, common::val(slot.correction)};
    for (const common::RawMaterialBasis& basis : settings.rawMaterials.basis) {
      if (common::alltrim(basis.kind) == kind) {
        row.bookBasis = common::val(basis.basis);
        break;
      }
    }
    raw.push_back(row);
    // It is the text that counts, not its value: a correction entered as "0" also switches on the
    // additional output below.
    correction = correction || !common::alltrim(slot.correction).empty();
  }

  double material = 0;
  int materialDecimals = std::max(kStoredDecimals, d);
  double minutes = position.ae;
  std::string contained;
  if (options.bill) {
    // The catalogue's time is dropped here, as the bill's rows supply their own.
    minutes = 0;
    double containedSurcharge = 0;
    if (!bill.empty()) text += billList(bill, settings, options.alternative);
    for (const BillRow& row : bill) {
      material += row.elPreis;
      minutes += row.eAe60s;
      containedSurcharge += row.suzuschlag;
      for (const BillRawSlot& slot : row.rawSlots) {
        const std::string kind = common::alltrim(slot.kind);
        if (kind.empty()) continue;
        RawRow& rawRow = rawRowOf(raw, kind);
        const double weight = row.menge * common::val(slot.weight);
        // The printed weight adds amounts rounded row by row, while the basis sum below takes the
        // exact weight. With 2.5 pieces of 10.333 and two decimals, 25.83 is added here and
        // 25.8325 is used there.
        rawRow.billWeight += common::round(weight, d);
        rawRow.billBasisWeight += common::val(slot.basis) * weight;
      }
    }
    text += valueHeading(settings.kalk, "Stücklisten-Werte");
    // Tested at two decimals, so a sum such as 0.004 adds no remark.
    if (common::round(containedSurcharge, kStoredDecimals) != 0) {
      contained = " * enthaltener Rohstoffzuschlag " + trimmed(common::round(containedSurcharge, d), d) + currency;
    }
  } else {
    text += valueHeading(settings.kalk, "kumulierte Buchwerte");
    material = position.mat;
    materialDecimals = kStoredDecimals;
    const double k = settings.rohBezug ? 1.01 : 1;
    double bookShare = 0;
    double dailyShare = 0;
    bool contributed = false;
    for (const RawRow& row : raw) {
      const common::RawMaterialQuotation* quotation = quotationOf(settings.rawMaterials, row.kind);
      // Skipping the row before either share is touched keeps the shares paired: no book share is
      // taken off without a daily share to replace it.
      if (row.bookWeight == 0 || !quotation) continue;
      // With k = 1, basis 150, quotation 600, weight 500 and no correction, the book share is 0.75
      // and the daily share 3.00, so a material of 10.00 becomes 12.25. A correction cancels out
      // in that difference and shows only in the contained surcharge.
      bookShare += (k * row.bookBasis * row.bookWeight / 1000 - row.bookCorrection) / 100;
      dailyShare += (k * quotation->quotation * row.bookWeight / 1000 - row.bookCorrection) / 100;
      contributed = true;
    }
    // Without a contributing raw material, MAT stays as stored and keeps its two decimals.
    if (contributed) {
      // The shares' binary noise is dropped first (8 places), so that 105,555 rounds as the decimal it is.
      material = common::round(common::round(position.mat - bookShare + dailyShare, 8), d);
      materialDecimals = d;
    }
    if (correction) contained = " * enthaltener Rohstoffzuschlag " + trimmed(common::round(dailyShare, d), d) + currency;
  }

  // The wage is per hour and the time in minutes: 45 minutes at 48 give 36.00.
  const double wageAmount = common::round(minutes * wage.value / 60, d);
  // The surcharge is a percentage: 12.25 with 20 gives 14.70.
  const double materialWithSurcharge = common::round(material * (1 + surcharge.value / 100), d);
  if (settings.kalk) {
    text += "Bauzeit/Min.(" + trimmed(minutes, kStoredDecimals) + ") Lohn(" + trimmed(wage.value, wage.decimals) +
            " Std.) = " + trimmed(wageAmount, d) + currency + kCrLf;
    text += "Material " + trimmed(common::round(material, d), d) + currency + " +(" +
            trimmed(surcharge.value, surcharge.decimals) + "%) = " + trimmed(materialWithSurcharge, d) + currency;
  } else {
    text += "Bauzeit/Min. " + trimmed(minutes, kStoredDecimals) + kCrLf;
    text += "Mat-Netto " + trimmed(material, materialDecimals) + currency;
  }
  text += contained;

  for (const RawRow& row : raw) {
    const common::RawMaterialQuotation* quotation = quotationOf(settings.rawMaterials, row.kind);
    // A kind without a quotation gets no line, even if the bill has weights for it.
    if (!quotation) continue;
    text += std::string(kCrLf) + "Rohstoff " + row.kind + "( TN " + common::R_NULL(quotation->quotation) +
            ") * Gewicht " + common::R_NULL(options.bill ? row.billWeight : row.bookWeight) + " g";
    if (correction || options.bill) {
      // The bill's sum is basis times grams, so it is divided by 1000: 2000 g on a basis of 150
      // show 300.
      text += " * Korrektur " + common::R_NULL(options.bill ? row.billBasisWeight / 1000 : row.bookCorrection);
    }
  }
  if (settings.kalk) {
    // Adds the two amounts already rounded, so the sum agrees with the lines above it: 36.00 and
    // 14.70 give 50.70.
    text += std::string(kCrLf) + "Summe " + trimmed(wageAmount + materialWithSurcharge, d) + currency + "  ohne MWST.";
  }
  text += std::string(kCrLf) + std::string(30, '-') + kCrLf;
  pane.text = std::move(text);
  return pane;
}

}  // namespace basic
