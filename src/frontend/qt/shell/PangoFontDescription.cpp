#include "shell/PangoFontDescription.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <system_error>

namespace noruka::qt {
namespace {

using Description = PangoFontDescription;

// Pango's blanks: ASCII white space without the vertical tab.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimEnd(text);
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  return text;
}

// The last word of `text`: the characters after its last blank, or after its
// last comma too where `commaEndsWord`.
std::string_view LastWord(std::string_view text, bool commaEndsWord) {
  std::size_t start = text.size();
  while (start > 0 && !IsBlank(text[start - 1]) && !(commaEndsWord && text[start - 1] == ','))
    --start;
  return text.substr(start);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "Semi-Bold" matches "semi-bold", "SemiBold" and "Semibold": case is
// ignored and the name's hyphens may be left out, but a hyphen the name does
// not have is no match ("Se-mi-bold").
bool Matches(std::string_view name, std::string_view word) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < name.size() && j < word.size()) {
    if (Lower(name[i]) == Lower(word[j])) {
      ++i;
      ++j;
    } else if (name[i] == '-') {
      ++i;
    } else {
      return false;
    }
  }
  return i == name.size() && j == word.size();
}

// A non-negative decimal number that fits an int, '+' allowed.
std::optional<int> Integer(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty() || word.front() < '0' || word.front() > '9') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

struct Name {
  const char* name;
  int value;
};

// The values Pango gives each name; "Normal" stands for every field at once.
constexpr Name kWeights[] = {
    {"Thin", 100},         {"Ultra-Light", 200},  {"Extra-Light", 200},  {"Light", 300},
    {"Semi-Light", 350},   {"Demi-Light", 350},   {"Book", 380},         {"Regular", 400},
    {"Medium", 500},       {"Semi-Bold", 600},    {"Demi-Bold", 600},    {"Bold", 700},
    {"Ultra-Bold", 800},   {"Extra-Bold", 800},   {"Heavy", 900},        {"Black", 900},
    {"Ultra-Heavy", 1000}, {"Extra-Heavy", 1000}, {"Ultra-Black", 1000}, {"Extra-Black", 1000},
};
constexpr Name kStyles[] = {{"Roman", 0}, {"Oblique", 1}, {"Italic", 2}};
constexpr Name kStretches[] = {
    {"Ultra-Condensed", 0}, {"Extra-Condensed", 1}, {"Condensed", 2},      {"Semi-Condensed", 3},
    {"Semi-Expanded", 5},   {"Expanded", 6},        {"Extra-Expanded", 7}, {"Ultra-Expanded", 8},
};
constexpr Name kVariants[] = {
    {"Small-Caps", 1},      {"All-Small-Caps", 2}, {"Petite-Caps", 3},
    {"All-Petite-Caps", 4}, {"Unicase", 5},        {"Title-Caps", 6},
};
constexpr Name kGravities[] = {
    {"Not-Rotated", 0},  {"South", 0}, {"Upside-Down", 2},   {"North", 2},
    {"Rotated-Left", 1}, {"East", 1},  {"Rotated-Right", 3}, {"West", 3},
};

enum class Field { kWeight, kStyle, kStretch, kVariant, kGravity };

struct FieldNames {
  Field field;
  const char* prefix;  // "weight=" and the like, before a name or a number
  const Name* begin;
  const Name* end;
};

template <std::size_t N>
constexpr FieldNames Names(Field field, const char* prefix, const Name (&names)[N]) {
  return {field, prefix, names, names + N};
}

constexpr FieldNames kFields[] = {
    Names(Field::kWeight, "weight=", kWeights),     Names(Field::kStyle, "style=", kStyles),
    Names(Field::kStretch, "stretch=", kStretches), Names(Field::kVariant, "variant=", kVariants),
    Names(Field::kGravity, "gravity=", kGravities),
};

