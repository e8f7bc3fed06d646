// The detail panes of the main window: the pane list, the pages, the detail queries
// bound to the current contract, and the report sources built on them.
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/PubUnit.h"
#include "app/widgets/MainIcons.h"
#include "contracts/ContractSummary.h"
#include "contracts/DetailPanes.h"
#include "platform/db/RecordSet.h"
#include "records/RecordEditor.h"
#include "records/RecordKinds.h"
#include "shell/uFrmMain.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The picture of each pane in the pane list, by page; the rest of a pane is its
// description in records/RecordKinds.
const MainIcon kPaneIcons[RecordKinds::kPaneCount] = {MainIcon::Money,  MainIcon::Execute, MainIcon::Remind,
                                                      MainIcon::Change, MainIcon::Picture, MainIcon::Attach};

constexpr int kPageRole = Qt::UserRole;

}  // namespace

void TFrmMain::createPanes()
{
    auto* layout = new QHBoxLayout(pnlPanes);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, pnlPanes);
    split->setObjectName(QStringLiteral("splPanes"));
    split->setChildrenCollapsible(false);

    ListView1 = new QListWidget(split);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("合同明细"));
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setIconSize(QSize(24, 24));
    ListView1->setSpacing(2);
    ListView1->setMinimumWidth(110);

    // The pages, their queries and commands live in the pane component.
    panes = new DetailPanes(split);
    panes->setObjectName(QStringLiteral("DetailPanes"));
    rpcList = panes->pages;
    split->addWidget(ListView1);
    split->addWidget(panes);
    split->setStretchFactor(1, 1);
    split->setSizes({130, 820});
    layout->addWidget(split);

    RecordSet** queries[6] = {&QryDetail1, &QryDetail2, &QryDetail3, &QryDetail4, &QryDetail5, &QryDetail6};
    for (int i = 0; i < 6; ++i) *queries[i] = panes->query(i + 1);
    connect(ListView1, &QListWidget::itemSelectionChanged, this, &TFrmMain::ListView1SelectItem);
}

RecordSet* TFrmMain::detailQuery(int pane) const
{
    switch (pane) {
    case 1: return QryDetail1;
    case 2: return QryDetail2;
    case 3: return QryDetail3;
    case 4: return QryDetail4;
    case 5: return QryDetail5;
    case 6: return QryDetail6;
    default: return nullptr;
    }
}

void TFrmMain::BuildPaneList()
{
    const QSignalBlocker quiet(ListView1);
    ListView1->clear();
    for (int page = 0; page < RecordKinds::kPaneCount; ++page) {
        const PaneSpec& pane = RecordKinds::panes().at(page);
        // A pane of records with a manager is listed while the operator may use the manager.
        QAction* manager = pane.actionCode.isEmpty() ? nullptr : action(pane.actionCode.toInt());
        if (manager && !manager->isVisible()) continue;
        auto* item = new QListWidgetItem(mainIcon(kPaneIcons[page]), pane.caption, ListView1);
        // Each item carries its page, so hidden panes leave the numbering unchanged.
        item->setData(kPageRole, page);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
}

void TFrmMain::ListView1SelectItem()
{
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    const int page = selected.isEmpty() ? 0 : selected.first()->data(kPageRole).toInt();
    rpcList->setCurrentIndex(page);
    CurPane = page + 1;
    ReloadDetails(false);

    // The pane commands; the pane's export (31) follows the export 301.
    auto right = [](const char* code) { return dmData && dmData->OperatorMay(QString::fromLatin1(code)); };
    action(904)->setVisible(right("204"));
    action(905)->setVisible(right("205"));
    action(906)->setVisible(right("206"));
    action(301)->setVisible(right("301"));
    action(31)->setVisible(action(301)->isVisible());
    action(907)->setVisible(false);

    tbPZ->setVisible(CurPane == 4 && CanApprove && QryDetail4->isOpen() && !QryDetail4->isEmpty());

    if (CurPane == 5) {
        action(907)->setVisible(right("907"));
        for (QAction* a : {action(904), action(905), action(906), action(301), action(31)}) a->setVisible(false);
        // The first picture is chosen, so that viewing, renaming and deleting act at once.
        if (panes->ListView2->count() > 0) {
            panes->ListView2->setFocus();
            panes->ListView2->setCurrentRow(0);
        }
    }
}

void TFrmMain::ReloadDetails(bool all)
{
    if (!dmData || !dmData->db()) return;
    panes->setCurPane(CurPane);
    panes->ReloadDetails(all);
}

void TFrmMain::connectPanes()
{
    panes->setContracts(QryMain);   // the open panes follow the current contract
    panes->setApprovalAction(tbSH);
    tbSH->setText(QStringLiteral("审批"));   // the design caption, until the list first moves to a contract
    // The pane toolbar keeps its own "批准"; the component drives it.
    panes->tbPZ->deleteLater();
    panes->tbPZ = tbPZ;
    connect(tbPZ, &QAction::triggered, panes, &DetailPanes::tbPZClick);
    panes->contractGrid = DBGridEh1;
    panes->refreshContractList = [this] { RefreshContractList(); };
    panes->editRecord = [this](int pane, int mode) {
        // Panes whose kinds have no editor yet do nothing.
        EditPaneRecord(pane, mode, detailQuery(pane), QryMain->fieldInt(QStringLiteral("F_cltID")),
                       ContractSummaryText(*QryMain), this, [this] { refreshContracts(); });
    };
    connect(action(901), &QAction::triggered, panes, &DetailPanes::Command901);
    connect(action(902), &QAction::triggered, panes, &DetailPanes::Command902);
    connect(action(903), &QAction::triggered, panes, &DetailPanes::Command903);
    connect(action(904), &QAction::triggered, panes, &DetailPanes::Command904);
    connect(action(905), &QAction::triggered, panes, &DetailPanes::Command905);
    connect(action(906), &QAction::triggered, panes, &DetailPanes::Command906);
    connect(action(907), &QAction::triggered, panes, &DetailPanes::Command907);
    connect(action(31), &QAction::triggered, panes, &DetailPanes::Command31);
    connect(action(203), &QAction::triggered, panes, &DetailPanes::Action203);
    connect(panes, &DetailPanes::changeRequested, this, [this] {
        if (action(902)->isVisible()) action(902)->trigger();
    });
}

ReportBinding TFrmMain::ContractReportBinding() const
{
    ReportBinding b;
    b.addSource(QStringLiteral("frxMain"), QryMain, DBGridEh1->columns());
    for (int pane = 1; pane <= 6; ++pane)
        b.addSource(QStringLiteral("frxDetail") + QString::number(pane), detailQuery(pane));
    return b;
}
