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

namespace {

// A text without a comma whose one point has exactly three digits after it: "1.500" is the German
// fifteen hundred, read so when one to three digits, not led by a 0, stand before the point; any other
// such text ("0.500", "1234.567", ".500") could be either and is refused. False for every other text.
bool loneThousandsPoint(std::string_view body, std::string& scratch, bool& refused) {
  const std::size_t point = body.find('.');
  if (point == std::string_view::npos || body.find(',') != std::string_view::npos ||
      body.find('.', point + 1) != std::string_view::npos || body.size() - point - 1 != 3) {
    return false;
  }
  refused = point == 0 || point > 3 || body[0] == '0';
  scratch.assign(body.substr(0, point));
  scratch.append(body.substr(point + 1));
  return true;
}

}  // namespace

std::optional<double> readAmount(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0;
  text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
  std::string scratch;
  std::string_view number = withoutThousandsPoints(text, scratch);
  const std::size_t sign = number[0] == '-' || number[0] == '+' ? 1 : 0;
  bool refused = false;
  if (loneThousandsPoint(number.substr(sign), scratch, refused)) {
    if (refused) return std::nullopt;
    scratch.insert(0, number.substr(0, sign));
    number = scratch;
  }
  const std::string_view body = number.substr(sign);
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
