#pragma once

#include "stats/StatListWindow.h"

class QChartView;

// "账龄分析" (409): the open money lines by how long they are overdue, per contract or
// per client, with a bar chart of the buckets under the list (receivables and payables
// side by side).
class TfrmZLfxTJ : public StatListWindow {
    Q_OBJECT
public:
    explicit TfrmZLfxTJ(QWidget* parent = nullptr);

    // The bucket sums the chart shows: by direction (1 receivable, -1 payable), one
    // amount per bucket, for the rows listed.
    QList<double> bucketTotals(int direction) const;

    QChartView* DBChart1;

protected:
    void openList() override;
    void listChanged() override;

private:
    void showView();
    void drawChart();

    bool perClient_ = false;   // how the rows listed are grouped
};
