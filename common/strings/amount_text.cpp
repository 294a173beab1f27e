#include "common/strings/amount_text.h"

#include <algorithm>

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common {

std::string_view withoutThousandsPoints(std::string_view text, std::string& scratch) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.substr(0, comma).find('.') == std::string_view::npos) return text;
  scratch.assign(text.substr(0, comma));
  std::erase(scratch, '.');
  scratch.append(text.substr(comma));
  return scratch;
}

std::optional<double> readAmount(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0;
  text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
  std::string scratch;
  const std::string_view number = withoutThousandsPoints(text, scratch);
  const std::size_t start = number[0] == '-' || number[0] == '+' ? 1 : 0;
  const std::string_view body = number.substr(start);
  const bool digit = std::any_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; });
  const bool onlyDigits = std::all_of(body.begin(), body.end(),
                                      [](char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; });
  const auto separators = std::count_if(body.begin(), body.end(), [](char c) { return c == ',' || c == '.'; });
  if (!digit || !onlyDigits || separators > 1) return std::nullopt;
  return val(number);
}

std::string noAmountNotice(std::string_view what, std::string_view typed, std::string_view example) {
  return "Der " + std::string(what) + " >" + alltrim(typed) +
         "< ist keine Zahl und wird nicht gespeichert.\r\nGeben Sie ihn mit Dezimalkomma ein, z. B. " +
         std::string(example) + ".";
}

}  // namespace common
