#pragma once

#include <string>
#include <string_view>

namespace noruka::win32 {

// The program's title from the path of its executable: the file name after
// the last backslash, cut at its first ".", the first character kept as it
// is and the rest in lower case; at most 255 UTF-16 units, never ending in
// half a surrogate pair.
std::wstring DeriveApplicationTitle(std::wstring_view executablePath);

// The title of the running program, read once. Caption of the notice and
// error boxes and text of the task-bar window; the main window's caption
// stays its own.
const std::wstring& ApplicationTitle();

}  // namespace noruka::win32
