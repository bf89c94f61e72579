/*
 * Makes Qt lay text out left to right, whatever its characters.
 */
#include "shell/LeftToRight.h"

namespace noruka::qt {

QString ReadLeftToRight(const QString& text) {
  if (!text.isRightToLeft()) return text;
  return QChar(0x200E) + text;
}

}  // namespace noruka::qt
