#pragma once

#include <QProxyStyle>

namespace noruka::qt {

// The Fusion style, whose standard icons are read when first drawn or
// measured rather than when asked for. Qt's menu bar asks for the icon of its
// overflow button as it is built, a button shown only when the menus do not
// fit; reading that image has Qt load every image-format plugin installed
// (GIF, JPEG, ...) at start-up, to ask each whether it reads the PNG file.
class LazyIconStyle final : public QProxyStyle {
public:
  LazyIconStyle();

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace noruka::qt
