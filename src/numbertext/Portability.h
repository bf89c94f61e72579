#pragma once

// Two C++20 library calls that not every standard library of a target has:
// emscripten's libc++ 13 (the WebAssembly build) has neither std::bit_cast
// nor a floating-point std::to_chars. Where the library has them, these are
// the standard calls themselves, so every other build keeps its digits.

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdio>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define NORUKA_FLOAT_TO_CHARS 0
#else
#define NORUKA_FLOAT_TO_CHARS 1
#endif

namespace noruka {

// std::bit_cast, or the compiler's builtin behind it where <bit> lacks it.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

// The value as "d.ddd…e±XX" with `decimals` digits after the point, rounded
// from its exact binary value half to even, into [first, last) (no NUL);
// returns the end of the text. musl's printf, under libc++ 13, converts the
// exact value with the same rounding and writes the exponent the same way
// (a sign and at least two digits).
inline char* ToScientificChars(char* first, char* last, double value, int decimals) noexcept {
#if NORUKA_FLOAT_TO_CHARS
  return std::to_chars(first, last, value, std::chars_format::scientific, decimals).ptr;
#else
  // snprintf writes a NUL after the text: one byte more than the text.
  char text[400];
  const int length = std::snprintf(text, sizeof text, "%.*e", decimals, value);
  std::size_t count = length < 0 ? 0 : static_cast<std::size_t>(length);
  if (count > static_cast<std::size_t>(last - first)) count = static_cast<std::size_t>(last - first);
  for (std::size_t i = 0; i < count; ++i)
    first[i] = text[i];
  return first + count;
#endif
}

}  // namespace noruka
