// Reminders: edited from the contract's pane only; a topic is required, who entered a
// reminder and when stays through changes by others, and after a save the pane shows the
// first reminder of the day saved.
#include "app/PubUnit.h"
#include "contracts/DetailStore.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "records/RecordEditor.h"
#include "records/RecordKinds.h"
#include "records/ReminderKind.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// A fixed entry time for reminders made by addReminder, so a change that kept or rewrote
// F_editDate can be seen.
const QString kEntered = QStringLiteral("2024-01-02 03:04:05");

// Inserts a reminder for contract 1 straight into t_TXrec with the fixed entry time and the given
// operator, and returns the new F_ID.
qint64 addReminder(Database& db, const QDate& day, const QString& caption, const QString& oper = QStringLiteral("张三"))
{
    return db.insert(SqlBuilder(QStringLiteral("insert into t_TXrec (F_cltID, F_awokeDate, F_awokeTime, F_caption, "
                                               "F_memo1, F_operName, F_editDate) values (1,?,?,?,?,?,?)"),
                                DateText::of(day), QStringLiteral("上午"), caption, QString(), oper, kEntered));
}

// Reads one t_TXrec column of the row with this F_ID as text through DateText::asText.
QString stored(Database& db, const QString& column, qint64 id)
{
    return DateText::asText(db.scalar(SqlBuilder(QStringLiteral("select ") + column + QStringLiteral(" from t_TXrec where F_ID = ?"), id)));
}

struct Pane {
    // The list is opened with the statement the contract's reminder pane uses (pane 3, contract
    // 1), so the place a save leaves it in is what the pane would show.
    explicit Pane(Database& db) : list(&db) { list.open(DetailStore::paneStatement(3, 1)); }
    RecordSet list;
};

struct Editor : RecordEditor {
    // An editor of the reminder kind in pane mode for contract 1. Its contract text is left empty
    // because these tests do not check it.
    explicit Editor(RecordSet* list) : RecordEditor(Reminders::kind(), RecordEditor::Pane, list) { setContract(1, QString()); }
    QComboBox* combo(const char* name) { return box<QComboBox>(QString::fromLatin1(name)); }
    QDateEdit* day() { return box<QDateEdit>(QStringLiteral("dtpAwokeDate")); }
    // The mode is set before the fields load: 0 for a new reminder, 1 for a change of the current
    // row.
    void open(int mode)
    {
        SetEditMode(mode);
        LoadRecordFields(mode);
    }
};

}  // namespace

class TestReminders : public QObject {
    Q_OBJECT
private slots:
    // The pane's kind is reminders, with no manager of its own.
    void paneOnlyKind()
    {
        QCOMPARE(RecordKinds::ofPane(3), &Reminders::kind());
        QVERIFY(Reminders::kind().managerName.isEmpty());
        QCOMPARE(Reminders::kind().paneEditor.name, QStringLiteral("frmAwokeEdit"));
    }

