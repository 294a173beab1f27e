// The position-number entry of the position window without the window: the dots of the catalogue's
// position-number scheme put into a number typed without them, and the decoding of a scanned GTIN into
// the digits of a position number. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The number typed without dots with the dots of the scheme ("225": segments of 2, 2 and the rest) put in:
// one after the first segment once the text is longer than it, one after the second segment once the text
// is longer than both. "0102" gives "01.02", "01020" gives "01.02.0". Only the first two digits of the
// scheme are used; a scheme without them leaves the text as it is.
std::string insertPositionDots(std::string_view typed, std::string_view scheme);

// The position-number digits of a scanned code t (trimmed): a short GTIN (8 characters beginning with "9"
// while the standard position-number length is 8) gives characters 2 to 7, a long GTIN (13 characters
// beginning with "255" while that length is above 8) characters 4 to 12. The check digit is not tested.
// Nothing for any other code.
std::optional<std::string> decodeScannedGtin(std::string_view t, int standardLength);

// The text of the box "undefinierte GTIN": the number of characters of t, a line break and t.
std::string undefinedGtinText(std::string_view t);

}  // namespace common
