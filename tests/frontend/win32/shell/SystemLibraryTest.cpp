// System libraries come from the system folder alone, whichever way this
// system lets the program ask for that, and the process's own search leaves
// out the program's folder once narrowed.

#include "shell/SystemLibrary.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>

namespace noruka::win32 {

// Test names carry the way's name, not its bytes.
void PrintTo(SystemFolderSearch way, std::ostream* out) {
  *out << (way == SystemFolderSearch::Flag ? "Flag" : "LibraryFolder");
}

}  // namespace noruka::win32

namespace {

using noruka::win32::LoadSystemLibrary;
using noruka::win32::SystemFolderSearch;

// A library built beside this test program, in no system folder.
constexpr const wchar_t* kBeside = L"noruka-beside-the-program.dll";

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(towlower(c));
  return text;
}

std::wstring FolderOf(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  const std::wstring file(path, length);
  return Lower(file.substr(0, file.find_last_of(L'\\')));
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return Lower(std::wstring(folder, length));
}

class SystemLibrary : public ::testing::TestWithParam<SystemFolderSearch> {};

TEST_P(SystemLibrary, ComesFromTheSystemFolder) {
  for (const wchar_t* name : {L"uxtheme.dll", L"oleacc.dll", L"OLEAUT32.DLL"}) {
    const HMODULE library = LoadSystemLibrary(name, GetParam());
    ASSERT_NE(library, nullptr) << "no " << name;
    EXPECT_EQ(FolderOf(library), SystemFolder()) << name;
    FreeLibrary(library);
  }
}

TEST_P(SystemLibrary, IsNotTakenFromBesideTheProgramNorFromWhatIsLoadedUnderItsName) {
  // The control: by its bare name, the one beside the program is found.
  const HMODULE beside = LoadLibraryW(kBeside);
  ASSERT_NE(beside, nullptr) << "the library beside the test program was not built there";
  EXPECT_EQ(FolderOf(beside), FolderOf(nullptr));
  // Not while it is loaded under that name, nor once it is gone.
  EXPECT_EQ(LoadSystemLibrary(kBeside, GetParam()), nullptr);
  FreeLibrary(beside);
  EXPECT_EQ(LoadSystemLibrary(kBeside, GetParam()), nullptr);
}

TEST_P(SystemLibrary, RefusesAnythingButABareFileName) {
  for (const wchar_t* name :
       {static_cast<const wchar_t*>(nullptr), L"", L".", L"..", L"..\\uxtheme.dll", L"system32\\uxtheme.dll",
        L"system32/uxtheme.dll", L"C:uxtheme.dll", L"C:\\windows\\system32\\uxtheme.dll"}) {
    EXPECT_EQ(LoadSystemLibrary(name, GetParam()), nullptr) << (name != nullptr ? name : L"(null)");
  }
}

TEST_P(SystemLibrary, IsNullForALibraryTheSystemLacks) {
  EXPECT_EQ(LoadSystemLibrary(L"noruka-no-such-library.dll", GetParam()), nullptr);
}

std::string WayName(const ::testing::TestParamInfo<SystemFolderSearch>& way) {
  return ::testing::PrintToString(way.param);
}

INSTANTIATE_TEST_SUITE_P(Ways, SystemLibrary,
                         ::testing::Values(SystemFolderSearch::Flag, SystemFolderSearch::LibraryFolder),
                         WayName);

TEST(NarrowLibrarySearch, LeavesOutTheProgramsFolder) {
  const HMODULE before = LoadLibraryW(kBeside);
  ASSERT_NE(before, nullptr) << "the library beside the test program was not built there";
  FreeLibrary(before);
  noruka::win32::NarrowLibrarySearch();
  EXPECT_EQ(LoadLibraryW(kBeside), nullptr);
  // The system's own libraries are still found by their names.
  EXPECT_NE(LoadLibraryW(L"oleacc.dll"), nullptr);
}

}  // namespace
