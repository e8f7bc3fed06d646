#pragma once

class QWidget;

// Enter in a form moves the focus to the next control, as Tab does, instead of pressing
// the default button. On a push button Enter presses that button; in a grid it moves to
// the next column; a multi-line text box keeps Enter for new lines. Controls added to the
// form later are covered too. The filter lives as long as the form.
void InstallEnterMovesFocus(QWidget* form);
