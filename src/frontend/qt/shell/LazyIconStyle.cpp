/*
 * Puts off reading the Fusion style's standard icons. LazyIconStyle hands out a QIcon around an
 * engine that holds only the request; the first drawing, measuring or query that needs the real
 * icon goes through Icon(), which fetches it from the base style and keeps it.
 */
#include "shell/LazyIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

namespace noruka::qt {
namespace {

// Stands for the style's icon and reads it at the first use.
class LazyIconEngine final : public QIconEngine {
public:
  LazyIconEngine(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : style_(style), which_(which), widget_(widget) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QString iconName() override { return Icon().name(); }
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("noruka-lazy"); }
  // A copy made before the first use reads the icon for itself; a later one carries the icon
  // already read.
  QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
  // Asks the style at most once. If the style is gone by the first use, icon_ stays null for good.
  const QIcon& Icon() {
    if (!read_) {
      read_ = true;
      if (style_ != nullptr) icon_ = style_->standardIcon(which_, nullptr, widget_.data());
    }
    return icon_;
  }

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<const QWidget> widget_;  // its layout direction may mirror the icon
  bool read_ = false;
  QIcon icon_;
};

}  // namespace

LazyIconStyle::LazyIconStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon LazyIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                  const QWidget* widget) const {
  // An option lives only for this call: with one, the icon is read now.
  if (option != nullptr) return QProxyStyle::standardIcon(standardIcon, option, widget);
  // The engine gets the base style: given this one, Icon() would receive another lazy icon each
  // time, without end. QIcon owns the engine.
  return QIcon(new LazyIconEngine(baseStyle(), standardIcon, widget));
}

}  // namespace noruka::qt
