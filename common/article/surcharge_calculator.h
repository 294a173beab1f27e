// The raw-material surcharge calculator's arithmetic (KUPRECH_WND:RECHNE): what the difference between a
// metal's daily quotation and the basis in the catalogue price costs per kilogram, per gram, per price unit
// of an article and for a needed quantity. Pure; any thread.
#pragma once

#include <string>

namespace common::article {

// The six edits as typed (decimal comma; a text without a number reads as 0) and check box 104.
struct SurchargeInput {
  std::string basis;        // 102, per 100 kg
  std::string quotation;    // 103, per 100 kg
  std::string percentage;   // 105, procurement costs of the quotation
  bool procurement = true;  // 104
  std::string weight;       // 106, grams per price unit
  std::string priceUnit;    // 107
  std::string needed;       // 108, length or quantity
};

// The results as number texts without blanks; perPriceUnit and forNeeded are empty when the difference is
// 0, forNeeded also for a price unit of 0.
struct SurchargeResult {
  std::string difference;    // 140, per 100 kg
  std::string perKilo;       // 146
  std::string perGram;       // 147
  std::string perPriceUnit;  // 141
  std::string forNeeded;     // 148
};

SurchargeResult RECHNE(const SurchargeInput& input);

}  // namespace common::article
