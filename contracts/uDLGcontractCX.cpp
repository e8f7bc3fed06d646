/*
 * Builds and runs the contract query dialog: fields for contract columns, an archive choice, and,
 * for each DateColumn range, one enable box with two optional date pickers. BuildContractQuery
 * resets the dates and captions through FormShow and runs the dialog modally. Only on acceptance
 * does it pass conditions() to advancedStatement. conditions() only reads widgets, so it can be
 * called at any time after buildForm. The category and client boxes open pickers through trailing
 * actions. The salesperson and status combos refill their lists from t_code each time they gain
 * focus, because the dialog filters their events.
 */
#include "contracts/uDLGcontractCX.h"

#include "app/DataDm.h"
#include "app/grid/DialogRunner.h"
#include "app/PubUnit.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/PubWidgets.h"
#include "masterdata/uDlgCltXz.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/ui/FormPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <tuple>

using namespace ContractQuery;

namespace {

// The accessible name of a control is its label without blanks and colon.
QString plainCaption(QString text)
{
    // Removes every blank, the full-width colon and the ASCII colon: "业 务 员：" becomes "业务员", and
    // "签订日期：自" becomes "签订日期自".
    return text.remove(QLatin1Char(' ')).remove(QStringLiteral("：")).remove(QLatin1Char(':'));
}

// Object names of the from and to pickers, indexed by DateColumn. The first range has no digit;
// later ones carry 1 to 4.
const char* const kFromNames[DateColumnCount] = {"dtpfromDate", "dtpfromDate1", "dtpfromDate2", "dtpfromDate3",
                                                 "dtpfromDate4"};
const char* const kToNames[DateColumnCount] = {"dtptoDate", "dtptoDate1", "dtptoDate2", "dtptoDate3", "dtptoDate4"};

// Offers every value of a code list; what the box holds stays.
void refill(QComboBox* combo, const char* type)
{
    // The text is saved first because FillComboBox replaces the items. Restoring it afterwards
    // keeps what the user had typed or chosen.
    const QString text = combo->currentText();
    // Lists the distinct non-empty F_name values of t_code whose F_type equals the given type,
    // which is bound as a parameter.
    dmData->FillComboBox(
        SqlBuilder(QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = ? "), type),
        combo);
    combo->setEditText(text);
}

}  // namespace

TDLGcontractCX::TDLGcontractCX(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DLGcontractCX"));
    setWindowTitle(QStringLiteral("合同查询对话框"));
    buildForm();
    FormKeys::install(this, FormKeys::editorKeys(Button1, Button2));
}

void TDLGcontractCX::buildForm()
{
    // Each row holds two label/control pairs. Pair column n puts its label in grid column 2n and
    // its control in 2n+1, and only the control columns 1 and 3 stretch.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Returns the label so the caller can restyle it. span widens the control over further grid
    // columns, so a span of 3 from column 1 reaches column 3 and fills the row.
    auto place = [this, grid](QWidget* control, const QString& text, int row, int column, int span = 1) {
        auto* label = new QLabel(text, this);
        label->setBuddy(control);
        control->setAccessibleName(plainCaption(text));
        grid->addWidget(label, row, column * 2, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(control, row, column * 2 + 1, 1, span);
        return label;
    };
    // The imeMode property is set only when chinese is true. edtcode is the one line edit built
    // without it.
    auto lineEdit = [this](const char* name, bool chinese) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setClearButtonEnabled(true);
        if (chinese) e->setProperty("imeMode", QStringLiteral("chinese"));
        return e;
    };
    // Editable so any text can be typed. NoInsert keeps typed text out of the item list, which
    // refill rebuilds on focus anyway.
    auto comboBox = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setProperty("imeMode", QStringLiteral("chinese"));
        return c;
    };
    // Adds a folder icon inside the right end of the edit. Its action is named after the edit plus
    // "Button" and calls handler when triggered.
    auto picker = [this](QLineEdit* edit, const QString& tip, void (TDLGcontractCX::*handler)()) {
        QAction* a = edit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        a->setObjectName(edit->objectName() + QStringLiteral("Button"));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, handler);
    };
    auto memo = [this](const char* name) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(QLatin1String(name));
        m->setTabChangesFocus(true);
        m->setProperty("imeMode", QStringLiteral("chinese"));
        // The memo's height is fixed at three text lines plus 12 pixels.
        m->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
        return m;
    };

    edtName = lineEdit("edtName", true);
    place(edtName, QStringLiteral("合同名称："), 0, 0);
    edtcode = lineEdit("edtcode", false);
    place(edtcode, QStringLiteral("合同编号："), 0, 1);

    cbeType = lineEdit("cbeType", true);
    picker(cbeType, QStringLiteral("选择合同类型"), &TDLGcontractCX::cbeTypeButtonClick);
    place(cbeType, QStringLiteral("合同类型："), 1, 0);
    cbbempname = comboBox("cbbempname");
    place(cbbempname, QStringLiteral("业 务 员："), 1, 1);
    // Focusing this combo refills its list from the code table (see eventFilter).
    cbbempname->installEventFilter(this);

    cbeClient1 = lineEdit("cbeClient1", true);
    picker(cbeClient1, QStringLiteral("选择甲方单位"), &TDLGcontractCX::cbeClient1ButtonClick);
    place(cbeClient1, QStringLiteral("甲方单位："), 2, 0);
    cbeClient2 = lineEdit("cbeClient2", true);
    picker(cbeClient2, QStringLiteral("选择乙方单位"), &TDLGcontractCX::cbeClient2ButtonClick);
    place(cbeClient2, QStringLiteral("乙方单位："), 2, 1);

    cbbStatus = comboBox("cbbStatus");
    place(cbbStatus, QStringLiteral("合同状态："), 3, 0);
    cbbStatus->installEventFilter(this);
    cbbDept = comboBox("cbbDept");
    place(cbbDept, QStringLiteral("所属部门："), 3, 1);

    // The memo captions stand on two lines beside their boxes ("合同主要" over "内    容").
    const int memoCaptionWidth = fontMetrics().horizontalAdvance(QStringLiteral("合同主要")) + 2;
    Memo1 = memo("Memo1");
    Memo2 = memo("Memo2");
    // Each memo spans grid columns 1 to 3. Its caption is aligned to the top, beside the memo's
    // first line.
    for (auto [box, caption, row] : {std::tuple{Memo1, "合同主要内    容", 4}, std::tuple{Memo2, "合同异常描    述", 5}}) {
        QLabel* label = place(box, QString::fromUtf8(caption), row, 0, 3);
        label->setWordWrap(true);
        label->setFixedWidth(memoCaptionWidth);
        grid->setAlignment(label, Qt::AlignRight | Qt::AlignTop);
    }

    // The custom fields fill rows 6 to 8, two per row: i = 0..4 gives (6,0), (6,1), (7,0), (7,1),
    // (8,0). Their labels stay empty until FormShow copies KeyValues into them.
    for (int i = 0; i < 5; ++i) {
        edtZF[i] = lineEdit(qPrintable(QStringLiteral("edtZF") + QString::number(i + 1)), true);
        lblZF[i] = place(edtZF[i], QString(), 6 + i / 2, i % 2);
        lblZF[i]->setObjectName(QStringLiteral("lblZF") + QString::number(i + 1));
    }

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setAccessibleName(QStringLiteral("归档"));
    auto* archive = new QHBoxLayout(RadioGroup1);
    archive->setContentsMargins(8, 2, 8, 2);
    auto radio = [this, archive](const char* name, const QString& text) {
        auto* r = new QRadioButton(text, RadioGroup1);
        r->setObjectName(QLatin1String(name));
        archive->addWidget(r);
        return r;
    };
    rbAll = radio("rbAll", QStringLiteral("全    部"));
    rbArchived = radio("rbArchived", QStringLiteral("已归档"));
    rbNotArchived = radio("rbNotArchived", QStringLiteral("未归档"));
    archive->addStretch(1);
    rbAll->setChecked(true);
    // Grid column 3 is the second control column of row 8, so the archive choice stands beside the
    // fifth custom field.
    grid->addWidget(RadioGroup1, 8, 3);

    // The date ranges, in a frame below the conditions.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pnlDates"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* dates = new QGridLayout(frame);
    dates->setHorizontalSpacing(6);
    dates->setVerticalSpacing(4);
    // Each range row holds the enable box, the from picker, the "至" label and the to picker.
    // Column 4 takes the spare width.
    for (int i = 0; i < DateColumnCount; ++i) {
        cbRange[i] = new QCheckBox(frame);
        cbRange[i]->setObjectName(QStringLiteral("CheckBox") + QString::number(i + 1));
        dtpFrom[i] = new CheckDateEdit(frame);
        dtpFrom[i]->setObjectName(QLatin1String(kFromNames[i]));
        dtpTo[i] = new CheckDateEdit(frame);
        dtpTo[i]->setObjectName(QLatin1String(kToNames[i]));
        // Leaves room for a ten-character date text plus 48 pixels.
        const int dateWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 48;
        dtpFrom[i]->dateEdit()->setMinimumWidth(dateWidth);
        dtpTo[i]->dateEdit()->setMinimumWidth(dateWidth);
        auto* to = new QLabel(QStringLiteral("至"), frame);
        to->setBuddy(dtpTo[i]->dateEdit());
        dates->addWidget(cbRange[i], i, 0);
        dates->addWidget(dtpFrom[i], i, 1);
        dates->addWidget(to, i, 2);
        dates->addWidget(dtpTo[i], i, 3);
        // Only a user's click runs rangeClicked this way. FormShow calls it directly, because
        // setChecked does not emit clicked.
        connect(cbRange[i], &QCheckBox::clicked, this, [this, i] { rangeClicked(i); });
    }
    dates->setColumnStretch(4, 1);
    // These captions are defaults. FormShow replaces the three free date captions with KeyValues 9
    // to 11 each time it runs.
    cbRange[SignDate]->setText(QStringLiteral("签订日期：自"));
    cbRange[BeginDate]->setText(QStringLiteral("合同日期：自"));
    cbRange[Date1]->setText(QStringLiteral("日期项一：自"));
    cbRange[Date2]->setText(QStringLiteral("日期项二：自"));
    cbRange[Date3]->setText(QStringLiteral("日期项三：自"));

    Button1 = new QPushButton(QStringLiteral("查询(&P)"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Search is the default button, so Enter in a line edit runs the query. Close is kept from
    // becoming the default.
    Button1->setDefault(true);
    Button1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Button2 = new QPushButton(QStringLiteral("关闭(&C)"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    Button2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(Button1, &QPushButton::clicked, this, &TDLGcontractCX::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TDLGcontractCX::Button2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(640);

    // The ranges follow the conditions in the tab order.
    QWidget* previous = RadioGroup1;
    for (int i = 0; i < DateColumnCount; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(cbRange[i]), static_cast<QWidget*>(dtpFrom[i]->checkBox()),
                           static_cast<QWidget*>(dtpFrom[i]->dateEdit()), static_cast<QWidget*>(dtpTo[i]->checkBox()),
                           static_cast<QWidget*>(dtpTo[i]->dateEdit())}) {
            setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, Button1);
    setTabOrder(Button1, Button2);
}

SqlBuilder TDLGcontractCX::BuildContractQuery()
{
    // FormShow resets the dates and reloads the captions before the dialog is placed and run.
    FormShow();
    DispFormPos(this, 2);
    // Any result other than Accepted, including closing the window, gives an empty SqlBuilder.
    if (RunDialog(this) != QDialog::Accepted) return {};
    return advancedStatement(conditions());
}

ContractQuery::Conditions TDLGcontractCX::conditions() const
{
    Conditions c;
    c.name = edtName->text();
    c.code = edtcode->text();
    c.category = cbeType->text();
    // True only when the picker supplied a non-empty category and the box still holds it after
    // trimming. If the picker gave "采购" and the user then typed "采购合同", this is false.
    c.categoryPicked = !pickedCategory_.isEmpty() && cbeType->text().trimmed() == pickedCategory_;
    c.empName = cbbempname->currentText();
    c.memo1 = Memo1->toPlainText();
    c.memo2 = Memo2->toPlainText();
    c.client1 = cbeClient1->text();
    c.client2 = cbeClient2->text();
    c.status = cbbStatus->currentText();
    c.dept = cbbDept->currentText();
    for (int i = 0; i < 5; ++i) c.custom[i] = edtZF[i]->text();
    // Archived or NotArchived when that button is checked; otherwise All.
    c.archive = rbArchived->isChecked() ? Archive::Archived
                : rbNotArchived->isChecked() ? Archive::NotArchived
                                             : Archive::All;
    for (int i = 0; i < DateColumnCount; ++i) {
        DateRange& r = c.ranges[i];
        r.on = cbRange[i]->isChecked();
        // A from or to picker whose own box is unchecked leaves that bound at the DateRange
        // default, even when the range itself is on.
        if (dtpFrom[i]->isChecked()) r.from = dtpFrom[i]->date();
        if (dtpTo[i]->isChecked()) r.to = dtpTo[i]->date();
    }
    return c;
}

void TDLGcontractCX::FormShow()
{
    // FillScopeCombos gets the salesperson and department combos. The status combo is filled only
    // when it gains focus.
    FillScopeCombos(cbbempname, cbbDept);
    const QDate today = QDate::currentDate();
    // Every range restarts at the first of the current month through today. Both bounds are
    // checked, but the range is off and its pickers are disabled.
    const QDate monthStart(today.year(), today.month(), 1);
    for (int i = 0; i < DateColumnCount; ++i) {
        dtpFrom[i]->setDate(monthStart);
        dtpFrom[i]->setChecked(true);
        dtpTo[i]->setDate(today);
        dtpTo[i]->setChecked(true);
        cbRange[i]->setChecked(false);
        rangeClicked(i);
    }
    // KeyValues 1 to 5 name the custom fields and 9 to 11 the three free date ranges. The labels
    // gain a colon; the accessible names lose it.
    for (int i = 0; i < 5; ++i) lblZF[i]->setText(KeyValues[i + 1] + QStringLiteral("："));
    for (int i = 0; i < 5; ++i) edtZF[i]->setAccessibleName(plainCaption(KeyValues[i + 1]));
    cbRange[Date1]->setText(KeyValues[9] + QStringLiteral("：自"));
    cbRange[Date2]->setText(KeyValues[10] + QStringLiteral("：自"));
    cbRange[Date3]->setText(KeyValues[11] + QStringLiteral("：自"));
    for (int i = 0; i < DateColumnCount; ++i) {
        const QString range = plainCaption(cbRange[i]->text());   // "签订日期自"
        dtpFrom[i]->dateEdit()->setAccessibleName(range);
        // chopped(1) drops the trailing "自" of the from name, so the to picker of "签订日期自" is named
        // "签订日期至".
        dtpTo[i]->dateEdit()->setAccessibleName(range.chopped(1) + QStringLiteral("至"));
    }
    ApplyImeToChildren(this);
    edtName->setFocus();
}

void TDLGcontractCX::rangeClicked(int range)
{
    // Both pickers follow the range box. The pickers' own check boxes keep their state.
    const bool on = cbRange[range]->isChecked();
    dtpFrom[range]->setEnabled(on);
    dtpTo[range]->setEnabled(on);
}

void TDLGcontractCX::Button1Click()
{
    accept();
}

void TDLGcontractCX::Button2Click()
{
    reject();
}

void TDLGcontractCX::cbeTypeButtonClick()
{
    TFrmTreeCodeMan picker(this);
    picker.LoadKind(2);
    // The current trimmed text is handed to the picker as its starting choice.
    const QString current = cbeType->text().trimmed();
    const QString picked = picker.PickCategory(current);
    // An unchanged answer leaves both the text and pickedCategory_ alone. An empty answer clears
    // the box and pickedCategory_, so categoryPicked becomes false.
    if (picked != current) {
        cbeType->setText(picked);
        pickedCategory_ = picked.trimmed();
    }
}

void TDLGcontractCX::pickClient(QLineEdit* client)
{
    // An empty answer leaves the box as it was. A non-empty answer replaces the text, trimmed.
    const QString picked = TDlgCltXz::Pick(client->text().trimmed(), this).trimmed();
    if (!picked.isEmpty()) client->setText(picked);
}

void TDLGcontractCX::cbeClient1ButtonClick()
{
    pickClient(cbeClient1);
}

void TDLGcontractCX::cbeClient2ButtonClick()
{
    pickClient(cbeClient2);
}

void TDLGcontractCX::cbbempnameEnter()
{
    refill(cbbempname, "empname");
}

void TDLGcontractCX::cbbStatusEnter()
{
    refill(cbbStatus, "status");
}

bool TDLGcontractCX::eventFilter(QObject* watched, QEvent* event)
{
    // Focus returning from the combo's own drop-down list has PopupFocusReason and is skipped, so
    // choosing from the list does not rebuild that list.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == cbbempname) cbbempnameEnter();
        else if (watched == cbbStatus) cbbStatusEnter();
    }
    // The event is never consumed here; it goes on through the base filter.
    return QDialog::eventFilter(watched, event);
}

