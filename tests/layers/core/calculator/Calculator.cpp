#include "Calculator.h"
#include <optional>
#include "calculator/Calculator.h"
