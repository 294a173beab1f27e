/*
 * Turns typed prices per 100 kg into surcharge texts; each result comes from the unrounded
 * quotients of one difference rounded to cents.
 */
#include "common/article/surcharge_calculator.h"

#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"

namespace common::article {

SurchargeResult RECHNE(const SurchargeInput& in) {
  SurchargeResult out;
  double quotation = val(in.quotation);
  if (in.procurement) quotation += round(quotation * val(in.percentage) / 100, 2);
  const double difference = round(quotation - val(in.basis), 2);
  out.difference = trimmedNumberText(difference);
  out.perKilo = trimmedNumberText(round(difference / 100, 3));
  out.perGram = trimmedNumberText(round(difference / 100000, 8));
  if (difference == 0) return out;
  // Grams times the price of 100000 g: 50 g at a difference of 105 give 0.0525.
  const double perPriceUnit = val(in.weight) * difference / 100000;
  out.perPriceUnit = trimmedNumberText(round(perPriceUnit, 4));
  const double priceUnit = val(in.priceUnit);
  // Uses the unrounded value: 0.0525 / 100 * 300 gives 0.16.
  if (priceUnit != 0) out.forNeeded = trimmedNumberText(round(perPriceUnit / priceUnit * val(in.needed), 2));
  return out;
}

}  // namespace common::article
