#include "low/Low.h"
#include "b/low/Low.h"
#include "base/Base.h"
