// Operator administration: the list, the operator dialog's checks and its save in one
// transaction, the password dialog, and the stored department list.
#include "access/OperatorStore.h"
#include "access/OperListModel.h"
#include "access/PasswordHash.h"
#include "access/uFrmLimitGl.h"
#include "access/uFrmModPass.h"
#include "access/uFrmOperGl.h"
#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/widgets/RadioGroup.h"
#include "masterdata/uDLGselectDeptSTR.h"
#include "platform/db/RecordSet.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Builds an OperatorRecord from the arguments and passes it straight to SaveOperator with 0 as the
// third argument, without going through the dialog, and returns SaveOperator's qint64 result. The
// tests use it to seed operators before they open a form.
qint64 addOperator(Database& db, const QString& name, const QString& password, const QStringList& rights = {},
                   bool disabled = false)
{
    OperatorRecord op;
    op.name = name;
    op.password = password;
    op.rights = rights;
    op.disabled = disabled;
    return SaveOperator(db, op, 0);
}

// Reads the right names stored for one operator in OperLimit, ordered by F_ID, so a comparison
// checks the order the grants were written as well as their content. An operator with no grant
// rows yields an empty list.
QStringList grantsOf(Database& db, const QString& name)
{
    QStringList out;
    QSqlQuery q = db.exec(SqlBuilder("select F_lmtName from OperLimit where F_OperName = ? order by F_ID", name));
    while (q.next()) out << q.value(0).toString();
    return out;
}

// The field name is joined into the SQL text, while the operator name is bound as a parameter. So
// field must be a column name written by the test, never user text.
QVariant column(Database& db, const QString& name, const QString& field)
{
    return db.scalar(SqlBuilder(QStringLiteral("select ") + field + QStringLiteral(" from OperList where F_Name = ?"), name));
}

// Counts OperList rows with this name. It is used to show that a delete removed the row, or that a
// refused or failed save added none.
int operatorCount(Database& db, const QString& name)
{
    return db.scalar(SqlBuilder("select count(*) from OperList where F_Name = ?", name)).toInt();
}

// Ticks every item whose text is in names and unticks nothing, so earlier ticks stay. A name with
// no matching item is skipped without notice.
void tick(QListWidget* list, const QStringList& names)
{
    for (int i = 0; i < list->count(); ++i)
        if (names.contains(list->item(i)->text())) list->item(i)->setCheckState(Qt::Checked);
}

// Returns the texts of the checked items in list order. An empty list or no checked item gives an
// empty result.
QStringList ticked(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->text();
    return out;
}

// Adds an operator through the dialog as a user would.
void addThroughDialog(TFrmLimitGl& form, const QString& name, const QString& password, const QStringList& rights = {})
{
    form.cbbName->setEditText(name);
    form.edtPassWord->setText(password);
    // The same text goes into both password boxes so the confirmation check passes; tests that
    // need a mismatch fill the boxes themselves.
    form.edtRepPass->setText(password);
    tick(form.clbOperLimt, rights);
    // The callers read the database right after this call, so they rely on the checks and the save
    // being finished when it returns.
    form.btnSaveClick();
}

// Right names used as grants. For the ticks to take effect, they must be among the items the
// dialog lists from the Limits rows with F_flag = 1.
const QString kNew = QStringLiteral("编辑-新增");
const QString kChange = QStringLiteral("编辑-修改");
const QString kExport = QStringLiteral("输出-导出");

}  // namespace

