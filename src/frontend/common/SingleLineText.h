#pragma once

#include <cstddef>
#include <string_view>

// A display is a single-line field: it never holds a line break. A text that
// arrives with one (a number copied from a spreadsheet cell or a terminal
// line carries its "\r\n") is kept up to its first line break, as a
// single-line edit control keeps a pasted text.
namespace noruka {

namespace single_line_detail {

// The mandatory breaks of Unicode's line-breaking rules: LF, VT, FF, CR, NEL,
// LINE SEPARATOR and PARAGRAPH SEPARATOR.
constexpr bool IsLineBreak(char32_t c) {
  return (c >= U'\n' && c <= U'\r') || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

// Where the first line break begins, or the text's size. UTF-8 spells NEL,
// LS and PS in two and three bytes; in valid UTF-8 those bytes start a
// character, since a lead byte never stands inside another one. Wider code
// units (UTF-16, UTF-32) hold each of them in one unit.
template <class Char>
constexpr std::size_t FirstBreak(std::basic_string_view<Char> text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if constexpr (sizeof(Char) == 1) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte < 0x80 && IsLineBreak(byte)) return i;
      const auto next = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
      };
      if (byte == 0xC2 && next(1) == 0x85) return i;
      if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) return i;
    } else {
      if (IsLineBreak(static_cast<char32_t>(text[i]))) return i;
    }
  }
  return text.size();
}

}  // namespace single_line_detail

// The text up to its first line break: "12\r\n" and "12\n34" give "12",
// "\n12" and "\r" give "", a text without a break comes back whole. The
// result views the argument's characters.
template <class Char>
constexpr std::basic_string_view<Char> FirstLine(std::basic_string_view<Char> text) {
  return text.substr(0, single_line_detail::FirstBreak(text));
}

// UTF-8 (the core's texts), UTF-16 (Qt's QString, Windows' wide characters
// as char16_t) and wchar_t (UTF-16 on Windows): so that literals and strings
// convert without naming the type.
constexpr std::string_view FirstLine(std::string_view text) { return FirstLine<char>(text); }
constexpr std::u16string_view FirstLine(std::u16string_view text) { return FirstLine<char16_t>(text); }
constexpr std::wstring_view FirstLine(std::wstring_view text) { return FirstLine<wchar_t>(text); }

}  // namespace noruka
