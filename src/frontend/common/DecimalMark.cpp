#include "common/DecimalMark.h"

#include <type_traits>

namespace noruka {
namespace {

template <typename Unit>
char FromSingleAscii(std::basic_string_view<Unit> separator) noexcept {
  // Compared as an unsigned code unit: a signed char above 0x7F is no ASCII.
  using Unsigned = std::make_unsigned_t<Unit>;
  if (separator.size() == 1 && static_cast<Unsigned>(separator.front()) < 0x80) {
    return static_cast<char>(separator.front());
  }
  return '.';
}

}  // namespace

char DecimalMarkFrom(std::string_view separator) noexcept { return FromSingleAscii(separator); }
char DecimalMarkFrom(std::u16string_view separator) noexcept { return FromSingleAscii(separator); }
char DecimalMarkFrom(std::wstring_view separator) noexcept { return FromSingleAscii(separator); }

}  // namespace noruka
