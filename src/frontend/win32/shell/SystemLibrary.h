#pragma once

#include <windows.h>

namespace noruka::win32 {

// Windows looks for a DLL that is not one of its known DLLs in the program's
// own folder first, and noruka.exe is started from wherever it was
// downloaded, beside whatever else landed there: a DLL of a system library's
// name in that folder would run inside the program. So the program imports
// only known DLLs (and comctl32, which its manifest takes from the
// side-by-side store) and loads every other system library here, from the
// system folder alone.

// Narrows the process's own search to the system folder before anything
// loads a DLL, so that the DLLs which system libraries load on the program's
// behalf (input methods, accessibility, visual styles) follow the same rule,
// and takes the current folder out of the search where the system cannot
// narrow it (Windows 7 without its 2011 loader update).
void NarrowLibrarySearch() noexcept;

// How the libraries a system library imports are found: by the loader's
// system-folder flag, or, where the system refuses that flag (Windows 7
// without its 2011 loader update), in the folder of the library itself.
enum class SystemFolderSearch { Flag, LibraryFolder };

// The flag where this system has it.
SystemFolderSearch SystemFolderSearchOfThisSystem() noexcept;

// Loads the system library `fileName` ("uxtheme.dll": a bare file name, never
// a path) from the system folder, by its full path there, and the libraries
// it imports from the system folder too; null where it is not there or does
// not load. By its full path even where the flag would find it by name: a
// library asked for by its bare name is any one of that name already in the
// process, wherever another library loaded it from.
HMODULE LoadSystemLibrary(const wchar_t* fileName) noexcept;
HMODULE LoadSystemLibrary(const wchar_t* fileName, SystemFolderSearch search) noexcept;

// GetProcAddress's untyped result as the function it is, through the generic
// function type, which any function pointer may be cast to and from; null
// for a null module or a function the module lacks.
template <typename Function>
Function FunctionOf(HMODULE module, const char* name) noexcept {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace noruka::win32
