#include "numbertext/Formats.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "numbertext/DecimalDigits.h"
#include "numbertext/NumberFormatSettings.h"

namespace noruka {

namespace {

// The texts are laid out in a fixed buffer and copied into the result string
// once. The longest text: a sign, 18 integer digits, the mark and two
// decimals (22), or a sign, "0.000" and 15 digits (21).
class TextBuffer {
public:
  void Put(char c) noexcept { data_[size_++] = c; }
  void Put(std::string_view text) noexcept {
    for (const char c : text) {
      Put(c);
    }
  }
  void PutZeros(int count) noexcept {
    for (int i = 0; i < count; ++i) {
      Put('0');
    }
  }
  void PutInteger(int value) noexcept {
    const auto written = std::to_chars(data_ + size_, data_ + sizeof data_, value);
    size_ = static_cast<std::size_t>(written.ptr - data_);
  }
  std::string ToString() const { return std::string(data_, size_); }

private:
  char data_[40];
  std::size_t size_ = 0;
};

std::string FormatNonFinite(const DecimalDigits& digits) {
  if (digits.Kind == DecimalDigits::ValueKind::NaN) {
    return "NAN";
  }
  return digits.Negative ? "-INF" : "INF";
}

}  // namespace

std::string FormatGeneral(double value, char decimalMark) {
  const DecimalDigits d = ToDecimalDigits(value, 15, std::nullopt);
  if (d.Kind != DecimalDigits::ValueKind::Finite) {
    return FormatNonFinite(d);
  }

  const std::string_view digits = d.DigitText();
  const int count = d.Count;
  const int exponent = d.Exponent;
  TextBuffer text;
  if (d.Negative) {
    text.Put('-');
  }

  if (count == 0) {
    text.Put('0');
  } else if (exponent >= 1 && exponent <= 15) {
    const auto integerDigits = static_cast<std::size_t>(exponent);
    if (count <= exponent) {
      text.Put(digits);
      text.PutZeros(exponent - count);
    } else {
      text.Put(digits.substr(0, integerDigits));
      text.Put(decimalMark);
      text.Put(digits.substr(integerDigits));
    }
  } else if (exponent <= 0 && exponent >= -3) {
    text.Put('0');
    text.Put(decimalMark);
    text.PutZeros(-exponent);
    text.Put(digits);
  } else {
    text.Put(digits[0]);
    if (count > 1) {
      text.Put(decimalMark);
      text.Put(digits.substr(1));
    }
    text.Put('E');
    text.PutInteger(exponent - 1);  // to_chars writes '-' but never '+' or padding
  }
  return text.ToString();
}

std::string FormatTwoDecimals(double value, char decimalMark) {
  const DecimalDigits d = ToDecimalDigits(value, 18, 2);
  // From 10^18 on (after rounding to 18 digits) the picture would need more
  // digits than the 18-digit step holds.
  if (d.Kind != DecimalDigits::ValueKind::Finite || d.Exponent > 18) {
    return FormatGeneral(value, decimalMark);
  }

  const std::string_view digits = d.DigitText();
  const int count = d.Count;
  const int exponent = d.Exponent;
  TextBuffer text;
  if (d.Negative) {
    text.Put('-');
  }

  // Integer part: always at least one digit.
  if (exponent >= 1) {
    if (count <= exponent) {
      text.Put(digits);
      text.PutZeros(exponent - count);
    } else {
      text.Put(digits.substr(0, static_cast<std::size_t>(exponent)));
    }
  } else {
    text.Put('0');
  }

  // Two optional decimal places. A place before the first digit is a leading
  // zero; a place past the last digit ends the text. That is how a value from
  // 0.001 to 0.005, whose digits were all rounded away at exponent -2, still
  // shows "0.00".
  char places[2];
  int placeCount = 0;
  for (int place = 1; place <= 2; ++place) {
    if (place <= -exponent) {
      places[placeCount++] = '0';
      continue;
    }
    const int digitIndex = exponent + place;  // 1-based
    if (digitIndex > count) {
      break;
    }
    places[placeCount++] = digits[static_cast<std::size_t>(digitIndex - 1)];
  }
  if (placeCount > 0) {
    text.Put(decimalMark);
    text.Put(std::string_view(places, static_cast<std::size_t>(placeCount)));
  }
  return text.ToString();
}

std::string FormatGeneral(double value) {
  return FormatGeneral(value, CurrentNumberFormatSettings().DecimalMark);
}

std::string FormatTwoDecimals(double value) {
  return FormatTwoDecimals(value, CurrentNumberFormatSettings().DecimalMark);
}

std::string FormatInteger(std::int32_t value) {
  // "%i" without printf: digits, a minus sign for a negative value.
  char text[std::numeric_limits<std::int32_t>::digits10 + 3];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace noruka
