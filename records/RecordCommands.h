#pragma once

class CommandTable;

// The manager command of every record kind that has a manager (209 收付款项, ...): a kind
// added to RecordKinds brings its command with it.
void registerRecordCommands(CommandTable& table);
