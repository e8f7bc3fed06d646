/*
 * Shows a picture in a modal viewer where it can be zoomed, loaded from a file, exported or
 * cleared, and then kept with "保存" or dropped with "取消". ShowPicture copies the given image into
 * picture_, runs the dialog, and writes picture_ and PictureName back to the caller only on
 * acceptance. setPicture changes picture_, format_ and bytes_ together. bytes_ is kept only for a
 * file loaded in its own format, so writePicture can copy it unchanged. Zooming moves ZoomIndex
 * through kZoomTable. FitPicture then resizes the PicturePanel to the scaled size, and placePanel
 * centres or anchors it on the scroll area's canvas.
 */
#include "contracts/uFrmImageDisp.h"

#include "app/grid/DialogRunner.h"
#include "app/PubHelpers.h"
#include "app/widgets/FormKeys.h"
#include "app/widgets/PubWidgets.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormPlacement.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Zoom steps from 5% to 1000%, reached through zoomFactor with ZoomIndex 1 to kZoomSteps.
constexpr double kZoomTable[TfrmImageDisp::kZoomSteps] = {0.05, 0.07, 0.1, 0.15, 0.2, 0.3, 0.5, 0.7,
                                                          1,    1.5,  2,   3,    5,   7,   10};

const QString kOpenFilter = QStringLiteral(
    "Image Files (*.bmp *.jpg *.jpeg);;Bitmap Files (*.jpg *.jpeg);;Bitmap Files (*.bmp)");
const QString kSaveFilter = QStringLiteral("Bitmap Files (*.jpg *.jpeg);;Bitmap Files (*.bmp);;Bitmap Files (*.gif)");

// The panel shows the picture stretched to its own size. Only the part being painted is
// scaled, so a large picture at ten times its size costs no more than the screen.
class PicturePanel final : public QWidget {
public:
    PicturePanel(const QImage* image, QWidget* parent) : QWidget(parent), image_(image)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (image_->isNull() || width() <= 0 || height() <= 0) return;
        QPainter p(this);
        // sx and sy are picture pixels per panel pixel: a 1000-pixel-wide picture at 50% gives a
        // 500-pixel panel and sx = 2.
        const double sx = double(image_->width()) / width();
        const double sy = double(image_->height()) / height();
        // Shrinking is smoothed; enlarging shows the pixels as they are.
        p.setRenderHint(QPainter::SmoothPixmapTransform, sx > 1 || sy > 1);
        const QRect target = event->rect();
        // Maps the damaged rectangle back into the picture. With sx = sy = 2, target (100, 0, 50,
        // 50) reads source (200, 0, 100, 100), so only that part is scaled.
        const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx, target.height() * sy);
        p.drawImage(QRectF(target), *image_, source);
    }

private:
    const QImage* image_;
};

