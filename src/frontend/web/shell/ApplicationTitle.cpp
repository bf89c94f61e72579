/*
 * Carries the page's path through the shared UTF-16 title rule and back to UTF-8.
 */
#include "shell/ApplicationTitle.h"

#include <cwctype>

#include "common/ApplicationTitle.h"
#include "common/Utf.h"

namespace noruka::web {

namespace {

char32_t LowerCase(char32_t c) { return static_cast<char32_t>(std::towlower(static_cast<std::wint_t>(c))); }

}  // namespace

std::string DeriveApplicationTitle(std::string_view pagePath) {
  // Unqualified, the name would find this one-argument function instead.
  return ToUtf8(noruka::DeriveApplicationTitle(ToUtf16(pagePath), u'/', LowerCase));
}

}  // namespace noruka::web
