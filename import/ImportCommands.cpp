/*
 * Registers the two import commands: 501 opens the import wizard for contracts and refreshes the
 * host's contract list only when Execute returns true; 506 opens it for clients and refreshes
 * nothing.
 */
#include "import/ImportCommands.h"

#include "app/commands/CommandTable.h"
#include "import/ufrmExcelImport.h"

void registerImportCommands(CommandTable& table)
{
    // Imported contracts show in the list at once.
    table.add(501, [](CommandHost& host) {
        if (TfrmExcelImport::Execute(QStringLiteral("contract"), host.hostWindow())) host.refreshContracts();
    });
    table.add(506, [](CommandHost& host) { TfrmExcelImport::Execute(QStringLiteral("client"), host.hostWindow()); });
}