// Each test that has an engine column runs once per entry of testEngines(). TestSession supplies
// the database, and s.messages records every message shown as a text and kind pair. Its answer()
// sets the reply to the next question.
class TestOperators : public QObject {
    Q_OBJECT
private slots:
    // addEngineRows supplies only the engine column, one row per engine.
    void addingStoresAHashAndStaysOpenForTheNext_data() { addEngineRows(); }
    void addingStoresAHashAndStaysOpenForTheNext()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        TfrmOperGl list;
        // The list is passed as the third argument and the saved signal is wired to OperatorSaved,
        // so after the save the list can move to the new operator, as checked at the end.
        TFrmLimitGl form(TFrmLimitGl::Adding, nullptr, &list);
        connect(&form, &TFrmLimitGl::saved, &list, &TfrmOperGl::OperatorSaved);
        // The rights box offers exactly the Limits rows with F_flag = 1, no more and no fewer.
        QCOMPARE(form.clbOperLimt->count(),
                 s.db().scalar(SqlBuilder("select count(*) from Limits where F_flag = 1")).toInt());
        form.Mem1->setPlainText(QStringLiteral("销售一部"));
        form.cbSHflag->setChecked(true);
        // The name is padded with blanks and the password contains one. The name is looked up
        // below as 张三, trimmed, while the password must verify with its blank intact.
        addThroughDialog(form, QStringLiteral("  张三 "), QStringLiteral("pw 1"), {kNew, kChange});

