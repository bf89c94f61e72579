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

#include "Reference.h"
#include "numbertext/Exceptions.h"
#include "numbertext/ParseNumber.h"

namespace ref = noruka::reference;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char mark = (data[0] & 1U) == 0 ? '.' : ',';
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  ref::Outcome got = ref::Outcome::Value;
  double value = 0;
  try {
    value = noruka::ParseNumber(text, mark);
    if (!std::isfinite(value)) ref::Fail("ParseNumber returned a non-finite value", ref::Quoted(text));
  } catch (const noruka::EConvertError& e) {
    got = ref::Outcome::NotANumber;
    const std::string expected = "'" + std::string(text) + "' は浮動小数点数ではありません";
    if (e.Message() != expected)
      ref::Fail("EConvertError message", ref::Quoted(text) + " gave " + ref::Quoted(e.Message()));
  } catch (const noruka::EOverflow&) {
    got = ref::Outcome::Overflow;
  }
  // Anything else escapes and libFuzzer reports it as a crash.

#if NORUKA_FUZZ_HAVE_X87
  const ref::Parsed want = ref::ReferenceParse(text, mark);
  const bool sameBits =
      got != ref::Outcome::Value || (std::signbit(value) == std::signbit(want.value) && value == want.value);
  if (got != want.outcome || !sameBits) {
    ref::Fail("ParseNumber disagrees with the long double reference",
              std::string("mark '") + mark + "' text " + ref::Quoted(text) + "\n  got      " +
                  ref::OutcomeName(got) + " " + ref::Hex(value) + "\n  expected " +
                  ref::OutcomeName(want.outcome) + " " + ref::Hex(want.value));
  }
#endif
  return 0;
}
