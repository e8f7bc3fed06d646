#pragma once

class QApplication;

// What every program of the suite sets up before its first window: Qt's own dialogs
// (print, page set-up, file and colour dialogs, text-box menus) in Chinese, Noto CJK
// where a font lacks Chinese glyphs, and the product's icon for every window.
void setUpProgramLook(QApplication& app);
