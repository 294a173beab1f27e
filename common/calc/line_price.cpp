/*
 * Rounds wage and surcharged material separately before adding: 10 minutes at 50 and 20 plus 10
 * percent give 8.3333 + 22 = 30.3333.
 */
#include "common/calc/line_price.h"

#include "common/strings/rounding.h"

namespace common::calc {

double wageAmount(double minutes, double rate) { return round(minutes * rate / 60, 4); }

double lineUnitPrice(double minutes, double rate, double material, double surcharge) {
  return wageAmount(minutes, rate) + round(material + material * surcharge / 100, 4);
}

}  // namespace common::calc
