// Code lists: cached edits sent together under the current key, cancel, delete, the
// empty entry and the letter case of the keys.
#include "app/DataDm.h"
#include "app/report/uFrmReportPreview.h"
#include "masterdata/CodeListModel.h"
#include "masterdata/uFrmCodeMan.h"
#include "tests/masterdata/MasterFixtures.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Every t_code row as "type|name", in entry order.
QStringList allCodes(Database& db)
{
    QStringList out;
    // Ordering by F_ID keeps rows in insertion order, so a row renamed in place keeps its position
    // and newly inserted rows come last; the save test builds its expected list on exactly this.
    QSqlQuery q = db.exec("select F_type, F_name from t_code order by F_ID");
    while (q.next()) out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    return out;
}

// Reads the rows through the model's name(r), so pending rows that are not yet saved are included;
// that is what lets tests compare the screen with the table before and after 保存.
QStringList shown(const TFrmCodeMan& form)
{
    QStringList out;
    for (int r = 0; r < form.QryTable->rowCount(); ++r) out << form.QryTable->name(r);
    return out;
}

// Edits column 0 the way a grid edit would; if the model refuses the value, QVERIFY returns from
// this helper only, and the calling test goes on but is marked failed.
void type(TFrmCodeMan& form, int row, const QString& text)
{
    QVERIFY(form.QryTable->setData(form.QryTable->index(row, 0), text));
}

// Looks tabs up by the page widget's objectName, not by position, so the tests do not depend on
// tab order; returns -1 when no page has that name.
int tabOf(const TFrmCodeMan& form, const char* page)
{
    for (int i = 0; i < form.PageControl1->count(); ++i)
        if (form.PageControl1->widget(i)->objectName() == QLatin1String(page)) return i;
    return -1;
}

}  // namespace

