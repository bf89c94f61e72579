#pragma once

// The display formats. None of them fails, for any double.
//
// FormatGeneral: at most 15 significant digits; fixed notation from 0.0001 up
//   to (not including) 1E15, scientific otherwise ("1.5E-6", "-2.5E20": no
//   plus sign, no padded exponent). No trailing zeros, no separator for an
//   integral value, "0" for either zero. "INF", "-INF", "NAN" for the values
//   the calculator never shows.
// FormatTwoDecimals: the picture "0.##": at least one integer digit and one or
//   two decimals when needed, up to 18 significant digits; "0.00" for a
//   magnitude from 0.001 up to 0.005; FormatGeneral from 1E18 on.
// FormatInteger: decimal digits, minus sign for a negative value.

#include <cstdint>
#include <string>

namespace noruka {

// These read CurrentNumberFormatSettings().DecimalMark at the moment of the call.
std::string FormatGeneral(double value);
std::string FormatTwoDecimals(double value);

std::string FormatGeneral(double value, char decimalMark);
std::string FormatTwoDecimals(double value, char decimalMark);

std::string FormatInteger(std::int32_t value);

}  // namespace noruka
