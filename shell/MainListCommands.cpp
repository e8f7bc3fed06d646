// The commands of the main window that work on the contract list and its master data:
// the editor, the grid commands, the batch changes, the reports and the shrink.
#include "app/AuditTrail.h"
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/GridLayout.h"
#include "app/PubUnit.h"
#include "app/report/Reports.h"
#include "app/report/uFrmReportGl.h"
#include "app/TreeCodes.h"
#include "shell/CategoryCounts.h"
#include "contracts/ContractListQuery.h"
#include "contracts/ufrmContractEdit.h"
#include "masterdata/uDLGenterCaption.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"
#include "shell/uFrmMain.h"
#include "platform/db/TextWidths.h"

#include <QAction>
#include <QApplication>
#include <QTreeWidget>

namespace {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// When the code manager returns false, the tree and the list are left as they are. Otherwise the
// type tree is rebuilt, its first top-level node is expanded and made current, and the list is
// refreshed against that node.
void TFrmMain::Action105Execute()
{
    if (!TFrmTreeCodeMan::Execute(1, this)) return;
    LoadTreeCodes(tvTree, QStringLiteral("合同类型"), QStringLiteral("type"));
    if (QTreeWidgetItem* root = tvTree->topLevelItem(0)) {
        root->setExpanded(true);
        tvTree->setCurrentItem(root);
    }
    RefreshContractList();
}

// The editor lives on the stack, so the connection to ContractSaved ends when this method returns.
// The category is passed only when the current tree node has a parent, so a top-level node gives
// none. Callers pass mode 0 for a new contract, 1 for editing and 2 for copying.
int TFrmMain::OpenContractEditor(int mode)
{
    TfrmContractEdit editor(QryMain, this);
    const QTreeWidgetItem* node = tvTree->currentItem();
    if (node && node->parent()) editor.setCategory(TreeNodePath(node, 1));
    connect(&editor, &TfrmContractEdit::contractSaved, this, &TFrmMain::ContractSaved);
    editor.EditContract(mode);
    return editor.result();
}

void TFrmMain::ContractSaved(qint64 id, bool added)
{
    ReadContractsAgain();
    // The saved contract becomes current when the re-read list holds its id. A newly added
    // contract that the re-read list does not hold sends the cursor to the last row instead. An
    // edited one in the same case leaves the cursor wherever the requery put it.
    if (QryMain->isOpen() && !QryMain->isEmpty() && !QryMain->locate(QStringLiteral("F_ID"), id) && added)
        QryMain->last();
    ReloadDetails(false);
}

void TFrmMain::ReadContractsAgain()
{
    // Only an open query with a statement can be requeried. Otherwise RefreshContractList builds
    // the list from the tree and the filters. After a failed requery the category counts and the
    // status panel are still updated from whatever the query holds.
    if (QryMain->isOpen() && !QryMain->statement().isEmpty()) {
        // The list is read again as it stands: its filters, or its advanced query, and its
        // sort stay.
        try {
            QryMain->requery();
        } catch (const DbError&) {
            ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
        }
        ShowContractCounts(tvTree, ContractListQuery::categoryCountStatement(ListFilter()));
    } else {
        RefreshContractList();
    }
    setStatusPanel(2, QStringLiteral("合同总数：") + QString::number(QryMain->rowCount()));
}

void TFrmMain::refreshContracts()
{
    // The id is read before the re-read so that the same contract is current again afterwards. An
    // invalid QVariant, from a closed or empty list, skips the locate.
    const QVariant current = QryMain->isOpen() && !QryMain->isEmpty() ? QryMain->field(QStringLiteral("F_ID")) : QVariant();
    ReadContractsAgain();
    if (current.isValid() && QryMain->isOpen() && !QryMain->isEmpty()) QryMain->locate(QStringLiteral("F_ID"), current);
    ReloadDetails(false);
}

bool TFrmMain::locateContract(qint64 contractId)
{
    // The panes are reloaded only after a successful move, so a false result leaves the detail
    // panes untouched.
    if (!QryMain->isOpen() || QryMain->isEmpty() || !QryMain->locate(QStringLiteral("F_ID"), contractId)) return false;
    ReloadDetails(false);
    return true;
}

void TFrmMain::Action201Execute()
{
    OpenContractEditor(0);
}

void TFrmMain::Action202Execute()
{
    // Editing and copying need a current row; the new-contract command 201 has no such check.
    if (QryMain->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有客户记录需要修改！"), MessError);
        return;
    }
    OpenContractEditor(1);
}

void TFrmMain::Action207Execute()
{
    if (QryMain->isEmpty()) {
        ShowMess(QStringLiteral("合同记录是空，不能复制！"), MessInfo);
        return;
    }
    OpenContractEditor(2);
}

void TFrmMain::Action204Execute()
{
    ArrangeGridRows(DBGridEh1);
}

void TFrmMain::Action205Execute()
{
    ChooseGridColumns(DBGridEh1);
}

void TFrmMain::Action206Execute()
{
    // ShowMess returns 1 for a confirming answer; the layout is saved under the key clientmain.
    if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), MessQuestion) == 1)
        SaveGridLayout(DBGridEh1, QStringLiteral("clientmain"));
}

