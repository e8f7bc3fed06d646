// Clients: the archive list and its filters, the editor's numbering and checks, and the
// client picker.
#include "app/grid/DBGridEh.h"
#include "app/PubUnit.h"
#include "app/TreeCodes.h"
#include "app/widgets/DBNavigator.h"
#include "tests/masterdata/MasterFixtures.h"
#include "app/CodeSeries.h"
#include "masterdata/ClientStore.h"
#include "masterdata/uDlgCltXz.h"
#include "masterdata/ufrmCltEdit.h"
#include "masterdata/ufrmCltMan.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Inserts one client with bound values, so quotes in names need no escaping. stopped goes into
// F_useFlag, and the filter cases show that a stopped client drops out of lists of clients in use.
void addClient(Database& db, const QString& code, const QString& name, const QString& type = {}, bool stopped = false,
               const QString& linkman = {}, const QString& address = {})
{
    db.execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name, F_Type, F_useFlag, F_LinkMan, F_Address) "
                                         "values (?, ?, ?, ?, ?, ?)"),
                          code, name, type, stopped, linkman, address));
}

// Category 002's name begins with 001's name, so its path starts with the text of 001's path; the
// category cases use this to check that choosing 001 does not bring in 1001. Client 0002 is
// stopped, and 0100 has a quote in its name and no category.
void seedClients(Database& db)
{
    seedTree(db, QStringLiteral("clttype"),
             {{"001", "客户", "\\\\客户"}, {"001001", "重要", "\\\\客户\\重要"}, {"002", "客户二", "\\\\客户二"}});
    addClient(db, "0001", "甲建筑公司", "\\\\客户", false, "张三", "北京");
    addClient(db, "0012", "乙公司", "\\\\客户\\重要", false, "李四", "上海");
    addClient(db, "1001", "丙00公司", "\\\\客户二", false, "王五", "广州");
    addClient(db, "0002", "停用公司", "\\\\客户", true, "赵六", "上海");
    addClient(db, "0100", "O'Neil贸易", "", false, "", "");
}

// Reads the F_Code column of every row, in the record set's current order.
QStringList codes(const RecordSet& rs)
{
    QStringList out;
    const int c = rs.fieldIndex(QStringLiteral("F_Code"));
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, c);
    return out;
}

// Finds the tree item whose TreeNodePath from level 1 equals path. An empty path means the first
// top-level item. Top-level items are skipped in the search, so a non-empty path never returns the
// root, and an unknown path returns nullptr.
QTreeWidgetItem* nodeOfPath(QTreeWidget* tree, const QString& path)
{
    if (path.isEmpty()) return tree->topLevelItem(0);
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if ((*it)->parent() && TreeNodePath(*it, 1) == path) return *it;
    return nullptr;
}

// Automatic numbering is a workstation setting; every case states its own.
struct Numbering {
    // Sets the workstation-wide flag for automatic client numbers for the life of the case.
    explicit Numbering(bool on) { bAutoCltCode = on; }
    // Always turns numbering off on exit rather than restoring the earlier value, so nested
    // instances all end with it off.
    ~Numbering() { bAutoCltCode = false; }
};

}  // namespace

