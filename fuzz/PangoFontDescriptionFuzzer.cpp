// The Pango font-description reader on arbitrary text, as a desktop's
// settings manager may publish it. Checked for every input, beyond what the
// sanitizers see:
//   - the families are none empty, none with a comma or blanks at either end;
//   - a size lies from 0 to 1,000,000, and the enumerations within their
//     ranges;
//   - the description written out again, with every field named, reads back
//     the same.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "shell/PangoFontDescription.h"

namespace fuzz = noruka::fuzz;
using noruka::qt::PangoFontDescription;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string Number(double value) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return error == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

// The families, each ending in a comma so that no family word reads as a
// style word or a size, then every field by its number, then the size.
std::string Written(const PangoFontDescription& d) {
  std::string text;
  for (const std::string& family : d.families)
    text += family + ",";
  text += " weight=" + std::to_string(d.weight);
  text += " style=" + std::to_string(static_cast<int>(d.style));
  text += " stretch=" + std::to_string(static_cast<int>(d.stretch));
  text += " variant=" + std::to_string(static_cast<int>(d.variant));
  if (d.size) text += " " + Number(*d.size) + (d.sizeInPixels ? "px" : "");
  return text;
}

std::string Describe(std::string_view input, const PangoFontDescription& d) {
  return "input " + fuzz::Quoted(input) + "\nread as " + fuzz::Quoted(Written(d));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const PangoFontDescription d = noruka::qt::ParsePangoFontDescription(text);

  for (const std::string& family : d.families) {
    if (family.empty() || family.find(',') != std::string::npos || IsBlank(family.front()) ||
        IsBlank(family.back()))
      fuzz::Fail("a family is empty, holds a comma or blanks at an end", Describe(text, d));
  }
  if (d.size && !(*d.size >= 0 && *d.size <= 1'000'000)) fuzz::Fail("a size out of range", Describe(text, d));
  if (d.sizeInPixels && !d.size) fuzz::Fail("pixels without a size", Describe(text, d));
  if (d.weight < 0) fuzz::Fail("a negative weight", Describe(text, d));
  if (static_cast<int>(d.style) > 2 || static_cast<int>(d.stretch) > 8 || static_cast<int>(d.variant) > 6)
    fuzz::Fail("an enumeration out of range", Describe(text, d));

  const std::string written = Written(d);
  if (!(noruka::qt::ParsePangoFontDescription(written) == d))
    fuzz::Fail("the description written out reads back otherwise", Describe(text, d));
  return 0;
}
