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
  std::array<std::uint32_t, kLimbs> limb{};
  std::size_t size = 1;

  constexpr void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint64_t product = std::uint64_t{limb[i]} * factor + carry;
      limb[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limb[size++] = static_cast<std::uint32_t>(carry);
  }

  constexpr int BitLength() const {
    int top = 0;
    for (std::uint32_t v = limb[size - 1]; v != 0; v >>= 1)
      ++top;
    return static_cast<int>(size - 1) * 32 + top;
  }

  constexpr bool Bit(int index) const {
    if (index < 0) return false;
    return ((limb[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1u) != 0;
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
  int exponent = k + length - 64;
  const int roundBit = length - 65;
  if (fivePower.Bit(roundBit) && (fivePower.AnyBitBelow(roundBit) || (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return ExtendedFloat::FromParts(false, significand, exponent);
}

struct Tables {
  std::array<ExtendedFloat, 32> ones{};
  std::array<ExtendedFloat, 16> thirtyTwos{};
  std::array<ExtendedFloat, 10> fiveTwelves{};
};

constexpr Tables Build() {
  Tables tables;
  BigInteger power;  // 5^k
  power.limb[0] = 1;
  int k = 0;
  const auto advanceTo = [&](int target) {
    for (; k + 13 <= target; k += 13)
      power.MultiplyBy(1220703125u);  // 5^13
    for (; k < target; ++k)
      power.MultiplyBy(5u);
  };
  for (int i = 0; i < 32; ++i) {
    advanceTo(i);
    tables.ones[static_cast<std::size_t>(i)] = Nearest(power, i);
  }
  tables.thirtyTwos[0] = tables.ones[0];
  for (int i = 1; i < 16; ++i) {
    advanceTo(32 * i);
    tables.thirtyTwos[static_cast<std::size_t>(i)] = Nearest(power, 32 * i);
  }
  tables.fiveTwelves[0] = tables.ones[0];
  for (int i = 1; i < 10; ++i) {
    advanceTo(512 * i);
    tables.fiveTwelves[static_cast<std::size_t>(i)] = Nearest(power, 512 * i);
  }
  return tables;
}

static_assert(kLargestExponent * 233 / 100 / 32 + 1 < kLimbs);  // log2(5) < 2.33

constexpr Tables kTables = Build();

}  // namespace

// constinit: ready before any other file's static initializers could parse.
extern constinit const std::array<ExtendedFloat, 32> kPowersOfTen = kTables.ones;
extern constinit const std::array<ExtendedFloat, 16> kPowersOfTen32 = kTables.thirtyTwos;
extern constinit const std::array<ExtendedFloat, 10> kPowersOfTen512 = kTables.fiveTwelves;

}  // namespace noruka
