/*
 * Runs font description strings through ParsePangoFontDescription and compares what comes back
 * with hand-built expectations. Each table row pairs a text with a Description put together by
 * Named and, where a style word counts, by the wrappers around it. The one parameterised test then
 * checks field by field, so a wrong weight does not hide a wrong size. The three tables share that
 * test and differ in what they cover: strings as desktops write them, the vocabulary of style
 * words, and the rules for splitting, spelling and numbers. A new rule of the parser needs only a
 * new row.
 */
#include "shell/PangoFontDescription.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace noruka::qt {
namespace {

using Description = PangoFontDescription;
using Style = Description::Style;
using Variant = Description::Variant;
using Stretch = Description::Stretch;

// Rows fill this by position, so the order of the members is part of every table below.
struct Case {
  // An empty note carries on the one above it: the Semi-Condensed row still belongs to "every
  // width".
  const char* why;
  const char* text;
  Description expected;
};

// The text, quoted, a byte outside printable ASCII as \xHH: the row's name.
void PrintTo(const Case& c, std::ostream* os) {
  *os << '"';
  for (const char ch : std::string_view(c.text)) {
    // Where char is signed, a byte such as 0xE9 is negative, and shifting it would index kHex
    // below its start. As unsigned char both halves stay within 0 to 15.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F) {
      *os << ch;
    } else {
      // The high half comes first: the tab in one of the Spelling rows, 0x09, prints as \x09.
      static constexpr char kHex[] = "0123456789ABCDEF";
      *os << "\\x" << kHex[byte >> 4] << kHex[byte & 0xF];
    }
  }
  *os << '"';
}

// A description with the fields a row names; the rest as Pango's defaults.
Description Named(std::vector<std::string> families, std::optional<double> size, bool pixels = false) {
  // Weight, style, variant and stretch keep their defaults here. That is why the rows for Regular,
  // Roman and Normal need no wrapper: those words must lead back to the same defaults.
  Description d;
  d.families = std::move(families);
  // No size and a size of zero are different results: "Cantarell" expects nullopt, "Sans 0"
  // expects 0.
  d.size = size;
  d.sizeInPixels = pixels;
  return d;
}
// This and the three helpers after it take a description by value, change one field and return it,
// so they nest around Named. Each sets a field of its own, so the order of nesting does not
// matter.
Description Weighted(Description d, int weight) {
  d.weight = weight;
  return d;
}
Description Styled(Description d, Style style) {
  d.style = style;
  return d;
}
Description Stretched(Description d, Stretch stretch) {
  d.stretch = stretch;
  return d;
}
Description Varied(Description d, Variant variant) {
  d.variant = variant;
  return d;
}

// Every expectation is what Pango 1.50 (pango_font_description_from_string)
// gives for the same text, but for empty families, which Pango keeps in its
// list and fontconfig skips.
class PangoFontDescriptionTest : public ::testing::TestWithParam<Case> {};

TEST_P(PangoFontDescriptionTest, ReadsAsPangoDoes) {
  const Case& c = GetParam();
  const Description got = ParsePangoFontDescription(c.text);
  EXPECT_EQ(got.families, c.expected.families);
  EXPECT_EQ(got.weight, c.expected.weight);
  EXPECT_EQ(got.style, c.expected.style);
  EXPECT_EQ(got.variant, c.expected.variant);
  EXPECT_EQ(got.stretch, c.expected.stretch);
  // Compared exactly, without a tolerance. Fractions such as 10.25, 10.5 and 0.5 have an exact
  // binary form, so this holds; nullopt equals only nullopt, so a missing size never passes for 0.
  EXPECT_EQ(got.size, c.expected.size);
  EXPECT_EQ(got.sizeInPixels, c.expected.sizeInPixels);
}

