#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "common/FormLayout.h"
#include "common/FormScaling.h"

namespace noruka::win32 {

// The faces tried for the form's two faces, best first; the first, the form's
// own Japanese name, is the layout table's, the others are these lists:
//   Gothic: ＭＳ Ｐゴシック (MS PGothic), Yu Gothic UI, Meiryo UI, MS UI Gothic, IPAPGothic
//   Mincho: ＭＳ Ｐ明朝 (MS PMincho), Yu Mincho, MS Mincho, IPAPMincho
// The form's own face first, by either of its names. Windows 10 and 11 ship
// the "ＭＳ Ｐ" faces only with the Japanese supplemental fonts; Yu Gothic UI
// and Yu Mincho are part of every installation, so one of each kind is always
// there; the other Japanese faces follow for older or trimmed systems, and
// the IPA faces are what Wine finds on a Debian system with the IPA fonts.
std::span<const std::wstring_view> GothicFaceCandidates() noexcept;
std::span<const std::wstring_view> MinchoFaceCandidates() noexcept;

// True when a face of that name is installed (or mapped to an installed one
// by the system's font substitutes), with Japanese characters.
bool FaceInstalled(std::wstring_view face);

// The face a font of the form is drawn in: the first installed candidate for
// its kind, or the form's face itself when none is (the system's font mapper
// then picks a Japanese face by the character set).
std::wstring FaceFor(const form::FormFont& font);

// What the controls are scaled by on a screen of that resolution, by the rule
// every front-end shares (common/FormScaling.h): the window font is made for
// the resolution in the face FaceFor gives, and the height of "0" in it is
// measured (GetTextExtentPoint32W: the font's cell, internal leading
// included). A face with internal leading scales the controls by more than
// the ratio of the resolutions (IPAPGothic under Wine at 192 dpi: "0" is 26
// pixels, 26/12); at 96 dpi nothing scales, whatever face stands in.
form::FormScale ControlScaleAt(int dpi);

// The form's fonts for a scale of the controls: each character height
// (without internal leading) scaled, bold and italic as the form says, in the
// Japanese character set. Owns its fonts.
class FormFonts {
public:
  explicit FormFonts(form::FormScale scale);
  ~FormFonts();
  FormFonts(const FormFonts&) = delete;
  FormFonts& operator=(const FormFonts&) = delete;

  HFONT For(const form::FormFont& font) const noexcept;

private:
  HFONT window_;
  HFONT smallKey_;
  HFONT wideKey_;
  HFONT label_;
};

}  // namespace noruka::win32
