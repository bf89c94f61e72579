#pragma once

#include <string>
#include <string_view>

class QString;

namespace noruka {

// The program's title from the path of its executable: the file name after the
// last separator, cut at its first ".", the first character kept as it is and
// the rest in lower case; at most 255 characters.
std::string DeriveApplicationTitle(std::string_view executablePath, char separator);

// The title of the running program. Caption of the notice and error boxes and
// the application's display name; the main window's caption stays its own.
QString ApplicationTitle();

}  // namespace noruka
