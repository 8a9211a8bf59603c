#pragma once

class QWidget;

// The program's windows go to the taskbar and come back as one application:
// Minimize takes every shown window, and a window restored, by the program
// or by the window manager, brings the others back with it. A closed window
// stays closed.
namespace ApplicationWindows {

void minimize();
// Every shown window that is minimised, back to its normal state.
void restore();
// The window shown, un-minimised with the others, and brought forward.
void showRestored(QWidget& window);
// From now on, when `window` is restored the others come back with it.
void restoreTogether(QWidget& window);
// From now on, a modal dialog that the window manager minimises (some offer
// Minimize whatever the dialog asks for) comes back at once with its owners:
// hidden, it would leave the windows it blocks without a way back.
void keepModalDialogsInSight();

}
