#pragma once

namespace noruka {

// The environment every computation runs in: round to nearest, ties to even,
// no exception flag raised. Arithmetic faults are detected by the core from
// operands and results, so no hardware trap is ever enabled: the toolkit's
// own code (Qt's, the system's window procedures) must be able to compute
// with infinities and NaNs without dying. The first thing start-up does.
void SetUpFloatingPointEnvironment() noexcept;

}  // namespace noruka
