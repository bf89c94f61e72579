#pragma once

#include <QStringList>

class QWidget;

namespace noruka {

// The faces to try for a font of the form, best first: the form's own face,
// then IPA P Gothic or IPA P Mincho, then any other Japanese face of the same
// kind (Gothic or Mincho) that is installed.
QStringList JapaneseFaces(const QString& formFace);

// Completes the fonts of the form under root. Qt Designer stores point sizes
// only, so each widget with a font of its own carries the form's character
// height in the dynamic property "fontHeight" (negative: pixels without
// internal leading). Each such widget gets that pixel size and the face list
// of JapaneseFaces for its face; the other widgets inherit their parent's.
// The application's menu fonts get the form's Gothic faces as fallbacks for
// their Japanese captions.
void ApplyFormFonts(QWidget* root);

}  // namespace noruka
