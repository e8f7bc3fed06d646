// .xlsx workbooks: the zip archive through minizip, its XML parts through QXmlStreamReader.
#include "import/CellText.h"
#include "import/WorkbookFormats.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <unzip.h>

namespace {

// No part of a workbook we can handle is this large; a bigger one is a damaged or hostile
// archive, not a sheet of contracts.
constexpr quint64 kMaxPartSize = 1024ull * 1024 * 1024;

class ZipArchive {
public:
    explicit ZipArchive(const QString& path) : zip_(unzOpen64(QFile::encodeName(path).constData())) {}
    ~ZipArchive()
    {
        if (zip_) unzClose(zip_);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const { return zip_ != nullptr; }

    // The part's bytes; a null array when the archive has no such part. Throws SheetError
    // when the part is damaged.
    QByteArray read(const QString& name)
    {
        if (unzLocateFile(zip_, name.toUtf8().constData(), 2) != UNZ_OK) return {};
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.uncompressed_size > kMaxPartSize)
            throw SheetError(SheetMessages::unreadable());
        if (info.flag & 1) throw SheetError(SheetMessages::encrypted());
        if (unzOpenCurrentFile(zip_) != UNZ_OK) throw SheetError(SheetMessages::unreadable());
        QByteArray data;
        data.resize(static_cast<qsizetype>(info.uncompressed_size));
        qsizetype done = 0;
        while (done < data.size()) {
            const int n = unzReadCurrentFile(zip_, data.data() + done,
                                             static_cast<unsigned>(std::min<qsizetype>(data.size() - done, 1 << 20)));
            if (n <= 0) break;
            done += n;
        }
        // Closing checks the CRC of what was read.
        const int closed = unzCloseCurrentFile(zip_);
        if (done != data.size() || closed != UNZ_OK) throw SheetError(SheetMessages::unreadable());
        if (data.isNull()) data = QByteArray("");
        return data;
    }

private:
    unzFile zip_;
};

// An attribute by local name (prefixes vary).
QString attribute(const QXmlStreamAttributes& attributes, QLatin1StringView name)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == name) return a.value().toString();
    return {};
}

// The attribute of the element the reader stands on.
QString attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    return attribute(xml.attributes(), name);
}

void checkXml(const QXmlStreamReader& xml)
{
    if (xml.hasError()) throw SheetError(SheetMessages::unreadable());
}

// A part name relative to the folder of the part that refers to it; "/x" is absolute.
QString resolvePart(const QString& baseFolder, const QString& target)
{
    if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
    QStringList parts = baseFolder.isEmpty() ? QStringList() : baseFolder.split(QLatin1Char('/'));
    for (const QString& piece : target.split(QLatin1Char('/'))) {
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (piece != QLatin1String(".") && !piece.isEmpty()) {
            parts << piece;
        }
    }
    return parts.join(QLatin1Char('/'));
}

QString folderOf(const QString& part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// Relationship id -> (type, part name) of a part's .rels file.
struct Relation {
    QString type;
    QString part;
};
QHash<QString, Relation> readRelations(ZipArchive& zip, const QString& part)
{
    QHash<QString, Relation> out;
    const QString folder = folderOf(part);
    const QString relsName = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/")
                             + part.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QStringLiteral(".rels");
    const QByteArray data = zip.read(relsName);
    if (data.isNull()) return out;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const QString target = attribute(xml, QLatin1StringView("Target"));
            const QString mode = attribute(xml, QLatin1StringView("TargetMode"));
            if (mode != QLatin1String("External"))
                out.insert(attribute(xml, QLatin1StringView("Id")),
                           {attribute(xml, QLatin1StringView("Type")), resolvePart(folder, target)});
        }
    }
    checkXml(xml);
    return out;
}

// The text of an <si> or <is> element: its <t> runs, without phonetic guides (<rPh>).
QString richText(QXmlStreamReader& xml)
{
    QString text;
    const QString endName = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh")) ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0) text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh")) --phonetic;
            else if (xml.name() == endName) break;
        }
    }
    return text;
}

