/*
 * Watches a record set's read through the monitor callback set in the constructor and removed in
 * the destructor. Each step receives the rows read so far and returns whether the read may go on.
 */
#include "app/FetchProgress.h"

#include "platform/db/RecordSet.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
constexpr qint64 kQuietMs = 500;
}

FetchProgress::FetchProgress(RecordSet* records, QWidget* window) : records_(records), window_(window)
{
    clock_.start();
    records_->setFetchMonitor([this](int rows) { return step(rows); });
}

FetchProgress::~FetchProgress()
{
    records_->setFetchMonitor({});
}

bool FetchProgress::step(int rows)
{
    // For the first half second the read continues with no dialog and no event processing.
    if (clock_.elapsed() < kQuietMs) return true;
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>(window_);
        dialog_->setWindowTitle(QStringLiteral("读取数据"));
        dialog_->setCancelButtonText(QStringLiteral("停止"));
        dialog_->setRange(0, 0);   // the number of rows is known only at the end
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(0);
        dialog_->setMinimumWidth(320);
        dialog_->show();
    }
    dialog_->setLabelText(QStringLiteral("正在读取数据，已读 %1 条……").arg(rows));
    // Processing events lets the dialog repaint and notice its stop button or Esc. A cancel
    // returns false to the record set.
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}
