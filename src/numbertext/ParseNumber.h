#pragma once

// ParseNumber: the text of a display to a double.
//
// Accepted, read left to right, the whole text:
//   blanks (U+0020 only), at most one sign, integer digits, optionally the
//   decimal mark and decimal digits (at least one character of these two
//   parts: a lone mark is zero), optionally E or e with at most one sign and
//   exponent digits (taken only while the exponent is below 500), blanks.
// The value is formed in ExtendedFloat: the mantissa digit by digit, then
// scaled by the nearest extended powers of ten, then rounded once to a double.
//
// Throws EConvertError for a text that is not a number, or whose mantissa or
// scaled value leaves the extended range; EOverflow for a value inside the
// extended range that rounds beyond the largest finite double. Never returns
// an infinity or a NaN. Time and memory are linear in the text; no recursion.

#include <string_view>

namespace noruka {

// Reads CurrentNumberFormatSettings().DecimalMark at the moment of the call.
double ParseNumber(std::string_view text);
double ParseNumber(std::string_view text, char decimalMark);

}  // namespace noruka
