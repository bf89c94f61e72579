#include "shell/SystemLibrary.h"

#include <cwchar>
#include <string>

namespace noruka::win32 {

namespace {

// Windows 8 and Windows 7's 2011 loader update (KB2533623) add the search
// flags together with these functions: where kernel32 has them, the loader
// takes the flags.
using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD directories);

SetDefaultDllDirectoriesFunction SetDefaultDllDirectoriesOfThisSystem() noexcept {
  return FunctionOf<SetDefaultDllDirectoriesFunction>(GetModuleHandleW(L"kernel32.dll"),
                                                      "SetDefaultDllDirectories");
}

// A name with a folder in it would not stay in the system folder.
bool IsBareFileName(const wchar_t* fileName) noexcept {
  return fileName != nullptr && *fileName != L'\0' && std::wcspbrk(fileName, L"\\/:") == nullptr &&
         std::wcscmp(fileName, L".") != 0 && std::wcscmp(fileName, L"..") != 0;
}

}  // namespace

void NarrowLibrarySearch() noexcept {
  if (const auto setDefault = SetDefaultDllDirectoriesOfThisSystem(); setDefault != nullptr) {
    setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  SetDllDirectoryW(L"");
}

SystemFolderSearch SystemFolderSearchOfThisSystem() noexcept {
  static const SystemFolderSearch search = SetDefaultDllDirectoriesOfThisSystem() != nullptr
                                               ? SystemFolderSearch::Flag
                                               : SystemFolderSearch::LibraryFolder;
  return search;
}

HMODULE LoadSystemLibrary(const wchar_t* fileName) noexcept {
  return LoadSystemLibrary(fileName, SystemFolderSearchOfThisSystem());
}

HMODULE LoadSystemLibrary(const wchar_t* fileName, SystemFolderSearch search) noexcept {
  if (!IsBareFileName(fileName)) return nullptr;
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  try {
    std::wstring path(folder, length);
    if (path.back() != L'\\') path += L'\\';
    path += fileName;
    // Without the flag, the libraries it imports are looked for in its own
    // folder, the system folder, in place of the program's.
    const DWORD imports =
        search == SystemFolderSearch::Flag ? LOAD_LIBRARY_SEARCH_SYSTEM32 : LOAD_WITH_ALTERED_SEARCH_PATH;
    return LoadLibraryExW(path.c_str(), nullptr, imports);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace noruka::win32
