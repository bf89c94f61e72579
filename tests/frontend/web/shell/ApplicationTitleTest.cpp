// The title as the page's shell derives it: the shared rule (tested with its
// table in tests/frontend/common) fed with the page's path in UTF-8, which it
// reads as UTF-16 and gives back as UTF-8 through the shared codec (its table
// is in tests/frontend/common too), lower-cased by the C library.

#include "shell/ApplicationTitle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

struct TitleCase {
  std::string_view why;
  std::string_view path;
  std::string_view title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.why; }

class DeriveTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(DeriveTitle, FromThePagesFileName) {
  EXPECT_EQ(noruka::web::DeriveApplicationTitle(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DeriveTitle,
    testing::Values(TitleCase{"upper-case name and extensions", "/calc/SAMPLE.Tool.HTML", "Sample"},
                    TitleCase{"Latin-1 capitals lower-cased", "/ÄÖÜ.html", "Äöü"},
                    TitleCase{"full-width capitals lower-cased", "/ＣＡＬＣ.html", "Ｃａｌｃ"},
                    TitleCase{"Japanese as it is", "/電卓.html", "電卓"},
                    // A surrogate pair in UTF-16, whole again in UTF-8.
                    TitleCase{"a character outside the basic plane", "/\U0001D400BC.html", "\U0001D400bc"},
                    TitleCase{"a backslash is no separator in a URL", "/A\\B.html", "A\\b"},
                    // Never a cut or a crash: the replacement character, one
                    // for each maximal subpart as the browser's own decoder
                    // gives it.
                    TitleCase{"a byte that starts no sequence", "/A\xFF.html", "A\xEF\xBF\xBD"},
                    TitleCase{"a sequence cut short", "/AB\xE3\x81.html", "Ab\xEF\xBF\xBD"},
                    TitleCase{"continuations after a byte that starts none", "/A\xFF\x80\x80.html",
                              "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TitleCase{"an overlong NUL", "/A\xE0\x80\x80.html",
                              "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}));

}  // namespace
