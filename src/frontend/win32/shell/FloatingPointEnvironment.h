#pragma once

namespace noruka::win32 {

// The environment every computation runs in: round to nearest, ties to even,
// no exception flag raised and no hardware trap enabled. The core detects the
// arithmetic faults from operands and results; a trap would fire inside
// Windows' own code as well (its controls and fonts compute with infinities).
void SetUpFloatingPointEnvironment() noexcept;

}  // namespace noruka::win32
