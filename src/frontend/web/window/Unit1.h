#pragma once

#include <string>
#include <string_view>

#include "calculator/Calculator.h"
#include "calculator/CalculatorDisplays.h"

// The main window Form1 of the page: the entry and memory displays, the keys
// and the menu are the page's own elements (written from the form's layout
// table, see PageGenerator.cpp; driven by Unit1.js and MainMenu.js). This
// object owns the calculator and computes nothing itself: each key or menu
// command is passed on by its form-designer name through the command table.
class TForm1 final : public noruka::CalculatorDisplays {
public:
  // The key or menu command of that form-designer name (Button1, X1, ...);
  // another name does nothing. An error of the core reaches the caller.
  void Click(std::string_view name);

  std::string EntryText() const override;
  void SetEntryText(const std::string& text) override;
  void SetMemoryText(const std::string& text) override;
  // Returns when the box is dismissed: the key's later steps wait for it.
  void ShowNotice(const std::string& text) override;
  void FocusEntry() override;

private:
  noruka::Calculator calculator_;
};
