/*
 * A dialog that adds, copies or changes one contract record of the list passed in. buildForm lays
 * out the fixed fields, eleven user-named fields and two memo pages. EditContract picks the mode:
 * 0 starts a blank contract, 1 changes the list's current row, and 2 copies that row into a new
 * contract with a fresh key and number. LoadContractFields fills the controls, and LockApproved
 * freezes the main fields of an approved contract. Button1Click checks the name and number, saves
 * through ContractStore::save and emits contractSaved, then closes or starts the next new
 * contract. id_ (0 for any add), key_ and change_ carry the record's identity from loading to
 * saving.
 */
#include "contracts/ufrmContractEdit.h"

#include "app/CodeSeries.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/DateBox.h"
#include "app/DataDm.h"
#include "app/grid/DialogRunner.h"
#include "app/NumberFormat.h"
#include "app/PubUnit.h"
#include "app/widgets/PubWidgets.h"
#include "app/TextLimits.h"
#include "app/TreeCodes.h"
#include "app/widgets/DBNavigator.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/NumberBox.h"
#include "masterdata/uDlgCltXz.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/db/Schema.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFocusEvent>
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
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Locked fields: aqua, with text kept dark enough to read on it even where disabled.
const QString kAqua = QStringLiteral("background-color: rgb(0,255,255); color: rgb(0,0,0);");

// The accessible name of a control: its label without blanks and colon ("业 务 员：" → "业务员").
QString plainCaption(const QString& label)
{
    // Only the full-width colon is removed; an ASCII ':' and other spacing characters stay in the
    // name.
    return QString(label).remove(QLatin1Char(' ')).remove(QStringLiteral("："));
}

// Paints one control with a background of its own, or gives it back the window's colours.
void paint(QWidget* w, const QString& background)
{
    if (background.isEmpty()) {
        w->setStyleSheet(QString());
        return;
    }
    // The selector names the widget's own class, so the colours reach that widget rather than
    // every child inside it, as a style sheet without a selector would (for example a combo box's
    // drop-down list).
    w->setStyleSheet(QStringLiteral("%1 { %2 }").arg(QLatin1String(w->metaObject()->className()), background));
}

QString dateText(const QDateEdit* d)
{
    return DateText::of(d->date());
}

QString optionalDateText(const CheckDateEdit* d)
{
    // An unticked box stores DateText::kUnsetDate, not the date it still shows.
    return d->isChecked() ? DateText::of(d->date()) : DateText::kUnsetDate;
}

// An optional date: unset values show today, unticked.
void loadOptionalDate(CheckDateEdit* d, const QString& stored)
{
    // Any stored text that DateText cannot turn into a valid date counts as unset.
    const QDate date = DateText::toDate(stored);
    d->setDate(date.isValid() ? date : QDate::currentDate());
    d->setChecked(date.isValid());
}

void loadDate(QDateEdit* d, const QString& stored)
{
    // Only the first ten characters are read, so a value with a time after the date still loads;
    // text not in year-month-day form shows today instead.
    const QDate date = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
    d->setDate(date.isValid() ? date : QDate::currentDate());
}

}  // namespace

// buildForm must run first: SetEditMode touches CheckBox1 and DBNavigator1, and FormKeys needs
// both buttons to exist.
TfrmContractEdit::TfrmContractEdit(RecordSet* list, QWidget* parent) : QDialog(parent), list_(list)
{
    setObjectName(QStringLiteral("frmContractEdit"));
    setWindowTitle(QStringLiteral("合同档案编辑"));
    buildForm();
    SetEditMode(false);
    FormKeys::install(this, FormKeys::editorKeys(Button1, Button2));
}

