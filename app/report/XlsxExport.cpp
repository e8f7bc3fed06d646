/*
 * Turns a grid's columns and a RecordSet's rows into an .xlsx file through libxlsxwriter.
 * writeGridWorkbook plans each column once, writes a bold title row, then walks the records row by
 * row, choosing for each cell a number in a cached spreadsheet format, a text cell, or nothing.
 * Display formats are translated section by section by excelNumberFormat and convertSection, and
 * every text goes through fitCell before it is written. The Workbook wrapper makes sure the file
 * is closed once, whether the export finishes, fails or is cancelled.
 */
#include "app/report/XlsxExport.h"

#include "app/NumberFormat.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <cmath>

#include <xlsxwriter.h>

namespace {

// A cell holds at most 32767 characters; the writer counts UTF-8 bytes, so both limits
// are kept.
constexpr int kCellLimit = 32767;

// Literal text of a display format, as the spreadsheet wants it.
QString literal(const QString& text)
{
    // Quote characters only mark literal text in a display format, so they are dropped; an empty
    // result adds nothing to the spreadsheet format.
    QString plain;
    for (QChar c : text)
        if (c != QLatin1Char('"') && c != QLatin1Char('\'')) plain += c;
    if (plain.isEmpty()) return {};
    static const QString bare = QStringLiteral("-+() $");
    bool allBare = true;
    for (QChar c : plain) allBare = allBare && bare.contains(c);
    // Text made only of minus, plus, parentheses, space and dollar stays bare; anything else is
    // wrapped in double quotes, so a suffix of a space and "kg" is written quoted while "(" stays
    // as it is.
    if (allBare) return plain;
    plain.replace(QLatin1Char('"'), QString());
    return QLatin1Char('"') + plain + QLatin1Char('"');
}

// Splits one section into the text before the first number placeholder, the span from the first to
// the last placeholder, and the text after it; placeholders inside single or double quotes are not
// counted.
QString convertSection(const QString& section)
{
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (IsNumberPlaceholder(c)) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // With no placeholder outside quotes, the whole section is literal text.
    if (first < 0) return literal(section);
    const QString pattern = section.mid(first, last - first + 1);
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    fracPart.remove(QLatin1Char(','));
    // Any comma in the span turns on thousands grouping, commas among the decimals are dropped,
    // and the number of zeros before the point sets how many integer digits are always shown.
    const bool grouping = pattern.contains(QLatin1Char(','));
    const int zeros = int(intPart.count(QLatin1Char('0')));

    QString whole;
    // With grouping, up to four zeros fill "####" from the right and any more go in front, then a
    // comma follows the first character: one zero gives "#,##0", none gives "#,###", six give
    // "000,000".
    if (grouping) {
        QString four = QStringLiteral("####");
        for (int i = 0; i < std::min(zeros, 4); ++i) four[3 - i] = QLatin1Char('0');
        whole = QString(std::max(0, zeros - 4), QLatin1Char('0')) + four.left(1) + QLatin1Char(',') + four.mid(1);
    } else {
        // Without grouping the integer part is just its zeros, or a single "#" when there are
        // none: "##00" gives "00".
        whole = zeros > 0 ? QString(zeros, QLatin1Char('0')) : QStringLiteral("#");
    }
    // The decimals are kept as written, so "#,##0.00" comes back unchanged: its integer part
    // "#,##0" has one zero and a comma, its decimals are "00".
    const QString number = whole + (fracPart.isEmpty() ? QString() : QLatin1Char('.') + fracPart);
    return literal(section.left(first)) + number + literal(section.mid(last + 1));
}

// Cuts a text to what a cell holds; true when something was cut.
bool fitCell(QByteArray& utf8)
{
    // At most kCellLimit UTF-8 bytes also means at most kCellLimit characters, since no character
    // takes fewer than one byte.
    if (utf8.size() <= kCellLimit) return false;
    int end = kCellLimit;
    while (end > 0 && (static_cast<unsigned char>(utf8.at(end)) & 0xC0) == 0x80) --end;   // not inside a character
    utf8.truncate(end);
    return true;
}

// Owns the libxlsxwriter workbook: close() clears the pointer before closing and returns the
// result, and the destructor closes only a workbook still open, so early returns still finish the
// file and nothing is closed twice.
class Workbook {
public:
    Workbook(const QString& path, bool constantMemory)
    {
        // The UTF-8 path is kept for the object's lifetime rather than built in a temporary for
        // the call.
        path_ = path.toUtf8();
        lxw_workbook_options options{};
        // In constant-memory mode libxlsxwriter flushes each row once it moves on, so rows must be
        // written in increasing order; writeGridWorkbook writes the title row first and then the
        // records in order.
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        options.tmpdir = nullptr;
        options.use_zip64 = LXW_FALSE;
        book_ = workbook_new_opt(path_.constData(), &options);
    }
    ~Workbook()
    {
        if (book_) workbook_close(book_);
    }
    lxw_workbook* get() const { return book_; }
    lxw_error close()
    {
        lxw_workbook* b = book_;
        book_ = nullptr;
        // Without a workbook there is nothing to close, and a file-creation error is reported.
        return b ? workbook_close(b) : LXW_ERROR_CREATING_XLSX_FILE;
    }

private:
    QByteArray path_;
    lxw_workbook* book_ = nullptr;
};

// libxlsxwriter's description of an error code, used in the messages shown to the user.
QString lxwText(lxw_error err)
{
    return QString::fromUtf8(lxw_strerror(err));
}

}  // namespace

