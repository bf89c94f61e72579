// What the error box says: which message an error carries, and the full stop.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "common/ErrorText.h"
#include "numbertext/Exceptions.h"

namespace noruka {
namespace {

// The members are std::string, not const char*, because one row ends in a NUL byte that only a
// string with its own length can hold.
struct FullStopCase {
  const char* why;
  std::string message;
  std::string shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing row would be printed as the raw bytes of the struct instead of its
// reason.
void PrintTo(const FullStopCase& c, std::ostream* out) { *out << c.why; }

class WithFullStopTest : public ::testing::TestWithParam<FullStopCase> {};

// The last byte decides: above 0x2E a full stop is added, at 0x2E or below the message stays as it
// is. So "a/" (0x2F) becomes "a/." while "a-" (0x2D) is unchanged. The byte has to count as
// unsigned: "終わり。" ends in 0x82, which as a signed char would be negative and fall below the dot.
TEST_P(WithFullStopTest, AddsAFullStopAboveTheDot) {
  EXPECT_EQ(WithFullStop(GetParam().message), GetParam().shown);
}

// The NUL row passes a length of 2, since a string built from the bare literal would stop at the
// NUL and test "a" instead.
INSTANTIATE_TEST_SUITE_P(
    Table, WithFullStopTest,
    ::testing::Values(FullStopCase{"Japanese end", "0 による浮動小数点数除算", "0 による浮動小数点数除算."},
                      FullStopCase{"already a full stop", "done.", "done."},
                      FullStopCase{"ideographic full stop is no ASCII dot", "終わり。", "終わり。."},
                      FullStopCase{"exclamation mark 0x21", "Stop!", "Stop!"},
                      FullStopCase{"hyphen-minus 0x2D", "a-", "a-"},
                      FullStopCase{"slash 0x2F, just above the dot", "a/", "a/."},
                      FullStopCase{"space", "trailing ", "trailing "},
                      FullStopCase{"control character", "tab\t", "tab\t"},
                      FullStopCase{"NUL byte at the end", std::string("a\0", 2), std::string("a\0", 2)},
                      FullStopCase{"DEL 0x7F", "a\x7F", "a\x7F."}, FullStopCase{"letter", "abc", "abc."},
                      FullStopCase{"digit", "42", "42."}, FullStopCase{"empty stays empty", "", ""}));

struct MessageCase {
  const char* why;
  // Holds the throw itself, so that the exception starts inside the test's try block and not while
  // the table is being built.
  std::function<void()> raise;
  std::string message;
  std::string boxText;
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.why; }

class ErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

// The error is caught as std::exception, so both functions get only a base reference and have to
// tell the program's own errors from the library's by themselves.
TEST_P(ErrorMessageTest, TakesTheProgramsOwnMessageOrWhat) {
  const MessageCase& c = GetParam();
  try {
    c.raise();
    // Reached only if the row's function returns normally. Without it such a row would pass with
    // nothing compared.
    FAIL() << "nothing raised";
  } catch (const std::exception& error) {
    EXPECT_EQ(ErrorMessage(error), c.message);
    // The box text is the message put through the full stop rule: "disk full!" ends in 0x21 and
    // stays, a message ending in a letter or a Japanese character gains a dot.
    EXPECT_EQ(ErrorBoxText(error), c.boxText);
  }
}

// The messages written out here as the program states them.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorMessageTest,
    ::testing::Values(MessageCase{"a text that is no number", [] { throw EConvertError::NotANumber("12a"); },
                                  "'12a' は浮動小数点数ではありません",
                                  "'12a' は浮動小数点数ではありません."},
                      MessageCase{"zero divide", [] { throw EZeroDivide(); }, "0 による浮動小数点数除算",
                                  "0 による浮動小数点数除算."},
                      MessageCase{"invalid operation", [] { throw EInvalidOp(); },
                                  "不正な浮動小数点数演算命令", "不正な浮動小数点数演算命令."},
                      MessageCase{"overflow", [] { throw EOverflow(); }, "浮動小数点数のオーバーフロー",
                                  "浮動小数点数のオーバーフロー."},
                      // what() would stop at the NUL of a pasted text; the message does not.
                      MessageCase{"a pasted NUL stays in the message",
                                  [] { throw EConvertError::NotANumber(std::string("1") + '\0' + "2"); },
                                  std::string("'1") + '\0' + "2' は浮動小数点数ではありません",
                                  std::string("'1") + '\0' + "2' は浮動小数点数ではありません."},
                      MessageCase{"a standard library error: what()",
                                  [] { throw std::runtime_error("disk full!"); }, "disk full!", "disk full!"},
                      MessageCase{"out of memory: what() with the full stop", [] { throw std::bad_alloc(); },
                                  std::bad_alloc().what(), std::string(std::bad_alloc().what()) + "."}));

}  // namespace
}  // namespace noruka