class XlsxWorkbook final : public Workbook {
public:
    explicit XlsxWorkbook(const QString& path) : zip_(path)
    {
        if (!zip_.isOpen()) throw SheetError(SheetMessages::unreadable());
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        for (const Relation& r : readRelations(zip_, QString()))
            if (r.type.endsWith(QLatin1String("/officeDocument"))) workbookPart = r.part;
        const QByteArray workbook = zip_.read(workbookPart);
        if (workbook.isNull()) throw SheetError(SheetMessages::unreadable());
        const QHash<QString, Relation> relations = readRelations(zip_, workbookPart);

        QXmlStreamReader xml(workbook);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = attribute(xml, QLatin1StringView("date1904"));
                date1904_ = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (xml.name() == QLatin1String("sheet")) {
                const Relation r = relations.value(attribute(xml, QLatin1StringView("id")));
                // Chart sheets and dialog sheets hold no rows.
                if (!r.part.isEmpty() && r.type.endsWith(QLatin1String("/worksheet"))) {
                    names_ << attribute(xml, QLatin1StringView("name"));
                    parts_ << r.part;
                }
            }
        }
        checkXml(xml);
        if (names_.isEmpty()) throw SheetError(SheetMessages::noSheets());
        for (const Relation& r : relations) {
            if (r.type.endsWith(QLatin1String("/sharedStrings"))) sharedPart_ = r.part;
            else if (r.type.endsWith(QLatin1String("/styles"))) stylesPart_ = r.part;
        }
    }

    QStringList sheetNames() const override { return names_; }

    SheetData sheet(int index, const ReadProgress& progress) override
    {
        if (index < 0 || index >= names_.size()) throw SheetError(SheetMessages::noSheets());
        loadShared();
        const QByteArray data = zip_.read(parts_.at(index));
        if (data.isNull()) throw SheetError(SheetMessages::unreadable());

        CellText::SheetCollector collector;
        QXmlStreamReader xml(data);
        int row = -1;
        int nextColumn = 0;
        int rowsRead = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("row")) {
                const QString r = attribute(xml, QLatin1StringView("r"));
                row = r.isEmpty() ? row + 1 : r.toInt() - 1;
                nextColumn = 0;
                if (progress && ++rowsRead % 500 == 0 && !progress(xml.characterOffset(), data.size()))
                    throw SheetCancelled();
            } else if (xml.name() == QLatin1String("c")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                int column = columnOf(attribute(attributes, QLatin1StringView("r")));
                if (column < 0) column = nextColumn;
                nextColumn = column + 1;
                const QString text = cell(xml, attributes);
                if (row >= 0) collector.set(row, column, text);
            }
        }
        checkXml(xml);
        if (progress && !progress(data.size(), data.size())) throw SheetCancelled();
        return collector.finish(names_.at(index));
    }

private:
    // "BC12" -> 54; -1 when there is no column reference.
    static int columnOf(const QString& ref)
    {
        int column = 0, letters = 0;
        for (const QChar ch : ref) {
            const char16_t c = ch.unicode();
            if (c >= 'A' && c <= 'Z') column = column * 26 + (c - 'A' + 1);
            else if (c >= 'a' && c <= 'z') column = column * 26 + (c - 'a' + 1);
            else break;
            if (++letters > 3) return -1;
        }
        return letters ? column - 1 : -1;
    }

    // The text of the <c> element the reader stands on; leaves the reader on its end.
    QString cell(QXmlStreamReader& xml, const QXmlStreamAttributes& attributes)
    {
        const QString type = attribute(attributes, QLatin1StringView("t"));
        const QString style = attribute(attributes, QLatin1StringView("s"));
        QString value;
        QString inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("v")) value = xml.readElementText();
                else if (xml.name() == QLatin1String("is")) {
                    inlineText = richText(xml);
                    hasInline = true;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        if (hasInline) return inlineText;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = value.toInt(&ok);
            return ok && i >= 0 && i < shared_.size() ? shared_.at(i) : QString();
        }
        if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e"))
            return value;
        if (type == QLatin1String("b")) return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == QLatin1String("d")) {
            // ISO 8601 date cells: the date, with the time when there is one.
            QString s = value.left(19).replace(QLatin1Char('T'), QLatin1Char(' '));
            if (s.endsWith(QLatin1String(" 00:00:00"))) s.chop(9);
            return s;
        }
        if (value.isEmpty()) return {};
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) return value;
        const int xf = style.isEmpty() ? 0 : style.toInt();
        if (xf >= 0 && xf < dateStyles_.size() && dateStyles_.at(xf)) {
            const bool timeOnly = number < 1 && timeStyles_.at(xf);
            return CellText::dateTime(number, date1904_, !timeOnly);
        }
        return CellText::number(number);
    }

    void loadShared()
    {
        if (sharedLoaded_) return;
        sharedLoaded_ = true;
        if (!sharedPart_.isEmpty()) {
            const QByteArray data = zip_.read(sharedPart_);
            QXmlStreamReader xml(data);
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("si")) shared_ << richText(xml);
            }
            checkXml(xml);
        }
        if (!stylesPart_.isEmpty()) loadStyles(zip_.read(stylesPart_));
    }

    // Which cell formats (cellXfs, by position) show dates, and which of them times only.
    void loadStyles(const QByteArray& data)
    {
        QHash<int, QString> codes;
        QXmlStreamReader xml(data);
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("numFmt")) {
                    codes.insert(attribute(xml, QLatin1StringView("numFmtId")).toInt(),
                                 attribute(xml, QLatin1StringView("formatCode")));
                } else if (xml.name() == QLatin1String("cellXfs")) {
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                    const int id = attribute(xml, QLatin1StringView("numFmtId")).toInt();
                    bool date = false, timeOnly = false;
                    if (codes.contains(id)) {
                        const QString code = codes.value(id);
                        date = CellText::isDateFormatCode(code);
                        timeOnly = date && !code.contains(QLatin1Char('y'), Qt::CaseInsensitive)
                                   && !code.contains(QLatin1Char('d'), Qt::CaseInsensitive);
                    } else {
                        date = CellText::isDateFormatId(id);
                        timeOnly = (id >= 18 && id <= 21) || (id >= 45 && id <= 47);
                    }
                    dateStyles_ << date;
                    timeStyles_ << timeOnly;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        checkXml(xml);
    }

    ZipArchive zip_;
    QStringList names_;
    QStringList parts_;
    QString sharedPart_, stylesPart_;
    bool date1904_ = false;
    bool sharedLoaded_ = false;
    QStringList shared_;
    QList<bool> dateStyles_, timeStyles_;
};

}  // namespace

std::unique_ptr<Workbook> openXlsxWorkbook(const QString& path)
{
    return std::make_unique<XlsxWorkbook>(path);
}
