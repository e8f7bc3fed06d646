// The detail panes of the main window: the pane list, the pages, the detail queries
// bound to the current contract, and the report sources built on them.
#include "MainIcons.h"
#include "uFrmMain.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/grid/DBGridEh.h"
#include "platform/db/RecordSet.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One detail pane. recordAction is a pointer to a QAction member of the main window and is
// followed through this.
struct PaneDef {
    const char* caption;
    const char* table;
    QAction* TFrmMain::*recordAction;   // the pane is listed while this action is visible; none: always
    MainIcon icon;
};

// The order matters: entry i is stack page i and pane number i+1. detailStatement reads
// kPanes[pane - 1], so pane must be 1..6.
const PaneDef kPanes[6] = {
    {"收付款项", "t_SKrec", &TFrmMain::Action209, MainIcon::Money},
    {"执行情况", "t_ZXrec", &TFrmMain::Action210, MainIcon::Execute},
    {"合同提醒", "t_TXrec", nullptr, MainIcon::Remind},
    {"合同变更", "t_BGrec", &TFrmMain::Action211, MainIcon::Change},
    {"合同扫描", "t_TPrec", nullptr, MainIcon::Picture},
    {"合同附件", "t_FJrec", &TFrmMain::Action212, MainIcon::Attach},
};

// The item data role that holds an item's stack page index.
constexpr int kPageRole = Qt::UserRole;

// The records of a pane that belong to a contract key (none for a null key).
SqlBuilder detailStatement(int pane, const QVariant& key)
{
    // The key fills the placeholder. A null key matches no row, since "= NULL" is never true in
    // SQL.
    return SqlBuilder(QStringLiteral("select * from ") + QString::fromLatin1(kPanes[pane - 1].table) +
                          QStringLiteral(" where F_cltID = ?"),
                      key);
}

}  // namespace

// Builds the list on the left and the page stack on the right of a splitter, with one empty frame
// per pane. It also creates the six detail record sets, owned by this window. detailQuery,
// BuildPaneList and ReloadDetails dereference what is made here.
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

    rpcList = new QStackedWidget(split);
    rpcList->setObjectName(QStringLiteral("rpcList"));
    for (int i = 0; i < 6; ++i) {
        auto* page = new QFrame(rpcList);
        page->setObjectName(QStringLiteral("TabSheet") + QString::number(i + 1));
        page->setAccessibleName(QString::fromUtf8(kPanes[i].caption));
        page->setFrameShape(QFrame::StyledPanel);
        page->setFrameShadow(QFrame::Sunken);
        page->setBackgroundRole(QPalette::Base);
        page->setAutoFillBackground(true);
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        rpcList->addWidget(page);
    }
    split->addWidget(ListView1);
    split->addWidget(rpcList);
    // Extra width goes to the pages; the list starts at 130 px.
    split->setStretchFactor(1, 1);
    split->setSizes({130, 820});
    layout->addWidget(split);

    // Pointers to the six members, so one loop can create and name them all.
    RecordSet** queries[6] = {&QryDetail1, &QryDetail2, &QryDetail3, &QryDetail4, &QryDetail5, &QryDetail6};
    for (int i = 0; i < 6; ++i) {
        *queries[i] = new RecordSet(nullptr, this);
        (*queries[i])->setObjectName(QStringLiteral("QryDetail") + QString::number(i + 1));
    }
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
    // Without the blocker, clearing and refilling the list would fire itemSelectionChanged and
    // reload details midway. Signals resume when quiet goes out of scope.
    const QSignalBlocker quiet(ListView1);
    ListView1->clear();
    for (int page = 0; page < 6; ++page) {
        const PaneDef& pane = kPanes[page];
        // A pane whose record action is hidden is left out. Panes without one are always listed.
        if (pane.recordAction && !(this->*pane.recordAction)->isVisible()) continue;
        auto* item = new QListWidgetItem(mainIcon(pane.icon), QString::fromUtf8(pane.caption), ListView1);
        // Each item carries its page, so hidden panes leave the numbering unchanged.
        item->setData(kPageRole, page);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
}

void TFrmMain::ListView1SelectItem()
{
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    // With no selection this falls back to page 0, the first pane.
    const int page = selected.isEmpty() ? 0 : selected.first()->data(kPageRole).toInt();
    rpcList->setCurrentIndex(page);
    CurPane = page + 1;
    ReloadDetails(false);

    // The pane commands. The pane's export follows the right of the list's export; the
    // list's own export (301) stays as the login left it.
    const bool admin = OperName.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
    // An operator named admin (any case) holds every right. Anyone else needs dmData and the named
    // right.
    auto right = [admin](const char* code) {
        return admin || (dmData && dmData->HasRight(QString::fromLatin1(code)));
    };
    Action904->setVisible(right("204"));
    Action905->setVisible(right("205"));
    Action906->setVisible(right("206"));
    Action31->setVisible(right("301"));
    Action907->setVisible(false);

    // Shown only on the change pane, for an operator who may approve, when that pane's query is
    // open and not empty. It is evaluated after ReloadDetails so it sees the freshly opened query.
    tbPZ->setVisible(CurPane == 4 && CanApprove && QryDetail4->isOpen() && !QryDetail4->isEmpty());

    // The picture pane shows only Action907; the four other commands are hidden there.
    if (CurPane == 5) {
        Action907->setVisible(true);
        for (QAction* a : {Action904, Action905, Action906, Action31}) a->setVisible(false);
    }
}

// The key is F_cltID of the current contract, or null when the contract list is closed or empty.
// all = true opens only queries not open yet. all = false reopens the current pane's query even
// when it is open. A CurPane outside 1..6 gives no query and does nothing.
void TFrmMain::ReloadDetails(bool all)
{
    if (!dmData || !dmData->db()) return;
    const QVariant key = QryMain->isOpen() && !QryMain->isEmpty() ? QryMain->field(QStringLiteral("F_cltID")) : QVariant();
    auto bind = [this, &key](int pane) {
        dmData->OpenQuery(detailStatement(pane, key), detailQuery(pane));
        boundKeys_[pane] = key;
    };
    if (all) {
        for (int pane = 1; pane <= 6; ++pane)
            if (!detailQuery(pane)->isOpen()) bind(pane);
    } else if (detailQuery(CurPane)) {
        bind(CurPane);
    }
}

void TFrmMain::followCurrentContract()
{
    // A bound detail query follows the current contract by itself.
    if (!dmData || !dmData->db()) return;
    const QVariant key = QryMain->isOpen() && !QryMain->isEmpty() ? QryMain->field(QStringLiteral("F_cltID")) : QVariant();
    for (int pane = 1; pane <= 6; ++pane) {
        RecordSet* q = detailQuery(pane);
        // Only open queries whose bound key differs are reopened. Closed ones wait until their
        // pane is selected or ReloadDetails(true) runs.
        if (!q->isOpen() || boundKeys_[pane] == key) continue;
        dmData->OpenQuery(detailStatement(pane, key), q);
        boundKeys_[pane] = key;
    }
}

ReportBinding TFrmMain::ContractReportBinding() const
{
    ReportBinding b;
    // Report sources: the contract list as frxMain with the grid's columns, then frxDetail1 to
    // frxDetail6 in pane order.
    b.addSource(QStringLiteral("frxMain"), QryMain, DBGridEh1->columns());
    for (int pane = 1; pane <= 6; ++pane)
        b.addSource(QStringLiteral("frxDetail") + QString::number(pane), detailQuery(pane));
    return b;
}
