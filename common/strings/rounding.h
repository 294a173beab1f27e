// The one rounding rule of the suite: half away from zero on the decimal value of the number, so that
// round(2.675, 2) = 2.68 although the binary double lies just below 2.675.
#pragma once

namespace common {

// decimals may be 0..15; negative decimals round to tens, hundreds, ...
double round(double value, int decimals);

}  // namespace common
