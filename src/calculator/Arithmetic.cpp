#include "calculator/Arithmetic.h"

#include <optional>

#include "numbertext/Exceptions.h"
#include "numbertext/ExtendedFloat.h"

namespace noruka {

double ComputeOperation(OperationCode op, double accumulator, double entry) {
  const ExtendedFloat acc = ExtendedFloat::FromDouble(accumulator);
  const ExtendedFloat value = ExtendedFloat::FromDouble(entry);

  ExtendedFloat result;
  switch (op) {
    case OperationCode::Add:
      result = value + acc;
      break;
    case OperationCode::Subtract:
      result = acc - value;
      break;
    case OperationCode::Multiply:
      result = value * acc;
      break;
    case OperationCode::Divide:
      if (value.IsZero()) {
        if (acc.IsZero()) throw EInvalidOp();
        throw EZeroDivide();
      }
      result = acc / value;
      break;
  }

  // Finite doubles never leave the extended range in one operation, so the
  // only range check is the one of the double.
  const std::optional<double> rounded = result.ToDouble();
  if (!rounded) throw EOverflow();
  return *rounded;
}

}  // namespace noruka
