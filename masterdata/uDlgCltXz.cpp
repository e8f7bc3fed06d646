#include "masterdata/uDlgCltXz.h"

#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/DialogRunner.h"
#include "app/TreeCodes.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/PubWidgets.h"
#include "masterdata/ClientStore.h"
#include "masterdata/ufrmCltEdit.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FormPlacement.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QList<GridColumn> designColumns()
{
    GridColumn code(QStringLiteral("F_Code"), QStringLiteral("编号"), 70);
    code.footerKind = FooterKind::Static;
    code.footerText = QStringLiteral("合  计");
    return {code,
            GridColumn(QStringLiteral("F_Name"), QStringLiteral("名称"), 200),
            GridColumn(QStringLiteral("F_Address"), QStringLiteral("地址"), 180),
            GridColumn(QStringLiteral("F_LinkMan"), QStringLiteral("联系人"), 70),
            GridColumn(QStringLiteral("F_HandPhone"), QStringLiteral("手机"), 100),
            GridColumn(QStringLiteral("F_Fax"), QStringLiteral("传真"), 112),
            GridColumn(QStringLiteral("F_Phone"), QStringLiteral("电话"), 112),
            GridColumn(QStringLiteral("F_type"), QStringLiteral("类型"), 120),
            GridColumn(QStringLiteral("F_EmpName"), QStringLiteral("业务员"), 70),
            GridColumn(QStringLiteral("F_Mem"), QStringLiteral("备注"), 160)};
}
}  // namespace

TDlgCltXz::TDlgCltXz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgCltXz"));
    setWindowTitle(QStringLiteral("往来单位选择"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 560);

    auto labelled = [this](const char* name, const QString& label, QHBoxLayout* row) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setClearButtonEnabled(true);
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        edit->setAccessibleName(QString(label).remove(QLatin1Char(' ')).remove(QStringLiteral("：")));
        row->addWidget(caption);
        row->addWidget(edit, 1);
        return edit;
    };
    auto* search = new QHBoxLayout;
    edtCode = labelled("edtCode", QStringLiteral("单位编码："), search);
    edtName = labelled("edtName", QStringLiteral("单位名称："), search);
    edtName->setProperty("imeMode", QStringLiteral("chinese"));
    edtAddress = labelled("edtAddress", QStringLiteral("地    址："), search);
    edtAddress->setProperty("imeMode", QStringLiteral("chinese"));
    BitBtn3 = new QPushButton(QStringLiteral("查询"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    search->addWidget(BitBtn3);

    tvTree = new QTreeWidget(this);
    tvTree->setObjectName(QStringLiteral("tvTree"));
    tvTree->setHeaderHidden(true);
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setAccessibleName(QStringLiteral("客户类型"));
    QryClient = new RecordSet(dmData->db(), this);
    QryClient->setObjectName(QStringLiteral("QryClient"));
    DBGridEh1 = new DBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(QStringLiteral("往来单位"));
    DBGridEh1->setColumns(designColumns());
    DBGridEh1->setRecords(QryClient);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(tvTree);
    splitter->addWidget(DBGridEh1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 720});
    splitter->setChildrenCollapsible(false);

    BitBtn4 = new QPushButton(QStringLiteral("新增单位"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setAutoDefault(false);
    // Adding a client is the client archive's command, and takes its right wherever it is offered.
    BitBtn4->setVisible(dmData && dmData->OperatorMay(QStringLiteral("208")));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn4);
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
    connect(searchTimer_, &QTimer::timeout, this, &TDlgCltXz::RefreshPickList);
    // The list follows the boxes when typing pauses.
    for (QLineEdit* e : {edtCode, edtName, edtAddress})
        connect(e, &QLineEdit::textChanged, searchTimer_, qOverload<>(&QTimer::start));
    connect(BitBtn3, &QPushButton::clicked, this, &TDlgCltXz::RefreshPickList);
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this, [this] { RefreshPickList(); });
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TDlgCltXz::BitBtn1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TDlgCltXz::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDlgCltXz::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TDlgCltXz::BitBtn4Click);
    FormKeys::install(this, [this](QKeyEvent* key, QWidget* focus) { return handleKey(key, focus); });
}

bool TDlgCltXz::handleKey(QKeyEvent* key, QWidget* focus)
{
    // Enter in a search box or the tree searches at once and hands the list the focus;
    // left to the default button it would pick a row of the list before the search.
    if (!FormKeys::isEnter(key)) return false;
    if (focus != edtCode && focus != edtName && focus != edtAddress && focus != tvTree) return false;
    RefreshPickList();
    DBGridEh1->setFocus();
    return true;
}

QString TDlgCltXz::Pick(const QString& current, QWidget* parent, bool* picked)
{
    TDlgCltXz picker(parent);
    return picker.PickClient(current, picked);
}

QString TDlgCltXz::PickClient(const QString& current, bool* picked)
{
    if (picked) *picked = false;
    LoadTreeCodes(tvTree, QStringLiteral("客户类型"), QStringLiteral("clttype"));
    if (QTreeWidgetItem* root = tvTree->topLevelItem(0)) {
        root->setExpanded(true);
        // The picker opens with every client in use offered.
        tvTree->setCurrentItem(root);
    }
    RefreshPickList();
    if (!current.trimmed().isEmpty()) QryClient->locate(QStringLiteral("F_Name"), current.trimmed());
    DBGridEh1->setFocus();
    if (RunDialog(this) != QDialog::Accepted || QryClient->isEmpty()) return current;
    if (picked) *picked = true;
    return QryClient->fieldText(QStringLiteral("F_Name"));
}

void TDlgCltXz::RefreshPickList()
{
    searchTimer_->stop();
    QTreeWidgetItem* node = tvTree->currentItem();
    if (!node) return;
    const QString path = node->parent() ? TreeNodePath(node, 1) : QString();
    dmData->OpenQuery(ClientStore::pickList(edtCode->text(), edtName->text(), edtAddress->text(), path), QryClient);
}

void TDlgCltXz::BitBtn1Click()
{
    accept();
}

void TDlgCltXz::BitBtn2Click()
{
    reject();
}

void TDlgCltXz::BitBtn4Click()
{
    if (!dmData || !dmData->OperatorMay(QStringLiteral("208"))) return;
    TfrmCltEdit editor(QryClient, this);
    DispFormPos(&editor, 1);
    editor.SetPickerMode(true);
    editor.EditClient(0);
}
