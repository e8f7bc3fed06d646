// Category trees: numbering and paths of new categories, renaming with the paths stored
// in records, branch deletion, picking, the entry dialog and the department picker.
#include "app/TreeCodes.h"
#include "masterdata/TreeCodeStore.h"
#include "masterdata/uDLGenterCaption.h"
#include "masterdata/uDLGselectDeptSTR.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "shell/uFrmMain.h"
#include "tests/masterdata/MasterFixtures.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Walks every item depth-first, nested ones included, and returns the first whose node data
// carries the code, or nullptr when none does; with duplicate codes only the first in tree order
// is found.
QTreeWidgetItem* nodeOfCode(QTreeWidget* tree, const QString& code)
{
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if (treeNodeData(*it).code == code) return *it;
    return nullptr;
}

// Answers each entry dialog with the next name (an empty queue cancels) and records
// the titles it was shown with.
struct NameAnswers {
    // Queue of names taken from the front, one per entry dialog; when it runs dry the next dialog
    // is cancelled.
    QStringList names;
    QStringList titles;
    // Text the edit already held when each dialog opened, so a rename can be checked for offering
    // the old name.
    QStringList prefilled;
    // The lambda captures this, so it reads and fills this object's lists; title and prefilled
    // text are recorded before the queue is checked, so cancelled dialogs are counted too.
    DialogScript script{[this](QDialog* d) {
        auto* entry = qobject_cast<TDLGenterCaption*>(d);
        if (!entry) {
            // Any other dialog fails the test and is rejected, so the action under test sees a
            // cancel instead of going on.
            QTest::qFail("unexpected dialog", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        titles << entry->windowTitle();
        prefilled << entry->edtCurValue->text();
        if (names.isEmpty()) return int(QDialog::Rejected);
        entry->edtCurValue->setText(names.takeFirst());
        // Accepting goes through the dialog's own check, and result() rather than Accepted is
        // returned, so a refused name such as "   " reaches the caller as not accepted.
        entry->Button1Click();
        return entry->result();
    }};
};

// F_code and F_name are derived from key, e.g. key 3 gives "HT-3" and "合同3"; type carries a
// category path, and dept lets a test put a path in a column that a rename must leave alone.
void addContract(Database& db, int key, const QString& type, const QString& dept = {})
{
    db.execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_name, F_type, F_dept) values (?, ?, ?, ?, ?)"),
                          key, QStringLiteral("HT-%1").arg(key), QStringLiteral("合同%1").arg(key), type, dept));
}

// Rows of code, name and stored path; 工程 is a leading part of 工程队, so renaming 工程 can be checked
// to touch whole path segments only. In the literals "\\\\" is two backslash characters, the root
// prefix, and "\\" is one, the level separator.
const QList<TreeRow> kProjectTree = {
    {"001", "工程", "\\\\工程"},
    {"001001", "土建", "\\\\工程\\土建"},
    {"002", "工程队", "\\\\工程队"},
    {"002001", "一队", "\\\\工程队\\一队"},
};

}  // namespace

