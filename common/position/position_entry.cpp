/*
 * Converts between what a user types or scans and the digits of a position number, working on text
 * alone. Input that fits no rule is handed back unchanged by the dot function and as nullopt by
 * the decoder.
 */
#include "common/position/position_entry.h"

#include "common/strings/text.h"

namespace common {

std::string insertPositionDots(std::string_view typed, std::string_view scheme) {
  if (scheme.size() < 2 || scheme[0] < '0' || scheme[0] > '9' || scheme[1] < '0' || scheme[1] > '9') {
    return std::string(typed);
  }
  const long first = scheme[0] - '0';
  const long second = scheme[1] - '0';
  const long length = static_cast<long>(len(typed));
  std::string result(typed);
  // With "225", "010203" first becomes "01.0203" and then "01.02.03". Both tests use the typed
  // length, which the inserted dot does not change.
  if (length >= first + 1) result = left(result, first) + "." + substr(result, first + 1);
  // The first dot has shifted the text by one.
  if (length >= first + second + 1) {
    result = left(result, first + second + 1) + "." + substr(result, first + second + 2);
  }
  return result;
}

std::optional<std::string> decodeScannedGtin(std::string_view t, int standardLength) {
  const std::size_t length = len(t);
  // "91234565" gives "123456": the leading 9 and the last digit are dropped.
  if (length == 8 && standardLength == 8 && startsWith(t, "9")) return substr(t, 2, 6);
  if (length == 13 && standardLength > 8 && startsWith(t, "255")) return substr(t, 4, 9);
  return std::nullopt;
}

std::string undefinedGtinText(std::string_view t) { return std::to_string(len(t)) + "\r\n" + std::string(t); }

}  // namespace common
