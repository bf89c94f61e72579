// The show request of whoever starts the program, and what the main window
// makes of it.

#include <gtest/gtest.h>

#include "common/ShowRequest.h"

namespace noruka {
namespace {

// The values of the start-up information, as Windows numbers them.
static_assert(kShowMaximized == 3);
// The rows below write plain numbers, so these assertions tie the named constants to them: a
// changed constant stops the build.
static_assert(kShowMinimizedWithoutActivation == 7);
static_assert(kShowDefault == 10);

// The request is a plain int, which lets a row carry a value that no constant names, such as -1.
struct StateCase {
  const char* why;
  int request;
  ShowState state;
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.why; }

class ShowStateForTest : public ::testing::TestWithParam<StateCase> {};

// Every other request in the table ends as Normal, including 2, 6 and 8, which also ask for a
// minimized window, and 0, which asks for a hidden one.
TEST_P(ShowStateForTest, OnlyThreeAndSevenChangeTheShow) {
  EXPECT_EQ(ShowStateFor(GetParam().request), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowStateForTest,
    ::testing::Values(StateCase{"maximized", 3, ShowState::Maximized},
                      StateCase{"minimized without activation", 7, ShowState::MinimizedWithoutActivation},
                      StateCase{"the default way", 10, ShowState::Normal},
                      StateCase{"hidden: the window is shown all the same", 0, ShowState::Normal},
                      StateCase{"normal", 1, ShowState::Normal},
                      StateCase{"minimized with activation", 2, ShowState::Normal},
                      StateCase{"minimize", 6, ShowState::Normal},
                      StateCase{"minimized, not active", 8, ShowState::Normal},
                      StateCase{"restore", 9, ShowState::Normal},
                      StateCase{"force minimize", 11, ShowState::Normal},
                      StateCase{"out of range", -1, ShowState::Normal}));

// The flag decides, not the value. With the flag set, 0 comes back as 0 and is not mistaken for
// "nothing given"; with it clear, even a 3 is ignored and the default 10 is returned, which
// ShowStateFor turns into Normal.
TEST(ShowRequestFromTest, IsTheShowValueOnlyWhenTheStartUpInformationCarriesOne) {
  EXPECT_EQ(ShowRequestFrom(true, 3), 3);
  EXPECT_EQ(ShowRequestFrom(true, 7), 7);
  EXPECT_EQ(ShowRequestFrom(true, 0), 0);
  EXPECT_EQ(ShowRequestFrom(false, 3), 10);
  EXPECT_EQ(ShowRequestFrom(false, 0), 10);
}

}  // namespace
}  // namespace noruka
