// The contract editor: preparing a new, changed or copied contract, the checks and the
// save, the approval lock, the pickers and keys, and contract numbers and keys when
// several workstations save at once.
#include "access/OperatorStore.h"
#include "access/uFrmOperLogin.h"
#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/NumberFormat.h"
#include "app/PubUnit.h"
#include "app/TreeCodes.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/DBNavigator.h"
#include "app/widgets/NumberBox.h"
#include "app/CodeSeries.h"
#include "contracts/ContractStore.h"
#include "contracts/ufrmContractEdit.h"
#include "masterdata/uDlgCltXz.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "shell/uFrmMain.h"
#include "tests/masterdata/MasterFixtures.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <thread>

namespace {

// today() gives the date part of contract numbers. todayCode pads the serial to at least three
// digits: 7 gives HT-<today>-007, while 1000 keeps all four digits.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }
QString todayCode(int serial) { return QStringLiteral("HT-%1-%2").arg(today()).arg(serial, 3, 10, QLatin1Char('0')); }

// Inserts a contract whose key becomes F_cltID. An empty approver leaves it unapproved. The end
// date is the unset date, F_SFflag -1 is the pay direction, and F_GDflag 0 means not archived, as
// the editor tests read these columns.
void addContract(Database& db, int key, const QString& code, const QString& name, const QString& approver = {},
                 const QString& date = QStringLiteral("2024-01-05"))
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_date, F_SHemp, F_empName, "
                                         "F_status, F_totalPrice, F_beginDate, F_endDate, F_SFflag, F_GDflag) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          key, code, name, date, approver, QStringLiteral("张伟"), QStringLiteral("执行中"), 1000.0,
                          QStringLiteral("2024-02-01"), QStringLiteral("1900-08-14"), -1, 0));
}

// One value of the database as the program reads it (dates as "yyyy-MM-dd").
QString value(Database& db, const QString& select, const QVariant& bound = {})
{
    // Adding an empty text with a value binds that value to the statement's single placeholder.
    SqlBuilder q(select);
    if (bound.isValid()) q.add(QString(), bound);
    return DateText::asText(db.scalar(q));
}

// Counts all contracts unless a different count query is given.
int count(Database& db, const QString& select = QStringLiteral("select count(*) from Contract"))
{
    return db.scalar(select).toInt();
}

// Automatic numbering and the settings the editor reads are workstation state; every
// case states its own and leaves them as it found them.
struct Settings {
    // KeyValues 1 to 11 caption the custom fields: five text, three number and three date fields.
    // captionsAndMoney maps 1 to ZF1, 6 to SZ1 and 11 to RQ3, and entry 0 is left alone. This
    // money format shows two decimals, so 1000.125 appears as 1,000.13.
    explicit Settings(bool autoNumbers)
    {
        bAutoHTCode = autoNumbers;
        TotalFormat = MakeNumberFormat(2, 3);
        const char* captions[12] = {"", "字符项一", "字符项二", "字符项三", "字符项四", "字符项五", "数值项一",
                                    "数值项二", "数值项三", "日期项一", "日期项二", "日期项三"};
        for (int i = 1; i <= 11; ++i) KeyValues[i] = QString::fromUtf8(captions[i]);
    }
    // Switches numbering back to typed, drops the money format and empties every caption.
    ~Settings()
    {
        bAutoHTCode = false;
        TotalFormat.clear();
        for (QString& v : KeyValues) v.clear();
    }
};

// The main window of the session under test: the editor's opener.
TFrmMain* openMain = nullptr;

// A session with the main window, whose contract list the editor reads and refreshes.
struct Desk {
    explicit Desk(const QString& engine, const QString& oper = QStringLiteral("admin"), int scope = 0,
                  const QString& depts = {})
        : s(engine, oper, scope, depts)
    {
    }
    // The main window reads its contract list here, so the rows and settings in place before open
    // are what the list and the editor see. openMain lets edit() reach the window.
    void open()
    {
        main = std::make_unique<TFrmMain>();
        openMain = main.get();
        main->RefreshContractList();
    }
    // openMain is cleared first. The members are then destroyed in reverse order, so the window
    // goes before the session it reads from.
    ~Desk() { openMain = nullptr; }
    RecordSet& list() { return *main->QryMain; }
    TestSession s;
    std::unique_ptr<TFrmMain> main;
};

// Opens the editor in a mode and plays the user's part while it is shown; the result it
// closed with (0 while it is still open, or when it never opened).
int edit(int mode, const std::function<void(TfrmContractEdit&)>& play)
{
    // The script's callback receives the dialogs that are shown. For the contract editor it
    // records the opening and plays the user's part, and for every dialog it answers with the
    // result that dialog already holds. A run in which no editor appeared gives -1. Desk::open
    // must have set openMain beforehand.
    bool opened = false;
    DialogScript script([&](QDialog* d) {
        if (auto* e = qobject_cast<TfrmContractEdit*>(d)) {
            opened = true;
            play(*e);
        }
        return d->result();
    });
    const int result = openMain->OpenContractEditor(mode);
    return opened ? result : -1;
}

QTreeWidgetItem* nodeOfPath(QTreeWidget* tree, const QString& path)
{
    // Walks the whole tree depth first, skipping top-level items, and returns the first item whose
    // TreeNodePath from level 1 equals path, or nullptr if none does.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->parent() && TreeNodePath(*it, 1) == path) return *it;
    return nullptr;
}

// The colour a control is painted with, away from its text and its drop-down button.
QColor background(QWidget* w)
{
    // Samples one pixel at three quarters of the width and half the height: a 200 by 30 grab is
    // read at (150, 15).
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() * 3 / 4, image.height() / 2);
}

}  // namespace

