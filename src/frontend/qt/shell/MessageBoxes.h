#pragma once

class QDialog;
class QWidget;

namespace noruka::qt {

// Shows the box, which it takes over, modal for the whole program and kept
// out of the task bar, and returns once it is dismissed, with the window that
// was active before active again (RETURN_TO's window where none was: right
// after an earlier box the activation may not have come back yet). Once the
// user's session is ending no box opens: it would only keep the program
// waiting. Should the box's owner go during the nested loop, it takes the box
// with it.
void ShowProgramModalBox(QDialog* box, QWidget* returnTo = nullptr);

}  // namespace noruka::qt
