#include "window/FormFonts.h"

#include <array>
#include <map>

#include "shell/WideText.h"

namespace noruka::win32 {

namespace {

// The form's faces by their Japanese names and by the names a system of
// another language lists them under.
constexpr std::array<std::wstring_view, 6> kGothicFaces{
    L"ＭＳ Ｐゴシック", L"MS PGothic", L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"IPAPGothic",
};
constexpr std::array<std::wstring_view, 5> kMinchoFaces{
    L"ＭＳ Ｐ明朝", L"MS PMincho", L"Yu Mincho", L"MS Mincho", L"IPAPMincho",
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

HFONT MakeFont(const form::FontSpec& spec, int dpi) {
  LOGFONTW font{};
  // Negative: the character height without internal leading.
  font.lfHeight = -MulDiv(spec.height, dpi, form::kDesignPixelsPerInch);
  font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = spec.italic ? TRUE : FALSE;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH;
  FaceFor(spec).copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

}  // namespace

std::span<const std::wstring_view> GothicFaceCandidates() noexcept { return kGothicFaces; }
std::span<const std::wstring_view> MinchoFaceCandidates() noexcept { return kMinchoFaces; }

bool FaceInstalled(std::wstring_view face) { return Enumerated(face) || Substituted(face); }

std::wstring FaceFor(const form::FontSpec& font) {
  // The fonts installed do not change while the program runs; each face is
  // looked for once.
  static std::map<std::string_view, std::wstring> chosen;
  if (const auto known = chosen.find(font.face); known != chosen.end()) return known->second;
  const auto candidates = font.face == form::kMinchoFace ? MinchoFaceCandidates() : GothicFaceCandidates();
  std::wstring face = Widen(font.face);
  for (const std::wstring_view candidate : candidates) {
    if (FaceInstalled(candidate)) {
      face = candidate;
      break;
    }
  }
  return chosen.emplace(font.face, face).first->second;
}

FormFonts::FormFonts(int dpi)
    : window_(MakeFont(form::kWindowFont, dpi)),
      smallKey_(MakeFont(form::kSmallKeyFont, dpi)),
      wideKey_(MakeFont(form::kWideKeyFont, dpi)),
      label_(MakeFont(form::kLabelFont, dpi)) {}

FormFonts::~FormFonts() {
  for (HFONT font : {window_, smallKey_, wideKey_, label_})
    DeleteObject(font);
}

HFONT FormFonts::For(const form::FontSpec& font) const noexcept {
  if (font == form::kSmallKeyFont) return smallKey_;
  if (font == form::kWideKeyFont) return wideKey_;
  if (font == form::kLabelFont) return label_;
  return window_;
}

}  // namespace noruka::win32
