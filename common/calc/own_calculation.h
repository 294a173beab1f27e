// The own calculation of one catalogue position (KALK_WND): wage share from the minutes and an hourly
// rate, material with a surcharge, the unit price, the price of a quantity and three contribution margins,
// and the choice of rate, surcharge and personnel cost between the two stored variants of the settings or
// of a wage-parameter row. The window only shows what these functions give.
// Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/domain/wage_parameters.h"
#include "common/settings/global_settings.h"

namespace common::calc {

// The inputs of RECHNE. Texts are read as numbers with the decimal comma; a text without a number counts 0.
struct OwnCalculationInput {
  double minutes = 0;          // m, decimal minutes
  std::string rate{};            // r, the hourly rate as typed
  std::string surcharge{};       // z, the surcharge percent as typed
  std::string quantity{};        // q
  std::string billPrice{};       // b, the bill-of-material price as the position window sent it
  std::string baseAmount{};      // g
  std::string rawShare{};        // s, the raw-material share
  std::string personnelCost{};   // p, _CLOHNEIN
  bool noSurchargeOnRawShare = false;  // the box "kein Zuschlag auf anteiligen Rohstoff-Betrag"
  int decimals = 2;            // Nachkomma
};

// The results. Figures are "shown": rounded to the decimals and right-aligned in 11 characters with the
// decimal comma; each later figure is computed from the shown ones before it.
struct OwnCalculation {
  double wage = 0;      // _NLOHN: m × r / 60, 4 places
  double material = 0;  // _NMAT: b + g, 4 places
  std::string wageShare;       // "Lohnanteil"
  std::string materialShare;   // "Stücklistenanteil", with surcharge
  std::string unitPrice;       // "Summe Leistung"
  std::string quantityPrice;   // "Summe x Menge"
  std::string wageMargin;      // "DBLohn"
  std::string materialMargin;  // "DBMaterial"
  std::string totalMargin;     // "DBLohnMat"
  std::string marginPercent;   // 6 characters with 2 decimals, "??" when the unit price is 0
};

OwnCalculation RECHNE(const OwnCalculationInput& input);

// "Summe x Menge" alone, from the shown unit price and the quantity text.
std::string quantityPrice(std::string_view unitPrice, std::string_view quantity, int decimals);

// Rate, surcharge and personnel cost of one variant choice. The variants are 1 or 2 (0 is the user's own
// value, which no choice gives).
struct WageChoice {
  bool fromRow = false;       // _LPREIS: the values come from a wage-parameter row
  int wageVariant = 1;
  int surchargeVariant = 1;
  std::string personnelCost;  // _CLOHNEIN
  std::string rate;           // SLE1
  std::string surcharge;      // SLE2
};

// HOLELOHN: the variants ToggleLohn and ToggleMat say, taken from the row when one matched the position,
// else from the settings.
WageChoice HOLELOHN(const GlobalSettings& settings, const std::optional<WageParameterRow>& row);

// The personnel cost and rate of wage variant 1 or 2 (from the row when there is one).
std::pair<std::string, std::string> wageVariant(const GlobalSettings& settings,
                                                const std::optional<WageParameterRow>& row, int variant);
// The surcharge of variant 1 or 2 (from the row when there is one).
std::string surchargeVariant(const GlobalSettings& settings, const std::optional<WageParameterRow>& row,
                             int variant);

// The variant "V1/ V2" and "Z1/ Z2" switch to: 2 after variant 1, else 1.
int nextVariant(int variant);

// The labels "StundenVSatz<v>" and "Zuschlag <v>".
std::string wageLabel(int variant);
std::string surchargeLabel(int variant);

// The caption "eigene Kalkulation - bei Personalkosten von <cost> <currency>".
std::string ownCalculationCaption(std::string_view personnelCost, std::string_view currency);

// A typed rate or surcharge as the settings store it: the number that the calculation reads from the text
// (sign, digits, one decimal separator, after leading blanks) written with the decimal comma ("45.74" gives
// "45,74", "-5 %" gives "-5"). Nothing for a text that holds no number, or a ";" (the separator of the
// stored parameter lists).
std::optional<std::string> storableAmount(std::string_view typed);

// What storing a typed rate or surcharge asks, or why it is refused: the box caption, and either the
// refusal or the yes/no question naming the setting's current and new value. The setting concerned is the
// variant in use (ToggleLohn, ToggleMat: variant 2, else 1), the one the window showed before the edit.
struct StoreRequest {
  std::string caption;
  std::string refusal;   // not empty: the value is not stored
  std::string question;
  std::string value;     // the amount to store (storableAmount)
};
StoreRequest rateStoreRequest(const GlobalSettings& settings, std::string_view typed);
StoreRequest surchargeStoreRequest(const GlobalSettings& settings, std::string_view typed);

// Stores a new rate into the wage variant in use (LOHN1 / LOHN2) and rebuilds LohnParam as
// "PK1;LOHN1;PK2;LOHN2".
void storeRate(GlobalSettings& settings, const std::string& rate);
// Stores a new surcharge into the surcharge variant in use (ZU1 / ZU2) and rebuilds MatZuParam as
// "ZU1;ZU2;BZFAKT".
void storeSurcharge(GlobalSettings& settings, const std::string& surcharge);

}  // namespace common::calc
