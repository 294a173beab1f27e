#include "common/calc/own_calculation.h"

#include <cctype>
#include <tuple>

#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::calc {
namespace {

constexpr int kFigureWidth = 11;

// A figure as the window shows it; every later step reads it back, so it works with the rounded value.
std::string shown(double value, int decimals) { return str(value, kFigureWidth, decimals); }

}  // namespace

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
  out.wage = round(m * r / 60, 4);
  out.wageShare = shown(out.wage, d);
  double u = b + g;
  out.material = round(u, 4);
  if (in.noSurchargeOnRawShare) u -= s;
  out.materialShare = shown(u + u * z / 100, d);
  // The raw-material share comes back without its surcharge.
  if (in.noSurchargeOnRawShare) out.materialShare = shown(val(out.materialShare) + s, d);
  out.unitPrice = shown(val(out.wageShare) + val(out.materialShare), d);
  out.quantityPrice = quantityPrice(out.unitPrice, in.quantity, d);
  out.wageMargin = shown(val(out.wageShare) - m * p / 60, d);
  out.materialMargin = shown(val(out.materialShare) - b, d);
  out.totalMargin = shown(val(out.wageMargin) + val(out.materialMargin), d);
  const double unit = val(out.unitPrice);
  out.marginPercent = unit != 0 ? str(100 * val(out.totalMargin) / unit, 6, 2) : "??";
  return out;
}

std::string quantityPrice(std::string_view unitPrice, std::string_view quantity, int decimals) {
  return shown(val(unitPrice) * val(quantity), decimals);
}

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

bool isStorableAmount(std::string_view text) {
  const std::string amount = alltrim(text);
  if (amount.empty()) return false;
  bool comma = false;
  bool digitsBefore = false;
  bool digitsAfter = false;
  for (char c : amount) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      (comma ? digitsAfter : digitsBefore) = true;
    } else if (c == ',' && !comma) {
      comma = true;
    } else {
      return false;
    }
  }
  return digitsBefore && (!comma || digitsAfter);
}

StoreRequest rateStoreRequest(const GlobalSettings& settings, int variant, std::string_view typed) {
  const std::string value = alltrim(typed);
  const std::string& currency = settings.Waehrung;
  StoreRequest request{"Achtung ! Lohn-Änderung", "", ""};
  if (!isStorableAmount(value)) {
    request.refusal = "Der Stundenlohn >" + value +
                      "< ist keine Zahl und wird nicht gespeichert.\r\nGeben Sie ihn mit Dezimalkomma ein, z. B. 45,74.";
    return request;
  }
  request.question = "Der im System aktuell verwendete Stundenlohn beträgt " +
                     (variant == 2 ? settings.LOHN2 : settings.LOHN1) + " " + currency +
                     "\r\nSoll dieser Stundenlohn durch den neu erfassten Stundenlohn " + value + " " + currency +
                     " ersetzt werden ?";
  return request;
}

StoreRequest surchargeStoreRequest(const GlobalSettings& settings, int variant, std::string_view typed) {
  const std::string value = alltrim(typed);
  StoreRequest request{"Achtung ! Zuschlag-Änderung", "", ""};
  if (!isStorableAmount(value)) {
    request.refusal = "Der Materialzuschlag >" + value +
                      "< ist keine Zahl und wird nicht gespeichert.\r\nGeben Sie ihn mit Dezimalkomma ein, z. B. 20,5.";
    return request;
  }
  request.question = "Der im System aktuell verwendete Materialzuschlag beträgt " +
                     (variant == 2 ? settings.ZU2 : settings.ZU1) +
                     " %\r\nSoll dieser Materialzuschlag durch den neu erfassten Materialzuschlag " + value +
                     " % ersetzt werden ?";
  return request;
}

void storeRate(GlobalSettings& settings, int variant, const std::string& rate) {
  (variant == 2 ? settings.LOHN2 : settings.LOHN1) = rate;
  settings.LohnParam = settings.PK1 + ";" + settings.LOHN1 + ";" + settings.PK2 + ";" + settings.LOHN2;
}

void storeSurcharge(GlobalSettings& settings, int variant, const std::string& surcharge) {
  (variant == 2 ? settings.ZU2 : settings.ZU1) = surcharge;
  settings.MatZuParam = settings.ZU1 + ";" + settings.ZU2 + ";" + settings.BZFAKT;
}

}  // namespace common::calc
