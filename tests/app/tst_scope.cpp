// The data scope on real rows, and the helpers of the list windows.
#include "app/DataDm.h"
#include "app/DataScope.h"
#include "app/PubHelpers.h"
#include "app/PubUnit.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/widgets/PubWidgets.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Runs the statement and sorts the F_code values of its rows, so the check does not depend on the
// order each engine returns them in; a statement with no rows gives an empty list.
QStringList codes(Database& db, const SqlBuilder& statement)
{
    QStringList out;
    QSqlQuery q = db.exec(statement);
    while (q.next()) out << q.value(QStringLiteral("F_code")).toString();
    out.sort();
    return out;
}
}  // namespace

class TestScope : public QObject {
    Q_OBJECT
private slots:
    // Scope 0 shows all four contracts. Scope 1 shows only those whose salesperson is the
    // operator, matched despite an apostrophe or a different letter case. Scope 2 shows only those
    // in the listed departments. The depts column is already a quoted SQL list with inner
    // apostrophes doubled, and an empty list under scope 2 shows nothing.
    void scopeLimitsContracts_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<QString>("depts");
        QTest::addColumn<QStringList>("seen");
        for (const QString& e : testEngines()) {
            QTest::newRow(qPrintable(e + " all")) << e << 0 << "x" << "" << QStringList{"A", "B", "C", "D"};
            QTest::newRow(qPrintable(e + " own, quote in name")) << e << 1 << "O'Neil" << "" << QStringList{"B"};
            QTest::newRow(qPrintable(e + " own, other case")) << e << 1 << "zhang" << "" << QStringList{"A"};
            QTest::newRow(qPrintable(e + " departments")) << e << 2 << "x" << "'销售部','O''Brien部'" << QStringList{"A", "C"};
            QTest::newRow(qPrintable(e + " no departments")) << e << 2 << "x" << "" << QStringList{};
        }
    }
    void scopeLimitsContracts()
    {
        QFETCH(QString, engine);
        QFETCH(int, scope);
        QFETCH(QString, oper);
        QFETCH(QString, depts);
        QFETCH(QStringList, seen);
        // DataScopeSql is given no operator, scope or departments as arguments, so the session is
        // what supplies them to the statements built below.
        TestSession s(engine, oper, scope, depts);
        // The last row has no salesperson and no department, so it can appear only under scope 0.
        const QList<QStringList> rows = {{"A", "Zhang", "销售部"}, {"B", "O'Neil", "采购部"}, {"C", "李四", "O'Brien部"},
                                         {"D", "", ""}};
        for (const QStringList& r : rows)
            s.db().execute(SqlBuilder(QStringLiteral("insert into Contract (F_cltID, F_code, F_empName, F_dept) values (1, ?, ?, ?)"),
                                      r[0], r[1], r[2]));
        // The same codes must come from three forms: the main-list statement with a further
        // and-clause appended, the filter for Contract aliased c (argument true), and the filter
        // for the plain table name (argument false).
        QCOMPARE(codes(s.db(), SqlBuilder(DataScopeSql::mainListStart()).add(QStringLiteral("and 1=1 "))), seen);
        SqlBuilder aliased(QStringLiteral("select c.F_code from Contract c where (1=1) "));
        aliased.add(DataScopeSql::filter(true));
        QCOMPARE(codes(s.db(), aliased), seen);
        SqlBuilder plain(QStringLiteral("select F_code from Contract where (1=1) "));
        plain.add(DataScopeSql::filter(false));
        QCOMPARE(codes(s.db(), plain), seen);
    }

    void departmentListsRoundTrip()
    {
        const QStringList names{"销售部", "O'Brien部", "a,b"};
        QCOMPARE(DataScopeSql::deptListOf(names), QStringLiteral("'销售部','O''Brien部','a,b'"));
        // Reading back follows the quotes rather than every comma, so a,b stays one name. A null
        // list gives no names, and a space after a separating comma is tolerated.
        QCOMPARE(DataScopeSql::deptNames(DataScopeSql::deptListOf(names)), names);
        QCOMPARE(DataScopeSql::deptNames(QString()), QStringList());
        QCOMPARE(DataScopeSql::deptNames(QStringLiteral("'甲', '乙'")), (QStringList{"甲", "乙"}));
    }

    void scopeCombos_data() { addEngineRows(); }
    // FillScopeCombos reads the session's scope and department list, and each stage fills new
    // boxes so no earlier item remains. Scope 1 fixes the operator box to the operator, disabled
    // and painted aqua.
    void scopeCombos()
    {
        QFETCH(QString, engine);
        TestSession s(engine, QStringLiteral("王芳"), 1);
        QComboBox oper, dept;
        FillScopeCombos(&oper, &dept);
        QCOMPARE(oper.count(), 1);
        QCOMPARE(oper.currentText(), QStringLiteral("王芳"));
        QVERIFY(!oper.isEnabled());
        QVERIFY(oper.styleSheet().contains(QStringLiteral("rgb(0,255,255)")));
        QVERIFY(dept.findText(QStringLiteral("销售部")) >= 0);
        QVERIFY(dept.findText(QStringLiteral("财务部")) >= 0);

        // DataScope and DeptList are globals read at fill time, so assigning them changes the next
        // fill without a new session. Under scope 2 the operator box stays empty and only the two
        // listed departments are offered, compared after sorting.
        DataScope = 2;
        DeptList = QStringLiteral("'销售部','工程部'");
        QComboBox oper2, dept2;
        FillScopeCombos(&oper2, &dept2);
        QCOMPARE(oper2.count(), 0);
        QStringList shown;
        for (int i = 0; i < dept2.count(); ++i) shown << dept2.itemText(i);
        shown.sort();
        QCOMPARE(shown, (QStringList{"工程部", "销售部"}));

        DataScope = 0;
        QComboBox oper3, dept3;
        FillScopeCombos(&oper3, &dept3);
        QVERIFY(oper3.findText(QStringLiteral("张伟")) >= 0);
        QVERIFY(oper3.isEnabled());
    }

    // An unticked start or end is written as a fixed phrase instead of a date. The prefix is
    // trimmed before the date suffix is added, as the padded row shows.
    void dateRangeTitles_data()
    {
        QTest::addColumn<bool>("fromOn");
        QTest::addColumn<bool>("toOn");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("title");
        QTest::newRow("both open") << false << false << "" << "统计日期：自 启用系统 至 记帐最后一天";
        QTest::newRow("both set") << true << true << " 收款 " << "收款日期：自 2024年01月05日 至 2024年12月31日";
        QTest::newRow("open end") << true << false << "统计" << "统计日期：自 2024年01月05日 至 记帐最后一天";
    }
    void dateRangeTitles()
    {
        QFETCH(bool, fromOn);
        QFETCH(bool, toOn);
        QFETCH(QString, prefix);
        QFETCH(QString, title);
        CheckDateEdit from, to;
        from.setDate(QDate(2024, 1, 5));
        from.setChecked(fromOn);
        to.setDate(QDate(2024, 12, 31));
        to.setChecked(toOn);
        QCOMPARE(DateRangeTitle(&from, &to, prefix), title);
        // Unticking a CheckDateEdit also disables its inner date editor.
        QCOMPARE(from.dateEdit()->isEnabled(), fromOn);
    }

    // Only the extension after the last dot counts, in any letter case: bmp gives 1, jpg and jpeg
    // give 2, gif gives 3 and anything else 0. The dot in dir.x is ignored, and a bare jpg with no
    // dot is kind 0.
    void pictureKinds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("jpeg");
        QTest::newRow("bmp") << "a.BMP" << 1 << false;
        QTest::newRow("jpg") << "dir.x/a.Jpg" << 2 << true;
        QTest::newRow("jpeg") << "a.jpeg" << 2 << true;
        QTest::newRow("gif") << "a.gif" << 3 << false;
        QTest::newRow("png") << "a.png" << 0 << false;
        QTest::newRow("none") << "jpg" << 0 << false;
    }
    void pictureKinds()
    {
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(bool, jpeg);
        QCOMPARE(PictureKind(file), kind);
        QCOMPARE(IsJpegFile(file), jpeg);
    }

    void bevelFrames()
    {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        // With left 1 and width 6 the right edge lands on column 7, and likewise the bottom lands
        // on row 7. Edges therefore sit at x and x + width, and (4, 4) is inside. Because of the
        // black fill, any pixel still black was left unpainted.
        DrawBevelRect(&p, 1, 1, 1, 6, 6);
        DrawBevelRect(&p, 8, 8, 2, 1, 1);
        p.end();
        QCOMPARE(image.pixelColor(4, 1), QColor(Qt::white));            // top of a raised frame
        QCOMPARE(image.pixelColor(7, 4), QColor(128, 128, 128));       // its right edge
        QCOMPARE(image.pixelColor(4, 7), QColor(128, 128, 128));       // its bottom
        QCOMPARE(image.pixelColor(8, 8), QColor(128, 128, 128));       // a sunken frame's top-left
        QCOMPARE(image.pixelColor(4, 4), QColor(Qt::black));           // the inside untouched
    }

    // Buttons are chosen by object name: the seven listed are disabled and then enabled again,
    // while tbAdd, which is not among them, keeps its state throughout.
    void navigationButtonsAndInputMethods()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        QStringList names{"tbFirst", "tbPrior", "tbNext", "tbLast", "tbPrint", "tbSet", "tbExpert"};
        for (const QString& n : names) {
            auto* b = new QToolButton(&form);
            b->setObjectName(n);
            layout->addWidget(b);
        }
        auto* other = new QToolButton(&form);
        other->setObjectName(QStringLiteral("tbAdd"));
        EnableNavButtons(&form, false);
        for (const QString& n : names) QVERIFY(!form.findChild<QToolButton*>(n)->isEnabled());
        QVERIFY(other->isEnabled());
        EnableNavButtons(&form, true);
        QVERIFY(form.findChild<QToolButton*>("tbExpert")->isEnabled());

        // Every descendant is reached, including a line edit inside a nested widget. An imeMode of
        // chinese receives the current ImeName, and Latin-only input hints are reset to none.
        auto* chinese = new QLineEdit(&form);
        chinese->setProperty("imeMode", "chinese");
        auto* inner = new QWidget(&form);
        auto* english = new QLineEdit(inner);
        english->setInputMethodHints(Qt::ImhLatinOnly);
        ImeName = QStringLiteral("拼音");
        ApplyImeToChildren(&form);
        QCOMPARE(chinese->property("imeName").toString(), QStringLiteral("拼音"));
        QCOMPARE(english->inputMethodHints(), Qt::ImhNone);   // reached depth first, don't-care
        // An empty ImeName removes the imeName property altogether instead of storing an empty
        // text, so the property then reads as invalid.
        ImeName.clear();
        ApplyImeToChildren(&form);
        QVERIFY(!chinese->property("imeName").isValid());
    }
};

QTEST_MAIN(TestScope)
#include "tst_scope.moc"