// Drives the client archive window, the client editor and the client picker, most cases once per
// engine from testEngines. The session answers and records message boxes. DialogScript is handed
// each dialog that opens and returns its result, so a case scripts what the user does inside it.
class TestClients : public QObject {
    Q_OBJECT
private slots:
    void archiveListFilters_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QStringList>("expected");
        for (const QString& e : testEngines()) {
            // Names each row after the engine and the case and puts the engine in the first
            // column, so the remaining values follow in column order.
            auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(e + QStringLiteral(": ") + name)) << e; };
            // Field -1 searches no column, and 0 to 3 pick number, name, contact and address, as
            // the rows show. With no text and the root node, all four clients in use appear, and
            // stopped 0002 does not.
            row("everything in use") << -1 << "" << "" << false << QStringList{"0001", "0012", "0100", "1001"};
            // Number begins with 00 finds 0001 and 0012, while name contains 00 finds only 1001,
            // through its name. 0002 would match the number but is out of use.
            row("number begins with") << 0 << "00" << "" << false << QStringList{"0001", "0012"};
            row("name contains") << 1 << "00" << "" << false << QStringList{"1001"};
            // Lower case finds client 0100 despite its capital letter and quote, so the search
            // ignores case and copes with the quote.
            row("name with a quote") << 1 << "o'neil" << "" << false << QStringList{"0100"};
            row("contact contains") << 2 << "张" << "" << false << QStringList{"0001"};
            // Spaces around the text don't stop the match, so the search text is trimmed.
            row("address contains") << 3 << " 海 " << "" << false << QStringList{"0012"};
            // With the out-of-use box ticked, stopped 0002 at a matching address is added.
            row("out of use on request") << 3 << "海" << "" << true << QStringList{"0002", "0012"};
            // The 001 branch brings in 0012 from its child category, but not 1001 of category 002,
            // whose path begins with the same text.
            row("category and its children, not its namesake")
                << -1 << "" << "\\\\客户" << false << QStringList{"0001", "0012"};
            row("subcategory") << -1 << "" << "\\\\客户\\重要" << false << QStringList{"0012"};
        }
    }
    // Sets each filter control and then refreshes once. It checks the listed codes, the record
    // count in the status bar and that no message was shown.
    void archiveListFilters()
    {
        QFETCH(QString, engine);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, category);
        QFETCH(bool, stopped);
        QFETCH(QStringList, expected);
        TestSession s(engine);
        seedClients(s.db());
        TfrmCltMan form;
        form.FormShow();
        QCOMPARE(form.tvTree->topLevelItem(0)->text(0), QStringLiteral("往来单位类型"));
        form.ComboBox1->setCurrentIndex(field);
        form.Edit1->setText(text);
        form.CheckBox2->setChecked(stopped);
        // An empty category selects the tree's root through nodeOfPath.
        form.tvTree->setCurrentItem(nodeOfPath(form.tvTree, category));
        form.RefreshClientList();
        QCOMPARE(codes(*form.QryTable), expected);
        QCOMPARE(form.StatusPanels[1]->text(), QStringLiteral("记录数：") + QString::number(expected.size()));
        QVERIFY(s.messages.shown().isEmpty());
    }

    void archiveShowsStoppedClientsInRedAndNeedsANode_data() { addEngineRows(); }
    void archiveShowsStoppedClientsInRedAndNeedsANode()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedClients(s.db());
        TfrmCltMan form;
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("客户档案资料管理"));
        QCOMPARE(form.StatusPanels[2]->text(), PublisherText + QStringLiteral("  "));
        // The stored layout gives the designed columns.
        QCOMPARE(form.DBGridEh1->columnTotal(), 14);
        QCOMPARE(form.DBGridEh1->gridColumn(2).title, QStringLiteral("单位名称"));
        // Ticking the out-of-use box puts 0002 at row 1 in code order. That row is drawn in red,
        // while row 0, a client in use, is not.
        form.CheckBox2->click();
        QCOMPARE(codes(*form.QryTable), (QStringList{"0001", "0002", "0012", "0100", "1001"}));
        QColor text, background;
        QVERIFY(form.DBGridEh1->rowColors(1, &text, &background));
        QCOMPARE(text, QColor(Qt::red));
        QColor plain;
        form.DBGridEh1->rowColors(0, &plain, &background);
        QVERIFY(plain != QColor(Qt::red));

        // Without a selected category the list stays as it is.
        form.tvTree->setCurrentItem(nullptr);
        // With no tree node selected, a refresh keeps all five rows even though the name filter
        // alone would match one.
        form.ComboBox1->setCurrentIndex(1);
        form.Edit1->setText(QStringLiteral("乙"));
        form.RefreshClientList();
        QCOMPARE(form.QryTable->rowCount(), 5);
        // Choosing another search field empties the search text.
        form.ComboBox1->setCurrentIndex(0);
        QCOMPARE(form.Edit1->text(), QString());
    }

    void archiveCommands_data() { addEngineRows(); }
    // Works the archive's toolbar: the navigation buttons, deleting a client that a contract
    // names, and editing an empty list. The contract row stores only the client's name, and the
    // check after the delete shows that name stays.
    void archiveCommands()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedClients(s.db());
        s.db().execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_client1) values (?, ?, ?)"), 1,
                                  "HT-1", "乙公司"));
        TfrmCltMan form;
        form.FormShow();
        // Navigation enables what can still be reached.
        form.tbLastClick();
        // At the last row only first and prior stay enabled; at the first row only next and last
        // do.
        QVERIFY(!form.tbNext->isEnabled() && !form.tbLast->isEnabled());
        QVERIFY(form.tbFirst->isEnabled() && form.tbPrior->isEnabled());
        form.tbFirstClick();
        QVERIFY(!form.tbFirst->isEnabled() && !form.tbPrior->isEnabled());
        // One step from the first row lands on 0012, the second client in use in code order.
        form.tbNextClick();
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_Name")), QStringLiteral("乙公司"));
        QVERIFY(form.tbFirst->isEnabled() && form.tbNext->isEnabled());

        // Delete asks; a refusal keeps the client; contracts keep the name.
        s.messages.answer(2);
        // Answer 2 goes to the first prompt and answer 1 to the second. Both prompts show the same
        // text, but only the second removes 0012, leaving three clients.
        form.tbDelClick();
        s.messages.answer(1);
        form.tbDelClick();
        QCOMPARE(s.messages.texts(), (QStringList{"真的要删除当前客户乙公司吗？", "真的要删除当前客户乙公司吗？"}));
        QCOMPARE(s.messages.shown().first().second, int(MessConfirm));   // "系统提示" with 确定/取消
        QCOMPARE(codes(*form.QryTable), (QStringList{"0001", "0100", "1001"}));
        QCOMPARE(form.StatusPanels[1]->text(), QStringLiteral("记录数：3"));
        QCOMPARE(column(s.db(), "select F_client1 from Contract"), QStringList{"乙公司"});

        // An empty list has nothing to change.
        s.messages.clear();
        form.Edit1->setText(QStringLiteral("没有这个"));
        form.ComboBox1->setCurrentIndex(1);
        // The text is set again because choosing another search field clears it, as
        // archiveShowsStoppedClientsInRedAndNeedsANode checks.
        form.Edit1->setText(QStringLiteral("没有这个"));
        form.RefreshClientList();
        // Fails the case if any dialog opens; editing an empty list must only show the one
        // message.
        DialogScript none([](QDialog*) {
            QTest::qFail("no editor expected", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        });
        form.tbEditClick();
        const QList<QPair<QString, int>> expected = {{"此表为空，没有记录需要修改！", 3}};
        QCOMPARE(s.messages.shown(), expected);
    }

    // The window sees its keys first, except where they edit the search text.
    void archiveKeys()
    {
        // Keys need a real active window, so this case runs once, on SQLite only.
        TestSession s(QStringLiteral("sqlite"));
        seedClients(s.db());
        TfrmCltMan form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.QryTable->rowCount(), 4);

        // Home and Delete inside the search box edit its text. Delete does not reach the window as
        // a delete command, so no question appears and the current row stays at 0.
        form.Edit1->setFocus();
        form.Edit1->setText(QStringLiteral("ab"));
        QTest::keyClick(form.Edit1, Qt::Key_Home);
        QTest::keyClick(form.Edit1, Qt::Key_Delete);
        QCOMPARE(form.Edit1->text(), QStringLiteral("b"));   // no question, the text is edited
        QCOMPARE(form.QryTable->currentRow(), 0);
        form.Edit1->clear();

        // Enter applies the search text, or the category chosen in the tree, at once and
        // goes on to the list.
        form.ComboBox1->setCurrentIndex(1);
        form.Edit1->setFocus();
        form.Edit1->setText(QStringLiteral("乙"));
        // Enter both searches and moves focus to the grid.
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        QCOMPARE(codes(*form.QryTable), QStringList{"0012"});
        QCOMPARE(QApplication::focusWidget(), form.DBGridEh1);
        form.Edit1->clear();
        form.tvTree->setFocus();
        form.tvTree->setCurrentItem(nodeOfPath(form.tvTree, QStringLiteral("\\\\客户")));
        QTest::keyClick(form.tvTree, Qt::Key_Return);
        QCOMPARE(codes(*form.QryTable), (QStringList{"0001", "0012"}));
        QCOMPARE(QApplication::focusWidget(), form.DBGridEh1);
        // Back to the root and all four clients before the grid keys are tried.
        form.tvTree->setCurrentItem(form.tvTree->topLevelItem(0));
        form.RefreshClientList();

        form.DBGridEh1->setFocus();
        // End goes to the last of the four rows, index 3, and PageUp from there goes to row 2.
        QTest::keyClick(form.DBGridEh1, Qt::Key_End);
        QCOMPARE(form.QryTable->currentRow(), 3);
        QTest::keyClick(form.DBGridEh1, Qt::Key_PageUp);
        QCOMPARE(form.QryTable->currentRow(), 2);
        const int column = form.DBGridEh1->currentIndex().column();
        // Enter in the grid moves one column to the right on the same row instead of opening the
        // editor.
        QTest::keyClick(form.DBGridEh1, Qt::Key_Return);
        QCOMPARE(form.DBGridEh1->currentIndex().column(), column + 1);
        QCOMPARE(form.QryTable->currentRow(), 2);
        // Answer 2 refuses, so Delete only asks about the current client, 0100 at row 2.
        s.messages.answer(2);
        QTest::keyClick(form.DBGridEh1, Qt::Key_Delete);
        QCOMPARE(s.messages.texts(), QStringList{"真的要删除当前客户O'Neil贸易吗？"});
        int editors = 0;
        // QCOMPARE ends its function with a bare return on failure, which a lambda returning int
        // can't hold. The checks therefore run in an inner lambda returning void, and a failed
        // check skips only the rest of that inner lambda.
        DialogScript script([&](QDialog* d) {
            ++editors;
            [&] { QCOMPARE(d->windowTitle(), QStringLiteral("客户档案 - 修改")); }();
            return int(QDialog::Rejected);
        });
        // Ctrl+E opens the change editor once, for the current row.
        QTest::keyClick(form.DBGridEh1, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(editors, 1);
        // Esc closes the archive window.
        QTest::keyClick(form.DBGridEh1, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    // Enter goes on to the next box (a new line in the memo), Ctrl+S saves, Esc cancels.
    void editorKeys()
    {
        TestSession s(QStringLiteral("sqlite"));
        Numbering on(true);
        RecordSet list(&s.db());
        TfrmCltEdit editor(&list);
        // A new client: SetEditMode(false) comes before LoadClientFields, which fills the form
        // and, with numbering on, the next number.
        editor.SetEditMode(false);
        editor.LoadClientFields(false);
        // Unticked, CheckBox1 makes a save close the editor instead of clearing it for another
        // client, as consecutiveNewClients shows.
        editor.CheckBox1->setChecked(false);
        editor.show();
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.edtName->setFocus();
        editor.edtName->setText(QStringLiteral("甲"));
        // With numbering on, Enter from the name goes to the type box.
        QTest::keyClick(editor.edtName, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor.cbeType);
        editor.Mem->setFocus();
        QTest::keyClicks(editor.Mem, QStringLiteral("a"));
        // In the memo, Enter breaks the line instead of moving on.
        QTest::keyClick(editor.Mem, Qt::Key_Return);
        QTest::keyClicks(editor.Mem, QStringLiteral("b"));
        QCOMPARE(editor.Mem->toPlainText(), QStringLiteral("a\nb"));
        // Ctrl+S saves and accepts. The archive was empty, so the only row is this client.
        QTest::keyClick(editor.Mem, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(column(s.db(), "select F_Name from Client"), QStringList{"甲"});

        // With numbers typed by hand, Enter goes from the number to the name.
        bAutoCltCode = false;
        // Numbering was turned off above, so the code box takes focus, and Enter moves from it to
        // the name.
        TfrmCltEdit other(&list);
        other.SetEditMode(false);
        other.LoadClientFields(false);
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.edtcode->setFocus();
        QTest::keyClick(other.edtcode, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), other.edtName);
        // Esc closes without saving and rejects.
        QTest::keyClick(other.edtName, Qt::Key_Escape);
        QVERIFY(!other.isVisible());
        QCOMPARE(other.result(), int(QDialog::Rejected));
    }

    // 打印 previews "frCltMan" over the list, 导出 writes the grid's rows to a workbook.
    void printAndExport()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedClients(s.db());
        TfrmCltMan form;
        form.FormShow();
        QStringList opened;
        // Records the class of each dialog that opens, then rejects it.
        DialogScript script([&](QDialog* d) {
            opened << d->metaObject()->className();
            return int(QDialog::Rejected);
        });
        // Print opens the preview and set opens the report designer, in that order.
        form.tbPrintClick();
        form.tbsetClick();
        QCOMPARE(opened, (QStringList{"TfrmReportPreview", "TfrmReportDesign"}));
        const QString file = s.home.file(QStringLiteral("clients.xlsx"));
        // The queued answer is taken as the file chosen in the save dialog.
        s.desk.fileAnswers.enqueue(file);
        // Export writes a non-empty file without showing any message.
        form.ToolButton1Click();
        QVERIFY(QFileInfo(file).size() > 0);
        QVERIFY(s.messages.shown().isEmpty());
    }

    // Automatic numbers: 0001 on an empty archive, the tail of the highest number after.
    void automaticNumbers_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        for (const QString& e : testEngines()) {
            // An empty archive starts at 0001.
            QTest::newRow(qPrintable(e + ": empty archive")) << e << QStringList{} << "0001";
            // The tail of the highest number goes up by one and keeps its width: 0009 gives 0010.
            QTest::newRow(qPrintable(e + ": carry")) << e << QStringList{"0001", "0009"} << "0010";
            // KH0099 is the highest number here, above 0005, so its head KH stays and 0099 becomes
            // 0100.
            QTest::newRow(qPrintable(e + ": head kept")) << e << QStringList{"0005", "KH0099"} << "KH0100";
            // C19999 gives C110000: the head C1 stays and the tail 9999 widens to 10000, so the
            // carry does not reach the head.
            QTest::newRow(qPrintable(e + ": digits of the head kept")) << e << QStringList{"C19999"} << "C110000";
            // C'01 doesn't fit the series and is passed over, though it sorts above 0041 as text;
            // 0041 gives 0042.
            QTest::newRow(qPrintable(e + ": hand-typed number ignored")) << e << QStringList{"0041", "C'01"} << "0042";
            // Nothing of the series' shape to continue: a message, and no number.
            QTest::newRow(qPrintable(e + ": only a hand-typed number")) << e << QStringList{"C'01"} << "";
        }
    }
    // LoadClientFields reports whether a number was found. Without one, the code box stays empty
    // and one message is shown. With one, the code box is read-only and takes focus only by click.
    void automaticNumbers()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        TestSession s(engine);
        for (const QString& c : stored) addClient(s.db(), c, QStringLiteral("客户") + c);
        Numbering on(true);
        RecordSet list(&s.db());
        TfrmCltEdit editor(&list);
        editor.SetEditMode(false);
        QCOMPARE(editor.LoadClientFields(false), !next.isEmpty());
        QCOMPARE(editor.edtcode->text(), next);
        QCOMPARE(s.messages.shown().size(), next.isEmpty() ? 1 : 0);
        if (next.isEmpty()) return;
        QVERIFY(editor.edtcode->isReadOnly());
        QCOMPARE(editor.edtcode->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(editor.windowTitle(), QStringLiteral("客户档案 - 新增"));
    }

    // New clients in a row: each save clears the form for the next one.
    void consecutiveNewClients_data() { addEngineRows(); }
    // The seeded codes end at 1001, so the two saves in the loop take 1002 and 1003 and leave 1004
    // showing for the next client.
    void consecutiveNewClients()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedClients(s.db());
        Numbering on(true);
        TfrmCltMan form;
        form.FormShow();
        int rounds = 0;
        // Runs while the editor from tbNewClick is open. With CheckBox1 ticked, each Button1Click
        // saves and clears the form, so the result stays 0.
        DialogScript script([&](QDialog* d) {
            auto* editor = qobject_cast<TfrmCltEdit*>(d);
            [&] {
                QVERIFY(editor);
                // A new-client editor shows CheckBox1 and hides the navigator;
                // editorFollowsTheArchive checks the reverse for a change.
                QVERIFY(!editor->CheckBox1->isHidden());
                QVERIFY(editor->DBNavigator1->isHidden());
            }();
            for (const char* name : {" 新客户一 ", "新客户二"}) {
                ++rounds;
                editor->edtName->setText(QString::fromUtf8(name));
                editor->edtLinkman->setText(QStringLiteral(" 孙七 "));
                editor->Mem->setPlainText(QStringLiteral("第一行\n第二行"));
                editor->Button1Click();
            }
            [&] {
                QCOMPARE(editor->result(), 0);   // still open for the next one
                QCOMPARE(editor->edtcode->text(), QStringLiteral("1004"));
                QCOMPARE(editor->edtName->text(), QString());
            }();
            // Unticking CheckBox1 makes the third save close the editor, and its result is what
            // the dialog returns.
            editor->CheckBox1->setChecked(false);
            editor->edtName->setText(QStringLiteral("新客户三"));
            editor->Button1Click();
            return editor->result();
        });
        form.tbNewClick();
        QCOMPARE(rounds, 2);
        // Names are stored trimmed, while the contact keeps its spaces and the memo keeps its line
        // break.
        QCOMPARE(column(s.db(), "select F_Name from Client where F_Code >= '1002' order by F_Code"),
                 (QStringList{"新客户一", "新客户二", "新客户三"}));
        QCOMPARE(column(s.db(), "select F_LinkMan from Client where F_Code = '1002'"), QStringList{" 孙七 "});
        QCOMPARE(column(s.db(), "select F_Mem from Client where F_Code = '1002'"), QStringList{"第一行\n第二行"});
        // The archive shows the last client saved.
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_Code")), QStringLiteral("1004"));
        // Four clients in use plus three new ones give 7; stopped 0002 is not counted.
        QCOMPARE(form.StatusPanels[1]->text(), QStringLiteral("记录数：7"));
    }

    void numberChecks_data() { addEngineRows(); }
    // Checks numbers with manual numbering on a list positioned at 0012, the row that change mode
    // later edits.
    void numberChecks()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedClients(s.db());
        Numbering off(false);
        RecordSet list(&s.db());
        list.open(QStringLiteral("select * from Client order by F_Code"));
        QVERIFY(list.locate(QStringLiteral("F_Code"), QStringLiteral("0012")));
        const int before = column(s.db(), "select F_ID from Client").size();

        TfrmCltEdit editor(&list);
        editor.SetEditMode(false);
        editor.LoadClientFields(false);
        QVERIFY(!editor.edtcode->isReadOnly());
        // A blank number is refused. " 0001 " is refused as a duplicate, so the number is trimmed
        // before the check. Neither attempt adds a row.
        editor.edtcode->setText(QStringLiteral("  "));
        editor.Button1Click();
        editor.edtcode->setText(QStringLiteral(" 0001 "));
        editor.Button1Click();
        QCOMPARE(s.messages.texts(), (QStringList{"当前客户编号不能为空！", "客户编号重复，请重新输入！"}));
        QCOMPARE(column(s.db(), "select F_ID from Client").size(), before);

        // Change mode: the client's own number is accepted, another's is refused.
        s.messages.clear();
        TfrmCltEdit change(&list);
        // Change mode loads the list's current row, 0012, and saves it under its own number.
        change.SetEditMode(true);
        QVERIFY(change.LoadClientFields(true));
        QCOMPARE(change.windowTitle(), QStringLiteral("客户档案 - 修改"));
        QCOMPARE(change.edtName->text(), QStringLiteral("乙公司"));
        QCOMPARE(change.cbeType->text(), QStringLiteral("\\\\客户\\重要"));
        change.edtName->setText(QStringLiteral("乙公司（新）"));
        // Ticking cbUseFlag stores F_useFlag as 1.
        change.cbUseFlag->setChecked(true);
        change.Button1Click();
        QCOMPARE(change.result(), int(QDialog::Accepted));
        QCOMPARE(column(s.db(), "select F_Name from Client where F_Code = '0012'"), QStringList{"乙公司（新）"});
        QCOMPARE(column(s.db(), "select F_useFlag from Client where F_Code = '0012'"), QStringList{"1"});
        TfrmCltEdit clash(&list);
        clash.SetEditMode(true);
        clash.LoadClientFields(true);
        // Giving 0012 the number of 1001 is refused, and 1001 keeps its name.
        clash.edtcode->setText(QStringLiteral("1001"));
        clash.Button1Click();
        QCOMPARE(s.messages.texts(), QStringList{"客户编号重复，请重新输入！"});
        QCOMPARE(column(s.db(), "select F_Name from Client where F_Code = '1001'"), QStringList{"丙00公司"});

        // With automatic numbering a number taken meanwhile gives way to the next one.
        Numbering on(true);
        // A second Numbering turns numbering on; both destructors later switch it off.
        TfrmCltEdit late(&list);
        late.SetEditMode(false);
        late.LoadClientFields(false);
        QCOMPARE(late.edtcode->text(), QStringLiteral("1002"));
        // Another station takes 1002 after the editor has shown it. The save moves on to 1003 and
        // positions the list there.
        addClient(s.db(), "1002", "别的工作站的客户");
        late.edtName->setText(QStringLiteral("后来的客户"));
        late.CheckBox1->setChecked(false);
        late.Button1Click();
        QCOMPARE(column(s.db(), "select F_Name from Client where F_Code = '1003'"), QStringList{"后来的客户"});
        QCOMPARE(list.fieldText(QStringLiteral("F_Code")), QStringLiteral("1003"));
    }

    // Two workstations adding clients with automatic numbers at full speed, each showing
    // the number it read before saving: every save succeeds, no number is stored twice and
    // none is tried twice.
    void automaticNumbersFromTwoWorkstations_data() { addEngineRows(); }
    // Two stations save 200 clients each, in parallel, with numbers from CodeSeries. Any error a
    // station throws ends up in errors.
    void automaticNumbersFromTwoWorkstations()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        // Insert attempts are counted only on PostgreSQL, so the no-retry check runs only there.
        const bool countAttempts = engine == QLatin1String("postgres");
        if (countAttempts) countInsertAttempts(t.db(), QStringLiteral("Client"));
        constexpr int perStation = 200;
        const QStringList errors = runStationsAtOnce(t.params(), 2, [&](int n, Database& db) {
            for (int i = 0; i < perStation; ++i) {
                ClientStore::Fields f;
                f.name = QStringLiteral("工作站%1-%2").arg(n).arg(i);
                f.code = CodeSeries::nextClientCode(db);
                // A save that reports not saved becomes an error for that station.
                if (!ClientStore::save(db, f, 0, true).saved) throw DbError(QStringLiteral("not saved"));
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // 400 distinct four-digit codes with a maximum of 0400 mean the series ran 0001 to 0400,
        // with no number stored twice or skipped.
        QCOMPARE(column(t.db(), "select count(distinct F_Code) from Client"), QStringList{QString::number(2 * perStation)});
        QCOMPARE(column(t.db(), "select max(F_Code) from Client"),
                 QStringList{QStringLiteral("%1").arg(2 * perStation, 4, 10, QLatin1Char('0'))});
        // Attempts equal to saves mean that no insert had to be retried.
        if (countAttempts) QCOMPARE(insertAttempts(t.db()), 2 * perStation);
    }

    void failedSaveKeepsTheInput_data() { addEngineRows(); }
    void failedSaveKeepsTheInput()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // A trigger that aborts every insert into Client, written in each engine's own SQL.
        if (engine == QLatin1String("postgres")) {
            s.db().execute("create function refuse_client() returns trigger as $$ begin raise exception 'refused'; end $$ "
                           "language plpgsql");
            s.db().execute("create trigger refuse_client before insert on Client for each row execute function refuse_client()");
        } else {
            s.db().execute("create trigger refuse_client before insert on Client begin select raise(abort, 'refused'); end");
        }
        Numbering on(true);
        RecordSet list(&s.db());
        TfrmCltEdit editor(&list);
        editor.SetEditMode(false);
        editor.LoadClientFields(false);
        editor.edtName->setText(QStringLiteral("新客户"));
        // The failed save shows one message and leaves the editor open, with its input and the
        // number 0001 drawn on the empty archive.
        editor.Button1Click();
        const QList<QPair<QString, int>> expected = {{"保存失败，请检测数据库连接！", 3}};
        QCOMPARE(s.messages.shown(), expected);
        QCOMPARE(editor.edtName->text(), QStringLiteral("新客户"));
        QCOMPARE(editor.edtcode->text(), QStringLiteral("0001"));
        QCOMPARE(editor.result(), 0);
    }

    // The editor's navigator walks the archive's list; the type is picked from the
    // client tree.
    void editorFollowsTheArchive_data() { addEngineRows(); }
    // Double-clicking the grid opens the change editor on the first client. The script walks the
    // list with the editor's navigator, then picks a new type in the tree dialog.
    void editorFollowsTheArchive()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedClients(s.db());
        TfrmCltMan form;
        form.FormShow();
        form.tbFirstClick();
        QStringList visited;
        DialogScript script([&](QDialog* d) {
            // The tree dialog opens at the client's current type. Child 1 of the root is the
            // second category, 002, and its path is what gets stored.
            if (auto* tree = qobject_cast<TFrmTreeCodeMan*>(d)) {
                [&] {
                    QCOMPARE(tree->windowTitle(), QStringLiteral("单位类型"));
                    QCOMPARE(TreeNodePath(tree->tvTree->currentItem(), 1), QStringLiteral("\\\\客户\\重要"));
                }();
                tree->tvTree->setCurrentItem(tree->rootNode()->child(1));
                tree->btnOKClick();
                return tree->result();
            }
            auto* editor = qobject_cast<TfrmCltEdit*>(d);
            [&] { QVERIFY(!editor->DBNavigator1->isHidden() && editor->CheckBox1->isHidden()); }();
            visited << editor->edtName->text();
            // Buttons 2, 3 and 1 move as the visited names show. From 0001, button 2 goes to 0012;
            // from there, 3 goes to 1001, the last; two presses of 1 go back through 0100 to 0012.
            editor->NavigatorClick(2);
            visited << editor->edtName->text();
            editor->NavigatorClick(3);
            visited << editor->edtName->text();
            editor->NavigatorClick(1);
            editor->NavigatorClick(1);
            visited << editor->edtName->text();
            editor->cbeTypeButtonClick();
            editor->Button1Click();
            return editor->result();
        });
        form.DBGridEh1DblClick();
        QCOMPARE(visited, (QStringList{"甲建筑公司", "乙公司", "丙00公司", "乙公司"}));
        QCOMPARE(column(s.db(), "select F_Type from Client where F_Code = '0012'"), QStringList{"\\\\客户二"});
        // The archive stays on the client the editor saved.
        QCOMPARE(form.QryTable->fieldText(QStringLiteral("F_Code")), QStringLiteral("0012"));
    }

    void pickerOffersClientsInUse_data() { addEngineRows(); }
    void pickerOffersClientsInUse()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedClients(s.db());
        // Each case sets user to act inside the picker; the script records the codes offered when
        // the picker opens and then hands over.
        std::function<int(TDlgCltXz*)> user;
        QStringList offered;
        DialogScript script([&](QDialog* d) {
            auto* picker = qobject_cast<TDlgCltXz*>(d);
            offered = codes(*picker->QryClient);
            return user(picker);
        });

        TDlgCltXz picker;
        user = [](TDlgCltXz* p) {
            p->QryClient->locate(QStringLiteral("F_Code"), QStringLiteral("0012"));
            p->BitBtn1Click();
            return p->result();
        };
        // PickClient returns the name of the client chosen with OK.
        QCOMPARE(picker.PickClient(QStringLiteral("旧名称")), QStringLiteral("乙公司"));
        QCOMPARE(picker.windowTitle(), QStringLiteral("往来单位选择"));
        QCOMPARE(offered, (QStringList{"0001", "0012", "0100", "1001"}));   // never the client out of use
        QCOMPARE(picker.tvTree->topLevelItem(0)->text(0), QStringLiteral("客户类型"));
        QCOMPARE(picker.DBGridEh1->footerText(0), QStringLiteral("合  计"));

        // The filters: number begins with, name and address contain, category branch.
        picker.edtCode->setText(QStringLiteral("00"));
        // The picker object outlives PickClient, so its filters can be driven directly. Each
        // filter is cleared before the next one is tried.
        picker.RefreshPickList();
        QCOMPARE(codes(*picker.QryClient), (QStringList{"0001", "0012"}));
        picker.edtCode->clear();
        picker.edtAddress->setText(QStringLiteral("海"));
        picker.RefreshPickList();
        QCOMPARE(codes(*picker.QryClient), QStringList{"0012"});
        picker.edtAddress->clear();
        picker.edtName->setText(QStringLiteral("'"));
        // A lone quote as the name finds client 0100.
        picker.RefreshPickList();
        QCOMPARE(codes(*picker.QryClient), QStringList{"0100"});
        picker.edtName->clear();
        picker.tvTree->setCurrentItem(nodeOfPath(picker.tvTree, QStringLiteral("\\\\客户")));
        picker.RefreshPickList();
        QCOMPARE(codes(*picker.QryClient), (QStringList{"0001", "0012"}));

        // Cancel, and OK on an empty list, give the name back unchanged.
        user = [](TDlgCltXz* p) {
            p->BitBtn2Click();
            return p->result();
        };
        // Cancel returns the name that was passed in.
        TDlgCltXz cancelled;
        QCOMPARE(cancelled.PickClient(QStringLiteral("原来的单位")), QStringLiteral("原来的单位"));
        user = [](TDlgCltXz* p) {
            p->edtName->setText(QStringLiteral("没有这个单位"));
            // OK on an empty list also returns the name passed in, and shows no message.
            p->RefreshPickList();
            p->BitBtn1Click();
            return p->result();
        };
        TDlgCltXz empty;
        QCOMPARE(empty.PickClient(QStringLiteral("原来的单位")), QStringLiteral("原来的单位"));
        QVERIFY(s.messages.shown().isEmpty());
    }

    // Enter in a search box searches at once (it never picks a row of the list before
    // the search); Enter in the list picks.
    void pickerKeys()
    {
        // Keys need an active window, so the script shows the picker and waits for it to become
        // active.
        TestSession s(QStringLiteral("sqlite"));
        seedClients(s.db());
        DialogScript script([&](QDialog* d) {
            auto* picker = qobject_cast<TDlgCltXz*>(d);
            picker->show();
            QApplication::setActiveWindow(picker);
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(picker));
                picker->edtName->setFocus();
                picker->edtName->setText(QStringLiteral("乙"));
                // Enter in the name box searches and moves to the grid without closing the picker;
                // Enter in the grid then picks 0012.
                QTest::keyClick(picker->edtName, Qt::Key_Return);
                QVERIFY(picker->isVisible());
                QCOMPARE(codes(*picker->QryClient), QStringList{"0012"});
                QCOMPARE(QApplication::focusWidget(), picker->DBGridEh1);
                QTest::keyClick(picker->DBGridEh1, Qt::Key_Return);
            }();
            return picker->result();
        });
        // Pick starts from another client's name, so the name returned comes from the row picked
        // in the grid.
        QCOMPARE(TDlgCltXz::Pick(QStringLiteral("甲建筑公司")), QStringLiteral("乙公司"));
    }

    // A client added from the picker is in its list and can be chosen at once.
    void addingFromThePicker_data() { addEngineRows(); }
    void addingFromThePicker()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedClients(s.db());
        Numbering on(true);
        DialogScript script([&](QDialog* d) {
            // The editor opened by the picker's add button runs in picker mode: no CheckBox1, no
            // navigator, and the next automatic number, 1002.
            if (auto* editor = qobject_cast<TfrmCltEdit*>(d)) {
                [&] {
                    QVERIFY(editor->isPickerMode());
                    QVERIFY(editor->CheckBox1->isHidden());
                    QVERIFY(editor->DBNavigator1->isHidden());
                    QCOMPARE(editor->edtcode->text(), QStringLiteral("1002"));
                }();
                editor->edtName->setText(QStringLiteral("新来的单位"));
                editor->Button1Click();
                return editor->result();
            }
            auto* picker = qobject_cast<TDlgCltXz*>(d);
            // After the add, the picker's list already holds 1002, and OK returns the new client's
            // name.
            picker->BitBtn4Click();
            [&] { QVERIFY(codes(*picker->QryClient).contains(QStringLiteral("1002"))); }();
            picker->BitBtn1Click();
            return picker->result();
        });
        // Pick starts from an empty name here.
        QCOMPARE(TDlgCltXz::Pick(QString()), QStringLiteral("新来的单位"));
    }
};

// QTEST_MAIN creates a full application, which this suite's windows and key events need.
QTEST_MAIN(TestClients)
#include "tst_clients.moc"
