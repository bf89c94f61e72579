#pragma once

#include <cwchar>
#include <string>
#include <string_view>

// UTF-8, as the program's texts are written and the core holds them, and
// UTF-16, as QString, the wide Win32 API and the title rule hold them.
//
// No text is ever refused, and no front-end may show a byte string the others
// show otherwise: every maximal subpart of an ill-formed UTF-8 sequence (the
// longest start of a well-formed sequence, or else one byte) becomes one
// U+FFFD, as the Unicode standard recommends and browsers' TextDecoder does.
// An unpaired surrogate, which UTF-8 cannot hold, is written as U+FFFD too.
namespace noruka {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

#if WCHAR_MAX <= 0xFFFF
// The same on the wide characters of a platform whose wchar_t is UTF-16
// (Windows), without a copy from char16_t.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);
#endif

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// What UTF-8 and UTF-16 can both hold: no surrogate, nothing above U+10FFFF.
constexpr bool IsScalarValue(char32_t character) {
  return character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF);
}

constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// One scalar value as one or two UTF-16 code units (char16_t, or wchar_t
// where it is UTF-16).
template <typename Unit>
void AppendUtf16(std::basic_string<Unit>& out, char32_t character) {
  static_assert(sizeof(Unit) == 2, "UTF-16 code units");
  if (character >= 0x10000) {
    out += static_cast<Unit>(0xD800 + ((character - 0x10000) >> 10));
    out += static_cast<Unit>(0xDC00 + ((character - 0x10000) & 0x3FF));
  } else {
    out += static_cast<Unit>(character);
  }
}

}  // namespace noruka
