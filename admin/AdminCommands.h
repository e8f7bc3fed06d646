#pragma once

class CommandTable;

// 101 company information; 502-504: clearing data, backup and restore, shrinking.
void registerAdminCommands(CommandTable& table);
