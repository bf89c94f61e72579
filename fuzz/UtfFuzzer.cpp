// The UTF-8/UTF-16 codec on arbitrary bytes, read once as UTF-8 and once as
// UTF-16 code units (two bytes each, little-endian). Checked for every input:
//   - what decoding gives holds no unpaired surrogate, and what encoding
//     gives is well-formed UTF-8, judged by a check of this file's own that
//     decodes each sequence whole and then rejects by value (overlong, a
//     surrogate, above U+10FFFF) rather than by the codec's byte ranges;
//   - well-formed input comes back unchanged: UTF-8 through UTF-16 and back,
//     UTF-16 without an unpaired surrogate through UTF-8 and back;
//   - whatever decoding gave survives a second round unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "common/Utf.h"

namespace fuzz = noruka::fuzz;

namespace {

bool IsWellFormedUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
      length = 1, value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, value = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3Fu);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool HasUnpairedSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (noruka::IsHighSurrogate(text[i])) {
      if (i + 1 == text.size() || !noruka::IsLowSurrogate(text[i + 1])) return true;
      ++i;
    } else if (noruka::IsLowSurrogate(text[i])) {
      return true;
    }
  }
  return false;
}

std::string Units(std::u16string_view text) {
  std::string out;
  for (const char16_t unit : text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
      out += kHex[(unit >> shift) & 0xF];
    out += ' ';
  }
  if (out.size() > 400) out = out.substr(0, 400) + "...";
  return out;
}

void CheckDecoded(std::u16string_view utf16, const std::string& from) {
  if (HasUnpairedSurrogate(utf16))
    fuzz::Fail("decoding gave an unpaired surrogate", from + "\n" + Units(utf16));
  const std::string again = noruka::ToUtf8(utf16);
  if (!IsWellFormedUtf8(again))
    fuzz::Fail("encoding gave ill-formed UTF-8", from + "\n" + fuzz::Quoted(again));
  if (noruka::ToUtf16(again) != utf16) fuzz::Fail("a decoded text changed in a second round", from);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);

  const std::u16string decoded = noruka::ToUtf16(data);
  const std::string asUtf8 = "as UTF-8: " + fuzz::Quoted(data);
  CheckDecoded(decoded, asUtf8);
  if (IsWellFormedUtf8(data) && noruka::ToUtf8(decoded) != data)
    fuzz::Fail("well-formed UTF-8 did not come back unchanged", asUtf8 + "\n" + Units(decoded));

  std::u16string units;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  const std::string encoded = noruka::ToUtf8(units);
  const std::string asUtf16 = "as UTF-16: " + Units(units);
  if (!IsWellFormedUtf8(encoded))
    fuzz::Fail("encoding gave ill-formed UTF-8", asUtf16 + "\n" + fuzz::Quoted(encoded));
  const std::u16string back = noruka::ToUtf16(encoded);
  CheckDecoded(back, asUtf16);
  if (!HasUnpairedSurrogate(units) && back != units)
    fuzz::Fail("well-formed UTF-16 did not come back unchanged", asUtf16 + "\n" + Units(back));
  return 0;
}
