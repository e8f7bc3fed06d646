/*
 * Ageing list window that adds a bar chart of the overdue buckets beneath StatListWindow's list.
 * openList reads the view choice (RadioGroup3) before the base class reads the list, so that
 * listChanged, which runs after each read, can hide the contract columns in the per-client view.
 * drawChart then rebuilds the chart from scratch using bucketTotals, which sums QryTable's bucket
 * columns for one direction.
 */
#include "stats/uFrmZLfxTJ.h"

#include "app/grid/DBGridEh.h"
#include "app/widgets/RadioGroup.h"
#include "platform/db/RecordSet.h"
#include "stats/AgeingQuery.h"
#include "stats/StatFilterPanel.h"
#include "stats/StatLists.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QSplitter>
#include <QValueAxis>

namespace {

// The contract's own columns, empty in the per-client rows.
const QStringList kContractColumns{QStringLiteral("F_HTcode"), QStringLiteral("F_HTname"), QStringLiteral("F_EmpName")};

}  // namespace

// The chart becomes the splitter's second pane, with the list and the chart stretching 3 to 2.
// Drawing now gives empty axes, because bucketTotals returns zeros before any list is open.
TfrmZLfxTJ::TfrmZLfxTJ(QWidget* parent) : StatListWindow(StatLists::ageing(), "frmZLfxTJ", parent)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 4, 4));
    DBChart1 = new QChartView(chart, this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setAccessibleName(QStringLiteral("账龄分布图"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    DBChart1->setMinimumHeight(180);
    // The list above, the chart of its buckets below.
    Splitter1->setOrientation(Qt::Vertical);
    Splitter1->addWidget(DBChart1);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 2);
    drawChart();
}

void TfrmZLfxTJ::openList()
{
    const RadioGroup* view = filters()->radioGroup(QStringLiteral("RadioGroup3"));
    // Per-client only when RadioGroup3 exists and its second item is chosen; set before the base
    // read so that listChanged sees it.
    perClient_ = view && view->itemIndex() == 1;
    StatListWindow::openList();
}

void TfrmZLfxTJ::listChanged()
{
    StatListWindow::listChanged();
    showView();
    drawChart();
}

void TfrmZLfxTJ::showView()
{
    for (const QString& field : kContractColumns) {
        const int position = DBGridEh1->columnPosition(field);
        // Fields missing from the grid (position -1) are skipped.
        if (position >= 0) DBGridEh1->setColumnVisible(position, !perClient_);
    }
}

QList<double> TfrmZLfxTJ::bucketTotals(int direction) const
{
    const QStringList fields = AgeingQuery::bucketFields();
    QList<double> totals(fields.size(), 0.0);
    // With no open list, the result is one zero per bucket.
    if (!QryTable->isOpen()) return totals;
    const int flag = QryTable->fieldIndex(QStringLiteral("F_OperFlag"));
    QList<int> columns;
    for (const QString& f : fields) columns << QryTable->fieldIndex(f);
    for (int row = 0; row < QryTable->rowCount(); ++row) {
        // Only F_OperFlag -1 counts as payable; any other value, 0 for example, counts as
        // receivable (1).
        const int rowDirection = QryTable->number(row, flag) == -1 ? -1 : 1;
        if (rowDirection != direction) continue;
        for (int i = 0; i < columns.size(); ++i) totals[i] += QryTable->number(row, columns.at(i));
    }
    return totals;
}

void TfrmZLfxTJ::drawChart()
{
    QChart* chart = DBChart1->chart();
    // The old series and axes are removed first; removeAxis hands the axis back to the caller, so
    // each one is deleted here.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* series = new QBarSeries;
    double top = 0;
    for (const int direction : {1, -1}) {
        const QList<double> totals = bucketTotals(direction);
        double sum = 0;
        for (double v : totals) sum += v;
        // Payables with nothing open stay out of the chart and its legend.
        if (direction == -1 && sum <= 0) continue;
        auto* set = new QBarSet(direction == 1 ? QStringLiteral("应收") : QStringLiteral("应付"));
        set->setColor(direction == 1 ? QColor(0x2e, 0x7d, 0xb8) : QColor(0xd9, 0x53, 0x4f));
        for (double v : totals) {
            set->append(v);
            top = qMax(top, v);
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(AgeingQuery::bucketTitles());
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    // The axis gets 10% headroom, so a top bucket of 5000 gives 0 to 5500; when everything is
    // zero, 0 to 1 still gives the axis a range.
    amounts->setRange(0, top > 0 ? top * 1.1 : 1);
    chart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    chart->setTitle(QStringLiteral("账龄分布"));
}
