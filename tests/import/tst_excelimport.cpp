// The import wizard driven as a user does: files, sheets, mapping, preview, "完成".
#include "tests/import/ImportFixtures.h"
#include "tests/support/TestSupport.h"
#include "app/AppPaths.h"
#include "app/grid/uDLGeditCurList.h"
#include "shell/uFrmMain.h"
#include "import/ImportGridModels.h"
#include "import/ufrmExcelImport.h"
#include "platform/db/RecordSet.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the row count of a table. The table name is joined into the statement text, so callers
// pass only literal table names.
int count(Database& db, const QString& table)
{
    return db.scalar(SqlBuilder(QStringLiteral("select count(*) from ") + table)).toInt();
}

// Clears the mapping of every heading the sheet does not have, in the grid.
void clearMissingHeadings(TfrmExcelImport& w)
{
    // Column 1 of the mapping grid holds the sheet heading for each field. Any non-empty heading
    // that the current sheet lacks is set empty, because the preview fill stops at the first such
    // heading. Rows already empty are left as they are.
    QAbstractItemModel* m = w.DBGridEh2->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString heading = m->index(r, 1).data().toString();
        if (!heading.isEmpty() && !w.sheet().headings.contains(heading)) m->setData(m->index(r, 1), QString());
    }
}

// Replaces the preview grid's selection. Selecting column 0 with the Rows flag marks each listed
// row whole, so the batch change and the delete act on those rows. An empty list leaves nothing
// selected.
void selectRows(QTableView* grid, const QList<int>& rows)
{
    grid->selectionModel()->clearSelection();
    for (int r : rows)
        grid->selectionModel()->select(grid->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Finds the grid column through preview().column for a database field name, so the tests do not
// depend on column order.
QString cell(TfrmExcelImport& w, int row, const QString& field)
{
    return w.DBGridEh3->model()->index(row, w.preview().column(field)).data().toString();
}

}  // namespace

// Drives TfrmExcelImport the way a user would, on fixture workbooks that live in dir_ for the
// whole run. Step 0 is the file, 1 the sheet, 2 the mapping and 3 the preview, as the Step checks
// show.
class TestExcelImport : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Path of a fixture file inside the temporary directory that initTestCase fills.
    QString file(const QString& name) const { return dir_.filePath(name); }

    // A contract wizard on the fixture's first sheet, at the preview.
    void toPreview(TfrmExcelImport& w, const QString& source)
    {
        w.edtXlsFileName->setText(source);
        // Each press of next must land on the expected step. A message shown instead would keep
        // the wizard where it is, and the Step checks would then fail.
        w.btnNextClick();
        QCOMPARE(w.Step, 1);
        w.btnNextClick();
        // Without this, the shipped contract mapping stops the fill at a heading that
        // contracts.xls lacks, and the preview stays empty.
        clearMissingHeadings(w);
        w.btnNextClick();
        QCOMPARE(w.Step, 3);
    }

private slots:
    void initTestCase()
    {
        // Builds both workbooks once for every test. The shipped directory is pointed at the
        // source samples so the wizard's sample path resolves to sample1.xls or sample2.xls.
        QVERIFY(makeWorkbookFixtures(dir_.path()));
        AppPaths::setShippedDirs({QStringLiteral(LUMORA_SOURCE_DIR "/data/samples")});
    }

    void walkThroughTheSteps_data() { addEngineRows(); }
    void walkThroughTheSteps()
    {
        QFETCH(QString, engine);
        // s.messages records each message with its second value, s.desk.fileAnswers queues what
        // the file dialog returns, and s.db() is the session database.
        TestSession s(engine);
        TfrmExcelImport w(QStringLiteral("contract"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Excel 数据导入"));
        QVERIFY(w.edtSamplePath->text().endsWith(QLatin1String("sample1.xls")));
        QVERIFY(!w.btnPrior->isEnabled());
        QCOMPARE(w.btnCancel->text(), QStringLiteral("取  消"));

        // No file chosen: back to the first page.
        w.btnNextClick();
        // Without a file name, next stays on step 0 and only prompts.
        QCOMPARE(w.Step, 0);
        QCOMPARE(s.messages.shown().last(), qMakePair(QStringLiteral("请选择要导入的excel源文件！"), 0));

        // The queued answer becomes the file name box's text when btnXlsOpenClick runs, as the
        // next check shows.
        s.desk.fileAnswers.enqueue(file(QStringLiteral("contracts.xls")));
        w.btnXlsOpenClick();
        QCOMPARE(w.edtXlsFileName->text(), file(QStringLiteral("contracts.xls")));
        w.btnNextClick();
        QCOMPARE(w.Step, 1);
        QVERIFY(w.btnPrior->isEnabled());
        // Of the five sheet rows under the heading in contractsCsv, the all-empty one is not
        // listed, which leaves 4.
        QCOMPARE(w.ComboBox1->count(), 2);
        QCOMPARE(w.DBGridEh1->model()->rowCount(), 4);
        QCOMPARE(w.DBGridEh1->columnWidth(0), 75);

        // Another sheet reloads the rows and the headings offered by the mapping.
        w.ComboBox1->setCurrentIndex(1);
        // The change handler is called by hand after setting the index. The second sheet offers
        // only 单位编码 and 单位名称 and has one row.
        w.ComboBox1Change();
        QCOMPARE(w.sheet().headings, (QStringList{QStringLiteral("单位编码"), QStringLiteral("单位名称")}));
        QCOMPARE(w.DBGridEh1->model()->rowCount(), 1);
        w.ComboBox1->setCurrentIndex(0);
        w.ComboBox1Change();
        QCOMPARE(w.DBGridEh1->model()->rowCount(), 4);

        w.btnNextClick();
        QCOMPARE(w.Step, 2);
        QCOMPARE(w.btnNext->text(), QStringLiteral("下一步"));
        QCOMPARE(w.DBGridEh2->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("对应的Excel字段"));
        // The mapping's edits live in the wizard only.
        QAbstractItemModel* mapping = w.DBGridEh2->model();
        // Row 17 of the mapping is F_memo2. The edit shows in mapping() at once but is not stored
        // in cfg_import, as checked after going back.
        mapping->setData(mapping->index(17, 1), QStringLiteral("内部备注"));
        QCOMPARE(w.mapping().at(17).field, QStringLiteral("F_memo2"));
        QCOMPARE(w.mapping().at(17).heading, QStringLiteral("内部备注"));
        // The shipped mapping names headings this sheet lacks: the fill stops with the first.
        w.btnNextClick();
        QCOMPARE(s.messages.shown().last(), qMakePair(QStringLiteral("字段“合同类型”出错，导入失败！"), 3));
        QCOMPARE(w.DBGridEh3->model()->rowCount(), 0);
        QCOMPARE(w.btnNext->text(), QStringLiteral("完成"));

        // Back to the mapping reloads it; forward rebuilds the preview.
        w.btnPriorClick();
        QCOMPARE(w.mapping().at(17).heading, QString());
        QCOMPARE(s.db().scalar(SqlBuilder(QStringLiteral("select count(*) from cfg_import where F_Field = ?"), "内部备注")).toInt(), 0);
        clearMissingHeadings(w);
        w.btnNextClick();
        QCOMPARE(w.DBGridEh3->model()->rowCount(), 4);
        QCOMPARE(w.DBGridEh3->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("合同编号"));
        QCOMPARE(w.DBGridEh3->columnWidth(0), 75);
        QCOMPARE(cell(w, 0, "F_totalPrice"), QStringLiteral("12345.5"));
        // The vertical header gives sheet rows. The heading is row 1, HT-001 row 2, HT-002 row 3,
        // the empty row 4 is dropped and the remark-only row is 5, so preview row 3 (0012) is
        // sheet row 6.
        QCOMPARE(w.DBGridEh3->model()->headerData(3, Qt::Vertical).toInt(), 6);   // the sheet's row

        // Batch change of the clicked column for the selected rows.
        w.N1Click();
        // With no row selected, the batch change only explains how to select rows.
        QCOMPARE(s.messages.shown().last().first, QStringLiteral("请选中要更新的行，前面的固定行显示为箭头，\r表示选中行！"));
        selectRows(w.DBGridEh3, {0, 3});
        // popupColumn is the column the batch change writes to, which the right-clicked column
        // would set.
        w.popupColumn = w.preview().column(QStringLiteral("F_status"));
        // The script answers the next modal dialog: the entry dialog gets 执行中 and OK, and its
        // result goes back to N1Click.
        DialogScript answer([](QDialog* d) {
            auto* entry = qobject_cast<TDLGeditCurList*>(d);
            entry->edtCurValue->setText(QStringLiteral("执行中"));
            entry->btnOKClick();
            return entry->result();
        });
        w.N1Click();
        QCOMPARE(cell(w, 0, "F_status"), QStringLiteral("执行中"));
        // Row 1 was not selected, so it keeps its empty status.
        QCOMPARE(cell(w, 1, "F_status"), QString());
        QCOMPARE(cell(w, 3, "F_status"), QStringLiteral("执行中"));

        // Deleting the selected rows asks first; "否" keeps them.
        selectRows(w.DBGridEh3, {1});
        // answer sets the reply to the next confirmation. Only the reply 1 deletes, so row 1
        // (HT-002) goes on the second try and 3 rows are left.
        s.messages.answer(2);
        w.N2Click();
        QCOMPARE(w.DBGridEh3->model()->rowCount(), 4);
        s.messages.answer(1);
        w.N2Click();
        QCOMPARE(s.messages.shown().last(), qMakePair(QStringLiteral("真的要删除当前选中的多行数据吗？"), 1));
        QCOMPARE(w.DBGridEh3->model()->rowCount(), 3);

        // Nothing is in the database before "完成".
        QCOMPARE(count(s.db(), "Contract"), 0);
        w.btnNextClick();
        QCOMPARE(s.messages.shown().last(), qMakePair(QStringLiteral("导入非常成功，请检查资料表核对！"), 0));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The row with a remark only is not written.
        QCOMPARE(count(s.db(), "Contract"), 2);
        // The two written rows, HT-001 and 0012, are preview rows 0 and 3, which both got 执行中.
        QCOMPARE(s.db().scalar(SqlBuilder(QStringLiteral("select count(*) from Contract where F_status = ?"), "执行中")).toInt(), 2);
    }

    void badValueIsShownAndNothingWritten_data() { addEngineRows(); }
    void badValueIsShownAndNothingWritten()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        TfrmExcelImport w(QStringLiteral("contract"));
        // The same sheet read from the xlsx writer's output.
        toPreview(w, file(QStringLiteral("contracts.xlsx")));
        const int amount = w.preview().column(QStringLiteral("F_totalPrice"));
        QAbstractItemModel* m = w.DBGridEh3->model();
        // Preview row 1 is HT-002, on sheet row 3, hence 第3行 in the message.
        m->setData(m->index(1, amount), QStringLiteral("八万"));
        w.btnNextClick();
        QCOMPARE(s.messages.shown().last(),
                 qMakePair(QStringLiteral("第3行“合同金额”的值“八万”不是数字，请修改后再导入！"), 2));
        QCOMPARE(w.Step, 3);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // On refusal the wizard stays on the preview, is not accepted, and puts the current cell
        // on the bad value so it can be corrected in place.
        QCOMPARE(w.DBGridEh3->currentIndex(), m->index(1, amount));
        QCOMPARE(count(s.db(), "Contract"), 0);
        // Corrected in the preview, the rows go in.
        m->setData(m->index(1, amount), QStringLiteral("80000"));
        w.btnNextClick();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // HT-001, HT-002 and 0012 are written; the remark-only row is again left out.
        QCOMPARE(count(s.db(), "Contract"), 3);
    }

    void failedWriteKeepsThePreview()
    {
        TestSession s(QStringLiteral("sqlite"));
        // The trigger aborts the insert of HT-002 after HT-001 comes first. The zero count and the
        // closed transaction show the whole write was rolled back.
        s.db().execute(QStringLiteral("create trigger refuse before insert on Contract when new.F_code = 'HT-002' "
                                      "begin select raise(abort, 'refused'); end"));
        TfrmExcelImport w(QStringLiteral("contract"));
        toPreview(w, file(QStringLiteral("contracts.xls")));
        // Copied so that the rows after the failure can be compared and the user can retry from
        // the same preview.
        const PreviewTable before = w.preview();
        w.btnNextClick();
        QCOMPARE(s.messages.shown().last(), qMakePair(QStringLiteral("导入失败，请联系管理人员....."), 3));
        QCOMPARE(w.Step, 3);
        QCOMPARE(w.preview().rows, before.rows);
        QCOMPARE(count(s.db(), "Contract"), 0);
        QVERIFY(!s.db().inTransaction());
    }

    // A wizard closed while on show (the program ending) takes its grids down cleanly.
    void destroyedWhileShown()
    {
        TestSession s(QStringLiteral("sqlite"));
        // Made on the heap so it can be deleted while visible. The test passes if the delete after
        // exposure with a filled preview does not crash.
        auto* w = new TfrmExcelImport(QStringLiteral("contract"));
        w->show();
        toPreview(*w, file(QStringLiteral("contracts.xls")));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        delete w;
    }

    void clientsFromTheShippedSample()
    {
        TestSession s(QStringLiteral("sqlite"));
        TfrmExcelImport w(QStringLiteral("client"));
        QVERIFY(w.edtSamplePath->text().endsWith(QLatin1String("sample2.xls")));
        // Opening the sample goes through the desk, which records the path with forward slashes.
        w.btnSampleOpenClick();
        QCOMPARE(s.desk.opened, QStringList{QDir::fromNativeSeparators(w.edtSamplePath->text())});
        w.edtXlsFileName->setText(QDir::fromNativeSeparators(w.edtSamplePath->text()));
        // From file to written rows takes four presses. sample2.xls matches the shipped client
        // mapping, so no headings need clearing, and its 4 clients are written.
        for (int i = 0; i < 4; ++i) w.btnNextClick();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(count(s.db(), "Client"), 4);
    }

    void unreadableFilesAndMissingSample()
    {
        TestSession s(QStringLiteral("sqlite"));
        // 3000 bytes of 'x', which the workbook reader refuses.
        writeFile(file(QStringLiteral("broken.xls")), QByteArray(3000, 'x'));
        const QTemporaryDir empty;
        AppPaths::setShippedDirs({empty.path()});
        TfrmExcelImport w(QStringLiteral("contract"));
        // The sample path is fixed when the wizard is built, so restoring the directories here
        // still leaves it missing, as the message below shows.
        AppPaths::setShippedDirs({QStringLiteral(LUMORA_SOURCE_DIR "/data/samples")});
        w.btnSampleOpenClick();
        QCOMPARE(s.messages.shown().last(), qMakePair(QStringLiteral("例子Excel文件不存在，请检查！"), 0));
        QVERIFY(s.desk.opened.isEmpty());
        w.edtXlsFileName->setText(file(QStringLiteral("broken.xls")));
        w.btnNextClick();
        QCOMPARE(w.Step, 0);
        // An unreadable workbook keeps the wizard on step 0.
        QCOMPARE(s.messages.shown().last(), qMakePair(SheetMessages::unreadable(), 0));
    }

    // A database without the mapping rows says so instead of importing nothing.
    void missingMapping()
    {
        TestSession s(QStringLiteral("sqlite"));
        // With no mapping rows, the move to the mapping step stops on step 1 with a message
        // instead of showing an empty mapping.
        s.db().execute(QStringLiteral("delete from cfg_import"));
        TfrmExcelImport w(QStringLiteral("contract"));
        w.edtXlsFileName->setText(file(QStringLiteral("contracts.xls")));
        w.btnNextClick();
        w.btnNextClick();
        QCOMPARE(w.Step, 1);
        QCOMPARE(s.messages.shown().last(), qMakePair(QStringLiteral("没有找到导入字段的设置，请联系管理人员....."), 2));
    }

    // 导入合同资料 and 导入客户资料 of the main window; imported contracts are listed at once.
    void mainWindowCommands()
    {
        TestSession s(QStringLiteral("sqlite"));
        TFrmMain main;
        QStringList tables;
        // Plays every dialog the main window opens. Dialogs that are not the wizard are rejected,
        // and each wizard records its table and imports its shipped sample.
        DialogScript play([&](QDialog* d) {
            auto* w = qobject_cast<TfrmExcelImport*>(d);
            if (!w) return int(QDialog::Rejected);
            tables << w->TableName;
            w->edtXlsFileName->setText(QDir::fromNativeSeparators(w->edtSamplePath->text()));
            for (int i = 0; i < 4; ++i) w->btnNextClick();
            return w->result();
        });
        // 501 opens the contract import and 506 the client import, as the recorded table names
        // show.
        QVERIFY(main.action(501)->isEnabled() && main.action(506)->isEnabled());
        const int before = main.QryMain->rowCount();
        main.action(501)->trigger();
        // sample1.xls holds 5 contracts, and they appear in QryMain as soon as the action returns.
        QCOMPARE(main.QryMain->rowCount(), before + 5);
        main.action(506)->trigger();
        QCOMPARE(tables, (QStringList{QStringLiteral("contract"), QStringLiteral("client")}));
        QCOMPARE(count(s.db(), "Client"), 4);
    }

    // "取  消" during long work stops it and leaves the wizard open; otherwise it closes.
    void cancelStopsLongWork()
    {
        TestSession s(QStringLiteral("sqlite"));
        TfrmExcelImport w(QStringLiteral("contract"));
        toPreview(w, file(QStringLiteral("contracts.xls")));
        // The first progress report of the write presses "取  消".
        QObject::connect(w.ProgressBar1, &QProgressBar::valueChanged, &w, [&w] {
            // Pressing cancel only while the bar is visible to the wizard hits the write itself,
            // not the preview fill before it.
            if (w.ProgressBar1->isVisibleTo(&w)) w.btnCancelClick();
        });
        w.btnNextClick();
        QCOMPARE(w.Step, 3);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(count(s.db(), "Contract"), 0);
        // Disconnected so that the next cancel, with no work running, closes the wizard as
        // rejected.
        QObject::disconnect(w.ProgressBar1, nullptr, &w, nullptr);
        w.btnCancelClick();
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN provides the application object that the widgets need.
QTEST_MAIN(TestExcelImport)
#include "tst_excelimport.moc"
