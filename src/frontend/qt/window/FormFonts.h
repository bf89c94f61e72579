#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>

#include "shell/DesktopSettings.h"

namespace noruka::qt {

// The installed faces for a font of the form, best first: the form's own face,
// then IPA P Gothic or IPA P Mincho, then any other Japanese face of the same
// kind (Gothic or Mincho); IPA P Gothic or IPA P Mincho alone when none is.
QStringList JapaneseFaces(const QString& formFace);

// Completes the fonts of a form while uic builds it, for as long as it lives.
// Each widget with a font of its own carries the form's face in the dynamic
// property "fontFace" and its character height in "fontHeight" (negative:
// pixels without internal leading), as Qt Designer stores point sizes only.
// As soon as a widget has both, it gets that pixel size and the first face of
// JapaneseFaces for its face; the other widgets inherit their parent's. Done
// at once, before the widget's children exist, so that they are laid out in
// their own font only, not first in their parent's old one. When the scope
// ends, the application's menu fonts get the form's Gothic face as the
// fallback for their Japanese captions; Qt passes them on to the menu bar
// already built. `desktopSettings` says whether the application font is the
// desktop's, set by the program itself.
class FormFontScope final : public QObject {
public:
  explicit FormFontScope(const AppliedDesktopSettings& desktopSettings);
  ~FormFontScope() override;
  FormFontScope(const FormFontScope&) = delete;
  FormFontScope& operator=(const FormFontScope&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QFont applicationFont_;
  bool swapsApplicationFont_ = false;
};

}  // namespace noruka::qt
