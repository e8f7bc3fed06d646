/*
 * Turns report templates into HTML. Each bound source's records become Mustache data: rows, the
 * current row, totals and a count. Template files are also found, loaded and saved here.
 * renderReport scans the template's tags first, so only the fields, sections and totals it names
 * are built; a template that changes delimiters gets everything. Values are formatted and
 * HTML-escaped as they go into the data, and the Mustache engine's own escaping is turned off.
 * chineseMoneyText, reportEscape, reportTitle and reportWantsLandscape are text helpers shared
 * with the preview and printing code.
 */
#include "app/report/ReportRender.h"

#include "app/AppPaths.h"
#include "app/NumberFormat.h"
#include "app/PubUnit.h"
#include "platform/db/RecordSet.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <cmath>
#include <kainjow/mustache.hpp>

namespace mustache = kainjow::mustache;

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Every name a template's tags mention, split at the dots of dotted names.
QSet<QString> referencedNames(const QString& text)
{
    // Captures the name after an optional sigil (#, ^, /, &, >, {), for plain, section,
    // triple-brace and partial tags alike. "{{ #frxDM_total.F_totalPrice }}" yields
    // "frxDM_total.F_totalPrice", which the loop splits into "frxDM_total" and "F_totalPrice", so
    // both the section and the field count as used.
    static const QRegularExpression tag(QStringLiteral(R"(\{\{\s*[#^/&>{]?\s*([^}]*?)\s*\}?\}\})"));
    QSet<QString> names;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QString name = it.next().captured(1).trimmed();
        for (const QString& part : name.split(QLatin1Char('.'), Qt::SkipEmptyParts)) names.insert(part.trimmed());
    }
    return names;
}

// A custom delimiter ({{=<% %>=}}) hides names from the scan above: then every field goes in.
bool changesDelimiters(const QString& text)
{
    return text.contains(QLatin1String("{{="));
}

QString moneyFormat()
{
    // TotalFormat is a shared setting; when it is blank, float fields without a column format
    // still print with thousands separators and two decimals.
    return TotalFormat.trimmed().isEmpty() ? QStringLiteral(",0.00") : TotalFormat;
}

const QString kCapitals = QStringLiteral("_大写");

// One source's fields as the template names them.
struct FieldPlan {
    QString key;      // the name the template uses
    int field;
    QString format;   // display format for numbers
    bool numeric;
    bool capitals = false;   // the amount in Chinese capitals
};

// Every value passes through here, so escaping happens once, before rendering; this is why
// renderReport can make the engine's escape the identity.
mustache::data textData(const QString& text)
{
    // An empty value is false: sections on it are skipped, inverted ones shown.
    if (text.isEmpty()) return mustache::data(false);
    return mustache::data(utf8(reportEscape(text)));
}

std::vector<FieldPlan> planFields(const ReportSource& source, const QSet<QString>& names, bool allFields)
{
    std::vector<FieldPlan> plan;
    const RecordSet& rs = *source.records;
    // A non-blank display format from the grid column of the same field name wins. Otherwise Float
    // fields get the money format and all other fields an empty format.
    auto formatOf = [&](int field) {
        const int col = findColumn(source.columns, rs.fieldName(field));
        if (col >= 0 && !source.columns.at(col).displayFormat.trimmed().isEmpty())
            return source.columns.at(col).displayFormat;
        return rs.fieldKind(field) == RecordSet::FieldKind::Float ? moneyFormat() : QString();
    };
    // With delimiters changed the names are unknown, so every field goes in under its own name;
    // "_大写" entries are made only from scanned names.
    if (allFields) {
        for (int f = 0; f < rs.columnCount(); ++f)
            plan.push_back({rs.fieldName(f), f, formatOf(f), isNumericField(rs, f)});
        return plan;
    }
    // Names that are no field are skipped, which covers variables, source sections and plain text
    // caught by the scan. For "F_totalPrice_大写" the chopped base "F_totalPrice" must be a numeric
    // field; the entry then points at the base field with capitals set.
    for (const QString& name : names) {
        const int f = rs.fieldIndex(name);
        if (f >= 0) {
            plan.push_back({name, f, formatOf(f), isNumericField(rs, f)});
        } else if (name.endsWith(kCapitals)) {
            const int base = rs.fieldIndex(name.chopped(kCapitals.size()));
            if (base >= 0 && isNumericField(rs, base)) plan.push_back({name, base, QString(), true, true});
        }
    }
    return plan;
}

mustache::data rowObject(const RecordSet& rs, int row, const std::vector<FieldPlan>& plan)
{
    mustache::data obj{mustache::data::type::object};
    for (const FieldPlan& p : plan) {
        // A null amount gives an empty value, so the capitals field is false in the template
        // rather than "零元整".
        if (p.capitals)
            obj.set(utf8(p.key), textData(rs.isNull(row, p.field) ? QString() : chineseMoneyText(rs.number(row, p.field))));
        else
            obj.set(utf8(p.key), textData(gridCellText(rs, row, p.field, p.format)));
    }
    // RowNo is the 0-based row index plus one, so it counts from 1 in the order the RecordSet
    // holds its rows.
    obj.set("RowNo", std::to_string(row + 1));
    return obj;
}

