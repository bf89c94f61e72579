#pragma once

#include <QStringList>

class QWidget;

namespace noruka {

// The installed faces for a font of the form, best first: the form's own face,
// then IPA P Gothic or IPA P Mincho, then any other Japanese face of the same
// kind (Gothic or Mincho); IPA P Gothic or IPA P Mincho alone when none is.
QStringList JapaneseFaces(const QString& formFace);

// Completes the fonts of the form under root. Each widget with a font of its
// own carries the form's face in the dynamic property "fontFace" and its
// character height in "fontHeight" (negative: pixels without internal
// leading): Qt Designer stores point sizes only, and a face that is not
// installed, set while the form is built, would have Qt search every font for
// a substitute for each display laid out meanwhile. Each such widget gets that
// pixel size and the first face of JapaneseFaces for its face; the other
// widgets inherit their parent's. The application's menu fonts get the form's
// Gothic face as the fallback for their Japanese captions.
void ApplyFormFonts(QWidget* root);

}  // namespace noruka