class TestCodeLists : public QObject {
    Q_OBJECT
private slots:
    void tabsNameTheirLists()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmCodeMan form;
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("选项设置..."));
        QCOMPARE(form.currentKey(), QStringLiteral("empname"));
        QCOMPARE(form.QryTable->title(), QStringLiteral("业 务 员"));
        // Each tab caption, with its padding blanks, paired with the F_type key of the list it
        // shows, in tab order.
        const QList<QPair<QString, QString>> expected = {{" 业 务 员 ", "empname"}, {" 合同状态 ", "status"},
                                                         {" 合同币种 ", "priceunit"}, {" 部    门 ", "dept"},
                                                         {" 提醒时间 ", "awoketime"}, {" 提醒主题 ", "txcaption"}};
        QCOMPARE(form.PageControl1->count(), 6);
        for (int i = 0; i < 6; ++i) {
            form.PageControl1->setCurrentIndex(i);
            QCOMPARE(form.tabCaption(i), expected[i].first);
            QCOMPARE(form.currentKey(), expected[i].second);
            // At opening the title is written without the tab's blanks.
            QCOMPARE(form.QryTable->headerData(0, Qt::Horizontal).toString(),
                     i == 0 ? QStringLiteral("业 务 员") : expected[i].first);
            // There is one grid, and it is moved onto whichever page is current rather than each
            // page owning its own.
            QCOMPARE(form.DBGridEh1->parentWidget(), form.PageControl1->widget(i));
            // The grid holds exactly the rows of that key, in F_ID order.
            QCOMPARE(shown(form), column(s.db(), "select F_name from t_code where F_type = '" + expected[i].second +
                                                     "' order by F_ID"));
        }
        QVERIFY(form.StatusPanels[3]->text().endsWith(QStringLiteral("  ")));
    }

    // Appended rows are stored under the current key only on 保存, in one go.
    void saveSendsAppendedAndChangedRows_data() { addEngineRows(); }
    void saveSendsAppendedAndChangedRows()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const QStringList before = allCodes(s.db());
        TFrmCodeMan form;
        form.FormShow();
        form.PageControl1->setCurrentIndex(tabOf(form, "tstatus"));
        const QStringList states = shown(form);
        QVERIFY(states.size() >= 2);

        // New enters editing with an empty row at index states.size(); the tab bar, exit and
        // delete are locked so pending rows can neither be shown under another key nor lost.
        form.tbNewClick();
        QVERIFY(form.isEditing());
        QVERIFY(!form.PageControl1->tabBar()->isEnabled());
        QVERIFY(!form.tbExit->isEnabled() && !form.tbDel->isEnabled() && form.tbSave->isEnabled());
        // The apostrophe checks that names reach the database intact rather than breaking the SQL
        // text.
        type(form, states.size(), QStringLiteral("待审'核"));
        form.QryTable->appendRow();
        type(form, states.size() + 1, QStringLiteral("已归档"));
        // With n rows before: row n is typed by New, row n+1 by this test, and row n+2 stays
        // empty.
        form.QryTable->appendRow();   // left empty
        // Renaming an existing row in the same batch checks that updates and inserts go out
        // together.
        type(form, 0, QStringLiteral("未开始"));
        QCOMPARE(allCodes(s.db()), before);   // nothing is written before 保存

        form.tbSaveClick();
        QVERIFY(!form.isEditing());
        QVERIFY(form.PageControl1->tabBar()->isEnabled());
        QVERIFY(s.messages.shown().isEmpty());
        QStringList expected;
        bool renamed = false;
        // Only the first matching status row is replaced, and in place, because an update keeps
        // its F_ID; e.g. [empname|A, status|X, status|Y] becomes [empname|A, status|未开始, status|Y]
        // before the three inserts are added.
        for (const QString& row : before) {
            if (!renamed && row == QStringLiteral("status|") + states.first()) {
                expected << QStringLiteral("status|未开始");
                renamed = true;
            } else {
                expected << row;
            }
        }
        // The empty row is stored too, as an empty name.
        expected << "status|待审'核" << "status|已归档" << "status|";
        QCOMPARE(allCodes(s.db()), expected);
        QCOMPARE(shown(form).mid(states.size()), (QStringList{"待审'核", "已归档", ""}));

        // The empty entry reaches no pick-list.
        QComboBox box;
        // Because of distinct, the expected count of states.size() + 2 holds only if the fixture's
        // status names are distinct and differ from the new ones: the rename swaps one name for
        // another, the two new names add two, and the empty name is filtered out.
        s.dm().FillComboBox(
            SqlBuilder(QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = ? "), "status"), &box);
        QCOMPARE(box.count(), states.size() + 2);
        QCOMPARE(box.findText(QString()), -1);
    }

    void cancelForgetsTheEdits_data() { addEngineRows(); }
    void cancelForgetsTheEdits()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        const QStringList before = allCodes(s.db());
        TFrmCodeMan form;
        form.FormShow();
        const QStringList names = shown(form);
        // Edit enters editing without adding a row, unlike New.
        form.tbEditClick();
        type(form, 0, QStringLiteral("改过的"));
        form.QryTable->appendRow();
        // Cancel drops both the changed name and the appended row, reloads the grid and makes the
        // model read-only again.
        form.tbCancelClick();
        QVERIFY(!form.isEditing());
        QCOMPARE(shown(form), names);
        QCOMPARE(allCodes(s.db()), before);
        QVERIFY(!form.QryTable->isEditable());
    }

    // A failed save keeps the edits for the next try.
    void failedSaveKeepsTheEdits_data() { addEngineRows(); }
    void failedSaveKeepsTheEdits()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // Each engine gets a trigger that refuses every insert into t_code, so the save fails at
        // the new row, after the rename of row 0 is already in the same batch.
        if (engine == QLatin1String("postgres")) {
            s.db().execute("create function refuse_code() returns trigger as $$ begin raise exception 'refused'; end $$ "
                           "language plpgsql");
            s.db().execute("create trigger refuse_code before insert on t_code for each row execute function refuse_code()");
        } else {
            s.db().execute("create trigger refuse_code before insert on t_code begin select raise(abort, 'refused'); end");
        }
        // The snapshot is taken after the trigger exists, since creating a trigger leaves t_code's
        // rows as they were.
        const QStringList before = allCodes(s.db());
        TFrmCodeMan form;
        form.FormShow();
        form.tbEditClick();
        type(form, 0, QStringLiteral("张三丰"));
        form.QryTable->appendRow();
        type(form, form.QryTable->rowCount() - 1, QStringLiteral("李四"));
        form.tbSaveClick();

        // One message, with 3 as its second member, is the only report of the failure.
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.shown().first().second, 3);
        QVERIFY(form.isEditing());
        QCOMPARE(allCodes(s.db()), before);   // the change of row 0 went back with the failed insert
        // The pending rename and new row survive the failure, so the retry below can send them
        // without retyping.
        QVERIFY(form.QryTable->hasChanges());

        // PostgreSQL names the table in DROP TRIGGER; SQLite's syntax has no table clause.
        s.db().execute("drop trigger refuse_code" + QString(engine == QLatin1String("postgres") ? " on t_code" : ""));
        form.tbSaveClick();
        QVERIFY(!form.isEditing());
        // Each name exactly once shows that the retry sent the kept edits a single time, without
        // duplicating the insert.
        QCOMPARE(allCodes(s.db()).count(QStringLiteral("empname|李四")), 1);
        QCOMPARE(allCodes(s.db()).count(QStringLiteral("empname|张三丰")), 1);
    }

    void deleteAsksWithTheTabCaption_data() { addEngineRows(); }
    void deleteAsksWithTheTabCaption()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        TFrmCodeMan form;
        form.FormShow();
        form.PageControl1->setCurrentIndex(tabOf(form, "tdept"));
        const QString first = shown(form).first();
        const int count = shown(form).size();
        // The scripted reply 2 leaves the row in place; reply 1 below lets the delete go ahead.
        s.messages.answer(2);
        form.tbDelClick();
        QCOMPARE(shown(form).size(), count);
        s.messages.answer(1);
        form.tbDelClick();
        // The question puts the tab caption, padding blanks included, inside quotes, followed
        // directly by the name of the current row.
        const QString question = QStringLiteral("真的要删除 \" 部    门 \"") + first + QStringLiteral("吗？");
        QCOMPARE(s.messages.texts(), (QStringList{question, question}));
        QCOMPARE(shown(form).size(), count - 1);
        // Delete writes at once, without 保存, and leaves the form out of editing.
        QCOMPARE(column(s.db(), "select F_name from t_code where F_type = 'dept' order by F_ID"), shown(form));
        QVERIFY(!form.isEditing());
    }

    void emptyListRefusesEditAndDelete_data() { addEngineRows(); }
    void emptyListRefusesEditAndDelete()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // Emptying the awoketime list makes both Edit and Delete refuse.
        s.db().execute("delete from t_code where F_type = 'awoketime'");
        TFrmCodeMan form;
        form.FormShow();
        form.PageControl1->setCurrentIndex(tabOf(form, "tawoketime"));
        form.tbEditClick();
        form.tbDelClick();
        QVERIFY(!form.isEditing());
        // Messages are recorded in call order, each as its text and the number it was shown with.
        const QList<QPair<QString, int>> expected = {{"此表为空，没有记录需要修改！", 3}, {"此表是空表，不需要删除！", 0}};
        QCOMPARE(s.messages.shown(), expected);
    }

    // The database compares list keys without letter case: "empname" and "empName"
    // are one list, whichever spelling wrote a row.
    void listKeysIgnoreLetterCase_data() { addEngineRows(); }
    void listKeysIgnoreLetterCase()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // The row is written with a differently cased key than the form uses.
        s.db().execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), "empName", "王五"));
        TFrmCodeMan form;
        form.FormShow();
        // The form's query for "empname" finds the row written as "empName".
        QVERIFY(shown(form).contains(QStringLiteral("王五")));
        form.tbNewClick();
        type(form, form.QryTable->rowCount() - 1, QStringLiteral("赵六"));
        form.tbSaveClick();
        QComboBox box;
        // Querying with the other spelling finds both the old row and the one the form saved under
        // "empname".
        s.dm().FillComboBox(SqlBuilder(QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = ? "),
                                       "empName"),
                            &box);
        QVERIFY(box.findText(QStringLiteral("王五")) >= 0);
        QVERIFY(box.findText(QStringLiteral("赵六")) >= 0);
    }

    // The printed list is titled with the grid's title and "设置".
    void printShowsTheList()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmCodeMan form;
        form.FormShow();
        form.PageControl1->setCurrentIndex(tabOf(form, "tstatus"));
        QStringList titles;
        bool printed = false;
        // Every modal dialog opened during the print passes through here; the preview exports a
        // PDF and is then closed by returning Rejected.
        DialogScript script([&](QDialog* d) {
            auto* preview = qobject_cast<TfrmReportPreview*>(d);
            titles << d->windowTitle();
            printed = preview && preview->ExportPdf(s.home.file(QStringLiteral("list.pdf")));
            return int(QDialog::Rejected);
        });
        form.tbPrintClick();
        QCOMPARE(titles.size(), 1);
        // The double blank comes from the caption's leading blank after "打印预览 - ".
        QCOMPARE(titles.first(), QStringLiteral("打印预览 -  合同状态 设置"));
        QVERIFY(printed);
        form.tbNewClick();
        // Print opens no dialog while editing, so the count stays at one.
        form.tbPrintClick();   // not while editing
        QCOMPARE(titles.size(), 1);
    }

    // The window sees its keys before the grid: Ctrl+A adds, Enter on the last row
    // appends the next entry, Esc cancels, and Esc again leaves.
    void keysDriveTheWindow()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmCodeMan form;
        // Key events reach the form only when it is shown and the active window.
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.PageControl1->setCurrentIndex(tabOf(form, "tpriceunit"));
        const int count = form.QryTable->rowCount();
        form.DBGridEh1->setFocus();
        // Ctrl+A enters editing and adds one empty row, though the grid has focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(form.isEditing());
        QCOMPARE(form.QryTable->rowCount(), count + 1);
        // No key takes the window to another list while this one has pending edits.
        QTest::keyClick(form.PageControl1, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(form.PageControl1, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(form.currentKey(), QStringLiteral("priceunit"));
        QCOMPARE(form.PageControl1->currentWidget()->objectName(), QStringLiteral("tpriceunit"));
        QCOMPARE(form.QryTable->rowCount(), count + 1);
        // Typing goes to the focused editor of the new row.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("JPY"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(form.QryTable->name(count), QStringLiteral("JPY"));
        QCOMPARE(form.QryTable->rowCount(), count + 2);   // the next entry
        // Return adds no row while the last one is still empty.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(form.QryTable->rowCount(), count + 2);   // not another while that one is empty
        // The first Esc cancels all pending rows; only a second Esc closes the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!form.isEditing());
        QCOMPARE(form.QryTable->rowCount(), count);
        QVERIFY(form.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestCodeLists)
#include "tst_codelists.moc"
