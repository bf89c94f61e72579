#pragma once

class QScreen;
class QWidget;

namespace noruka::qt {

// Moves a box that is being shown so that its frame, caption bar included,
// is centred on the screen's available area. Call it from the box's show
// event, once the box has its size. The desktop frames a window only once it
// is mapped: until then the frame of the program's active window stands in
// for the box's, and should the box's own frame turn out different, the box
// is centred once more before it is first activated. Later moves, the user's
// own, are left alone.
void CentreOnScreen(QWidget& box, QScreen* screen);

}  // namespace noruka::qt
