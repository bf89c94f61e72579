#pragma once

namespace noruka {

// The environment every computation runs in: round to nearest, ties to even,
// no exception flag raised. Arithmetic faults are detected by the core from
// operands and results, so no hardware trap is ever enabled: Qt's own code
// must be able to compute with infinities and NaNs without dying.
void SetUpFloatingPointEnvironment() noexcept;

}  // namespace noruka
