#include "common/article/own_price.h"

#include "common/files/record_locks.h"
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

std::optional<OwnPrice> ownPriceToStore(std::string_view price, std::string_view discount) {
  OwnPrice values;
  if (!alltrim(price).empty()) values.EPRS = numberText(common::round(val(price), 2) * 100, 2);
  if (!alltrim(discount).empty()) {
    const double percent = common::round(val(discount), 2);
    if (percent < -9.99 || percent > 99.99) return std::nullopt;
    values.ERBS = numberText(percent * 100, 0);
  }
  return values;
}

bool saveOwnPrice(Prompter& owner, Context& context, dbf::Table& articles, const OwnPrice& values) {
  if (!LOCK(owner, context.waiter(), &articles, "R")) return false;
  const bool written = articles.putString("EPRS", values.EPRS).isOk() && articles.putString("ERBS", values.ERBS).isOk();
  articles.unlock();
  return written;
}

std::string storedHundredths(const dbf::Table& articles, std::string_view field) {
  return numberText(val(fieldText(articles, field)) / 100, 2);
}

}  // namespace common::article
