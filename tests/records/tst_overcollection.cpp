// The receipts editors ask before a line takes money over its limits: the contract's
// received and invoiced totals over the contract amount, a line's received amount over
// its due amount. Equal is fine, a cent over asks, "否" saves nothing and returns to the
// amount; what a save does not raise asks nothing.
#include "app/widgets/NumberBox.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "records/ContractBlock.h"
#include "records/ReceiptKind.h"
#include "records/RecordEditor.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The two contract ids stay apart so lines of one are never counted for the other.
const int kContract = 7;
const int kOtherContract = 8;

// amount goes into F_totalPrice and direction into F_SFflag; seed passes 1 for the receivable
// contract and -1 for the payable one.
void addContract(Database& db, int cltId, double amount, int direction)
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_totalPrice, F_SFflag) "
                                         "values (?,?,?,?,?)"),
                          cltId, QStringLiteral("HT-%1").arg(cltId), QStringLiteral("合同%1").arg(cltId), amount,
                          direction));
}

// due, received and invoiced go into F_YSprice, F_SKprice and F_KPprice; the due and received
// dates stay unset. Returns the new line's id.
qint64 addLine(Database& db, int cltId, double due, double received, double invoiced)
{
    return db.insert(SqlBuilder(QStringLiteral("insert into t_SKrec (F_cltID, F_date, F_YSprice, F_YSdate, F_SKprice, "
                                               "F_SKdate, F_KPprice, F_memo1, F_operName) values (?,?,?,?,?,?,?,?,?)"),
                                cltId, QStringLiteral("2026-01-05"), due, DateText::kUnsetDate, received,
                                DateText::kUnsetDate, invoiced, QString(), QStringLiteral("admin")));
}

// A receivable contract of 1 000.00 holding 600.00 received and invoiced on one line,
// and a payable one of 1 000.00 without lines.
qint64 seed(Database& db)
{
    addContract(db, kContract, 1000, 1);
    addContract(db, kOtherContract, 1000, -1);
    // The returned id is the seeded line that the change test edits.
    return addLine(db, kContract, 600, 600, 600);
}

int lineCount(Database& db)
{
    // Counts lines of every contract, so any insert at all shows up.
    return db.scalar(QStringLiteral("select count(*) from t_SKrec")).toInt();
}

// The lines of a contract as the manager lists them (the pane reads the same columns).
SqlBuilder linesOf(int contract)
{
    // The kind's base select must end in a where clause that "and" can extend; ordering by id
    // keeps new lines last.
    return SqlBuilder(Receipts::kind().baseSelect() + QStringLiteral("and sk.F_cltID = ? order by sk.F_ID"), contract);
}

NumberBox* amountBox(const RecordEditor& e, const char* name)
{
    return e.box<NumberBox>(QString::fromLatin1(name));
}

// An editor of either place over the contract's lines, in the mode given.
std::unique_ptr<RecordEditor> openEditor(RecordSet& lines, bool manager, int mode, int contract)
{
    // The place decides how the editor learns its contract: the pane editor gets it through
    // setContract before the mode is set.
    auto e = std::make_unique<RecordEditor>(Receipts::kind(), manager ? RecordEditor::Manager : RecordEditor::Pane,
                                            &lines);
    if (!manager) e->setContract(contract, QString());
    e->SetEditMode(mode);
    e->LoadRecordFields(mode);
    // The manager editor is given the contract id and a non-empty contract name after loading; the
    // manager editor refuses to save a line whose contract name is empty.
    if (manager) {
        e->CurCltID = contract;
        e->gbContract->edtHTname->setText(QStringLiteral("合同"));
    }
    return e;
}

// %1 is the contract's received total after the save, with thousands separators and two decimals:
// 600.00 held plus 400.01 typed gives 1,000.01.
const QString kOverContract = QStringLiteral("本次收款后已收金额将超过合同金额 1,000.00（已收合计 %1），是否继续？");
// %1 is the line's received amount and %2 its due amount, both with two decimals.
const QString kOverDue = QStringLiteral("本笔实收金额 %1 将超过应收金额 %2，是否继续？");
// %1 is the contract's invoiced total after the save, built like the received total.
const QString kOverInvoiced = QStringLiteral("本次开票后已开票金额将超过合同金额 1,000.00（已开票合计 %1），是否继续？");

}  // namespace

