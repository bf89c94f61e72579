#pragma once

// The main window as the window tests use it: the program's one TForm1 in
// Form1, shown and active, on an application set up the same way each time.

class TForm1;

namespace noruka::test {

// For initTestCase: the Fusion style, so that sizes and colours do not depend
// on the desktop, and a closed main window does not end the test's loops.
void PrepareApplicationForForm();

// For init: creates the main window as Form1 and shows it; true once it is
// the active window.
[[nodiscard]] bool ShowForm(TForm1*& form);

// For cleanup: deletes the window, which also clears Form1.
void DeleteForm(TForm1*& form);

}  // namespace noruka::test
