#pragma once

#include "app/widgets/MainIcons.h"
#include "shell/uFrmMain.h"

#include <vector>

// One command of the main window: its number (the permission code), its category (the
// menu it belongs to), caption and picture. What it does is registered apart (CommandTable).
struct MainActionDef {
    int code;
    const char* category;
    const char* caption;
    MainIcon icon;
};

// Every action of the main window in the order of the rights table; Action31 last.
const std::vector<MainActionDef>& MainActionTable();
