#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// One worksheet as the import sees it: the first non-empty row gives the headings, every
// value is the text the spreadsheet shows (numbers without a trailing ".0", date cells as
// "yyyy-MM-dd"). Rows with no value at all are left out.
struct SheetData {
    QString name;
    QStringList headings;             // empty headings are named F1, F2, ... by column
    std::vector<QStringList> rows;    // each exactly as wide as headings
    std::vector<int> rowNumbers;      // the spreadsheet's own number (from 1) of each row

    int headingIndex(const QString& heading) const { return headings.indexOf(heading); }
};

// A file that cannot be read as a workbook; message() is the text for the user.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The user stopped a long read.
class SheetCancelled : public SheetError {
public:
    SheetCancelled() : SheetError(QStringLiteral("已取消")) {}
};

// Called now and then during a long read with the part done so far; false stops it.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// A spreadsheet file opened for reading: .xls (BIFF), .xlsx (Office Open XML) or .csv
// (UTF-8 or GB18030, one sheet named after the file). The format is told by the content,
// not by the name, so a workbook saved under the wrong extension still opens.
class Workbook {
public:
    virtual ~Workbook() = default;

    // Throws SheetError when the file is missing, damaged, encrypted, empty or of another kind.
    static std::unique_ptr<Workbook> open(const QString& path);

    virtual QStringList sheetNames() const = 0;
    // Throws SheetError (SheetCancelled when progress says stop).
    virtual SheetData sheet(int index, const ReadProgress& progress = {}) = 0;
};

// Texts of the reasons a file is refused.
namespace SheetMessages {
QString missing(const QString& path);
QString unreadable();
QString encrypted();
QString noSheets();
}  // namespace SheetMessages
