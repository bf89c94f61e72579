/*
 * Converts between UTF-8 and UTF-16 by way of single code points. Neither direction reports an
 * error: malformed input is replaced or passed on, and the loop continues behind it.
 */
#include "shell/Utf.h"

namespace noruka::web {

namespace {

void Append(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    // A surrogate pair carries 20 bits: U+1F600 leaves 0xF600, which splits into 0xD83D and
    // 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Bytes 0x80 to 0xC1 get length 0: stray continuation bytes and leads of overlong two-byte
    // forms.
    int length = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    char32_t c = length == 1   ? lead
                 : length == 2 ? (lead & 0x1F)
                 : length == 3 ? (lead & 0x0F)
                               : (lead & 0x07);
    for (int k = 1; k < length; ++k) {
      // Past the end a zero stands in, which fails the continuation test, so a cut-off sequence is
      // never read beyond the text.
      const auto next = i + static_cast<std::size_t>(k) < text.size()
                            ? static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)])
                            : 0u;
      if ((next & 0xC0) != 0x80) {
        length = 0;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    if (length == 0) {
      out += u'\uFFFD';
      // Only the lead is skipped, so the bytes after it are decoded afresh: E3 41 gives U+FFFD,
      // then "A".
      ++i;
      continue;
    }
    Append(out, c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate joins only a low one right behind it; otherwise it falls to the three-byte
    // branch.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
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

}  // namespace noruka::web
