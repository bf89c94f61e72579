#pragma once

namespace noruka {

// The four operations. The calculator state keeps the pending one as a double
// holding exactly one of these codes.
enum class OperationCode { Add = 1, Subtract = 2, Multiply = 3, Divide = 4 };

constexpr double CodeValue(OperationCode op) noexcept { return static_cast<double>(op); }

}  // namespace noruka
