// The title from the executable's path: what the task bar and every box show.

#include "shell/ApplicationTitle.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TitleCase {
  const wchar_t* path;
  const wchar_t* title;
  const char* why;
};

// The reason names the case in the test list.
void PrintTo(const TitleCase& row, std::ostream* os) { *os << row.why; }

class DeriveTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(DeriveTitle, FromThePath) {
  EXPECT_EQ(noruka::win32::DeriveApplicationTitle(GetParam().path), GetParam().title) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Rule, DeriveTitle,
    ::testing::Values(TitleCase{L"C:\\Tools\\SAMPLE.EXE", L"Sample", "the rest in lower case"},
                      TitleCase{L"C:\\Tools\\Sample.Tool.exe", L"Sample", "cut at the first dot"},
                      TitleCase{L"C:\\Tools\\noruka.exe", L"noruka", "the first character kept as it is"},
                      TitleCase{L"C:\\a.b\\NORUKA", L"Noruka", "a dot in a folder does not count"},
                      TitleCase{L"NORUKA.EXE", L"Noruka", "no folder at all"},
                      TitleCase{L"C:\\Tools\\ÄÖÜ.exe", L"Äöü", "letters beyond ASCII are lowered too"},
                      TitleCase{L"C:\\Tools\\.exe", L"", "nothing before the dot"}));

TEST(DeriveTitle, KeepsAtMost255UnitsWithoutSplittingAPair) {
  const std::wstring longName(300, L'A');
  EXPECT_EQ(noruka::win32::DeriveApplicationTitle(L"C:\\" + longName).size(), 255u);
  // A pair (U+20B9F) that would straddle the limit is dropped whole.
  const std::wstring straddling = std::wstring(254, L'A') + L"\xD842\xDF9F";
  const std::wstring title = noruka::win32::DeriveApplicationTitle(straddling);
  EXPECT_EQ(title.size(), 254u);
  EXPECT_EQ(title.back(), L'a');
}

TEST(ApplicationTitle, IsTheTestProgramsOwn) {
  EXPECT_EQ(noruka::win32::ApplicationTitle(), L"Applicationtitletest");
}

}  // namespace
