#include "window/FormFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "common/FormLayout.h"

namespace noruka::qt {
namespace {

bool IsMincho(const QString& face) {
  return face.contains(QStringLiteral("明朝")) ||
         face.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ||
         face.contains(QStringLiteral("Serif"), Qt::CaseInsensitive);
}

bool IsGothic(const QString& face) {
  return face.contains(QStringLiteral("ゴシック")) ||
         face.contains(QStringLiteral("Gothic"), Qt::CaseInsensitive) ||
         (face.contains(QStringLiteral("Sans"), Qt::CaseInsensitive) && !IsMincho(face));
}

// fontconfig's generic names, which name no face of their own.
bool IsGenericFamily(const QString& family) {
  for (const char* generic :
       {"Sans Serif", "Sans", "sans-serif", "Serif", "serif", "Monospace", "Mono", "monospace"}) {
    if (family.compare(QLatin1String(generic), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QStringList JapaneseFaces(const QString& formFace) {
  const bool mincho = IsMincho(formFace);
  const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
  // A face that is not installed is left out: asking for it first makes
  // fontconfig sort every installed font before the fallback is tried.
  QStringList faces;
  if (installed.contains(formFace)) faces << formFace;
  const QString ipa = mincho ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAPGothic");
  if (installed.contains(ipa)) faces << ipa;
  for (const QString& face : installed) {
    if ((mincho ? IsMincho(face) : IsGothic(face)) && !faces.contains(face)) faces << face;
  }
  // With no face of the kind installed, the name alone: fontconfig substitutes.
  if (faces.isEmpty()) faces << ipa;
  return faces;
}

FormFontScope::FormFontScope(const AppliedDesktopSettings& desktopSettings)
    : applicationFont_(QGuiApplication::font()) {
  // Qt lays out every text field once in the application's font as it is
  // built, before it takes the field's own font. The form's Gothic font, which
  // the form loads anyway, stands in meanwhile: nothing else shown at
  // start-up needs the application's font, and Qt's generic name is resolved
  // only by asking fontconfig to sort every font. Not where a platform theme
  // chose the font: setting it back would mark it as the program's own, and
  // Qt would no longer follow the theme's changes.
  swapsApplicationFont_ = IsGenericFamily(applicationFont_.family()) || desktopSettings.font;
  if (swapsApplicationFont_) {
    QFont gothic = applicationFont_;
    gothic.setPixelSize(form::kWindowFont.height);
    gothic.setFamily(FaceFor(form::kWindowFont.face));
    gothic.setHintingPreference(QFont::PreferFullHinting);
    QGuiApplication::setFont(gothic);
  }
}

FormFontScope::~FormFontScope() {
  if (swapsApplicationFont_) QGuiApplication::setFont(applicationFont_);
  // The menus keep the desktop's font; their Japanese captions fall back on
  // the Gothic face that the form uses anyway, rather than on the one
  // fontconfig would pick, which may be yet another Japanese face to load.
  const QString gothic = FaceFor(form::kWindowFont.face);
  for (const char* menuClass : {"QMenuBar", "QMenu"}) {
    QFont font = QApplication::font(menuClass);
    if (!IsGenericFamily(font.family())) {
      font.setFamilies({font.family(), gothic});
    } else {
      // Qt's own "Sans Serif", where no desktop publishes a face: Qt finds no
      // face of that name and draws the fallback, the Gothic face, anyway,
      // but only after asking fontconfig to sort every font, for each script.
      font.setFamily(gothic);
    }
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font, menuClass);
  }
}

QFont FormFontScope::Font(const form::FormFont& formFont) {
  // Only what the form sets is marked as the widget's own; the rest follows
  // its parent, as it would for any widget.
  QFont font;
  font.setBold(formFont.bold);
  font.setItalic(formFont.italic);
  font.setPixelSize(formFont.height);
  // One face, not a list: Qt resolves a font with fallback faces by asking
  // fontconfig to sort every installed font, once per font and script, even
  // when the first face has every glyph. A glyph the face lacks still falls
  // back through fontconfig, when it is first drawn.
  font.setFamily(FaceFor(formFont.face));
  // The faces' own hinting, as the original desktop draws them. The light
  // autohinting that is the default first measures dozens of ideographs of
  // each Japanese face: time, and most of a megabyte per face, at start-up.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QString FormFontScope::FaceFor(std::string_view formFace) {
  for (const auto& [asked, installed] : faces_) {
    if (asked == formFace) return installed;
  }
  faces_.emplace_back(formFace, JapaneseFaces(FromUtf8(formFace)).constFirst());
  return faces_.back().second;
}

}  // namespace noruka::qt
