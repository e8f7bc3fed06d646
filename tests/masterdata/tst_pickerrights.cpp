// Commands offered inside pickers take the same right as the window they belong to:
// the category tree's commands that of its maintenance action, 新增单位 that of the client
// archive, wherever the picker is opened from.
#include "access/OperatorStore.h"
#include "contracts/uDLGcontractCX.h"
#include "contracts/ufrmContractEdit.h"
#include "masterdata/uDlgCltXz.h"
#include "masterdata/uDLGenterCaption.h"
#include "masterdata/ufrmCltEdit.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/RecordSet.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using Opener = std::function<void(RecordSet& clients)>;

void grant(Database& db, const QString& name, const QStringList& codes)
{
    // Rights are stored by their Limits name, so each code is translated through Limits before the
    // operator is saved.
    OperatorRecord op;
    op.name = name;
    for (const QString& code : codes)
        op.rights << db.scalar(SqlBuilder("select F_name from Limits where F_code = ?", code)).toString();
    SaveOperator(db, op, 0);
}

}  // namespace

// Declared as a metatype so the opener can travel through a QTest data column.
Q_DECLARE_METATYPE(Opener)

class TestPickerRights : public QObject {
    Q_OBJECT
private slots:
    void pickerCommandsNeedTheirRight_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("offered");

        // Each entry gives a row name, the right the picker's commands need, and an opener that
        // builds the host window and presses its picker button.
        const QList<std::tuple<const char*, QString, Opener>> pickers = {
            {"合同档案编辑 合同类型", QStringLiteral("105"),
             [](RecordSet&) {
                 TfrmContractEdit editor(nullptr);
                 editor.cbeTypeButtonClick();
             }},
            {"合同查询 合同类型", QStringLiteral("105"),
             [](RecordSet&) {
                 TDLGcontractCX query;
                 query.cbeTypeButtonClick();
             }},
            {"类型名称 合同类型", QStringLiteral("105"),
             [](RecordSet&) {
                 TDLGenterCaption entry;
                 entry.Label1->setText(QStringLiteral("类型名称"));
                 entry.sbtypeClick();
             }},
            {"客户档案编辑 单位类型", QStringLiteral("106"),
             [](RecordSet& clients) {
                 // The client editor needs the client RecordSet, which is why every opener
                 // receives one.
                 TfrmCltEdit editor(&clients);
                 editor.cbeTypeButtonClick();
             }},
            {"合同档案编辑 甲方单位", QStringLiteral("208"),
             [](RecordSet&) {
                 TfrmContractEdit editor(nullptr);
                 editor.cbeClient1ButtonClick();
             }},
            {"合同查询 乙方单位", QStringLiteral("208"),
             [](RecordSet&) {
                 TDLGcontractCX query;
                 query.cbeClient2ButtonClick();
             }},
        };
        for (const auto& [name, right, open] : pickers) {
            // Each picker gets three rows: the clerk holding only its right, the clerk holding
            // only 201 and 202, and admin, who is offered the commands without any grant.
            QTest::newRow(qPrintable(QString::fromUtf8(name) + QStringLiteral(", with the right")))
                << open << right << QStringLiteral("clerk") << true << true;
            QTest::newRow(qPrintable(QString::fromUtf8(name) + QStringLiteral(", without")))
                << open << right << QStringLiteral("clerk") << false << false;
            QTest::newRow(qPrintable(QString::fromUtf8(name) + QStringLiteral(", admin")))
                << open << right << QStringLiteral("admin") << false << true;
        }
    }
    void pickerCommandsNeedTheirRight()
    {
        QFETCH(Opener, open);
        QFETCH(QString, right);
        QFETCH(QString, operatorName);
        QFETCH(bool, granted);
        QFETCH(bool, offered);
        TestSession s(QStringLiteral("sqlite"), operatorName);
        // Every other right, so that only the one in question is missing.
        grant(s.db(), QStringLiteral("clerk"),
              granted ? QStringList{right} : QStringList{QStringLiteral("201"), QStringLiteral("202")});
        // The count before the call measures how many tree rows the run adds.
        const int treeRows = s.db().scalar(QStringLiteral("select count(*) from t_treecode")).toInt();
        RecordSet clients(&s.db());
        clients.open(QStringLiteral("select * from Client"));

        int pickers = 0;
        bool shown = false;       // the command is on show
        bool editorOpened = false;
        DialogScript script([&](QDialog* d) {
            if (auto* tree = qobject_cast<TFrmTreeCodeMan*>(d)) {
                ++pickers;
                // The commands count as on show only if the tree is editable and all four buttons
                // are visible.
                shown = tree->isEditable() && !tree->btnAdd->isHidden() && !tree->btnAddChild->isHidden() &&
                        !tree->btnEdit->isHidden() && !tree->btnDelete->isHidden();
                for (QAction* a : {tree->acAdd, tree->acAddChild, tree->acEdit, tree->acDelete})
                    [&] { QCOMPARE(a->isEnabled() && a->isVisible(), offered); }();
                // Running the action directly checks its own guard, not just its visibility.
                tree->acAddChildExecute();   // run anyway, as a key or a stale button would
                return int(QDialog::Rejected);
            }
            if (auto* entry = qobject_cast<TDLGenterCaption*>(d)) {
                // Accepting with a name lets add-child insert a tree row when it is permitted.
                entry->edtCurValue->setText(QStringLiteral("新类别"));
                return int(QDialog::Accepted);
            }
            if (auto* picker = qobject_cast<TDlgCltXz*>(d)) {
                ++pickers;
                shown = !picker->BitBtn4->isHidden();
                // BitBtn4 opens the client editor only when the right allows it; the editor is
                // recorded below and rejected, so nothing is saved.
                picker->BitBtn4Click();
                return int(QDialog::Rejected);
            }
            if (qobject_cast<TfrmCltEdit*>(d)) editorOpened = true;
            return int(QDialog::Rejected);
        });
        open(clients);
        QCOMPARE(pickers, 1);
        QCOMPARE(shown, offered);
        const int added = s.db().scalar(QStringLiteral("select count(*) from t_treecode")).toInt() - treeRows;
        // Success shows either as one added tree row or as an opened client editor: with the
        // right, the tree pickers give 1 + 0 and the client pickers 0 + 1; without it, both must
        // be 0.
        QCOMPARE(added + (editorOpened ? 1 : 0), offered ? 1 : 0);
    }
};

QTEST_MAIN(TestPickerRights)
#include "tst_pickerrights.moc"
