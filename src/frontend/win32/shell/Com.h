#pragma once

#include <objbase.h>

namespace noruka::win32 {

// COM for the window's thread, which answers a screen reader's questions and
// annotates the displays: ole32 from the system folder (SystemLibrary.h), not
// imported, so that a start without a screen reader loads none of it, and
// the thread entered into a single-threaded apartment once, on first use. A
// thread that is in COM already (another apartment) serves as well. Null
// functions and `entered` false where ole32 does not load.
struct Com {
  decltype(&CoCreateInstance) createInstance = nullptr;
  bool entered = false;
};

// Loads ole32 and enters COM on the calling thread the first time; the
// program calls it on the window's thread alone, which it never leaves.
const Com& ComOfTheWindowThread() noexcept;

}  // namespace noruka::win32
