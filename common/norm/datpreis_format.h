// DATPREIS 4 and 5: the price records ("P") of a supplier, in DATPREIS files and in DATANORM files of the same
// version. Fields between ";"; the fields are in common/norm/datpreis_format.md.
#pragma once

#include <cstddef>
#include <string_view>

namespace common::norm::datpreis {

// Discount kind "1": the discount is a rate in hundredths of a percent off the price.
inline constexpr std::string_view kRateDiscount = "1";

namespace v4 {
// "P;A;" and groups of 9 fields, one per article, from field 3 on.
inline constexpr std::size_t kMark = 2;
inline constexpr std::string_view kArticles = "A";  // field 2; any other mark: the record is passed over
inline constexpr std::size_t kFirstGroup = 3, kGroupFields = 9;
// Fields of a group, counted from its first field (0).
inline constexpr std::size_t kNumber = 0, kPriceKind = 1, kPrice = 2, kDiscountKind1 = 3, kDiscount1 = 4,
                             kDiscountKind2 = 5, kDiscount2 = 6, kDiscountKind3 = 7, kDiscount3 = 8;
}  // namespace v4

namespace v5 {
// "P;number;price kind;;price;;discount kind;discount".
inline constexpr std::size_t kNumber = 2, kPriceKind = 3, kPrice = 5, kDiscountKind = 7, kDiscount = 8;
inline constexpr std::size_t kFields = 5;  // a shorter record is passed over
}  // namespace v5

}  // namespace common::norm::datpreis