double columnTotal(const RecordSet& rs, int field)
{
    double sum = 0;
    // Sums every row of the record set, not only the rows handed to the template under maxRows.
    for (int r = 0; r < rs.rowCount(); ++r) sum += rs.number(r, field);
    return sum;
}

}  // namespace

QString chineseMoneyText(double amount)
{
    static const QString digit = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString place = QStringLiteral("仟佰拾");
    static const QStringList group = {QString(), QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿")};
    // Beyond 1e16 the whole part would need more than the four groups (units, 万, 亿, 万亿) the table
    // holds, and NaN or infinity has no digits, so both give an empty string.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e16) return {};
    const qint64 fen = qRound64(std::fabs(amount) * 100);
    const qint64 whole = fen / 100;
    const int jiao = int(fen / 10 % 10);
    const int cents = int(fen % 10);

    QString out;
    const QString digits = QString::number(whole);
    // The whole part is padded to a multiple of four digits and read one group at a time. For
    // 100000 the padded text is "00100000": the first group gives "壹拾" and then "万", the second is
    // all zeros and adds nothing, so the result is "壹拾万元整".
    const int groups = int((digits.size() + 3) / 4);
    const QString padded = digits.rightJustified(groups * 4, QLatin1Char('0'));
    bool pendingZero = false;
    for (int g = 0; g < groups; ++g) {
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            const int d = padded.at(g * 4 + i).digitValue();
            if (d == 0) {
                // A zero only marks that "零" is due before the next nonzero digit. Leading zeros
                // (out still empty) and trailing zeros (no digit follows) therefore print nothing.
                // For 1409 the zero between 4 and 9 gives "壹仟肆佰零玖".
                pendingZero = !out.isEmpty();
                continue;
            }
            if (pendingZero) out += digit.at(0);
            out += digit.at(d);
            if (i < 3) out += place.at(i);
            pendingZero = false;
            any = true;
        }
        if (any) out += group.at(groups - 1 - g);
    }
    if (whole > 0) out += QStringLiteral("元");
    // With no fraction the text ends in "整". A whole part of zero prints "零元整" and never gets "负",
    // so -0.001, which rounds to zero fen, gives "零元整".
    if (jiao == 0 && cents == 0) return (amount < 0 && whole > 0 ? QStringLiteral("负") : QString()) +
                                        (whole > 0 ? out : QStringLiteral("零元")) + QStringLiteral("整");
    if (jiao > 0) out += digit.at(jiao) + QStringLiteral("角");
    else if (whole > 0) out += digit.at(0);
    if (cents > 0) out += digit.at(cents) + QStringLiteral("分");
    return (amount < 0 ? QStringLiteral("负") : QString()) + out;
}

QString reportEscape(const QString& text)
{
    QString out = text.toHtmlEscaped();
    // toHtmlEscaped leaves the single quote alone, so it is escaped here as well, which keeps
    // values inside single-quoted attributes literal.
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    // "\r\n" is replaced before the lone characters, so a Windows line break becomes one <br/>
    // rather than two.
    out.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    out.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    out.replace(QLatin1Char('\r'), QLatin1String("<br/>"));
    return out;
}

