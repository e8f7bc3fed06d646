#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <memory>

class QProgressDialog;
class QWidget;
class RecordSet;

// Shows a long read of a list while it goes on, with "停止" (or Esc) to abandon it: the
// record set's read then ends in FetchAbandoned. Watches for as long as it lives. A read
// shorter than half a second shows nothing; the window stays blocked meanwhile (the
// progress window is modal to it), so nothing can start another read of the same list.
class FetchProgress {
public:
    FetchProgress(RecordSet* records, QWidget* window);
    ~FetchProgress();
    FetchProgress(const FetchProgress&) = delete;
    FetchProgress& operator=(const FetchProgress&) = delete;

private:
    bool step(int rows);

    RecordSet* records_;
    QPointer<QWidget> window_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};
