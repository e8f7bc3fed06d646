#include "shell/FeatureCommands.h"

#include "access/AccessCommands.h"
#include "admin/AdminCommands.h"
#include "admin/AuditCommands.h"
#include "import/ImportCommands.h"
#include "masterdata/MasterDataCommands.h"
#include "records/RecordCommands.h"
#include "stats/StatCommands.h"

// One line per feature: a feature adds its commands in its own folder and is listed here.
void registerFeatureCommands(CommandTable& table)
{
    registerAccessCommands(table);
    registerMasterDataCommands(table);
    registerRecordCommands(table);
    registerImportCommands(table);
    registerAdminCommands(table);
    registerAuditCommands(table);
    registerStatisticsCommands(table);
}
