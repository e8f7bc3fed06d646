// .xls workbooks (BIFF in a compound document) through FreeXL.
#include "import/CellText.h"
#include "import/WorkbookFormats.h"

#include <QFile>

#include <freexl.h>

namespace {

// A compound document holding an encrypted Office Open XML workbook instead of BIFF.
bool holdsEncryptedPackage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray name = QByteArray::fromRawData(reinterpret_cast<const char*>(u"EncryptedPackage"), 32);
    return f.read(64 * 1024 * 1024).contains(name);
}

class XlsWorkbook final : public Workbook {
public:
    explicit XlsWorkbook(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (freexl_open(name.constData(), &handle_) != FREEXL_OK) {
            close();
            throw SheetError(holdsEncryptedPackage(path) ? SheetMessages::encrypted() : SheetMessages::unreadable());
        }
        unsigned int info = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
            close();
            throw SheetError(SheetMessages::encrypted());
        }
        unsigned int count = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
        for (unsigned int i = 0; i < count; ++i) {
            const char* sheetName = nullptr;
            if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &sheetName) != FREEXL_OK) break;
            names_ << QString::fromUtf8(sheetName ? sheetName : "");
        }
        if (names_.isEmpty()) {
            close();
            throw SheetError(SheetMessages::noSheets());
        }
    }
    ~XlsWorkbook() override { close(); }

    QStringList sheetNames() const override { return names_; }

    SheetData sheet(int index, const ReadProgress& progress) override
    {
        if (index < 0 || index >= names_.size()) throw SheetError(SheetMessages::noSheets());
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK
            || freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK)
            throw SheetError(SheetMessages::unreadable());
        CellText::SheetCollector collector;
        for (unsigned int r = 0; r < rows; ++r) {
            if (progress && r % 500 == 0 && !progress(r, rows)) throw SheetCancelled();
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle_, r, c, &cell) != FREEXL_OK)
                    throw SheetError(SheetMessages::unreadable());
                collector.set(static_cast<int>(r), c, text(cell));
            }
        }
        if (progress && !progress(rows, rows)) throw SheetCancelled();
        return collector.finish(names_.at(index));
    }

private:
    static QString text(const FreeXL_CellValue& cell)
    {
        switch (cell.type) {
        case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
        case FREEXL_CELL_DOUBLE: return CellText::number(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_TIME:
            return QString::fromUtf8(cell.value.text_value);
        case FREEXL_CELL_DATETIME: {
            // "yyyy-MM-dd hh:mm:ss"; a date cell at midnight shows as a date.
            QString s = QString::fromUtf8(cell.value.text_value);
            if (s.endsWith(QLatin1String(" 00:00:00"))) s.chop(9);
            return s;
        }
        default: return QString();
        }
    }

    void close()
    {
        if (handle_) freexl_close(handle_);
        handle_ = nullptr;
    }

    const void* handle_ = nullptr;
    QStringList names_;
};

}  // namespace

std::unique_ptr<Workbook> openXlsWorkbook(const QString& path)
{
    return std::make_unique<XlsWorkbook>(path);
}
