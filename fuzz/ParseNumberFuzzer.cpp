// ParseNumber on arbitrary bytes. The first byte picks the decimal mark
// (even, such as "p": "."; odd, such as "c": ","); the rest is the text.
//
// Checked: it returns a finite double or throws EConvertError (with the text
// spliced into its message) or EOverflow, nothing else; on x86 the outcome
// and the value, bit for bit, agree with the long double reference. Hangs and
// super-linear time show up as libFuzzer timeouts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "numbertext/Exceptions.h"
#include "numbertext/ParseNumber.h"
#include "reference/X87.h"
#include "support/Bits.h"

namespace ref = noruka::reference;
namespace fuzz = noruka::fuzz;
namespace test = noruka::test;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char mark = (data[0] & 1U) == 0 ? '.' : ',';
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  ref::Outcome got = ref::Outcome::Value;
  double value = 0;
  try {
    value = noruka::ParseNumber(text, mark);
    if (!std::isfinite(value)) fuzz::Fail("ParseNumber returned a non-finite value", fuzz::Quoted(text));
  } catch (const noruka::EConvertError& e) {
    got = ref::Outcome::NotANumber;
    const std::string expected = "'" + std::string(text) + "' は浮動小数点数ではありません";
    if (e.Message() != expected)
      fuzz::Fail("EConvertError message", fuzz::Quoted(text) + " gave " + fuzz::Quoted(e.Message()));
  } catch (const noruka::EOverflow&) {
    got = ref::Outcome::Overflow;
  }
  // Anything else escapes and libFuzzer reports it as a crash.

#if NORUKA_REFERENCE_X87
  const ref::Parsed want = ref::ReferenceParse(text, mark);
  const bool sameBits =
      got != ref::Outcome::Value || (std::signbit(value) == std::signbit(want.Value) && value == want.Value);
  if (got != want.Result || !sameBits) {
    fuzz::Fail("ParseNumber disagrees with the long double reference",
               std::string("mark '") + mark + "' text " + fuzz::Quoted(text) + "\n  got      " +
                   ref::OutcomeName(got) + " " + test::Hex(value) + "\n  expected " +
                   ref::OutcomeName(want.Result) + " " + test::Hex(want.Value));
  }
#endif
  return 0;
}
