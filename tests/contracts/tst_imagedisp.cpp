// The picture viewer: zoom steps and placement, loading, clearing, saving back to the
// caller, writing files, full screen and keys.
#include "contracts/uFrmImageDisp.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

namespace {

// A picture whose corners can be told apart.
QImage testImage(int w, int h)
{
    // RGB32 has no alpha channel, so after saving as BMP or JPEG and loading back the size is the
    // only thing the tests compare.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    // Using w - w / 2 lets the blue quarter reach the far edge on odd sizes: for w = 5 the red
    // block covers columns 0–1 and the blue block starts at column 2 with width 3.
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::blue);
    return image;
}

QString writeImage(const TestHome& home, const QString& name, int w, int h, const char* format)
{
    const QString path = home.file(name);
    // An empty path on failure lets callers catch a failed write through QVERIFY(!path.isEmpty())
    // or through LoadPictureFile returning false.
    if (!testImage(w, h).save(path, format)) return {};
    return path;
}

QString writeBytes(const TestHome& home, const QString& name, const QByteArray& bytes)
{
    const QString path = home.file(name);
    QFile f(path);
    // A short write counts as a failure as well as a failed open, so a half-written file never
    // reaches a test.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

// A 1×1 GIF as a painting program writes it.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

QByteArray fileStart(const QString& path, int n)
{
    QFile f(path);
    // Returns at most n bytes, and an empty array when the file cannot be opened, so comparing it
    // with the expected first bytes fails.
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// Keys go where the user's keys go: to the control with the focus.
void press(TfrmImageDisp& v, int key)
{
    QWidget* target = QApplication::focusWidget();
    // When the focus is in no widget, or in a widget of another window, the key goes to the viewer
    // itself, so a key is always delivered somewhere.
    QTest::keyClick(target && target->window() == &v ? target : static_cast<QWidget*>(&v), Qt::Key(key));
}

// Gives the viewer a real, exposed window so that viewport sizes, centring and scroll bars have
// concrete values.
void showViewer(TfrmImageDisp& v, const QSize& size)
{
    v.resize(size);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    // Focus goes to the scroll area so that arrow and page keys from press() reach its scroll
    // bars.
    v.ScrollBox1->setFocus();
    // Lets pending layout and focus events run before the caller reads positions or sizes.
    QApplication::processEvents();
}

}  // namespace

// QTEST_MAIN runs each private slot in turn; a slot with a matching _data slot runs once per row,
// with QFETCH reading that row's columns.
class TestImageDisp : public QObject {
    Q_OBJECT
private slots:
    // The zoom table runs from position 1 (5%) to position 15 (1000%), with 9 as natural size.
    // Each row gives the position, label and panel size expected after that many steps from 9 on a
    // 400x300 picture: one step in gives 150%, 400*1.5 = 600 by 300*1.5 = 450.
    void zoomStepsAndPercentages_data()
    {
        QTest::addColumn<int>("zoomIns");    // negative: zoom-outs
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<bool>("canZoomIn");
        QTest::addColumn<bool>("canZoomOut");
        QTest::newRow("natural") << 0 << 9 << "100%" << QSize(400, 300) << true << true;
        QTest::newRow("one in") << 1 << 10 << "150%" << QSize(600, 450) << true << true;
        QTest::newRow("five in") << 5 << 14 << "700%" << QSize(2800, 2100) << true << true;
        QTest::newRow("six in: the last step") << 6 << 15 << "1000%" << QSize(4000, 3000) << false << true;
        QTest::newRow("seven in stays at the last step") << 7 << 15 << "1000%" << QSize(4000, 3000) << false << true;
        QTest::newRow("two out") << -2 << 7 << "50%" << QSize(200, 150) << true << true;
        QTest::newRow("0.7 of 300 is 210, not 209") << -1 << 8 << "70%" << QSize(280, 210) << true << true;
        QTest::newRow("seven out") << -7 << 2 << "7%" << QSize(28, 21) << true << true;
        QTest::newRow("eight out: the first step") << -8 << 1 << "5%" << QSize(20, 15) << true << false;
    }
    void zoomStepsAndPercentages()
    {
        QFETCH(int, zoomIns);
        QFETCH(int, index);
        QFETCH(QString, percent);
        QFETCH(QSize, panel);
        QFETCH(bool, canZoomIn);
        QFETCH(bool, canZoomOut);
        TestHome home;
        ScriptedMessages messages;
        TfrmImageDisp v;
        // A 400x300 bitmap keeps every row's numbers whole, apart from the 70% row, which checks
        // rounding.
        QVERIFY(v.LoadPictureFile(writeImage(home, QStringLiteral("scan.bmp"), 400, 300, "BMP")));
        // A freshly loaded picture always starts at natural size.
        QCOMPARE(v.StatusPanels[3]->text(), QStringLiteral("100%"));
        for (int i = 0; i < qAbs(zoomIns); ++i) {
            // A disabled command is not offered to the user.
            QAction* step = zoomIns > 0 ? v.acZoomIn : v.acZoomOut;
            // Skipping disabled steps is why "seven in" ends at 15, like "six in": the seventh
            // trigger is never made.
            if (step->isEnabled()) step->trigger();
        }
        QCOMPARE(v.ZoomIndex, index);
        QCOMPARE(v.StatusPanels[3]->text(), percent);
        QCOMPARE(v.Image1->size(), panel);
        // The size panel shows the picture's own pixels, unchanged by zoom.
        QCOMPARE(v.StatusPanels[2]->text(), QStringLiteral("400x300"));
        QCOMPARE(v.acZoomIn->isEnabled(), canZoomIn);
        QCOMPARE(v.acZoomOut->isEnabled(), canZoomOut);

        // Stepping back the other way returns through the same table to the natural size.
        for (int i = 0; i < qAbs(index - 9); ++i) (index > 9 ? v.acZoomOut : v.acZoomIn)->trigger();
        // After walking back |index - 9| steps, the position must be 9 again, so the table is
        // symmetric around natural size.
        QCOMPARE(v.ZoomIndex, 9);
        QCOMPARE(v.Image1->size(), QSize(400, 300));
        QCOMPARE(v.StatusPanels[3]->text(), QStringLiteral("100%"));

        // The natural size can always be zoomed both ways again.
        v.acZoomIn->trigger();
        // acNatural jumps straight from 10 back to 9, without stepping.
        v.acNatural->trigger();
        QCOMPARE(v.ZoomIndex, 9);
        QCOMPARE(v.Image1->size(), QSize(400, 300));
        QCOMPARE(v.StatusPanels[3]->text(), QStringLiteral("100%"));
        QVERIFY(v.acZoomIn->isEnabled());
        QVERIFY(v.acZoomOut->isEnabled());
        // No step in either direction raises a message, even at the ends of the table.
        QVERIFY(messages.shown().isEmpty());
    }

    void smallPictureIsCentredLargeOneScrollsFromTheCorner()
    {
        TestHome home;
        TfrmImageDisp v;
        QVERIFY(v.LoadPictureFile(writeImage(home, QStringLiteral("scan.bmp"), 400, 300, "BMP")));
        showViewer(v, QSize(900, 700));
        for (int i = 0; i < 2; ++i) v.acZoomOutExecute();   // position 7, factor 0.5
        const QSize visible = v.ScrollBox1->viewport()->size();
        // The viewport must exceed 200x150 in both directions, otherwise the centring check below
        // would not apply.
        QVERIFY(visible.width() > 200 && visible.height() > 150);
        QCOMPARE(v.Image1->size(), QSize(200, 150));
        // The picture is centred by half the free space on each axis; with a viewport 880 pixels
        // wide, x = (880 - 200) / 2 = 340.
        QCOMPARE(v.Image1->pos(), QPoint((visible.width() - 200) / 2, (visible.height() - 150) / 2));
        // A picture that fits needs no vertical scrolling, so the range is zero.
        QCOMPARE(v.ScrollBox1->verticalScrollBar()->maximum(), 0);

        // The window made smaller keeps the small picture in the middle.
        v.resize(600, 500);
        QApplication::processEvents();
        const QSize smaller = v.ScrollBox1->viewport()->size();
        // Centring is recomputed on resize, not only when zoom changes.
        QCOMPARE(v.Image1->pos(), QPoint((smaller.width() - 200) / 2, (smaller.height() - 150) / 2));

        for (int i = 0; i < 4; ++i) v.acZoomInExecute();   // position 11, factor 2
        QApplication::processEvents();
        QCOMPARE(v.ZoomIndex, 11);
        // Position 11 is twice natural size: 400*2 by 300*2 gives 800x600, larger than the
        // viewport of the 600x500 window.
        QCOMPARE(v.Image1->size(), QSize(800, 600));
        // A picture larger than the viewport is placed at the origin, so scrolling starts from its
        // top-left corner.
        QCOMPARE(v.Image1->pos(), QPoint(0, 0));
        QScrollBar* vertical = v.ScrollBox1->verticalScrollBar();
        QScrollBar* horizontal = v.ScrollBox1->horizontalScrollBar();
        QVERIFY(vertical->maximum() > 0);
        QVERIFY(horizontal->maximum() > 0);

        // PgDn / PgUp move a page, the arrows a line.
        press(v, Qt::Key_PageDown);
        // qMin allows for a page step larger than the remaining range, where the bar stops at its
        // maximum.
        QCOMPARE(vertical->value(), qMin(vertical->pageStep(), vertical->maximum()));
        press(v, Qt::Key_PageUp);
        QCOMPARE(vertical->value(), 0);
        press(v, Qt::Key_Down);
        QCOMPARE(vertical->value(), vertical->singleStep());
        press(v, Qt::Key_Right);
        QCOMPARE(horizontal->value(), horizontal->singleStep());
        press(v, Qt::Key_Left);
        QCOMPARE(horizontal->value(), 0);
        // None of these keys closes the viewer.
        QVERIFY(v.isVisible());
    }

    void keysShowTheNaturalSize_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("slash") << int(Qt::Key_Slash);
    }
    void keysShowTheNaturalSize()
    {
        QFETCH(int, key);
        TestHome home;
        TfrmImageDisp v;
        // A 40x30 picture stays smaller than the 500x400 window even at position 11, where it is
        // 80x60.
        QVERIFY(v.LoadPictureFile(writeImage(home, QStringLiteral("scan.bmp"), 40, 30, "BMP")));
        showViewer(v, QSize(500, 400));
        v.acZoomInExecute();
        v.acZoomInExecute();
        QCOMPARE(v.ZoomIndex, 11);
        // Each row's key must bring the zoom back to 9 from two steps in.
        press(v, key);
        QCOMPARE(v.ZoomIndex, 9);
        QCOMPARE(v.Image1->size(), QSize(40, 30));
        QCOMPARE(v.StatusPanels[3]->text(), QStringLiteral("100%"));
        QVERIFY(v.isVisible());
    }

    void fullScreenAndEscape()
    {
        TestHome home;
        TfrmImageDisp v;
        QVERIFY(v.LoadPictureFile(writeImage(home, QStringLiteral("scan.bmp"), 40, 30, "BMP")));
        showViewer(v, QSize(500, 400));

        // Esc in the window does nothing visible: the viewer stays open.
        press(v, Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(v.isVisible());
        // result() still holds QDialog's initial Rejected, so nothing accepted or finished the
        // dialog.
        QCOMPARE(v.result(), int(QDialog::Rejected));   // nothing closed it either
        QVERIFY(!v.FullScreen);

        // Zooming in before full screen shows that entering full screen resets the zoom to 9.
        v.acZoomInExecute();
        v.acFullScreen->trigger();
        QVERIFY(v.FullScreen);
        QVERIFY(v.windowState() & Qt::WindowFullScreen);
        // In full screen the menu, tool bar and status bar are all hidden, leaving only the
        // picture.
        QVERIFY(v.MainMenu1->isHidden());
        QVERIFY(v.ToolBar1->isHidden());
        QVERIFY(v.StatusBar1->isHidden());
        QCOMPARE(v.ZoomIndex, 9);

        v.acZoomInExecute();
        // In full screen, Esc leaves full screen instead of doing nothing, and the zoom step made
        // just before is reset to 9 again.
        press(v, Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(v.isVisible());
        QVERIFY(!v.FullScreen);
        QVERIFY(!(v.windowState() & Qt::WindowFullScreen));
        QVERIFY(!v.MainMenu1->isHidden());
        QVERIFY(!v.ToolBar1->isHidden());
        QVERIFY(!v.StatusBar1->isHidden());
        QCOMPARE(v.ZoomIndex, 9);
    }

    void loadingReplacesPictureAndName_data()
    {
        QTest::addColumn<QString>("file");
        // The format column is what pictureFormat() reports: JPEG files are held as "bmp", while
        // GIF keeps "gif".
        QTest::addColumn<QByteArray>("content");   // empty: a real picture of that type
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("format");
        QTest::newRow("bitmap") << "new.bmp" << QByteArray() << true << "bmp";
        QTest::newRow("jpeg shown as a bitmap") << "new.jpg" << QByteArray() << true << "bmp";
        QTest::newRow("upper-case jpeg") << "NEW.JPEG" << QByteArray() << true << "bmp";
        QTest::newRow("gif kept as it is") << "new.gif" << kGif << true << "gif";
        QTest::newRow("damaged jpeg") << "bad.jpg" << QByteArray("not a picture at all") << false << "";
        QTest::newRow("damaged bitmap") << "bad.bmp" << QByteArray("BM garbage") << false << "";
    }
    void loadingReplacesPictureAndName()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, loads);
        QFETCH(QString, format);
        TestHome home;
        ScriptedMessages messages;
        ScriptedDesktop desk;
        QString path;
        // Raw bytes are written as they are, either damaged content or the fixed GIF; otherwise a
        // real 64x48 picture is encoded by suffix.
        if (!content.isEmpty()) {
            path = writeBytes(home, file, content);
        } else {
            // section(-1) takes the text after the last dot, lowercased, so "NEW.JPEG" gives
            // "jpeg" and is written as JPEG.
            const QString suffix = file.section(QLatin1Char('.'), -1).toLower();
            path = writeImage(home, file, 64, 48, suffix == QLatin1String("bmp") ? "BMP" : "JPEG");
        }
        QVERIFY(!path.isEmpty());

        TfrmImageDisp v;
        QImage old = testImage(20, 10);
        QString newName;
        // Checks inside the dialog run in a helper: a failing one ends the helper, the
        // dialog still closes.
        DialogScript play([&](QDialog*) {
            // The zoom step is made before loading so the check below shows that loading resets it
            // to 9.
            v.acZoomInExecute();
            desk.fileAnswers.enqueue(path);
            v.acLoad->trigger();
            // QCOMPARE returns from the function it sits in, so a failed check ends only this
            // inner lambda.
            [&] {
                if (loads) {
                    QCOMPARE(v.PictureName, path);
                    QCOMPARE(v.pictureFormat(), format);
                    QCOMPARE(v.ZoomIndex, 9);
                    QCOMPARE(v.StatusPanels[1]->text(), path);
                    const QSize size = v.picture().size();
                    QCOMPARE(v.StatusPanels[2]->text(),
                             QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height()));
                    QVERIFY(messages.shown().isEmpty());
                } else {
                    // The message names the file; the picture and its name stay as they were.
                    QCOMPARE(messages.texts(),
                             QStringList{QStringLiteral("读取文件：") + path + QStringLiteral("时发生错误！\r") +
                                         QStringLiteral("该文件不是标准格式的文件，或者该文件已经被损坏！")});
                    // The second field of the recorded message is compared with 3.
                    QCOMPARE(messages.shown().first().second, 3);
                    // On failure the viewer keeps the name passed to ShowPicture and the picture
                    // it was given.
                    QCOMPARE(v.PictureName, QStringLiteral("scan.jpg"));
                    QCOMPARE(v.picture().size(), QSize(20, 10));
                    QCOMPARE(v.StatusPanels[1]->text(), QStringLiteral("scan.jpg"));
                }
            }();
            // Saving accepts the dialog, which is why ShowPicture returns true on both branches.
            v.acSave->trigger();
            return v.result();
        });
        // ShowPicture runs the dialog with the script above, then writes the saved picture into
        // old and its name into newName.
        QVERIFY(v.ShowPicture(QStringLiteral("scan.jpg"), &old, &newName));
        if (loads) {
            QCOMPARE(newName, path);
            // The GIF is 1x1 and the encoded pictures are 64x48, so the size shows which file came
            // back.
            QCOMPARE(old.size(), file.endsWith(QLatin1String(".gif")) ? QSize(1, 1) : QSize(64, 48));
        } else {
            QCOMPARE(newName, QStringLiteral("scan.jpg"));
            QCOMPARE(old.size(), QSize(20, 10));
        }
    }

    void showPictureGivesBackOnlyWhatWasSaved()
    {
        TestHome home;
        ScriptedMessages messages;
        ScriptedDesktop desk;
        const QString other = writeImage(home, QStringLiteral("other.bmp"), 64, 48, "BMP");

        // Cancelled after loading another file: the caller's picture and name stand.
        {
            TfrmImageDisp v;
            QImage picture = testImage(20, 10);
            const QImage original = picture;
            QString newName;
            QString shownName;
            QSize shownSize;
            DialogScript play([&](QDialog*) {
                shownName = v.StatusPanels[1]->text();
                shownSize = v.Image1->size();
                desk.fileAnswers.enqueue(other);
                v.acLoadExecute();
                v.acCancel->trigger();
                return v.result();
            });
            // Cancel makes ShowPicture return false, and the other file loaded inside the dialog
            // is discarded.
            QVERIFY(!v.ShowPicture(QStringLiteral("合同.jpg"), &picture, &newName));
            QCOMPARE(shownName, QStringLiteral("合同.jpg"));
            // Before any load the given picture is shown at natural size, 20x10.
            QCOMPARE(shownSize, QSize(20, 10));
            QCOMPARE(newName, QStringLiteral("合同.jpg"));
            QCOMPARE(picture, original);
        }
        // Cleared and saved: no picture and no name.
        {
            TfrmImageDisp v;
            QImage picture = testImage(20, 10);
            QString newName = QStringLiteral("unchanged");
            QString size;
            bool canExport = true;
            DialogScript play([&](QDialog*) {
                v.acClear->trigger();
                size = v.StatusPanels[2]->text();
                canExport = v.acExport->isEnabled();
                v.acSave->trigger();
                return v.result();
            });
            QVERIFY(v.ShowPicture(QStringLiteral("合同.jpg"), &picture, &newName));
            // A cleared viewer reports "0x0" and disables export.
            QCOMPARE(size, QStringLiteral("0x0"));
            QVERIFY(!canExport);
            // Saving after clearing gives back an empty name and a null picture, not the
            // originals.
            QVERIFY(newName.isEmpty());
            QVERIFY(picture.isNull());
        }
        // Saved untouched: the same picture and name come back.
        {
            TfrmImageDisp v;
            QImage picture = testImage(20, 10);
            const QImage original = picture;
            QString newName;
            DialogScript play([&](QDialog*) {
                v.acSaveExecute();
                return v.result();
            });
            QVERIFY(v.ShowPicture(QStringLiteral("合同.jpg"), &picture, &newName));
            QCOMPARE(newName, QStringLiteral("合同.jpg"));
            QCOMPARE(picture, original);
        }
        // A file that is not there leaves everything as it was, without a message.
        {
            TfrmImageDisp v;
            QImage picture = testImage(20, 10);
            // A missing file returns false and leaves the viewer without a picture; the message
            // check at the end covers this case too.
            QVERIFY(!v.LoadPictureFile(home.file(QStringLiteral("missing.bmp"))));
            QVERIFY(v.picture().isNull());
        }
        QVERIFY(messages.shown().isEmpty());
    }

    void exportWritesTheChosenFormat_data()
    {
        // The "given:" prefix means the picture is handed to ShowPicture under that name instead
        // of being loaded from a file.
        QTest::addColumn<QString>("source");      // the picture shown: a file loaded, or "given:<name>"
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("jpeg of a bitmap") << "a.bmp" << "out.jpg" << "out.jpg" << QByteArray("\xff\xd8", 2);
        QTest::newRow("jpeg of a given jpeg")
            << "given:scan.jpg" << "out.jpeg" << "out.jpeg" << QByteArray("\xff\xd8", 2);
        QTest::newRow("bitmap of a jpeg") << "a.jpg" << "out.bmp" << "out.bmp" << QByteArray("BM");
        // A name with no extension gets the first filter's, so "out" is written as "out.jpg".
        QTest::newRow("no extension: the first filter's") << "a.bmp" << "out" << "out.jpg" << QByteArray("\xff\xd8", 2);
        // An extension outside the filters is also replaced: "out.png" becomes "out.jpg".
        QTest::newRow("another extension: the first filter's") << "a.bmp" << "out.png" << "out.jpg"
                                                               << QByteArray("\xff\xd8", 2);
        QTest::newRow("gif of a gif: its own bytes") << "a.gif" << "out.gif" << "out.gif" << QByteArray("GIF89a");
        // Choosing .gif for a bitmap writes the format the viewer holds, so the file starts with
        // "BM".
        QTest::newRow("gif of a bitmap: the format it holds") << "a.bmp" << "out.gif" << "out.gif" << QByteArray("BM");
    }
    void exportWritesTheChosenFormat()
    {
        QFETCH(QString, source);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QByteArray, magic);
        TestHome home;
        ScriptedMessages messages;
        ScriptedDesktop desk;
        TfrmImageDisp v;
        if (source.startsWith(QLatin1String("given:"))) {
            QImage picture = testImage(30, 20);
            DialogScript play([&](QDialog*) {
                desk.fileAnswers.enqueue(home.file(chosen));
                v.acExport->trigger();
                // Returning Rejected closes the dialog; the export has already written the file.
                return int(QDialog::Rejected);
            });
            // mid(6) drops the six characters of "given:", leaving "scan.jpg" as the picture's
            // name; no name is asked back.
            v.ShowPicture(source.mid(6), &picture, nullptr);
        } else {
            QString path;
            if (source.endsWith(QLatin1String(".gif"))) path = writeBytes(home, source, kGif);
            else path = writeImage(home, source, 30, 20, source.endsWith(QLatin1String(".bmp")) ? "BMP" : "JPEG");
            QVERIFY(v.LoadPictureFile(path));
            desk.fileAnswers.enqueue(home.file(chosen));
            v.acExportExecute();
        }
        QVERIFY(messages.shown().isEmpty());
        const QString out = home.file(written);
        QVERIFY2(QFile::exists(out), qPrintable(out));
        // The first bytes of the written file must match the expected format's start.
        QCOMPARE(fileStart(out, magic.size()), magic);
        // A GIF exported as GIF is copied byte for byte rather than re-encoded.
        if (source.endsWith(QLatin1String(".gif")) && written.endsWith(QLatin1String(".gif"))) {
            QFile f(out);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), kGif);
        }
        // Loading the file back proves it is readable, and its size proves the right picture was
        // written.
        QImage back(out);
        QVERIFY(!back.isNull());
        QCOMPARE(back.size(), source.endsWith(QLatin1String(".gif")) ? QSize(1, 1) : QSize(30, 20));
    }

    void exportFailureIsReported()
    {
        TestHome home;
        ScriptedMessages messages;
        ScriptedDesktop desk;
        TfrmImageDisp v;
        QVERIFY(v.LoadPictureFile(writeImage(home, QStringLiteral("a.bmp"), 30, 20, "BMP")));
        // A folder that does not exist makes the write fail, which must be reported with a message
        // naming the path.
        const QString path = home.file(QStringLiteral("no/such/folder/out.bmp"));
        desk.fileAnswers.enqueue(path);
        v.acExportExecute();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("保存文件：") + path + QStringLiteral("时发生错误！")});
        // A cancelled dialog writes nothing and says nothing.
        messages.clear();
        // An empty answer from the file dialog stands for a cancelled dialog.
        desk.fileAnswers.enqueue(QString());
        v.acExportExecute();
        // After the cancelled dialog no further message appears.
        QVERIFY(messages.shown().isEmpty());
    }
};

QTEST_MAIN(TestImageDisp)
#include "tst_imagedisp.moc"
