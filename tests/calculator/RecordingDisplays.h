#pragma once

// A CalculatorDisplays that records what the calculator does to the window.

#include <string>
#include <vector>

#include "calculator/CalculatorDisplays.h"

namespace noruka::testing_support {

class RecordingDisplays final : public CalculatorDisplays {
public:
  std::string entry = "0";
  std::string memory = "0";
  std::vector<std::string> notices;
  std::vector<std::string> entryWhileNoticeShown;  // the entry as each notice went up
  int focusCalls = 0;

  std::string EntryText() const override { return entry; }
  void SetEntryText(const std::string& text) override { entry = text; }
  void SetMemoryText(const std::string& text) override { memory = text; }
  void ShowNotice(const std::string& text) override {
    notices.push_back(text);
    entryWhileNoticeShown.push_back(entry);
  }
  void FocusEntry() override { ++focusCalls; }
};

}  // namespace noruka::testing_support
