#pragma once

#include <QString>

namespace noruka::qt {

// The text as a box shows it: read left to right and standing at the left,
// whatever characters it holds. Qt lays a label out right to left when the
// text's first strong character is right-to-left (a pasted right-to-left mark,
// a Hebrew letter); such a text gets a left-to-right mark (U+200E) first,
// which draws nothing. Every other text comes back unchanged.
QString ReadLeftToRight(const QString& text);

}  // namespace noruka::qt
