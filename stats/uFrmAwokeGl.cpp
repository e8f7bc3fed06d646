/*
 * Runs the reminder centre: list windows paired two per tab over three tabs, where each tab's
 * day-count box drives both of its lists. The constructor creates every record set and grid first,
 * then makeTab reparents the grids into splitters, and the side menus then attach to them.
 * FormShow runs once: it reads the start flag and the day counts from the ini file, loads every
 * list and applies the stored layouts, and done writes the flag and counts back. Printing,
 * calendar export and contract location act on the lists already read.
 */
#include "stats/uFrmAwokeGl.h"

#include "app/DataDm.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "app/commands/CommandTable.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/grid/GridLayout.h"
#include "app/report/Reports.h"
#include "app/widgets/PubWidgets.h"
#include "platform/Messages.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FormPlacement.h"
#include "platform/ui/Desktop.h"
#include "stats/AwokeCalendar.h"
#include "stats/AwokeLists.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kSection = QStringLiteral("set");
const QString kStartKey = QStringLiteral("awokeflag");
// The day-count keys of the three tabs.
const char* const kDayKeys[] = {"awokeday", "awokeday1", "awokeday2"};
const char* const kDayBoxes[] = {"rseDate", "rseDate1", "rseDate2"};

}  // namespace

TfrmAwokeGl::TfrmAwokeGl(CommandHost* host, QWidget* parent) : QDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("frmAwokeGl"));
    setWindowTitle(QStringLiteral("业务提醒"));
    resize(1000, 640);

    // AwokeLists numbers lists from 1 and the arrays count from 0, so list n sits at index n-1.
    // The grids must exist before the tabs are built, because makeTab reparents them.
    for (int i = 0; i < AwokeLists::kCount; ++i) {
        const int number = i + 1;
        // With no data module the set gets no database; loadList then returns before reading.
        queries[i] = new RecordSet(dmData ? dmData->db() : nullptr, this);
        queries[i]->setObjectName(QStringLiteral("QryTable%1").arg(number));
        auto* grid = new DBGridEh(this);
        grid->setObjectName(QStringLiteral("DBGridEh%1").arg(number));
        grid->setAccessibleName(AwokeLists::list(number).caption);
        grid->setColumns(AwokeLists::list(number).columns);
        grid->setFooterVisible(false);
        grid->setTitleSort(DBGridEh::TitleSort::SkipMemo);
        grid->setRecords(queries[i]);
        grids[i] = grid;
        // The colour rule is set once here and reads each row's f_num at paint time.
        paintDueToday(number);
        // i % 2 is the side: even indexes are upper lists. Only the current tab's grids can be
        // clicked, so this locates from the clicked grid.
        connect(grid, &QTableView::doubleClicked, this, [this, i] { locateContract(i % 2); });
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int tab = 0; tab < 3; ++tab) PageControl1->addTab(makeTab(tab), AwokeLists::tabCaption(tab));

    CheckBox1 = new QCheckBox(QStringLiteral("每次启动弹出提醒窗口"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = MakeButton(this, "Button1", QStringLiteral("刷新(&R)"));
    Button2 = MakeButton(this, "Button2", QStringLiteral("打印(&P)"));
    Button4 = MakeButton(this, "Button4", QStringLiteral("报表设置"));
    btnCalendar = MakeButton(this, "btnCalendar", QStringLiteral("导出日历"));
    btnCalendar->setToolTip(QStringLiteral("把六个列表中的事项写成日历文件（.ics），供日历程序导入"));
    Button3 = MakeButton(this, "Button3", QStringLiteral("关闭(&C)"));
    connect(Button1, &QPushButton::clicked, this, &TfrmAwokeGl::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmAwokeGl::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmAwokeGl::Button4Click);
    connect(btnCalendar, &QPushButton::clicked, this, &TfrmAwokeGl::btnCalendarClick);
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch(1);
    for (QPushButton* b : {Button1, Button2, Button4, btnCalendar, Button3}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    // Menus come after the tabs because each connects to its side's grid on all three tabs.
    PopupMenu1 = makeSideMenu(0);
    PopupMenu2 = makeSideMenu(1);
}

TfrmAwokeGl::~TfrmAwokeGl() = default;

QWidget* TfrmAwokeGl::makeTab(int tab)
{
    auto* page = new QWidget(PageControl1);
    auto* days = new QSpinBox(page);
    days->setObjectName(QLatin1String(kDayBoxes[tab]));
    days->setRange(AwokeLists::kMinDays, AwokeLists::kMaxDays);
    // The box holds the least count until FormShow reads the stored one.
    days->setValue(AwokeLists::kMinDays);
    // A box left empty counts as the least day count.
    days->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    rseDates[tab] = days;
    auto* before = new QLabel(QStringLiteral("提前"), page);
    before->setBuddy(days);
    auto* top = new QHBoxLayout;
    top->addWidget(before);
    top->addWidget(days);
    top->addWidget(new QLabel(QStringLiteral("天"), page));
    top->addStretch(1);

    auto* split = new QSplitter(Qt::Vertical, page);
    for (int side = 0; side < 2; ++side) {
        // Tab 1, side 0 gives list 3, held at index 2.
        const int number = tab * 2 + side + 1;
        auto* box = new QWidget(split);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        auto* caption = new QLabel(AwokeLists::list(number).caption, box);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        caption->setBuddy(grids[number - 1]);
        boxLayout->addWidget(caption);
        grids[number - 1]->setParent(box);
        boxLayout->addWidget(grids[number - 1], 1);
        split->addWidget(box);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    return page;
}

// The pop-up menu of one side: the upper lists share one, the lower lists the other; each
// acts on its side's list of the tab shown.
QMenu* TfrmAwokeGl::makeSideMenu(int side)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(side == 0 ? QStringLiteral("PopupMenu1") : QStringLiteral("PopupMenu2"));
    // Names are given by position to the three actions added below, in the order they are added.
    const QStringList names = side == 0 ? QStringList{"N1", "N2", "N3"}
                                        : QStringList{"MenuItem1", "MenuItem2", "MenuItem3"};
    QAction* choose = menu->addAction(QStringLiteral("显示字段列表"));
    connect(choose, &QAction::triggered, this, [this, side] { ChooseGridColumns(sideGrid(side)); });
    QAction* save = menu->addAction(QStringLiteral("保存当前设置"));
    connect(save, &QAction::triggered, this, [this, side] {
        if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), MessQuestion) != 1) return;
        // The list number is taken when saving, so the layout name always matches the tab shown.
        const int number = PageControl1->currentIndex() * 2 + side + 1;
        SaveGridLayout(sideGrid(side), AwokeLists::list(number).layoutName);
    });
    QAction* locate = menu->addAction(QStringLiteral("定位到此合同"));
    connect(locate, &QAction::triggered, this, [this, side] { locateContract(side); });
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) actions[i]->setObjectName(names.at(i));

    // One menu serves its side on every tab; the popup maps the click from the viewport to screen
    // coordinates.
    for (int tab = 0; tab < 3; ++tab) {
        DBGridEh* grid = grids[tab * 2 + side];
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, menu,
                [grid, menu](const QPoint& pos) { menu->popup(grid->viewport()->mapToGlobal(pos)); });
    }
    return menu;
}

