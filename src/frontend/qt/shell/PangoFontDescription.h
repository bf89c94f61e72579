#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace noruka::qt {

// A font as a Pango font description names it, the form GTK desktops publish
// their fonts in ("Cantarell 11", "Noto Sans CJK JP, Sans Bold Italic 10.5",
// "Inter Semi-Bold 10px"). The enumerations count as Pango's do.
struct PangoFontDescription {
  enum class Style { kNormal, kOblique, kItalic };
  enum class Variant {
    kNormal,
    kSmallCaps,
    kAllSmallCaps,
    kPetiteCaps,
    kAllPetiteCaps,
    kUnicase,
    kTitleCaps
  };
  enum class Stretch {
    kUltraCondensed,
    kExtraCondensed,
    kCondensed,
    kSemiCondensed,
    kNormal,
    kSemiExpanded,
    kExpanded,
    kExtraExpanded,
    kUltraExpanded
  };

  // In their order, blanks around each removed, none empty.
  std::vector<std::string> families{};
  // 100 thin, 400 normal, 700 bold, 1000 ultra-heavy; any non-negative
  // number that "weight=N" gives.
  int weight = 400;
  Style style = Style::kNormal;
  Variant variant = Variant::kNormal;
  Stretch stretch = Stretch::kNormal;
  // In points, or in pixels where sizeInPixels; from 0 to 1,000,000.
  std::optional<double> size;
  bool sizeInPixels = false;

  friend bool operator==(const PangoFontDescription&, const PangoFontDescription&) = default;
};

// Reads a description as Pango does: FAMILY-LIST [STYLE-WORDS] [SIZE]
// [@VARIATIONS], read from the end. The last word is the size where it is a
// number (a trailing "px": pixels); before it, words of style (Normal, Roman,
// Oblique, Italic), variant (Small-Caps, ...), weight (Thin ... Ultra-Black,
// or "weight=N"), stretch (Ultra-Condensed ... Ultra-Expanded) and gravity
// (South, ...), any case, the hyphens optional, the leftmost winning where
// two set the same field; the rest is the family list, separated by commas.
// A bare number before the size is part of a family name, as for Pango
// ("Inter 600 10" names the family "Inter 600"). Gravity and font variations
// are read past: the program draws no vertical text and sets no axes.
// Any text gives a description; one that names no family has none.
PangoFontDescription ParsePangoFontDescription(std::string_view text);

}  // namespace noruka::qt
