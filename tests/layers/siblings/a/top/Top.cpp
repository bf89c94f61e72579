#include "b/low/Low.h"
#include "base/Base.h"
#include "low/Low.h"