class TestContractEdit : public QObject {
    Q_OBJECT
private slots:
    // A new contract: its number (automatic or typed), its key, the category chosen in the
    // main window's tree and the defaults of every field.
    void newContract_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("autoNumbers");
        for (const QString& e : testEngines()) {
            QTest::newRow(qPrintable(e + ": automatic")) << e << true;
            QTest::newRow(qPrintable(e + ": typed")) << e << false;
        }
    }
    // One contract exists, with key 7 and a number from another day. The new key is therefore 8,
    // and under automatic numbering today's series starts at 001. The tree category is selected
    // and opened before the editor, which takes it as the new contract's type.
    void newContract()
    {
        QFETCH(QString, engine);
        QFETCH(bool, autoNumbers);
        Desk d(engine);
        addContract(d.s.db(), 7, QStringLiteral("HT-20240105-003"), QStringLiteral("旧合同"));
        Settings settings(autoNumbers);
        d.open();
        LoadTreeCodes(d.main->tvTree, QStringLiteral("合同类型"), QStringLiteral("type"));
        d.main->tvTree->setCurrentItem(nodeOfPath(d.main->tvTree, QStringLiteral("\\\\工程合同\\施工")));
        d.main->tvTreeDblClick();   // the list shows that category

        const int result = edit(0, [&](TfrmContractEdit& e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("合同档案 - 新增"));
            QVERIFY(!e.CheckBox1->isHidden());
            QVERIFY(e.DBNavigator1->isHidden());
            QCOMPARE(e.contractKey(), 8);
            // Automatic numbering shows the number read-only and out of the tab chain; typed
            // numbering leaves an empty, editable box.
            QCOMPARE(e.edtcode->text(), autoNumbers ? todayCode(1) : QString());
            QCOMPARE(e.edtcode->isReadOnly(), autoNumbers);
            QCOMPARE(e.edtcode->focusPolicy(), autoNumbers ? Qt::NoFocus : Qt::StrongFocus);
            QCOMPARE(e.cbeType->text(), QStringLiteral("\\\\工程合同\\施工"));
            QCOMPARE(e.cbbStatus->currentText(), QStringLiteral("未执行"));
            QCOMPARE(e.dtpDate->date(), QDate::currentDate());
            QCOMPARE(e.dtpeditdate->date(), QDate::currentDate());
            for (CheckDateEdit* opt : {e.dtpBeginDate, e.dtpEndDate, e.dtpRQ1, e.dtpRQ2, e.dtpRQ3}) {
                QVERIFY(!opt->isChecked());
                QCOMPARE(opt->date(), QDate::currentDate());
            }
            QVERIFY(e.rbReceive->isChecked());
            QVERIFY(!e.cbGDflag->isChecked());
            QVERIFY(e.cbeGDpath->isHidden());
            QVERIFY(e.lblGDpath->isHidden());
            QCOMPARE(e.ceTotalPrice->value(), 0.0);
            QVERIFY(e.edtName->text().isEmpty());
            QVERIFY(!e.edtName->isReadOnly());
            QVERIFY(e.cbbEmpName->isEnabled());
            QVERIFY(e.cbbDept->findText(QStringLiteral("工程部")) >= 0);   // the lists are offered
            // The padded number and name are stored trimmed. Unticking CheckBox1 makes the save
            // close the dialog.
            if (!autoNumbers) e.edtcode->setText(QStringLiteral(" HT-手工-1 "));
            e.edtName->setText(QStringLiteral("  施工合同  "));
            e.CheckBox1->setChecked(false);
            e.Button1Click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(d.s.messages.shown().isEmpty());
        const QString code = autoNumbers ? todayCode(1) : QStringLiteral("HT-手工-1");
        QCOMPARE(value(d.s.db(), "select F_name from Contract where F_code = ?", code), QStringLiteral("施工合同"));
        // F_cltID holds the contract key that the editor prepared.
        QCOMPARE(value(d.s.db(), "select F_cltID from Contract where F_code = ?", code), QStringLiteral("8"));
        QCOMPARE(value(d.s.db(), "select F_type from Contract where F_code = ?", code), QStringLiteral("\\\\工程合同\\施工"));
        QCOMPARE(value(d.s.db(), "select F_status from Contract where F_code = ?", code), QStringLiteral("未执行"));
        // The list (of the category chosen) shows the saved contract as the current one,
        // and the status bar its count.
        QCOMPARE(d.list().fieldText(QStringLiteral("F_code")), code);
        // The status bar counts the list of the chosen category, which holds only the new
        // contract.
        QCOMPARE(d.main->statusPanel(2)->text(), QStringLiteral("合同总数：1"));

        // With the tree's root selected the category starts empty.
        d.main->tvTree->setCurrentItem(d.main->tvTree->topLevelItem(0));
        // This run's result is not checked; only the preset category is.
        edit(0, [&](TfrmContractEdit& e) { QCOMPARE(e.cbeType->text(), QString()); });
    }

    // The store continues the day's greatest number; numbers typed by hand in other shapes
    // and other days do not count.
    void nextNumber_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        // Only today's numbers in the shape HT-date-serial count, and serials are compared as
        // numbers. With 999 and 1000 stored the next is 1001, even though 999 sorts after 1000 as
        // text. A serial followed by -1 or by a letter is ignored: 001, 007 and 001-1 give 008,
        // and 001 with 002 plus a letter gives 002.
        for (const QString& e : testEngines()) {
            QTest::newRow(qPrintable(e + ": first of the day")) << e << QStringList{"HT-20240105-007"} << todayCode(1);
            QTest::newRow(qPrintable(e + ": next")) << e << QStringList{todayCode(6), todayCode(7)} << todayCode(8);
            QTest::newRow(qPrintable(e + ": carry")) << e << QStringList{todayCode(99)} << todayCode(100);
            QTest::newRow(qPrintable(e + ": past 999"))
                << e << QStringList{todayCode(999), QStringLiteral("HT-%1-1000").arg(today())}
                << QStringLiteral("HT-%1-1001").arg(today());
            QTest::newRow(qPrintable(e + ": a suffix typed by hand"))
                << e << QStringList{todayCode(1), todayCode(7), todayCode(1) + QStringLiteral("-1")} << todayCode(8);
            QTest::newRow(qPrintable(e + ": letters typed after the serial"))
                << e << QStringList{todayCode(1), todayCode(2) + QStringLiteral("补")} << todayCode(2);
        }
    }
    // Keys run from 1 to n for n stored rows, so the next key is n + 1. The store and the data
    // module must agree on the next number.
    void nextNumber()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        TestSession s(engine);
        int key = 0;
        for (const QString& code : stored) addContract(s.db(), ++key, code, QStringLiteral("合同") + code);
        QCOMPARE(CodeSeries::nextContractCode(s.db(), QDate::currentDate()), next);
        QCOMPARE(dmData->NextContractCode(), next);   // the editor shows what the save would take
        QCOMPARE(ContractStore::nextKey(s.db()), key + 1);
    }

    // A day whose only number was typed by hand in another shape: the new contract
    // begins the day's series, on every workstation, with no message.
    void numberTypedByHandInAnotherShape()
    {
        // The day's only number ends in letters, so it does not count; the series starts at 001
        // and no clash message is shown.
        Desk d(QStringLiteral("sqlite"));
        addContract(d.s.db(), 1, QStringLiteral("HT-%1-abc").arg(today()), QStringLiteral("手工编号"));
        Settings settings(true);
        d.open();
        QCOMPARE(edit(0, [](TfrmContractEdit& e) {
                     QCOMPARE(e.edtcode->text(), todayCode(1));
                     e.edtName->setText(QStringLiteral("新合同"));
                     e.Button1Click();
                 }),
                 int(QDialog::Accepted));
        QVERIFY(d.s.messages.shown().isEmpty());
        QCOMPARE(value(d.s.db(), "select F_name from Contract where F_code = ?", todayCode(1)), QStringLiteral("新合同"));
    }

    // Every field reaches its column (texts trimmed, the custom texts as typed, unticked
    // dates as the unset date) and comes back the same when the contract is changed.
    void savesAndReloadsEveryField_data() { addEngineRows(); }
    // One contract is saved with every field filled, most of them padded with spaces, then
    // reopened and changed. Texts are stored trimmed, except the custom text fields. Unticked
    // dates store the unset date, pay stores F_SFflag -1 and receive stores 1, and no approver is
    // written.
    void savesAndReloadsEveryField()
    {
        QFETCH(QString, engine);
        Desk d(engine);
        Settings settings(false);
        d.open();
        // The contract is saved as archived, so the list must include archived contracts for
        // locate to find it later.
        d.main->CheckBox1->click();   // the list includes archived contracts
        const QDate signing(2024, 3, 15), entry(2024, 3, 16), end(2024, 12, 31), rq2(2025, 1, 2);
        edit(0, [&](TfrmContractEdit& e) {
            e.edtcode->setText(QStringLiteral(" HT-O'1 "));
            e.edtName->setText(QStringLiteral(" O'Neil 设备采购 "));
            e.cbeType->setText(QStringLiteral(" \\\\采购合同\\设备 "));
            e.cbbEmpName->setEditText(QStringLiteral(" 王芳 "));
            e.dtpDate->setDate(signing);
            e.dtpeditdate->setDate(entry);
            e.ceTotalPrice->setValue(123456.78);
            e.dtpEndDate->setChecked(true);
            e.dtpEndDate->setDate(end);
            e.cbeFilePath->setText(QStringLiteral(" /srv/合同/a.pdf "));
            e.cbGDflag->setChecked(true);
            // The click handler is called after ticking so that the archive path box is shown
            // before it is filled.
            e.cbGDflagClick();
            e.cbeGDpath->setText(QStringLiteral(" /srv/归档 "));
            e.cbbStatus->setEditText(QStringLiteral(" 执行中 "));
            e.cbeClient1->setText(QStringLiteral(" 甲方公司 "));
            e.edtFZR1->setText(QStringLiteral(" 张三 "));
            e.cbeClient2->setText(QStringLiteral(" 乙方公司 "));
            e.edtFZR2->setText(QStringLiteral(" 李四 "));
            e.rbPay->setChecked(true);
            e.cbbPriceUnit->setEditText(QStringLiteral(" 美元 "));
            e.cbbDept->setEditText(QStringLiteral(" 采购部 "));
            e.Memo1->setPlainText(QStringLiteral("  第一行\n第二行  \n"));
            e.Memo2->setPlainText(QStringLiteral(" 无 "));
            e.edtZF1->setText(QStringLiteral(" 留空格 "));
            e.edtZF5->setText(QStringLiteral("五"));
            e.rceSZ1->setValue(1.5);
            e.rceSZ3->setValue(-3);
            e.dtpRQ2->setChecked(true);
            e.dtpRQ2->setDate(rq2);
            e.CheckBox1->setChecked(false);
            e.Button1Click();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        QVERIFY(d.s.messages.shown().isEmpty());
        Database& db = d.s.db();
        // The apostrophe in the number is doubled inside the literal.
        const QString where = QStringLiteral(" from Contract where F_code = 'HT-O''1'");
        auto col = [&](const char* c) { return value(db, QStringLiteral("select ") + QLatin1String(c) + where); };
        QCOMPARE(col("F_name"), QStringLiteral("O'Neil 设备采购"));
        QCOMPARE(col("F_type"), QStringLiteral("\\\\采购合同\\设备"));
        QCOMPARE(col("F_empName"), QStringLiteral("王芳"));
        QCOMPARE(col("F_date"), QStringLiteral("2024-03-15"));
        QCOMPARE(col("F_editDate"), QStringLiteral("2024-03-16"));
        QCOMPARE(col("F_totalPrice").toDouble(), 123456.78);
        QCOMPARE(col("F_beginDate"), QStringLiteral("1900-08-14"));
        QCOMPARE(col("F_endDate"), QStringLiteral("2024-12-31"));
        QCOMPARE(col("F_filePath"), QStringLiteral("/srv/合同/a.pdf"));
        QCOMPARE(col("F_GDflag"), QStringLiteral("1"));
        QCOMPARE(col("F_GDpath"), QStringLiteral("/srv/归档"));
        QCOMPARE(col("F_status"), QStringLiteral("执行中"));
        QCOMPARE(col("F_client1"), QStringLiteral("甲方公司"));
        QCOMPARE(col("F_FZR1"), QStringLiteral("张三"));
        QCOMPARE(col("F_client2"), QStringLiteral("乙方公司"));
        QCOMPARE(col("F_FZR2"), QStringLiteral("李四"));
        QCOMPARE(col("F_SFflag"), QStringLiteral("-1"));
        QCOMPARE(col("F_priceUnit"), QStringLiteral("美元"));
        QCOMPARE(col("F_dept"), QStringLiteral("采购部"));
        QCOMPARE(col("F_memo1"), QStringLiteral("第一行\n第二行"));
        QCOMPARE(col("F_memo2"), QStringLiteral("无"));
        QCOMPARE(col("F_ZF1"), QStringLiteral(" 留空格 "));
        QCOMPARE(col("F_ZF5"), QStringLiteral("五"));
        QCOMPARE(col("F_SZ1").toDouble(), 1.5);
        QCOMPARE(col("F_SZ3").toDouble(), -3.0);
        QCOMPARE(col("F_RQ1"), QStringLiteral("1900-08-14"));
        QCOMPARE(col("F_RQ2"), QStringLiteral("2025-01-02"));
        QCOMPARE(col("coalesce(F_SHemp,'')"), QString());
        // The first key in an empty table is 1.
        QCOMPARE(col("F_cltID"), QStringLiteral("1"));

        // Changing it shows every field as saved; a save updates the same row.
        QVERIFY(d.list().locate(QStringLiteral("F_code"), QStringLiteral("HT-O'1")));
        const int result = edit(1, [&](TfrmContractEdit& e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("合同档案 - 修改"));
            QVERIFY(e.CheckBox1->isHidden());
            QVERIFY(!e.DBNavigator1->isHidden());
            QCOMPARE(e.edtcode->text(), QStringLiteral("HT-O'1"));
            QVERIFY(!e.edtcode->isReadOnly());
            QCOMPARE(e.edtName->text(), QStringLiteral("O'Neil 设备采购"));
            QCOMPARE(e.cbbEmpName->currentText(), QStringLiteral("王芳"));
            QCOMPARE(e.dtpDate->date(), signing);
            QCOMPARE(e.dtpeditdate->date(), entry);
            QCOMPARE(e.ceTotalPrice->value(), 123456.78);
            // The amount is shown with thousands separators and the two decimals of the money
            // format.
            QCOMPARE(e.ceTotalPrice->text(), QStringLiteral("123,456.78"));
            QVERIFY(!e.dtpBeginDate->isChecked());
            QCOMPARE(e.dtpBeginDate->date(), QDate::currentDate());
            QVERIFY(e.dtpEndDate->isChecked());
            QCOMPARE(e.dtpEndDate->date(), end);
            QVERIFY(e.cbGDflag->isChecked());
            QVERIFY(!e.cbeGDpath->isHidden());
            QCOMPARE(e.cbeGDpath->text(), QStringLiteral("/srv/归档"));
            QVERIFY(e.rbPay->isChecked());
            QCOMPARE(e.cbbStatus->currentText(), QStringLiteral("执行中"));
            QCOMPARE(e.cbbPriceUnit->currentText(), QStringLiteral("美元"));
            QCOMPARE(e.cbbDept->currentText(), QStringLiteral("采购部"));
            QCOMPARE(e.Memo1->toPlainText(), QStringLiteral("第一行\n第二行"));
            QCOMPARE(e.edtZF1->text(), QStringLiteral(" 留空格 "));
            QCOMPARE(e.rceSZ3->value(), -3.0);
            QVERIFY(!e.dtpRQ1->isChecked());
            QVERIFY(e.dtpRQ2->isChecked());
            QCOMPARE(e.dtpRQ2->date(), rq2);
            // Unticking the end date and choosing receive must store the unset date and F_SFflag 1
            // in the same row.
            e.dtpEndDate->setChecked(false);
            e.rbReceive->setChecked(true);
            e.edtName->setText(QStringLiteral("O'Neil 设备采购（补充）"));
            e.Button1Click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(count(db), 1);
        QCOMPARE(col("F_name"), QStringLiteral("O'Neil 设备采购（补充）"));
        QCOMPARE(col("F_endDate"), QStringLiteral("1900-08-14"));
        QCOMPARE(col("F_SFflag"), QStringLiteral("1"));
        QCOMPARE(d.list().fieldText(QStringLiteral("F_name")), QStringLiteral("O'Neil 设备采购（补充）"));
    }

    // A number that another contract holds: refused when typed, replaced when automatic;
    // a contract keeps its own number.
    void numberClashes_data() { addEngineRows(); }
    // Numbers are compared without regard to letter case. A typed clash is refused with a type-0
    // message and nothing is stored, while a contract may keep its own number. Under automatic
    // numbering a clash is silently replaced with today's next serial.
    void numberClashes()
    {
        QFETCH(QString, engine);
        Desk d(engine);
        Database& db = d.s.db();
        addContract(db, 1, QStringLiteral("HT-A"), QStringLiteral("甲"));
        addContract(db, 2, QStringLiteral("HT-B"), QStringLiteral("乙"));
        {
            Settings manual(false);
            d.open();
            // New, typed number of another contract (in other letters: numbers ignore case).
            edit(0, [](TfrmContractEdit& e) {
                e.edtcode->setText(QStringLiteral("ht-a"));
                e.edtName->setText(QStringLiteral("丙"));
                e.Button1Click();
                QCOMPARE(e.result(), 0);
            });
            QCOMPARE(d.s.messages.shown(), (QList<QPair<QString, int>>{{"合同编号重复，请重新输入！", 0}}));
            QCOMPARE(count(db), 2);

            // Change: another's number is refused, the contract's own accepted.
            d.s.messages.clear();
            QVERIFY(d.list().locate(QStringLiteral("F_code"), QStringLiteral("HT-B")));
            edit(1, [](TfrmContractEdit& e) {
                e.edtcode->setText(QStringLiteral("HT-A"));
                e.Button1Click();
                QCOMPARE(e.result(), 0);
                e.edtcode->setText(QStringLiteral("HT-B"));
                e.edtName->setText(QStringLiteral("乙（改）"));
                e.Button1Click();
                QCOMPARE(e.result(), int(QDialog::Accepted));
            });
            QCOMPARE(d.s.messages.texts(), QStringList{"合同编号重复，请重新输入！"});
            QCOMPARE(value(db, "select F_name from Contract where F_code = 'HT-B'"), QStringLiteral("乙（改）"));
        }
        // Automatic numbering now applies to the same main window and list.
        Settings automatic(true);
        d.s.messages.clear();
        // Change, automatic numbering, edited to another's number: a fresh number, no message.
        QVERIFY(d.list().locate(QStringLiteral("F_code"), QStringLiteral("HT-B")));
        edit(1, [](TfrmContractEdit& e) {
            e.edtcode->setText(QStringLiteral("HT-A"));
            e.Button1Click();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        // HT-A and HT-B are not numbers of today, so the replacement is 001.
        QCOMPARE(value(db, "select F_name from Contract where F_code = ?", todayCode(1)), QStringLiteral("乙（改）"));
        // New, automatic: another workstation stores the number shown meanwhile.
        edit(0, [&](TfrmContractEdit& e) {
            // The editor prepared 002 and key 3, since the greatest key was 2. A direct insert
            // then takes both, so the save moves on to 003 and key 4.
            QCOMPARE(e.edtcode->text(), todayCode(2));
            addContract(db, 3, todayCode(2), QStringLiteral("别的工作站"));
            e.edtName->setText(QStringLiteral("后来的合同"));
            e.Button1Click();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        // No message is shown for the number that was taken in the meantime.
        QVERIFY(d.s.messages.shown().isEmpty());
        QCOMPARE(value(db, "select F_name from Contract where F_code = ?", todayCode(3)), QStringLiteral("后来的合同"));
        QCOMPARE(value(db, "select F_cltID from Contract where F_code = ?", todayCode(3)), QStringLiteral("4"));
    }

    // The number is checked by the insert itself: a number stored since the check (by a
    // writer that does not wait for the table) is replaced, or refused when typed.
    void numberTakenAtInsert_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("autoNumbers");
        for (const QString& e : testEngines()) {
            QTest::newRow(qPrintable(e + ": automatic")) << e << true;
            QTest::newRow(qPrintable(e + ": typed")) << e << false;
        }
    }
    // Between preparing and saving, a second connection stores the number and key this one
    // prepared, plus the next number with key + 1. Automatic numbering then saves 003 with key +
    // 2; a typed number is refused, leaving only those two rows.
    void numberTakenAtInsert()
    {
        QFETCH(QString, engine);
        QFETCH(bool, autoNumbers);
        TestSession s(engine);
        Database& mine = s.db();
        const QDate day = QDate::currentDate();
        ContractStore::Fields f;
        f.name = QStringLiteral("本工作站");
        f.code = CodeSeries::nextContractCode(mine, day);
        const int key = ContractStore::nextKey(mine);
        // The second connection writes outside this session's connection, as another workstation
        // would.
        auto other = Database::connect(mine.params());
        addContract(*other, key, f.code, QStringLiteral("另一工作站"));
        addContract(*other, key + 1, todayCode(2), QStringLiteral("另一工作站二"));

        const ContractStore::SaveResult r = ContractStore::save(mine, f, 0, key, autoNumbers, day);
        if (!autoNumbers) {
            QVERIFY(!r.saved);
            QCOMPARE(count(mine), 2);
            return;
        }
        QVERIFY(r.saved);
        QCOMPARE(r.code, todayCode(3));
        QCOMPARE(r.key, key + 2);
        QCOMPARE(value(mine, "select F_name from Contract where F_ID = ?", r.id), QStringLiteral("本工作站"));
        QCOMPARE(value(mine, "select F_cltID from Contract where F_code = ?", todayCode(3)), QString::number(key + 2));
    }

    // Two workstations saving new contracts at the same moment, each with the number and
    // key it prepared before the other saved: no number and no key is stored twice.
    void twoWorkstationsAtOnce_data() { addEngineRows(); }
    // Two stations save 15 contracts each, reading the next number and key just before each save.
    // Even rounds (0 to 14, eight per station) get a number and odd rounds get none. The check
    // therefore expects 16 distinct numbers, up to 016, and 30 distinct keys.
    void twoWorkstationsAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // On Postgres each insert waits 0.02 s in a trigger, which widens the window in which the
        // two saves overlap.
        if (engine == QLatin1String("postgres")) {
            // A slow insert holds each save open long enough for the other to meet it.
            t->execute("create function slow_insert() returns trigger as $$ begin perform pg_sleep(0.02); return new; "
                       "end $$ language plpgsql");
            t->execute("create trigger slow_insert before insert on Contract for each row execute function slow_insert()");
        }
        constexpr int perStation = 15;
        const QStringList errors = runStationsAtOnce(t.params(), 2, [&](int n, Database& db) {
            for (int i = 0; i < perStation; ++i) {
                ContractStore::Fields f;
                f.name = QStringLiteral("工作站%1-%2").arg(n).arg(i);
                f.date = QStringLiteral("2024-01-05");
                // Automatic numbers, and contracts saved without a number, whose keys
                // no number clash keeps apart.
                if (i % 2 == 0) f.code = CodeSeries::nextContractCode(db, QDate::currentDate());
                const int key = ContractStore::nextKey(db);
                // Yielding between reading the key and saving gives the other station a chance to
                // run in between.
                std::this_thread::yield();
                // A save that is not made throws DbError, which ends that station's run.
                if (!ContractStore::save(db, f, 0, key, true).saved) throw DbError(QStringLiteral("not saved"));
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(count(t.db()), 2 * perStation);
        QCOMPARE(count(t.db(), "select count(distinct F_cltID) from Contract"), 2 * perStation);
        // (15 + 1) / 2 gives 8 numbered rounds per station, 16 in all.
        const int numbered = 2 * ((perStation + 1) / 2);
        QCOMPARE(count(t.db(), "select count(distinct F_code) from Contract where F_code <> ''"), numbered);
        QCOMPARE(value(t.db(), "select max(F_code) from Contract"), todayCode(numbered));
    }

    // Two workstations numbering automatically at full speed, each showing the number it
    // read before saving, as the editor does: every save succeeds, with numbers 001 upwards
    // and none twice, and no insert is tried with a number another save already took.
    void automaticNumbersFromTwoWorkstations_data() { addEngineRows(); }
    // With 300 saves per station, 600 distinct numbers and keys are expected, the greatest number
    // being 600. On Postgres a helper counts insert attempts on Contract, and the count must equal
    // the 600 rows.
    void automaticNumbersFromTwoWorkstations()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        const bool countAttempts = engine == QLatin1String("postgres");
        if (countAttempts) countInsertAttempts(t.db(), QStringLiteral("Contract"));
        constexpr int perStation = 300;
        const QDate day = QDate::currentDate();
        const QStringList errors = runStationsAtOnce(t.params(), 2, [&](int n, Database& db) {
            for (int i = 0; i < perStation; ++i) {
                ContractStore::Fields f;
                f.name = QStringLiteral("工作站%1-%2").arg(n).arg(i);
                f.code = CodeSeries::nextContractCode(db, day);
                if (!ContractStore::save(db, f, 0, ContractStore::nextKey(db), true, day).saved)
                    throw DbError(QStringLiteral("not saved"));
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(count(t.db(), "select count(distinct F_code) from Contract"), 2 * perStation);
        QCOMPARE(count(t.db(), "select count(distinct F_cltID) from Contract"), 2 * perStation);
        QCOMPARE(value(t.db(), "select max(F_code) from Contract"), todayCode(2 * perStation));
        if (countAttempts) QCOMPARE(insertAttempts(t.db()), 2 * perStation);
    }

    // An approved contract: its main fields are locked (aqua), status, paths and custom
    // fields can still be changed, and it stays approved. A copy of it is free.
    void approvedContract_data() { addEngineRows(); }
    // A non-empty F_SHemp marks the contract as approved. The checks cover both the lock state and
    // the painted colour.
    void approvedContract()
    {
        QFETCH(QString, engine);
        Desk d(engine);
        Database& db = d.s.db();
        addContract(db, 5, QStringLiteral("HT-SH"), QStringLiteral("已审合同"), QStringLiteral("admin"));
        Settings settings(true);
        d.open();
        const QColor aqua(0, 255, 255);
        edit(1, [&](TfrmContractEdit& e) {
            // The editor is shown before any colours are sampled from grabs.
            e.show();
            for (QLineEdit* l : {e.edtcode, e.edtName, e.edtFZR1, e.edtFZR2}) {
                QVERIFY2(l->isReadOnly(), qPrintable(l->objectName()));
                QCOMPARE(background(l), aqua);
            }
            QVERIFY(e.Memo1->isReadOnly());
            QVERIFY(e.Memo2->isReadOnly());
            QVERIFY(e.ceTotalPrice->isReadOnly());
            // Every field of the contract's terms is disabled: category, salesperson, currency,
            // department, the dates, the clients and the direction group.
            for (QWidget* w : std::initializer_list<QWidget*>{e.cbeType, e.cbbEmpName, e.cbbPriceUnit, e.cbbDept, e.dtpDate,
                                                              e.dtpeditdate, e.dtpBeginDate, e.dtpEndDate, e.cbeClient1,
                                                              e.cbeClient2, e.RadioGroup1})
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            QCOMPARE(background(e.cbbEmpName), aqua);
            // Status, file path, archive flag and the custom fields stay editable, and the path
            // box is not painted aqua.
            for (QWidget* w : std::initializer_list<QWidget*>{e.cbbStatus, e.cbeFilePath, e.cbGDflag, e.edtZF1, e.rceSZ1,
                                                              e.dtpRQ1})
                QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
            QVERIFY(!e.cbeFilePath->isReadOnly());
            QVERIFY(!e.edtZF1->isReadOnly());
            QVERIFY(background(e.cbeFilePath) != aqua);
            e.cbbStatus->setEditText(QStringLiteral("已完成"));
            e.edtZF1->setText(QStringLiteral("补充"));
            e.Button1Click();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        QCOMPARE(value(db, "select F_status from Contract where F_code = 'HT-SH'"), QStringLiteral("已完成"));
        QCOMPARE(value(db, "select F_ZF1 from Contract where F_code = 'HT-SH'"), QStringLiteral("补充"));
        // The save keeps the approver and leaves the locked name untouched.
        QCOMPARE(value(db, "select F_SHemp from Contract where F_code = 'HT-SH'"), QStringLiteral("admin"));
        QCOMPARE(value(db, "select F_name from Contract where F_code = 'HT-SH'"), QStringLiteral("已审合同"));

        // The copy: every field free, a new key and number, the same content, not approved.
        QVERIFY(d.list().locate(QStringLiteral("F_code"), QStringLiteral("HT-SH")));
        // Answer 2 is queued for the duplicate-name question, which the copy raises because it
        // keeps the original's name.
        d.s.messages.answer(2);   // the same name again: keep it
        edit(2, [&](TfrmContractEdit& e) {
            e.show();
            QCOMPARE(e.windowTitle(), QStringLiteral("合同档案 - 新增"));
            QVERIFY(!e.edtName->isReadOnly());
            QVERIFY(background(e.edtName) != aqua);
            for (QWidget* w : std::initializer_list<QWidget*>{e.cbeType, e.cbbEmpName, e.dtpDate, e.RadioGroup1})
                QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
            // The copy takes key 6, one past the greatest key (5), and today's first number.
            QCOMPARE(e.contractKey(), 6);
            QCOMPARE(e.edtcode->text(), todayCode(1));
            QVERIFY(e.edtcode->isReadOnly());
            QCOMPARE(e.edtName->text(), QStringLiteral("已审合同"));
            QVERIFY(e.rbPay->isChecked());
            e.CheckBox1->setChecked(false);
            e.Button1Click();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        // The copy is unapproved and keeps both the status changed above and the pay direction.
        QCOMPARE(d.s.messages.texts(), QStringList{"合同名称“已审合同”重复，重新输入吗？"});
        QCOMPARE(value(db, "select coalesce(F_SHemp,'') from Contract where F_code = ?", todayCode(1)), QString());
        QCOMPARE(value(db, "select F_cltID from Contract where F_code = ?", todayCode(1)), QStringLiteral("6"));
        QCOMPARE(value(db, "select F_status from Contract where F_code = ?", todayCode(1)), QStringLiteral("已完成"));
        QCOMPARE(value(db, "select F_SFflag from Contract where F_code = ?", todayCode(1)), QStringLiteral("-1"));

        // Copying with typed numbers leaves the number to the operator.
        bAutoHTCode = false;
        QVERIFY(d.list().locate(QStringLiteral("F_code"), QStringLiteral("HT-SH")));
        edit(2, [](TfrmContractEdit& e) {
            QCOMPARE(e.edtcode->text(), QString());
            QVERIFY(!e.edtcode->isReadOnly());
        });
    }

    // "连续新增": each save leaves the window open on a fresh contract; the list follows.
    void consecutiveNew_data() { addEngineRows(); }
    // With CheckBox1 ticked, each save leaves the editor open, clears its fields, moves the focus
    // to the name and makes the saved contract the list's current row. Keys continue from 4 to 5,
    // 6 and 7, and numbers from 001 to 003. Unticking before the third save closes the editor,
    // leaving four contracts.
    void consecutiveNew()
    {
        QFETCH(QString, engine);
        Desk d(engine);
        addContract(d.s.db(), 4, QStringLiteral("HT-OLD"), QStringLiteral("旧合同"));
        Settings settings(true);
        d.open();
        QStringList focusAfterSave;
        const int result = edit(0, [&](TfrmContractEdit& e) {
            // The window must be active for the focus after a save to be checked.
            e.show();
            QApplication::setActiveWindow(&e);
            QVERIFY(QTest::qWaitForWindowActive(&e));
            e.CheckBox1->setChecked(true);
            for (const char* name : {"连续一", "连续二"}) {
                e.edtName->setText(QString::fromUtf8(name));
                e.cbeClient1->setText(QStringLiteral("甲方"));
                e.ceTotalPrice->setValue(10);
                e.Button1Click();
                // A result of 0 means the dialog is still open after the save.
                QCOMPARE(e.result(), 0);
                QVERIFY(e.isVisible());
                focusAfterSave << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
                QCOMPARE(e.edtName->text(), QString());
                QCOMPARE(e.cbeClient1->text(), QString());
                QCOMPARE(e.ceTotalPrice->value(), 0.0);
                QCOMPARE(e.windowTitle(), QStringLiteral("合同档案 - 新增"));
                // The list's current row is the contract just saved.
                QCOMPARE(d.list().fieldText(QStringLiteral("F_name")), QString::fromUtf8(name));
            }
            QCOMPARE(e.edtcode->text(), todayCode(3));
            // After two saves starting from key 4, the third prepared key is 7 and the third
            // number is 003.
            QCOMPARE(e.contractKey(), 7);
            e.CheckBox1->setChecked(false);
            e.edtName->setText(QStringLiteral("最后一个"));
            e.Button1Click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(focusAfterSave, (QStringList{"edtName", "edtName"}));
        QCOMPARE(column(d.s.db(), "select F_code from Contract where F_cltID >= 5 order by F_cltID"),
                 (QStringList{todayCode(1), todayCode(2), todayCode(3)}));
        QCOMPARE(d.main->statusPanel(2)->text(), QStringLiteral("合同总数：4"));
    }

    // A save reads the list again as it stands: an advanced query and a sort stay, the list
    // moves to the saved contract and the count follows.
    void saveKeepsTheListAsItStands_data() { addEngineRows(); }
    // An advanced query keeps only codes beginning with A, and two title clicks sort by code
    // descending. After a change, and again after a new contract, both the query and the sort
    // remain, the saved contract is current, and both counts become 3.
    void saveKeepsTheListAsItStands()
    {
        QFETCH(QString, engine);
        Desk d(engine);
        Database& db = d.s.db();
        addContract(db, 1, QStringLiteral("A1"), QStringLiteral("甲合同"));
        addContract(db, 2, QStringLiteral("A2"), QStringLiteral("乙合同"));
        addContract(db, 3, QStringLiteral("B1"), QStringLiteral("丙合同"));
        Settings settings(false);
        d.open();
        // Clicking SpeedButton2 lists the hook's statement and leaves the button checked, which
        // the saves must not undo.
        d.main->AdvancedQuery = [] {
            return SqlBuilder(QStringLiteral("select * from Contract where F_code like ?"), QStringLiteral("A%"));
        };
        d.main->SpeedButton2->click();
        const int code = d.main->DBGridEh1->columnPosition(QStringLiteral("F_code"));
        d.main->DBGridEh1TitleClick(code);
        d.main->DBGridEh1TitleClick(code);   // descending
        const auto codes = [&] {
            QStringList out;
            // Reads the code of every row in the list's current order.
            for (int r = 0; r < d.list().rowCount(); ++r) out << d.list().text(r, d.list().fieldIndex("F_code"));
            return out;
        };
        QCOMPARE(codes(), (QStringList{"A2", "A1"}));

        QVERIFY(d.list().locate(QStringLiteral("F_code"), QStringLiteral("A1")));
        edit(1, [](TfrmContractEdit& e) {
            e.edtName->setText(QStringLiteral("甲合同（改）"));
            e.Button1Click();
        });
        QVERIFY(d.main->SpeedButton2->isChecked());
        QCOMPARE(codes(), (QStringList{"A2", "A1"}));
        QCOMPARE(d.list().fieldText(QStringLiteral("F_name")), QStringLiteral("甲合同（改）"));

        edit(0, [](TfrmContractEdit& e) {
            e.edtcode->setText(QStringLiteral("A3"));
            e.edtName->setText(QStringLiteral("丁合同"));
            e.Button1Click();
        });
        QVERIFY(d.main->SpeedButton2->isChecked());
        // A3 sorts first under the descending sort, and B1 stays out of the list.
        QCOMPARE(codes(), (QStringList{"A3", "A2", "A1"}));
        QCOMPARE(d.list().fieldText(QStringLiteral("F_code")), QStringLiteral("A3"));
        QCOMPARE(d.main->lblHTnum->text(), QStringLiteral("合同总数： 3 个"));
        QCOMPARE(d.main->statusPanel(2)->text(), QStringLiteral("合同总数：3"));
    }

    // Once a save has put the count into the status bar, it is the count of the list on
    // show: after another search, and after a re-login by an operator who sees fewer.
    void statusCountFollowsTheListOnShow()
    {
        // Two of four contracts belong to an operator limited to their own contracts. After a save
        // the count is 5, and a search by code counts 1. After logging in again as that operator,
        // the list holds 2 rows and both count displays follow.
        Desk d(QStringLiteral("sqlite"));
        Database& db = d.s.db();
        for (int i = 1; i <= 4; ++i) addContract(db, i, QStringLiteral("A%1").arg(i), QStringLiteral("合同%1").arg(i));
        db.execute(QStringLiteral("update Contract set F_empName = 'clerk' where F_cltID in (2, 3)"));
        OperatorRecord clerk;
        clerk.name = QStringLiteral("clerk");
        clerk.scope = 1;
        SaveOperator(db, clerk, 0);
        Settings settings(false);
        d.open();
        edit(0, [](TfrmContractEdit& e) {
            e.edtcode->setText(QStringLiteral("A5"));
            e.edtName->setText(QStringLiteral("合同5"));
            e.CheckBox1->setChecked(false);
            e.Button1Click();
        });
        QCOMPARE(d.main->statusPanel(2)->text(), QStringLiteral("合同总数：5"));

        d.main->ComboBox1->setCurrentIndex(0);   // 合同编号
        d.main->Edit1->setText(QStringLiteral("A1"));
        d.main->RefreshContractList();
        QCOMPARE(d.main->statusPanel(2)->text(), QStringLiteral("合同总数：1"));
        d.main->Edit1->clear();
        d.main->RefreshContractList();

        // The zero-time timer fills in the login dialog once that dialog is active. It is queued
        // before the trigger because the dialog runs within that call.
        QTimer::singleShot(0, [] {
            auto* form = qobject_cast<TfrmOperLogin*>(QApplication::activeModalWidget());
            QVERIFY(form);
            form->cbbOperName->setEditText(QStringLiteral("clerk"));
            form->btnOkClick();
        });
        d.main->tbLogin->trigger();
        QCOMPARE(OperName, QStringLiteral("clerk"));
        QCOMPARE(d.list().rowCount(), 2);
        QCOMPARE(d.main->statusPanel(2)->text(), QStringLiteral("合同总数：2"));
        QCOMPARE(d.main->lblHTnum->text(), QStringLiteral("合同总数： 2 个"));
    }

    // An operator limited to own contracts is the salesperson of every contract saved,
    // including the next ones of "连续新增".
    void scopeOneSalesperson()
    {
        // The salesperson box shows the operator, disabled, both on the first form and on the
        // fresh form after a save that kept the editor open. The second save closes the editor.
        Desk d(QStringLiteral("sqlite"), QStringLiteral("op1"), 1);
        Settings settings(true);
        d.open();
        edit(0, [](TfrmContractEdit& e) {
            for (int round = 0; round < 2; ++round) {
                QCOMPARE(e.cbbEmpName->currentText(), QStringLiteral("op1"));
                QVERIFY(!e.cbbEmpName->isEnabled());
                e.edtName->setText(QStringLiteral("自己的合同%1").arg(round));
                e.CheckBox1->setChecked(round == 0);
                e.Button1Click();
            }
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        // Both saved rows carry the operator as their salesperson.
        QCOMPARE(column(d.s.db(), "select F_empName from Contract order by F_ID"), (QStringList{"op1", "op1"}));
        // The operator's list holds them, and a change keeps the salesperson fixed.
        QCOMPARE(d.list().rowCount(), 2);
        edit(1, [](TfrmContractEdit& e) {
            QCOMPARE(e.cbbEmpName->currentText(), QStringLiteral("op1"));
            QVERIFY(!e.cbbEmpName->isEnabled());
        });
    }

    // Scope 0 offers every salesperson; scope 2 (departments) offers none, and the box
    // keeps the contract's salesperson.
    void salespersonListByScope_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("offered");
        QTest::newRow("all contracts") << 0 << true;
        QTest::newRow("departments") << 2 << false;
    }
    // Under scope 0 the box lists the empName codes. Under scope 2 it is empty but still shows the
    // contract's own salesperson, which is not among those codes. The department list makes the
    // contract visible under scope 2.
    void salespersonListByScope()
    {
        QFETCH(int, scope);
        QFETCH(bool, offered);
        Desk d(QStringLiteral("sqlite"), QStringLiteral("op1"), scope, QStringLiteral("'销售部'"));
        d.s.db().execute(QStringLiteral("insert into t_code (F_type, F_name) values ('empName', '销售甲')"));
        d.s.db().execute(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_empName, F_dept, F_date, "
                                        "F_SFflag) values (1, 'S1', '部门合同', '销售乙', '销售部', '2024-01-01', 1)"));
        Settings settings(false);
        d.open();
        QVERIFY(d.list().locate(QStringLiteral("F_code"), QStringLiteral("S1")));
        edit(1, [&](TfrmContractEdit& e) {
            QCOMPARE(e.cbbEmpName->findText(QStringLiteral("销售甲")) >= 0, offered);
            if (!offered) QCOMPARE(e.cbbEmpName->count(), 0);
            QCOMPARE(e.cbbEmpName->currentText(), QStringLiteral("销售乙"));
        });
    }

    // An empty name is refused; a name in use is asked about, and "否" saves it anyway.
    void nameChecks_data() { addEngineRows(); }
    // Answers 1 and 2 are queued for the two duplicate-name questions. A blank name is refused,
    // and answer 1 returns to the name without saving; answer 2 saves. The check compares the
    // trimmed name, while the question quotes it as typed.
    void nameChecks()
    {
        QFETCH(QString, engine);
        Desk d(engine);
        addContract(d.s.db(), 1, QStringLiteral("HT-1"), QStringLiteral("O'Neil 合同"));
        Settings settings(false);
        d.open();
        d.s.messages.answer(1);
        d.s.messages.answer(2);
        QStringList focus;
        edit(0, [&](TfrmContractEdit& e) {
            e.show();
            QApplication::setActiveWindow(&e);
            QVERIFY(QTest::qWaitForWindowActive(&e));
            e.edtName->setText(QStringLiteral("   "));
            e.edtcode->setFocus();
            e.Button1Click();
            // Focus was put on the number before each click, so finding it on the name shows that
            // the refusal moved it there.
            focus << QApplication::focusWidget()->objectName();
            e.edtName->setText(QStringLiteral(" O'Neil 合同"));
            e.edtcode->setFocus();
            e.Button1Click();   // yes: back to the name
            focus << QApplication::focusWidget()->objectName();
            QCOMPARE(count(d.s.db()), 1);
            e.CheckBox1->setChecked(false);
            e.Button1Click();   // no: saved
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        const QList<QPair<QString, int>> expected = {{"当前合同名称不能为空！", 0},
                                                     {"合同名称“ O'Neil 合同”重复，重新输入吗？", 1},
                                                     {"合同名称“ O'Neil 合同”重复，重新输入吗？", 1}};
        QCOMPARE(d.s.messages.shown(), expected);
        QCOMPARE(focus, (QStringList{"edtName", "edtName"}));
        QCOMPARE(count(d.s.db(), "select count(*) from Contract where F_name = 'O''Neil 合同'"), 2);
    }

    // A statement that fails: rolled back, reported, and the form keeps its input.
    // A contract another workstation deleted while it was being changed is not reported
    // as saved, and not written again.
    void changedContractDeletedMeanwhile_data() { addEngineRows(); }
    // The row is deleted behind the open editor. The save must report a warning, store nothing,
    // leave no transaction open and keep the typed name.
    void changedContractDeletedMeanwhile()
    {
        QFETCH(QString, engine);
        Desk d(engine);
        addContract(d.s.db(), 1, QStringLiteral("HT-DEL"), QStringLiteral("将被删除"));
        Settings settings(false);
        d.open();
        edit(1, [&](TfrmContractEdit& e) {
            d.s.db().execute(QStringLiteral("delete from Contract"));
            e.edtName->setText(QStringLiteral("改过的名称"));
            e.Button1Click();
            QCOMPARE(e.result(), 0);
            QCOMPARE(e.edtName->text(), QStringLiteral("改过的名称"));
        });
        QCOMPARE(d.s.messages.shown().size(), 1);
        QCOMPARE(d.s.messages.shown().at(0).second, int(MessWarning));
        QVERIFY(d.s.messages.shown().at(0).first.startsWith(QStringLiteral("当前合同已不在数据库中")));
        QCOMPARE(count(d.s.db()), 0);
        QVERIFY(!d.s.db().inTransaction());
    }

    void failedSaveKeepsTheInput_data() { addEngineRows(); }
    // A trigger refuses every insert on either engine, so the save fails inside the store. The
    // result must be a type-3 message, no open transaction and no row, with the name and number
    // still in the form.
    void failedSaveKeepsTheInput()
    {
        QFETCH(QString, engine);
        Desk d(engine);
        if (engine == QLatin1String("postgres")) {
            d.s.db().execute("create function refuse_contract() returns trigger as $$ begin raise exception 'refused'; "
                             "end $$ language plpgsql");
            d.s.db().execute("create trigger refuse_contract before insert on Contract for each row execute function "
                             "refuse_contract()");
        } else {
            d.s.db().execute("create trigger refuse_contract before insert on Contract begin select raise(abort, 'refused'); end");
        }
        Settings settings(true);
        d.open();
        edit(0, [](TfrmContractEdit& e) {
            e.edtName->setText(QStringLiteral("新合同"));
            e.Button1Click();
            QCOMPARE(e.result(), 0);
            QCOMPARE(e.edtName->text(), QStringLiteral("新合同"));
            QCOMPARE(e.edtcode->text(), todayCode(1));
        });
        QCOMPARE(d.s.messages.shown(), (QList<QPair<QString, int>>{{"保存失败，请检测数据库连接！", 3}}));
        QVERIFY(!d.s.db().inTransaction());
        QCOMPARE(count(d.s.db()), 0);
    }

    // The navigator walks the main window's list; each row brings its own lock; a save
    // changes the row shown.
    void navigatorFollowsTheList()
    {
        // The list starts at the first contract. Navigator click 2 steps to the next row, which is
        // approved and therefore read-only. Click 3 reaches the last row, which is editable, after
        // which the forward buttons are disabled. The save changes only that row and leaves the
        // list on it.
        Desk d(QStringLiteral("sqlite"));
        addContract(d.s.db(), 1, QStringLiteral("HT-1"), QStringLiteral("一"), {}, QStringLiteral("2024-01-01"));
        addContract(d.s.db(), 2, QStringLiteral("HT-2"), QStringLiteral("二"), QStringLiteral("admin"),
                    QStringLiteral("2024-01-02"));
        addContract(d.s.db(), 3, QStringLiteral("HT-3"), QStringLiteral("三"), {}, QStringLiteral("2024-01-03"));
        Settings settings(false);
        d.open();
        edit(1, [&](TfrmContractEdit& e) {
            QCOMPARE(e.edtName->text(), QStringLiteral("一"));
            // On the first row the backward buttons are disabled.
            QVERIFY(!e.DBNavigator1->nbFirst->isEnabled());
            QVERIFY(!e.DBNavigator1->nbPrior->isEnabled());
            QVERIFY(e.DBNavigator1->nbNext->isEnabled());
            e.NavigatorClick(2);
            QCOMPARE(e.edtName->text(), QStringLiteral("二"));
            QVERIFY(e.edtName->isReadOnly());
            QCOMPARE(d.list().fieldText(QStringLiteral("F_code")), QStringLiteral("HT-2"));
            e.NavigatorClick(3);
            QCOMPARE(e.edtName->text(), QStringLiteral("三"));
            QVERIFY(!e.edtName->isReadOnly());
            QVERIFY(!e.DBNavigator1->nbNext->isEnabled());
            QVERIFY(!e.DBNavigator1->nbLast->isEnabled());
            // The key follows the row shown, not the row the editor opened on.
            QCOMPARE(e.contractKey(), 3);
            e.edtName->setText(QStringLiteral("三（改）"));
            e.Button1Click();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        QCOMPARE(column(d.s.db(), "select F_name from Contract order by F_cltID"), (QStringList{"一", "二", "三（改）"}));
        QCOMPARE(d.list().fieldText(QStringLiteral("F_code")), QStringLiteral("HT-3"));
    }

    // A contract saved without a positive key takes its own F_ID as key when changed,
    // unless another contract already uses that key.
    void contractWithoutKey()
    {
        // The keyless contract has F_ID 1, but key 1 already belongs to the other contract, so the
        // save gives it the next key, 2.
        Desk d(QStringLiteral("sqlite"));
        addContract(d.s.db(), 0, QStringLiteral("HT-0"), QStringLiteral("无键"));
        addContract(d.s.db(), 1, QStringLiteral("HT-1"), QStringLiteral("有键"));
        Settings settings(false);
        d.open();
        QVERIFY(d.list().locate(QStringLiteral("F_code"), QStringLiteral("HT-0")));
        QCOMPARE(d.list().fieldText(QStringLiteral("F_ID")), QStringLiteral("1"));
        edit(1, [](TfrmContractEdit& e) { e.Button1Click(); });
        QCOMPARE(value(d.s.db(), "select F_cltID from Contract where F_code = 'HT-0'"), QStringLiteral("2"));
    }

    // The category and client pickers, the file and folder choosers and their "打开"
    // buttons, and the archive row that follows its check box.
    void pickersAndPaths()
    {
        // The scripted pickers choose according to the variable choice, which is set before each
        // button. Picking a client fills in its contact, cancelling keeps a typed one, and a
        // client without a contact clears the field. File answers are queued on the desk, an empty
        // answer meaning cancelled.
        Desk d(QStringLiteral("sqlite"));
        d.s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name, F_LinkMan, F_useFlag) values "
                                                   "(?, ?, ?, 0), (?, ?, ?, 0)"),
                                    "0001", "甲建筑公司", "张三", "0002", "乙贸易公司", ""));
        Settings settings(false);
        d.open();
        const QString folder = d.s.home.file(QStringLiteral("归档"));
        const QString file = d.s.home.file(QStringLiteral("合同 扫描/a.pdf"));
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(QFileInfo(file).path()));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        QString choice;
        edit(0, [&](TfrmContractEdit& e) {
            // A second script, active inside the editor run, answers the picker dialogs that the
            // editor opens.
            DialogScript pickers([&](QDialog* dlg) {
                if (auto* tree = qobject_cast<TFrmTreeCodeMan*>(dlg)) {
                    tree->tvTree->setCurrentItem(nodeOfPath(tree->tvTree, choice));
                    tree->btnOKClick();
                } else if (auto* clients = qobject_cast<TDlgCltXz*>(dlg)) {
                    // An empty choice rejects the client picker, as a user cancelling would.
                    if (choice.isEmpty()) return int(QDialog::Rejected);
                    clients->QryClient->locate(QStringLiteral("F_name"), choice);
                    clients->BitBtn1Click();
                }
                return dlg->result();
            });
            choice = QStringLiteral("\\\\采购合同\\材料");
            e.cbeTypeButtonClick();
            QCOMPARE(e.cbeType->text(), choice);

            choice = QStringLiteral("甲建筑公司");
            e.cbeClient1ButtonClick();
            QCOMPARE(e.cbeClient1->text(), choice);
            QCOMPARE(e.edtFZR1->text(), QStringLiteral("张三"));
            e.edtFZR1->setText(QStringLiteral("王五"));
            choice.clear();   // cancelled: the responsible person typed stays
            e.cbeClient1ButtonClick();
            QCOMPARE(e.cbeClient1->text(), QStringLiteral("甲建筑公司"));
            QCOMPARE(e.edtFZR1->text(), QStringLiteral("王五"));
            choice = QStringLiteral("甲建筑公司");   // the same client chosen again
            e.cbeClient1ButtonClick();
            QCOMPARE(e.edtFZR1->text(), QStringLiteral("张三"));
            e.edtFZR2->setText(QStringLiteral("旧负责人"));
            choice = QStringLiteral("乙贸易公司");
            e.cbeClient2ButtonClick();
            QCOMPARE(e.edtFZR2->text(), QString());   // the client has no contact

            d.s.desk.fileAnswers.enqueue(file);
            e.cbeFilePathButtonClick();
            QCOMPARE(e.cbeFilePath->text(), file);
            d.s.desk.fileAnswers.enqueue(QString());   // cancelled
            e.cbeFilePathButtonClick();
            QCOMPARE(e.cbeFilePath->text(), file);
            // Trailing spaces are added before opening; the opened list records the path without
            // them.
            e.cbeFilePath->setText(e.cbeFilePath->text() + QStringLiteral("  "));
            e.sbFilePath->click();

            QVERIFY(e.cbeGDpath->isHidden());
            e.cbGDflag->click();
            QVERIFY(!e.cbeGDpath->isHidden());
            QVERIFY(!e.sbGDpath->isHidden());
            QVERIFY(!e.lblGDpath->isHidden());
            d.s.desk.fileAnswers.enqueue(folder);
            e.cbeGDpathButtonClick();
            QCOMPARE(e.cbeGDpath->text(), folder);
            e.sbGDpath->click();
            e.cbGDflag->click();
            QVERIFY(e.cbeGDpath->isHidden());
            QCOMPARE(e.cbeGDpath->text(), folder);   // kept while hidden

            // A path that is gone is said so and not handed on.
            e.cbeFilePath->setText(d.s.home.file(QStringLiteral("没有的文件.pdf")));
            // A missing file gives one warning and is not added to the opened paths, which end up
            // holding only the file and the folder.
            e.sbFilePath->click();
            QCOMPARE(d.s.messages.shown().size(), 1);
            QCOMPARE(d.s.messages.shown().at(0).second, int(MessWarning));
            QVERIFY(d.s.messages.shown().at(0).first.startsWith(QStringLiteral("找不到“")));

            // The pick-lists of status and currency are offered when the box is entered,
            // without losing what it holds.
            e.cbbPriceUnit->setEditText(QStringLiteral("卢布"));
            e.cbbPriceUnitEnter();
            QVERIFY(e.cbbPriceUnit->findText(QStringLiteral("欧元")) >= 0);
            QCOMPARE(e.cbbPriceUnit->currentText(), QStringLiteral("卢布"));
            e.cbbStatusEnter();
            QVERIFY(e.cbbStatus->findText(QStringLiteral("已终止")) >= 0);
            QCOMPARE(e.cbbStatus->currentText(), QStringLiteral("未执行"));
        });
        QCOMPARE(d.s.desk.opened, (QStringList{file, folder}));
    }

    // Enter goes on to the next box (a new line in a memo), Ctrl+S saves, Esc cancels.
    void keys()
    {
        // Return moves from the name to the category box, and keypad Enter from there to the
        // salesperson, while Return inside a memo starts a new line. Ctrl+S saves from the memo.
        // Escape closes a second run unsaved, leaving one contract.
        Desk d(QStringLiteral("sqlite"));
        Settings settings(true);
        d.open();
        edit(0, [&](TfrmContractEdit& e) {
            e.show();
            QApplication::setActiveWindow(&e);
            QVERIFY(QTest::qWaitForWindowActive(&e));
            e.edtName->setFocus();
            QTest::keyClicks(e.edtName, QStringLiteral("Keyboard"));
            QTest::keyClick(e.edtName, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), e.cbeType);
            // The keypad Enter carries KeypadModifier, as a real keypad key would.
            QTest::keyClick(e.cbeType, Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(QApplication::focusWidget(), e.cbbEmpName);
            e.Memo1->setFocus();
            QTest::keyClicks(e.Memo1, QStringLiteral("a"));
            QTest::keyClick(e.Memo1, Qt::Key_Return);
            QTest::keyClicks(e.Memo1, QStringLiteral("b"));
            QCOMPARE(e.Memo1->toPlainText(), QStringLiteral("a\nb"));
            e.CheckBox1->setChecked(false);
            // CheckBox1 is unticked first so that Ctrl+S closes the editor, as a plain save does.
            QTest::keyClick(e.Memo1, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        QCOMPARE(column(d.s.db(), "select F_memo1 from Contract"), QStringList{"a\nb"});
        edit(0, [&](TfrmContractEdit& e) {
            e.show();
            QApplication::setActiveWindow(&e);
            QVERIFY(QTest::qWaitForWindowActive(&e));
            e.edtName->setFocus();
            QTest::keyClicks(e.edtName, QStringLiteral("Not saved"));
            QTest::keyClick(e.edtName, Qt::Key_Escape);
            QVERIFY(!e.isVisible());
            QCOMPARE(e.result(), int(QDialog::Rejected));
        });
        QCOMPARE(count(d.s.db()), 1);
    }

    // The custom field captions and the money format are the settings of the moment;
    // the amount box takes only numbers.
    void captionsAndMoney()
    {
        // A stored 1000.125 is shown as 1,000.13 but saved unchanged, so the display's rounding is
        // never written back.
        Desk d(QStringLiteral("sqlite"));
        addContract(d.s.db(), 1, QStringLiteral("HT-1"), QStringLiteral("金额合同"));
        d.s.db().execute("update Contract set F_totalPrice = 1000.125");
        Settings settings(false);
        d.open();
        // Shown with two decimals, the amount keeps its third when saved unchanged.
        edit(1, [&](TfrmContractEdit& e) {
            e.show();
            QCOMPARE(e.ceTotalPrice->text(), QStringLiteral("1,000.13"));
            e.Button1Click();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        QCOMPARE(value(d.s.db(), "select F_totalPrice from Contract").toDouble(), 1000.125);

        // Captions take effect for the next editor. Labels add a colon and accessible names do
        // not, and a caption left unchanged keeps its Settings value. A four-decimal format shows
        // 1000.125 in full.
        KeyValues[1] = QStringLiteral("项目经理");
        KeyValues[6] = QStringLiteral("保证金");
        KeyValues[11] = QStringLiteral("验收日期");
        TotalFormat = MakeNumberFormat(4, 3);
        edit(1, [&](TfrmContractEdit& e) {
            e.show();
            QCOMPARE(e.lblZF1->text(), QStringLiteral("项目经理："));
            QCOMPARE(e.lblZF2->text(), QStringLiteral("字符项二："));
            QCOMPARE(e.lblSZ1->text(), QStringLiteral("保证金："));
            QCOMPARE(e.lblRQ3->text(), QStringLiteral("验收日期："));
            QCOMPARE(e.edtZF1->accessibleName(), QStringLiteral("项目经理"));
            QCOMPARE(e.ceTotalPrice->text(), FormatNumber(1000.125, QStringLiteral(",0.00##")));
            QCOMPARE(e.ceTotalPrice->text(), QStringLiteral("1,000.125"));
            // The editable text is the line edit inside the number box.
            auto* typed = e.ceTotalPrice->findChild<QLineEdit*>();
            typed->selectAll();
            // The typed text replaces the selection, and the filtered value, 12345.6789, is what
            // the save stores.
            QTest::keyClicks(typed, QStringLiteral("12x,345.67891"));
            QCOMPARE(typed->text(), QStringLiteral("12,345.6789"));   // no letter, no fifth decimal
            e.Button1Click();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        });
        QCOMPARE(value(d.s.db(), "select F_totalPrice from Contract").toDouble(), 12345.6789);
    }
};

QTEST_MAIN(TestContractEdit)
#include "tst_contractedit.moc"
