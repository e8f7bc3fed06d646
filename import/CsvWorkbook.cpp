// Comma-separated text: one sheet named after the file.
#include "import/CellText.h"
#include "import/WorkbookFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// UTF-8 (with or without its mark) when the bytes are valid UTF-8, a UTF-16/32 file by
// its mark, and otherwise GB18030, what Chinese spreadsheets save "CSV" in.
QString decode(const QByteArray& bytes)
{
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked, QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        if (!decoder.hasError()) return text;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder gb("GB18030");
    if (!gb.isValid()) throw SheetError(SheetMessages::unreadable());
    text = gb.decode(bytes);
    if (gb.hasError()) throw SheetError(SheetMessages::unreadable());
    return text;
}

// The separator: a comma, unless the first line has none but tabs or semicolons.
QChar separatorOf(const QString& text)
{
    const QStringView firstLine = QStringView(text).left(text.indexOf(QLatin1Char('\n')));
    if (firstLine.contains(QLatin1Char(','))) return QLatin1Char(',');
    if (firstLine.contains(QLatin1Char('\t'))) return QLatin1Char('\t');
    if (firstLine.contains(QLatin1Char(';'))) return QLatin1Char(';');
    return QLatin1Char(',');
}

class CsvWorkbook final : public Workbook {
public:
    explicit CsvWorkbook(const QString& path) : path_(path), name_(QFileInfo(path).completeBaseName()) {}

    QStringList sheetNames() const override { return {name_}; }

    SheetData sheet(int index, const ReadProgress& progress) override
    {
        if (index != 0) throw SheetError(SheetMessages::noSheets());
        QFile f(path_);
        if (!f.open(QIODevice::ReadOnly)) throw SheetError(SheetMessages::unreadable());
        const QByteArray bytes = f.readAll();
        if (bytes.contains('\0') && !QStringConverter::encodingForData(bytes))
            throw SheetError(SheetMessages::unreadable());
        QString text = decode(bytes);
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        const QChar separator = separatorOf(text);

        // Quoted fields may hold separators, doubled quotes and line breaks.
        CellText::SheetCollector collector;
        int row = 0, column = 0;
        QString field;
        bool quoted = false, wasQuoted = false;
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text.at(i);
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        field += c;
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += c;
                }
                continue;
            }
            if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
                quoted = wasQuoted = true;
            } else if (c == separator) {
                collector.set(row, column++, field);
                field.clear();
                wasQuoted = false;
            } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                collector.set(row, column, field);
                field.clear();
                wasQuoted = false;
                if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
                ++row;
                column = 0;
                if (progress && row % 2000 == 0 && !progress(i, n)) throw SheetCancelled();
            } else {
                field += c;
            }
        }
        collector.set(row, column, field);
        if (progress && !progress(n, n)) throw SheetCancelled();
        return collector.finish(name_);
    }

private:
    QString path_;
    QString name_;
};

}  // namespace

std::unique_ptr<Workbook> openCsvWorkbook(const QString& path)
{
    return std::make_unique<CsvWorkbook>(path);
}