// The value of a field that `word` names: a name of the field, or after the
// field's prefix a name or a number.
std::optional<int> FieldValue(const FieldNames& field, std::string_view word) {
  const std::string_view prefix = field.prefix;
  const bool prefixed = word.size() > prefix.size() && word.substr(0, prefix.size()) == prefix;
  if (prefixed) word.remove_prefix(prefix.size());
  for (const Name* name = field.begin; name != field.end; ++name) {
    if (Matches(name->name, word)) return name->value;
  }
  return prefixed ? Integer(word) : std::nullopt;
}

template <typename Enumeration>
void SetIfWithin(Enumeration& to, int value, Enumeration last) {
  if (value <= static_cast<int>(last)) to = static_cast<Enumeration>(value);
}

// Sets the field that `word` names; false where it is no style word.
bool ApplyStyleWord(std::string_view word, Description& description) {
  if (Matches("Normal", word)) return true;
  for (const FieldNames& field : kFields) {
    const std::optional<int> value = FieldValue(field, word);
    if (!value) continue;
    switch (field.field) {
      case Field::kWeight:
        description.weight = *value;
        break;
      case Field::kStyle:
        SetIfWithin(description.style, *value, Description::Style::kItalic);
        break;
      case Field::kStretch:
        SetIfWithin(description.stretch, *value, Description::Stretch::kUltraExpanded);
        break;
      case Field::kVariant:
        SetIfWithin(description.variant, *value, Description::Variant::kTitleCaps);
        break;
      case Field::kGravity:
        break;  // recognised, and not kept
    }
    return true;
  }
  return false;
}

// A size as C's strtod reads it in the "C" locale (decimal or hexadecimal,
// with an exponent, '+' or '-'), from 0 to 1,000,000.
std::optional<double> Size(std::string_view word) {
  bool negative = false;
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
    negative = word.front() == '-';
    word.remove_prefix(1);
  }
  auto format = std::chars_format::general;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    format = std::chars_format::hex;
    word.remove_prefix(2);
  }
  // from_chars takes a sign of its own, which would make a second one.
  if (word.empty() || word.front() == '-' || word.front() == '+') return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, format);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (negative) value = -value;
  // Not a number and the infinities fail here too.
  if (!(value >= 0 && value <= 1'000'000)) return std::nullopt;
  return value;
}

}  // namespace

PangoFontDescription ParsePangoFontDescription(std::string_view text) {
  Description description;
  std::string_view rest = TrimEnd(text);

  // Step 1: font variations, a last word that begins with '@'.
  if (const std::string_view word = LastWord(rest, false); !word.empty() && word.front() == '@') {
    rest = TrimEnd(rest.substr(0, rest.size() - word.size()));
  }

  // Step 2: the size.
  if (std::string_view word = LastWord(rest, true); !word.empty()) {
    const std::size_t wordSize = word.size();
    const bool pixels = word.size() > 2 && word.substr(word.size() - 2) == "px";
    if (pixels) word.remove_suffix(2);
    if (const std::optional<double> size = Size(word)) {
      description.size = size;
      description.sizeInPixels = pixels;
      rest = rest.substr(0, rest.size() - wordSize);
    }
  }

  // Step 3: style words, from the last back; the first that is none ends
  // them, and so does a comma, which belongs to the family list.
  for (;;) {
    const std::string_view trimmed = TrimEnd(rest);
    const std::string_view word = LastWord(trimmed, true);
    if (word.empty() || !ApplyStyleWord(word, description)) break;
    rest = trimmed.substr(0, trimmed.size() - word.size());
  }

  // Step 4: the family list, a trailing comma allowed.
  std::string_view families = TrimEnd(rest);
  if (!families.empty() && families.back() == ',') families.remove_suffix(1);
  families = Trim(families);
  while (!families.empty()) {
    const std::size_t comma = families.find(',');
    const std::string_view family = Trim(families.substr(0, comma));
    if (!family.empty()) description.families.emplace_back(family);
    families = comma == std::string_view::npos ? std::string_view() : families.substr(comma + 1);
  }
  return description;
}

}  // namespace noruka::qt
