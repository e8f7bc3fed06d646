// Commands of the main window act on the contract the user saw when starting them, even
// when the list is read again while their question or editor is open (a search still
// waiting for typing to pause, or any other re-read).
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/widgets/PubWidgets.h"
#include "contracts/ufrmContractEdit.h"
#include "masterdata/uDLGenterCaption.h"
#include "platform/db/RecordSet.h"
#include "shell/uFrmMain.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <functional>

namespace {

// A message box that keeps the event loop running while it is open, as a real one does,
// answers every question with 是 and records what it showed.
class BoxThatWaits final : public MessageSink {
public:
    explicit BoxThatWaits(std::function<void()> whileOpen) : whileOpen_(std::move(whileOpen))
    {
        previous_ = setMessageSink(this);
    }
    ~BoxThatWaits() override { setMessageSink(previous_); }
    int show(const QString& text, int kind) override
    {
        shown << text;
        if (whileOpen_) whileOpen_();
        return kind == 1 || kind == 4 ? 1 : 0;
    }
    QStringList shown;

private:
    std::function<void()> whileOpen_;
    MessageSink* previous_ = nullptr;
};

// Longer than the typing pause: a pending search would fire inside the box.
void waitPastTypingPause()
{
    QTest::qWait(kTypingPauseMs * 2);
}

void addContracts(Database& db)
{
    const char* rows[][2] = {{"A01", "买卖合同"}, {"A02", "采购合同"}, {"A03", "供货协议"}, {"A04", "旧合同"}};
    int key = 0;
    for (const auto& r : rows) {
        ++key;
        db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_date, F_SFflag) "
                                             "values (?, ?, ?, '2024-02-01', 1)"),
                              key, r[0], r[1]));
    }
}

QStringList codes(Database& db, const QString& where = QStringLiteral("1=1"))
{
    QStringList out;
    QSqlQuery q = db.exec(SqlBuilder(QStringLiteral("select F_code from Contract where ") + where +
                                     QStringLiteral(" order by F_code")));
    while (q.next()) out << q.value(0).toString();
    return out;
}

void showAt(TFrmMain& main, const QString& code)
{
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.ComboBox1->setCurrentIndex(main.ComboBox1->findText(QStringLiteral("合同名称")));
    QVERIFY(main.QryMain->locate(QStringLiteral("F_code"), code));
}

// Types a search for contract names holding text; the list is not read again yet.
void typeNameSearch(TFrmMain& main, const QString& text)
{
    main.Edit1->setText(text);
}

}  // namespace

class TestCommandTarget : public QObject {
    Q_OBJECT
private slots:
    // How the list comes to be read again while the command's box is open.
    void deleteRemovesTheContractItNamed_data()
    {
        QTest::addColumn<bool>("typedBefore");   // a search typed just before the command
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("named");
        // The search still keeps the contract: it stays the target.
        QTest::newRow("typed, contract still listed") << true << "A02" << "A02" << "采购合同";
        // The search drops it: the list the command starts on is the searched one.
        QTest::newRow("typed, contract not listed") << true << "A03" << "A01" << "买卖合同";
        QTest::newRow("list re-read under the question") << false << "A04" << "A04" << "旧合同";
    }
    void deleteRemovesTheContractItNamed()
    {
        QFETCH(bool, typedBefore);
        QFETCH(QString, current);
        QFETCH(QString, deleted);
        QFETCH(QString, named);
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db());
        TFrmMain main;
        showAt(main, current);
        if (typedBefore) typeNameSearch(main, QStringLiteral("合同"));
        BoxThatWaits box([&] {
            waitPastTypingPause();
            if (!typedBefore) main.RefreshContractList();   // any other re-read; the first row becomes current
        });
        main.action(203)->trigger();
        QCOMPARE(box.shown.size(), 1);
        QVERIFY2(box.shown.first().contains(named), qPrintable(box.shown.first()));
        QStringList expected{"A01", "A02", "A03", "A04"};
        expected.removeOne(deleted);
        QCOMPARE(codes(s.db()), expected);
    }

    // A contract approved on another workstation while the question is open stays.
    void deleteRefusesAContractApprovedMeanwhile()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db());
        TFrmMain main;
        showAt(main, QStringLiteral("A02"));
        BoxThatWaits box([&] {
            if (box.shown.size() == 1) s.db().execute(QStringLiteral("update Contract set F_SHemp = 'boss' where F_code = 'A02'"));
        });
        main.action(203)->trigger();
        QCOMPARE(box.shown.size(), 2);
        QVERIFY(box.shown.at(1).startsWith(QStringLiteral("合同已审批")));
        QCOMPARE(codes(s.db()).size(), 4);
    }

    // Ctrl+E typed within the typing pause, and a re-read while the editor is open: the
    // change is saved into the contract the editor shows, and no other row is touched.
    void editorSavesIntoTheContractItShows_data()
    {
        QTest::addColumn<bool>("typedBefore");
        QTest::newRow("typed just before Ctrl+E") << true;
        QTest::newRow("list re-read while editing") << false;
    }
    void editorSavesIntoTheContractItShows()
    {
        QFETCH(bool, typedBefore);
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db());
        TFrmMain main;
        showAt(main, QStringLiteral("A02"));
        if (typedBefore) typeNameSearch(main, QStringLiteral("合同"));
        QString shownName;
        DialogScript script([&](QDialog* d) {
            auto* editor = qobject_cast<TfrmContractEdit*>(d);
            if (!editor) return d->result();
            shownName = editor->edtName->text();
            waitPastTypingPause();
            if (!typedBefore) main.RefreshContractList();
            editor->edtName->setText(QStringLiteral("采购合同（修订）"));
            editor->Button1Click();
            return d->result();
        });
        QTest::keyClick(main.DBGridEh1, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(shownName, QStringLiteral("采购合同"));
        QCOMPARE(codes(s.db(), QStringLiteral("F_name = '采购合同（修订）'")), QStringList{"A02"});
        QCOMPARE(codes(s.db(), QStringLiteral("F_name in ('买卖合同', '供货协议', '旧合同')")),
                 (QStringList{"A01", "A03", "A04"}));
        QCOMPARE(s.db().scalar(SqlBuilder(QStringLiteral("select count(distinct F_cltID) from Contract"))).toInt(), 4);
    }

    // The batch change goes to the contracts selected when it started.
    void batchChangeKeepsItsSelection()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContracts(s.db());
        TFrmMain main;
        showAt(main, QStringLiteral("A03"));
        QItemSelectionModel* sel = main.DBGridEh1->selectionModel();
        sel->clearSelection();
        for (int row : {2, 3})
            sel->select(main.DBGridEh1->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        BoxThatWaits box([&] { waitPastTypingPause(); });
        DialogScript script([&](QDialog* d) {
            if (auto* entry = qobject_cast<TDLGenterCaption*>(d)) {
                typeNameSearch(main, QStringLiteral("买卖"));
                main.RefreshContractList();   // the list now holds other rows, none selected
                entry->edtCurValue->setText(QStringLiteral("\\\\服务"));
                entry->Button1Click();
            }
            return d->result();
        });
        main.action(213)->trigger();
        QCOMPARE(codes(s.db(), QStringLiteral("F_type = '\\\\服务'")), (QStringList{"A03", "A04"}));
    }
};

QTEST_MAIN(TestCommandTarget)
#include "tst_commandtarget.moc"
