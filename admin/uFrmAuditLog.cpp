/*
 * Builds the 操作日志 list window on top of ListWindow. auditSetup describes its grid, toolbar, report
 * and export. The constructor adds four filters to the filter bar: a date range, an operator, a
 * table and a text. prepare sets the default dates and refills the operators with fillingFilters
 * held true, then reads the list once. openList turns filter() into an AuditLogQuery statement and
 * runs it into QryTable, and GetReportValue supplies the printed report's organisation and date
 * line.
 */
#include "admin/uFrmAuditLog.h"

#include "app/AuditTrail.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/widgets/CheckDateEdit.h"
#include "platform/db/RecordSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

// The first entry of both combos, at index 0, stands for no restriction on that filter.
const QString kAll = QStringLiteral("全部");
// A fresh window shows the last month; older entries are a tick away.
constexpr int kDefaultDays = 30;

// Each column entry is a field, its caption and a width; the ten fields are the ones
// AuditLogQuery's statement is read into.
ListWindowSetup auditSetup()
{
    ListWindowSetup s;
    s.name = QStringLiteral("frmAuditLog");
    s.caption = QStringLiteral("操作日志");
    s.size = QSize(1160, 680);
    s.toolBar = ListWindowSetup::queryToolBar();
    s.navigation = ListWindowSetup::Navigation::ByPosition;
    s.gridName = QStringLiteral("操作日志");
    s.footer = false;
    s.columns = {{"F_time", "操作时间", 140},     {"F_operName", "操作员", 80}, {"F_station", "工作站", 110},
                 {"F_tableName", "数据表", 72},   {"F_key", "记录号", 60},     {"F_cltID", "合同键", 60},
                 {"F_action", "操作", 44},         {"F_fieldCaption", "字段", 100},    {"F_oldValue", "原值", 210},
                 {"F_newValue", "新值", 210}};
    s.reportName = QStringLiteral("frAuditLog");
    s.exportTitle = QStringLiteral("操作日志");
    s.statusPanels = 3;
    s.countPanel = 1;
    return s;
}

// The label is added before the combo and made its buddy, and both are owned by parent.
QComboBox* addCombo(QWidget* parent, QHBoxLayout* bar, const char* name, const QString& label, int width)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumWidth(width);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(combo);
    bar->addWidget(caption);
    bar->addWidget(combo);
    return combo;
}

}  // namespace

TFrmAuditLog::TFrmAuditLog(QWidget* parent) : ListWindow(auditSetup(), parent)
{
    QHBoxLayout* bar = filterBar();
    dtpFromDate = addDateFilter("dtpFromDate", QStringLiteral("日期：自"), QStringLiteral("日期自"), QStringLiteral("限定日期自"));
    dtpToDate = addDateFilter("dtpToDate", QStringLiteral("至"), QStringLiteral("日期至"), QStringLiteral("限定日期至"));
    bar->addSpacing(8);
    cbbOperator = addCombo(this, bar, "cbbOperator", QStringLiteral("操作员："), 90);
    cbbTable = addCombo(this, bar, "cbbTable", QStringLiteral("数据表："), 90);
    cbbTable->addItem(kAll);
    // The caption is shown and the table name is kept as item data, which filter() reads back.
    for (const AuditTrail::AuditedTable& t : AuditTrail::auditedTables()) cbbTable->addItem(t.caption, t.table);
    bar->addSpacing(8);
    edtText = addSearchEdit("edtText", QStringLiteral("内容："), true);
    edtText->setToolTip(QStringLiteral("字段、原值或新值中含有的文字，或记录号、合同键"));
    addSearchButton("SpeedButton1", QStringLiteral("查询"));
    for (QComboBox* combo : {cbbOperator, cbbTable})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFrmAuditLog::searchAfterPause);
    // The casts give the initializer list a single QWidget* type, since the two combos are passed
    // as widgets.
    for (QWidget* control : {static_cast<QWidget*>(cbbOperator), static_cast<QWidget*>(cbbTable)}) searchOnEnter(control);
}

void TFrmAuditLog::prepare()
{
    {
        // fillingFilters is true only for this block and gets its old value back before the single
        // RefreshList below.
        const QScopedValueRollback<bool> quiet(fillingFilters, true);
        const QDate today = QDate::currentDate();
        // The start of the range is checked and the end is not, so a fresh window runs from 30
        // days ago to the present.
        dtpFromDate->setDate(today.addDays(-kDefaultDays));
        dtpFromDate->setChecked(true);
        dtpToDate->setDate(today);
        dtpToDate->setChecked(false);
        // Refilled on each prepare, so operators added since the last one appear.
        fillOperators();
    }
    RefreshList();
}

void TFrmAuditLog::fillOperators()
{
    cbbOperator->clear();
    cbbOperator->addItem(kAll);
    // Without dmData the combo holds only 全部.
    if (dmData) cbbOperator->addItems(dmData->QueryList(AuditLogQuery::operators()));
}

AuditLogQuery::Filter TFrmAuditLog::filter() const
{
    AuditLogQuery::Filter f;
    if (dtpFromDate->isChecked()) f.from = dtpFromDate->date();
    if (dtpToDate->isChecked()) f.to = dtpToDate->date();
    // Index 0 is 全部, which leaves operatorName unset.
    if (cbbOperator->currentIndex() > 0) f.operatorName = cbbOperator->currentText();
    // 全部 carries no item data, so picking it gives an empty table name.
    f.table = cbbTable->currentData().toString();
    f.text = edtText->text();
    return f;
}

void TFrmAuditLog::openList()
{
    if (dmData) dmData->OpenQuery(AuditLogQuery::statement(filter()), QryTable);
}

QVariant TFrmAuditLog::GetReportValue(const QString& name) const
{
    // Names match without regard to case; any other name gets a null QVariant.
    if (name.compare(QLatin1String("sCurKHname"), Qt::CaseInsensitive) == 0) return SysCode;
    if (name.compare(QLatin1String("memoDate"), Qt::CaseInsensitive) != 0) return {};
    const QString format = QStringLiteral("yyyy年MM月dd日");
    // An unchecked bound prints as words, so a checked start with no end gives "日    期：自
    // yyyy年MM月dd日 至 当前日期".
    const QString start = dtpFromDate->isChecked() ? dtpFromDate->date().toString(format) : QStringLiteral("启用系统");
    const QString end = dtpToDate->isChecked() ? dtpToDate->date().toString(format) : QStringLiteral("当前日期");
    return QStringLiteral("日    期：自 ") + start + QStringLiteral(" 至 ") + end;
}
