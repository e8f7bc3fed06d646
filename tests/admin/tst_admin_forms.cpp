// Company information and the custom settings window.
#include "admin/EmailAddress.h"
#include "admin/uFrmUserInfo.h"
#include "app/DataDm.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"
#include "shell/uFrmZDYset.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// The database refuses to update rows of a table (those meeting `when`, or all).
void refuseUpdates(Database& db, const QString& table, const QString& when = QStringLiteral("1 = 1"))
{
    // On SQLite the refusal is one trigger whose when clause is the condition with each "F_"
    // turned into "old.F_", so it reads the row as it was before the update. "F_ID = 3" becomes
    // "old.F_ID = 3", while the default "1 = 1" holds no F_ and so refuses every row; raise(abort)
    // fails the update statement.
    if (db.engine() == DbEngine::Sqlite) {
        db.execute(QStringLiteral("create trigger refuse_update before update on %1 when %2 "
                                  "begin select raise(abort, 'refused'); end")
                       .arg(table, QString(when).replace(QStringLiteral("F_"), QStringLiteral("old.F_"))));
        // Returning here keeps the PostgreSQL statements below from running on SQLite.
        return;
    }
    // PostgreSQL triggers call a function, so the condition goes into a plpgsql function. It
    // raises when the condition holds and otherwise returns new, so the update goes through
    // unchanged.
    db.execute(QStringLiteral("create function refuse_update() returns trigger language plpgsql as $$ begin "
                              "if %1 then raise exception 'refused'; end if; return new; end $$")
                   .arg(QString(when).replace(QStringLiteral("F_"), QStringLiteral("old.F_"))));
    // for each row is needed because only a row-level trigger has an old row for the condition to
    // read.
    db.execute(QStringLiteral("create trigger refuse_update before update on %1 for each row "
                              "execute function refuse_update()")
                   .arg(table));
}

}  // namespace

