// Login: the password hash, the dialog's checks and failures with their log rows, the
// keys, and the globals a login fills.
#include "access/OperatorStore.h"
#include "access/PasswordHash.h"
#include "access/Session.h"
#include "access/uFrmOperLogin.h"
#include "app/AppPaths.h"
#include "app/DataDm.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "shell/uFrmMain.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A test session that also has Config.ini open as the program's settings.
struct LoginFixture {
    // Sets up a session on the given engine, loads Config.ini, installs it as the global IniFile
    // and sets OperName to the logged-in name (empty by default); the destructor takes the global
    // back out.
    explicit LoginFixture(const QString& engine, const QString& loggedIn = QString())
        : session(engine, loggedIn), ini(AppPaths::configFile())
    {
        ini.load();
        IniFile = &ini;
        OperName = loggedIn;
    }
    ~LoginFixture() { IniFile = nullptr; }

    // Saves an operator through SaveOperator with the given rights, scope, approval, disabled mark
    // and departments, and returns what SaveOperator returns.
    qint64 addOperator(const QString& name, const QString& password, const QStringList& rights = {}, int scope = 0,
                       bool canApprove = false, bool disabled = false, const QString& dept = {})
    {
        OperatorRecord op;
        op.name = name;
        op.password = password;
        op.rights = rights;
        op.scope = scope;
        op.canApprove = canApprove;
        op.disabled = disabled;
        op.dept = dept;
        return SaveOperator(session.db(), op, 0);
    }
    // Every LogRec row as text: operator, type, date, time.
    QList<QStringList> logRows()
    {
        QList<QStringList> rows;
        QSqlQuery q = session.db().exec(SqlBuilder("select F_EmpName, F_OperType, F_OperDate, F_OperTime from LogRec"));
        while (q.next()) rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        return rows;
    }

    TestSession session;
    TIniFile ini;
};

QString storedSetting(const QString& section, const QString& key)
{
    // Reads a fresh copy from disk, so the test checks what was written to the file rather than
    // the fixture's in-memory ini.
    TIniFile file(AppPaths::configFile());
    file.load();
    return file.readString(section, key);
}

