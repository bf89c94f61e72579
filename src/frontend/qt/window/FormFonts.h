#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <string_view>
#include <utility>
#include <vector>

#include "common/FormLayout.h"
#include "shell/DesktopSettings.h"

namespace noruka::qt {

// The installed faces for a font of the form, best first: the form's own face,
// then IPA P Gothic or IPA P Mincho, then any other Japanese face of the same
// kind (Gothic or Mincho); IPA P Gothic or IPA P Mincho alone when none is.
QStringList JapaneseFaces(const QString& formFace);

// The fonts of the form while it is built, for as long as it lives. Font()
// gives a form font (common/FormLayout.h) its pixel size, weight and slant,
// and the first face of JapaneseFaces for its face; each face is looked up
// once. A widget takes its font as it is made, before its children exist, so
// that they are laid out in their own font only, not first in their parent's.
// When the scope ends, the application's menu fonts get the form's Gothic
// face as the fallback for their Japanese captions; Qt passes them on to the
// menu bar already built. `desktopSettings` says whether the application font
// is the desktop's, set by the program itself.
class FormFontScope final {
public:
  explicit FormFontScope(const AppliedDesktopSettings& desktopSettings);
  ~FormFontScope();
  FormFontScope(const FormFontScope&) = delete;
  FormFontScope& operator=(const FormFontScope&) = delete;

  QFont Font(const form::FormFont& font);

private:
  // The installed face for a form face.
  QString FaceFor(std::string_view formFace);

  QFont applicationFont_;
  bool swapsApplicationFont_ = false;
  // The table's two faces, as the form asks for them, each resolved once.
  std::vector<std::pair<std::string_view, QString>> faces_;
};

}  // namespace noruka::qt
