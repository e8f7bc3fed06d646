// What every program sets up before its first window: Qt's own texts in Chinese, the
// product's icon, windows that fit the screen; icons drawn from their pictures.
#include "platform/ui/ProgramLook.h"
#include "platform/ui/SvgIcon.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

class TestProgramLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpProgramLook(*qApp); }

    // The page set-up, print and file dialogs and the text boxes' menus speak Chinese,
    // whatever the desktop's language.
    void qtTextsAreChinese_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        QTest::newRow("page set-up") << QStringLiteral("QPageSetupWidget") << QStringLiteral("Paper");
        QTest::newRow("print") << QStringLiteral("QPrintDialog") << QStringLiteral("Print");
        QTest::newRow("file dialog") << QStringLiteral("QFileDialog") << QStringLiteral("File &name:");
        QTest::newRow("text box menu") << QStringLiteral("QLineEdit") << QStringLiteral("&Copy");
        QTest::newRow("buttons") << QStringLiteral("QPlatformTheme") << QStringLiteral("Cancel");
    }
    void qtTextsAreChinese()
    {
        QFETCH(QString, context);
        QFETCH(QString, text);
        const QString shown = QCoreApplication::translate(context.toLatin1().constData(), text.toLatin1().constData());
        QVERIFY2(shown != text, qPrintable(shown));
        QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("\\p{Han}"))), qPrintable(shown));
    }

    void windowsCarryTheProductIcon()
    {
        QVERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(!QApplication::windowIcon().pixmap(QSize(48, 48)).isNull());
    }

    // An icon is drawn sharp at the size asked for, greyed when disabled, and names its
    // sizes for a window manager; a missing picture is a null icon.
    void iconsAreDrawnAtTheSizeShown()
    {
        const QIcon icon = svgIcon(QStringLiteral(":/icons/add.svg"), {16, 32});
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        for (int size : {16, 24, 40}) {
            const QImage drawn = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(drawn.size(), QSize(size, size));
            QImage blank(drawn.size(), drawn.format());
            blank.fill(Qt::transparent);
            QVERIFY(drawn != blank);
        }
        const QImage normal = icon.pixmap(QSize(24, 24)).toImage();
        const QImage greyed = icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage();
        QCOMPARE(greyed.size(), normal.size());
        QVERIFY(greyed != normal);
        QVERIFY(svgIcon(QStringLiteral(":/icons/no-such-picture.svg")).isNull());
    }

    // A window designed larger than the screen is shrunk and kept inside it when shown.
    void windowsFitTheScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QDialog big;
        big.setGeometry(area.left() + 200, area.top() + 100, area.width() + 400, area.height() + 300);
        big.show();
        QVERIFY(QTest::qWaitForWindowExposed(&big));
        QVERIFY2(area.contains(big.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(big.x()).arg(big.y()).arg(big.width()).arg(big.height())));
        // A window that fits keeps its size.
        QDialog small;
        small.resize(300, 200);
        small.show();
        QVERIFY(QTest::qWaitForWindowExposed(&small));
        QCOMPARE(small.size(), QSize(300, 200));
    }
};

QTEST_MAIN(TestProgramLook)
#include "tst_programlook.moc"
