/*
 * Grows one exact integer 5^k at compile time and rounds it to a 64-bit significand at each
 * exponent a table needs. Build drives the work: it raises the shared power in ascending steps,
 * and Nearest turns each stop into an ExtendedFloat. The power is never reset, so the tables must
 * be filled from the smallest exponent to the largest.
 */
#include "numbertext/PowersOfTen.h"

#include <cstddef>
#include <cstdint>

namespace noruka {
namespace {

// 10^k = 5^k × 2^k, so the significand is that of 5^k and only the exponent
// carries the 2^k. 5^4608 has 10700 bits.
constexpr int kLargestExponent = 512 * 9;
constexpr std::size_t kLimbs = 340;  // 32-bit limbs: 10880 bits

// A non-negative integer of at most kLimbs 32-bit limbs, least significant first.
struct BigInteger {
  std::array<std::uint32_t, kLimbs> Limb{};
  std::size_t Size = 1;

  constexpr void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < Size; ++i) {
      const std::uint64_t product = std::uint64_t{Limb[i]} * factor + carry;
      Limb[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    // Size grows only for a non-zero carry, which keeps the top limb non-zero as BitLength needs.
    // Nothing here checks kLimbs; the static_assert below bounds the size.
    if (carry != 0) Limb[Size++] = static_cast<std::uint32_t>(carry);
  }

  constexpr int BitLength() const {
    int top = 0;
    for (std::uint32_t v = Limb[Size - 1]; v != 0; v >>= 1)
      ++top;
    return static_cast<int>(Size - 1) * 32 + top;
  }

  constexpr bool Bit(int index) const {
    // Nearest asks for negative positions when the power is shorter than 64 bits; they read as
    // zero padding.
    if (index < 0) return false;
    return ((Limb[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1u) != 0;
  }

  constexpr bool AnyBitBelow(int index) const {
    for (int i = 0; i < index; ++i) {
      if (Bit(i)) return true;
    }
    return false;
  }
};

// 5^k × 2^k rounded to 64 significant bits, to nearest, ties to even.
constexpr ExtendedFloat Nearest(const BigInteger& fivePower, int k) {
  const int length = fivePower.BitLength();
  std::uint64_t significand = 0;
  for (int i = length - 1; i >= length - 64; --i) {
    significand = (significand << 1) | (fivePower.Bit(i) ? 1u : 0u);
  }
  // For k = 1, 5 has 3 bits: the significand is 5 × 2^61 and the exponent 1 + 3 - 64 = -60, which
  // gives 10.
  int exponent = k + length - 64;
  const int roundBit = length - 65;
  if (fivePower.Bit(roundBit) && (fivePower.AnyBitBelow(roundBit) || (significand & 1) != 0)) {
    RoundUp(significand, exponent);
  }
  return ExtendedFloat::FromParts(false, significand, exponent);
}

struct Tables {
  std::array<ExtendedFloat, 32> Ones{};
  std::array<ExtendedFloat, 16> ThirtyTwos{};
  std::array<ExtendedFloat, 10> FiveTwelves{};
};

constexpr Tables Build() {
  Tables tables;
  BigInteger power;  // 5^k
  power.Limb[0] = 1;
  int k = 0;
  const auto advanceTo = [&](int target) {
    // 5^13 is the largest power of five that fits a 32-bit factor. From 480 to 512 this takes two
    // such steps and six by 5.
    for (; k + 13 <= target; k += 13)
      power.MultiplyBy(1220703125u);  // 5^13
    for (; k < target; ++k)
      power.MultiplyBy(5u);
  };
  for (int i = 0; i < 32; ++i) {
    advanceTo(i);
    tables.Ones[static_cast<std::size_t>(i)] = Nearest(power, i);
  }
  // The power is already at 5^31, so entry 0 is copied rather than computed.
  tables.ThirtyTwos[0] = tables.Ones[0];
  for (int i = 1; i < 16; ++i) {
    advanceTo(32 * i);
    tables.ThirtyTwos[static_cast<std::size_t>(i)] = Nearest(power, 32 * i);
  }
  tables.FiveTwelves[0] = tables.Ones[0];
  for (int i = 1; i < 10; ++i) {
    advanceTo(512 * i);
    tables.FiveTwelves[static_cast<std::size_t>(i)] = Nearest(power, 512 * i);
  }
  return tables;
}

// 4608 × 233 / 100 / 32 + 1 = 336 limbs, under the 340 available.
static_assert(kLargestExponent * 233 / 100 / 32 + 1 < kLimbs);  // log2(5) < 2.33

constexpr Tables kTables = Build();

}  // namespace

// constinit: ready before any other file's static initializers could parse.
extern constinit const std::array<ExtendedFloat, 32> kPowersOfTen = kTables.Ones;
extern constinit const std::array<ExtendedFloat, 16> kPowersOfTen32 = kTables.ThirtyTwos;
extern constinit const std::array<ExtendedFloat, 10> kPowersOfTen512 = kTables.FiveTwelves;

}  // namespace noruka
