#pragma once

#include <QMainWindow>
#include <array>
#include <string>
#include <string_view>

#include "calculator/Calculator.h"
#include "calculator/CalculatorDisplays.h"
#include "common/FormLayout.h"
#include "shell/DesktopSettings.h"

class QAction;
class TEdit;

namespace noruka::qt {
class FormFontScope;
}

// The main window: the entry display, the keys, the memory panel and the menu,
// built from the form's layout table (common/FormLayout.h). It owns the calculator and computes nothing
// itself; each handler passes one key or command on.
class TForm1 : public QMainWindow, public noruka::CalculatorDisplays {
  Q_OBJECT

public:
  // `desktopSettings`: what the application object applied of the desktop's
  // settings, which decides how the form's fonts are completed.
  explicit TForm1(const noruka::qt::AppliedDesktopSettings& desktopSettings = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  const noruka::CalculatorState& State() const noexcept { return calculator_.State(); }

  // noruka::CalculatorDisplays
  std::string EntryText() const override;
  void SetEntryText(const std::string& text) override;
  void SetMemoryText(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  void FocusEntry() override;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void Button1Click();   // 足
  void Button2Click();   // 引
  void Button3Click();   // 掛
  void Button4Click();   // 割
  void Button5Click();   // 答
  void Button7Click();   // 消
  void Button8Click();   // 記
  void Button9Click();   // 出
  void Button10Click();  // 忘
  void X1Click();        // 終了
  void About1Click();    // 型式情報
  void C1Click();        // 使用のススメ

  // Runs the command of the control or menu item of that name.
  void Click(std::string_view name);
  void CreateCommands();
  void CreateControls(noruka::qt::FormFontScope& fonts);
  void CreateMenuBar();
  void ConnectHandlers();
  void FitOuterSize();

  // The table's controls, in its order, and the menu bar's commands.
  std::array<QWidget*, noruka::form::kControls.size()> controls_{};
  std::array<QAction*, noruka::form::kMenuItems.size()> menuItems_{};
  QWidget* clientArea_ = nullptr;
  TEdit* edit1_ = nullptr;
  TEdit* edit2_ = nullptr;
  noruka::Calculator calculator_;
  // Until the window has been activated once, the desktop may still add its
  // frame, and the outer size is fitted again when it does.
  bool fitPending_ = true;
  QSize fittedSize_;
};

// The program's one main window, created by the start-up.
extern TForm1* Form1;
