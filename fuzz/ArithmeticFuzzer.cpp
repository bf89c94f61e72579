// The keys' arithmetic on arbitrary finite doubles: 17 bytes per case, an
// operation byte and two 8-byte little-endian doubles (running value, entry).
//
// On x86 the result, bit for bit, and the error class agree with one x87 long
// double operation rounded to a double; everywhere the result is finite and
// only EOverflow, EZeroDivide or EInvalidOp is thrown. Random bit patterns
// reach what typed texts rarely do: subnormal operands and results,
// cancellation, and results next to the overflow threshold.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "calculator/Arithmetic.h"
#include "numbertext/Exceptions.h"
#include "reference/X87.h"
#include "support/Bits.h"

namespace ref = noruka::reference;
namespace fuzz = noruka::fuzz;
namespace test = noruka::test;

namespace {

double DoubleAt(const std::uint8_t* data) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i)
    bits |= static_cast<std::uint64_t>(data[i]) << (8 * i);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t offset = 0; offset + 17 <= size; offset += 17) {
    const int code = data[offset] % 4 + 1;
    const double accumulator = DoubleAt(data + offset + 1);
    const double entry = DoubleAt(data + offset + 9);
    if (!std::isfinite(accumulator) || !std::isfinite(entry)) continue;  // the keys never pass these

    ref::Outcome got = ref::Outcome::Value;
    double value = 0;
    try {
      value = noruka::ComputeOperation(static_cast<noruka::OperationCode>(code), accumulator, entry);
      if (!std::isfinite(value))
        fuzz::Fail("a non-finite result", test::Hex(accumulator) + " " + test::Hex(entry));
    } catch (const noruka::EOverflow&) {
      got = ref::Outcome::Overflow;
    } catch (const noruka::EZeroDivide&) {
      got = ref::Outcome::ZeroDivide;
    } catch (const noruka::EInvalidOp&) {
      got = ref::Outcome::InvalidOp;
    }

#if NORUKA_REFERENCE_X87
    const ref::Computed want = ref::ReferenceCompute(static_cast<ref::Op>(code), accumulator, entry);
    const bool same = got == want.Result && (got != ref::Outcome::Value || test::SameBits(value, want.Value));
    if (!same) {
      fuzz::Fail("ComputeOperation disagrees with long double",
                 "operation " + std::to_string(code) + " accumulator " + test::Hex(accumulator) + " entry " +
                     test::Hex(entry) + "\n  got      " + ref::OutcomeName(got) + " " + test::Hex(value) +
                     "\n  expected " + ref::OutcomeName(want.Result) + " " + test::Hex(want.Value));
    }
#endif
  }
  return 0;
}