        // A successful add shows no message at all.
        QVERIFY(s.messages.shown().isEmpty());
        const QString stored = column(s.db(), QStringLiteral("张三"), QStringLiteral("F_PassWord")).toString();
        // The stored password must not contain the typed text, yet it must still verify against
        // it.
        QVERIFY(!stored.contains(QStringLiteral("pw 1")));
        QVERIFY(VerifyOperPass(stored, QStringLiteral("pw 1")));
        QCOMPARE(column(s.db(), QStringLiteral("张三"), QStringLiteral("F_Mem")).toString(), QStringLiteral("销售一部"));
        QCOMPARE(column(s.db(), QStringLiteral("张三"), QStringLiteral("F_shFlag")).toInt(), 1);
        QCOMPARE(grantsOf(s.db(), QStringLiteral("张三")), (QStringList{kNew, kChange}));
        // Ready for the next operator, and the list stands on the one just saved.
        QCOMPARE(form.result(), 0);
        QCOMPARE(form.cbbName->currentText(), QString());
        QCOMPARE(form.edtPassWord->text(), QString());
        QVERIFY(ticked(form.clbOperLimt).isEmpty());
        QVERIFY(!form.cbSHflag->isChecked());
        // QryOper's current row is the new operator, and the grid's current index points at that
        // same row.
        QCOMPARE(list.QryOper->fieldText(QStringLiteral("F_Name")), QStringLiteral("张三"));
        QCOMPARE(list.DBGridEh1->currentIndex().row(), list.QryOper->currentRow());
    }

    // Each row gives one input and the single message expected, always with kind 0. A name of
    // blanks only counts as empty. "abc" against "abc " is a mismatch because the confirmation is
    // compared untrimmed. "BOB" clashes with the seeded "bob" regardless of case. "Admin" clashes
    // with the admin operator the session already holds.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        for (const QString& e : testEngines()) {
            const QByteArray n = e.toLatin1();
            QTest::newRow(n + " empty name") << e << "   " << "" << "" << "操作员名称不能为空！";
            QTest::newRow(n + " confirmation differs") << e << "李四" << "abc" << "abc " << "验正码不正确，请重新确认输入！";
            QTest::newRow(n + " same name in other case") << e << "BOB" << "" << "" << "操作员名称重复，请重新输入！";
            QTest::newRow(n + " admin") << e << "Admin" << "" << "" << "操作员名称重复，请重新输入！";
        }
    }
    void saveRefusals()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        TestSession s(engine);
        // Seeds the lowercase name that the "same name in other case" row must collide with.
        addOperator(s.db(), QStringLiteral("bob"), QString());
        // The count is taken before the save so that each refusal can be shown to add no row.
        const int before = s.db().scalar(SqlBuilder("select count(*) from OperList")).toInt();
        TFrmLimitGl form(TFrmLimitGl::Adding, nullptr);
        form.cbbName->setEditText(name);
        form.edtPassWord->setText(password);
        form.edtRepPass->setText(repeat);
        form.btnSaveClick();
        // Exactly one message is shown, with kind 0; the save stops at the first failing check.
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{message, 0}}));
        QCOMPARE(s.db().scalar(SqlBuilder("select count(*) from OperList")).toInt(), before);
        QCOMPARE(form.cbbName->currentText(), name);   // nothing typed is lost
    }

    void editingKeepsOwnNameAndStoredPassword_data() { addEngineRows(); }
    void editingKeepsOwnNameAndStoredPassword()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addOperator(s.db(), QStringLiteral("bob"), QStringLiteral("old"), {kNew});
        const QString storedBefore = column(s.db(), QStringLiteral("bob"), QStringLiteral("F_PassWord")).toString();
        TfrmOperGl list;
        QVERIFY(list.QryOper->locate(QStringLiteral("F_Name"), QStringLiteral("bob")));
        {
            // Editing mode reads the row that QryOper stands on. The block ends this form's life
            // before a second form is opened on the same row.
            TFrmLimitGl form(TFrmLimitGl::Editing, list.QryOper, &list);
            QCOMPARE(form.cbbName->currentText(), QStringLiteral("bob"));
            QCOMPARE(form.edtPassWord->text(), QString());   // a hash cannot be shown
            QCOMPARE(ticked(form.clbOperLimt), QStringList{kNew});
            form.Mem1->setPlainText(QStringLiteral("改过"));
            // Both password boxes are left empty, so the stored hash must stay byte for byte the
            // same, as checked below.
            form.btnSaveClick();
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        QVERIFY(s.messages.shown().isEmpty());
        QCOMPARE(column(s.db(), QStringLiteral("bob"), QStringLiteral("F_Mem")).toString(), QStringLiteral("改过"));
        QCOMPARE(column(s.db(), QStringLiteral("bob"), QStringLiteral("F_PassWord")).toString(), storedBefore);

        // The locate is repeated so that the second form is opened on bob's row.
        QVERIFY(list.QryOper->locate(QStringLiteral("F_Name"), QStringLiteral("bob")));
        TFrmLimitGl form(TFrmLimitGl::Editing, list.QryOper, &list);
        // Typing a new password in edit mode replaces the hash: afterwards the new password
        // verifies and the old one no longer does.
        form.edtPassWord->setText(QStringLiteral("new"));
        form.edtRepPass->setText(QStringLiteral("new"));
        form.btnSaveClick();
        const QString storedAfter = column(s.db(), QStringLiteral("bob"), QStringLiteral("F_PassWord")).toString();
        QVERIFY(VerifyOperPass(storedAfter, QStringLiteral("new")));
        QVERIFY(!VerifyOperPass(storedAfter, QStringLiteral("old")));
    }

    // The scope is the radio index and is stored as F_xtFlag. Only scope 2 keeps the typed
    // departments. For scopes 0 and 1 an empty string is stored even though text was typed. Plain
    // names are quoted, already quoted ones are kept, and Chinese commas and 、 also separate
    // entries. A text of only blanks and a comma stores nothing.
    void departmentsAreKeptForTheListedScopeOnly_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        for (const QString& e : testEngines()) {
            const QByteArray n = e.toLatin1();
            QTest::newRow(n + " all") << e << 0 << "销售部" << "";
            QTest::newRow(n + " own") << e << 1 << "'销售部'" << "";
            QTest::newRow(n + " listed, plain") << e << 2 << " 销售部, 财务部 " << "'销售部','财务部'";
            QTest::newRow(n + " listed, stored form") << e << 2 << "'销售部','财务部'" << "'销售部','财务部'";
            QTest::newRow(n + " listed, chinese commas") << e << 2 << "销售部，财务部、工程部" << "'销售部','财务部','工程部'";
            QTest::newRow(n + " listed, nothing") << e << 2 << " , " << "";
        }
    }
    void departmentsAreKeptForTheListedScopeOnly()
    {
        QFETCH(QString, engine);
        QFETCH(int, scope);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestSession s(engine);
        TFrmLimitGl form(TFrmLimitGl::Adding, nullptr);
        // The department panel starts hidden. It appears when the third choice is clicked and
        // hides again for the other choices.
        QVERIFY(!form.pDept->isVisibleTo(&form));
        form.rgXTflag->item(2)->click();   // the department box was shown and filled
        QVERIFY(form.pDept->isVisibleTo(&form));
        form.edtDept->setText(typed);
        form.rgXTflag->item(scope)->click();
        QCOMPARE(form.pDept->isVisibleTo(&form), scope == 2);
        // No password is typed, so this also shows that an empty password is accepted on add.
        form.cbbName->setEditText(QStringLiteral("dora"));
        form.btnSaveClick();
        QCOMPARE(column(s.db(), QStringLiteral("dora"), QStringLiteral("F_xtFlag")).toInt(), scope);
        QCOMPARE(column(s.db(), QStringLiteral("dora"), QStringLiteral("F_dept")).toString(), stored);
    }

    void departmentChooserFillsTheBox()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmLimitGl form(TFrmLimitGl::Adding, nullptr);
        form.rgXTflag->item(2)->click();
        form.edtDept->setText(QStringLiteral("'财务部'"));
        QStringList offered, ticked;
        // Stands in for the user in the modal chooser and rejects any other dialog. It records
        // which departments came ticked and which were offered, ticks 销售部, then presses OK and
        // returns the chooser's own result.
        DialogScript script([&](QDialog* d) {
            auto* chooser = qobject_cast<TDLGselectDeptSTR*>(d);
            if (!chooser) return int(QDialog::Rejected);
            ticked = chooser->CheckedDepartments();
            for (int i = 0; i < chooser->clbItemList->count(); ++i) {
                QListWidgetItem* item = chooser->clbItemList->item(i);
                offered << item->text();
                if (item->text() == QStringLiteral("销售部")) item->setCheckState(Qt::Checked);
            }
            chooser->btnOK->click();
            return chooser->result();
        });
        // The box's current text decides what comes ticked. After OK, the box holds both
        // departments in stored form, 销售部 first.
        form.sbDeptClick();
        QCOMPARE(ticked, QStringList{QStringLiteral("财务部")});   // the box's departments come ticked
        QVERIFY(offered.contains(QStringLiteral("工程部")));
        QCOMPARE(form.edtDept->text(), QStringLiteral("'销售部','财务部'"));
    }

    // Both the edit and the delete of admin are refused with kind-3 messages, and the admin row
    // remains.
    void adminCanBeNeitherEditedNorDeleted()
    {
        TestSession s(QStringLiteral("sqlite"));
        TfrmOperGl list;
        QVERIFY(list.QryOper->locate(QStringLiteral("F_Name"), QStringLiteral("admin")));
        list.btnEditClick();
        list.btnDelClick();
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"此用户为系统默认用户，不能修改和编辑！", 3},
                                                                  {"此用户为系统默认用户，不能删除！", 3}}));
        QCOMPARE(operatorCount(s.db(), QStringLiteral("admin")), 1);
    }

    void listKeysChangeAndDeleteTheCurrentOperator()
    {
        TestSession s(QStringLiteral("sqlite"));
        addOperator(s.db(), QStringLiteral("bob"), QString());
        TfrmOperGl list;
        QVERIFY(list.QryOper->locate(QStringLiteral("F_Name"), QStringLiteral("admin")));
        // Return in the grid acts as edit and Delete acts as delete, so admin gets the same two
        // refusals as from the buttons.
        QTest::keyClick(list.DBGridEh1, Qt::Key_Return);
        QTest::keyClick(list.DBGridEh1, Qt::Key_Delete);
        QCOMPARE(s.messages.texts(), (QStringList{"此用户为系统默认用户，不能修改和编辑！", "此用户为系统默认用户，不能删除！"}));
        QVERIFY(list.QryOper->locate(QStringLiteral("F_Name"), QStringLiteral("bob")));
        // A reply of 1 confirms the question; the next test shows that 2 declines.
        s.messages.answer(1);
        QTest::keyClick(list.DBGridEh1, Qt::Key_Delete);
        QCOMPARE(operatorCount(s.db(), QStringLiteral("bob")), 0);
    }

    void deletingLeavesGrantsAndReAddingGrantsOnlyWhatIsTicked_data() { addEngineRows(); }
    void deletingLeavesGrantsAndReAddingGrantsOnlyWhatIsTicked()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        addOperator(s.db(), QStringLiteral("bob"), QString(), {kNew, kChange});
        TfrmOperGl list;
        QVERIFY(list.QryOper->locate(QStringLiteral("F_Name"), QStringLiteral("bob")));
        // Reply 2 declines, so bob is still there afterwards.
        s.messages.answer(2);
        list.btnDelClick();
        QCOMPARE(operatorCount(s.db(), QStringLiteral("bob")), 1);
        s.messages.answer(1);
        list.btnDelClick();
        // The question quotes the current operator's name.
        QCOMPARE(s.messages.texts().last(), QStringLiteral("真的要删除当前操作员 \"bob\" 吗？"));
        QCOMPARE(operatorCount(s.db(), QStringLiteral("bob")), 0);
        // Deleting removes only the OperList row; bob's OperLimit rows remain, and the list is
        // left with admin alone.
        QCOMPARE(grantsOf(s.db(), QStringLiteral("bob")), (QStringList{kNew, kChange}));
        QCOMPARE(list.QryOper->rowCount(), 1);

        TFrmLimitGl form(TFrmLimitGl::Adding, nullptr);
        // Re-adding under the name "Bob" with only kExport ticked leaves only kExport for bob. The
        // save therefore replaces the earlier grant rows instead of adding to them.
        addThroughDialog(form, QStringLiteral("Bob"), QString(), {kExport});
        QCOMPARE(grantsOf(s.db(), QStringLiteral("bob")), QStringList{kExport});
    }

    void aFailedSaveWritesNothing_data() { addEngineRows(); }
    void aFailedSaveWritesNothing()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // With OperLimit gone, writing the grants fails. No eve row remains afterwards, so the
        // operator row is not kept without its grants.
        s.db().execute(SqlBuilder("drop table OperLimit"));
        TFrmLimitGl form(TFrmLimitGl::Adding, nullptr);
        addThroughDialog(form, QStringLiteral("eve"), QStringLiteral("pw"), {kNew});
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"保存失败，请检测数据库连接！", 3}}));
        QCOMPARE(operatorCount(s.db(), QStringLiteral("eve")), 0);
        QCOMPARE(form.cbbName->currentText(), QStringLiteral("eve"));   // the dialog keeps what was typed
    }

    // A disabled operator stays hidden until CheckBox1 is clicked. Then it is shown in red and
    // becomes the current row, and its memo, scope and department fill the side widgets.
    // QAbstractItemModelTester checks that the grid's model stays consistent while rows come and
    // go.
    void listShowsDisabledOperatorsOnRequest()
    {
        TestSession s(QStringLiteral("sqlite"));
        addOperator(s.db(), QStringLiteral("bob"), QString());
        addOperator(s.db(), QStringLiteral("gone"), QString(), {}, true);
        s.db().execute(SqlBuilder("update OperList set F_xtFlag = 2, F_dept = ?, F_Mem = ? where F_Name = ?", "'销售部'",
                                  "离职", "gone"));
        TfrmOperGl list;
        QAbstractItemModelTester tester(list.DBGridEh1->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(list.windowTitle(), QStringLiteral("操作员权限管理"));
        QCOMPARE(list.DBGridEh1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("操作员"));
        // Only admin and bob are listed; the disabled operator is left out.
        QCOMPARE(list.QryOper->rowCount(), 2);
        QVERIFY(!list.edtDept->isVisibleTo(&list));

        list.CheckBox1->click();
        QCOMPARE(list.QryOper->rowCount(), 3);
        QVERIFY(list.QryOper->locate(QStringLiteral("F_Name"), QStringLiteral("gone")));
        const QModelIndex gone = list.DBGridEh1->model()->index(list.QryOper->currentRow(), 0);
        QCOMPARE(gone.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(list.DBGridEh1->currentIndex().row(), gone.row());
        QCOMPARE(list.edtMem->toPlainText(), QStringLiteral("离职"));
        QCOMPARE(list.rgXTflag->itemIndex(), 2);
        QVERIFY(list.edtDept->isVisibleTo(&list));
        QCOMPARE(list.edtDept->text(), QStringLiteral("'销售部'"));
        // Enabled rows carry no foreground data at all, not even an explicit black.
        QVERIFY(!list.DBGridEh1->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
    }

    void nameBoxOffersTheSalespersonsAndKeepsWhatIsTyped()
    {
        TestSession s(QStringLiteral("sqlite"));
        s.db().execute(SqlBuilder("insert into t_code(F_type, F_name) values (?, ?), (?, ?)", "empname", "王五", "dept", "销售部"));
        TFrmLimitGl form(TFrmLimitGl::Adding, nullptr);
        form.cbbName->setEditText(QStringLiteral("王"));
        // Filling the name box offers t_code rows of type empname but not the dept rows. The
        // partly typed text is kept instead of being replaced by a match.
        form.cbbNameEnter();
        QStringList items;
        for (int i = 0; i < form.cbbName->count(); ++i) items << form.cbbName->itemText(i);
        QVERIFY(items.contains(QStringLiteral("王五")));
        QVERIFY(!items.contains(QStringLiteral("销售部")));
        QCOMPARE(form.cbbName->currentText(), QStringLiteral("王"));
    }

    // The kind column is the expected message kind, and opensWith is the password that must verify
    // afterwards. The old password is compared case-sensitively: "OLD" is refused with kind 2. A
    // new password of blanks only is stored as typed. A session as ADMIN changes the admin
    // password from an empty old one.
    void passwordDialog_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("oldTyped");
        QTest::addColumn<QString>("newTyped");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("opensWith");   // the password that works afterwards
        for (const QString& e : testEngines()) {
            const QByteArray n = e.toLatin1();
            QTest::newRow(n + " changed") << e << "bob" << "old" << "新密码" << "新密码" << "更改口令成功！" << 0 << "新密码";
            QTest::newRow(n + " blanks only") << e << "bob" << "old" << "   " << "   " << "更改口令成功！" << 0 << "   ";
            QTest::newRow(n + " wrong old") << e << "bob" << "OLD" << "x" << "x" << "旧口令输入错误，不能更改！" << 2 << "old";
            QTest::newRow(n + " repeat differs") << e << "bob" << "old" << "x" << "y" << "新口令错误，不能更改！" << 0 << "old";
            // The repetition confirms exactly what is stored: a stray blank is a mismatch.
            QTest::newRow(n + " repeat differs by a blank") << e << "bob" << "old" << "x " << "x" << "新口令错误，不能更改！" << 0 << "old";
            QTest::newRow(n + " admin") << e << "ADMIN" << "" << "root" << "root" << "更改口令成功！" << 0 << "root";
        }
    }
    void passwordDialog()
    {
        QFETCH(QString, engine);
        QFETCH(QString, operatorName);
        QFETCH(QString, oldTyped);
        QFETCH(QString, newTyped);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(QString, opensWith);
        // The second argument sets the logged-in operator, and that is the operator whose password
        // the dialog changes.
        TestSession s(engine, operatorName);
        addOperator(s.db(), QStringLiteral("bob"), QStringLiteral("old"));
        TfrmModPass form;
        // The label ends with a single trailing blank after the name.
        QCOMPARE(form.lblOper->text(), QStringLiteral("当前操作员：") + operatorName + QLatin1Char(' '));
        form.edtOldPass->setText(oldTyped);
        form.edtNewPass->setText(newTyped);
        form.edtAdjustPass->setText(repeat);
        form.btnOkClick();
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{message, kind}}));
        QCOMPARE(form.result(), int(QDialog::Accepted));   // it closes in every case
        // On refusal the old password must still work, so a refused change writes nothing.
        QVERIFY(VerifyOperPass(column(s.db(), operatorName, QStringLiteral("F_PassWord")).toString(), opensWith));
    }

    // Blank input gives an empty string. Entries are trimmed, and bare ones are quoted. Entries
    // already in stored form are kept unchanged, including a doubled quote inside a name. Empty
    // entries between or around commas are dropped.
    void departmentListText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "  " << "";
        QTest::newRow("one") << "销售部" << "'销售部'";
        QTest::newRow("quoted with blanks") << " '销售部' , '财务部' " << "'销售部','财务部'";
        QTest::newRow("quote inside a name") << "'O''Brien'" << "'O''Brien'";
        QTest::newRow("empty entries") << ",销售部,,财务部," << "'销售部','财务部'";
    }
    void departmentListText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(NormalizeDeptList(typed), stored);
    }
};

QTEST_MAIN(TestOperators)
#include "tst_operators.moc"
