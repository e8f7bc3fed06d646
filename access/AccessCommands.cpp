/*
 * Binds command 102 to the password-change dialog and command 103 to the operator management
 * dialog, each built on the stack over the host window and run modally with exec.
 */
#include "access/AccessCommands.h"

#include "access/uFrmModPass.h"
#include "access/uFrmOperGl.h"
#include "app/commands/CommandTable.h"
#include "platform/ui/FormPlacement.h"

void registerAccessCommands(CommandTable& table)
{
    table.add(102, [](CommandHost& host) {
        TfrmModPass form(host.hostWindow());
        form.exec();
    });
    table.add(103, [](CommandHost& host) {
        TfrmOperGl form(host.hostWindow());
        DispFormPos(&form, 2);
        form.exec();
    });
}
