#pragma once

// The one locale value that number text depends on: the decimal separator.
// It is read from the user's locale by the application at start-up and on a
// settings change; the conversions read it at the moment of each call.

namespace noruka {

struct NumberFormatSettings {
  // A single byte (ASCII in practice); "." when the locale gives none, or
  // gives one that is longer than a single byte.
  char DecimalMark = '.';
};

// The program-wide instance. Only the user-interface thread touches it.
NumberFormatSettings& CurrentNumberFormatSettings() noexcept;

}  // namespace noruka
