#pragma once

// The powers of ten by which the parser scales a mantissa, as the extended
// values nearest to them (ties to even). Any exponent below 5120 is the
// product of at most one entry from each table:
//   10^|n| = 10^(|n| mod 32) × 10^(32 × ((|n| div 32) mod 16)) × 10^(512 × (|n| div 512)).
// The entries are computed from the exact integers 5^k at compile time.

#include <array>

#include "numbertext/ExtendedFloat.h"

namespace noruka {

// Entry i: nearest to 10^i.
extern const std::array<ExtendedFloat, 32> kPowersOfTen;
// Entry i: nearest to 10^(32 × i); entry 0 is 1.
extern const std::array<ExtendedFloat, 16> kPowersOfTen32;
// Entry i: nearest to 10^(512 × i); entry 0 is 1.
extern const std::array<ExtendedFloat, 10> kPowersOfTen512;

}  // namespace noruka
