// The title rule on UTF-16, with a lower-case function of the test's own:
// the rule decides which characters are lower-cased, the platform how.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ApplicationTitle.h"

namespace noruka {
namespace {

// Lower case for the few alphabets the rows use, from the code charts: ASCII,
// full-width Latin (U+FF21..U+FF3A → +0x20), Greek capitals (U+0391..U+03A9
// → +0x20) and Deseret (U+10400..U+10427 → +0x28, outside the basic plane).
char32_t ChartLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return c + 0x20;
  if (c >= 0x10400 && c <= 0x10427) return c + 0x28;
  return c;
}

struct TitleCase {
  const char* why;
  std::u16string path;
  char16_t separator;
  std::u16string title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.why; }

class DeriveApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(DeriveApplicationTitleTest, FollowsTheRule) {
  const TitleCase& c = GetParam();
  EXPECT_EQ(DeriveApplicationTitle(c.path, c.separator, ChartLower), c.title);
}

std::u16string Repeated(std::u16string_view text, std::size_t times) {
  std::u16string result;
  for (std::size_t i = 0; i < times; ++i)
    result += text;
  return result;
}

const std::u16string kA255 = u'A' + std::u16string(254, u'a');
// DESERET CAPITAL LONG I and its small letter: one character, two UTF-16 units each.
const std::u16string kDeseretCapital = u"\U00010400";
const std::u16string kDeseretSmall = u"\U00010428";

INSTANTIATE_TEST_SUITE_P(
    Table, DeriveApplicationTitleTest,
    ::testing::Values(
        TitleCase{"upper-case name and extension", u"C:\\BIN\\SAMPLE.EXE", u'\\', u"Sample"},
        TitleCase{"cut at the first of several dots", u"C:\\bin\\Sample.Tool.exe", u'\\', u"Sample"},
        TitleCase{"dots in a directory do not count", u"C:\\v1.2\\NORUKA", u'\\', u"Noruka"},
        TitleCase{"first character kept in lower case", u"/usr/bin/noruka", u'/', u"noruka"},
        TitleCase{"the other separator is part of the name", u"/a\\b/Tool.x", u'\\', u"b/tool"},
        TitleCase{"no separator at all", u"Calc.exe", u'/', u"Calc"},
        TitleCase{"path longer than 256 characters", u"C:\\" + std::u16string(300, u'd') + u"\\MyCalc.exe",
                  u'\\', u"Mycalc"},
        TitleCase{"full-width letters lower-cased by character", u"C:\\ユーザー\\ＣＡＬＣ.exe", u'\\',
                  u"Ｃａｌｃ"},
        TitleCase{"Greek capitals", u"/x/ΣΟΦΙΑ", u'/', u"Σοφια"},
        TitleCase{"characters outside the basic plane stay whole",
                  u"/x/" + kDeseretCapital + kDeseretCapital + u".exe", u'/',
                  kDeseretCapital + kDeseretSmall},
        TitleCase{"a name of 255 characters stays whole", u"/x/" + std::u16string(255, u'A') + u".exe", u'/',
                  kA255},
        TitleCase{"a longer name is cut at 255 characters", u"/x/" + std::u16string(400, u'A'), u'/', kA255},
        TitleCase{"the limit counts characters, not UTF-16 units", u"/x/" + Repeated(kDeseretCapital, 300),
                  u'/', kDeseretCapital + Repeated(kDeseretSmall, 254)},
        TitleCase{"a lone surrogate is one character, kept",
                  u"/x/AB\xD800"
                  u"CD",
                  u'/',
                  u"Ab\xD800"
                  u"cd"},
        TitleCase{"a lone high surrogate at the end", u"/x/AB\xDBFF", u'/', u"Ab\xDBFF"},
        TitleCase{"a name that starts with a dot", u"/home/me/.hidden", u'/', u""},
        TitleCase{"a path that ends in a separator", u"C:\\bin\\", u'\\', u""},
        TitleCase{"an empty path", u"", u'\\', u""}));

std::vector<char32_t> seen;
char32_t Recording(char32_t c) {
  seen.push_back(c);
  return ChartLower(c);
}

TEST(DeriveApplicationTitleTest, AsksForTheLowerCaseOfEachFollowingCharacterOnce) {
  seen.clear();
  EXPECT_EQ(DeriveApplicationTitle(u"C:\\ABC\\X\U00010400Y.exe", u'\\', Recording), u"X\U00010428y");
  // Not the first character, not what the cut removes; a pair as one code point.
  EXPECT_EQ(seen, (std::vector<char32_t>{0x10400, U'Y'}));
}

// What no UTF-16 text can hold: the character stays as it was.
char32_t Broken(char32_t c) { return c == U'B' ? 0x110000 : c == U'C' ? 0xD800 : c + 0x20; }

TEST(DeriveApplicationTitleTest, KeepsACharacterWhoseLowerCaseIsNoCharacter) {
  EXPECT_EQ(DeriveApplicationTitle(u"/x/ABCD", u'/', Broken), u"ABCd");
}

#if WCHAR_MAX <= 0xFFFF
TEST(DeriveApplicationTitleTest, TakesTheWideCharactersOfWindows) {
  EXPECT_EQ(DeriveApplicationTitle(L"C:\\Program Files\\NORUKA.EXE", L'\\', ChartLower), L"Noruka");
}
#endif

}  // namespace
}  // namespace noruka
