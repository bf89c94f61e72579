// A text for a single-line display is kept up to its first line break, in
// each of the encodings the front-ends hold their texts in.

#include "common/SingleLineText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace noruka {
namespace {

struct Row {
  std::u16string_view text;
  std::u16string_view kept;
  const char* why;
};

// Written in UTF-16; the UTF-8 and wchar_t rows are converted from these by
// the standard library alone, code unit by code unit for the ASCII and BMP
// characters used here.
constexpr Row kRows[] = {
    {u"12\r\n", u"12", "a spreadsheet cell's Windows line end"},
    {u"12\n", u"12", "a terminal line's end"},
    {u"12\n34", u"12", "the next line is dropped"},
    {u"12\r\n34", u"12", "the next line after CR LF is dropped"},
    {u"12\r34", u"12", "a classic Mac line end"},
    {u"\n12", u"", "a break first keeps nothing"},
    {u"\r", u"", "a lone CR"},
    {u"\n", u"", "a lone LF"},
    {u"", u"", "an empty text"},
    {u"12", u"12", "no break: unchanged"},
    {u"1,5 e-3\t", u"1,5 e-3\t", "spaces and tabs are no line breaks"},
    {u"12\v3", u"12", "a vertical tab breaks a line"},
    {u"12\f3", u"12", "a form feed breaks a line"},
    {u"12\u00853", u"12", "NEL, the next-line character"},
    {u"12\u20283", u"12", "the line separator"},
    {u"12\u20293", u"12", "the paragraph separator"},
    {u"\u200f12", u"\u200f12", "a right-to-left mark is no break"},
    {u"\u00c2\u0085", u"\u00c2", "Â then NEL: the NEL's bytes are found after a two-byte letter"},
    {u"\u2027\u2028", u"\u2027", "the hyphenation point just below LS is kept"},
    {u"\u202a12", u"\u202a12", "an embedding mark near LS and PS is no break"},
    {u"０１２\r\n", u"０１２", "full-width digits before the break"},
    {u"'12\n' は", u"'12", "the break inside a message"},
};

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | (unit >> 6));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {  // no surrogates in the rows
      out += static_cast<char>(0xE0 | (unit >> 12));
      out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

TEST(FirstLine, KeepsTheTextUpToItsFirstLineBreak) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(FirstLine(row.text), row.kept);
    EXPECT_EQ(FirstLine(Utf8(row.text)), Utf8(row.kept));
    EXPECT_EQ(FirstLine(Wide(row.text)), Wide(row.kept));
  }
}

// The front-ends cut a text in place: the result is a view of its start.
TEST(FirstLine, ViewsTheArgumentsCharacters) {
  const std::string text = "12\r\n34";
  const std::string_view kept = FirstLine(text);
  EXPECT_EQ(kept.data(), text.data());
  EXPECT_EQ(kept.size(), 2u);
}

// A UTF-8 text cut off in the middle of a character is no reason to read past
// its end.
TEST(FirstLine, StopsAtTheEndOfATruncatedCharacter) {
  EXPECT_EQ(FirstLine(std::string_view("12\xC2")), "12\xC2");
  EXPECT_EQ(FirstLine(std::string_view("12\xE2\x80")), "12\xE2\x80");
}

static_assert(FirstLine(std::string_view("12\r\n")) == "12", "usable at compile time");

}  // namespace
}  // namespace noruka