void TfrmContractEdit::buildForm()
{
    // Labels sit in even grid columns (column * 2) and their fields are added by the caller in the
    // next column, 1 or 3.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Besides placing the label, this gives the field its accessible name from the caption, so a
    // caption changed later must be matched by hand (as edtFZR1 and edtFZR2 are).
    auto caption = [this, grid](QWidget* control, const QString& text, int row, int column) {
        auto* label = new QLabel(text, this);
        label->setBuddy(control);
        control->setAccessibleName(plainCaption(text));
        grid->addWidget(label, row, column * 2, Qt::AlignRight);
        return label;
    };
    // LimitToColumn caps the typed length by the Contract column of the same name; the imeMode
    // property is only set for fields holding Chinese text.
    auto lineEdit = [this](const char* name, const char* column, bool chinese) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        LimitToColumn(e, QStringLiteral("Contract"), QLatin1String(column));
        if (chinese) e->setProperty("imeMode", QStringLiteral("chinese"));
        return e;
    };
    // Editable combos with NoInsert: the typed text is kept as the value without being added to
    // the list.
    auto comboBox = [this](const char* name, const char* column) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        LimitToColumn(c, QStringLiteral("Contract"), QLatin1String(column));
        c->setProperty("imeMode", QStringLiteral("chinese"));
        return c;
    };
    auto dateEdit = [this](const char* name) {
        auto* d = new DateBox(this);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    auto checkDate = [this](const char* name, QWidget* parent) {
        auto* d = new CheckDateEdit(parent);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    // The button is a trailing action inside the line edit, named after the edit with "Button"
    // added.
    auto picker = [this](QLineEdit* edit, const QString& tip, void (TfrmContractEdit::*handler)()) {
        QAction* a = edit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        a->setObjectName(edit->objectName() + QStringLiteral("Button"));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // A path with its "打开" button beside it.
    auto withButton = [this](QLineEdit* edit, QPushButton* button) {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return box;
    };
    auto openButton = [this](const char* name, const QString& accessible) {
        auto* b = new QPushButton(QStringLiteral("打开"), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setAccessibleName(accessible);
        return b;
    };

    edtcode = lineEdit("edtcode", "F_code", false);
    caption(edtcode, QStringLiteral("合同编号："), 0, 0);
    grid->addWidget(edtcode, 0, 1);
    edtName = lineEdit("edtName", "F_name", true);
    caption(edtName, QStringLiteral("合同名称："), 0, 1);
    grid->addWidget(edtName, 0, 3);

    // The type spans the three right-hand columns; it is set through the category picker or by
    // typing.
    cbeType = lineEdit("cbeType", "F_type", true);
    picker(cbeType, QStringLiteral("选择合同类型"), &TfrmContractEdit::cbeTypeButtonClick);
    caption(cbeType, QStringLiteral("合同类型："), 1, 0);
    grid->addWidget(cbeType, 1, 1, 1, 3);

    cbbEmpName = comboBox("cbbEmpName", "F_empName");
    caption(cbbEmpName, QStringLiteral("业 务 员："), 2, 0);
    grid->addWidget(cbbEmpName, 2, 1);
    dtpeditdate = dateEdit("dtpeditdate");
    caption(dtpeditdate, QStringLiteral("录入日期："), 2, 1);
    grid->addWidget(dtpeditdate, 2, 3);

    dtpDate = dateEdit("dtpDate");
    caption(dtpDate, QStringLiteral("签订日期："), 3, 0);
    grid->addWidget(dtpDate, 3, 1);
    ceTotalPrice = new NumberBox(this);
    ceTotalPrice->setObjectName(QStringLiteral("ceTotalPrice"));
    caption(ceTotalPrice, QStringLiteral("合同金额："), 3, 1);
    grid->addWidget(ceTotalPrice, 3, 3);

    dtpBeginDate = checkDate("dtpBeginDate", this);
    caption(dtpBeginDate, QStringLiteral("合同开始日期："), 4, 0);
    grid->addWidget(dtpBeginDate, 4, 1);
    dtpEndDate = checkDate("dtpEndDate", this);
    caption(dtpEndDate, QStringLiteral("合同截止日期："), 4, 1);
    grid->addWidget(dtpEndDate, 4, 3);

    // The file row puts a picker inside the box and an "打开" button beside it that hands the path
    // to the desktop.
    cbeFilePath = lineEdit("cbeFilePath", "F_filePath", false);
    picker(cbeFilePath, QStringLiteral("选择文件"), &TfrmContractEdit::cbeFilePathButtonClick);
    sbFilePath = openButton("sbFilePath", QStringLiteral("打开文件"));
    connect(sbFilePath, &QPushButton::clicked, this, &TfrmContractEdit::sbFilePathClick);
    caption(cbeFilePath, QStringLiteral("文件位置："), 5, 0);
    grid->addWidget(withButton(cbeFilePath, sbFilePath), 5, 1, 1, 3);

    // Connected to clicked, which only a user's click emits; setChecked while loading does not, so
    // LoadContractFields calls showArchiveRow itself.
    cbGDflag = new QCheckBox(QStringLiteral("合同归档"), this);
    cbGDflag->setObjectName(QStringLiteral("cbGDflag"));
    connect(cbGDflag, &QCheckBox::clicked, this, &TfrmContractEdit::cbGDflagClick);
    grid->addWidget(cbGDflag, 6, 1);
    cbeGDpath = lineEdit("cbeGDpath", "F_GDpath", false);
    picker(cbeGDpath, QStringLiteral("选择文件夹"), &TfrmContractEdit::cbeGDpathButtonClick);
    sbGDpath = openButton("sbGDpath", QStringLiteral("打开归档文件夹"));
    connect(sbGDpath, &QPushButton::clicked, this, &TfrmContractEdit::sbGDpathClick);
    // The label is kept so the whole archive row can be hidden along with the path and its button.
    lblGDpath = caption(cbeGDpath, QStringLiteral("归档文件存放位置："), 6, 1);
    lblGDpath->setObjectName(QStringLiteral("lblGDpath"));
    grid->addWidget(withButton(cbeGDpath, sbGDpath), 6, 3);

    cbbStatus = comboBox("cbbStatus", "F_status");
    // The event filter refills this list from t_code each time the box gains focus (see
    // eventFilter).
    cbbStatus->installEventFilter(this);
    caption(cbbStatus, QStringLiteral("合同状态："), 7, 0);
    grid->addWidget(cbbStatus, 7, 1);
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setAccessibleName(QStringLiteral("收付方向"));
    auto* radios = new QHBoxLayout(RadioGroup1);
    radios->setContentsMargins(8, 2, 8, 2);
    rbReceive = new QRadioButton(QStringLiteral("收款"), RadioGroup1);
    rbReceive->setObjectName(QStringLiteral("rbReceive"));
    rbPay = new QRadioButton(QStringLiteral("付款"), RadioGroup1);
    rbPay->setObjectName(QStringLiteral("rbPay"));
    radios->addWidget(rbReceive);
    radios->addWidget(rbPay);
    radios->addStretch(1);
    // Receiving is the default direction of a contract until a record says otherwise.
    rbReceive->setChecked(true);
    grid->addWidget(RadioGroup1, 7, 2, 1, 2);

    cbeClient1 = lineEdit("cbeClient1", "F_client1", true);
    picker(cbeClient1, QStringLiteral("选择往来单位"), &TfrmContractEdit::cbeClient1ButtonClick);
    caption(cbeClient1, QStringLiteral("甲方单位："), 8, 0);
    grid->addWidget(cbeClient1, 8, 1);
    edtFZR1 = lineEdit("edtFZR1", "F_FZR1", true);
    caption(edtFZR1, QStringLiteral("负 责 人："), 8, 1);
    // Both responsible-person captions read the same, so each field gets a name that tells the
    // parties apart.
    edtFZR1->setAccessibleName(QStringLiteral("甲方负责人"));
    grid->addWidget(edtFZR1, 8, 3);
    cbeClient2 = lineEdit("cbeClient2", "F_client2", true);
    picker(cbeClient2, QStringLiteral("选择往来单位"), &TfrmContractEdit::cbeClient2ButtonClick);
    caption(cbeClient2, QStringLiteral("乙方单位："), 9, 0);
    grid->addWidget(cbeClient2, 9, 1);
    edtFZR2 = lineEdit("edtFZR2", "F_FZR2", true);
    caption(edtFZR2, QStringLiteral("负 责 人："), 9, 1);
    edtFZR2->setAccessibleName(QStringLiteral("乙方负责人"));
    grid->addWidget(edtFZR2, 9, 3);

    cbbPriceUnit = comboBox("cbbPriceUnit", "F_priceUnit");
    // Like cbbStatus, the currency list is refilled whenever the box gains focus.
    cbbPriceUnit->installEventFilter(this);
    caption(cbbPriceUnit, QStringLiteral("币种："), 10, 0);
    grid->addWidget(cbbPriceUnit, 10, 1);
    cbbDept = comboBox("cbbDept", "F_dept");
    caption(cbbDept, QStringLiteral("所属部门："), 10, 1);
    grid->addWidget(cbbDept, 10, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 190);
    grid->setColumnMinimumWidth(3, 190);

    // The user-named fields; their captions come from the settings each time the window opens.
    auto* custom = new QGroupBox(QStringLiteral("自定义项目"), this);
    custom->setObjectName(QStringLiteral("gbCustom"));
    auto* cgrid = new QGridLayout(custom);
    cgrid->setVerticalSpacing(6);
    int row = 0;
    // Labels start with no text; applySettings writes their captions. row is captured by reference
    // and advances with each call, giving rows 0 to 10.
    auto customRow = [&](QWidget* control, const char* labelName) {
        auto* label = new QLabel(custom);
        label->setObjectName(QLatin1String(labelName));
        label->setBuddy(control);
        cgrid->addWidget(label, row, 0, Qt::AlignRight);
        cgrid->addWidget(control, row, 1);
        ++row;
        return label;
    };
    // The five text, three number and three date fields are created in this order, which
    // applySettings' label array and KeyValues 1 to 11 depend on.
    QLineEdit** zfEdits[5] = {&edtZF1, &edtZF2, &edtZF3, &edtZF4, &edtZF5};
    QLabel** zfLabels[5] = {&lblZF1, &lblZF2, &lblZF3, &lblZF4, &lblZF5};
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLineEdit(custom);
        e->setObjectName(QStringLiteral("edtZF") + QString::number(i + 1));
        LimitToColumn(e, QStringLiteral("Contract"), QStringLiteral("F_ZF%1").arg(i + 1));
        e->setProperty("imeMode", QStringLiteral("chinese"));
        *zfEdits[i] = e;
        *zfLabels[i] = customRow(e, QStringLiteral("lblZF%1").arg(i + 1).toLatin1().constData());
    }
    NumberBox** szEdits[3] = {&rceSZ1, &rceSZ2, &rceSZ3};
    QLabel** szLabels[3] = {&lblSZ1, &lblSZ2, &lblSZ3};
    for (int i = 0; i < 3; ++i) {
        auto* n = new NumberBox(custom);
        n->setObjectName(QStringLiteral("rceSZ") + QString::number(i + 1));
        *szEdits[i] = n;
        *szLabels[i] = customRow(n, QStringLiteral("lblSZ%1").arg(i + 1).toLatin1().constData());
    }
    CheckDateEdit** rqEdits[3] = {&dtpRQ1, &dtpRQ2, &dtpRQ3};
    QLabel** rqLabels[3] = {&lblRQ1, &lblRQ2, &lblRQ3};
    for (int i = 0; i < 3; ++i) {
        *rqEdits[i] = checkDate(QStringLiteral("dtpRQ%1").arg(i + 1).toLatin1().constData(), custom);
        *rqLabels[i] = customRow(*rqEdits[i], QStringLiteral("lblRQ%1").arg(i + 1).toLatin1().constData());
    }
    // The stretch below the last row keeps the custom fields packed at the top of the group.
    cgrid->setColumnMinimumWidth(1, 170);
    cgrid->setRowStretch(row, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // setTabChangesFocus makes Tab leave the memo instead of typing a tab character, so the tab
    // order below also runs through the memos.
    auto memo = [this](const char* name, const QString& page) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(QLatin1String(name));
        m->setProperty("imeMode", QStringLiteral("chinese"));
        m->setTabChangesFocus(true);
        m->setAccessibleName(page);
        PageControl1->addTab(m, page);
        return m;
    };
    Memo1 = memo("Memo1", QStringLiteral("合同主要内容"));
    Memo2 = memo("Memo2", QStringLiteral("合同异常描述"));
    PageControl1->setMinimumHeight(130);

    // The navigator moves the list's current row; after each move the fields are reloaded from the
    // new row.
    DBNavigator1 = new DBNavigator(list_, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setAccessibleName(QStringLiteral("记录导航"));
    connect(DBNavigator1, &DBNavigator::moved, this, [this] { LoadContractFields(true); });
    CheckBox1 = new QCheckBox(QStringLiteral("连续新增"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Neither button becomes the default on focus, so Enter pressed in a field does not click one
    // by itself.
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfrmContractEdit::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmContractEdit::Button2Click);

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 3);
    top->addWidget(custom, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator1);
    bottom->addWidget(CheckBox1);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);

    // Tab (and Enter) follow the order of the fields on the page.
    const QList<QWidget*> order = {edtcode, edtName, cbeType, cbbEmpName, dtpeditdate, dtpDate, ceTotalPrice,
                                   dtpBeginDate->checkBox(), dtpBeginDate->dateEdit(), dtpEndDate->checkBox(),
                                   dtpEndDate->dateEdit(), cbeFilePath, sbFilePath, cbGDflag, cbeGDpath, sbGDpath,
                                   cbbStatus, rbReceive, rbPay, cbeClient1, edtFZR1, cbeClient2, edtFZR2,
                                   cbbPriceUnit, cbbDept, edtZF1, edtZF2, edtZF3, edtZF4, edtZF5, rceSZ1, rceSZ2,
                                   rceSZ3, dtpRQ1->checkBox(), dtpRQ1->dateEdit(), dtpRQ2->checkBox(),
                                   dtpRQ2->dateEdit(), dtpRQ3->checkBox(), dtpRQ3->dateEdit(), Memo1, Memo2,
                                   CheckBox1, Button1, Button2};
    // Each pair links one control to the next; an optional date contributes its tick box and then
    // its date editor.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
    // The start and end dates got an accessible name from their caption; the RQ dates have none
    // yet and fall back to their object names until applySettings renames them.
    for (CheckDateEdit* d : {dtpBeginDate, dtpEndDate, dtpRQ1, dtpRQ2, dtpRQ3}) {
        const QString name = d->accessibleName().isEmpty() ? d->objectName() : d->accessibleName();
        d->dateEdit()->setAccessibleName(name);
        d->checkBox()->setAccessibleName(name + QStringLiteral("有效"));
    }
}

// FormShow runs at every showing, so IME modes and settings follow changes made between two edits.
void TfrmContractEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmContractEdit::FormShow()
{
    ApplyImeToChildren(this);
    applySettings();
}

// The captions of the user-named fields and the money format are settings that may have
// changed since the last contract was edited.
void TfrmContractEdit::applySettings()
{
    // labels[i] pairs with KeyValues[i + 1]; entry 0 of KeyValues is not used here.
    QLabel* labels[11] = {lblZF1, lblZF2, lblZF3, lblZF4, lblZF5, lblSZ1, lblSZ2, lblSZ3, lblRQ1, lblRQ2, lblRQ3};
    for (int i = 0; i < 11; ++i) {
        labels[i]->setText(KeyValues[i + 1] + QStringLiteral("："));
        QWidget* control = labels[i]->buddy();
        control->setAccessibleName(KeyValues[i + 1]);
        // For an optional date the inner editor and tick box are named too, the box with "有效"
        // added.
        if (auto* d = qobject_cast<CheckDateEdit*>(control)) {
            d->dateEdit()->setAccessibleName(KeyValues[i + 1]);
            d->checkBox()->setAccessibleName(KeyValues[i + 1] + QStringLiteral("有效"));
        }
    }
    // Before any settings are read, money still shows as money.
    ceTotalPrice->setDisplayFormat(TotalFormat.isEmpty() ? MakeNumberFormat(2, 3) : TotalFormat);
}

// Only changing shows the navigator; only adding offers "连续新增".
void TfrmContractEdit::SetEditMode(bool change)
{
    change_ = change;
    setWindowTitle(change ? QStringLiteral("合同档案 - 修改") : QStringLiteral("合同档案 - 新增"));
    CheckBox1->setVisible(!change);
    DBNavigator1->setVisible(change);
}

// A failed load returns before the dialog is shown; mode 2 still runs SetEditMode(false), so a
// copy is titled and saved as a new contract.
void TfrmContractEdit::EditContract(int mode)
{
    SetEditMode(mode == 1);
    if (mode == 0) {
        if (!LoadContractFields(false)) return;
    } else {
        if (!LoadContractFields(true)) return;
        if (mode == 2) {
            // For a copy: id_ 0 makes the save insert, LockApproved with no approver unlocks what
            // the source's approval locked, and key_ and the number are fresh.
            id_ = 0;
            LockApproved(QString());
            key_ = dmData->QueryInt(QStringLiteral("select max(F_cltID) from Contract")) + 1;
            if (bAutoHTCode) {
                const QString code = dmData->NextContractCode();
                // No automatic number can be made: the dialog is not opened.
                if (code.isEmpty()) return;
                edtcode->setText(code);
            } else {
                edtcode->clear();
            }
            // Locking the code after LockApproved matters, because LockApproved gives the code box
            // its focus back.
            setCodeLocked(bAutoHTCode);
        }
    }
    // Scope and settings are applied after the fields are filled, and applyScope keeps the texts
    // just loaded.
    applyScope();
    applySettings();
    RunDialog(this);
}

void TfrmContractEdit::setCodeLocked(bool locked)
{
    // An automatic number is the program's, not the operator's: shown, not typed.
    edtcode->setReadOnly(locked);
    // NoFocus takes the locked number box out of the Tab order too.
    edtcode->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    paint(edtcode, locked ? QStringLiteral("background-color: rgb(230,238,248);") : QString());
}

void TfrmContractEdit::applyScope()
{
    // Filling the lists must not lose what the fields already hold.
    const QString emp = cbbEmpName->currentText();
    const QString dept = cbbDept->currentText();
    // Scope 0 offers every salesperson, scope 1 only the operator, scope 2 none.
    FillScopeCombos(cbbEmpName, cbbDept);
    // In scope 1 the salesperson box keeps what FillScopeCombos leaves there; the other scopes get
    // back the text typed before.
    if (DataScope == 1) paint(cbbEmpName, kAqua);   // the fixed name stays readable
    else cbbEmpName->setEditText(emp);
    cbbDept->setEditText(dept);
}

bool TfrmContractEdit::LoadContractFields(bool fromCurrent)
{
    if (!fromCurrent) {
        id_ = 0;
        // key_ is one more than the largest F_cltID now stored; the save returns the key it
        // finally used (see Button1Click).
        key_ = dmData->QueryInt(QStringLiteral("select max(F_cltID) from Contract")) + 1;
        if (bAutoHTCode) {
            const QString code = dmData->NextContractCode();
            if (code.isEmpty()) return false;
            edtcode->setText(code);
        } else {
            edtcode->clear();
        }
        setCodeLocked(bAutoHTCode);
        // A new contract starts in the category held in category_ and with the status "未执行".
        cbeType->setText(category_);
        cbbStatus->setEditText(QStringLiteral("未执行"));
        for (QLineEdit* e : {edtName, cbeFilePath, cbeGDpath, cbeClient1, cbeClient2, edtFZR1, edtFZR2, edtZF1, edtZF2,
                             edtZF3, edtZF4, edtZF5})
            e->clear();
        // A salesperson limited to own contracts stays the salesperson of every new one.
        cbbEmpName->setEditText(DataScope == 1 ? OperName : QString());
        cbbPriceUnit->setEditText(QString());
        cbbDept->setEditText(QString());
        Memo1->clear();
        Memo2->clear();
        // Amounts and custom numbers start at zero.
        for (NumberBox* n : {ceTotalPrice, rceSZ1, rceSZ2, rceSZ3}) n->setValue(0);
        dtpDate->setDate(QDate::currentDate());
        dtpeditdate->setDate(QDate::currentDate());
        // Optional dates start unticked, showing today.
        for (CheckDateEdit* d : {dtpBeginDate, dtpEndDate, dtpRQ1, dtpRQ2, dtpRQ3}) {
            d->setDate(QDate::currentDate());
            d->setChecked(false);
        }
        cbGDflag->setChecked(false);
        rbReceive->setChecked(true);
        // With the archive flag cleared, this also clears and hides the archive path.
        showArchiveRow();
        return true;
    }

    RecordSet* rs = list_;
    // A missing or empty list gives false and leaves every field as it was.
    if (!rs || rs->isEmpty()) return false;
    id_ = rs->field(QStringLiteral("F_ID")).toLongLong();
    edtcode->setText(rs->fieldText(QStringLiteral("F_Code")));
    key_ = rs->fieldInt(QStringLiteral("F_cltID"));
    edtName->setText(rs->fieldText(QStringLiteral("F_Name")));
    cbeType->setText(rs->fieldText(QStringLiteral("F_type")));
    // In scope 1 the operator replaces the stored salesperson, so a save writes the operator.
    cbbEmpName->setEditText(DataScope == 1 ? OperName : rs->fieldText(QStringLiteral("F_empName")));
    loadDate(dtpDate, rs->fieldText(QStringLiteral("F_date")));
    ceTotalPrice->setValue(rs->fieldFloat(QStringLiteral("F_totalPrice")));
    cbbStatus->setEditText(rs->fieldText(QStringLiteral("F_status")));
    Memo1->setPlainText(rs->fieldText(QStringLiteral("F_memo1")));
    cbeFilePath->setText(rs->fieldText(QStringLiteral("F_filePath")));
    Memo2->setPlainText(rs->fieldText(QStringLiteral("F_memo2")));
    cbGDflag->setChecked(rs->fieldInt(QStringLiteral("F_GDflag")) != 0);
    cbeGDpath->setText(rs->fieldText(QStringLiteral("F_GDpath")));
    loadDate(dtpeditdate, rs->fieldText(QStringLiteral("F_editDate")));
    cbeClient1->setText(rs->fieldText(QStringLiteral("F_client1")));
    cbeClient2->setText(rs->fieldText(QStringLiteral("F_client2")));
    edtFZR1->setText(rs->fieldText(QStringLiteral("F_FZR1")));
    edtFZR2->setText(rs->fieldText(QStringLiteral("F_FZR2")));
    // Only -1 means paying; any other stored value shows as receiving, and the save writes -1 or
    // 1.
    if (rs->fieldInt(QStringLiteral("F_SFflag")) == -1) rbPay->setChecked(true);
    else rbReceive->setChecked(true);
    cbbPriceUnit->setEditText(rs->fieldText(QStringLiteral("F_priceUnit")));
    cbbDept->setEditText(rs->fieldText(QStringLiteral("F_dept")));
    QLineEdit* zf[5] = {edtZF1, edtZF2, edtZF3, edtZF4, edtZF5};
    for (int i = 0; i < 5; ++i) zf[i]->setText(rs->fieldText(QStringLiteral("F_ZF%1").arg(i + 1)));
    NumberBox* sz[3] = {rceSZ1, rceSZ2, rceSZ3};
    for (int i = 0; i < 3; ++i) sz[i]->setValue(rs->fieldFloat(QStringLiteral("F_SZ%1").arg(i + 1)));
    loadOptionalDate(dtpBeginDate, rs->fieldText(QStringLiteral("F_beginDate")));
    loadOptionalDate(dtpEndDate, rs->fieldText(QStringLiteral("F_endDate")));
    CheckDateEdit* rq[3] = {dtpRQ1, dtpRQ2, dtpRQ3};
    for (int i = 0; i < 3; ++i) loadOptionalDate(rq[i], rs->fieldText(QStringLiteral("F_RQ%1").arg(i + 1)));
    // A loaded contract's number is editable unless LockApproved locks it next; a blank or
    // all-space approver leaves it unlocked.
    setCodeLocked(false);
    LockApproved(rs->fieldText(QStringLiteral("F_SHemp")).trimmed());
    showArchiveRow();
    // The navigator's buttons follow the row just loaded.
    DBNavigator1->updateButtons();
    return true;
}

void TfrmContractEdit::LockApproved(const QString& approver)
{
    // Locked line edits, memos and the amount become read-only, so they keep focus and selection;
    // the pick fields, combos, dates and direction are disabled instead.
    const bool locked = !approver.isEmpty();
    const QString background = locked ? kAqua : QString();
    for (QLineEdit* e : {edtcode, edtName, edtFZR1, edtFZR2}) {
        e->setReadOnly(locked);
        paint(e, background);
    }
    // Undoes setCodeLocked's NoFocus; callers that want an automatic number locked call
    // setCodeLocked afterwards.
    edtcode->setFocusPolicy(Qt::StrongFocus);
    for (QPlainTextEdit* m : {Memo1, Memo2}) {
        m->setReadOnly(locked);
        paint(m, background);
    }
    ceTotalPrice->setReadOnly(locked);
    paint(ceTotalPrice, background);
    // The list is mixed types, so it is spelled as QWidget pointers. Status, file and archive
    // fields and the custom fields stay editable on an approved contract.
    for (QWidget* w : std::initializer_list<QWidget*>{cbeType, cbbEmpName, cbbPriceUnit, cbbDept, dtpDate, dtpeditdate,
                                                       cbeClient1, cbeClient2, RadioGroup1}) {
        w->setEnabled(!locked);
        paint(w, background);
    }
    // A disabled group greys its radio texts; this keeps them black on aqua. Unlocking resets the
    // group's style through paint above.
    if (locked)
        RadioGroup1->setStyleSheet(QStringLiteral("QGroupBox { %1 } QRadioButton { color: rgb(0,0,0); }").arg(kAqua));
    // The whole optional date is disabled, but only its date editor is painted.
    for (CheckDateEdit* d : {dtpBeginDate, dtpEndDate}) {
        d->setEnabled(!locked);
        paint(d->dateEdit(), background);
    }
    // The salesperson of an operator limited to own contracts stays fixed either way.
    if (!locked && DataScope == 1) {
        cbbEmpName->setEnabled(false);
        paint(cbbEmpName, kAqua);
    }
}

void TfrmContractEdit::showArchiveRow()
{
    // Unlike cbGDflagClick, loading with the flag off also empties the path, so no stale path from
    // another record is shown.
    const bool shown = cbGDflag->isChecked();
    if (!shown) cbeGDpath->clear();
    cbeGDpath->setVisible(shown);
    sbGDpath->setVisible(shown);
    lblGDpath->setVisible(shown);
}

void TfrmContractEdit::cbGDflagClick()
{
    // Hiding the row keeps its text: it is saved with the contract.
    const bool shown = cbGDflag->isChecked();
    // Hiding keeps cbeGDpath's text, so an unticked contract can still save a path.
    cbeGDpath->setVisible(shown);
    sbGDpath->setVisible(shown);
    lblGDpath->setVisible(shown);
}

void TfrmContractEdit::NavigatorClick(int button)
{
    // Moving the row emits the navigator's moved signal, which reloads the fields.
    DBNavigator1->moveTo(button);
}

ContractStore::Fields TfrmContractEdit::collectFields() const
{
    ContractStore::Fields f;
    // Texts are trimmed before saving, the five custom text fields excepted, which go as typed.
    f.code = edtcode->text().trimmed();
    f.name = edtName->text().trimmed();
    f.type = cbeType->text().trimmed();
    f.empName = cbbEmpName->currentText().trimmed();
    f.date = dateText(dtpDate);
    f.editDate = dateText(dtpeditdate);
    f.totalPrice = ceTotalPrice->value();
    f.beginDate = optionalDateText(dtpBeginDate);
    f.endDate = optionalDateText(dtpEndDate);
    f.status = cbbStatus->currentText().trimmed();
    f.memo1 = Memo1->toPlainText().trimmed();
    f.filePath = cbeFilePath->text().trimmed();
    f.memo2 = Memo2->toPlainText().trimmed();
    f.gdFlag = cbGDflag->isChecked();
    f.gdPath = cbeGDpath->text().trimmed();
    f.client1 = cbeClient1->text().trimmed();
    f.client2 = cbeClient2->text().trimmed();
    f.fzr1 = edtFZR1->text().trimmed();
    f.fzr2 = edtFZR2->text().trimmed();
    // Paying is -1 and receiving 1, the values LoadContractFields reads back.
    f.sfFlag = rbPay->isChecked() ? -1 : 1;
    f.priceUnit = cbbPriceUnit->currentText().trimmed();
    f.dept = cbbDept->currentText().trimmed();
    f.zf = {edtZF1->text(), edtZF2->text(), edtZF3->text(), edtZF4->text(), edtZF5->text()};
    f.sz = {rceSZ1->value(), rceSZ2->value(), rceSZ3->value()};
    // Unticked optional dates go as DateText::kUnsetDate.
    f.rq = {optionalDateText(dtpRQ1), optionalDateText(dtpRQ2), optionalDateText(dtpRQ3)};
    return f;
}

void TfrmContractEdit::Button1Click()
{
    // Does nothing while the button is disabled, whatever way this method was reached.
    if (!Button1->isEnabled()) return;
    // Typed text that has not left its box yet still counts.
    for (NumberBox* n : {ceTotalPrice, rceSZ1, rceSZ2, rceSZ3}) n->interpretText();
    // Only a change passes the record's own id to the checks and the save; any add, a copy
    // included, passes 0.
    const qint64 id = change_ ? id_ : 0;

    const QString name = edtName->text().trimmed();
    if (name.isEmpty()) {
        ShowMess(QStringLiteral("当前合同名称不能为空！"), MessInfo);
        edtName->setFocus();
        return;
    }

    const QString code = edtcode->text().trimmed();
    qint64 codeTaken = 0, nameTaken = 0;
    try {
        // An empty number skips the number check; the name is always checked.
        if (!code.isEmpty()) codeTaken = ContractStore::codeHolder(*dmData->db(), code, id);
        nameTaken = ContractStore::nameHolder(*dmData->db(), name, id);
    } catch (const DbError&) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), MessError);
        return;
    }
    // A number typed by hand must be changed by the operator; an automatic one is replaced by the
    // next number in the series and the save goes on.
    if (codeTaken > 0) {
        if (!bAutoHTCode) {
            ShowMess(QStringLiteral("合同编号重复，请重新输入！"), MessInfo);
            edtcode->setFocus();
            return;
        }
        // Another workstation took the number meanwhile: the next one is taken instead.
        const QString next = dmData->NextContractCode();
        if (next.isEmpty()) return;
        edtcode->setText(next);
    }

    if (nameTaken > 0) {
        const QString question = QStringLiteral("合同名称“") + edtName->text() + QStringLiteral("”重复，重新输入吗？");
        // An answer of 1 goes back to the name; any other answer saves the repeated name.
        if (ShowMess(question, MessQuestion) == 1) {
            edtName->setFocus();
            return;
        }
    }

    ContractStore::SaveResult saved;
    try {
        // save may throw CodeSeriesError for the number series or DbError for the database; either
        // ends the click with the fields kept.
        saved = ContractStore::save(*dmData->db(), collectFields(), id, key_, bAutoHTCode);
    } catch (const CodeSeriesError& e) {
        ShowMess(e.message(), MessError);
        return;
    } catch (const DbError& e) {
        ShowSaveFailure(e, QStringLiteral("保存失败，请检测数据库连接！"));
        return;
    }
    if (saved.gone) {
        // Another workstation deleted it meanwhile: saying "saved" would lose the input.
        ShowMess(QStringLiteral("当前合同已不在数据库中（可能已被其他用户删除），不能保存！"), MessWarning);
        return;
    }
    // The number was taken between the check and the save.
    if (!saved.saved) {
        ShowMess(QStringLiteral("合同编号重复，请重新输入！"), MessInfo);
        edtcode->setFocus();
        return;
    }
    // The saved number and key may differ from the ones shown, so both are taken back for the next
    // save.
    edtcode->setText(saved.code);
    key_ = saved.key;

    // The second argument is true for any add, copies included.
    emit contractSaved(saved.id, !change_);

    // A change, or an add without "连续新增", closes the dialog; otherwise the fields are blanked for
    // the next contract and focus goes to its first field to type.
    if (change_ || !CheckBox1->isChecked()) {
        accept();
    } else if (LoadContractFields(false)) {
        if (bAutoHTCode) edtName->setFocus();
        else edtcode->setFocus();
    } else {
        accept();   // saved; the next number cannot be made, so there is no next contract to begin
    }
    // Runs after accept too, so the dialog is back in add mode for its next use.
    SetEditMode(false);
}

