#include "admin/AdminCommands.h"

#include "app/commands/CommandTable.h"
#include "app/grid/DialogRunner.h"
#include "admin/uFrmDataBack.h"
#include "admin/uFrmDataClear.h"

void registerAdminCommands(CommandTable& table)
{
    // After a clearing or a restore the list is read again: it must not offer rows that are gone.
    table.add(502, [](CommandHost& host) {
        TFrmDataClear f([&host] { host.refreshContracts(); }, host.hostWindow());
        RunDialog(&f);
    });
    table.add(503, [](CommandHost& host) {
        TFrmDataBack f([&host] { host.refreshContracts(); }, host.hostWindow());
        RunDialog(&f);
    });
}
