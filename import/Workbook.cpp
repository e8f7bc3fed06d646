#include "import/Workbook.h"

#include "import/WorkbookFormats.h"

#include <QFile>
#include <QFileInfo>

namespace SheetMessages {
QString missing(const QString& path)
{
    return QStringLiteral("找不到文件“%1”，请选择要导入的excel源文件！").arg(path);
}
QString unreadable()
{
    return QStringLiteral("该文件不是可以导入的Excel文件（.xls、.xlsx）或CSV文件，或者该文件已经被损坏！");
}
QString encrypted()
{
    return QStringLiteral("该Excel文件设有打开密码，请在Excel中取消密码另存后再导入！");
}
QString noSheets()
{
    return QStringLiteral("该文件中没有可以导入的工作表！");
}
}  // namespace SheetMessages

std::unique_ptr<Workbook> Workbook::open(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) throw SheetError(SheetMessages::missing(path));
    if (!file.open(QIODevice::ReadOnly)) throw SheetError(SheetMessages::unreadable());
    const QByteArray head = file.read(8);
    file.close();
    // The binary workbook is a compound document, the open one a zip archive; anything
    // else is taken as comma-separated text only when it is named so.
    if (head.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) return openXlsWorkbook(path);
    if (head.startsWith("PK\x03\x04")) return openXlsxWorkbook(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) return openCsvWorkbook(path);
    throw SheetError(SheetMessages::unreadable());
}
