#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "common/FormLayout.h"

namespace noruka::win32 {

// The faces tried for the form's two faces, best first:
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
std::wstring FaceFor(const form::FontSpec& font);

// The form's fonts at a resolution: character heights (without internal
// leading) scaled from 96 dpi, bold and italic as the form says, in the
// Japanese character set. Owns its fonts.
class FormFonts {
public:
  explicit FormFonts(int dpi);
  ~FormFonts();
  FormFonts(const FormFonts&) = delete;
  FormFonts& operator=(const FormFonts&) = delete;

  HFONT For(const form::FontSpec& font) const noexcept;

private:
  HFONT window_;
  HFONT smallKey_;
  HFONT wideKey_;
  HFONT label_;
};

}  // namespace noruka::win32
