#include "records/RecordCommands.h"

#include "app/commands/CommandTable.h"
#include "records/RecordKinds.h"
#include "records/RecordManager.h"

void registerRecordCommands(CommandTable& table)
{
    for (const RecordKind* kind : RecordKinds::all()) {
        bool numbered = false;
        const int code = kind->pane.actionCode.toInt(&numbered);
        if (!numbered || kind->managerName.isEmpty()) continue;
        table.add(code, [kind](CommandHost& host) {
            // A change record may have written into its contract: the list shows it.
            if (RecordManager::Execute(*kind, host.hostWindow())) host.refreshContracts();
        });
    }
}
