#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace noruka::qt {

// One string setting of an XSETTINGS property: "Gtk/FontName" = "Cantarell 11".
struct XSetting {
  std::string name{};
  std::string value{};

  friend bool operator==(const XSetting&, const XSetting&) = default;
};

// The string settings of an XSETTINGS property (_XSETTINGS_SETTINGS, written
// by whichever X client owns the settings selection), in the order the
// property holds them. Integer and colour settings are read past, not kept.
// The bytes are another process's: a malformed property gives the settings
// read before the fault (nothing for a bad header), and no byte past the end
// of `data` is read.
std::vector<XSetting> ParseXSettings(std::string_view data);

// The value of the setting called `name`; the last one where the property
// names it twice, as a reader that stores them by name keeps it.
std::optional<std::string> FindXSetting(const std::vector<XSetting>& settings, std::string_view name);

}  // namespace noruka::qt
