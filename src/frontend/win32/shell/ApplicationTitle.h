#pragma once

#include <string>
#include <string_view>

namespace noruka::win32 {

// The title from an executable's path by the rule every front-end shares
// (common/ApplicationTitle.h), with Windows' backslash and Windows' own lower
// case (CharLowerBuffW), the one its file names follow.
std::wstring DeriveApplicationTitle(std::wstring_view executablePath);

// The title of the running program, read once. Caption of the notice and
// error boxes and text of the task-bar window; the main window's caption
// stays its own.
const std::wstring& ApplicationTitle();

}  // namespace noruka::win32