// Small pictures for the zoom commands, drawn so that no image files are needed.
QIcon zoomIcon(int kind)
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing uses 24-unit coordinates scaled by 2 onto the 48-pixel pixmap.
    p.scale(2, 2);
    const QColor ink(0x3b, 0x4a, 0x5c);
    const QColor blue(0x2f, 0x6f, 0xc4);
    QPen pen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (kind <= 1) {   // 0 magnifier with plus, 1 with minus
        p.setPen(pen);
        p.setBrush(QColor(0xe8, 0xf0, 0xfb));
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.setPen(QPen(blue, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        if (kind == 0) p.drawLine(QPointF(10, 7), QPointF(10, 13));
    } else if (kind == 2) {   // natural size
        p.setPen(pen);
        p.setBrush(QColor(0xfd, 0xfd, 0xfb));
        p.drawRect(QRectF(3, 4, 18, 16));
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(blue);
        p.drawText(QRectF(3, 4, 18, 16), Qt::AlignCenter, QStringLiteral("1:1"));
    } else {   // full screen: four corners pointing out
        p.setPen(QPen(blue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        // Each corner gets a 6-unit elbow along both edges, pointing inward. The signs of dx and
        // dy depend on which half of the icon the corner lies in.
        for (const QPointF& c : {QPointF(3, 3), QPointF(21, 3), QPointF(21, 21), QPointF(3, 21)}) {
            const double dx = c.x() < 12 ? 6 : -6;
            const double dy = c.y() < 12 ? 6 : -6;
            path.moveTo(c.x() + dx, c.y());
            path.lineTo(c);
            path.lineTo(c.x(), c.y() + dy);
        }
        p.drawPath(path);
        p.setPen(pen);
        p.drawRect(QRectF(8, 8, 8, 8));
    }
    return QIcon(pm);
}

// A whole number of pixels: a product that lands a hair under a whole number (0.7 × 300)
// still counts as that number.
int cut(double value)
{
    // 0.7 × 300 is 209.99999999999997 in doubles. Adding 1e-9 lifts it to 210 before floor.
    return int(std::floor(value + 1e-9));
}

QString heldFormatOf(const QString& name, const QImage& image)
{
    // A null image has no held format. Otherwise the name's PictureKind decides, and every kind
    // except 2 and 3 counts as bmp.
    if (image.isNull()) return {};
    switch (PictureKind(name)) {
    case 2: return QStringLiteral("jpg");
    case 3: return QStringLiteral("gif");
    default: return QStringLiteral("bmp");
    }
}

}  // namespace

double TfrmImageDisp::zoomFactor(int index)
{
    // Indexes outside 1..kZoomSteps are clamped to the nearest end before the 1-based lookup.
    return kZoomTable[qBound(1, index, kZoomSteps) - 1];
}

TfrmImageDisp::TfrmImageDisp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImageDisp"));
    setWindowTitle(QStringLiteral("图像显示"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(820, 620);
    createActions();

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* edit = MainMenu1->addMenu(QStringLiteral("编辑"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addActions({acLoad, acExport, acClear});
    edit->addSeparator();
    edit->addActions({acSave, acCancel});
    QMenu* zoom = MainMenu1->addMenu(QStringLiteral("缩放"));
    zoom->setObjectName(QStringLiteral("mnuZoom"));
    zoom->addActions({acZoomIn, acZoomOut, acNatural});
    zoom->addSeparator();
    zoom->addAction(acFullScreen);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->addActions({acLoad, acExport, acClear});
    ToolBar1->addSeparator();
    ToolBar1->addActions({acZoomIn, acZoomOut, acNatural, acFullScreen});
    ToolBar1->addSeparator();
    ToolBar1->addActions({acSave, acCancel});
    // The tool buttons take no focus, so clicking them leaves focus on the scroll area.
    for (QAction* a : ToolBar1->actions())
        if (QWidget* w = ToolBar1->widgetForAction(a)) w->setFocusPolicy(Qt::NoFocus);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(QStringLiteral("图像"));
    // Not resizable: the canvas keeps the size placePanel gives it, so the scroll bars follow the
    // zoomed picture.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    QPalette black = ScrollBox1->palette();
    black.setColor(QPalette::Window, Qt::black);
    ScrollBox1->setPalette(black);
    ScrollBox1->viewport()->setPalette(black);
    ScrollBox1->viewport()->setAutoFillBackground(true);
    // Each resize of the viewport re-places the picture (see eventFilter).
    ScrollBox1->viewport()->installEventFilter(this);
    pnlCanvas = new QWidget;
    pnlCanvas->setObjectName(QStringLiteral("pnlCanvas"));
    pnlCanvas->setPalette(black);
    pnlCanvas->setAutoFillBackground(true);
    // The panel holds a pointer to picture_, so it paints whatever setPicture last stored.
    Image1 = new PicturePanel(&picture_, pnlCanvas);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Starts at zero size until FitPicture gives it the picture's scaled size.
    Image1->resize(0, 0);
    ScrollBox1->setWidget(pnlCanvas);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({acLoad, acExport, acClear});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({acZoomIn, acZoomOut, acNatural, acFullScreen});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({acSave, acCancel});
    ScrollBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScrollBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ScrollBox1->mapToGlobal(at)); });

    // Five panels: 0 and 4 stay at zero width, 1 shows PictureName, 2 the pixel size and 3 the
    // zoom.
    StatusBar1 = MakeStatusBar(this, QStringLiteral("StatusBar1"), StatusPanels, 5);
    StatusBar1->setSizeGripEnabled(true);
    for (QLabel* panel : StatusPanels) panel->setContentsMargins(4, 0, 4, 0);
    StatusPanels[0]->setFixedWidth(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ToolBar1);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(StatusBar1);

    FormKeys::install(this, [this](QKeyEvent* key, QWidget*) { return handleKey(key); });
    updateCommands();
    ShowPictureInfo();
}

TfrmImageDisp::~TfrmImageDisp() = default;

void TfrmImageDisp::createActions()
{
    auto make = [this](const char* name, const QString& text, const QIcon& icon, void (TfrmImageDisp::*handler)()) {
        auto* a = new QAction(icon, text, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    acLoad = make("acLoad", QStringLiteral("载入"), style()->standardIcon(QStyle::SP_DialogOpenButton),
                  &TfrmImageDisp::acLoadExecute);
    acExport = make("acExport", QStringLiteral("输出"), style()->standardIcon(QStyle::SP_DialogSaveButton),
                    &TfrmImageDisp::acExportExecute);
    acClear = make("acClear", QStringLiteral("清空"), style()->standardIcon(QStyle::SP_DialogResetButton),
                   &TfrmImageDisp::acClearExecute);
    acSave = make("acSave", QStringLiteral("保存"), style()->standardIcon(QStyle::SP_DialogApplyButton),
                  &TfrmImageDisp::acSaveExecute);
    acCancel = make("acCancel", QStringLiteral("取消"), style()->standardIcon(QStyle::SP_DialogCancelButton),
                    &TfrmImageDisp::acCancelExecute);
    acZoomIn = make("acZoomIn", QStringLiteral("放大"), zoomIcon(0), &TfrmImageDisp::acZoomInExecute);
    acZoomOut = make("acZoomOut", QStringLiteral("缩小"), zoomIcon(1), &TfrmImageDisp::acZoomOutExecute);
    acNatural = make("acNatural", QStringLiteral("原始尺寸"), zoomIcon(2), &TfrmImageDisp::acNaturalExecute);
    acNatural->setIconText(QStringLiteral("原始"));
    acFullScreen = make("acFullScreen", QStringLiteral("全屏"), zoomIcon(3), &TfrmImageDisp::acFullScreenExecute);
}

bool TfrmImageDisp::ShowPicture(const QString& name, QImage* picture, QString* newName)
{
    PictureName = name;
    // A null pointer opens an empty viewer.
    const QImage given = picture ? *picture : QImage();
    // The held format comes from the name and no bytes are kept, so exporting a picture that was
    // passed in always re-encodes it.
    setPicture(given, heldFormatOf(name, given));
    FormShow();
    DispFormPos(this, 0);
    const bool saved = RunDialog(this) == QDialog::Accepted;
    // On cancel, *newName is reset to the name that came in and *picture is left as it was.
    if (saved) {
        if (picture) *picture = picture_;
        if (newName) *newName = PictureName;
    } else if (newName) {
        *newName = name;
    }
    return saved;
}

void TfrmImageDisp::FormShow()
{
    // Each opening starts at natural size, scrolled to the top left.
    FitNatural();
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    ScrollBox1->setFocus();
}

void TfrmImageDisp::setPicture(const QImage& image, const QString& format, const QByteArray& bytes)
{
    picture_ = image;
    // A null image drops the format and bytes as well, so a cleared viewer has nothing to export.
    format_ = image.isNull() ? QString() : format;
    bytes_ = image.isNull() ? QByteArray() : bytes;
    updateCommands();
}

bool TfrmImageDisp::LoadPictureFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) return false;
    QImage image;
    QString format;
    QByteArray bytes;
    QFile file(path);
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        bytes = file.readAll();
        // A JPEG is decoded, converted to RGB32, marked bmp and its bytes dropped, so it is held
        // and exported as a newly encoded picture.
        if (IsJpegFile(path)) {
            // A JPEG is shown as the bitmap it decodes to.
            ok = image.loadFromData(bytes, "JPEG");
            if (ok) image = image.convertToFormat(QImage::Format_RGB32);
            format = QStringLiteral("bmp");
            bytes.clear();
        } else {
            // Other files are recognised by their content, not their extension. The detected
            // format is lower-cased and "jpeg" renamed "jpg", so it matches the format names
            // writePicture is given.
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer);
            format = QString::fromLatin1(reader.format()).toLower();
            ok = reader.read(&image);
            if (format == QLatin1String("jpeg")) format = QStringLiteral("jpg");
        }
    }
    // A failure to open, read or decode shows the unreadable message and leaves the current
    // picture unchanged.
    if (!ok || image.isNull()) {
        ShowMess(QStringLiteral("读取文件：") + path + QStringLiteral("时发生错误！\r") +
                     QStringLiteral("该文件不是标准格式的文件，或者该文件已经被损坏！"),
                 MessError);
        return false;
    }
    setPicture(image, format, bytes);
    // Loading resets the zoom to natural size.
    FitNatural();
    return true;
}

