#pragma once

class CommandTable;

// 502 and 503: clearing data and backing up or restoring the database.
void registerAdminCommands(CommandTable& table);
