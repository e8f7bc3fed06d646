/*
 * Maps cfg_Grid rows to GridColumn values and back. read selects a grid's rows ordered by F_Order
 * and looks up each column's field index once. It then converts each row, using defaults where
 * values are null. updateStatement builds a parameterised update keyed by grid name and field
 * name, so only rows that already exist can change.
 */
#include "app/grid/GridLayoutStore.h"

#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"

namespace GridLayoutStore {

QList<GridColumn> read(Database& db, const QString& gridName)
{
    RecordSet rows(&db);
    // The where clause drops rows whose field name is null or empty. The loop below also skips
    // names that are blank after trimming.
    rows.open(SqlBuilder(QStringLiteral("select * from cfg_Grid where F_name = ? and coalesce(F_fieldname,'') <> '' "
                                        "order by F_Order"),
                         gridName));
    const int field = rows.fieldIndex(QStringLiteral("F_fieldname"));
    const int caption = rows.fieldIndex(QStringLiteral("F_Caption"));
    const int width = rows.fieldIndex(QStringLiteral("F_Width"));
    const int visible = rows.fieldIndex(QStringLiteral("F_Visible"));
    const int readOnly = rows.fieldIndex(QStringLiteral("F_ReadOnly"));
    const int alignment = rows.fieldIndex(QStringLiteral("F_Alignment"));
    const int format = rows.fieldIndex(QStringLiteral("F_DisplayFormat"));
    const int footerValue = rows.fieldIndex(QStringLiteral("F_FooterValue"));
    const int footerType = rows.fieldIndex(QStringLiteral("F_FooterType"));

    QList<GridColumn> columns;
    for (int r = 0; r < rows.rowCount(); ++r) {
        GridColumn c;
        c.fieldName = rows.text(r, field).trimmed();
        if (c.fieldName.isEmpty()) continue;
        c.title = rows.text(r, caption);
        // A null width falls back to the 80-pixel default; any other value is truncated to int.
        c.width = rows.isNull(r, width) ? 80 : static_cast<int>(rows.number(r, width));
        c.visible = rows.number(r, visible) != 0;
        c.readOnly = rows.number(r, readOnly) != 0;
        // A null alignment stays Default so the field type decides it. Codes outside 0..2 also
        // become Default through alignmentFromCode.
        c.alignment = rows.isNull(r, alignment) ? GridAlign::Default
                                                : alignmentFromCode(static_cast<int>(rows.number(r, alignment)));
        c.displayFormat = rows.text(r, format);
        c.footerText = rows.text(r, footerValue);
        c.footerKind = footerKindFromCode(static_cast<int>(rows.number(r, footerType)));
        columns << c;
    }
    return columns;
}

SqlBuilder updateStatement(const QString& gridName, int position, const GridColumn& column, bool numericField)
{
    // The arguments must follow the placeholder order. Booleans are written as 1 or 0, matching
    // read's nonzero test. The grid name is lower-cased here, while read passes it unchanged.
    return SqlBuilder(QStringLiteral("update cfg_Grid set F_Caption = ?, F_Width = ?, F_ReadOnly = ?, F_Visible = ?, "
                                     "F_Order = ?, F_Alignment = ?, F_DisplayFormat = ?, F_FooterValue = ?, "
                                     "F_FooterType = ? where F_name = ? and F_fieldname = ? "),
                      column.title, column.width, column.readOnly ? 1 : 0, column.visible ? 1 : 0, position,
                      alignmentCode(column.alignment, numericField), column.displayFormat, column.footerText,
                      footerCode(column.footerKind), gridName.toLower(), column.fieldName);
}

}  // namespace GridLayoutStore
