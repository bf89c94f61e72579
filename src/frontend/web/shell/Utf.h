#pragma once

#include <string>
#include <string_view>

// UTF-8, as the page hands texts over and the core holds them, and UTF-16, as
// the title rule takes them. A byte that starts no valid sequence becomes
// U+FFFD; an unpaired surrogate is written as its three bytes.
namespace noruka::web {

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

}  // namespace noruka::web
