/*
 * Builds the contract statistics dialog: a date range and two choice filters, a list of groupings,
 * and two tabs that show one query result as a pie chart and as a grid with footers. Every filter
 * change, grouping click or "查询" ends in RunStatistics, which reads ChartQuery::statement for the
 * chosen grouping and filters into QryStat. The grid is bound to QryStat, so it follows each read
 * on its own, while fillChart copies the rows into the pie. Nothing is read until FormShow, run
 * from the first showEvent, sets this month and then shown_; the timer and arrow-key handlers
 * check shown_, so the set-up changes start no query. Printing renders the chart scene onto a page
 * through a preview, prints the grid, or hands QryStat and the titles to a report template.
 */
#include "stats/uFrmCltStatCx.h"

#include "app/widgets/CheckDateEdit.h"
#include "app/DataDm.h"
#include "app/widgets/FormKeys.h"
#include "app/PubUnit.h"
#include "app/widgets/PubWidgets.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/report/ReportPages.h"
#include "app/report/Reports.h"
#include "app/report/uFrmReportPreview.h"
#include "app/widgets/RadioGroup.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/SvgIcon.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Used as the title label, the printer's document name and the heading of the printed grid.
const QString kHeading = QStringLiteral("合同档案统计分析图表");
// Appended to the grouping's caption to make the chart title: a caption X gives "X/合同档案统计分析直方图".
const QString kChartTitleEnd = QStringLiteral("/合同档案统计分析直方图");

// Builds one grid column; the defaults leave it with no display format and no footer.
GridColumn column(const char* field, const QString& title, int width, const QString& format = {},
                  FooterKind footer = FooterKind::None, const QString& footerText = {})
{
    GridColumn c(QString::fromUtf8(field), title, width);
    c.displayFormat = format;
    c.footerKind = footer;
    c.footerText = footerText;
    return c;
}

}  // namespace

