#pragma once

#include "calculator/OperationCode.h"

namespace noruka {

// accumulator <op> entry, as the keys compute it: the exact result rounded to
// a 64-bit significand, then once more to a double.
//   Add: entry + accumulator      Subtract: accumulator − entry
//   Multiply: entry × accumulator Divide: accumulator ÷ entry
// Throws EOverflow when the result rounds beyond the largest finite double,
// EZeroDivide for a non-zero accumulator divided by a zero of either sign, and
// EInvalidOp for zero divided by zero. Underflow and inexact results are silent.
// Both operands must be finite.
double ComputeOperation(OperationCode op, double accumulator, double entry);

}  // namespace noruka
