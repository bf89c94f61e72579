// The codec every front-end converts with. The rows are the Unicode
// standard's forms of ill-formed UTF-8, each maximal subpart one U+FFFD, which
// is also what a browser's TextDecoder gives for the same bytes.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "common/Utf.h"

namespace noruka {
namespace {

// The replacement character, kept to one letter so that the rows can be counted at a glance. In
// UTF-8 it is EF BF BD.
constexpr char16_t R = u'\uFFFD';

// The view points into string literals, which live as long as the program, so no row can dangle.
// The expected units are an owned string because many rows build them from a list.
struct DecodeCase {
  const char* why;
  std::string_view utf8;
  std::u16string utf16;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.why; }

// Writes each code unit in hex, so that a failure shows NULs, surrogates and replacements that
// would be unreadable as text: 'A', 0, 'z' gives "0041 0000 007A ". A unit has at most four
// digits, so with the space and the closing NUL six of the eight bytes are used.
std::string Units(const std::u16string& text) {
  std::string out;
  for (const char16_t unit : text) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(unit));
    out += buffer;
  }
  return out;
}

class Utf8ToUtf16 : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8ToUtf16, GivesTheUnitsOrOneReplacementPerMaximalSubpart) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Units(ToUtf16(c.utf8)), Units(c.utf16));
#if WCHAR_MAX <= 0xFFFF
  // Only where wchar_t has 16 bits does a wide string hold the same units one for one. With a
  // wider wchar_t, U+10000 would be one element, not the surrogate pair copied here.
  EXPECT_EQ(ToWide(c.utf8), std::wstring(c.utf16.begin(), c.utf16.end()));
#endif
  // A well-formed row's units encode back to its bytes.
  if (c.utf16.find(R) == std::u16string::npos) {
    // Rows with a replacement are left out, because the original bytes are lost: FF decodes to
    // U+FFFD, which encodes as EF BF BD.
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
  }
}

using namespace std::string_view_literals;

// A subpart runs as long as the bytes could still begin a character. In the standard's example F1
// 80 80, E1 80 and C2 give one replacement each before the 'b'. F0 9F 98 is a good beginning cut
// short, so it gives one; E0 80 80 gives three, since E0 needs A0 to BF next and each byte then
// stands alone. The literals carry the sv suffix, which keeps the length past an embedded NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8ToUtf16,
    ::testing::Values(
        DecodeCase{"empty", ""sv, u""},
        DecodeCase{"ASCII, NUL included", "A\0z"sv, std::u16string{u'A', 0, u'z'}},
        DecodeCase{"every length, at the ends of its range",
                   "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"sv,
                   u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
        DecodeCase{"Japanese", "電卓 ÷×"sv, u"電卓 ÷×"},
        DecodeCase{"the last code points before and after the surrogates", "\xED\x9F\xBF\xEE\x80\x80"sv,
                   u"\uD7FF\uE000"},
        DecodeCase{"the standard's example of maximal subparts",
                   "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64"sv,
                   std::u16string{0x61, R, R, R, 0x62, R, 0x63, R, R, 0x64}},
        DecodeCase{"FF starts nothing, and what follows it continues nothing", "A\xFF\x80\x80"sv,
                   std::u16string{u'A', R, R, R}},
        DecodeCase{"a five-byte form is five single bytes", "\xF8\x88\x80\x80\x80"sv,
                   std::u16string{R, R, R, R, R}},
        DecodeCase{"F8 and its continuations", "\xF8\x88\x80\x80"sv, std::u16string{R, R, R, R}},
        DecodeCase{"every byte that can start nothing",
                   "\xC0\xC1\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"sv, std::u16string(13, R)},
        DecodeCase{"stray continuation bytes", "\x80\xBF\x80"sv, std::u16string{R, R, R}},
        DecodeCase{"overlong two bytes (C0, C1)", "\xC0\xAF\xC1\xBF"sv, std::u16string{R, R, R, R}},
        DecodeCase{"overlong three bytes: U+0000", "\xE0\x80\x80"sv, std::u16string{R, R, R}},
        DecodeCase{"overlong three bytes: U+07FF", "\xE0\x9F\xBF"sv, std::u16string{R, R, R}},
        DecodeCase{"overlong four bytes: U+FFFF", "\xF0\x8F\xBF\xBF"sv, std::u16string{R, R, R, R}},
        DecodeCase{"an encoded high surrogate", "\xED\xA0\x80"sv, std::u16string{R, R, R}},
        DecodeCase{"an encoded low surrogate", "\xED\xBF\xBF"sv, std::u16string{R, R, R}},
        DecodeCase{"an encoded surrogate pair is no character", "\xED\xA0\xBD\xED\xB8\x80"sv,
                   std::u16string(6, R)},
        DecodeCase{"above U+10FFFF after F4", "\xF4\x90\x80\x80"sv, std::u16string{R, R, R, R}},
        DecodeCase{"above U+10FFFF from F5", "\xF5\x80\x80\x80"sv, std::u16string{R, R, R, R}},
        DecodeCase{"two bytes cut at the end", "A\xC3"sv, std::u16string{u'A', R}},
        DecodeCase{"three bytes cut at the end", "AB\xE3\x81"sv, std::u16string{u'A', u'B', R}},
        DecodeCase{"four bytes cut at the end", "\xF0\x9F\x98"sv, std::u16string{R}},
        DecodeCase{"a cut sequence before ASCII", "\xE3\x81\x41"sv, std::u16string{R, u'A'}},
        DecodeCase{"a cut sequence before another lead", "\xF0\x9F\xE3\x81\x82"sv, std::u16string{R, u'あ'}},
        DecodeCase{"C1 controls as two bytes are characters", "\xC2\x80\xC2\x9F"sv, u"\u0080\u009F"}));