    // A topic of nothing or of blanks only is refused; nothing is written.
    void blankTopicRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("topic");
        for (const QString& engine : testEngines()) {
            QTest::addRow("%s empty", qPrintable(engine)) << engine << QString();
            // The blanks include a full-width space, so the check must trim more than ASCII
            // spaces.
            QTest::addRow("%s blanks", qPrintable(engine)) << engine << QStringLiteral(" 　 ");
        }
    }
    void blankTopicRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, topic);
        TestSession s(engine);
        Pane pane(s.db());
        Editor editor(&pane.list);
        editor.open(0);
        editor.combo("cbbCaption")->setEditText(topic);
        editor.Button1Click();
        QCOMPARE(s.messages.texts(), QStringList{"事务主题不能为空！"});
        // The refusal happens before any insert, so the table stays empty.
        QCOMPARE(s.db().scalar(QStringLiteral("select count(*) from t_TXrec")).toInt(), 0);
    }

    // After saving either of two reminders of one day, new or changed, the pane stands on
    // the first of them.
    void positionsOnFirstOfTheDay_data() { addEngineRows(); }
    void positionsOnFirstOfTheDay()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const QDate day(2025, 3, 10);
        // A reminder of the previous day, so the pane also holds a row outside the day being
        // saved.
        addReminder(s.db(), day.addDays(-1), QStringLiteral("前一天"));
        const qint64 first = addReminder(s.db(), day, QStringLiteral("甲"));
        const qint64 second = addReminder(s.db(), day, QStringLiteral("乙"));
        Pane pane(s.db());
        // The list stands on the second reminder of the day before the change.
        QVERIFY(pane.list.locate(QStringLiteral("F_ID"), second));
        {
            Editor editor(&pane.list);
            editor.open(1);
            QCOMPARE(editor.windowTitle(), QStringLiteral("事务提醒记录 - 修改"));
            QCOMPARE(editor.combo("cbbCaption")->currentText(), QStringLiteral("乙"));
            editor.combo("cbbCaption")->setEditText(QStringLiteral("乙改"));
            editor.Button1Click();
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        QCOMPARE(stored(s.db(), QStringLiteral("F_caption"), second), QStringLiteral("乙改"));
        // Saving the second reminder moves the pane to the first reminder of that day, not to the
        // row that was edited.
        QCOMPARE(pane.list.field(QStringLiteral("F_ID")).toLongLong(), first);

        Editor editor(&pane.list);
        editor.open(0);
        QVERIFY(editor.CheckBox1->isChecked());
        editor.day()->setDate(day);
        editor.combo("cbbAwokeTime")->setEditText(QStringLiteral("  下午三点 "));
        editor.combo("cbbCaption")->setEditText(QStringLiteral("丙"));
        editor.Button1Click();
        // A new reminder saved on the same day also leaves the pane on the day's first reminder.
        QCOMPARE(pane.list.field(QStringLiteral("F_ID")).toLongLong(), first);
        // Continued entry: an empty reminder of today.
        QCOMPARE(editor.day()->date(), QDate::currentDate());
        QVERIFY(editor.combo("cbbCaption")->currentText().isEmpty());
        const qint64 added = s.db().scalar(QStringLiteral("select max(F_ID) from t_TXrec")).toLongLong();
        // The time text is stored trimmed, while the memo in the next test is kept as typed.
        QCOMPARE(stored(s.db(), QStringLiteral("F_awokeTime"), added), QStringLiteral("下午三点"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_awokeDate"), added), DateText::of(day));
    }

    // A reminder keeps its operator and entry time when another operator changes it; a
    // new one takes the operator saving and the moment of saving.
    void operatorAndEntryTimeKept_data() { addEngineRows(); }
    void operatorAndEntryTimeKept()
    {
        QFETCH(QString, engine);
        // The session operator differs from the one the reminder is entered under, so keeping the
        // stored operator can be told apart from taking the session's.
        TestSession s(engine, QStringLiteral("李四"));
        const qint64 id = addReminder(s.db(), QDate(2025, 3, 10), QStringLiteral("交货"), QStringLiteral("张三"));
        Pane pane(s.db());
        QVERIFY(pane.list.locate(QStringLiteral("F_ID"), id));
        {
            Editor editor(&pane.list);
            editor.open(1);
            QCOMPARE(editor.box<QLineEdit>(QStringLiteral("edtOperName"))->text(), QStringLiteral("张三"));
            QCOMPARE(editor.box<QLineEdit>(QStringLiteral("edtEditDate"))->text(), kEntered);
            editor.box<QPlainTextEdit>(QStringLiteral("Mem1"))->setPlainText(QStringLiteral(" 详细 "));
            editor.Button1Click();
        }
        QCOMPARE(stored(s.db(), QStringLiteral("F_operName"), id), QStringLiteral("张三"));
        QCOMPARE(stored(s.db(), QStringLiteral("F_editDate"), id), kEntered);
        QCOMPARE(stored(s.db(), QStringLiteral("F_memo1"), id), QStringLiteral(" 详细 "));

        Editor editor(&pane.list);
        editor.open(0);
        QCOMPARE(editor.box<QLineEdit>(QStringLiteral("edtOperName"))->text(), QStringLiteral("李四"));
        editor.combo("cbbCaption")->setEditText(QStringLiteral("付款"));
        // The operator typed into the box is ignored on insert; the session operator is written
        // instead.
        editor.box<QLineEdit>(QStringLiteral("edtOperName"))->setText(QStringLiteral("别人"));
        editor.Button1Click();
        const qint64 added = s.db().scalar(QStringLiteral("select max(F_ID) from t_TXrec")).toLongLong();
        QCOMPARE(stored(s.db(), QStringLiteral("F_operName"), added), QStringLiteral("李四"));
        QVERIFY(stored(s.db(), QStringLiteral("F_editDate"), added).startsWith(DateText::of(QDate::currentDate())));
    }
};

QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
