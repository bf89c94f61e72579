// The decimal mark from the user's locale, at start and after a change. The
// rule that turns a separator into a mark is tested in tests/frontend/common.

#include "shell/LocaleSettings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "numbertext/NumberFormatSettings.h"

namespace {

// Wine keeps a value that a process has read, except where that process
// changed it itself: the change is made here, as the control panel would.
TEST(ReadNumberFormatSettings, FollowsTheUsersLocale) {
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  noruka::win32::ReadNumberFormatSettings();
  EXPECT_EQ(noruka::CurrentNumberFormatSettings().DecimalMark, ',');
  // A separator the rule refuses (longer than one character) gives ".".
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L",,"));
  noruka::win32::ReadNumberFormatSettings();
  EXPECT_EQ(noruka::CurrentNumberFormatSettings().DecimalMark, '.');
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  noruka::win32::ReadNumberFormatSettings();
  ASSERT_EQ(noruka::CurrentNumberFormatSettings().DecimalMark, ',');
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
  noruka::win32::ReadNumberFormatSettings();
  EXPECT_EQ(noruka::CurrentNumberFormatSettings().DecimalMark, '.');
}

}  // namespace
