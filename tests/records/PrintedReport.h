#pragma once

#include "app/AppPaths.h"
#include "app/report/uFrmReportPreview.h"
#include "records/RecordManager.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>

// What 打印 of a record manager previews, with the kind's shipped template in the
// program's report folder.
inline QString printedReport(RecordManager& form)
{
    const QString name = form.kind().reportName + QStringLiteral(".html");
    QDir().mkpath(AppPaths::reportDir());
    const QString target = QDir(AppPaths::reportDir()).filePath(name);
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(LUMORA_SOURCE_DIR "/data/Qr/") + name, target)) return {};
    QString html;
    DialogScript script([&html](QDialog* d) {
        if (auto* preview = qobject_cast<TfrmReportPreview*>(d)) html = preview->html;
        return int(QDialog::Rejected);
    });
    form.tbPrintClick();
    return html;
}
