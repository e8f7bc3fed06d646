/*
 * Fills the session globals after a login: operator name, data scope, department list, approval
 * right, system code, the KeyValue settings and two automatic-code switches. The name admin,
 * compared without case, gets scope 0 and approval without any lookup. Any other name reads its
 * OperList row. operatorChanged is emitted last, so listeners already see every global set.
 */
#include "access/Session.h"

#include "app/DataDm.h"
#include "app/IniFile.h"
#include "app/NumberFormat.h"
#include "app/PubUnit.h"
#include "platform/db/RecordSet.h"

void ApplyLogin(const QString& operatorText)
{
    OperName = operatorText.trimmed();
    if (IniFile) IniFile->writeString(QStringLiteral("Config"), QStringLiteral("CurOperName"), OperName);

    if (OperName.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0) {
        DataScope = 0;
        DeptList.clear();
        CanApprove = true;
    } else {
        // Should the row not be read, the operator sees no more than their own contracts.
        DataScope = 1;
        DeptList.clear();
        CanApprove = false;
        RecordSet oper;
        // Name lookup is exact; a name missing from OperList keeps the scope-1 defaults set above.
        if (dmData->OpenQuery(SqlBuilder(QStringLiteral("select F_xtFlag,F_shFlag,F_dept from OperList where F_name = ? "),
                                         OperName),
                              &oper) &&
            !oper.isEmpty()) {
            DataScope = oper.fieldInt(QStringLiteral("F_xtFlag"));
            DeptList = oper.fieldText(QStringLiteral("F_dept"));
            CanApprove = oper.fieldInt(QStringLiteral("F_shFlag")) != 0;
        }
    }

    SysCode = dmData->QueryString(SqlBuilder(QStringLiteral("select f_code from SysInfo")));

    // Every slot is cleared first, so no value from the previous session survives if the query
    // fails or returns fewer rows.
    for (QString& value : KeyValues) value.clear();
    RecordSet keys;
    if (dmData->OpenQuery(SqlBuilder(QStringLiteral("select * from KeyValue order by F_ID")), &keys)) {
        const int column = keys.fieldIndex(QStringLiteral("F_Value"));
        // Row r goes into slot r+1, so slot 0 stays empty. The loop stops at whichever runs out
        // first, rows or slots; with 20 slots, rows 0 to 18 fill slots 1 to 19.
        for (int row = 0; column >= 0 && row < keys.rowCount() && row + 1 < int(KeyValues.size()); ++row)
            KeyValues[row + 1] = keys.text(row, column);
    }
    // Slot 14 holds the 14th KeyValue row by F_ID. Its integer value (0 when empty or not a
    // number) goes to MakeNumberFormat.
    TotalFormat = MakeNumberFormat(KeyValues[14].trimmed().toInt(), 3);

    if (IniFile) {
        bAutoCltCode = IniFile->readBool(QStringLiteral("sys"), QStringLiteral("bZDcode"), false);
        bAutoHTCode = IniFile->readBool(QStringLiteral("sys"), QStringLiteral("bZDHTcode"), false);
    }

    emit sessionEvents().operatorChanged();
}

SessionEvents& sessionEvents()
{
    // Function-local static: built on first use and kept until the program exits.
    static SessionEvents events;
    return events;
}
