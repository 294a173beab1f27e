/*
 * Works out the price and margins of one position from typed texts, and settles which of two
 * variants supplies rate, surcharge and personnel cost. HOLELOHN yields the three texts that
 * RECHNE takes as inputs; RECHNE then formats each figure and reads the text back for the next
 * one, so the displayed figures add up exactly. Storing an edited value takes two steps: a store
 * request normalises the text and words the question, then storeRate or storeSurcharge changes the
 * settings object. Both steps read the same toggle, so it must not flip between them.
 */
#include "common/calc/own_calculation.h"

#include <cctype>
#include <tuple>

#include "common/calc/line_price.h"
#include "common/strings/amount_text.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::calc {
namespace {

constexpr int kFigureWidth = 11;

// A figure as the window shows it; every later step reads it back, so it works with the rounded value.
std::string shown(double value, int decimals) { return str(value, kFigureWidth, decimals); }

}  // namespace

// Example with 2 decimals: 30 minutes at 45,74, surcharge 20, bill price 10, base amount 5, raw
// share 4 exempt from surcharge, personnel cost 30. The wage share is 22,87. Material is 15; 11 of
// it is surcharged to 13,20 and the 4 come back, giving 17,20. The unit price is 40,07, the
// margins are 7,87 and 7,20, together 15,07, which is 37,61 percent.
OwnCalculation RECHNE(const OwnCalculationInput& in) {
  const int d = in.decimals;
  const double m = in.minutes;
  const double r = val(in.rate);
  const double z = val(in.surcharge);
  const double b = val(in.billPrice);
  const double g = val(in.baseAmount);
  const double s = val(in.rawShare);
  const double p = val(in.personnelCost);

  OwnCalculation out;
  out.wage = wageAmount(m, r);
  out.wageShare = shown(out.wage, d);
  double u = b + g;
  // Taken before the raw share is deducted and the surcharge applied, so this result is the plain
  // sum at 4 places, whatever the options say.
  out.material = round(u, 4);
  if (in.noSurchargeOnRawShare) u -= s;
  out.materialShare = shown(u + u * z / 100, d);
  // The raw-material share comes back without its surcharge.
  if (in.noSurchargeOnRawShare) out.materialShare = shown(val(out.materialShare) + s, d);
  out.unitPrice = shown(val(out.wageShare) + val(out.materialShare), d);
  out.quantityPrice = quantityPrice(out.unitPrice, in.quantity, d);
  out.wageMargin = shown(val(out.wageShare) - m * p / 60, d);
  // Only the bill price is deducted, so the base amount and the surcharge both count towards the
  // margin.
  out.materialMargin = shown(val(out.materialShare) - b, d);
  out.totalMargin = shown(val(out.wageMargin) + val(out.materialMargin), d);
  const double unit = val(out.unitPrice);
  out.marginPercent = unit != 0 ? str(100 * val(out.totalMargin) / unit, 6, 2) : "??";
  return out;
}

std::string quantityPrice(std::string_view unitPrice, std::string_view quantity, int decimals) {
  return shown(val(unitPrice) * val(quantity), decimals);
}

// The pair holds personnel cost first and rate second; HOLELOHN unpacks it by position, so the
// order must stay. Any variant other than 2 counts as 1. A row replaces the settings completely:
// its texts are used even when they are empty.
std::pair<std::string, std::string> wageVariant(const GlobalSettings& settings,
                                                const std::optional<WageParameterRow>& row, int variant) {
  if (row) {
    return variant == 2 ? std::pair{row->rates.einstand2, row->rates.lohn2}
                        : std::pair{row->rates.einstand1, row->rates.lohn1};
  }
  return variant == 2 ? std::pair{settings.PK2, settings.LOHN2} : std::pair{settings.PK1, settings.LOHN1};
}

std::string surchargeVariant(const GlobalSettings& settings, const std::optional<WageParameterRow>& row,
                             int variant) {
  if (row) return variant == 2 ? row->rates.matzu2 : row->rates.matzu1;
  return variant == 2 ? settings.ZU2 : settings.ZU1;
}