QString excelNumberFormat(const QString& displayFormat)
{
    // A blank display format means the spreadsheet's General format; otherwise each section from
    // DisplayFormatSections is converted and the results are joined with ";" again.
    if (displayFormat.trimmed().isEmpty()) return QStringLiteral("General");
    QStringList out;
    for (const QString& section : DisplayFormatSections(displayFormat.trimmed())) out << convertSection(section);
    return out.join(QLatin1Char(';'));
}

QString excelSheetName(const QString& title)
{
    QString name = title.trimmed();
    // Characters a sheet name cannot hold become "_", so "'Q1/Q2'" ends as "Q1_Q2" once the
    // apostrophes are stripped.
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c)) c = QLatin1Char('_');
    while (name.startsWith(QLatin1Char('\''))) name.remove(0, 1);
    // Trailing apostrophes are stripped after the cut to 31 characters, because the cut can leave
    // one at the end; a title left empty falls back to "Sheet1".
    name = name.left(31);
    while (name.endsWith(QLatin1Char('\''))) name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

XlsxExportResult writeGridWorkbook(const QString& path, const QString& title, const QList<GridColumn>& columns,
                                   const RecordSet& records, const XlsxExportOptions& options)
{
    XlsxExportResult result;
    // A closed RecordSet exports only the title row.
    const int rows = records.isOpen() ? records.rowCount() : 0;
    // With constantMemoryFrom at 5000, 4999 rows use the normal mode and 5000 rows switch to
    // constant memory.
    Workbook book(path, rows >= options.constantMemoryFrom);
    if (!book.get()) {
        result.error = QStringLiteral("不能建立文件 ") + path;
        return result;
    }
    const QByteArray sheetName = excelSheetName(title).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetName.constData());
    // When the name from the title is refused, the sheet takes the library's default name instead
    // of failing the export.
    if (!sheet) sheet = workbook_add_worksheet(book.get(), nullptr);

    lxw_format* head = workbook_add_format(book.get());
    format_set_bold(head);
    format_set_align(head, LXW_ALIGN_CENTER);
    format_set_align(head, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bg_color(head, 0xDDE5F0);
    format_set_border(head, LXW_BORDER_THIN);
    lxw_format* text = workbook_add_format(book.get());
    // Text cells carry the "@" number format, so the spreadsheet treats them as text.
    format_set_num_format(text, "@");
    QHash<QString, lxw_format*> numberFormats;
    // One format object per distinct display format: the first request builds and caches it, and
    // later cells of any column with the same format reuse it.
    auto numberFormat = [&](const QString& display) {
        auto it = numberFormats.find(display);
        if (it != numberFormats.end()) return *it;
        lxw_format* f = workbook_add_format(book.get());
        format_set_num_format(f, excelNumberFormat(display).toUtf8().constData());
        numberFormats.insert(display, f);
        return f;
    };

    // What each column writes, worked out once.
    struct Plan {
        int field = -1;
        bool visible = false;
        QString format;
    };
    std::vector<Plan> plan;
    for (int p = 0; p < columns.size(); ++p) {
        const GridColumn& c = columns.at(p);
        Plan x;
        x.visible = c.visible;
        // field stays -1 when the records are closed or the field is not found; such a column
        // keeps its title but gets no values.
        x.field = records.isOpen() ? records.fieldIndex(c.fieldName) : -1;
        x.format = c.displayFormat.trimmed();
        plan.push_back(x);
        // Grid widths in pixels become character widths at 7 pixels each, clamped to 4..80: 140
        // pixels give 20 and 14 pixels give 4; hidden columns get the library's default width.
        const double width = std::clamp(c.width / 7.0, 4.0, 80.0);
        worksheet_set_column(sheet, lxw_col_t(p), lxw_col_t(p), c.visible ? width : LXW_DEF_COL_WIDTH, nullptr);
    }
    // Freezes the first row so the titles stay in view while scrolling.
    worksheet_freeze_panes(sheet, 1, 0);

    auto writeText = [&](lxw_row_t r, lxw_col_t c, QString value) -> lxw_error {
        QByteArray bytes = value.toUtf8();
        // Each text cell is cut to fit, and each cut cell is counted in the result.
        if (fitCell(bytes)) ++result.truncatedCells;
        return worksheet_write_string(sheet, r, c, bytes.constData(), text);
    };

    lxw_error err = LXW_NO_ERROR;
    // The title row is spreadsheet row 0; the first write error stops the export there.
    for (int p = 0; p < columns.size() && !err; ++p)
        if (plan[p].visible)
            err = worksheet_write_string(sheet, 0, lxw_col_t(p), columns.at(p).title.toUtf8().constData(), head);

    using K = RecordSet::FieldKind;
    for (int r = 0; r < rows && !err; ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int p = 0; p < columns.size() && !err; ++p) {
            const Plan& x = plan[p];
            // Hidden columns, unmatched fields and null values leave the cell empty.
            if (!x.visible || x.field < 0 || records.isNull(r, x.field)) continue;
            const K kind = records.fieldKind(x.field);
            if (kind == K::Blob) continue;
            if (kind == K::Date || kind == K::DateTime) {
                const QString t = records.text(r, x.field);
                // Dates are written as text; an unset date leaves the cell empty, and a Date keeps
                // only its first ten characters.
                if (!DateText::isUnset(t)) err = writeText(row, lxw_col_t(p), kind == K::Date ? t.left(10) : t);
                continue;
            }
            if (!x.format.isEmpty()) {
                // Integer and float fields give their number directly; other kinds count as
                // numbers only when their trimmed text parses as a double.
                bool numeric = kind == K::Integer || kind == K::Float;
                double value = 0.0;
                if (numeric) {
                    value = records.number(r, x.field);
                } else {
                    value = records.text(r, x.field).trimmed().toDouble(&numeric);
                }
                // NaN, infinities and text that does not parse fall through and are written as
                // text.
                if (numeric && std::isfinite(value)) {
                    err = worksheet_write_number(sheet, row, lxw_col_t(p), value, numberFormat(x.format));
                    continue;
                }
            }
            const QString t = gridCellText(records, r, x.field, QString());
            // A value whose trimmed text equals DateText::kUnsetDate is also left empty.
            if (t.trimmed() == DateText::kUnsetDate) continue;
            err = writeText(row, lxw_col_t(p), t);
        }
        // Progress is reported after rows 500, 1000 and so on, and after the last row; with no
        // rows it is never called, and a false answer cancels.
        if (options.progress && (r % 500 == 499 || r == rows - 1) && !options.progress(r + 1, rows)) {
            result.cancelled = true;
            break;
        }
    }
    // The workbook is closed first, so a cancelled file is no longer open when it is removed and a
    // finished one is fully written.
    const lxw_error closed = book.close();
    if (result.cancelled) {
        QFile::remove(path);
        return result;
    }
    // A write error is reported ahead of a close error; in either case ok stays false.
    if (err) {
        result.error = QStringLiteral("写入单元格失败：") + lxwText(err);
        return result;
    }
    if (closed) {
        result.error = QStringLiteral("不能写入文件 ") + path + QStringLiteral("（") + lxwText(closed) + QStringLiteral("）");
        return result;
    }
    result.ok = true;
    return result;
}
