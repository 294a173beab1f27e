// The own purchase price and own discount of an article (EPRS and ERBS of ELDANORM.DBF, hundredths as
// text): the amounts the dialog shows, the own price computed from a percentage on the supplied price, and
// saving both under the article's record lock. GUI thread for saving; the rest is pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::article {

// A stored amount in hundredths shown with two decimals right-aligned in width characters ("    12,50").
std::string hundredthsText(std::string_view stored, int width);

// The supplied price changed by percent ("13,75" for 12,50 and 10, unrounded); nothing when either is 0.
std::optional<std::string> ownPriceFromPercentage(double supplied, double percent);

struct OwnPrice {
  std::string EPRS;  // "" for no own price
  std::string ERBS;  // "" for no own discount
};

// The message for a discount ownPriceToStore refuses.
inline constexpr std::string_view kOwnDiscountRange = "Der eigene Rabattsatz muss zwischen -9,99 und 99,99 % liegen.";

// The fields to store for the two edits, read as common::readAmount reads them: an empty edit stores "",
// else the value rounded to two decimals times 100 ("1.234,5" gives EPRS "123450,00", "12,5" gives ERBS
// "1250"). Refused with its message: a price that is no number (common::noAmountNotice), a discount that
// is no number or whose stored form does not fit the four characters of ERBS, from -9,99 to 99,99 % only
// (kOwnDiscountRange).
struct OwnPriceEntry {
  OwnPrice values;
  std::string refusal;  // empty: the values may be stored
};
OwnPriceEntry ownPriceToStore(std::string_view price, std::string_view discount);

// Writes both fields into the current record of articles under its record lock (LOCK "R").
enum class OwnPriceSave {
  Saved,
  LockGivenUp,  // nothing written
  WriteFailed,  // the record did not take the values or did not reach the file
};
OwnPriceSave saveOwnPrice(Prompter& owner, Context& context, dbf::Table& articles, const OwnPrice& values);

// The stored own price and discount as the edits show them after a save: two decimals, "0,00" for empty.
std::string storedHundredths(const dbf::Table& articles, std::string_view field);

}  // namespace common::article
