#pragma once

class CommandTable;

// 501 and 506: importing contracts and clients from a spreadsheet.
void registerImportCommands(CommandTable& table);
