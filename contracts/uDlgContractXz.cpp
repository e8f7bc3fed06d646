#include "contracts/uDlgContractXz.h"

#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/grid/GridLayout.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/PubWidgets.h"
#include "app/widgets/ValueList.h"
#include "contracts/ContractColumns.h"
#include "contracts/ContractQuery.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

int PickContract(int currentKey, int callerKind, PickedContract* picked, QWidget* parent)
{
    TDlgContractXz picker(parent);
    return picker.PickContract(currentKey, callerKind, picked);
}

TDlgContractXz::TDlgContractXz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgContractXz"));
    setWindowTitle(QStringLiteral("合同档案记录选择"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(960, 580);

    auto* search = new QHBoxLayout;
    SpeedButton4 = new QToolButton(this);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    SpeedButton4->setCheckable(true);
    SpeedButton4->setChecked(true);
    SpeedButton4->setAutoRaise(true);
    SpeedButton4->setToolTip(QStringLiteral("显示或隐藏项目列表"));
    SpeedButton4->setAccessibleName(QStringLiteral("项目列表"));
    SpeedButton4->setFocusPolicy(Qt::NoFocus);
    search->addWidget(SpeedButton4);
    auto labelled = [this, search](const char* name, const QString& label, bool chinese) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setClearButtonEnabled(true);
        if (chinese) edit->setProperty("imeMode", QStringLiteral("chinese"));
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        edit->setAccessibleName(QString(label).remove(QStringLiteral("：")));
        search->addWidget(caption);
        search->addWidget(edit, 1);
        return edit;
    };
    edtCode = labelled("edtCode", QStringLiteral("合同编号："), false);
    edtName = labelled("edtName", QStringLiteral("合同名称："), true);
    edtMemo1 = labelled("edtMemo1", QStringLiteral("主要内容："), true);
    sbFind = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("查询(F8)"), this);
    sbFind->setObjectName(QStringLiteral("sbFind"));
    sbFind->setAutoDefault(false);
    search->addWidget(sbFind);

    pnlLeft = new QWidget(this);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    vleList = new ValueList(pnlLeft);
    vleList->setObjectName(QStringLiteral("vleList"));
    vleList->setAccessibleName(QStringLiteral("项目列表"));
    cbbListType = new QComboBox(pnlLeft);
    cbbListType->setObjectName(QStringLiteral("cbbListType"));
    cbbListType->addItems(ContractQuery::pickValueKindCaptions());
    cbbListType->setAccessibleName(QStringLiteral("项目类别"));
    Button1 = new QPushButton(QStringLiteral("刷新列表"), pnlLeft);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    auto* left = new QVBoxLayout(pnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(vleList, 1);
    auto* kind = new QHBoxLayout;
    kind->addWidget(cbbListType, 1);
    kind->addWidget(Button1);
    left->addLayout(kind);

    QryTable = new RecordSet(dmData->db(), this);
    QryTable->setObjectName(QStringLiteral("QryTable"));
    DBGridEh1 = new DBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(QStringLiteral("合同档案"));
    DBGridEh1->setColumns(ContractDesignColumns());
    DBGridEh1->setFooterVisible(false);
    DBGridEh1->setRecords(QryTable);
    pmGrid = GridLayoutMenu(DBGridEh1, QStringLiteral("dlgcontractxz"));
    pmGrid->setObjectName(QStringLiteral("pmGrid"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(pnlLeft);
    splitter->addWidget(DBGridEh1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 770});
    splitter->setChildrenCollapsible(false);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("关闭"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kTypingPauseMs);
    connect(searchTimer_, &QTimer::timeout, this, &TDlgContractXz::RefreshPickList);
    // The list follows the boxes when typing pauses.
    for (QLineEdit* e : {edtCode, edtName, edtMemo1})
        connect(e, &QLineEdit::textChanged, searchTimer_, qOverload<>(&QTimer::start));
    connect(sbFind, &QPushButton::clicked, this, &TDlgContractXz::sbFindClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TDlgContractXz::SpeedButton4Click);
    connect(vleList, &ValueList::valueChosen, this, &TDlgContractXz::vleListClick);
    connect(cbbListType, &QComboBox::activated, this, &TDlgContractXz::cbbListTypeChange);
    connect(Button1, &QPushButton::clicked, this, &TDlgContractXz::Button1Click);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TDlgContractXz::BitBtn1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TDlgContractXz::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDlgContractXz::BitBtn2Click);

    FormKeys::install(this, [this](QKeyEvent* key, QWidget* focus) { return handleKey(key, focus); });
}

