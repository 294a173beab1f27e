/*
 * Derives the currency label and the single outline digits that the writers print in their
 * headers.
 */
#include "common/norm/gaeb_header.h"

#include "common/strings/text.h"

namespace common::norm::gaeb {

std::string GaebHeader::currencyLabel() const { return upper(currency) == "EUR" ? "EURO" : currency; }

std::string GaebHeader::outlineLength(int part) const { return substr(outlinePattern, part, 1); }

}  // namespace common::norm::gaeb
