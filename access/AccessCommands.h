#pragma once

class CommandTable;

// 102 and 103: the operator's own password and the operators with their rights.
void registerAccessCommands(CommandTable& table);