void TfrmContractEdit::Button2Click()
{
    if (Button2->isEnabled()) reject();
}

void TfrmContractEdit::cbeTypeButtonClick()
{
    TFrmTreeCodeMan picker(this);
    picker.LoadKind(2);
    // The box takes whatever PickCategory returns for the current type.
    cbeType->setText(picker.PickCategory(cbeType->text().trimmed()));
}

void TfrmContractEdit::pickClient(QLineEdit* client, QLineEdit* responsible)
{
    const QString current = client->text().trimmed();
    bool chosen = false;
    // The third argument reports whether a client was chosen; the name is trimmed before use.
    const QString picked = TDlgCltXz::Pick(current, this, &chosen).trimmed();
    // The responsible person follows every client chosen, also the one already in the
    // box; a cancelled picker leaves both boxes as they are.
    if (!chosen || picked.isEmpty()) return;
    client->setText(picked);
    const SqlDialect& d = dmData->db()->dialect();
    // The responsible person is the link man of the first Client row with that exact name; the
    // name is bound as a parameter, not pasted into the statement.
    responsible->setText(dmData->QueryString(
        SqlBuilder(d.selectTop(1, QStringLiteral("F_linkMan from Client where F_name = ? ")), picked)));
}

void TfrmContractEdit::cbeClient1ButtonClick()
{
    pickClient(cbeClient1, edtFZR1);
}

