/*
 * Binds command numbers 104, 106 and 208 to the windows that serve them; each handler passes the
 * host's window as parent, and the category tree opens in mode 3.
 */
#include "masterdata/MasterDataCommands.h"

#include "app/commands/CommandTable.h"
#include "masterdata/ufrmCltMan.h"
#include "masterdata/uFrmCodeMan.h"
#include "masterdata/uFrmTreeCodeMan.h"

void registerMasterDataCommands(CommandTable& table)
{
    table.add(104, [](CommandHost& host) { TFrmCodeMan::Execute(host.hostWindow()); });
    table.add(106, [](CommandHost& host) { TFrmTreeCodeMan::Execute(3, host.hostWindow()); });
    table.add(208, [](CommandHost& host) { TfrmCltMan::Execute(host.hostWindow()); });
}
