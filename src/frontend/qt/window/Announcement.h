#pragma once

#include <QLineEdit>
#include <QString>

// After a key or a menu command, the displays' new text is told to a screen
// reader once, politely, also while the focus stays on the key (答, 記): what
// the page says in its live region.
//
// What a user hears depends on the Qt the program runs on:
// - Qt 6.8 and later (Debian 13): an announcement (QAccessibleAnnouncementEvent,
//   AT-SPI's Announcement signal), which Orca speaks wherever the focus is:
//   "36" after 答, "36、メモリー表示 36" after 記.
// - Qt 6.4 (Debian 12) has no announcement, and no live-region attribute for
//   a widget. QLineEdit::setText already sends the change of the text (a
//   text update, AT-SPI's text-changed) on every call, which is all Qt 6.4
//   has for a text changed without the focus; sending it again, or a value
//   change beside it, would double it. Orca speaks such a change only in the
//   widget that has the focus: after the operator keys, which put the focus
//   back into the entry display, the result is heard as the display takes
//   the focus; after 答, 記, 出, 忘, 消, with the focus on the key, nothing is
//   heard until the user moves to the display.

namespace noruka::qt {

// What is announced: the entry display's text, and the memory display's
// name and text where the command changed it.
QString AnnouncementText(const QLineEdit& entry, const QLineEdit& memory, bool memoryChanged);

// Announces AnnouncementText where the Qt in use can (see above); nothing
// where it cannot.
void AnnounceDisplays(QLineEdit& entry, const QLineEdit& memory, bool memoryChanged);

}  // namespace noruka::qt
