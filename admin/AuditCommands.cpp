#include "admin/AuditCommands.h"

#include "admin/uFrmAuditLog.h"
#include "app/commands/CommandTable.h"
#include "app/DataDm.h"
#include "app/grid/DialogRunner.h"

void registerAuditCommands(CommandTable& table)
{
    // No right grants it: only admin holds a code no permission row names.
    table.add(507, [](CommandHost& host) {
        if (!dmData || !dmData->OperatorMay(QStringLiteral("507"))) return;
        TFrmAuditLog f(host.hostWindow());
        RunDialog(&f);
    });
}