TfrmCltStatCx::TfrmCltStatCx(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCltStatCx"));
    setWindowTitle(QStringLiteral("合同统计分析图表"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(980, 660);

    lblTitle = new QLabel(kHeading, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont heading = lblTitle->font();
    // The heading is 1.6 times the dialog's default point size, in bold.
    heading.setPointSizeF(heading.pointSizeF() * 1.6);
    heading.setBold(true);
    lblTitle->setFont(heading);
    lblTitle->setAlignment(Qt::AlignCenter);

    // Filters.
    const auto datePicker = [this](const char* name, const QString& accessible) {
        auto* d = new CheckDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->dateEdit()->setAccessibleName(accessible);
        d->checkBox()->setAccessibleName(QStringLiteral("限定") + accessible);
        d->dateEdit()->setMinimumWidth(110);
        return d;
    };
    dtpfromDate = datePicker("dtpfromDate", QStringLiteral("日期自"));
    dtptoDate = datePicker("dtptoDate", QStringLiteral("日期至"));
    // The buddy makes a mnemonic on this label move the focus into the date editor.
    auto* fromLabel = new QLabel(ChartQuery::kind().dateLabel, this);
    fromLabel->setBuddy(dtpfromDate->dateEdit());
    auto* toLabel = new QLabel(QStringLiteral("至"), this);
    toLabel->setBuddy(dtptoDate->dateEdit());
    // Needs at least two choice filters. Each group's object name is taken from its filter's
    // control name because ChartFilter keys the chosen index by objectName.
    const QList<StatChoiceFilter>& choices = ChartQuery::kind().choices;
    RadioGroup1 = new RadioGroup(choices.at(0).items, this);
    RadioGroup1->setObjectName(choices.at(0).control);
    RadioGroup1->setAccessibleName(QStringLiteral("收付方向"));
    RadioGroup2 = new RadioGroup(choices.at(1).items, this);
    RadioGroup2->setObjectName(choices.at(1).control);
    RadioGroup2->setAccessibleName(QStringLiteral("归档"));
    // The two 打印 buttons differ by their pictures: the chart or list on show, the report.
    btnCX = MakeButton(this, "btnCX", QStringLiteral("查询"));
    btnCX->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnDY = MakeButton(this, "btnDY", QStringLiteral("打印"));
    btnDY->setIcon(svgIcon(QStringLiteral(":/icons/chart.svg")));
    btnDY->setToolTip(QStringLiteral("打印图表或列表"));
    Button1 = MakeButton(this, "Button1", QStringLiteral("打印"));
    Button1->setIcon(svgIcon(QStringLiteral(":/icons/report.svg")));
    Button1->setToolTip(QStringLiteral("按报表样式打印"));
    Button1->setAccessibleName(QStringLiteral("按报表样式打印"));

    // The groupings.
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("统计方式"));
    // The row index is cast straight to ChartQuery::Grouping in grouping(), so the captions must
    // come in the enum's order.
    ListBox1->addItems(ChartQuery::captions());
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->addTab(ListBox1, QStringLiteral("统计方式"));
    PageControl2->setMaximumWidth(180);

    // The pie and the list.
    Series1 = new QPieSeries(this);
    Series1->setObjectName(QStringLiteral("Series1"));
    auto* chart = new QChart;
    chart->addSeries(Series1);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    DBChart1 = new QChartView(chart, this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    DBChart1->setAccessibleName(QStringLiteral("统计图"));

    QryStat = new RecordSet(dmData->db(), this);
    QryStat->setObjectName(QStringLiteral("QryStat"));
    DBGridEh1 = new DBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(QStringLiteral("统计列表"));
    // The first column starts with the first caption and is retitled by RunStatistics for each
    // grouping; the footer shows a fixed "合    计" and then the sums of the count and the amount.
    DBGridEh1->setColumns({column("F_name", ChartQuery::captions().first(), 260, {}, FooterKind::Static,
                                  QStringLiteral("合    计")),
                           column("F_num", QStringLiteral("数量"), 90, {}, FooterKind::Sum),
                           column("F_totalprice", QStringLiteral("金额"), 140, QStringLiteral(",0.00"), FooterKind::Sum)});
    DBGridEh1->setFooterVisible(true);
    // Binding the grid to QryStat means every read of QryStat refreshes the list with no further
    // call.
    DBGridEh1->setRecords(QryStat);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(DBChart1, QStringLiteral(" 图解显示 "));
    PageControl1->addTab(DBGridEh1, QStringLiteral(" 列表显示 "));

    // Four panels: panel 2 gets the record count, panel 3 the right-aligned publisher text. The
    // loop makes the first two at least 60 wide and the third 140.
    StatusBar1 = MakeStatusBar(this, QStringLiteral("StatusBar1"), StatusPanels, 4);
    for (int i = 0; i < 3; ++i) StatusPanels[i]->setMinimumWidth(i < 2 ? 60 : 140);
    StatusPanels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(6);
    filters->addWidget(fromLabel);
    filters->addWidget(dtpfromDate);
    filters->addWidget(toLabel);
    filters->addWidget(dtptoDate);
    filters->addSpacing(8);
    filters->addWidget(RadioGroup1);
    filters->addWidget(RadioGroup2);
    filters->addStretch(1);
    filters->addWidget(btnCX);
    filters->addWidget(btnDY);
    filters->addWidget(Button1);
    auto* body = new QHBoxLayout;
    body->addWidget(PageControl2);
    body->addWidget(PageControl1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(lblTitle);
    layout->addLayout(filters);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    // Every change of the filters computes again; a date typed digit by digit once it
    // pauses.
    dateTimer_ = new QTimer(this);
    dateTimer_->setSingleShot(true);
    dateTimer_->setInterval(kTypingPauseMs);
    connect(dateTimer_, &QTimer::timeout, this, &TfrmCltStatCx::RunStatistics);
    for (CheckDateEdit* d : {dtpfromDate, dtptoDate})
        connect(d, &CheckDateEdit::changed, this, [this] {
            // FormShow's setDate and setChecked calls raise changed before shown_ is set, so
            // opening the dialog starts no timer.
            if (shown_) dateTimer_->start();
        });
    // Radio and list clicks compute at once, without waiting for a pause.
    connect(RadioGroup1, &RadioGroup::itemClicked, this, &TfrmCltStatCx::RunStatistics);
    connect(RadioGroup2, &RadioGroup::itemClicked, this, &TfrmCltStatCx::RunStatistics);
    connect(ListBox1, &QListWidget::itemClicked, this, &TfrmCltStatCx::RunStatistics);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // A click computes on its own; the arrow keys choose too.
        if (row >= 0 && shown_ && QApplication::mouseButtons() == Qt::NoButton) RunStatistics();
    });
    connect(btnCX, &QPushButton::clicked, this, &TfrmCltStatCx::btnCXClick);
    connect(btnDY, &QPushButton::clicked, this, &TfrmCltStatCx::btnDYClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmCltStatCx::Button1Click);
    // Every key goes through handleKey, which lets FormKeys move the focus on Enter.
    FormKeys::install(this, [this](QKeyEvent* key, QWidget* focus) { return handleKey(key, focus); });
}

TfrmCltStatCx::~TfrmCltStatCx() = default;

void TfrmCltStatCx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first show runs FormShow; after that shown_ is true, so later shows leave the filters as
    // the user set them.
    if (!shown_) FormShow();
}

void TfrmCltStatCx::FormShow()
{
    const QDate today = QDate::currentDate();
    // On the 17th of a month, the range runs from the 1st to the 17th, and both bounds are ticked.
    dtpfromDate->setDate(QDate(today.year(), today.month(), 1));
    dtpfromDate->setChecked(true);
    dtptoDate->setDate(today);
    dtptoDate->setChecked(true);
    {
        // Choosing row 0 with signals blocked marks the first grouping without computing anything.
        const QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    StatusPanels[3]->setText(PublisherText + QStringLiteral(" "));
    // Set only after the dates, so those changes stay quiet; from here on, filter changes compute.
    shown_ = true;
    ListBox1->setFocus();
}

ChartQuery::Grouping TfrmCltStatCx::grouping() const
{
    // qBound turns a missing selection (-1) into the first grouping and keeps any larger row
    // inside the enum's last value.
    return ChartQuery::Grouping(qBound(0, ListBox1->currentRow(), ChartQuery::kGroupingCount - 1));
}

StatListFilter TfrmCltStatCx::ChartFilter() const
{
    StatListFilter f;
    // An unticked box leaves its bound in f at its default value.
    if (dtpfromDate->isChecked()) f.from = dtpfromDate->date();
    if (dtptoDate->isChecked()) f.to = dtptoDate->date();
    // The value is the chosen item's index, keyed by the group's object name.
    f.choices.insert(RadioGroup1->objectName(), RadioGroup1->itemIndex());
    f.choices.insert(RadioGroup2->objectName(), RadioGroup2->itemIndex());
    return f;
}

void TfrmCltStatCx::RunStatistics()
{
    // Stops any pending date tick, because this run already uses the current dates.
    dateTimer_->stop();
    // If the selection was lost, row 0 is chosen again without signals, so the caption and the
    // statement below agree.
    if (ListBox1->currentRow() < 0) {
        const QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    const QString caption = ChartQuery::captions().at(int(grouping()));
    DBGridEh1->setColumnTitle(0, caption);
    // The wait cursor is restored whether the read succeeds or not.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = dmData->OpenQuery(ChartQuery::statement(grouping(), ChartFilter()), QryStat);
    QApplication::restoreOverrideCursor();
    // A period without contracts leaves the last pie in place.
    if (read && !QryStat->isEmpty()) {
        fillChart();
        DBChart1->chart()->setTitle(caption + kChartTitleEnd);
    }
    // A read that leaves QryStat closed counts as 0 records.
    StatusPanels[2]->setText(QStringLiteral("记录总数：") + QString::number(QryStat->isOpen() ? QryStat->rowCount() : 0));
}

void TfrmCltStatCx::fillChart()
{
    // One slice per result row, sized by F_num (the count, not the amount).
    Series1->clear();
    const int name = QryStat->fieldIndex(QStringLiteral("F_name"));
    const int num = QryStat->fieldIndex(QStringLiteral("F_num"));
    for (int row = 0; row < QryStat->rowCount(); ++row)
        Series1->append(QryStat->text(row, name), QryStat->number(row, num));
    // Each slice names its group and its share.
    for (QPieSlice* slice : Series1->slices()) {
        const QString share = QString::number(slice->percentage() * 100.0, 'f', 1) + QLatin1Char('%');
        slice->setLabel(slice->label().isEmpty() ? share : slice->label() + QStringLiteral("  ") + share);
        slice->setLabelVisible(true);
    }
}

void TfrmCltStatCx::btnCXClick()
{
    RunStatistics();
}

int TfrmCltStatCx::PaintChart(QPrinter* printer) const
{
    QChart* chart = DBChart1->chart();
    QPainter painter(printer);
    // The page's printable rectangle in device pixels; the target keeps its size but starts at the
    // painter's origin.
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRectF target(0, 0, page.width(), page.height());
    // Laid out at a screen size with the page's proportions, then scaled onto the page,
    // whatever size the window has (or whether the chart tab was ever shown).
    const QRectF shown = chart->geometry();
    // The layout is 1000 units wide and as tall as the page's aspect ratio requires: a page of
    // 8000×5600 pixels gives 1000×700. std::max guards against a zero page width.
    const QSizeF layout(1000.0, 1000.0 * target.height() / std::max(1.0, target.width()));
    chart->setGeometry(QRectF(QPointF(0, 0), layout));
    chart->scene()->render(&painter, target, QRectF(QPointF(0, 0), layout), Qt::KeepAspectRatio);
    // Restoring the old geometry leaves the on-screen chart as it was. One page is always
    // reported.
    chart->setGeometry(shown);
    return 1;
}

void TfrmCltStatCx::btnDYClick()
{
    // On the list tab the grid is printed directly; otherwise the chart goes through a landscape,
    // high-resolution preview.
    if (PageControl1->currentWidget() == DBGridEh1) {
        PrintGrid(DBGridEh1, kHeading, 1, QStringLiteral("date"), QString());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(defaultReportPage(QPageLayout::Landscape));
    printer.setDocName(kHeading);
    // The preview paints through PaintChart; printer lives on the stack and outlasts RunDialog.
    TfrmReportPreview preview(kHeading, [this](QPrinter* p) { return PaintChart(p); }, &printer, this);
    RunDialog(&preview);
}

void TfrmCltStatCx::Button1Click()
{
    // Without an open, non-empty result there is nothing to report.
    if (!QryStat->isOpen() || QryStat->isEmpty()) return;
    ReportBinding binding;
    // The template reads QryStat as data source "frxDM" with the grid's columns; Memo1 gets the
    // chart's current title, Memo2 the grouping caption, and memoDate the text of the date range.
    binding.addSource(QStringLiteral("frxDM"), QryStat, DBGridEh1->columns());
    binding.variables.insert(QStringLiteral("Memo1"), DBChart1->chart()->title());
    binding.variables.insert(QStringLiteral("Memo2"), ChartQuery::captions().at(int(grouping())));
    binding.variables.insert(QStringLiteral("memoDate"), DateRangeTitle(dtpfromDate, dtptoDate, QString()));
    PreviewReport(ChartQuery::kind().reportName, binding);
}

bool TfrmCltStatCx::handleKey(QKeyEvent* key, QWidget* focus)
{
    return FormKeys::enterMovesFocus(key, focus);
}
