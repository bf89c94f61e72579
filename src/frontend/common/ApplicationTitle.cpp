/*
 * Derives a title from an executable's path in one template shared by the char16_t and wchar_t
 * overloads, so both follow the same rules. The path is first narrowed to a name by views, then
 * copied character by character, with lowerCase applied after the first.
 */
#include "common/ApplicationTitle.h"

#include "common/Utf.h"

namespace noruka {
namespace {

template <typename Unit>
std::basic_string<Unit> Derive(std::basic_string_view<Unit> path, Unit separator,
                               LowerCaseFunction lowerCase) {
  static_assert(sizeof(Unit) == 2, "UTF-16 code units");
  std::basic_string_view<Unit> name = path;
  if (const auto last = name.rfind(separator); last != name.npos) name.remove_prefix(last + 1);
  // Cut after the directories are gone, so that a dot in one of them does not count:
  // "/opt/a.d/Noruka.bin.1" gives "Noruka". A name that starts with a dot gives an empty title.
  if (const auto dot = name.find(Unit{u'.'}); dot != name.npos) name = name.substr(0, dot);

  std::basic_string<Unit> title;
  std::size_t count = 0;
  // i counts code units and count characters: 255 surrogate pairs fill the limit with 510 units.
  for (std::size_t i = 0; i < name.size() && count < kMaxApplicationTitleLength; ++count) {
    char32_t character = static_cast<char16_t>(name[i]);
    std::size_t units = 1;
    const bool pair = IsHighSurrogate(character) && i + 1 < name.size() &&
                      IsLowSurrogate(static_cast<char16_t>(name[i + 1]));
    if (pair) {
      character = CombineSurrogates(character, static_cast<char16_t>(name[i + 1]));
      units = 2;
    }
    // A lone surrogate is no character a lower-case function knows.
    if (count > 0 && (pair || (!IsLowSurrogate(character) && !IsHighSurrogate(character)))) {
      // What UTF-16 cannot hold keeps the character as it was.
      if (const char32_t lower = lowerCase(character); IsScalarValue(lower)) character = lower;
    }
    AppendUtf16(title, character);
    i += units;
  }
  return title;
}

}  // namespace

std::u16string DeriveApplicationTitle(std::u16string_view executablePath, char16_t separator,
                                      LowerCaseFunction lowerCase) {
  return Derive(executablePath, separator, lowerCase);
}

#if WCHAR_MAX <= 0xFFFF
std::wstring DeriveApplicationTitle(std::wstring_view executablePath, wchar_t separator,
                                    LowerCaseFunction lowerCase) {
  return Derive(executablePath, separator, lowerCase);
}
#endif

}  // namespace noruka
