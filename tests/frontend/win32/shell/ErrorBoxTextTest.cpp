// The error box's text: the full stop rule, byte by byte on the UTF-8 text.

#include <gtest/gtest.h>

#include <ostream>

#include "shell/ErrorBox.h"

namespace {

struct StopCase {
  const char* message;
  const char* shown;
  const char* why;
};

// The reason names the case in the test list.
void PrintTo(const StopCase& row, std::ostream* os) { *os << row.why; }

class FullStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(FullStop, AddedByTheLastByte) {
  EXPECT_EQ(noruka::win32::WithFullStop(GetParam().message), GetParam().shown) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Rule, FullStop,
    ::testing::Values(StopCase{"", "", "an empty message stays empty"}, StopCase{"abc", "abc.", "a letter"},
                      StopCase{"1", "1.", "a digit"}, StopCase{"end.", "end.", "a full stop already"},
                      StopCase{"end-", "end-", "a hyphen-minus (0x2D) is below the full stop"},
                      StopCase{"end/", "end/.", "a slash (0x2F) is above it"},
                      StopCase{"end ", "end ", "a space"},
                      StopCase{"終わり。", "終わり。.", "the ideographic full stop is not ASCII"},
                      StopCase{"浮動小数点数のオーバーフロー", "浮動小数点数のオーバーフロー.",
                               "every Japanese message"}));

}  // namespace
