#pragma once
// Dialogs on screens smaller than themselves.

class QWidget;

namespace torvan::dialogs {

// Where a dialog's frame (already sized, its controls built) is taller or
// wider than the available area of its screen, puts its controls into a
// scrolled area ("dialogScroll") and makes the dialog as large as the screen
// allows, so that every control, the bottom row of buttons too, can be
// reached: Tab scrolls to the control it reaches. A dialog that fits stays
// as it is. Done once per dialog.
void FitOnScreen(QWidget* dialog);

} // namespace torvan::dialogs
