#pragma once

#include "calculator/OperationCode.h"

namespace noruka {

// What the calculator remembers between key presses.
// Invariants: all three values are finite; PendingOperation is exactly 1.0,
// 2.0, 3.0 or 4.0; after an operator key completes, Accumulator equals
// ParseNumber of the entry text it has just shown.
struct CalculatorState {
  double PendingOperation = CodeValue(OperationCode::Add);
  double MemoryValue = 0.0;  // changes only through the store key
  double Accumulator = 0.0;  // the running value
};

}  // namespace noruka
