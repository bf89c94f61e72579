#pragma once

// A small unsigned big integer for exact expectations: nine decimal digits a
// limb, schoolbook operations, nothing clever, so that it is easy to trust.
// Decimal limbs make the full decimal expansion of a double cheap, which the
// digit sweeps need hundreds of thousands of times; the binary view (Bit,
// BitLength) is computed when asked. Only what the unit sweeps and the fuzz
// targets need.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace noruka::reference {

class ExactInteger {
public:
  static constexpr std::uint32_t kBase = 1'000'000'000;

  ExactInteger() = default;
  explicit ExactInteger(std::uint64_t value) {
    for (; value != 0; value /= kBase)
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
  }

  static ExactInteger PowerOfTwo(int k) { return ExactInteger(1).ShiftedLeft(k); }

  ExactInteger& MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;  // < 2^32 × 10^9 + 2^32
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase)
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
    Trim();
    return *this;
  }

  ExactInteger& AddSmall(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == limbs_.size()) limbs_.push_back(0);
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum % kBase);
      carry = sum / kBase;
    }
    return *this;
  }

  // Divides in place and returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t dividend = remainder * kBase + limbs_[i];  // < 2^32 × 10^9
      limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
      remainder = dividend % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }

  ExactInteger Times(const ExactInteger& other) const {
    std::vector<std::uint32_t> out(limbs_.size() + other.limbs_.size(), 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
        // < 10^18 + 10^9 + 10^10: well inside 64 bits.
        const std::uint64_t t = std::uint64_t{limbs_[i]} * other.limbs_[j] + out[i + j] + carry;
        out[i + j] = static_cast<std::uint32_t>(t % kBase);
        carry = t / kBase;
      }
      for (std::size_t k = i + other.limbs_.size(); carry != 0; ++k) {
        const std::uint64_t t = std::uint64_t{out[k]} + carry;
        out[k] = static_cast<std::uint32_t>(t % kBase);
        carry = t / kBase;
      }
    }
    ExactInteger result;
    result.limbs_ = std::move(out);
    result.Trim();
    return result;
  }

  // × 2^bits
  ExactInteger ShiftedLeft(int bits) const {
    ExactInteger result = *this;
    for (; bits >= 29; bits -= 29)
      result.MultiplySmall(std::uint32_t{1} << 29);
    return result.MultiplySmall(std::uint32_t{1} << bits);
  }

  // |a − b|
  friend ExactInteger Distance(const ExactInteger& a, const ExactInteger& b) {
    const bool aLarger = a >= b;
    const ExactInteger& big = aLarger ? a : b;
    const ExactInteger& small = aLarger ? b : a;
    ExactInteger result = big;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < result.limbs_.size(); ++i) {
      std::int64_t t = std::int64_t{result.limbs_[i]} - borrow -
                       (i < small.limbs_.size() ? std::int64_t{small.limbs_[i]} : 0);
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += kBase;
      result.limbs_[i] = static_cast<std::uint32_t>(t);
    }
    result.Trim();
    return result;
  }

  bool IsZero() const { return limbs_.empty(); }

  // Every decimal digit, no leading zero ("0" for zero).
  std::string ToDecimal() const {
    if (limbs_.empty()) return "0";
    std::string text = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(limbs_[i]);
      text.append(9 - limb.size(), '0');
      text += limb;
    }
    return text;
  }

  // The binary view: the bits, least significant first.
  std::vector<bool> ToBits() const {
    std::vector<bool> bits;
    ExactInteger rest = *this;
    while (!rest.IsZero()) {
      std::uint32_t chunk = rest.DivideSmall(1U << 16);
      for (int i = 0; i < 16; ++i, chunk >>= 1)
        bits.push_back((chunk & 1U) != 0);
    }
    while (!bits.empty() && !bits.back())
      bits.pop_back();
    return bits;
  }

  int BitLength() const { return static_cast<int>(ToBits().size()); }

  friend bool operator==(const ExactInteger&, const ExactInteger&) = default;
  friend std::strong_ordering operator<=>(const ExactInteger& a, const ExactInteger& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }

private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
      limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

// 10^k by repeated multiplication by ten, each power kept for the next call.
inline const ExactInteger& PowerOfTen(int k) {
  static std::vector<ExactInteger> powers{ExactInteger(1)};
  while (static_cast<int>(powers.size()) <= k) {
    ExactInteger next = powers.back();
    powers.push_back(next.MultiplySmall(10));
  }
  return powers[static_cast<std::size_t>(k)];
}

}  // namespace noruka::reference
