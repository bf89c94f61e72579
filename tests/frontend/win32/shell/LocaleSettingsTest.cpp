// The decimal mark from the user's locale, at start and after a change.

#include "shell/LocaleSettings.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <ostream>

#include "numbertext/NumberFormatSettings.h"

namespace {

struct MarkCase {
  const wchar_t* separator;
  char mark;
  const char* why;
};

// The reason names the case in the test list.
void PrintTo(const MarkCase& row, std::ostream* os) { *os << row.why; }

class DecimalMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(DecimalMark, FromTheSeparator) {
  EXPECT_EQ(noruka::win32::DecimalMarkFrom(GetParam().separator), GetParam().mark) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Rule, DecimalMark,
                         ::testing::Values(MarkCase{L".", '.', "the usual point"},
                                           MarkCase{L",", ',', "a comma"}, MarkCase{L"", '.', "none given"},
                                           MarkCase{L",,", '.', "longer than one character"},
                                           MarkCase{L"\x066B", '.', "not ASCII (Arabic decimal separator)"}));

// Wine keeps a value that a process has read, except where that process
// changed it itself: the change is made here, as the control panel would.
TEST(ReadNumberFormatSettings, FollowsTheUsersLocale) {
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  noruka::win32::ReadNumberFormatSettings();
  EXPECT_EQ(noruka::CurrentNumberFormatSettings().DecimalMark, ',');
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
  noruka::win32::ReadNumberFormatSettings();
  EXPECT_EQ(noruka::CurrentNumberFormatSettings().DecimalMark, '.');
}

}  // namespace