// Acts on the side's grid of the tab shown now, not the tab where the menu was built.
DBGridEh* TfrmAwokeGl::sideGrid(int side) const { return grids[PageControl1->currentIndex() * 2 + side]; }

// Due today: red on the button face.
void TfrmAwokeGl::paintDueToday(int number)
{
    RecordSet* q = queries[number - 1];
    grids[number - 1]->setRowColors([this, q](int row, QColor& text, QColor& background) {
        const int field = q->fieldIndex(QStringLiteral("f_num"));
        // Only rows whose f_num is exactly 0 are due today; null values or a missing field keep
        // the grid's colours.
        if (field < 0 || q->isNull(row, field) || q->value(row, field).toInt() != 0) return;
        text = Qt::red;
        background = palette().color(QPalette::Button);
    });
}

void TfrmAwokeGl::showEvent(QShowEvent* event)
{
    // FormShow runs before the show, so the first paint already has the stored values and the
    // lists.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmAwokeGl::FormShow()
{
    // The guard keeps a later show from reloading; ShowAwokeAtStart calls FormShow itself before
    // showing.
    if (shown_) return;
    shown_ = true;
    if (IniFile) {
        CheckBox1->setChecked(IniFile->readBool(kSection, kStartKey, false));
        for (int tab = 0; tab < 3; ++tab)
            rseDates[tab]->setValue(AwokeLists::boundedDays(IniFile->readInteger(kSection, QLatin1String(kDayKeys[tab]), 0)));
    }
    Button1Click();
    // Stored layouts are applied after the lists are read.
    for (int i = 0; i < AwokeLists::kCount; ++i) LoadGridLayout(grids[i], AwokeLists::list(i + 1).layoutName);
    // The report design button is shown only to the operator named admin, in any case.
    Button4->setVisible(OperName.toLower() == QLatin1String("admin"));
}

void TfrmAwokeGl::FormClose()
{
    if (!IniFile) return;
    IniFile->writeBool(kSection, kStartKey, CheckBox1->isChecked());
    for (int tab = 0; tab < 3; ++tab) {
        // Commits text still being typed, so the value saved is the one shown.
        rseDates[tab]->interpretText();
        IniFile->writeInteger(kSection, QLatin1String(kDayKeys[tab]), rseDates[tab]->value());
    }
}

// Accept, reject and close all end in done, so the keys are saved whichever way the dialog ends.
void TfrmAwokeGl::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmAwokeGl::Button1Click()
{
    // One date for the whole refresh, so every list and the report's date line agree.
    today_ = QDate::currentDate();
    for (int number = 1; number <= AwokeLists::kCount; ++number) loadList(number);
}

void TfrmAwokeGl::loadList(int number)
{
    RecordSet* q = queries[number - 1];
    if (!dmData || !dmData->db()) return;
    QSpinBox* days = rseDates[AwokeLists::tabOf(number)];
    days->interpretText();
    // A list that cannot be read is reported by OpenQuery and stays empty.
    if (!dmData->OpenQuery(AwokeLists::statement(dmData->db()->dialect(), number, days->value(), today_), q)) q->close();
}

// A closed set counts as empty; one open set with rows is enough to return false.
bool TfrmAwokeGl::allEmpty() const
{
    for (const RecordSet* q : queries)
        if (q->isOpen() && !q->isEmpty()) return false;
    return true;
}

void TfrmAwokeGl::showReport(bool design)
{
    const int tab = PageControl1->currentIndex();
    RecordSet* upper = queries[tab * 2];
    RecordSet* lower = queries[tab * 2 + 1];
    // One open list is enough to report; both go to the report.
    if (!upper->isOpen() && !lower->isOpen()) return;
    ReportBinding binding;
    binding.addSource(QStringLiteral("frxDBD1"), upper, grids[tab * 2]->columns());
    binding.addSource(QStringLiteral("frxDBD2"), lower, grids[tab * 2 + 1]->columns());
    const int days = rseDates[tab]->value();
    // The line runs from the refresh date to the refresh date plus the box's count: 7 days from
    // the 1st reads from the 1st to the 8th.
    binding.variables.insert(QStringLiteral("memoDate"),
                             QStringLiteral("日    期：自 %1 至 %2")
                                 .arg(DateText::of(today_), DateText::of(today_.addDays(days))));
    if (design) DesignReport(AwokeLists::reportName(tab), binding);
    else PreviewReport(AwokeLists::reportName(tab), binding);
}

void TfrmAwokeGl::Button2Click() { showReport(false); }
void TfrmAwokeGl::Button4Click() { showReport(true); }

void TfrmAwokeGl::btnCalendarClick()
{
    QList<AwokeCalendar::Event> events;
    // Keys of another database are other rows: the database's name tells them apart.
    const QString domain = DBName.trimmed().isEmpty() ? QStringLiteral("lumora") : DBName.trimmed() + QStringLiteral(".lumora");
    for (int number = 1; number <= AwokeLists::kCount; ++number)
        events += AwokeCalendar::events(number, *queries[number - 1], domain);
    // Nothing collected: a message is shown and no file dialog opens.
    if (events.isEmpty()) {
        ShowMess(QStringLiteral("列表中没有需要导出的事项！"), MessInfo);
        return;
    }
    const QString offered = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                .filePath(QStringLiteral("业务提醒.ics"));
    QString path = desktop().saveFileName(this, QStringLiteral("导出日历"), offered, QStringLiteral("日历文件 (*.ics)"));
    // A cancelled dialog gives an empty name, so nothing is written.
    if (path.trimmed().isEmpty()) return;
    // "plan" becomes "plan.ics"; "PLAN.ICS" is kept as it is.
    if (!path.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive)) path += QStringLiteral(".ics");
    QString error;
    if (!AwokeCalendar::writeCalendar(path, events, &error)) {
        ShowMess(QStringLiteral("日历文件写入失败：") + error, MessError);
        return;
    }
    ShowMess(QStringLiteral("已导出 %1 项到日历文件：").arg(events.size()) + QDir::toNativeSeparators(path), MessInfo);
}

