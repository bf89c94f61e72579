#pragma once

#include <windows.h>

#include <string_view>

namespace noruka::win32 {

// Throws an Exception for a call of the system that failed: `what` says what
// could not be done, followed by the system's own text for the error `code`
// (read as data, never as a format), or its number where it has none.
[[noreturn]] void ThrowSystemError(std::string_view what, DWORD code);

// The same for the calling thread's last error.
[[noreturn]] inline void ThrowLastError(std::string_view what) { ThrowSystemError(what, GetLastError()); }

}  // namespace noruka::win32