// These texts combine the rules as users meet them. In "Ubuntu Medium 11" the last word is the
// size, Medium before it the weight 500, and what is left the family. In "Noto Sans CJK JP, Sans
// 10" the comma separates two families, and the size belongs to the whole description. The px
// written onto the number in "10px" sets sizeInPixels and leaves the number at 10.
INSTANTIATE_TEST_SUITE_P(
    RealDesktops, PangoFontDescriptionTest,
    ::testing::Values(Case{"GNOME up to 47", "Cantarell 11", Named({"Cantarell"}, 11)},
                      Case{"Ubuntu", "Ubuntu 11", Named({"Ubuntu"}, 11)},
                      Case{"Xfce's default", "Sans 10", Named({"Sans"}, 10)},
                      Case{"GNOME 48", "Adwaita Sans 11", Named({"Adwaita Sans"}, 11)},
                      Case{"a trailing comma, as KDE writes it", "Noto Sans,  10", Named({"Noto Sans"}, 10)},
                      Case{"MATE", "Ubuntu Medium 11", Weighted(Named({"Ubuntu"}, 11), 500)},
                      Case{"weight and slant", "DejaVu Sans Bold Italic 9",
                           Styled(Weighted(Named({"DejaVu Sans"}, 9), 700), Style::kItalic)},
                      Case{"pixels", "Inter Semi-Bold 10px", Weighted(Named({"Inter"}, 10, true), 600)},
                      Case{"two families", "Noto Sans CJK JP, Sans 10",
                           Named({"Noto Sans CJK JP", "Sans"}, 10)},
                      Case{"a half point", "Noto Sans 10.5", Named({"Noto Sans"}, 10.5)},
                      Case{"a family of several words with a width", "Ubuntu Condensed 11",
                           Stretched(Named({"Ubuntu"}, 11), Stretch::kCondensed)},
                      Case{"a variant", "Linux Biolinum O Small-Caps 12",
                           Varied(Named({"Linux Biolinum O"}, 12), Variant::kSmallCaps)},
                      Case{"no size", "Cantarell", Named({"Cantarell"}, std::nullopt)}));

// Mostly one row for each word, so that a wrong entry in the parser's vocabulary shows by itself;
// Medium and the bare word Condensed have their rows in the table above. Numbers count as a weight
// only behind the field's name: "weight=450" sets 450, while the 600 of "Inter 600 10" stays in
// the family. Text that is read past must leave the rest alone: with "@wght=650,wdth=80" at the
// end, 10 is still the size and the weight is Bold's 700, not 650.
INSTANTIATE_TEST_SUITE_P(
    Words, PangoFontDescriptionTest,
    ::testing::Values(
        Case{"every width", "Sans Ultra-Condensed 8",
             Stretched(Named({"Sans"}, 8), Stretch::kUltraCondensed)},
        Case{"", "Sans Extra-Condensed 8", Stretched(Named({"Sans"}, 8), Stretch::kExtraCondensed)},
        Case{"", "Sans Semi-Condensed 8", Stretched(Named({"Sans"}, 8), Stretch::kSemiCondensed)},
        Case{"", "Sans Semi-Expanded 8", Stretched(Named({"Sans"}, 8), Stretch::kSemiExpanded)},
        Case{"", "Sans Expanded 8", Stretched(Named({"Sans"}, 8), Stretch::kExpanded)},
        Case{"", "Sans Extra-Expanded 8", Stretched(Named({"Sans"}, 8), Stretch::kExtraExpanded)},
        Case{"", "Sans Ultra-Expanded 8", Stretched(Named({"Sans"}, 8), Stretch::kUltraExpanded)},
        Case{"every variant", "Sans All-Small-Caps 8", Varied(Named({"Sans"}, 8), Variant::kAllSmallCaps)},
        Case{"", "Sans Petite-Caps 8", Varied(Named({"Sans"}, 8), Variant::kPetiteCaps)},
        Case{"", "Sans All-Petite-Caps 8", Varied(Named({"Sans"}, 8), Variant::kAllPetiteCaps)},
        Case{"", "Sans Unicase 8", Varied(Named({"Sans"}, 8), Variant::kUnicase)},
        Case{"", "Sans Title-Caps 8", Varied(Named({"Sans"}, 8), Variant::kTitleCaps)},
        Case{"slants", "Sans Oblique 8", Styled(Named({"Sans"}, 8), Style::kOblique)},
        Case{"", "Sans Roman 8", Named({"Sans"}, 8)}, Case{"", "Sans Normal 8", Named({"Sans"}, 8)},
        Case{"weights by name", "Sans Thin 8", Weighted(Named({"Sans"}, 8), 100)},
        Case{"", "Sans Ultra-Light 8", Weighted(Named({"Sans"}, 8), 200)},
        Case{"", "Sans Light 8", Weighted(Named({"Sans"}, 8), 300)},
        Case{"", "Sans Semi-Light 8", Weighted(Named({"Sans"}, 8), 350)},
        Case{"", "Sans Book 8", Weighted(Named({"Sans"}, 8), 380)},
        Case{"", "Sans Regular 8", Named({"Sans"}, 8)},
        Case{"", "Sans Demi-Bold 8", Weighted(Named({"Sans"}, 8), 600)},
        Case{"", "Sans Extra-Bold 8", Weighted(Named({"Sans"}, 8), 800)},
        Case{"", "Sans Heavy 8", Weighted(Named({"Sans"}, 8), 900)},
        Case{"", "Sans Ultra-Heavy 8", Weighted(Named({"Sans"}, 8), 1000)},
        Case{"", "Sans Extra-Black 8", Weighted(Named({"Sans"}, 8), 1000)},
        Case{"a weight by number, as Pango writes one without a name", "Inter weight=450 10",
             Weighted(Named({"Inter"}, 10), 450)},
        Case{"a field named with its value", "Sans stretch=Condensed style=2 8",
             Styled(Stretched(Named({"Sans"}, 8), Stretch::kCondensed), Style::kItalic)},
        Case{"a bare number is part of the family", "Inter 600 10", Named({"Inter 600"}, 10)},
        Case{"a gravity is read past", "Sans Rotated-Left 8", Named({"Sans"}, 8)},
        Case{"variations are read past", "Sans Bold 10 @wght=650,wdth=80",
             Weighted(Named({"Sans"}, 10), 700)},
        Case{"every field of Pango's own writing", "Inter Heavy Oblique Ultra-Condensed Small-Caps 10.25px",
             Varied(Stretched(Styled(Weighted(Named({"Inter"}, 10.25, true), 900), Style::kOblique),
                              Stretch::kUltraCondensed),
                    Variant::kSmallCaps)}));

