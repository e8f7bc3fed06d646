// Texts longer than their column: every store refuses them the same way on every engine,
// naming the field and writing nothing, and takes a text of exactly the width whole
// (counted in characters, not bytes); the editor boxes stop typing at the width.
#include "tests/reliability/StoreCases.h"
#include "access/uFrmLimitGl.h"
#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "admin/uFrmUserInfo.h"
#include "shell/uFrmZDYset.h"
#include "contracts/ufrmContractEdit.h"
#include "masterdata/uFrmCodeMan.h"
#include "masterdata/ufrmCltEdit.h"
#include "platform/db/DbError.h"
#include "platform/db/TextWidths.h"
#include "records/ReceiptKind.h"
#include "records/RecordEditor.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <memory>

using EditorFactory = std::function<QWidget*()>;
// Registers the factory type with Qt's meta-type system, so a QTest data column can hold it and
// QFETCH can read it back.
Q_DECLARE_METATYPE(EditorFactory)

class TestTextWidths : public QObject {
    Q_OBJECT
private slots:
    // Adds only stores whose column has a positive width. A width of 0 or less marks a column that
    // holds any length, where no text can be too long.
    void storesRefuseTextsLongerThanTheirColumn_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("store");
        for (const QString& engine : testEngines())
            for (int i = 0; i < storeCases().size(); ++i)
                if (TextWidths::of(storeCases()[i].table, storeCases()[i].column) > 0)
                    QTest::addRow("%s, %s", qPrintable(engine), qPrintable(storeCases()[i].name)) << engine << i;
    }
    // A text of exactly the width must save and read back whole, and one more character must throw
    // FieldTooLong. For width 50, fifty '合' are taken and fifty-one are refused.
    void storesRefuseTextsLongerThanTheirColumn()
    {
        QFETCH(QString, engine);
        QFETCH(int, store);
        const StoreCase& c = storeCases()[store];
        TestSession session(engine);
        Database& db = session.db();
        const int width = TextWidths::of(c.table, c.column);

        const QString fits(width, QChar(u'合'));   // three bytes each: characters are counted
        const QVariant row = c.save(db, fits);
        QCOMPARE(c.read(db, row), fits);

        // Always width + 1 characters, so it is the shortest text that must be refused.
        const QString tooLong = fits + QStringLiteral("长");
        try {
            c.save(db, tooLong);
            // Reached only if save returned instead of throwing.
            QFAIL("an over-long text was taken");
        } catch (const FieldTooLong& e) {
            // Both names are lower-cased, so a column the exception spells in another letter case
            // still matches.
            QCOMPARE(e.column().toLower(), c.column.toLower());
            QCOMPARE(e.width(), width);
            // The message must name the field by its caption in “ ” quotes and state the width, so
            // the user can tell which box to shorten.
            QVERIFY2(e.message().contains(QStringLiteral("“%1”").arg(TextWidths::caption(c.table, c.column))) &&
                         e.message().contains(QString::number(width)),
                     qPrintable(e.message()));
            // The caption must be a readable name, not the raw F_ column name.
            QVERIFY(!TextWidths::caption(c.table, c.column).startsWith(QLatin1String("F_")));
        }
        // After a refused save, no transaction may be left open on the session's connection.
        QVERIFY(!db.inTransaction());
        // Even though save threw, this count shows that no row of the store's table holds the
        // over-long text.
        QCOMPARE(db.scalar(SqlBuilder(QStringLiteral("select count(*) from ") + c.table + QStringLiteral(" where ") +
                                          c.column + QStringLiteral(" = ?"),
                                      tooLong))
                     .toInt(),
                 0);
    }

    // What no store lets through, no engine stores either (a statement of another path).
    void everyEngineHoldsTheWidth_data() { addEngineRows(); }
    // Bypasses every store and writes straight to Client.F_Name. 255 characters go in, 256 make
    // the engine throw DbError, and the count of 1 shows that the refused insert left no row.
    void everyEngineHoldsTheWidth()
    {
        QFETCH(QString, engine);
        TestDatabase t(engine);
        const SqlBuilder insert(QStringLiteral("insert into Client (F_Code, F_Name) values ('1', ?)"), QString(255, QChar(u'名')));
        t->execute(insert);
        QVERIFY_THROWS_EXCEPTION(DbError, t->execute(SqlBuilder(QStringLiteral("insert into Client (F_Code, F_Name) values ('2', ?)"),
                                                               QString(256, QChar(u'名')))));
        QCOMPARE(t->scalar(QStringLiteral("select count(*) from Client")).toInt(), 1);
    }

    // Each row gives a factory for a window, the object name of one box in it, and the table and
    // column whose width that box must enforce.
    void editorBoxesStopAtTheColumnWidth_data()
    {
        QTest::addColumn<EditorFactory>("editor");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        const auto row = [](const char* name, EditorFactory f, const char* box, const char* table, const char* column) {
            QTest::newRow(name) << f << QString::fromUtf8(box) << QString::fromUtf8(table) << QString::fromUtf8(column);
        };
        const EditorFactory contract = [] { return new TfrmContractEdit(nullptr); };
        const EditorFactory client = [] { return new TfrmCltEdit(nullptr); };
        row("contract name", contract, "edtName", "Contract", "F_name");
        row("contract status", contract, "cbbStatus", "Contract", "F_status");
        row("contract party B", contract, "cbeClient2", "Contract", "F_client2");
        row("contract text item 4", contract, "edtZF4", "Contract", "F_ZF4");
        row("client name", client, "edtName", "Client", "F_Name");
        row("client postcode", client, "edtPostcode", "Client", "F_Postcode");
        row("client account", client, "edtAccount", "Client", "F_account");
        row("receipt voucher", [] { return new RecordEditor(Receipts::kind(), RecordEditor::Pane, nullptr); }, "edtOldcode", "t_SKrec", "F_OldCode");
        row("company name", [] { return new TFrmUserInfo; }, "edtCode", "SysInfo", "F_Code");
        row("company address", [] { return new TFrmUserInfo; }, "edtName", "SysInfo", "F_Name");
        row("text item caption", [] { return new TfrmZDYset; }, "edtZF1", "KeyValue", "F_Value");
        row("operator name", [] { return new TFrmLimitGl(TFrmLimitGl::Adding, nullptr); }, "cbbName", "OperList", "F_Name");
        row("code list value", [] {
            auto* form = new TFrmCodeMan;
            form->FormShow();
            return form;
        }, "DBGridEh1", "t_code", "F_name");
    }
    // Opens the window on SQLite, finds the box and reaches the QLineEdit that takes the typing.
    // It then checks that typing and pasting stop at the width, while a longer text the program
    // sets stays whole.
    void editorBoxesStopAtTheColumnWidth()
    {
        QFETCH(EditorFactory, editor);
        QFETCH(QString, box);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestSession session(QStringLiteral("sqlite"));
        TIniFile settings(AppPaths::configFile());   // the settings window reads Config.ini
        QVERIFY(settings.load());
        // IniFile is a global that the windows read. The scope guard on the next line resets it to
        // null however the test ends, including an early return from a failed QVERIFY.
        IniFile = &settings;
        const auto noSettings = qScopeGuard([] { IniFile = nullptr; });
        // The window is deleted when the test returns, so a failed check does not leak it.
        std::unique_ptr<QWidget> form(editor());
        QWidget* widget = form->findChild<QWidget*>(box);
        QVERIFY2(widget, qPrintable(box));
        std::unique_ptr<QWidget> cellEditor;
        QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
        // An editable combo box is typed into through its own line edit.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
        if (auto* grid = qobject_cast<QAbstractItemView*>(widget)) {
            // A grid's cells are typed into the editor its delegate makes.
            cellEditor.reset(grid->itemDelegateForColumn(0)->createEditor(grid->viewport(), {}, grid->model()->index(0, 0)));
            // If the delegate's editor is not a QLineEdit, edit stays null and the QVERIFY below
            // fails.
            edit = qobject_cast<QLineEdit*>(cellEditor.get());
        }
        QVERIFY(edit);
        edit->setReadOnly(false);   // whatever mode the window opened in: the limit is what counts
        edit->setEnabled(true);
        const int width = TextWidths::of(table, column);
        QVERIFY(width > 0);

        edit->clear();
        // Worked case for width 50: 49 '字' fill the box to one short of the limit, so "xyz" can
        // add only the 'x'.
        edit->insert(QString(width - 1, QChar(u'字')));
        QTest::keyClicks(edit, QStringLiteral("xyz"));   // typing stops at the width
        QCOMPARE(edit->text(), QString(width - 1, QChar(u'字')) + QStringLiteral("x"));
        edit->setCursorPosition(0);
        // The box is already full, so pasting at the front must not grow it. The trailing 'x'
        // still being there shows that nothing at the end was pushed out.
        edit->insert(QStringLiteral("粘贴"));                // so does pasting, anywhere
        QCOMPARE(edit->text().size(), width);
        QVERIFY(edit->text().endsWith(QStringLiteral("x")));

        // A longer text the program puts there stays whole: cut unseen, it would be saved cut.
        const QString stored(width + 20, QChar(u'存'));
        // setText bypasses the typing limit. This checks that a stored value longer than the width
        // is shown uncut.
        edit->setText(stored);
        QCOMPARE(edit->text(), stored);
        QTest::keyClick(edit, Qt::Key_Backspace);            // shortening it is always possible
        // For width 50: 70 characters minus one is 69.
        QCOMPARE(edit->text().size(), width + 19);
        QTest::keyClicks(edit, QStringLiteral("w"));          // growing it is not
        // Still 69, because typing into an over-long text adds nothing.
        QCOMPARE(edit->text().size(), width + 19);
    }
};

// The full QTEST_MAIN is used because the tests create widgets and send key clicks to them.
QTEST_MAIN(TestTextWidths)
#include "tst_textwidths.moc"