void TfrmContractEdit::cbeClient2ButtonClick()
{
    pickClient(cbeClient2, edtFZR2);
}

void TfrmContractEdit::cbeFilePathButtonClick()
{
    const QString current = cbeFilePath->text().trimmed();
    // The dialog starts in the folder of the current path; with no path it starts where the
    // desktop picks.
    const QString dir = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString file =
        desktop().openFileName(this, QStringLiteral("请选择文件"), dir, QStringLiteral("所有文件 (*.*)"));
    // Cancelling the dialog leaves the path as it was.
    if (!file.isEmpty()) cbeFilePath->setText(file);
}

void TfrmContractEdit::openWithShell(const QString& path)
{
    if (path.isEmpty()) return;
    // A file or folder that has moved is said so, instead of a desktop that does nothing.
    if (!path.contains(QLatin1String("://")) && !QFileInfo::exists(path)) {
        ShowMess(QStringLiteral("找不到“") + path + QStringLiteral("”！"), MessWarning);
        return;
    }
    // The desktop's refusal is reported too, so a failed open never passes silently.
    if (!desktop().openUrl(path)) ShowMess(QStringLiteral("无法打开“") + path + QStringLiteral("”！"), MessWarning);
}

void TfrmContractEdit::sbFilePathClick()
{
    openWithShell(cbeFilePath->text().trimmed());
}

