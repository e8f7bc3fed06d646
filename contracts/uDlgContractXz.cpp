/*
 * Runs the contract picker that the record editors use. It is a ListWindow whose grid lists
 * contracts through ContractQuery::pickListStatement, with search edits for number, name and main
 * content, plus a side panel of values of one kind. PickContract stores the caller kind, shows the
 * window with the editor's current contract located, and after OK reads the current row into a
 * PickedContract. The kind chosen in cbbListType is kept in valueKind_, and FillValueList sets it
 * before refreshing. This way openList always filters by the kind that matches the values listed.
 */
#include "contracts/uDlgContractXz.h"

#include "contracts/ContractColumns.h"
#include "contracts/ContractQuery.h"
#include "app/widgets/ValueList.h"
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Each call builds its own picker on the stack, which is destroyed once the key is returned.
int PickContract(int currentKey, int callerKind, PickedContract* picked, QWidget* parent)
{
    TDlgContractXz picker(parent);
    return picker.PickContract(currentKey, callerKind, picked);
}

namespace {

// Picker mode with "关闭" as the cancel text and no footer. The grid layout is loaded and saved
// under the same name.
ListWindowSetup pickerSetup()
{
    ListWindowSetup s;
    s.name = QStringLiteral("DlgContractXz");
    s.caption = QStringLiteral("合同档案记录选择");
    s.size = QSize(960, 580);
    s.picker = true;
    s.cancelText = QStringLiteral("关闭");
    s.gridName = QStringLiteral("合同档案");
    s.columns = ContractDesignColumns();
    s.footer = false;
    s.layoutName = QStringLiteral("dlgcontractxz");
    s.saveLayoutName = QStringLiteral("dlgcontractxz");
    s.sidePanelWidth = 190;
    return s;
}

}  // namespace

TDlgContractXz::TDlgContractXz(QWidget* parent) : ListWindow(pickerSetup(), parent)
{
    SpeedButton4 = addPanelToggle("SpeedButton4", {}, QStyle::SP_FileDialogListView, QStringLiteral("显示或隐藏项目列表"));
    SpeedButton4->setAutoRaise(true);
    SpeedButton4->setAccessibleName(QStringLiteral("项目列表"));
    edtCode = addSearchEdit("edtCode", QStringLiteral("合同编号："), false);
    edtName = addSearchEdit("edtName", QStringLiteral("合同名称："), true);
    edtMemo1 = addSearchEdit("edtMemo1", QStringLiteral("主要内容："), true);
    sbFind = addSearchButton("sbFind", QStringLiteral("查询(F8)"));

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
    setSidePanel(pnlLeft);

    connect(vleList, &ValueList::valueChosen, this, &TDlgContractXz::vleListClick);
    // activated is emitted only for the user's choice, even when the same item is picked again.
    // setCurrentIndex in prepare does not emit it.
    connect(cbbListType, &QComboBox::activated, this, &TDlgContractXz::cbbListTypeChange);
    connect(Button1, &QPushButton::clicked, this, &TDlgContractXz::Button1Click);
}

int TDlgContractXz::PickContract(int currentKey, int callerKind, PickedContract* picked)
{
    callerKind_ = callerKind;
    FormShow();
    // The contract the editor holds already is the one offered first.
    if (currentKey > 0) QryTable->locate(QStringLiteral("F_cltID"), currentKey);
    DBGridEh1->setFocus();
    // Cancel returns the key the editor already held and leaves *picked untouched.
    if (RunDialog(this) != QDialog::Accepted) return currentKey;
    // OK on an empty list gives 0 and leaves *picked untouched.
    if (QryTable->isEmpty()) return 0;
    const PickedContract chosen = currentContract();
    if (picked) *picked = chosen;
    return chosen.cltId;
}

void TDlgContractXz::prepare()
{
    // Index 0 of the kind combo is kind 1, matching the index + 1 rule in cbbListTypeChange.
    cbbListType->setCurrentIndex(0);
    FillValueList(ContractQuery::pickValueListStatement(1), 1);
}

PickedContract TDlgContractXz::currentContract() const
{
    PickedContract p;
    // An empty list gives the default PickedContract, whose cltId is 0.
    if (QryTable->isEmpty()) return p;
    p.cltId = QryTable->fieldInt(QStringLiteral("F_cltID"));
    p.code = QryTable->fieldText(QStringLiteral("F_code"));
    p.name = QryTable->fieldText(QStringLiteral("F_name"));
    p.type = QryTable->fieldText(QStringLiteral("F_type"));
    // Dates are turned into display text by DateText::display.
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

void TDlgContractXz::openList()
{
    ContractQuery::PickFilter f;
    f.code = edtCode->text();
    f.name = edtName->text();
    f.memo1 = edtMemo1->text();
    f.valueKind = valueKind_;
    f.value = vleList->chosenValue();
    // The chosen value applies under valueKind_, the kind the value list was last filled with.
    dmData->OpenQuery(ContractQuery::pickListStatement(f), QryTable);
}

void TDlgContractXz::FillValueList(const SqlBuilder& statement, int kind)
{
    // Set before RefreshPickList, because openList reads valueKind_ while it builds the filter.
    valueKind_ = kind;
    vleList->fill(ContractQuery::pickValueKindTitle(kind), dmData->QueryList(statement));
    RefreshPickList();
}

void TDlgContractXz::cbbListTypeChange()
{
    // An empty combo has index -1, which gives kind 0 and is ignored.
    const int kind = cbbListType->currentIndex() + 1;
    if (kind < 1) return;
    FillValueList(ContractQuery::pickValueListStatement(kind), kind);
}

void TDlgContractXz::Button1Click()
{
    // Rereads the values of the current kind, and with them the contract list.
    cbbListTypeChange();
}

bool TDlgContractXz::windowKey(QKeyEvent* key, QWidget* /*focus*/)
{
    // The keypad flag is masked off, so F8 counts with or without it. Any other modifier passes
    // the key on by returning false.
    const auto mods = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (mods != Qt::NoModifier || key->key() != Qt::Key_F8) return false;
    sbFindClick();
    return true;
}
