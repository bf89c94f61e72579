#include "shell/Com.h"

#include "shell/SystemLibrary.h"

namespace noruka::win32 {

const Com& ComOfTheWindowThread() noexcept {
  static const Com com = [] {
    Com c;
    const HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    const auto initialize = FunctionOf<decltype(&CoInitializeEx)>(ole32, "CoInitializeEx");
    c.createInstance = FunctionOf<decltype(&CoCreateInstance)>(ole32, "CoCreateInstance");
    if (initialize == nullptr) return c;
    // S_FALSE (in COM already) and RPC_E_CHANGED_MODE (another apartment)
    // leave the thread in COM too.
    initialize(nullptr, COINIT_APARTMENTTHREADED);
    c.entered = true;
    return c;
  }();
  return com;
}

}  // namespace noruka::win32