void TFrmMain::Action213Execute()
{
    BatchChange(QStringLiteral("F_type"), QStringLiteral("真的要改变当前所选合同的类型吗？"), QStringLiteral("类型名称"),
                QStringLiteral("请选择需要更改合同类型的合同资料！"));
}

void TFrmMain::Action214Execute()
{
    BatchChange(QStringLiteral("F_dept"), QStringLiteral("真的要改变当前所选合同的部门吗？"), QStringLiteral("部门名称"),
                QStringLiteral("请选择需要更改合同部门的合同资料！"));
}

void TFrmMain::BatchChange(const QString& column, const QString& question, const QString& caption,
                           const QString& noSelection)
{
    // The contracts are taken as selected when the command starts: whatever re-reads the
    // list under the questions below, the change goes to the contracts the user chose.
    QList<QVariant> ids;
    if (!QryMain->isEmpty()) {
        const int idColumn = QryMain->fieldIndex(QStringLiteral("F_ID"));
        // Selected rows outside the query's range are skipped. An empty list leaves ids empty,
        // which is reported only after the question and the value entry.
        for (int row : DBGridEh1->SelectedRows())
            if (row >= 0 && row < QryMain->rowCount()) ids << QryMain->value(row, idColumn);
    }
    if (ShowMess(question, MessQuestion) != 1) return;
    QString answer;
    {
        // The block destroys the entry dialog before any database work starts.
        TDLGenterCaption entry(this);
        entry.setBrowseVisible(true);
        answer = entry.EnterCaption(caption);
    }
    // A blank or all-whitespace answer cancels without a message.
    if (answer.trimmed().isEmpty()) return;
    if (ids.isEmpty()) {
        ShowMess(noSelection, MessInfo);
        return;
    }

    // All or nothing: either every selected contract that still exists takes the value,
    // or none does. Contracts another workstation has deleted meanwhile are counted.
    Database& db = *dmData->db();
    int changed = 0;
    int gone = 0;
    try {
        BusyCursor busy;
        Transaction t(db);
        // The value is checked once, before the loop, because the same text goes to every selected
        // contract.
        TextWidths::check(QStringLiteral("Contract"), column, answer);
        const QString update = QStringLiteral("update Contract set ") + column + QStringLiteral(" = ? where F_ID = ?");
        for (const QVariant& id : ids) {
            // The snapshot is taken before the update and the change is recorded after it. Both
            // happen inside the transaction, so the audit rows commit together with the update or
            // not at all.
            const AuditTrail::Row before = AuditTrail::snapshot(db, QStringLiteral("Contract"), id.toLongLong());
            // The executed statement returns the affected row count; zero means the id no longer
            // exists. For example, 5 selected ids with 1 deleted elsewhere give changed 4 and gone
            // 1.
            if (db.execute(SqlBuilder(update, answer, id)) == 0) ++gone;
            else ++changed;
            AuditTrail::recordChange(db, QStringLiteral("Contract"), id.toLongLong(), before);
        }
        t.commit();
    } catch (const DbError& e) {
        ShowSaveFailure(e, QStringLiteral("批量修改失败，所选合同都没有修改！"));
        return;
    }
    // The list shows the new values, on the contract that was current.
    const QVariant current = QryMain->isEmpty() ? QVariant() : QryMain->field(QStringLiteral("F_ID"));
    try {
        // The update is already committed, so a failed re-read shows no error and leaves the list
        // as it was.
        QryMain->requery();
    } catch (const DbError&) {
    }
    if (!current.isNull() && !QryMain->isEmpty()) QryMain->locate(QStringLiteral("F_ID"), current);
    showCount();
    // When every contract took the value, nothing is shown; the warning names the changed and
    // vanished counts and, by column, the type or the department.
    if (gone > 0) {
        const QString what = column == QLatin1String("F_type") ? QStringLiteral("类型") : QStringLiteral("部门");
        ShowMess(QStringLiteral("已修改 ") + QString::number(changed) + QStringLiteral(" 个合同的") + what +
                     QStringLiteral("；另有 ") + QString::number(gone) +
                     QStringLiteral(" 个合同已不在数据库中（可能已被其他用户删除），没有修改。"),
                 MessWarning);
    }
}

void TFrmMain::Action301Execute()
{
    ExportGridToExcel(DBGridEh1, QStringLiteral("合同管理资料"), true);
}

void TFrmMain::Action302Execute()
{
    TFrmReportGl::Host host;
    // The report manager asks hasContract whether there is a current contract. binding ignores its
    // argument, loads every detail pane and then builds the report sources.
    host.hasContract = [this] { return QryMain->isOpen() && !QryMain->isEmpty(); };
    host.binding = [this](const QString&) {
        ReloadDetails(true);
        return ContractReportBinding();
    };
    TFrmReportGl::Execute(host, this);
}

void TFrmMain::Action303Execute()
{
    ContractReportExecute(QStringLiteral("frHtXianqing"));
}

void TFrmMain::ContractReportExecute(const QString& templateName)
{
    // With the list closed or empty, the command does nothing and shows no message.
    if (!QryMain->isOpen() || QryMain->isEmpty()) return;
    // Every contract report sees the records of the current contract, whether or not
    // their pane has been shown.
    ReloadDetails(true);
    PreviewReport(templateName, ContractReportBinding());
}