namespace {
QString templateFile(const QString& name)
{
    return QStringLiteral("Qr/") + name + QStringLiteral(".html");
}

// The user's own copy, which the designer writes: the existing spelling of the name.
QString savedTemplatePath(const QString& name)
{
    // Matching the existing file without case lets a save overwrite the copy already there, so no
    // second file that differs only in case is made. With no match, the path is name + ".html" in
    // the report directory.
    const QDir dir(AppPaths::reportDir());
    const QString wanted = name + QStringLiteral(".html");
    if (dir.exists()) {
        for (const QString& file : dir.entryList(QDir::Files))
            if (file.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(file);
    }
    return dir.filePath(wanted);
}
}  // namespace

QString reportTemplatePath(const QString& name)
{
    const QString found = AppPaths::findShipped(templateFile(name));
    // Whatever AppPaths::findShipped finds for Qr/<name>.html is used. Only when it finds nothing
    // does the writable directory's path serve, which is also where a new template would be saved.
    return found.isEmpty() ? savedTemplatePath(name) : found;
}

bool reportTemplateExists(const QString& name)
{
    // Only the findShipped lookup counts here; the savedTemplatePath fallback used by
    // reportTemplatePath is not consulted.
    return !AppPaths::findShipped(templateFile(name)).isEmpty();
}

QString missingTemplateText(const QString& name)
{
    return AppPaths::notFoundText(templateFile(name));
}

QString loadReportTemplate(const QString& name)
{
    QFile f(reportTemplatePath(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

bool saveReportTemplate(const QString& name, const QString& text, QString* error)
{
    if (!QDir().mkpath(AppPaths::reportDir())) {
        if (error) *error = QStringLiteral("不能建立目录 ") + QDir::toNativeSeparators(AppPaths::reportDir());
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous template intact.
    QSaveFile f(savedTemplatePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

ReportOutput renderReport(const QString& templateText, const ReportBinding& binding)
{
    ReportOutput out;
    // A blank template gives empty html with no error, so ok() is true and the preview shows an
    // empty report.
    if (templateText.trimmed().isEmpty()) return out;

    mustache::mustache tmpl(utf8(templateText));
    if (!tmpl.is_valid()) {
        out.error = QString::fromStdString(tmpl.error_message());
        return out;
    }
    // Values are escaped as they are put in, so no tag can print them as markup.
    tmpl.set_custom_escape([](const std::string& s) { return s; });

    const QSet<QString> names = referencedNames(templateText);
    const bool allFields = changesDelimiters(templateText);
    mustache::data root{mustache::data::type::object};
    for (auto it = binding.variables.cbegin(); it != binding.variables.cend(); ++it)
        root.set(utf8(it.key()), textData(it.value()));

    for (const ReportSource& source : binding.sources) {
        const std::string name = utf8(source.name);
        // An absent or closed source still gets its names: an empty list, a count of "0" and a
        // false total. Sections on it print nothing, and no lookup of those names falls through to
        // anything else.
        if (!source.records || !source.records->isOpen()) {
            root.set(name, mustache::data{mustache::data::type::list});
            root.set(name + "_count", "0");
            root.set(name + "_total", mustache::data(false));
            continue;
        }
        const RecordSet& rs = *source.records;
        const std::vector<FieldPlan> plan = planFields(source, names, allFields);
        auto used = [&](const QString& suffix) { return allFields || names.contains(source.name + suffix); };

        // A contract document reads only the current contract of a long list: rows are
        // made only for a template that walks them.
        mustache::data list{mustache::data::type::list};
        if (used(QString())) {
            // maxRows limits only the list rows. The count below and the totals still cover every
            // row of the record set.
            const int rows = binding.maxRows >= 0 ? std::min(binding.maxRows, rs.rowCount()) : rs.rowCount();
            for (int r = 0; r < rows; ++r) list.push_back(rowObject(rs, r, plan));
        }
        root.set(name, list);
        if (rs.currentRow() >= 0 && used(QStringLiteral("_current")))
            root.set(name + "_current", rowObject(rs, rs.currentRow(), plan));
        root.set(name + "_count", std::to_string(rs.rowCount()));

        // Without rows there is nothing to total: the section of the totals is left out.
        if (rs.rowCount() == 0 || !used(QStringLiteral("_total"))) {
            root.set(name + "_total", mustache::data(false));
            continue;
        }
        mustache::data total{mustache::data::type::object};
        for (const FieldPlan& p : plan) {
            // Only numeric and capitals fields enter the total object; text fields have no sum.
            if (p.capitals) total.set(utf8(p.key), textData(chineseMoneyText(columnTotal(rs, p.field))));
            else if (p.numeric) total.set(utf8(p.key), textData(gridColumnSum(rs, p.field, p.format)));
        }
        root.set(name + "_total", total);
    }

    out.html = QString::fromStdString(tmpl.render(root));
    // Rendering can also fail, for example on a partial or section the data cannot satisfy; the
    // html is then cleared so callers get only the error.
    if (!tmpl.is_valid()) {
        out.error = QString::fromStdString(tmpl.error_message());
        out.html.clear();
    }
    return out;
}

int reportRowsUsed(const QString& templateText, const ReportBinding& binding)
{
    const QSet<QString> names = referencedNames(templateText);
    const bool all = changesDelimiters(templateText);
    int rows = 0;
    for (const ReportSource& s : binding.sources)
        if (s.records && s.records->isOpen() && (all || names.contains(s.name))) rows += s.records->rowCount();
    return rows;
}

QStringList reportFieldNames(const ReportSource& source)
{
    QStringList names;
    if (source.records && source.records->isOpen()) names = source.records->fieldNames();
    // The record set's field names come first; grid columns add only the names it lacks, compared
    // without case.
    for (const GridColumn& c : source.columns)
        if (!c.fieldName.isEmpty() && !names.contains(c.fieldName, Qt::CaseInsensitive)) names << c.fieldName;
    return names;
}

QString reportTitle(const QString& html)
{
    static const QRegularExpression title(QStringLiteral(R"(<title[^>]*>(.*?)</title\s*>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    QString text = title.match(html).captured(1);
    // The entities reportEscape produces are reversed, with "&amp;" last so "&amp;lt;" becomes
    // "&lt;" rather than "<". Line breaks that reportEscape turned into <br/> become spaces.
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("<br/>"), QLatin1String(" "));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.simplified();
}

bool reportWantsLandscape(const QString& html)
{
    // The name attribute must come before content, with either quote style; the reverse order does
    // not match.
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\s+name\s*=\s*["']orientation["']\s+content\s*=\s*["']landscape["'])"),
        QRegularExpression::CaseInsensitiveOption);
    return meta.match(html).hasMatch();
}