void TfrmImageDisp::FitNatural()
{
    ZoomIndex = kNaturalZoom;
    FitPicture(1.0);
}

void TfrmImageDisp::FitPicture(double factor)
{
    // The panel is hidden while it is resized and moved, then shown and repainted.
    Image1->hide();
    // Sizes go through cut: 300 × 200 at 0.7 gives 210 × 140.
    const QSize size = picture_.isNull() ? QSize(0, 0)
                                         : QSize(cut(picture_.width() * factor), cut(picture_.height() * factor));
    Image1->resize(size);
    placePanel();
    Image1->show();
    Image1->update();
    updateZoomActions();
    ShowPictureInfo();
}

void TfrmImageDisp::placePanel()
{
    // A panel larger than the visible area starts at its edge and scrolls; a smaller
    // one stands in the middle.
    const QSize visible = ScrollBox1->viewport()->size();
    const QSize panel = Image1->size();
    // With an 800 × 600 viewport, a 400 × 300 panel moves to (200, 150) on an 800 × 600 canvas. A
    // 1200 × 300 panel moves to (0, 150) on a 1200 × 600 canvas.
    const int x = panel.width() > visible.width() ? 0 : (visible.width() - panel.width()) / 2;
    const int y = panel.height() > visible.height() ? 0 : (visible.height() - panel.height()) / 2;
    pnlCanvas->resize(qMax(panel.width(), visible.width()), qMax(panel.height(), visible.height()));
    Image1->move(x, y);
}

