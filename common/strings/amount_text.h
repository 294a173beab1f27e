// Amounts as the user types them or an outside file gives them: the decimal comma, or a point when there
// is no comma; points before a comma are thousands separators ("1.234,56", "12.5"). Pure functions; safe
// from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The text val reads as such an amount: text itself, or a copy in scratch without the thousands points.
std::string_view withoutThousandsPoints(std::string_view text, std::string& scratch);

// The amount of a text that, blanks around it aside, is an optional sign and digits with at most one
// decimal separator, the thousands points before a comma aside ("-1.234,5", "12.5", ",5"). Without a comma a
// single point followed by exactly three digits is a thousands point ("1.500" is 1500) after one to three
// digits not led by 0; other such texts are refused ("0.500", "1234.567"). An empty text is 0. Nothing for
// any other text ("12a", "1,2,3", "1.234.567", "-", "abc").
std::optional<double> readAmount(std::string_view text);

// The notice for a typed text that is no amount: "Der Preis >12a< ist keine Zahl und wird nicht
// gespeichert." and a line asking for the decimal comma with the example ("12,50").
std::string noAmountNotice(std::string_view what, std::string_view typed, std::string_view example);

}  // namespace common