class TestOverCollection : public QObject {
    Q_OBJECT
private slots:
    // A new line on the contract of 1 000.00 that already holds 600.00.
    void newLineThresholds_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<int>("contract");
        QTest::addColumn<double>("due");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("invoiced");
        // answers are queued in order for the questions the save asks; asked lists the question
        // texts expected, in order.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("asked");
        // saved tells whether the line goes in; focus is empty whenever the line is saved.
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("focus");   // the box focused after "否"
        for (const QString& e : testEngines()) {
            // Every row runs once with the pane editor and once with the manager's.
            for (const bool manager : {false, true}) {
                // The row name joins the engine, the place and the case, and the lambda fills the
                // first two columns.
                auto row = [&](const char* name) -> QTestData& {
                    return QTest::newRow(qPrintable(e + (manager ? QStringLiteral(" manager: ") : QStringLiteral(" pane: ")) +
                                                    QString::fromUtf8(name)))
                           << e << manager;
                };
                // 600 + 400 reaches 1,000.00 exactly on both totals and the due equals the
                // received, so nothing is asked.
                row("up to the amount exactly") << kContract << 400.0 << 400.0 << 400.0 << QList<int>{} << QStringList{}
                                                << true << "";
                // 600 + 400.01 gives 1,000.01 received; invoiced stays 600 and the due equals the
                // received, so only the contract question comes.
                row("a cent over, 是 saves") << kContract << 400.01 << 400.01 << 0.0 << QList<int>{1}
                                            << QStringList{kOverContract.arg("1,000.01")} << true << "";
                // The same cent over answered 否: nothing is saved and focus returns to the
                // received amount.
                row("a cent over, 否 saves nothing") << kContract << 400.01 << 400.01 << 0.0 << QList<int>{2}
                                                    << QStringList{kOverContract.arg("1,000.01")} << false << "ceSKprice";
                // The contract's total of 700.01 is within 1,000.00, so only the line's own due of
                // 100.00 is exceeded.
                row("received over the line's due") << kContract << 100.0 << 100.01 << 0.0 << QList<int>{2}
                                                   << QStringList{kOverDue.arg("100.01", "100.00")} << false << "ceSKprice";
                // A due of 0 sets no limit on the line, and 600 + 50 stays within the contract.
                row("a line without a due amount sets no limit") << kContract << 0.0 << 50.0 << 0.0 << QList<int>{}
                                                                << QStringList{} << true << "";
                // Received stays at 600, but invoiced 600 + 400.01 passes the contract amount, and
                // focus goes to the invoiced box.
                row("invoiced a cent over") << kContract << 0.0 << 0.0 << 400.01 << QList<int>{2}
                                           << QStringList{kOverInvoiced.arg("1,000.01")} << false << "ceKPprice";
                // 600 + 500 asks about the contract first (是), then about the due of 100.00 (否),
                // so the save stops at the second question.
                row("each question in turn, 否 at the second") << kContract << 100.0 << 500.0 << 0.0 << QList<int>{1, 2}
                                                              << QStringList{kOverContract.arg("1,100.00"),
                                                                             kOverDue.arg("500.00", "100.00")}
                                                              << false << "ceSKprice";
                // All three limits passed and confirmed, asked in the order contract, due,
                // invoiced.
                row("all answered 是") << kContract << 100.0 << 500.0 << 500.0 << QList<int>{1, 1, 1}
                                      << QStringList{kOverContract.arg("1,100.00"), kOverDue.arg("500.00", "100.00"),
                                                     kOverInvoiced.arg("1,100.00")}
                                      << true << "";
                // A payable contract is held to the same limit with the same question; the due of
                // 1,000.00 is also exceeded, but 否 at the first question ends the save before the
                // due question.
                row("a payment over a payable contract") << kOtherContract << 1000.0 << 1000.01 << 0.0 << QList<int>{2}
                                                        << QStringList{kOverContract.arg("1,000.01")}
                                                        << false << "ceSKprice";
            }
        }
    }
    void newLineThresholds()
    {
        QFETCH(QString, engine);
        QFETCH(bool, manager);
        QFETCH(int, contract);
        QFETCH(double, due);
        QFETCH(double, received);
        QFETCH(double, invoiced);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, saved);
        QFETCH(QString, focus);
        TestSession s(engine);
        seed(s.db());
        RecordSet lines(&s.db());
        // The lines are opened for the row's contract, as the editor's list.
        lines.open(linesOf(contract));
        auto editor = openEditor(lines, manager, RecordEditor::NewMode, contract);
        // Continued entry is unticked so a successful save closes the dialog as accepted.
        editor->CheckBox1->setChecked(false);
        // The editor is shown and made active so the focus check after 否 sees a real focus widget.
        editor->show();
        QApplication::setActiveWindow(editor.get());
        amountBox(*editor, "ceYSprice")->setValue(due);
        amountBox(*editor, "ceSKprice")->setValue(received);
        amountBox(*editor, "ceKPprice")->setValue(invoiced);
        // Answers must be queued before the save, which asks while it runs.
        for (int a : answers) s.messages.answer(a);
        const int before = lineCount(s.db());

        editor->Button1Click();
        QCOMPARE(s.messages.texts(), asked);
        // Every question is shown with the same second value, 1.
        for (const auto& shown : s.messages.shown()) QCOMPARE(shown.second, 1);
        QCOMPARE(lineCount(s.db()), before + (saved ? 1 : 0));
        // A save answered 否 leaves the dialog open with result 0.
        QCOMPARE(editor->result(), saved ? int(QDialog::Accepted) : 0);
        if (!saved) {
            QCOMPARE(QApplication::focusWidget(), editor->box<QWidget>(focus));
            QCOMPARE(amountBox(*editor, "ceSKprice")->value(), received);   // the boxes are kept
        }
    }

    // A change asks only about what it raises: remarks on a contract already over ask
    // nothing, a higher received amount does, and moving the line to another contract
    // counts it there in full.
    void changesAskAboutWhatTheyRaise_data() { addEngineRows(); }
    void changesAskAboutWhatTheyRaise()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const qint64 line = seed(s.db());
        // A second line of 500 received brings the contract to 1,100.00, already over its
        // 1,000.00.
        addLine(s.db(), kContract, 500, 500, 0);   // the contract now holds 1 100.00 received
        RecordSet lines(&s.db());
        lines.open(linesOf(kContract));
        // The editors below change the seeded line of 600.00.
        QVERIFY(lines.locate(QStringLiteral("F_ID"), line));

        auto remarks = openEditor(lines, false, RecordEditor::ChangeMode, kContract);
        remarks->box<QPlainTextEdit>(QStringLiteral("memo1"))->setPlainText(QStringLiteral("已核对"));
        // Lowered to 599, the total becomes 1,099.00: still over, but not raised, so nothing is
        // asked.
        amountBox(*remarks, "ceSKprice")->setValue(599);   // lowered, still over
        remarks->Button1Click();
        QVERIFY(s.messages.shown().isEmpty());
        QCOMPARE(remarks->result(), int(QDialog::Accepted));

        QVERIFY(lines.locate(QStringLiteral("F_ID"), line));
        auto raise = openEditor(lines, false, RecordEditor::ChangeMode, kContract);
        // One cent above the 599.00 now stored raises the total to 1,099.01, which asks.
        amountBox(*raise, "ceSKprice")->setValue(599.01);
        s.messages.answer(2);
        raise->Button1Click();
        QCOMPARE(s.messages.texts(), QStringList{kOverContract.arg("1,099.01")});
        // Declined, so the stored amount stays at the 599.00 of the previous save.
        QCOMPARE(s.db().scalar(SqlBuilder(QStringLiteral("select F_SKprice from t_SKrec where F_ID = ?"), line)).toDouble(),
                 599.0);

        // From the manager the line moves to the payable contract, where 599.00 is within
        // its 1 000.00, but 1 000.01 is not.
        s.messages.clear();
        QVERIFY(lines.locate(QStringLiteral("F_ID"), line));
        auto move = openEditor(lines, true, RecordEditor::ChangeMode, kOtherContract);
        // A due of 2,000 keeps the due question out of the move.
        amountBox(*move, "ceYSprice")->setValue(2000);
        // On the payable contract, which holds no lines, the whole 1,000.01 counts, not just its
        // rise over 599.00.
        amountBox(*move, "ceSKprice")->setValue(1000.01);
        s.messages.answer(1);
        move->Button1Click();
        QCOMPARE(s.messages.texts(), QStringList{kOverContract.arg("1,000.01")});
        QCOMPARE(move->result(), int(QDialog::Accepted));
        // Answered 是, so the line is saved onto the payable contract.
        QCOMPARE(s.db().scalar(SqlBuilder(QStringLiteral("select F_cltID from t_SKrec where F_ID = ?"), line)).toInt(),
                 kOtherContract);
    }
};

// QTEST_MAIN builds the application object and runs every private slot in turn.
QTEST_MAIN(TestOverCollection)
#include "tst_overcollection.moc"