void TfrmImageDisp::ShowPictureInfo()
{
    auto panel = [this](int index, const QString& text) {
        QLabel* label = StatusPanels[index];
        label->setText(text);
        // Each status panel is fitted to its text plus 20 pixels.
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(text) + 20);
    };
    panel(1, PictureName);
    panel(2, QString::number(picture_.width()) + QLatin1Char('x') + QString::number(picture_.height()));
    // The zoom is shown as a rounded percentage: factor 1.5 shows 150%.
    panel(3, QString::number(qRound(zoomFactor(ZoomIndex) * 100)) + QLatin1Char('%'));
    StatusPanels[4]->setFixedWidth(0);
}

void TfrmImageDisp::updateZoomActions()
{
    // The zoom commands follow the position itself, so that the natural size can always
    // be zoomed both ways.
    acZoomIn->setEnabled(ZoomIndex < kZoomSteps);
    acZoomOut->setEnabled(ZoomIndex > 1);
}

void TfrmImageDisp::updateCommands()
{
    // Export is enabled exactly when a picture is held.
    acExport->setEnabled(!picture_.isNull());
}

void TfrmImageDisp::acLoadExecute()
{
    // The open dialog starts in the folder of an absolute PictureName. A relative or empty name
    // gives no starting folder.
    const QString dir = QFileInfo(PictureName).isAbsolute() ? QFileInfo(PictureName).absolutePath() : QString();
    const QString path = desktop().openFileName(this, QStringLiteral("载入图片"), dir, kOpenFilter);
    if (path.isEmpty()) return;
    // The name follows the picture: a file that cannot be read leaves both as they were.
    if (!LoadPictureFile(path)) return;
    PictureName = QFileInfo(path).absoluteFilePath();
    // LoadPictureFile has already fitted the picture. This second fit refreshes the status bar
    // with the new name.
    FitNatural();
}

void TfrmImageDisp::acExportExecute()
{
    if (picture_.isNull()) return;
    // Only the file-name part of PictureName is offered.
    const QString offered = QFileInfo(PictureName).fileName();
    QString path = desktop().saveFileName(this, QStringLiteral("输出图片"), offered, kSaveFilter);
    if (path.isEmpty()) return;
    // The file's extension chooses the filter; a name without one of the three gets the
    // first filter's.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // "A.BMP" picks the bmp filter because the suffix is lower-cased. "a.png" becomes "a.jpg", "a"
    // becomes "a.jpg", and "a." loses its dot before ".jpg" is added.
    int filter = 1;
    if (suffix == QLatin1String("bmp")) {
        filter = 2;
    } else if (suffix == QLatin1String("gif")) {
        filter = 3;
    } else if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg")) {
        if (!suffix.isEmpty() || path.endsWith(QLatin1Char('.'))) path.chop(suffix.size() + 1);
        path += QStringLiteral(".jpg");
    }
    switch (filter) {
    case 1: writePicture(path, QStringLiteral("jpg")); break;
    case 2: writePicture(path, QStringLiteral("bmp")); break;
    default:
        // Without a GIF encoder a picture that is not a GIF already keeps its own format.
        if (format_ == QLatin1String("gif") || !QImageWriter::supportedImageFormats().contains("gif"))
            writePicture(path, format_);
        else
            writePicture(path, QStringLiteral("gif"));
        break;
    }
}

