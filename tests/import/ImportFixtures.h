#pragma once

// Workbooks for the import suites, written by real spreadsheet writers.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTest>

// Runs make_fixtures.py (xlwt, openpyxl) into dir: contracts.xls and contracts.xlsx.
inline bool makeWorkbookFixtures(const QString& dir)
{
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral(LUMORA_SOURCE_DIR "/tests/import/make_fixtures.py"), dir});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("make_fixtures.py: %s", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The contracts sheet of the fixtures as comma-separated text, as a spreadsheet shows it.
inline QString contractsCsv()
{
    return QStringLiteral(
        "合同编号,合同名称,签订日期,合同金额,收付类型,甲方单位,内部备注\r\n"
        "HT-001,\"供水管网改造\"\"一期\"\"\",2024-03-05,12345.5,收款,城东水务,,\r\n"
        "HT-002,设备采购,2024-12-31,80000,付款,,,x\r\n"
        ",,,,,,,\r\n"
        ",,,,,,只有备注,\r\n"
        "0012,\"数控, 机床\",2024-01-02 08:30:00,0.3,,13816628801,,\r\n");
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

inline QByteArray encoded(const QString& text, const char* encoding)
{
    QStringEncoder e(encoding);
    return e.encode(text);
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
