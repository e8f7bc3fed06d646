#pragma once

class QWidget;

// Places a dialog just before it is shown modally.
//  mode 0 (statistics windows, picture viewer): centred on the available area of the
//         screen that holds the main window;
//  mode 1 (record editors opened from a manager): centred over the window that opens it
//         (the active window);
//  mode 2 (record managers, client archive): centred over the main window.
// In every mode the dialog is shrunk to the screen's available area and kept inside it.
void DispFormPos(QWidget* form, int mode);