WageChoice HOLELOHN(const GlobalSettings& settings, const std::optional<WageParameterRow>& row) {
  WageChoice choice;
  choice.fromRow = row.has_value();
  choice.wageVariant = settings.ToggleLohn ? 2 : 1;
  choice.surchargeVariant = settings.ToggleMat ? 2 : 1;
  std::tie(choice.personnelCost, choice.rate) = wageVariant(settings, row, choice.wageVariant);
  choice.surcharge = surchargeVariant(settings, row, choice.surchargeVariant);
  return choice;
}

int nextVariant(int variant) { return variant == 1 ? 2 : 1; }

std::string wageLabel(int variant) { return "StundenVSatz" + std::to_string(variant); }

std::string surchargeLabel(int variant) { return "Zuschlag " + std::to_string(variant); }

std::string ownCalculationCaption(std::string_view personnelCost, std::string_view currency) {
  return "eigene Kalkulation - bei Personalkosten von " + std::string(personnelCost) + " " + std::string(currency);
}

// Copies character by character and stops at the first one that cannot continue the number, so a
// unit typed behind it is dropped. A second separator also ends it: "1.2.3" gives "1,2". A plus
// sign is left out, and a blank after the sign leaves no number.
std::optional<std::string> storableAmount(std::string_view typed) {
  // Looks at the whole text, so "5;" is refused although the loop below would stop before the
  // semicolon.
  if (typed.find(';') != std::string_view::npos) return std::nullopt;
  const std::string text = ltrim(typed);
  std::string amount;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') amount += '-';
    ++i;
  }
  bool digits = false;
  bool separator = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      amount += c;
      digits = true;
    } else if ((c == ',' || c == '.') && !separator) {
      amount += ',';
      separator = true;
    } else {
      break;
    }
  }
  // Everything below relies on this check: with at least one digit the text is not empty and still
  // holds a character other than the minus once a trailing comma is gone, so both accesses stay in
  // range.
  if (!digits) return std::nullopt;
  if (amount.back() == ',') amount.pop_back();
  // A fraction typed without its whole part (",5") is kept with it ("0,5").
  if (const std::size_t first = amount.find_first_not_of('-'); amount[first] == ',') amount.insert(first, "0");
  return amount;
}

namespace {

// The refusal or the question of one store; current is the setting's value now.
StoreRequest storeRequest(std::string caption, std::string_view typed, const std::string& what,
                          const std::string& current, const std::string& unit, const std::string& example) {
  StoreRequest request{std::move(caption), "", "", ""};
  const std::optional<std::string> amount = storableAmount(typed);
  if (!amount) {
    request.refusal = noAmountNotice(what, typed, example);
    return request;
  }
  // The question quotes the normalised amount, not the typed text, so the user confirms exactly
  // what will be stored.
  request.value = *amount;
  request.question = "Der im System aktuell verwendete " + what + " beträgt " + current + unit + "\r\nSoll dieser " +
                     what + " durch den neu erfassten " + what + " " + *amount + unit + " ersetzt werden ?";
  return request;
}

}  // namespace

StoreRequest rateStoreRequest(const GlobalSettings& settings, std::string_view typed) {
  return storeRequest("Achtung ! Lohn-Änderung", typed, "Stundenlohn", settings.ToggleLohn ? settings.LOHN2 : settings.LOHN1,
                      " " + settings.Waehrung, "45,74");
}

StoreRequest surchargeStoreRequest(const GlobalSettings& settings, std::string_view typed) {
  return storeRequest("Achtung ! Zuschlag-Änderung", typed, "Materialzuschlag",
                      settings.ToggleMat ? settings.ZU2 : settings.ZU1, " %", "20,5");
}

void storeRate(GlobalSettings& settings, const std::string& rate) {
  (settings.ToggleLohn ? settings.LOHN2 : settings.LOHN1) = rate;
  // Rebuilt after the assignment so that the list carries the new rate; the other variant goes in
  // unchanged.
  settings.LohnParam = settings.PK1 + ";" + settings.LOHN1 + ";" + settings.PK2 + ";" + settings.LOHN2;
}

void storeSurcharge(GlobalSettings& settings, const std::string& surcharge) {
  (settings.ToggleMat ? settings.ZU2 : settings.ZU1) = surcharge;
  // Same order as in storeRate: first the single value, then the list. BZFAKT is only carried
  // along, since the list holds it as its third part.
  settings.MatZuParam = settings.ZU1 + ";" + settings.ZU2 + ";" + settings.BZFAKT;
}

}  // namespace common::calc
