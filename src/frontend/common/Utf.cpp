#include "common/Utf.h"

namespace noruka {

namespace {

// How many bytes the sequence a lead byte starts has, and the range its
// second byte must fall in: narrower than 80..BF where the full range would
// allow an overlong form (E0, F0), a surrogate (ED) or a value above U+10FFFF
// (F4). Bytes that start no sequence (80..C1, F5..FF) have length 0.
struct Lead {
  std::size_t length;
  char32_t secondLow;
  char32_t secondHigh;
  char32_t bits;
};

constexpr Lead ReadLead(unsigned char byte) {
  const char32_t b = byte;
  if (b < 0x80) return {1, 0, 0, b};
  if (b < 0xC2) return {0, 0, 0, 0};
  if (b < 0xE0) return {2, 0x80, 0xBF, b & 0x1F};
  if (b < 0xF0) return {3, b == 0xE0 ? 0xA0u : 0x80u, b == 0xED ? 0x9Fu : 0xBFu, b & 0x0F};
  if (b < 0xF5) return {4, b == 0xF0 ? 0x90u : 0x80u, b == 0xF4 ? 0x8Fu : 0xBFu, b & 0x07};
  return {0, 0, 0, 0};
}

template <typename Unit>
std::basic_string<Unit> Decode(std::string_view utf8) {
  std::basic_string<Unit> out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const Lead lead = ReadLead(static_cast<unsigned char>(utf8[i]));
    if (lead.length == 0) {
      out += static_cast<Unit>(kReplacementCharacter);
      ++i;
      continue;
    }
    char32_t character = lead.bits;
    std::size_t taken = 1;
    for (; taken < lead.length && i + taken < utf8.size(); ++taken) {
      const char32_t next = static_cast<unsigned char>(utf8[i + taken]);
      const char32_t low = taken == 1 ? lead.secondLow : 0x80;
      const char32_t high = taken == 1 ? lead.secondHigh : 0xBF;
      if (next < low || next > high) break;
      character = (character << 6) | (next & 0x3F);
    }
    // A sequence cut short, by a byte that cannot follow or by the end of the
    // text, is one maximal subpart; the byte that cut it starts the next.
    if (taken < lead.length) {
      out += static_cast<Unit>(kReplacementCharacter);
    } else {
      AppendUtf16(out, character);
    }
    i += taken;
  }
  return out;
}

template <typename Unit>
std::string Encode(std::basic_string_view<Unit> utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = static_cast<char16_t>(utf16[i]);
    if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(static_cast<char16_t>(utf16[i + 1]))) {
      c = CombineSurrogates(c, static_cast<char16_t>(utf16[++i]));
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacementCharacter;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) { return Decode<char16_t>(utf8); }
std::string ToUtf8(std::u16string_view utf16) { return Encode(utf16); }

#if WCHAR_MAX <= 0xFFFF
std::wstring ToWide(std::string_view utf8) { return Decode<wchar_t>(utf8); }
std::string ToUtf8(std::wstring_view utf16) { return Encode(utf16); }
#endif

}  // namespace noruka
