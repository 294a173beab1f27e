// ZVEHNORM 10/94 and ELDANORM 05/90: blocks of 128 columns and CR LF in code page 850, the record kind in
// column 1; empty fields of the header records are NUL bytes. The byte layout of the header records is in
// common/norm/zvehnorm1094_format.md.
#pragma once

#include <cstddef>

namespace common::norm::zvehnorm1094 {

inline constexpr std::size_t kColumns = 128;
inline constexpr std::size_t kBlockLength = 130;  // 128 columns and CR LF

inline constexpr char kHeader = 'V';
inline constexpr char kCustomer = 'K';
inline constexpr char kQuotation = 'N';

// The fill byte of an empty field.
inline constexpr char kEmptyFill = '\0';

}  // namespace common::norm::zvehnorm1094
