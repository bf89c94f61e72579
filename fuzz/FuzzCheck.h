#pragma once

// How a fuzz target reports a failed check: the check and its details on
// stderr, then abort, which stops libFuzzer and keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace noruka::fuzz {

[[noreturn]] inline void Fail(const char* what, const std::string& details) {
  std::fprintf(stderr, "\n*** check failed: %s\n%s\n", what, details.c_str());
  std::abort();
}

// The text in quotes, every byte outside printable ASCII as \xHH.
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (out.size() > 400) out = out.substr(0, 400) + "...";
  return out + "\"";
}

}  // namespace noruka::fuzz
