// The title as the Win32 shell derives it: the shared rule (tested with its
// table in tests/frontend/common) fed with the running program's path, the
// backslash and Windows' own lower case.

#include "shell/ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

TEST(DeriveTitle, LowersByWindowsOwnCaseMappingAfterTheLastBackslash) {
  EXPECT_EQ(noruka::win32::DeriveApplicationTitle(L"C:\\a.b\\SAMPLE.Tool.EXE"), L"Sample");
  // Beyond ASCII: Latin-1 and full-width letters, as CharLowerBuffW maps them.
  EXPECT_EQ(noruka::win32::DeriveApplicationTitle(L"C:\\Tools\\ÄÖÜ.exe"), L"Äöü");
  EXPECT_EQ(noruka::win32::DeriveApplicationTitle(L"C:\\Tools\\ＣＡＬＣ.exe"), L"Ｃａｌｃ");
  // A slash is no separator on Windows' own form of a path.
  EXPECT_EQ(noruka::win32::DeriveApplicationTitle(L"C:\\A/B.exe"), L"A/b");
}

TEST(ApplicationTitle, IsTheTestProgramsOwn) {
  EXPECT_EQ(noruka::win32::ApplicationTitle(), L"Applicationtitletest");
}

}  // namespace