// Each private slot is one test. For a slot with a matching _data slot, QTest runs it once per row
// added there, and QFETCH reads that row's columns.
class TestAdminForms : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs an address with whether IsValidEmail must accept it. The first two rows
    // differ only in the length of the last part after the point: three letters are accepted and
    // two refused. The others refuse a space, two points in a row, an empty part before @, a
    // missing @, no point after @ and a Chinese letter, while dots, underscores, digits and
    // several points after @ pass.
    void emailAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one letter, point, three") << "li@a.com" << true;
        QTest::newRow("one letter, point, two") << "li@a.cn" << false;
        QTest::newRow("blank") << "li @a.com" << false;
        QTest::newRow("two points") << "li@a..com" << false;
        QTest::newRow("nothing before @") << "@abc.com" << false;
        QTest::newRow("no @") << "abc.com" << false;
        QTest::newRow("no point after @") << "li@abcd" << false;
        QTest::newRow("chinese") << QStringLiteral("李@a.com") << false;
        QTest::newRow("usual") << "zhang.wei_01@mail.example.com" << true;
    }
    void emailAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidEmail(text), valid);
    }

    // s.desk records every address the form asks to open, so the expected list shows which double
    // clicks opened what.
    void homepagesAndMail()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmUserInfo form;
        form.edtHomepage->setText(QStringLiteral(" www.example.com "));
        form.edtHomepageDblClick();
        form.edtHomepage->setText(QStringLiteral("https://example.com/a"));
        form.edtHomepageDblClick();
        form.edtHomepage->setText(QStringLiteral("http:\\\\old.example.com"));
        form.edtHomepageDblClick();
        // Blank text opens nothing, so it adds no entry to the list.
        form.edtHomepage->setText(QStringLiteral("  "));
        form.edtHomepageDblClick();
        // An address that IsValidEmail refuses opens nothing; a valid one opens a mailto: link
        // with ?subject after it.
        form.edtEmail->setText(QStringLiteral("li@a.cn"));
        form.edtEmailDblClick();
        form.edtEmail->setText(QStringLiteral("li@a.com"));
        form.edtEmailDblClick();
        // Six double clicks give four opened addresses: the blank homepage and the refused address
        // are the two that opened nothing.
        QCOMPARE(s.desk.opened, (QStringList{"http://www.example.com", "https://example.com/a", "http://old.example.com",
                                             "mailto:li@a.com?subject"}));
    }

    // addEngineRows adds the engine column, so the test runs once for each database engine under
    // test.
    void companyInformationSaves_data() { addEngineRows(); }
    void companyInformationSaves()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        TFrmUserInfo form;
        // LoadInfo fills the boxes from the SysInfo row, whose installed code is the one compared.
        form.LoadInfo();
        QCOMPARE(form.edtCode->text(), QStringLiteral("我的公司"));
        // Clear only empties the boxes: the query after it shows that SysInfo still holds the
        // installed code.
        form.btnClearClick();   // nothing written
        QVERIFY(form.edtCode->text().isEmpty());
        QCOMPARE(s.dm().QueryString(QStringLiteral("select F_Code from SysInfo")), QStringLiteral("我的公司"));

        // Spaces around the code are trimmed before saving, and the apostrophe must reach the
        // database unchanged as part of the value.
        form.edtCode->setText(QStringLiteral(" O'Neil 贸易公司 "));
        form.edtEmail->setText(QStringLiteral("a@b.com"));
        form.Mem->setPlainText(QStringLiteral("简介"));
        // A successful save also copies the trimmed code into the global SysCode and shows exactly
        // one success message.
        QVERIFY(form.btnSaveClick());
        QCOMPARE(SysCode, QStringLiteral("O'Neil 贸易公司"));
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("当前更改成功！")});
        RecordSet row(&s.db());
        row.open(QStringLiteral("select * from SysInfo"));
        QCOMPARE(row.fieldText("F_Email"), QStringLiteral("a@b.com"));
        QCOMPARE(row.fieldText("F_Mem"), QStringLiteral("简介"));
        // F_Name, never filled in this test, reads back empty.
        QCOMPARE(row.fieldText("F_Name"), QString());

        // 300 characters is too long for F_Mem. The save fails, the whole text stays in the box,
        // and the last message has kind 2.
        form.Mem->setPlainText(QString(300, QLatin1Char('x')));   // too long: kept in the box, not cut
        QVERIFY(!form.btnSaveClick());
        QCOMPARE(form.Mem->toPlainText().size(), 300);
        QCOMPARE(s.messages.shown().last().second, 2);
    }

    // A lost organisation row is written again; a refused save says so and changes nothing.
    void companyInformationWithoutRowOrRefused_data() { addEngineRows(); }
    // With the SysInfo row deleted and SysCode cleared, LoadInfo finds nothing. The save must then
    // insert a row rather than update one, and count(*) = 1 shows it wrote exactly one.
    void companyInformationWithoutRowOrRefused()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        s.db().execute(QStringLiteral("delete from SysInfo"));
        SysCode.clear();
        TFrmUserInfo form;
        form.LoadInfo();
        QVERIFY(form.edtCode->text().isEmpty());
        form.edtCode->setText(QStringLiteral("新公司"));
        QVERIFY(form.btnSaveClick());
        QCOMPARE(s.dm().QueryInt(QStringLiteral("select count(*) from SysInfo")), 1);
        QCOMPARE(SysCode, QStringLiteral("新公司"));

        // From here on every update of SysInfo is refused, so the next save fails. It shows one
        // message of kind 3, SysCode and the stored code keep the earlier value, and no
        // transaction is left open.
        refuseUpdates(s.db(), QStringLiteral("SysInfo"));
        s.messages.clear();
        form.edtCode->setText(QStringLiteral("另一个公司"));
        QVERIFY(!form.btnSaveClick());
        QCOMPARE(s.messages.shown(), (QList<QPair<QString, int>>{{"保存失败，请检测数据库连接！", 3}}));
        QCOMPARE(SysCode, QStringLiteral("新公司"));
        QCOMPARE(s.dm().QueryString(QStringLiteral("select F_Code from SysInfo")), QStringLiteral("新公司"));
        QVERIFY(!s.db().inTransaction());
        // SysCode is global and outlives the test, so it is reset for the tests that follow.
        SysCode.clear();
    }

    void customSettingsSave_data() { addEngineRows(); }
    // IniFile is a global pointer. It is aimed at this test's own Config.ini and set back to
    // nullptr at the end, before ini is destroyed.
    void customSettingsSave()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        TIniFile ini(s.home.file(QStringLiteral("Config.ini")));
        IniFile = &ini;
        // The form reads the global KeyValues, so entries 1 to 15 are loaded from the KeyValue
        // table before the form is built.
        for (int i = 1; i <= 15; ++i) KeyValues[i] = s.dm().QueryString(SqlBuilder(QStringLiteral("select F_Value from KeyValue where F_ID = ?"), i));
        TfrmZDYset form;
        QCOMPARE(form.edtZF[1]->text(), QStringLiteral("字符项一"));
        QCOMPARE(form.rsTotal->value(), 2);
        QVERIFY(!form.cbZDHTcode->isChecked());
        // The apostrophe in this text must reach the KeyValue table unchanged.
        form.edtZF[1]->setText(QStringLiteral("项目'经理"));
        form.edtRQ[3]->setText(QStringLiteral("验收日期"));
        form.rsTotal->setValue(4);
        form.cbZDHTcode->setChecked(true);
        // The queries below show which row each control writes: edtZF[1] to F_ID 1, edtRQ[3] to
        // F_ID 11 and rsTotal to F_ID 14.
        QVERIFY(form.Button2Click());
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("当前软件设置更改成功！")});
        // With rsTotal at 4, the total format ",0.00##" has two fixed and two optional decimals.
        // Ticking cbZDHTcode sets the global bAutoHTCode.
        QCOMPARE(TotalFormat, QStringLiteral(",0.00##"));
        QVERIFY(bAutoHTCode);
        QCOMPARE(s.dm().QueryString(SqlBuilder(QStringLiteral("select F_Value from KeyValue where F_ID = ?"), 1)),
                 QStringLiteral("项目'经理"));
        QCOMPARE(s.dm().QueryString(SqlBuilder(QStringLiteral("select F_Value from KeyValue where F_ID = ?"), 11)),
                 QStringLiteral("验收日期"));
        QCOMPARE(s.dm().QueryString(SqlBuilder(QStringLiteral("select F_Value from KeyValue where F_ID = ?"), 14)),
                 QStringLiteral("4"));
        // The ini is read back from disk, so these checks show the values reached the file.
        // bZDcode reads false even with true as the default, so false was written explicitly.
        TIniFile back(ini.path());
        QVERIFY(back.load());
        QVERIFY(back.readBool("sys", "bZDHTcode"));
        QVERIFY(!back.readBool("sys", "bZDcode", true));
        // The globals are reset so the tests that follow start from their defaults.
        IniFile = nullptr;
        bAutoHTCode = false;
    }

    void clientRenumbering_data() { addEngineRows(); }
    // Four clients share the code X; their ids have one, two, three and five digits.
    void clientRenumbering()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        TIniFile ini(s.home.file(QStringLiteral("Config.ini")));
        IniFile = &ini;
        const QList<int> ids{3, 12, 150, 12345};
        for (int id : ids)
            s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_ID, F_Code, F_Name) values (?, ?, ?)"), id, "X", "c"));
        TfrmZDYset form;
        // Button1 follows cbZDcode: it is disabled while the box is unticked.
        form.cbZDcode->setChecked(false);
        QVERIFY(!form.Button1->isEnabled());
        // Called directly while the box is unticked, it still does nothing and shows no message.
        form.Button1Click();   // unticked: nothing at all
        QVERIFY(s.messages.shown().isEmpty());
        form.cbZDcode->setChecked(true);
        QVERIFY(form.Button1->isEnabled());
        // answer queues the reply to the next question. 2 declines, and the count shows all four
        // codes are still X.
        s.messages.answer(2);
        form.Button1Click();   // declined
        QCOMPARE(s.dm().QueryInt(SqlBuilder(QStringLiteral("select count(*) from Client where F_Code = ?"), "X")), 4);
        // Accepted: each code becomes the id padded with zeros to four digits, so 3 gives 0003,
        // while 12345 is already longer and stays whole.
        s.messages.answer(1);
        form.Button1Click();
        QStringList codes;
        for (int id : ids) codes << s.dm().QueryString(SqlBuilder(QStringLiteral("select F_Code from Client where F_ID = ?"), id));
        QCOMPARE(codes, (QStringList{"0003", "0012", "0150", "12345"}));
        QCOMPARE(s.messages.shown().last().first, QStringLiteral("生成户口流水编号成功！"));
        IniFile = nullptr;
    }

    // A renumbering the database refuses part-way leaves every number as it was.
    void clientRenumberingIsAllOrNothing_data() { addEngineRows(); }
    // Only the update of client 3 is refused, yet the message of kind 3 and the three codes still
    // starting with K show that no code changed. No transaction is left open.
    void clientRenumberingIsAllOrNothing()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        for (int id : {1, 2, 3})
            s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_ID, F_Code, F_Name) values (?, ?, ?)"), id,
                                      QStringLiteral("K%1").arg(id), "c"));
        refuseUpdates(s.db(), QStringLiteral("Client"), QStringLiteral("F_ID = 3"));
        TIniFile ini(s.home.file(QStringLiteral("Config.ini")));
        IniFile = &ini;
        TfrmZDYset form;
        form.cbZDcode->setChecked(true);
        s.messages.answer(1);
        form.Button1Click();
        QCOMPARE(s.messages.shown().last().second, 3);
        QCOMPARE(s.dm().QueryInt(QStringLiteral("select count(*) from Client where F_Code like 'K%'")), 3);
        QVERIFY(!s.db().inTransaction());
        IniFile = nullptr;
    }
};

QTEST_MAIN(TestAdminForms)
#include "tst_admin_forms.moc"
