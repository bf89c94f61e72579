/*
 * Holds non-negative integers of unlimited size as a vector of limbs and calculates on them
 * without rounding. MultiplySmall and AddSmall change the object in place, while Times,
 * ShiftedLeft and Distance build a new one. Zero is the empty vector, and each operation leaves
 * the top limb non-zero; comparison, BitLength and IsZero read the limb count directly and depend
 * on that. PowerOfTen sits on top and grows a shared table through MultiplySmall.
 */
#pragma once

// A small unsigned big integer for exact expectations in the number tests:
// 32-bit limbs, schoolbook operations, nothing clever, so that it is easy to
// trust. Only what the tests need.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace noruka::test {

class ExactInteger {
public:
  ExactInteger() = default;
  // Zero runs the loop no times and so gets no limbs; a value below 2^32 gets one limb, a larger
  // one two.
  explicit ExactInteger(std::uint64_t value) {
    for (; value != 0; value >>= 32)
      limbs_.push_back(static_cast<std::uint32_t>(value));
  }

  static ExactInteger PowerOfTwo(int k) { return ExactInteger(1).ShiftedLeft(k); }

  ExactInteger& MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    // A factor of 0 leaves only zero limbs, which must go to give the empty form of zero.
    Trim();
    return *this;
  }

  ExactInteger& AddSmall(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry != 0; ++i) {
      // A limb is appended only while a carry is left to put in it, so the top limb stays non-zero
      // without Trim.
      if (i == limbs_.size()) limbs_.push_back(0);
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    return *this;
  }

  ExactInteger Times(const ExactInteger& other) const {
    std::vector<std::uint32_t> out(limbs_.size() + other.limbs_.size(), 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
        // Cannot overflow: (2^32-1)^2 plus two further values of at most 2^32-1 is exactly 2^64-1.
        const std::uint64_t t = std::uint64_t{limbs_[i]} * other.limbs_[j] + out[i + j] + carry;
        out[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      for (std::size_t k = i + other.limbs_.size(); carry != 0; ++k) {
        const std::uint64_t t = std::uint64_t{out[k]} + carry;
        out[k] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
    }
    ExactInteger result;
    result.limbs_ = std::move(out);
    result.Trim();
    return result;
  }

  ExactInteger ShiftedLeft(int bits) const {
    if (limbs_.empty() || bits == 0) return *this;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    ExactInteger result;
    result.limbs_.assign(whole, 0);
    std::uint32_t carry = 0;
    for (const std::uint32_t limb : limbs_) {
      result.limbs_.push_back(part == 0 ? limb : (limb << part) | carry);
      // A 32-bit limb must not be shifted by 32, so whole-limb shifts take their own branch.
      // Shifting 5 by 33 gives one zero limb, then 10.
      carry = part == 0 ? 0 : limb >> (32 - part);
    }
    if (carry != 0) result.limbs_.push_back(carry);
    return result;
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
      // Borrows 2^32 from the next limb. For 2^32 - 1 the low limb becomes 0xffffffff and the high
      // one 0, which Trim then removes.
      if (t < 0) t += std::int64_t{1} << 32;
      result.limbs_[i] = static_cast<std::uint32_t>(t);
    }
    result.Trim();
    return result;
  }

  int BitLength() const {
    if (limbs_.empty()) return 0;
    int top = 0;
    for (std::uint32_t v = limbs_.back(); v != 0; v >>= 1)
      ++top;
    return static_cast<int>(limbs_.size() - 1) * 32 + top;
  }

  bool IsZero() const { return limbs_.empty(); }

  friend bool operator==(const ExactInteger&, const ExactInteger&) = default;
  friend std::strong_ordering operator<=>(const ExactInteger& a, const ExactInteger& b) {
    // More limbs means a larger value only because leading zero limbs are never kept.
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

}  // namespace noruka::test
