/*
 * Binds command numbers to handlers in a CommandTable. Each handler receives the CommandHost and
 * either shows a dialog parented to host.hostWindow() or shrinks the database. The clearing and
 * backup dialogs get a callback that makes the host read its contract list again.
 */
#include "admin/AdminCommands.h"

#include "app/commands/CommandTable.h"
#include "app/grid/DialogRunner.h"
#include "admin/uFrmDataBack.h"
#include "admin/uFrmDataClear.h"
#include "admin/uFrmUserInfo.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// 数据压缩: the engine's own shrink of the database.
void ShrinkDatabase()
{
    Database* db = dmData ? dmData->db() : nullptr;
    bool ok = false;
    // No shrink is tried inside an open transaction or without a database; both cases report
    // failure.
    if (db && !db->inTransaction()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor when the statement throws as well as when it returns.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            // Only a DbError is caught and turned into the failure message; other exceptions pass
            // to the caller.
            db->execute(SqlBuilder(db->dialect().shrinkStatement(DBName)));
            ok = true;
        } catch (const DbError&) {
        }
    }
    if (ok) ShowMess(QStringLiteral("数据压缩成功！"), MessInfo);
    else ShowMess(QStringLiteral("数据压缩失败！"), MessError);
}

}  // namespace

void registerAdminCommands(CommandTable& table)
{
    table.add(101, [](CommandHost& host) {
        TFrmUserInfo form(host.hostWindow());
        form.exec();
    });
    table.add(504, [](CommandHost&) { ShrinkDatabase(); });
    // After a clearing or a restore the list is read again: it must not offer rows that are gone.
    table.add(502, [](CommandHost& host) {
        // The lambda captures host by reference, so it may only be called while the command
        // handler is running.
        TFrmDataClear f([&host] { host.refreshContracts(); }, host.hostWindow());
        RunDialog(&f);
    });
    table.add(503, [](CommandHost& host) {
        TFrmDataBack f([&host] { host.refreshContracts(); }, host.hostWindow());
        RunDialog(&f);
    });
}