int TDlgContractXz::PickContract(int currentKey, int callerKind, PickedContract* picked)
{
    callerKind_ = callerKind;
    LoadGridLayout(DBGridEh1, QStringLiteral("dlgcontractxz"));
    cbbListType->setCurrentIndex(0);
    FillValueList(ContractQuery::pickValueListStatement(1), 1);
    // The contract the editor holds already is the one offered first.
    if (currentKey > 0) QryTable->locate(QStringLiteral("F_cltID"), currentKey);
    DBGridEh1->setFocus();
    if (RunDialog(this) != QDialog::Accepted) return currentKey;
    if (QryTable->isEmpty()) return 0;
    const PickedContract chosen = currentContract();
    if (picked) *picked = chosen;
    return chosen.cltId;
}

PickedContract TDlgContractXz::currentContract() const
{
    PickedContract p;
    if (QryTable->isEmpty()) return p;
    p.cltId = QryTable->fieldInt(QStringLiteral("F_cltID"));
    p.code = QryTable->fieldText(QStringLiteral("F_code"));
    p.name = QryTable->fieldText(QStringLiteral("F_name"));
    p.type = QryTable->fieldText(QStringLiteral("F_type"));
    p.date = DateText::display(QryTable->field(QStringLiteral("F_date")));
    p.totalPrice = QryTable->fieldFloat(QStringLiteral("F_totalPrice"));
    p.priceUnit = QryTable->fieldText(QStringLiteral("F_priceUnit"));
    p.beginDate = DateText::display(QryTable->field(QStringLiteral("F_beginDate")));
    p.endDate = DateText::display(QryTable->field(QStringLiteral("F_endDate")));
    p.dept = QryTable->fieldText(QStringLiteral("F_dept"));
    p.status = QryTable->fieldText(QStringLiteral("F_status"));
    p.empName = QryTable->fieldText(QStringLiteral("F_empName"));
    return p;
}

void TDlgContractXz::RefreshPickList()
{
    searchTimer_->stop();
    ContractQuery::PickFilter f;
    f.code = edtCode->text();
    f.name = edtName->text();
    f.memo1 = edtMemo1->text();
    f.valueKind = valueKind_;
    f.value = vleList->chosenValue();
    dmData->OpenQuery(ContractQuery::pickListStatement(f), QryTable);
}

void TDlgContractXz::FillValueList(const SqlBuilder& statement, int kind)
{
    valueKind_ = kind;
    vleList->fill(ContractQuery::pickValueKindTitle(kind), dmData->QueryList(statement));
    RefreshPickList();
}

void TDlgContractXz::cbbListTypeChange()
{
    const int kind = cbbListType->currentIndex() + 1;
    if (kind < 1) return;
    FillValueList(ContractQuery::pickValueListStatement(kind), kind);
}

void TDlgContractXz::Button1Click()
{
    cbbListTypeChange();
}

void TDlgContractXz::sbFindClick()
{
    RefreshPickList();
}

void TDlgContractXz::SpeedButton4Click()
{
    const bool show = pnlLeft->isHidden();
    pnlLeft->setVisible(show);
    SpeedButton4->setChecked(show);
}

void TDlgContractXz::vleListClick()
{
    RefreshPickList();
}

void TDlgContractXz::BitBtn1Click()
{
    accept();
}

void TDlgContractXz::BitBtn2Click()
{
    reject();
}

bool TDlgContractXz::handleKey(QKeyEvent* key, QWidget* focus)
{
    const auto mods = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (mods == Qt::NoModifier && key->key() == Qt::Key_F8) {
        sbFindClick();
        return true;
    }
    if (mods == Qt::NoModifier && key->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return true;
    }
    // Enter on the list takes the row, as a double-click does.
    if (FormKeys::isEnter(key) && focus == DBGridEh1) {
        BitBtn1Click();
        return true;
    }
    return FormKeys::enterMovesFocus(key, focus);
}
