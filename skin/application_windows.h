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

}