// The results follow from reading backwards from the end. In "Sans 10 Bold" the last word is no
// number, so there is no size; Bold gives 700, and 10, no style word, ends the search and stays in
// the family. In "Sans Bold Light 8" Light is met first and Bold after it, so 700 replaces 300. In
// "Sans Bold, Italic 10" the comma stops the search before Bold. Numbers may be hexadecimal or
// have an exponent (0x10 is 16, 1.5e1 is 15), but must lie between 0 and 1000000, both included;
// otherwise the word joins the family.
INSTANTIATE_TEST_SUITE_P(
    Spelling, PangoFontDescriptionTest,
    ::testing::Values(
        Case{"any case", "Sans BOLD 10", Weighted(Named({"Sans"}, 10), 700)},
        Case{"the hyphen left out", "Sans SemiBold 8", Weighted(Named({"Sans"}, 8), 600)},
        Case{"", "Sans Ultraheavy 8", Weighted(Named({"Sans"}, 8), 1000)},
        Case{"a hyphen of its own is no word", "Sans Se-mi-bold 8", Named({"Sans Se-mi-bold"}, 8)},
        Case{"two words are no word", "Sans Semi Bold 8", Weighted(Named({"Sans Semi"}, 8), 700)},
        Case{"the leftmost of one field wins", "Sans Bold Light 8", Weighted(Named({"Sans"}, 8), 700)},
        Case{"", "Sans Roman Italic 8", Named({"Sans"}, 8)},
        Case{"style words end at a comma", "Sans Bold, Italic 10",
             Styled(Named({"Sans Bold"}, 10), Style::kItalic)},
        Case{"", "Sans, Bold 10", Weighted(Named({"Sans"}, 10), 700)},
        Case{"style words stand before the size", "Sans 10 Bold",
             Weighted(Named({"Sans 10"}, std::nullopt), 700)},
        Case{"only the last word is a size", "Sans 8 8", Named({"Sans 8"}, 8)},
        Case{"a comma ends the size's word", "Sans 1,5", Named({"Sans 1"}, 5)},
        Case{"blanks anywhere", "  Sans   Light\t 8 ", Weighted(Named({"Sans"}, 8), 300)},
        Case{"empty families dropped, where Pango keeps them", ",Sans,, Serif 10",
             Named({"Sans", "Serif"}, 10)},
        Case{"a size from C's reading of numbers", "Sans 1.5e1px", Named({"Sans"}, 15, true)},
        Case{"", "Sans 0x10", Named({"Sans"}, 16)}, Case{"", "Sans +.5", Named({"Sans"}, 0.5)},
        Case{"", "Sans 8.", Named({"Sans"}, 8)}, Case{"zero is a size", "Sans 0", Named({"Sans"}, 0)},
        Case{"the largest size", "Sans 1000000", Named({"Sans"}, 1000000)},
        Case{"beyond it, part of the family", "Sans 1000001", Named({"Sans 1000001"}, std::nullopt)},
        Case{"a negative size is none", "Sans -3", Named({"Sans -3"}, std::nullopt)},
        Case{"not a number", "Sans nan", Named({"Sans nan"}, std::nullopt)},
        Case{"", "Sans inf", Named({"Sans inf"}, std::nullopt)},
        Case{"the unit apart", "Sans 13 px", Named({"Sans 13 px"}, std::nullopt)},
        Case{"the unit in capitals", "Sans 10PX", Named({"Sans 10PX"}, std::nullopt)},
        Case{"no family", "Bold 11", Weighted(Named({}, 11), 700)}, Case{"", "11", Named({}, 11)},
        Case{"", " , 10", Named({}, 10)}, Case{"", "", Named({}, std::nullopt)}));

}  // namespace
}  // namespace noruka::qt
