#pragma once

class CommandTable;

// Every feature's commands, registered once when the main window is built.
void registerFeatureCommands(CommandTable& table);
