#pragma once

#include "common/ShowRequest.h"

namespace noruka::win32 {

// The show value of the process's start-up information when it carries one
// (STARTF_USESHOWWINDOW), kShowDefault otherwise (common/ShowRequest.h).
int StartupShowRequest() noexcept;

}  // namespace noruka::win32
