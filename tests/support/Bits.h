#pragma once

// Doubles compared and printed by their bits: a test that compares values
// with == cannot tell 0 from -0, and a failure printed in decimal hides the
// last bit.

#include <cstdint>
#include <cstdio>
#include <string>

#include "numbertext/Portability.h"

namespace noruka::test {

inline std::uint64_t Bits(double value) { return noruka::BitCast<std::uint64_t>(value); }

inline bool SameBits(double a, double b) { return Bits(a) == Bits(b); }

// "0x1.8p+1 (bits 4008000000000000)"
inline std::string Hex(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (bits %016llx)", value, static_cast<unsigned long long>(Bits(value)));
  return text;
}

}  // namespace noruka::test
