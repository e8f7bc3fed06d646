#pragma once

#include "app/grid/GridColumn.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class RecordSet;

// Report templates are HTML files with Mustache tags, one per report name, in Qr/
// beside the program (Qr/<name>.html, the name matched without case). A template sees:
//  - the variables (sCurKHname, memoDate, and whatever the caller adds: Memo1, Memo2);
//  - each bound data source as a section of rows, fields under their names:
//      {{#frxDM}}<tr><td>{{F_code}}</td><td>{{F_totalPrice}}</td></tr>{{/frxDM}}
//    with RowNo, the 1-based row number, in every row;
//  - <source>_current: the source's current row ({{#frxMain_current}}{{F_name}}{{/frxMain_current}});
//  - <source>_total: the sums of its numeric fields ({{frxDM_total.F_totalPrice}}), false
//    when it has no rows, so {{#frxDM_total}}<tr>...{{F_totalPrice}}</tr>{{/frxDM_total}}
//    prints a total row only under rows;
//  - <source>_count: its number of rows.
// Values arrive formatted as the list shows them (unset dates empty, numbers by the
// grid's display format, other floating point numbers as money) and always as
// literal text: whatever a field holds, it prints as those characters, in both the
// {{x}} and the {{{x}}} form. Line breaks in a value print as line breaks. An empty
// value counts as false, so {{#F_memo2}}...{{/F_memo2}} prints only when there is one
// and {{^F_client1}}...{{/F_client1}} only when there is none. A number field followed
// by "_大写" gives the amount in Chinese capitals ({{F_totalPrice_大写}}: 壹仟元整).

// One bound data source: a query, and the columns of the grid that shows it (their
// display formats format its fields).
struct ReportSource {
    QString name;
    const RecordSet* records = nullptr;
    QList<GridColumn> columns;
};

struct ReportBinding {
    QList<ReportSource> sources;
    QMap<QString, QString> variables;
    int maxRows = -1;    // rows per source handed to the template; -1 all (the designer's preview takes a few)

    void addSource(const QString& name, const RecordSet* records, const QList<GridColumn>& columns = {})
    {
        sources.append({name, records, columns});
    }
};

struct ReportOutput {
    QString html;
    QString error;   // the template's fault, empty when it rendered
    bool ok() const { return error.isEmpty(); }
};

// The template file of a report: the user's copy in the writable Qr/ (which the designer
// saves, and so wins), else the shipped one, matched without case; with neither, the path
// a new one gets in the writable Qr/.
QString reportTemplatePath(const QString& name);
bool reportTemplateExists(const QString& name);
// "找不到文件…" naming the template file and the folders searched.
QString missingTemplateText(const QString& name);
// The template text; empty when there is no file.
QString loadReportTemplate(const QString& name);
// Writes the user's copy (creating Qr/ when needed); false with the reason on failure.
bool saveReportTemplate(const QString& name, const QString& text, QString* error = nullptr);

ReportOutput renderReport(const QString& templateText, const ReportBinding& binding);

// How many rows the template walks (the rows of the sources whose sections it uses).
int reportRowsUsed(const QString& templateText, const ReportBinding& binding);

// What the template may print from a source, for the designer's field list.
QStringList reportFieldNames(const ReportSource& source);

// An amount in Chinese capitals as written on contracts and cheques: 1409.5 →
// "壹仟肆佰零玖元伍角", 100 → "壹佰元整", negative amounts with "负".
QString chineseMoneyText(double amount);

// HTML text of a value: markup characters escaped, line breaks kept.
QString reportEscape(const QString& text);

// A template's wish for the page: "landscape" when it carries
// <meta name="orientation" content="landscape">.
bool reportWantsLandscape(const QString& html);

// The report's own title, the text of its <title> (entities decoded, blanks simplified);
// empty when it has none.
QString reportTitle(const QString& html);
