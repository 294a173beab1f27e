/*
 * Reduces the entry field's text to one outcome: wait for more characters, report an unknown GTIN,
 * or deliver a key to seek.
 */
#include "basic/view/position_entry.h"

#include "common/position/position_entry.h"
#include "common/strings/text.h"

namespace basic {

EntryStep entryStep(std::string_view field, bool scanner, int positionLength, std::string_view pattern,
                    std::string_view katalog) {
  EntryStep step;
  // Taken from the untrimmed field, so blanks count both for the scanner's minimum and for the
  // test below.
  const long length = static_cast<long>(common::len(field));
  std::string number = common::alltrim(field);
  if (scanner) {
    if (length < positionLength) {
      step.waiting = true;
      return step;
    }
    if (const std::optional<std::string> decoded = common::decodeScannedGtin(number, positionLength)) {
      number = *decoded;
      step.scanned = true;
    } else {
      step.undefinedGtin = common::undefinedGtinText(number);
    }
  }
  if (length > 1 && katalog == "01") step.key = common::insertPositionDots(number, pattern);
  return step;
}

}  // namespace basic