bool TfrmImageDisp::writePicture(const QString& path, const QString& format)
{
    bool ok = false;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // When the requested format equals the held one and the original bytes were kept, they are
        // copied unchanged. Otherwise the picture is encoded, JPEG at quality 90.
        if (format == format_ && !bytes_.isEmpty()) {
            ok = file.write(bytes_) == bytes_.size();
        } else {
            QImageWriter writer(&file, format.toLatin1());
            if (format == QLatin1String("jpg")) writer.setQuality(90);
            ok = writer.write(picture_);
        }
        // commit replaces the target only after every write succeeded. An uncommitted QSaveFile
        // discards its temporary file, so a failure leaves any existing file intact.
        ok = ok && file.commit();
    }
    if (!ok) ShowMess(QStringLiteral("保存文件：") + path + QStringLiteral("时发生错误！"), MessError);
    return ok;
}

void TfrmImageDisp::acClearExecute()
{
    setPicture(QImage(), QString());
    PictureName.clear();
    // ZoomIndex is kept, and the empty picture sizes the panel to 0 × 0.
    FitPicture(zoomFactor(ZoomIndex));
}

void TfrmImageDisp::acSaveExecute()
{
    accept();
}

void TfrmImageDisp::acCancelExecute()
{
    reject();
}

void TfrmImageDisp::acZoomInExecute()
{
    // The guards at both ends keep ZoomIndex inside 1..kZoomSteps, matching the enabled states set
    // by updateZoomActions.
    if (ZoomIndex >= kZoomSteps) return;
    ++ZoomIndex;
    FitPicture(zoomFactor(ZoomIndex));
}

void TfrmImageDisp::acZoomOutExecute()
{
    if (ZoomIndex <= 1) return;
    --ZoomIndex;
    FitPicture(zoomFactor(ZoomIndex));
}

void TfrmImageDisp::acNaturalExecute()
{
    FitNatural();
}

void TfrmImageDisp::acFullScreenExecute()
{
    // Entering full screen again is ignored. Otherwise the menu, tool bar and status bar are
    // hidden, the frame is removed and the picture is refitted at natural size.
    if (FullScreen) return;
    MainMenu1->hide();
    ToolBar1->hide();
    StatusBar1->hide();
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    setWindowState(windowState() | Qt::WindowFullScreen);
    FullScreen = true;
    FitNatural();
}

void TfrmImageDisp::RestoreView()
{
    if (!FullScreen) return;
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    MainMenu1->show();
    ToolBar1->show();
    StatusBar1->show();
    ScrollBox1->setFrameShape(QFrame::StyledPanel);
    // The scroll bars go back to showing only when needed.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FullScreen = false;
    FitNatural();
}

bool TfrmImageDisp::handleKey(QKeyEvent* key)
{
    // Only unmodified keys are handled, keypad keys included. Anything else goes on unhandled.
    if ((key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier) return false;
    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Space:
    case Qt::Key_Slash:
        // Backspace, Space and Slash all return to natural size.
        FitNatural();
        return true;
    case Qt::Key_Escape:
        // Esc leaves the full screen; in the window it does nothing.
        RestoreView();
        return true;
    // Page keys move by a page vertically and the arrow keys by a single step. Left and right
    // scroll horizontally.
    case Qt::Key_PageUp: vertical->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case Qt::Key_PageDown: vertical->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case Qt::Key_Up: vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Down: vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Left: horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Right: horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    default: return false;
    }
}

bool TfrmImageDisp::eventFilter(QObject* watched, QEvent* event)
{
    // Each viewport resize re-centres or re-anchors the panel, as when the window is maximized or
    // leaves full screen.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize) placePanel();
    return QDialog::eventFilter(watched, event);
}
