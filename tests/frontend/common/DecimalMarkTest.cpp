// The decimal mark from a locale's separator text, in each encoding a
// platform hands it over in.

#include <gtest/gtest.h>

#include <string>

#include "common/DecimalMark.h"

namespace noruka {
namespace {

struct MarkCase {
  const char* why;
  std::u16string separator;
  char mark;
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.why; }

class DecimalMarkFromTest : public ::testing::TestWithParam<MarkCase> {};

// The same text as UTF-16, as wide characters and, where each unit is ASCII,
// as UTF-8: one answer.
TEST_P(DecimalMarkFromTest, TakesOneAsciiCharacterOnly) {
  const MarkCase& c = GetParam();
  EXPECT_EQ(DecimalMarkFrom(std::u16string_view(c.separator)), c.mark);
  const std::wstring wide(c.separator.begin(), c.separator.end());
  EXPECT_EQ(DecimalMarkFrom(std::wstring_view(wide)), c.mark);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalMarkFromTest,
    ::testing::Values(MarkCase{"dot", u".", '.'}, MarkCase{"comma", u",", ','},
                      MarkCase{"any single ASCII character", u"'", '\''},
                      MarkCase{"the last ASCII character", u"\x7F", '\x7F'}, MarkCase{"none given", u"", '.'},
                      MarkCase{"two characters", u",,", '.'},
                      MarkCase{"Arabic decimal separator U+066B", u"\u066B", '.'},
                      MarkCase{"Latin-1 character", u"\u00B7", '.'},
                      MarkCase{"a character whose low byte is a comma", u"\u012C", '.'}));

TEST(DecimalMarkFromTest, TakesUtf8) {
  EXPECT_EQ(DecimalMarkFrom(std::string_view(",")), ',');
  EXPECT_EQ(DecimalMarkFrom(std::string_view("")), '.');
  EXPECT_EQ(DecimalMarkFrom(std::string_view(",.")), '.');
  // U+066B in UTF-8, and a lone byte above ASCII, which no char can hold as a mark.
  EXPECT_EQ(DecimalMarkFrom(std::string_view("\xD9\xAB")), '.');
  EXPECT_EQ(DecimalMarkFrom(std::string_view("\xAC")), '.');
}

}  // namespace
}  // namespace noruka
