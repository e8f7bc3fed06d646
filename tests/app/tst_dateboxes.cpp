// Date boxes: no window takes a date that would be stored and then read back as unset,
// and the calendars speak the program's language whatever the system's locale.
#include "app/ProgramLocale.h"
#include "app/widgets/DateBox.h"
#include "contracts/uDLGcontractCX.h"
#include "contracts/ufrmContractEdit.h"
#include "platform/db/RecordSet.h"
#include "records/ReceiptKind.h"
#include "records/RecordEditor.h"
#include "records/RecordManager.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>(RecordSet& list)>;

}  // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestDateBoxes : public QObject {
    Q_OBJECT
private slots:
    // Every date box of every editor (and of the windows that filter by date) refuses a
    // year typed before 1901-08-14 and keeps the date it had.
    void earlyDatesAreRefused_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::newRow("合同档案编辑") << WindowMaker([](RecordSet&) {
            return std::unique_ptr<QWidget>(new TfrmContractEdit(nullptr));
        });
        QTest::newRow("收付款项 (明细)") << WindowMaker([](RecordSet& list) {
            auto editor = std::make_unique<RecordEditor>(Receipts::kind(), RecordEditor::Pane, &list);
            editor->setContract(1, QString());
            return std::unique_ptr<QWidget>(std::move(editor));
        });
        QTest::newRow("合同收付款项 (管理)") << WindowMaker([](RecordSet& list) {
            return std::unique_ptr<QWidget>(new RecordEditor(Receipts::kind(), RecordEditor::Manager, &list));
        });
        QTest::newRow("合同查询") << WindowMaker([](RecordSet&) { return std::unique_ptr<QWidget>(new TDLGcontractCX); });
        QTest::newRow("收付款项管理") << WindowMaker([](RecordSet&) { return std::unique_ptr<QWidget>(new RecordManager(Receipts::kind())); });
    }
    void earlyDatesAreRefused()
    {
        QFETCH(WindowMaker, make);
        TestSession s(QStringLiteral("sqlite"));
        RecordSet list(&s.db());
        list.open(QStringLiteral("select * from t_SKrec"));
        const std::unique_ptr<QWidget> window = make(list);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        const QList<QDateEdit*> boxes = window->findChildren<QDateEdit*>();
        QVERIFY(!boxes.isEmpty());
        const QDate kept(2024, 3, 15);
        for (QDateEdit* box : boxes) {
            const QString name = box->objectName().isEmpty() ? box->parentWidget()->objectName() : box->objectName();
            QVERIFY2(qobject_cast<DateBox*>(box), qPrintable(name));
            if (auto* tick = box->parentWidget()->findChild<QCheckBox*>()) tick->setChecked(true);
            box->setEnabled(true);
            box->setDate(kept);
            box->setFocus();
            box->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(box, QStringLiteral("1850"));
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY2(box->date() >= QDate(1901, 8, 14), qPrintable(name + QLatin1Char(' ') + box->date().toString()));
            QVERIFY2(box->date().year() != 1850, qPrintable(name));

            // Set from a stored value, an early date becomes the first one a box takes.
            box->setDate(QDate(1900, 8, 14));
            QCOMPARE(box->date(), QDate(1901, 8, 14));
            box->setDate(kept);
            box->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(box, QStringLiteral("1999"));
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY2(box->date() == QDate(1999, 3, 15), qPrintable(name + QLatin1Char(' ') + box->date().toString()));
        }
    }

    // Month and weekday names, dates and the calendar read Chinese on an English system.
    void calendarsSpeakChinese()
    {
        const QLocale system = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        UseProgramLocale();
        DateBox box;
        box.setDate(QDate(2024, 12, 2));
        QCOMPARE(box.calendarWidget()->locale().name(), QStringLiteral("zh_CN"));
        QCOMPARE(box.calendarWidget()->locale().monthName(12), QStringLiteral("十二月"));
        QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
        QCOMPARE(box.text(), QStringLiteral("2024-12-02"));
        QLocale::setDefault(system);
    }
};

QTEST_MAIN(TestDateBoxes)
#include "tst_dateboxes.moc"
