/*
 * Registers codes 401 and 403–409 to open the matching statistics window over the host's window,
 * and 402 to open the reminder centre.
 */
#include "stats/StatCommands.h"

#include "app/commands/CommandTable.h"
#include "stats/StatWindows.h"
#include "stats/uFrmAwokeGl.h"

void registerStatisticsCommands(CommandTable& table)
{
    for (int code : {401, 403, 404, 405, 406, 407, 408, 409})
        table.add(code, [code](CommandHost& host) { OpenStatistics(code, host.hostWindow()); });
    table.add(402, [](CommandHost& host) { OpenAwokeCentre(host); });
}
