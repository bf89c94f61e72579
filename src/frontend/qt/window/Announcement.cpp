#include "window/Announcement.h"

#include <QAccessible>
#include <QtGlobal>

namespace noruka::qt {

QString AnnouncementText(const QLineEdit& entry, const QLineEdit& memory, bool memoryChanged) {
  // As the page words it: the memory display by its accessible name, after
  // the Japanese comma.
  if (!memoryChanged) return entry.text();
  return entry.text() + QStringLiteral("、") + memory.accessibleName() + QLatin1Char(' ') + memory.text();
}

void AnnounceDisplays(QLineEdit& entry, const QLineEdit& memory, bool memoryChanged) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent event(&entry, AnnouncementText(entry, memory, memoryChanged));
  event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
  QAccessible::updateAccessibility(&event);
#else
  // setText has told what changed (Announcement.h); Qt 6.4 has nothing more.
  Q_UNUSED(entry)
  Q_UNUSED(memory)
  Q_UNUSED(memoryChanged)
#endif
}

}  // namespace noruka::qt
