#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Owners of the system's objects that a window is made of, so that an error
// on the way through a constructor destroys what was made before it, in the
// reverse order of its making.
namespace noruka::win32 {

struct WindowDestroyer {
  void operator()(HWND window) const noexcept {
    // Its procedure must not reach an object that is being destroyed.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;

// A menu that no window holds yet: once a window has it, the window destroys
// it, so its owner lets go of it then.
struct MenuDestroyer {
  void operator()(HMENU menu) const noexcept {
    if (IsMenu(menu)) DestroyMenu(menu);
  }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

}  // namespace noruka::win32
