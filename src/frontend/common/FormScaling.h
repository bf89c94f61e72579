#pragma once

#include "common/FormLayout.h"

// How the form adapts to a screen of another resolution. The layout table is
// drawn for 96 dpi, where the text "0" in the window font is 12 pixels high.
// Elsewhere the window font is made for the screen's resolution, the height
// of "0" in it is measured, and when that is not 12 pixels every control
// (position, size and its own font) is scaled by measured / 12. The window's
// own place and outer size are never scaled. A front-end measures; these
// functions decide.
namespace noruka::form {

// A ratio of two positive integers, measured / design.
struct FormScale {
  int measured = kDesignTextHeight;
  int design = kDesignTextHeight;
  friend constexpr bool operator==(const FormScale&, const FormScale&) = default;
};

// The window font's character height on a screen of that resolution:
// kWindowFont's height × pixelsPerInch / 96, rounded half away from zero.
int WindowFontHeightAt(int pixelsPerInch);

// What the controls are scaled by, given the height of "0" that the front-end
// measured in the window font made at WindowFontHeightAt(pixelsPerInch). At
// the design resolution nothing is scaled, whatever the face installed; a
// measured height of kDesignTextHeight, or none (0 or less: the measuring
// failed), leaves the controls as designed too.
FormScale ControlScale(int pixelsPerInch, int measuredTextHeight);

bool IsUnscaled(FormScale scale);

// A length × measured / design, rounded half away from zero.
int Scaled(int length, FormScale scale);

// A control's rectangle: its edges are scaled, not its width and height, so
// that controls that meet or overlap by a pixel in the table still do.
Rect ScaledRect(Rect rect, FormScale scale);

// A control's own font: its character height is scaled, the rest stays.
FormFont ScaledFont(FormFont font, FormScale scale);

}  // namespace noruka::form
