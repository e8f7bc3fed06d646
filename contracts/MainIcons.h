#pragma once

#include <QIcon>

// The pictures of the main window's commands, drawn in code so that they are sharp at
// every size and need no image files.
enum class MainIcon {
    None, Add, Edit, Delete, Copy, Client, Money, Execute, Change, Attach, Approve, Remind, Close, Login,
    Sort, Export, Rename, Columns, SaveGrid, Report, Password, Users, Chart, Backup, Import, Connect, Company,
    Settings, Picture
};

QIcon mainIcon(MainIcon kind);