// Fills the name and password and calls the OK handler directly, without showing the dialog.
void tryLogin(TfrmOperLogin& form, const QString& name, const QString& password)
{
    form.cbbOperName->setEditText(name);
    form.edtPassWord->setText(password);
    form.btnOkClick();
}

}  // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void hashKeepsNoPasswordAndVerifiesIt_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("ascii") << "s3cret";
        QTest::newRow("chinese") << "合同管理2024";
        QTest::newRow("blanks only") << "   ";
    }
    void hashKeepsNoPasswordAndVerifiesIt()
    {
        QFETCH(QString, password);
        const QString stored = HashOperPass(password);
        // The stored form has the argon2id prefix and no plain password; a wrong or empty password
        // fails verification.
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!stored.contains(password));
        QVERIFY(VerifyOperPass(stored, password));
        QVERIFY(!VerifyOperPass(stored, password + QLatin1Char('x')));
        QVERIFY(!VerifyOperPass(stored, QString()));
        QVERIFY(HashOperPass(password) != stored);   // salted: the same password hashes differently
    }

    void emptyStoredValueIsTheEmptyPassword()
    {
        // The empty password is stored as an empty value, and only an empty password matches it,
        // not even a single blank.
        QCOMPARE(HashOperPass(QString()), QString());
        QVERIFY(VerifyOperPass(QString(), QString()));
        QVERIFY(!VerifyOperPass(QString(), QStringLiteral(" ")));
        // A value that is not a hash (an old reversible encoding, a typed text) opens nothing.
        QVERIFY(!VerifyOperPass(QStringLiteral("secret"), QStringLiteral("secret")));
    }

    void adminInAnyCaseLogsInWithEmptyPassword_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        for (const QString& e : testEngines())
            for (const char* typed : {"admin", "Admin", "ADMIN ", "  admin"})
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(typed))) << e << QString::fromLatin1(typed);
    }
    void adminInAnyCaseLogsInWithEmptyPassword()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        LoginFixture f(engine);
        // Starting values are set that differ from the expected ones, so the test shows the login
        // overwrites them: scope 0, no departments, approval allowed.
        DataScope = 2;
        CanApprove = false;
        TfrmOperLogin form;
        tryLogin(form, typed, QString());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(f.session.messages.shown().isEmpty());
        // The name is stored trimmed but in the case typed: "ADMIN " becomes "ADMIN", and that is
        // also what CurOperName gets on disk.
        QCOMPARE(OperName, typed.trimmed());
        QCOMPARE(DataScope, 0);
        QCOMPARE(DeptList, QString());
        QVERIFY(CanApprove);
        QCOMPARE(storedSetting("Config", "CurOperName"), typed.trimmed());
    }

    void unknownOrEmptyNameIsNotAFailure_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "   " << "请选择用户！";
        QTest::newRow("unknown") << "nobody" << "此操作员并不存在，请重新选择操作员！";
    }
    void unknownOrEmptyNameIsNotAFailure()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        LoginFixture f(QStringLiteral("sqlite"));
        TfrmOperLogin form;
        // Five tries with an empty or unknown name each show a message, but FailCount stays 0, the
        // dialog stays open and no log row is written.
        for (int i = 0; i < 5; ++i) tryLogin(form, typed, QStringLiteral("x"));
        QCOMPARE(form.FailCount, 0);
        QCOMPARE(form.result(), 0);
        QCOMPARE(f.session.messages.shown().size(), 5);
        QCOMPARE(f.session.messages.shown().at(0), qMakePair(message, 0));
        QVERIFY(f.logRows().isEmpty());
    }

    void fourthWrongPasswordEndsStartupWithOneLogRow_data() { addEngineRows(); }
    void fourthWrongPasswordEndsStartupWithOneLogRow()
    {
        QFETCH(QString, engine);
        LoginFixture f(engine);
        f.addOperator(QStringLiteral("bob"), QStringLiteral("right"));
        TfrmOperLogin form;
        // Three wrong passwords leave the dialog open with three identical messages and no log
        // row.
        for (int i = 0; i < 3; ++i) tryLogin(form, QStringLiteral("bob"), QStringLiteral("wrong"));
        QCOMPARE(form.result(), 0);   // still open
        const QList<QPair<QString, int>> threeWrong(3, qMakePair(QStringLiteral("用户名或密码不正确，请重新输入！"), 0));
        QCOMPARE(f.session.messages.shown(), threeWrong);
        QVERIFY(f.logRows().isEmpty());

        // The fourth failure rejects the dialog and writes one row: an empty operator, "登录失败！",
        // and a date and time in the formats checked below.
        tryLogin(form, QStringLiteral("bob"), QStringLiteral("Right"));   // the comparison keeps case
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.session.messages.shown().last(), qMakePair(QStringLiteral("非法操作员!"), 3));
        const QList<QStringList> rows = f.logRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0), QString());
        QCOMPARE(rows.at(0).at(1), QStringLiteral("登录失败！"));
        QVERIFY(QDate::fromString(rows.at(0).at(2), QStringLiteral("yyyy-MM-dd")).isValid());
        QVERIFY(QTime::fromString(rows.at(0).at(3), QStringLiteral("hh:mm:ss")).isValid());
        QCOMPARE(OperName, QString());
    }

    void fourthWrongPasswordWhenChangingKeepsThePreviousOperator()
    {
        LoginFixture f(QStringLiteral("sqlite"), QStringLiteral("admin"));
        CanApprove = true;
        f.addOperator(QStringLiteral("bob"), QStringLiteral("right"), {}, 1);
        TfrmOperLogin form;
        form.ChangeMode = true;
        // In change mode, four failures also reject, but the log row names the operator already
        // logged in, and that operator's globals survive: scope stays 0 although bob has scope 1.
        for (int i = 0; i < 4; ++i) tryLogin(form, QStringLiteral("bob"), QStringLiteral("wrong"));
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.session.messages.shown().last(), qMakePair(QStringLiteral("更换操作员失败!"), 3));
        const QList<QStringList> rows = f.logRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).mid(0, 2), (QStringList{"admin", "更换操作员失败！"}));
        QCOMPARE(OperName, QStringLiteral("admin"));
        QCOMPARE(DataScope, 0);
        QVERIFY(CanApprove);
    }

    void loginFillsTheOperatorGlobalsAndSettings_data() { addEngineRows(); }
    void loginFillsTheOperatorGlobalsAndSettings()
    {
        QFETCH(QString, engine);
        LoginFixture f(engine);
        f.ini.writeBool("sys", "bZDHTcode", true);
        // Sets the settings the login is expected to copy into globals: the ini key behind
        // bAutoHTCode, two KeyValue rows and SysInfo's F_Code.
        f.session.db().execute(SqlBuilder("update KeyValue set F_Value = ? where F_ID = ?", "4", 14));
        f.session.db().execute(SqlBuilder("update KeyValue set F_Value = ? where F_ID = ?", "项目经理", 1));
        f.session.db().execute(SqlBuilder("update SysInfo set F_Code = ?", "星河贸易有限公司"));
        // A disabled operator may still log in: the mark is not consulted.
        f.addOperator(QStringLiteral("carol"), QStringLiteral("pw"), {}, 2, false, true, QStringLiteral("销售部,财务部"));
        TfrmOperLogin form;
        QStringList offered;
        for (int i = 0; i < form.cbbOperName->count(); ++i) offered << form.cbbOperName->itemText(i);
        QVERIFY(offered.contains(QStringLiteral("carol")));
        // The name matches whatever its case, and OperName keeps "Carol" as typed; the department
        // text "销售部,财务部" becomes the quoted list "'销售部','财务部'".
        tryLogin(form, QStringLiteral("Carol"), QStringLiteral("pw"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(OperName, QStringLiteral("Carol"));
        QCOMPARE(DataScope, 2);
        QCOMPARE(DeptList, QStringLiteral("'销售部','财务部'"));
        QVERIFY(!CanApprove);
        QCOMPARE(SysCode, QStringLiteral("星河贸易有限公司"));
        QCOMPARE(KeyValues[1], QStringLiteral("项目经理"));
        QCOMPARE(KeyValues[14], QStringLiteral("4"));
        // With KeyValue 14 set to "4", the expected format has four decimals: ",0.00##".
        QCOMPARE(TotalFormat, QStringLiteral(",0.00##"));
        QVERIFY(bAutoHTCode);
        QVERIFY(!bAutoCltCode);
    }

    void anOperatorWhoseRowCannotBeReadSeesOnlyOwnContracts()
    {
        LoginFixture f(QStringLiteral("sqlite"));
        DataScope = 0;
        DeptList = QStringLiteral("'销售部'");
        CanApprove = true;
        // Starting values are set so the fallbacks are visible: an operator with no readable row
        // gets scope 1, no departments and no approval.
        ApplyLogin(QStringLiteral("ghost"));   // removed meanwhile by another workstation
        QCOMPARE(DataScope, 1);
        QCOMPARE(DeptList, QString());
        QVERIFY(!CanApprove);
    }

    void dialogOffersTheLastOperator()
    {
        LoginFixture f(QStringLiteral("sqlite"));
        f.ini.writeString("Config", "CurOperName", "bob");
        TfrmOperLogin form;
        QCOMPARE(form.windowTitle(), QStringLiteral("登录窗口"));
        // The dialog offers the name saved as CurOperName, masks the password and has no close
        // button.
        QCOMPARE(form.cbbOperName->currentText(), QStringLiteral("bob"));
        QCOMPARE(form.edtPassWord->echoMode(), QLineEdit::Password);
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void closeRequestAndEscapeAreSwallowed()
    {
        LoginFixture f(QStringLiteral("sqlite"));
        TfrmOperLogin form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Neither a close request nor Escape hides the dialog; only the cancel handler does, with
        // Rejected.
        form.close();   // what Alt+F4 asks of the window
        QVERIFY(form.isVisible());
        QTest::keyClick(form.edtPassWord, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        form.btnCancelClick();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    void enterMovesOnAndPressesOnlyAFocusedButton()
    {
        LoginFixture f(QStringLiteral("sqlite"));
        TfrmOperLogin form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        form.cbbOperName->setFocus();
        form.cbbOperName->setEditText(QStringLiteral("admin"));
        // Return in the name box moves to the password, and keypad Enter moves on to OK without
        // pressing it; only Return on the focused OK logs admin in with an empty password.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.edtPassWord);
        QTest::keyClick(form.edtPassWord, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), form.btnOk);
        QVERIFY(form.isVisible());   // Enter did not press OK on its way
        QVERIFY(f.session.messages.shown().isEmpty());
        QTest::keyClick(form.btnOk, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(OperName, QStringLiteral("admin"));
    }

    void showLoginReportsWhetherSomeoneLoggedIn_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("login") << false;
        QTest::newRow("cancel") << true;
    }
    void showLoginReportsWhetherSomeoneLoggedIn()
    {
        QFETCH(bool, cancel);
        LoginFixture f(QStringLiteral("sqlite"));
        TFrmMain main;
        // The zero-delay timer fires inside ShowLogin's modal loop, so it finds the dialog as the
        // active modal widget and answers it in change mode.
        QTimer::singleShot(0, [cancel] {
            auto* form = qobject_cast<TfrmOperLogin*>(QApplication::activeModalWidget());
            QVERIFY(form);
            QVERIFY(form->ChangeMode);
            if (cancel) {
                form->btnCancel->click();
            } else {
                form->cbbOperName->setEditText(QStringLiteral("admin"));
                form->btnOk->click();
            }
        });
        // ShowLogin reports whether someone logged in; on success, status panel 1 shows the name
        // after one blank.
        QCOMPARE(ShowLogin(1), !cancel);
        QCOMPARE(OperName, cancel ? QString() : QStringLiteral("admin"));
        QCOMPARE(main.statusPanel(1)->text(), cancel ? QString() : QStringLiteral(" admin"));
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT test class is declared
// in this .cpp.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
