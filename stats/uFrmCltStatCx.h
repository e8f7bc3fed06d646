#pragma once

#include "stats/ChartQuery.h"

#include <QDialog>

class CheckDateEdit;
class DBGridEh;
class QChartView;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPieSeries;
class QPrinter;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class RadioGroup;
class RecordSet;

// "合同统计分析图表": the contracts of the operator's scope counted and their amounts
// summed per contract type, salesperson, department or state, as a pie and as a list.
class TfrmCltStatCx : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCltStatCx(QWidget* parent = nullptr);
    ~TfrmCltStatCx() override;

    // This month ticked, the first grouping chosen; nothing is computed yet.
    void FormShow();
    // Groups the contracts by the chosen grouping under the filters: the list always, the
    // pie and its title only when there are groups.
    void RunStatistics();
    void btnCXClick();    // "查询"
    void btnDYClick();    // "打印": the chart's print preview, or the list printed
    void Button1Click();  // "打印": the report template frStatFx

    ChartQuery::Grouping grouping() const;
    StatListFilter ChartFilter() const;
    // Paints the chart on the printer's page; the number of pages.
    int PaintChart(QPrinter* printer) const;

    QLabel* lblTitle;
    CheckDateEdit* dtpfromDate;
    CheckDateEdit* dtptoDate;
    RadioGroup* RadioGroup1;     // "全  部", "收  款", "付  款"
    RadioGroup* RadioGroup2;     // "全部", "未归档", "已归档"
    QPushButton* btnCX;
    QPushButton* btnDY;
    QPushButton* Button1;
    QTabWidget* PageControl2;    // "统计方式"
    QListWidget* ListBox1;
    QTabWidget* PageControl1;    // " 图解显示 ", " 列表显示 "
    QChartView* DBChart1;
    QPieSeries* Series1;
    DBGridEh* DBGridEh1;
    RecordSet* QryStat;
    QStatusBar* StatusBar1;
    QLabel* StatusPanels[4];

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillChart();
    bool handleKey(QKeyEvent* key, QWidget* focus);

    QTimer* dateTimer_;
    bool shown_ = false;
};
