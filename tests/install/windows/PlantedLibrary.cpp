// A library planted beside a program by check-planted-dlls.sh, under the
// name of a system library. It tells on itself: DllMain appends the name of
// the process's program to NAME.dll.loaded beside it, and each of its
// functions appends "FUNCTION CALLER" to NAME.dll.called, CALLER being the
// file name of the module the call came from. The functions themselves are
// generated for each name (what the program asks of that library and what
// the system's library of that name exports, as Wine's own libraries load
// the planted one too), all alike: they note the call and return 0, which
// for Wine's libraries is a library without a visual style or a screen
// reader, and so on.
#include <windows.h>

namespace {

HMODULE ModuleAt(const void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<const wchar_t*>(address), &module);
  return module;
}

// The file name of a module, in UTF-8; "?" for an address in none.
void FileNameOf(HMODULE module, char* out, int size) {
  lstrcpynA(out, "?", size);
  wchar_t path[MAX_PATH];
  const DWORD length = module != nullptr ? GetModuleFileNameW(module, path, MAX_PATH) : 0;
  if (length == 0 || length >= MAX_PATH) return;
  const wchar_t* name = path;
  for (const wchar_t* p = path; *p != L'\0'; ++p)
    if (*p == L'\\') name = p + 1;
  WideCharToMultiByte(CP_UTF8, 0, name, -1, out, size, nullptr, nullptr);
}

void Append(HMODULE self, const wchar_t* suffix, const char* line) {
  wchar_t path[MAX_PATH + 16];
  const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  lstrcatW(path, suffix);
  const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(lstrlenA(line)), &written, nullptr);
  CloseHandle(file);
}

void Anchor() {}

// Each function and calling module once: Wine's own libraries call some
// functions at every message.
bool SeenBefore(const char* function, HMODULE caller) {
  struct Call {
    const char* function;
    HMODULE caller;
  };
  static Call seen[512];
  static LONG count = 0;
  const LONG known = count < 512 ? count : 512;
  for (LONG i = 0; i < known; ++i)
    if (seen[i].function == function && seen[i].caller == caller) return true;
  if (const LONG slot = InterlockedIncrement(&count) - 1; slot < 512) seen[slot] = {function, caller};
  return false;
}

}  // namespace

extern "C" void PlantedLibraryCalled(const char* function, const void* caller) {
  const HMODULE from = ModuleAt(caller);
  if (SeenBefore(function, from)) return;
  char who[MAX_PATH * 3];
  FileNameOf(from, who, sizeof who);
  char line[MAX_PATH * 3 + 128];
  wsprintfA(line, "%s %s\r\n", function, who);
  Append(ModuleAt(reinterpret_cast<const void*>(&Anchor)), L".called", line);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    char program[MAX_PATH * 3];
    FileNameOf(GetModuleHandleW(nullptr), program, sizeof program);
    char line[MAX_PATH * 3 + 8];
    wsprintfA(line, "%s\r\n", program);
    Append(self, L".loaded", line);
  }
  return TRUE;
}
