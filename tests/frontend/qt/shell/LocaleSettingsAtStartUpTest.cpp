// Run with LC_ALL=de_DE.UTF-8 in the environment: the start-up reads the
// separator before any application object exists, as the program does.

#include <gtest/gtest.h>

#include "numbertext/NumberFormatSettings.h"
#include "shell/LocaleSettings.h"

namespace noruka::qt {
namespace {

TEST(LocaleSettingsAtStartUpTest, ReadsTheCommaOfAGermanEnvironment) {
  CurrentNumberFormatSettings().DecimalMark = '.';
  ReadNumberFormatSettings();
  EXPECT_EQ(CurrentNumberFormatSettings().DecimalMark, ',');
}

}  // namespace
}  // namespace noruka::qt
