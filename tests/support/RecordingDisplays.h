#pragma once

// The calculator's displays without a window: records what the calculator
// shows, so that a test, a fuzz target or a benchmark sees every key's effect.

#include <string>
#include <vector>

#include "calculator/CalculatorDisplays.h"

namespace noruka::test {

class RecordingDisplays final : public CalculatorDisplays {
public:
  std::string Entry = "0";
  std::string Memory = "0";
  std::vector<std::string> Notices;
  std::vector<std::string> EntryWhileNoticeShown;  // the entry as each notice went up
  int FocusCalls = 0;

  std::string EntryText() const override { return Entry; }
  void SetEntryText(const std::string& text) override { Entry = text; }
  void SetMemoryText(const std::string& text) override { Memory = text; }
  void ShowNotice(const std::string& text) override {
    Notices.push_back(text);
    EntryWhileNoticeShown.push_back(Entry);
  }
  void FocusEntry() override { ++FocusCalls; }
};

}  // namespace noruka::test
