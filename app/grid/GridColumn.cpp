/*
 * Converts grid columns between their stored integer codes and enums, and turns record-set fields
 * into the text shown in cells and footers. The helpers keep no state. Cell text and sums are read
 * from a RecordSet by field index, so a field the query lacks (-1) gives empty text.
 */
#include "app/grid/GridColumn.h"

#include "app/NumberFormat.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"

int alignmentCode(GridAlign alignment, bool numericField)
{
    switch (alignment) {
    case GridAlign::Left: return 0;
    case GridAlign::Center: return 1;
    case GridAlign::Right: return 2;
    case GridAlign::Default: break;
    }
    // Default is resolved by field type: a numeric field stores 2 (right), anything else stores 0
    // (left).
    return numericField ? 2 : 0;
}

GridAlign alignmentFromCode(int code)
{
    switch (code) {
    case 0: return GridAlign::Left;
    case 1: return GridAlign::Center;
    case 2: return GridAlign::Right;
    default: return GridAlign::Default;
    }
}

int footerCode(FooterKind kind)
{
    return static_cast<int>(kind);
}

FooterKind footerKindFromCode(int code)
{
    // Unknown codes, such as 0 or -1, fall back to None.
    if (code == 1) return FooterKind::Static;
    if (code == 2) return FooterKind::Sum;
    return FooterKind::None;
}

bool isMemoField(const QString& fieldName)
{
    // This is a case-insensitive substring test, so "F_Memo" lowercases to "f_memo" and counts as
    // memo, as does any other name containing those letters.
    return fieldName.toLower().contains(QLatin1String("mem"));
}

bool isNumericField(const RecordSet& records, int field)
{
    if (field < 0 || field >= records.columnCount()) return false;
    const auto kind = records.fieldKind(field);
    return kind == RecordSet::FieldKind::Integer || kind == RecordSet::FieldKind::Float;
}

QString gridCellText(const RecordSet& records, int row, int field, const QString& displayFormat)
{
    // Both null values and out-of-range fields become empty text, and this is checked before the
    // field kind is read.
    if (field < 0 || field >= records.columnCount() || records.isNull(row, field)) return {};
    using K = RecordSet::FieldKind;
    switch (records.fieldKind(field)) {
    case K::Date:
    case K::DateTime: {
        const QString t = records.text(row, field);
        if (DateText::isUnset(t)) return {};
        // Date fields keep only their first 10 characters, which is the date part; DateTime keeps
        // the whole text.
        return records.fieldKind(field) == K::Date ? t.left(10) : t;
    }
    case K::Integer:
    case K::Float:
        // A non-blank format is used for both numeric kinds. Without one, floats still go through
        // FormatNumber with an empty format, while integers show their stored text.
        if (!displayFormat.trimmed().isEmpty()) return FormatNumber(records.number(row, field), displayFormat);
        if (records.fieldKind(field) == K::Float) return FormatNumber(records.number(row, field), QString());
        return records.text(row, field);
    case K::Blob:
        return {};
    default:
        return records.text(row, field);
    }
}

QString gridColumnSum(const RecordSet& records, int field, const QString& displayFormat)
{
    if (field < 0 || field >= records.columnCount()) return {};
    double sum = 0.0;
    const int rows = records.rowCount();
    // Every row is visited, so the cost grows with the row count.
    for (int r = 0; r < rows; ++r) sum += records.number(r, field);
    return FormatNumber(sum, displayFormat);
}

int findColumn(const QList<GridColumn>& columns, const QString& fieldName)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int customFieldKey(const QString& fieldName)
{
    const QString f = fieldName.toLower();
    struct Range {
        const char* prefix;
        int count;
        int firstKey;
    };
    // Each prefix covers consecutive keys. For example, "sz2" matches the sz range at i = 2,
    // giving 6 + 2 - 1 = 7. Matching is by substring and the first hit wins, in the order zf, sz,
    // rq.
    for (const Range& r : {Range{"zf", 5, 1}, Range{"sz", 3, 6}, Range{"rq", 3, 9}}) {
        for (int i = 1; i <= r.count; ++i)
            if (f.contains(QLatin1String(r.prefix) + QString::number(i))) return r.firstKey + i - 1;
    }
    return 0;
}
