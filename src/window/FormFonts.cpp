#include "window/FormFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QVariant>
#include <QWidget>

namespace noruka {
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

void ApplyFontHeight(QWidget* widget) {
  bool ok = false;
  const int height = widget->property("fontHeight").toInt(&ok);
  if (!ok || height >= 0) return;
  QFont font = widget->font();
  font.setPixelSize(-height);
  font.setFamilies(JapaneseFaces(font.families().value(0, font.family())));
  // The faces' own hinting, as the original desktop draws them. The light
  // autohinting that is the default first measures dozens of ideographs of
  // each Japanese face: time, and most of a megabyte per face, at start-up.
  font.setHintingPreference(QFont::PreferFullHinting);
  widget->setFont(font);
}

}  // namespace

QStringList JapaneseFaces(const QString& formFace) {
  const bool mincho = IsMincho(formFace);
  const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
  // A face that is not installed is left out: asking for it first makes
  // fontconfig sort every installed font before the fallback is tried.
  QStringList faces;
  if (installed.contains(formFace)) faces << formFace;
  faces << (mincho ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAPGothic"));
  for (const QString& face : installed) {
    if ((mincho ? IsMincho(face) : IsGothic(face)) && !faces.contains(face)) faces << face;
  }
  return faces;
}

void ApplyFormFonts(QWidget* root) {
  // The menus keep the desktop's font; their Japanese captions fall back on
  // the Gothic face that the form uses anyway instead of loading another one.
  for (const char* menuClass : {"QMenuBar", "QMenu"}) {
    QFont font = QApplication::font(menuClass);
    font.setFamilies(QStringList{font.family()} + JapaneseFaces(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font, menuClass);
  }
  ApplyFontHeight(root);
  const auto widgets = root->findChildren<QWidget*>();
  for (QWidget* widget : widgets)
    ApplyFontHeight(widget);
}

}  // namespace noruka
