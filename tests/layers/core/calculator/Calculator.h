#pragma once
#include <cmath>
#include "numbertext/Standard.h"
