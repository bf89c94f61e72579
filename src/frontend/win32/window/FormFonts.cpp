#include "window/FormFonts.h"

#include <array>
#include <map>

#include "common/Utf.h"

namespace noruka::win32 {

namespace {

// After the form's own face (its Japanese name, common/FormLayout.h): the
// same face by the name a system of another language lists it under, then
// the stand-ins.
constexpr std::array<std::wstring_view, 5> kGothicFaces{
    L"MS PGothic", L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"IPAPGothic",
};
constexpr std::array<std::wstring_view, 4> kMinchoFaces{
    L"MS PMincho",
    L"Yu Mincho",
    L"MS Mincho",
    L"IPAPMincho",
};

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Enumerated(std::wstring_view face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  const HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// A face that the system's font substitutes map to an installed one is not
// enumerated under its own name; the font mapper then reports the name asked
// for as the face it chose.
bool Substituted(std::wstring_view face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  wanted.lfHeight = -12;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  const HFONT font = CreateFontIndirectW(&wanted);
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  wchar_t chosen[LF_FACESIZE] = {};
  GetTextFaceW(screen, LF_FACESIZE, chosen);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return face == std::wstring_view(chosen);
}

// A font of the form with that character height in pixels.
HFONT MakeFont(const form::FormFont& wanted, int height) {
  LOGFONTW font{};
  // Negative: the character height without internal leading.
  font.lfHeight = -height;
  font.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = wanted.italic ? TRUE : FALSE;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH;
  FaceFor(wanted).copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

HFONT MakeScaledFont(const form::FormFont& font, form::FormScale scale) {
  return MakeFont(font, form::ScaledFont(font, scale).height);
}

// The height of "0" in the font, in pixels; 0 when it cannot be measured.
int TextHeightOfZero(HFONT font) {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const HGDIOBJ previous = SelectObject(screen, font);
  SIZE extent{};
  const BOOL measured = GetTextExtentPoint32W(screen, L"0", 1, &extent);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return measured ? static_cast<int>(extent.cy) : 0;
}

}  // namespace

std::span<const std::wstring_view> GothicFaceCandidates() noexcept { return kGothicFaces; }
std::span<const std::wstring_view> MinchoFaceCandidates() noexcept { return kMinchoFaces; }

bool FaceInstalled(std::wstring_view face) { return Enumerated(face) || Substituted(face); }

std::wstring FaceFor(const form::FormFont& font) {
  // The fonts installed do not change while the program runs; each face is
  // looked for once.
  static std::map<std::string_view, std::wstring> chosen;
  if (const auto known = chosen.find(font.face); known != chosen.end()) return known->second;
  const auto candidates = font.face == form::kMinchoFace ? MinchoFaceCandidates() : GothicFaceCandidates();
  std::wstring face = ToWide(font.face);
  if (!FaceInstalled(face)) {
    for (const std::wstring_view candidate : candidates) {
      if (FaceInstalled(candidate)) {
        face = candidate;
        break;
      }
    }
  }
  return chosen.emplace(font.face, face).first->second;
}

form::FormScale ControlScaleAt(int dpi) {
  if (dpi == form::kDesignPixelsPerInch) return {};
  const HFONT font = MakeFont(form::kWindowFont, form::WindowFontHeightAt(dpi));
  if (font == nullptr) return {};
  const int measured = TextHeightOfZero(font);
  DeleteObject(font);
  return form::ControlScale(dpi, measured);
}

FormFonts::FormFonts(form::FormScale scale)
    : window_(MakeScaledFont(form::kWindowFont, scale)),
      smallKey_(MakeScaledFont(form::kSmallKeyFont, scale)),
      wideKey_(MakeScaledFont(form::kWideKeyFont, scale)),
      label_(MakeScaledFont(form::kLabelFont, scale)) {}

FormFonts::~FormFonts() {
  for (HFONT font : {window_, smallKey_, wideKey_, label_})
    DeleteObject(font);
}

HFONT FormFonts::For(const form::FormFont& font) const noexcept {
  if (font == form::kSmallKeyFont) return smallKey_;
  if (font == form::kWideKeyFont) return wideKey_;
  if (font == form::kLabelFont) return label_;
  return window_;
}

}  // namespace noruka::win32
