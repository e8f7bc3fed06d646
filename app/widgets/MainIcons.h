#pragma once

#include <QIcon>

// The pictures of the main window's commands: SVG files in the program's resources
// (data/icons), drawn sharp at every size.
enum class MainIcon {
    None, Add, Edit, Delete, Copy, Client, Money, Execute, Change, Attach, Approve, Remind, Close, Login,
    Sort, Export, Rename, Columns, SaveGrid, Report, Password, Users, Chart, Backup, Import, Connect, Company,
    Settings, Picture, Tree, Customize, Clean, Compress, Calculator, Notepad, Help, About, Website
};

QIcon mainIcon(MainIcon kind);

// The product's mark: a contract sheet with its seal on the program's blue. The window
// icon, and the picture of the login dialog and the About box.
QPixmap productMark(int size);
QIcon productIcon();