// A separate table from the decoding one, because an unpaired surrogate cannot be had by decoding
// UTF-8 and so has no way back.
struct EncodeCase {
  const char* why;
  std::u16string utf16;
  std::string_view utf8;
};

void PrintTo(const EncodeCase& c, std::ostream* out) { *out << c.why; }

class Utf16ToUtf8 : public ::testing::TestWithParam<EncodeCase> {};

// Encoding never drops a bad unit or fails on it: each one becomes EF BF BD and the units around
// it are kept.
TEST_P(Utf16ToUtf8, WritesEveryUnpairedSurrogateAsAReplacement) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
#if WCHAR_MAX <= 0xFFFF
  EXPECT_EQ(ToUtf8(std::wstring(c.utf16.begin(), c.utf16.end())), c.utf8);
#endif
}

// D835 DC00 gives 0x10000 + (0x35 << 10) + 0 = U+1D400, hence F0 9D 90 80. After a high surrogate
// without its low, the next unit has to be looked at afresh: in D800 D800 DC00 the first is
// replaced and the second still pairs to U+10000. The letters after BD are written \x42 and \x41
// because a plain B or A would be read as a further digit of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf16ToUtf8,
    ::testing::Values(
        EncodeCase{"a pair", u"\U0001D400", "\xF0\x9D\x90\x80"sv},
        EncodeCase{"a lone high surrogate", std::u16string{u'A', 0xD835, u'B'}, "A\xEF\xBF\xBD\x42"sv},
        EncodeCase{"a lone high surrogate at the end", std::u16string{u'A', 0xD835}, "A\xEF\xBF\xBD"sv},
        EncodeCase{"a lone low surrogate", std::u16string{0xDC00, u'A'}, "\xEF\xBF\xBD\x41"sv},
        EncodeCase{"a pair the wrong way round", std::u16string{0xDC00, 0xD800},
                   "\xEF\xBF\xBD\xEF\xBF\xBD"sv},
        EncodeCase{"two highs, then a low: the second pairs", std::u16string{0xD800, 0xD800, 0xDC00},
                   "\xEF\xBF\xBD\xF0\x90\x80\x80"sv}));

}  // namespace
}  // namespace noruka
