#pragma once

#include <QList>
#include <QString>

class RecordSet;

// Alignment of a column's cells and footer; the stored codes are 0 left, 1 centre,
// 2 right. Default leaves it to the field: numbers right, everything else left.
enum class GridAlign { Default = -1, Left = 0, Center = 1, Right = 2 };

// What a column's footer cell shows; stored as 1 static text, 2 sum, anything else none.
enum class FooterKind { None = 0, Static = 1, Sum = 2 };

// One column of a data grid, described as data: the designed columns of a window and
// the stored layout rows (cfg_Grid) both become a list of these.
struct GridColumn {
    QString fieldName;
    QString title;
    int width = 80;                  // pixels
    bool visible = true;
    bool readOnly = true;
    GridAlign alignment = GridAlign::Default;
    QString displayFormat;           // number format for cells and footer; empty for none
    FooterKind footerKind = FooterKind::None;
    QString footerText;              // shown by the static footer kind

    GridColumn() = default;
    GridColumn(const QString& field, const QString& caption, int pixels = 80, GridAlign align = GridAlign::Default,
               const QString& format = {}, FooterKind footer = FooterKind::None, const QString& footerValue = {})
        : fieldName(field), title(caption), width(pixels), alignment(align), displayFormat(format),
          footerKind(footer), footerText(footerValue) {}

    bool operator==(const GridColumn&) const = default;
};

// Stored codes of cfg_Grid.
int alignmentCode(GridAlign alignment, bool numericField = false);
GridAlign alignmentFromCode(int code);        // other codes give Default
int footerCode(FooterKind kind);
FooterKind footerKindFromCode(int code);

// Memo columns are never re-sorted by a title click.
bool isMemoField(const QString& fieldName);

// The text of one cell as every grid, report and print shows it: unset dates empty,
// dates as "yyyy-MM-dd" (moments with their time), numbers through the display format
// (the shortest exact form without one), text as stored. field is the record set's
// column (-1 when the query lacks the field: empty).
QString gridCellText(const RecordSet& records, int row, int field, const QString& displayFormat);

// Whether a field of the record set holds numbers (integers or floating point).
bool isNumericField(const RecordSet& records, int field);

// The sum of a column over all rows of the record set, formatted by the display format.
QString gridColumnSum(const RecordSet& records, int field, const QString& displayFormat);

// The first column showing a field (without case), -1 when none does.
int findColumn(const QList<GridColumn>& columns, const QString& fieldName);

// The settings row (KeyValues index 1..11) that names a user-defined contract field:
// zf1..zf5 → 1..5, sz1..sz3 → 6..8, rq1..rq3 → 9..11; 0 for any other field.
int customFieldKey(const QString& fieldName);