void TfrmContractEdit::cbeGDpathButtonClick()
{
    const QString current = cbeGDpath->text().trimmed();
    const QString folder = desktop().existingDirectory(this, QStringLiteral("请选择归档文件存放位置"), current);
    // An unchanged or cancelled choice leaves the text as it was.
    if (!folder.isEmpty() && folder != current) cbeGDpath->setText(folder);
}

void TfrmContractEdit::sbGDpathClick()
{
    openWithShell(cbeGDpath->text().trimmed());
}

void TfrmContractEdit::fillPickList(QComboBox* combo, const char* type)
{
    // Offering the values must keep what the box holds.
    const QString text = combo->currentText();
    // Offers the distinct non-empty names stored in t_code under the given type, which is bound as
    // a parameter.
    dmData->FillComboBox(SqlBuilder(QStringLiteral("select distinct F_name from t_code where (F_name <> '') "
                                                   "and F_type = ? "),
                                    type),
                         combo);
    combo->setEditText(text);
}

void TfrmContractEdit::cbbStatusEnter()
{
    fillPickList(cbbStatus, "status");
}

void TfrmContractEdit::cbbPriceUnitEnter()
{
    fillPickList(cbbPriceUnit, "priceunit");
}

bool TfrmContractEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Focus coming back when the box's own drop-down closes has PopupFocusReason; skipping it
    // stops the list being refilled as the operator picks from it.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == cbbStatus) cbbStatusEnter();
        else if (watched == cbbPriceUnit) cbbPriceUnitEnter();
    }
    // The event is always passed on, so the box still receives its focus.
    return QDialog::eventFilter(watched, event);
}

