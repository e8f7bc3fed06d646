#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QWidget;

// "图像显示": shows one picture of a contract, zooms it in fifteen steps, shows it on the
// whole screen, loads another picture from a file in its place, clears it, and writes
// it to a file. The caller creates the viewer, calls ShowPicture and frees it.
class TfrmImageDisp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageDisp(QWidget* parent = nullptr);
    ~TfrmImageDisp() override;

    // Shows a copy of picture under name, modally. On "保存" *picture becomes the picture
    // shown and *newName its name (the full path of a file loaded meanwhile, or empty
    // after "清空"); otherwise *newName is name and *picture stays untouched. true on
    // "保存".
    bool ShowPicture(const QString& name, QImage* picture, QString* newName);

    // The zoom table: positions 1 to 15, 9 the natural size.
    static constexpr int kNaturalZoom = 9;
    static constexpr int kZoomSteps = 15;
    static double zoomFactor(int index);

    // Loads a picture file in place of the one shown; nothing happens when no file is
    // there. A JPEG is decoded into a bitmap; other pictures are kept as they are. A file
    // that cannot be read is reported and the picture shown stays. true when loaded.
    bool LoadPictureFile(const QString& path);
    // The picture at its natural size (zoom position 9), or at a factor of it.
    void FitNatural();
    void FitPicture(double factor);
    void ShowPictureInfo();

    void FormShow();
    void acLoadExecute();        // "载入"
    void acExportExecute();      // "输出"
    void acClearExecute();       // "清空"
    void acSaveExecute();        // "保存"
    void acCancelExecute();      // "取消"
    void acZoomInExecute();      // "放大"
    void acZoomOutExecute();     // "缩小"
    void acNaturalExecute();     // "原始尺寸"
    void acFullScreenExecute();  // "全屏"
    // Back from the full screen to the window.
    void RestoreView();

    // The picture shown and the format it holds ("bmp", "jpg", "gif", ...; empty for
    // none). A picture read from a file other than a JPEG keeps its file's bytes.
    const QImage& picture() const { return picture_; }
    const QString& pictureFormat() const { return format_; }

    QString PictureName;
    int ZoomIndex = kNaturalZoom;
    bool FullScreen = false;

    QMenuBar* MainMenu1;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;
    QScrollArea* ScrollBox1;     // the black scrolling area
    QWidget* pnlCanvas;          // what ScrollBox1 scrolls: at least the visible area
    QWidget* Image1;             // the picture panel, stretched to its own size
    QStatusBar* StatusBar1;
    QLabel* StatusPanels[5] = {};

    QAction* acLoad;
    QAction* acExport;
    QAction* acClear;
    QAction* acSave;
    QAction* acCancel;
    QAction* acZoomIn;
    QAction* acZoomOut;
    QAction* acNatural;
    QAction* acFullScreen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void setPicture(const QImage& image, const QString& format, const QByteArray& bytes = {});
    void placePanel();
    void updateZoomActions();
    void updateCommands();
    bool handleKey(QKeyEvent* key);
    bool writePicture(const QString& path, const QString& format);

    QImage picture_;
    QString format_;
    QByteArray bytes_;   // the file's own bytes of a picture kept as read
};