// Each private slot is one test; a slot ending in _data fills the rows its namesake runs once per
// row, most of them once per engine.
class TestTreeCodes : public QObject {
    Q_OBJECT
private slots:
    // Rows whose parent row is missing (imported or hand-edited data) hang under their
    // nearest ancestor present, never under an unrelated row or the root.
    void treeWithMissingParentRows_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("paths");
        // Each code gets the one-letter name at its index, so "001002" named c sits under "001"
        // named a and reads "\\a\\c".
        QTest::newRow("complete") << QStringList{"001", "001001", "001002", "002"}
                                  << QStringList{"\\\\a", "\\\\a\\b", "\\\\a\\c", "\\\\d"};
        // "001001001" has no "001001" row, so it hangs under "001" and reads "\\a\\b"; the later
        // "001002" still finds "001".
        QTest::newRow("parent missing after a deeper row")
            << QStringList{"001", "001001001", "001002"} << QStringList{"\\\\a", "\\\\a\\b", "\\\\a\\c"};
        QTest::newRow("sibling branch missing its middle")
            << QStringList{"001", "001001", "001002001"} << QStringList{"\\\\a", "\\\\a\\b", "\\\\a\\c"};
        // Neither "002" nor "002001" is stored, so "002001001" has no ancestor present and sits at
        // the top level, its path just its own name "\\c".
        QTest::newRow("top row missing") << QStringList{"001", "001001", "002001001"}
                                         << QStringList{"\\\\a", "\\\\a\\b", "\\\\c"};
    }
    void treeWithMissingParentRows()
    {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, paths);
        TestSession s(QStringLiteral("sqlite"));
        // Only this row's codes may exist under the flag "type", whatever the session stored
        // before.
        s.db().execute(SqlBuilder(QStringLiteral("delete from t_treecode where F_flag = ?"), "type"));
        const QString names = QStringLiteral("abcd");
        for (int i = 0; i < codes.size(); ++i)
            s.db().execute(SqlBuilder(QStringLiteral("insert into t_treecode (F_flag, F_code, F_name) values (?, ?, ?)"),
                                      "type", codes[i], QString(names[i])));
        QTreeWidget tree;
        LoadTreeCodes(&tree, QStringLiteral("合同类型"), QStringLiteral("type"));
        QStringList got;
        // A missing node would show up as a path differing from the expected list.
        for (const QString& code : codes) got << TreeNodePath(nodeOfCode(&tree, code), 1);
        QCOMPARE(got, paths);
    }

    void pathsJoinWholeSegments_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("itself") << "\\\\工程" << "\\\\工程二";
        QTest::newRow("child") << "\\\\工程\\土建" << "\\\\工程二\\土建";
        QTest::newRow("grandchild") << "\\\\工程\\土建\\基础" << "\\\\工程二\\土建\\基础";
        // "\\工程队" begins with "\\工程" but the next character is not a separator, so it is not a
        // segment match and stays as it was.
        QTest::newRow("sibling with the same beginning") << "\\\\工程队" << "\\\\工程队";
        QTest::newRow("child of that sibling") << "\\\\工程队\\一队" << "\\\\工程队\\一队";
        // The old path occurs here only after another segment; only a match at the start is
        // rewritten.
        QTest::newRow("other tree") << "\\\\采购\\工程" << "\\\\采购\\工程";
        QTest::newRow("empty") << "" << "";
    }
    void pathsJoinWholeSegments()
    {
        QFETCH(QString, path);
        QFETCH(QString, renamed);
        QCOMPARE(TreeCodeStore::renamedPath(path, QStringLiteral("\\\\工程"), QStringLiteral("\\\\工程二")), renamed);
        // "\\ABC" matches "\\abc", so the comparison folds ASCII letter case, and the replacement
        // is written as given, leaving "\\Abd\\X".
        QCOMPARE(TreeCodeStore::renamedPath(QStringLiteral("\\\\abc\\X"), QStringLiteral("\\\\ABC"), QStringLiteral("\\\\Abd")),
                 QStringLiteral("\\\\Abd\\X"));
        // A child of the root joins with no extra separator; below the root one backslash is
        // added.
        QCOMPARE(TreeCodeStore::childPath(QStringLiteral("\\\\"), QStringLiteral("工程")), QStringLiteral("\\\\工程"));
        QCOMPARE(TreeCodeStore::childPath(QStringLiteral("\\\\工程"), QStringLiteral("土建")), QStringLiteral("\\\\工程\\土建"));
    }

    // New categories: the code from the highest stored code, the path from the names.
    void addedCategoriesGetCodeAndPath_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QList<TreeRow>>("stored");
        QTest::addColumn<QString>("selected");   // code; "000" the root
        QTest::addColumn<bool>("child");
        // Expected entry-dialog title: code and name of the selected node, then 同类 for a sibling
        // or 子类 for a child.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("path");
        // "002"'s last child "002002" has a child of its own, so a new child of "002" must be
        // numbered from second-level codes only: "002003", not anything derived from "002002001".
        const QList<TreeRow> deep = {{"001", "甲", "\\\\甲"},
                                     {"002", "乙", "\\\\乙"},
                                     {"002001", "乙一", "\\\\乙\\乙一"},
                                     {"002002", "乙二", "\\\\乙\\乙二"},
                                     {"002002001", "乙二一", "\\\\乙\\乙二\\乙二一"}};
        for (const QString& e : testEngines()) {
            QTest::newRow(qPrintable(e + ": child of the root, empty tree"))
                << e << QList<TreeRow>{} << "000" << true << "添加 000 合同类型 子类" << "001" << "\\\\新类";
            // Highest top-level code is "002", so a sibling of "001" gets "003", three digits per
            // level.
            QTest::newRow(qPrintable(e + ": sibling of a top-level category"))
                << e << deep << "001" << false << "添加 001 甲 同类" << "003" << "\\\\新类";
            QTest::newRow(qPrintable(e + ": child under a node whose last child has children"))
                << e << deep << "002" << true << "添加 002 乙 子类" << "002003" << "\\\\乙\\新类";
            QTest::newRow(qPrintable(e + ": sibling of a second-level category"))
                << e << deep << "002001" << false << "添加 002001 乙一 同类" << "002003" << "\\\\乙\\新类";
            // A leaf with no children starts its children at "001001".
            QTest::newRow(qPrintable(e + ": first child of a leaf"))
                << e << deep << "001" << true << "添加 001 甲 子类" << "001001" << "\\\\甲\\新类";
        }
    }
    void addedCategoriesGetCodeAndPath()
    {
        QFETCH(QString, engine);
        QFETCH(QList<TreeRow>, stored);
        QFETCH(QString, selected);
        QFETCH(bool, child);
        QFETCH(QString, title);
        QFETCH(QString, code);
        QFETCH(QString, path);
        TestSession s(engine);
        seedTree(s.db(), QStringLiteral("type"), stored);
        // storedTree gives "code=path" strings in code order, as the sort of the expected list
        // shows.
        const QStringList before = storedTree(s.db(), QStringLiteral("type"));

        TFrmTreeCodeMan form;
        form.LoadKind(1);
        QCOMPARE(form.windowTitle(), QStringLiteral("合同类型"));
        QTreeWidgetItem* parentNode = nodeOfCode(form.tvTree, selected);
        QVERIFY(parentNode);
        form.tvTree->setCurrentItem(parentNode);
        // One name queued; the action under test opens exactly one entry dialog, which takes it.
        NameAnswers answers;
        answers.names << QStringLiteral("新类");
        if (child) form.acAddChildExecute();
        else form.acAddExecute();

        QCOMPARE(answers.titles, QStringList{title});
        // Sorted by the code before '=', so "002003" lands between "002002001" and nothing after,
        // matching the stored order.
        QStringList expected = QStringList(before) << code + QLatin1Char('=') + path;
        std::sort(expected.begin(), expected.end(),
                  [](const QString& a, const QString& b) { return a.section('=', 0, 0) < b.section('=', 0, 0); });
        QCOMPARE(storedTree(s.db(), QStringLiteral("type")), expected);
        // The window shows the new category where it belongs, with its record.
        QTreeWidgetItem* added = nodeOfCode(form.tvTree, code);
        QVERIFY(added);
        // A child hangs under the selected node, a sibling under the selected node's parent.
        QCOMPARE(added->parent(), child ? parentNode : parentNode->parent());
        QCOMPARE(TreeNodePath(added, 1), path);
        QCOMPARE(treeNodeData(added).likecode, path);
        // A successful addition sets the changed mark that the window later reports when it
        // closes.
        QVERIFY(form.isChanged());
        QVERIFY(s.messages.shown().isEmpty());
    }

    void refusedAdditionsWriteNothing_data() { addEngineRows(); }
    void refusedAdditionsWriteNothing()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedTree(s.db(), QStringLiteral("type"), kProjectTree);
        const QStringList before = storedTree(s.db(), QStringLiteral("type"));
        TFrmTreeCodeMan form;
        form.LoadKind(1);
        NameAnswers answers;

        // With the root selected, adding a sibling is refused before any entry dialog opens, so no
        // queued name is used.
        form.tvTree->setCurrentItem(form.rootNode());
        form.acAddExecute();   // the root has no siblings
        form.tvTree->setCurrentItem(nodeOfCode(form.tvTree, QStringLiteral("001")));
        // A blank name is refused by the entry dialog itself; its message text is the one that
        // dialog shows for any caption.
        answers.names << QStringLiteral("   ");
        form.acAddExecute();   // blank name: the entry dialog refuses it
        // With "001" selected a sibling goes under the root, where 工程队 already exists.
        answers.names << QStringLiteral("工程队");
        form.acAddExecute();   // a sibling of that name exists
        answers.names << QStringLiteral("甲\\乙");
        form.acAddChildExecute();   // a backslash would read as another level
        // The queue is empty, so this dialog is cancelled and shows no message.
        form.acAddChildExecute();   // cancelled

        QCOMPARE(storedTree(s.db(), QStringLiteral("type")), before);
        QVERIFY(!form.isChanged());
        // Four refusals, four messages in order, while the cancel adds none and nothing is written
        // or marked changed.
        QCOMPARE(s.messages.texts(),
                 (QStringList{"不能增加根节点的同类节点，该节点只能增加子节点！", "部门名称不能为空！",
                              "同一级中已经有名称为“工程队”的类别！",
                              "类别名称中不能含有“\\”字符！"}));
    }

    // Renaming 工程 rewrites its own path, its child's, and the contracts that carry
    // them; the neighbour 工程队 keeps its paths.
    void renameRewritesWholeSegmentsInOneGo_data() { addEngineRows(); }
    void renameRewritesWholeSegmentsInOneGo()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedTree(s.db(), QStringLiteral("type"), kProjectTree);
        addContract(s.db(), 1, QStringLiteral("\\\\工程"));
        addContract(s.db(), 2, QStringLiteral("\\\\工程\\土建"));
        addContract(s.db(), 3, QStringLiteral("\\\\工程队"));
        // F_dept holds a path of this tree, but only F_type is rewritten, as the check on contract
        // 4 shows.
        addContract(s.db(), 4, QStringLiteral("\\\\工程队\\一队"), QStringLiteral("\\\\工程"));
        // Client records hold client-type paths, which a contract-type rename must not touch even
        // when the text matches.
        s.db().execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name, F_Type) values (?, ?, ?)"), "0001",
                                  "甲公司", "\\\\工程"));

        TFrmTreeCodeMan form;
        form.LoadKind(1);
        form.tvTree->setCurrentItem(nodeOfCode(form.tvTree, QStringLiteral("001")));
        NameAnswers answers;
        // The apostrophe checks that the new name and paths are written through quoting intact.
        answers.names << QStringLiteral("O'工程二");
        form.acEditExecute();

        // The edit title also ends in 子类.
        QCOMPARE(answers.titles, QStringList{"修改类别 001 工程 子类"});
        QCOMPARE(answers.prefilled, QStringList{"工程"});
        QCOMPARE(storedTree(s.db(), QStringLiteral("type")),
                 (QStringList{"001=\\\\O'工程二", "001001=\\\\O'工程二\\土建", "002=\\\\工程队", "002001=\\\\工程队\\一队"}));
        QCOMPARE(column(s.db(), "select F_name from t_treecode where F_flag = 'type' and F_code = '001'"),
                 QStringList{"O'工程二"});
        QCOMPARE(column(s.db(), "select F_type from Contract order by F_cltID"),
                 (QStringList{"\\\\O'工程二", "\\\\O'工程二\\土建", "\\\\工程队", "\\\\工程队\\一队"}));
        // Other columns and other trees' records are not this tree's.
        QCOMPARE(column(s.db(), "select F_dept from Contract where F_cltID = 4"), QStringList{"\\\\工程"});
        QCOMPARE(column(s.db(), "select F_Type from Client"), QStringList{"\\\\工程"});
        // The window's records follow.
        QTreeWidgetItem* child = nodeOfCode(form.tvTree, QStringLiteral("001001"));
        QCOMPARE(treeNodeData(child).likecode, QStringLiteral("\\\\O'工程二\\土建"));
        QCOMPARE(TreeNodePath(child, 1), QStringLiteral("\\\\O'工程二\\土建"));
        QVERIFY(form.isChanged());
        QVERIFY(s.messages.shown().isEmpty());

        // A name that differs only in letter case or blanks writes nothing at all.
        seedTree(s.db(), QStringLiteral("clttype"), {{"001", "Abc", "\\\\Abc"}});
        s.db().execute(SqlBuilder(QStringLiteral("update Client set F_Type = ?"), "\\\\Abc"));
        TFrmTreeCodeMan clients;
        clients.LoadKind(3);
        clients.tvTree->setCurrentItem(nodeOfCode(clients.tvTree, QStringLiteral("001")));
        // " aBC " trimmed and with ASCII case folded equals Abc, so it counts as no change: name,
        // path, node text and changed mark all stay.
        answers.names << QStringLiteral(" aBC ");
        clients.acEditExecute();
        QCOMPARE(storedTree(s.db(), QStringLiteral("clttype")), QStringList{"001=\\\\Abc"});
        QCOMPARE(column(s.db(), "select F_name from t_treecode where F_flag = 'clttype'"), QStringList{"Abc"});
        QCOMPARE(clients.tvTree->currentItem()->text(0), QStringLiteral("Abc"));
        QVERIFY(!clients.isChanged());
    }

    // When the category itself cannot be renamed, none of the paths change.
    void failedRenameChangesNoPath_data() { addEngineRows(); }
    void failedRenameChangesNoPath()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedTree(s.db(), QStringLiteral("type"), kProjectTree);
        addContract(s.db(), 1, QStringLiteral("\\\\工程\\土建"));
        // The trigger aborts any update of F_name in t_treecode; PostgreSQL needs a plpgsql
        // function for it, SQLite raises inline.
        if (engine == QLatin1String("postgres")) {
            s.db().execute("create function refuse_rename() returns trigger as $$ begin raise exception 'refused'; end $$ "
                           "language plpgsql");
            s.db().execute("create trigger refuse_rename before update of F_name on t_treecode for each row "
                           "execute function refuse_rename()");
        } else {
            s.db().execute("create trigger refuse_rename before update of F_name on t_treecode "
                           "begin select raise(abort, 'refused'); end");
        }
        TFrmTreeCodeMan form;
        form.LoadKind(1);
        form.tvTree->setCurrentItem(nodeOfCode(form.tvTree, QStringLiteral("001")));
        NameAnswers answers;
        answers.names << QStringLiteral("工程二");
        form.acEditExecute();

        // The failure reaches the user as this single message, trailing space included.
        QCOMPARE(s.messages.texts(), QStringList{"数据连接失败，请与作者联系... "});
        // Neither the tree paths, the contract's path, the node text nor the changed mark moved,
        // so the path rewrites and the name update stand or fall together.
        QCOMPARE(storedTree(s.db(), QStringLiteral("type")),
                 (QStringList{"001=\\\\工程", "001001=\\\\工程\\土建", "002=\\\\工程队", "002001=\\\\工程队\\一队"}));
        QCOMPARE(column(s.db(), "select F_type from Contract"), QStringList{"\\\\工程\\土建"});
        QCOMPARE(form.tvTree->currentItem()->text(0), QStringLiteral("工程"));
        QVERIFY(!form.isChanged());
    }

    void deleteRemovesTheBranchOfItsTree_data() { addEngineRows(); }
    void deleteRemovesTheBranchOfItsTree()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedTree(s.db(), QStringLiteral("type"), kProjectTree);
        // A client-type row with the same code "001" must survive deleting "001" from the
        // contract-type tree.
        seedTree(s.db(), QStringLiteral("clttype"), {{"001", "客户", "\\\\客户"}});
        // Deleting a category leaves the paths stored in records as they are.
        addContract(s.db(), 1, QStringLiteral("\\\\工程\\土建"));
        TFrmTreeCodeMan form;
        form.LoadKind(1);

        // The root cannot be deleted.
        form.tvTree->setCurrentItem(form.rootNode());
        form.acDeleteExecute();
        // A leaf: the question names code and name; a refusal keeps it.
        form.tvTree->setCurrentItem(nodeOfCode(form.tvTree, QStringLiteral("002001")));
        // The queued answer 2 declines the next question, as the unchanged count of four rows
        // shows; answer 1 below confirms.
        s.messages.answer(2);
        form.acDeleteExecute();
        QCOMPARE(storedTree(s.db(), QStringLiteral("type")).size(), 4);
        // A category with children goes with its whole branch.
        form.tvTree->setCurrentItem(nodeOfCode(form.tvTree, QStringLiteral("001")));
        s.messages.answer(1);
        form.acDeleteExecute();

        // The leaf question joins code and name with no space; a node with children gets the
        // branch question instead.
        QCOMPARE(s.messages.texts(), (QStringList{"不能删除根节点！", "真的要删除当前节点 “002001一队” 吗？",
                                                  "此节点包含有子节点，真的要删除所有的子节点吗？"}));
        QCOMPARE(storedTree(s.db(), QStringLiteral("type")), (QStringList{"002=\\\\工程队", "002001=\\\\工程队\\一队"}));
        QCOMPARE(storedTree(s.db(), QStringLiteral("clttype")), QStringList{"001=\\\\客户"});
        QCOMPARE(column(s.db(), "select F_type from Contract"), QStringList{"\\\\工程\\土建"});
        QVERIFY(!nodeOfCode(form.tvTree, QStringLiteral("001")));
        QVERIFY(!nodeOfCode(form.tvTree, QStringLiteral("001001")));
        // Only 工程队 is left under the root after its neighbour's branch went.
        QCOMPARE(form.rootNode()->childCount(), 1);
        // The changed mark comes from the confirmed deletion; the refused ones leave it unset.
        QVERIFY(form.isChanged());
    }

    // A maintenance window reports a changed tree however it is closed.
    void closeResultFollowsTheChangedMark_data() { addEngineRows(); }
    void closeResultFollowsTheChangedMark()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // Seeded as client types, so the next top-level code after "001" and "002" is "003".
        seedTree(s.db(), QStringLiteral("clttype"), kProjectTree);
        int entries = 0;
        bool closeWithEscape = false;
        // Both the tree window and the entry dialog it opens come through this one script, told
        // apart by type.
        DialogScript script([&](QDialog* d) {
            if (auto* entry = qobject_cast<TDLGenterCaption*>(d)) {
                ++entries;
                entry->edtCurValue->setText(QStringLiteral("新单位类型"));
                entry->Button1Click();
                return entry->result();
            }
            auto* form = qobject_cast<TFrmTreeCodeMan*>(d);
            if (!form) return int(QDialog::Rejected);
            // The test macros return on failure, which a lambda returning int cannot do, so each
            // runs in its own void lambda.
            [&] { QCOMPARE(form->windowTitle(), QStringLiteral("单位类型")); }();
            // Opened for maintenance the window hides 确定; in the picking kind it is shown.
            [&] { QVERIFY(form->btnOK->isHidden()); }();
            if (closeWithEscape) {
                form->tvTree->setCurrentItem(form->rootNode());
                form->acAddChildExecute();
            }
            // Both runs close by rejecting, yet Execute returns false and then true, so its result
            // follows the changed mark and not how the window was closed.
            form->reject();
            return form->result();
        });
        QCOMPARE(TFrmTreeCodeMan::Execute(3), false);
        closeWithEscape = true;
        QCOMPARE(TFrmTreeCodeMan::Execute(3), true);
        // Only the second run adds, once.
        QCOMPARE(entries, 1);
        QCOMPARE(storedTree(s.db(), QStringLiteral("clttype")).last(), QStringLiteral("003=\\\\新单位类型"));
    }

    void pickingReturnsAPathOrTheCurrentValue_data() { addEngineRows(); }
    void pickingReturnsAPathOrTheCurrentValue()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedTree(s.db(), QStringLiteral("clttype"), kProjectTree);
        QString selectedAtStart;
        // Swapped per case; the script reads it at call time through the reference capture.
        std::function<int(TFrmTreeCodeMan*)> user;
        DialogScript script([&](QDialog* d) {
            auto* form = qobject_cast<TFrmTreeCodeMan*>(d);
            // Taken when the window opens, before user acts, to show which node the picker
            // selected from the current value.
            selectedAtStart = form && form->tvTree->currentItem() ? TreeNodePath(form->tvTree->currentItem(), 1) : QString();
            return form ? user(form) : int(QDialog::Rejected);
        });

        // 确定 on a category gives its path; the current one is selected at the start.
        user = [](TFrmTreeCodeMan* f) {
            f->tvTree->setCurrentItem(nodeOfCode(f->tvTree, QStringLiteral("002001")));
            f->btnOKClick();
            return f->result();
        };
        TFrmTreeCodeMan picker;
        picker.LoadKind(4);
        QVERIFY(!picker.btnOK->isHidden());
        // The current path given to PickCategory is selected at the start, and 确定 returns the
        // picked node's path.
        QCOMPARE(picker.PickCategory(QStringLiteral("\\\\工程\\土建")), QStringLiteral("\\\\工程队\\一队"));
        QCOMPARE(selectedAtStart, QStringLiteral("\\\\工程\\土建"));

        // The root cannot be picked: the window stays open until cancelled.
        user = [&](TFrmTreeCodeMan* f) {
            f->tvTree->setCurrentItem(f->rootNode());
            f->btnOKClick();
            [&] { QVERIFY(f->result() != QDialog::Accepted); }();
            f->tvTreeDblClick(f->rootNode());
            f->btnCancelClick();
            return f->result();
        };
        TFrmTreeCodeMan second;
        second.LoadKind(4);
        QCOMPARE(second.PickCategory(QStringLiteral("其他")), QStringLiteral("其他"));
        QCOMPARE(s.messages.texts(), (QStringList{"不能选择根节点！", "不能选择根节点！"}));

        // Cancelling after an addition still returns the current value.
        user = [](TFrmTreeCodeMan* f) {
            f->tvTree->setCurrentItem(f->rootNode());
            f->acAddChildExecute();
            f->btnCancelClick();
            return f->result();
        };
        TFrmTreeCodeMan third;
        third.LoadKind(4);
        QCOMPARE(third.PickCategory(QStringLiteral("\\\\工程")), QStringLiteral("\\\\工程"));
    }

    // Enter in the tree picks, Delete deletes, Esc closes.
    void keysOfTheTreeWindow()
    {
        TestSession s(QStringLiteral("sqlite"));
        seedTree(s.db(), QStringLiteral("type"), kProjectTree);
        TFrmTreeCodeMan form;
        form.LoadKind(2);
        form.show();
        // Key clicks reach the tree only once its window is active.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.tvTree->setFocus();
        // After loading, the root is current, so Return is refused and the window stays open.
        QTest::keyClick(form.tvTree, Qt::Key_Return);   // the root is selected
        QVERIFY(form.isVisible());
        form.tvTree->setCurrentItem(nodeOfCode(form.tvTree, QStringLiteral("002")));
        // "002" has children, so Delete asks the branch question, which answer 2 declines; Return
        // then picks "002" and accepts.
        s.messages.answer(2);
        QTest::keyClick(form.tvTree, Qt::Key_Delete);
        QTest::keyClick(form.tvTree, Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(s.messages.texts(), (QStringList{"不能选择根节点！", "此节点包含有子节点，真的要删除所有的子节点吗？"}));

        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.tvTree->setFocus();
        // Escape closes the reopened window with Rejected.
        QTest::keyClick(form.tvTree, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    // The main window's master data actions open their windows: the code lists, the
    // contract-type and client-type trees to maintain, the client archive.
    void mainWindowOpensTheMasterWindows()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QStringList opened;
        // Tree windows also record their kind and title, so the two tree actions can be told
        // apart; every window is rejected so each trigger returns.
        DialogScript script([&opened](QDialog* d) {
            QString name = QString::fromLatin1(d->metaObject()->className());
            if (auto* tree = qobject_cast<TFrmTreeCodeMan*>(d))
                name += QStringLiteral(" %1 %2").arg(tree->mode()).arg(tree->windowTitle());
            opened << name;
            return int(QDialog::Rejected);
        });
        // By the expected list, 104 opens the code lists, 105 the contract-type tree (kind 1), 106
        // the client-type tree (kind 3) and 208 the client archive.
        for (QAction* action : {main.action(104), main.action(105), main.action(106), main.action(208)}) action->trigger();
        QCOMPARE(opened, (QStringList{"TFrmCodeMan", "TFrmTreeCodeMan 1 合同类型", "TFrmTreeCodeMan 3 单位类型",
                                      "TfrmCltMan"}));
    }

    void enterCaptionReturnsTheTypedText_data() { addEngineRows(); }
    void enterCaptionReturnsTheTypedText()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        seedTree(s.db(), QStringLiteral("dept"), {{"001", "销售部", "\\\\销售部"}});
        QStringList pickers;
        // The entry dialog and the department tree opened from it both come through this script.
        DialogScript script([&](QDialog* d) {
            if (auto* tree = qobject_cast<TFrmTreeCodeMan*>(d)) {
                pickers << tree->windowTitle();
                tree->tvTree->setCurrentItem(tree->rootNode()->child(0));
                tree->btnOKClick();
                return tree->result();
            }
            auto* entry = qobject_cast<TDLGenterCaption*>(d);
            // A blank caption is refused with a message and the dialog stays open, still Rejected.
            entry->edtCurValue->setText(QStringLiteral("  "));
            entry->Button1Click();   // refused: stays open
            [&] { QCOMPARE(entry->result(), int(QDialog::Rejected)); }();
            // The tree picker opened here picks the first department under the root, and its path
            // becomes the text that is then accepted.
            entry->sbtypeClick();
            entry->Button1Click();
            return entry->result();
        });
        TDLGenterCaption dlg;
        // The caption becomes both window title and label, and the accepted text is returned.
        QCOMPARE(dlg.EnterCaption(QStringLiteral("部门名称")), QStringLiteral("\\\\销售部"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("部门名称"));
        QCOMPARE(dlg.Label1->text(), QStringLiteral("部门名称"));
        QCOMPARE(pickers, QStringList{"合同部门"});
        QCOMPARE(s.messages.texts(), QStringList{"部门名称不能为空！"});

        TDLGenterCaption typeDlg;
        typeDlg.edtCurValue->setText(QStringLiteral("旧值"));
        DialogScript cancel([](QDialog* d) {
            d->reject();
            return d->result();
        });
        // A cancelled dialog returns an empty string, although its edit held "旧值" before.
        QCOMPARE(typeDlg.EnterCaption(QStringLiteral("类型名称")), QString());
    }

    void departmentPickerChecksWholeNames_data() { addEngineRows(); }
    void departmentPickerChecksWholeNames()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        s.db().execute("delete from t_code where F_type = 'dept'");
        // Six rows, but the empty name is not listed, leaving five; "销售" is a leading part of
        // "销售部" and "O'Neil部" carries a quote.
        for (const char* name : {"销售部", "", "财务部", "销售", "O'Neil部", "行政部"})
            s.db().execute(SqlBuilder(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?)"), "dept", name));

        QStringList shownChecked;
        std::function<void(TDLGselectDeptSTR*)> user;
        DialogScript script([&](QDialog* d) {
            auto* dlg = qobject_cast<TDLGselectDeptSTR*>(d);
            // Read when the dialog opens, so it shows which names the input value ticked.
            shownChecked = dlg->CheckedDepartments();
            user(dlg);
            return dlg->result();
        });
        // Ticks exactly the given names and unticks every other item.
        auto tick = [](TDLGselectDeptSTR* dlg, const QStringList& names) {
            for (int i = 0; i < dlg->clbItemList->count(); ++i)
                dlg->clbItemList->item(i)->setCheckState(names.contains(dlg->clbItemList->item(i)->text()) ? Qt::Checked
                                                                                                          : Qt::Unchecked);
        };

        TDLGselectDeptSTR dlg;
        dlg.setWindowTitle(QStringLiteral("部门选择 "));
        user = [](TDLGselectDeptSTR* d) { d->btnOK->click(); };
        // Typed names with a full-width comma, and the stored form.
        QCOMPARE(dlg.SelectDepartments(QStringLiteral("销售部，财务部")), QStringLiteral("'销售部','财务部'"));
        QCOMPARE(shownChecked, (QStringList{"销售部", "财务部"}));
        QCOMPARE(dlg.clbItemList->count(), 5);
        // A doubled quote in the stored form is read back as one ("O'Neil部") and doubled again on
        // output.
        QCOMPARE(dlg.SelectDepartments(QStringLiteral("'财务部','O''Neil部'")), QStringLiteral("'财务部','O''Neil部'"));
        QCOMPARE(shownChecked, (QStringList{"财务部", "O'Neil部"}));

        // Ticks come back in list order; nothing ticked is an empty value; cancel keeps.
        user = [&](TDLGselectDeptSTR* d) {
            tick(d, {"行政部", "销售"});
            d->btnOK->click();
        };
        // Returned in list order, so "销售", listed first, comes before "行政部" whatever order they
        // were ticked in.
        QCOMPARE(dlg.SelectDepartments(QString()), QStringLiteral("'销售','行政部'"));
        user = [&](TDLGselectDeptSTR* d) {
            tick(d, {});
            d->btnOK->click();
        };
        // Nothing ticked gives an empty value, not the input.
        QCOMPARE(dlg.SelectDepartments(QStringLiteral("'销售部'")), QString());
        user = [&](TDLGselectDeptSTR* d) {
            tick(d, {"行政部"});
            d->btnCancel->click();
        };
        // Cancel returns the input, ignoring the ticks made.
        QCOMPARE(dlg.SelectDepartments(QStringLiteral("'销售部'")), QStringLiteral("'销售部'"));

        // Without departments the dialog does not open.
        s.db().execute("delete from t_code where F_type = 'dept'");
        user = [](TDLGselectDeptSTR*) { QFAIL("the dialog opened"); };
        QCOMPARE(dlg.SelectDepartments(QStringLiteral("'销售部'")), QStringLiteral("'销售部'"));
        QCOMPARE(s.messages.texts(), QStringList{"没有部门选择！"});
    }
};

// A full QApplication is created because the tests build widgets and send key events.
QTEST_MAIN(TestTreeCodes)
#include "tst_treecodes.moc"
