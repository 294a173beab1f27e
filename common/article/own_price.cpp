/*
 * Converts between the amounts typed or shown in the dialog and the hundredths kept as text in
 * EPRS and ERBS, and stores the pair. Saving does no checking of its own, so values should come
 * from ownPriceToStore with an empty refusal.
 */
#include "common/article/own_price.h"

#include "common/files/record_locks.h"
#include "common/strings/amount_text.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"

namespace common::article {

std::string hundredthsText(std::string_view stored, int width) { return str(val(stored) / 100, width, 2); }

std::optional<std::string> ownPriceFromPercentage(double supplied, double percent) {
  if (percent == 0 || supplied == 0) return std::nullopt;
  return trimmedNumberText(supplied + supplied / 100 * percent);
}

OwnPriceEntry ownPriceToStore(std::string_view price, std::string_view discount) {
  OwnPriceEntry entry;
  if (!alltrim(price).empty()) {
    const std::optional<double> amount = readAmount(price);
    if (!amount) return {{}, noAmountNotice("eigene Preis", price, "12,50")};
    // Rounding before the multiplication keeps whole hundredths: 12.504 becomes 12.5 and is stored
    // as "1250,00".
    entry.values.EPRS = numberText(common::round(*amount, 2) * 100, 2);
  }
  if (!alltrim(discount).empty()) {
    const std::optional<double> typed = readAmount(discount);
    const double percent = typed ? common::round(*typed, 2) : 0;
    // The range is tested on the rounded value, so 99.994 passes as 99.99 and is stored as "9999".
    // The lower limit gives "-999", also four characters.
    if (!typed || percent < -9.99 || percent > 99.99) return {{}, std::string(kOwnDiscountRange)};
    entry.values.ERBS = numberText(percent * 100, 0);
  }
  return entry;
}

OwnPriceSave saveOwnPrice(Prompter& owner, Context& context, dbf::Table& articles, const OwnPrice& values) {
  if (!LOCK(owner, context.waiter(), &articles, "R")) return OwnPriceSave::LockGivenUp;
  const bool put = articles.putString("EPRS", values.EPRS).isOk() && articles.putString("ERBS", values.ERBS).isOk();
  // The unlock stands first in the condition so that the lock is released even when a field was
  // refused.
  const bool written = articles.unlock().isOk() && put;
  return written ? OwnPriceSave::Saved : OwnPriceSave::WriteFailed;
}

std::string storedHundredths(const dbf::Table& articles, std::string_view field) {
  return numberText(val(fieldText(articles, field)) / 100, 2);
}

}  // namespace common::article
