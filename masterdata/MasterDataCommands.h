#pragma once

class CommandTable;

// 104, 106 and 208: the code lists, the client categories and the client archive. (The
// contract categories, 105, stay with the main window: its tree shows them.)
void registerMasterDataCommands(CommandTable& table);
