#pragma once

#include <string>

namespace noruka {

// All that the calculator needs of a window: its two displays, a modal notice
// and the keyboard focus. Texts are UTF-8.
class CalculatorDisplays {
public:
  virtual ~CalculatorDisplays() = default;

  // The entry display's text, unchanged (no trimming). Right after
  // SetEntryText it gives back the text just set.
  virtual std::string EntryText() const = 0;
  virtual void SetEntryText(const std::string& text) = 0;
  virtual void SetMemoryText(const std::string& text) = 0;
  // Shows the text modally; returns once the user has dismissed it.
  virtual void ShowNotice(const std::string& text) = 0;
  // Focus into the entry display, with its whole text selected.
  virtual void FocusEntry() = 0;

protected:
  CalculatorDisplays() = default;
  CalculatorDisplays(const CalculatorDisplays&) = default;
  CalculatorDisplays& operator=(const CalculatorDisplays&) = default;
};

}  // namespace noruka
