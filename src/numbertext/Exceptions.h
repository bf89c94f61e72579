#pragma once

// The program's error objects. Every failure is raised as one of these and
// travels out of the key's operation unchanged; only the event-dispatch guard
// of the application catches them and shows the message.
//
// Exception
// ├── EConvertError          a text that is not a number
// └── EExternal              faults of the arithmetic
//     └── EMathError
//         ├── EZeroDivide    non-zero ÷ zero
//         ├── EInvalidOp     zero ÷ zero
//         └── EOverflow      a result beyond the largest finite double
//
// Messages are UTF-8 and carry no final full stop: the error box adds one.

#include <exception>
#include <string>
#include <string_view>

namespace noruka {

class Exception : public std::exception {
public:
  explicit Exception(std::string message);

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

class EConvertError : public Exception {
public:
  using Exception::Exception;

  // "'<text>' は浮動小数点数ではありません", with the text exactly as received.
  // The text is spliced in as data, never used as a format string.
  static EConvertError NotANumber(std::string_view text);
};

class EExternal : public Exception {
public:
  using Exception::Exception;
};

class EMathError : public EExternal {
public:
  using EExternal::EExternal;
};

class EZeroDivide : public EMathError {
public:
  EZeroDivide();
};

class EInvalidOp : public EMathError {
public:
  EInvalidOp();
};

class EOverflow : public EMathError {
public:
  EOverflow();
};

namespace messages {
inline constexpr std::string_view kZeroDivide = "0 による浮動小数点数除算";
inline constexpr std::string_view kInvalidOp = "不正な浮動小数点数演算命令";
inline constexpr std::string_view kOverflow = "浮動小数点数のオーバーフロー";
inline constexpr std::string_view kNotANumberBefore = "'";
inline constexpr std::string_view kNotANumberAfter = "' は浮動小数点数ではありません";
}  // namespace messages

}  // namespace noruka
