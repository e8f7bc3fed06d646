#pragma once

class CommandTable;

// 操作日志 (507): the audit trail, for the administrator.
void registerAuditCommands(CommandTable& table);