void TfrmAwokeGl::locateContract(int side)
{
    RecordSet* q = queries[PageControl1->currentIndex() * 2 + side];
    // Needs an open, non-empty list with a current row.
    if (!q->isOpen() || q->isEmpty() || q->currentRow() < 0) return;
    const qint64 id = q->field(QStringLiteral("F_ID")).toLongLong();
    if (host_) host_->locateContract(id);
    // The start-up centre stays open beside the main window.
    if (isModal()) accept();
}

TfrmAwokeGl* ShowAwokeAtStart(CommandHost& host)
{
    // Returns null when the start flag is off or nothing is due; otherwise the centre deletes
    // itself on close and stays on top.
    if (!AwokeAtStart) return nullptr;
    auto* form = new TfrmAwokeGl(&host, host.hostWindow());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::WindowStaysOnTopHint);
    form->FormShow();
    // Nothing due: the centre never shows, and its keys are written back as on closing.
    if (form->allEmpty()) {
        // The form is deleted before done could run, so the keys are written here.
        form->FormClose();
        delete form;
        return nullptr;
    }
    form->setModal(false);
    form->show();
    return form;
}

// A modal centre on the stack; locating a contract accepts it, which ends RunDialog.
void OpenAwokeCentre(CommandHost& host)
{
    TfrmAwokeGl form(&host, host.hostWindow());
    form.setModal(true);
    DispFormPos(&form, 0);
    RunDialog(&form);
}
