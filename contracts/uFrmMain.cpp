/*
 * Builds the bare main window: its object name, a caption of program title and version, a default
 * size, an empty central label, and the publisher text on the status bar.
 */
#include "uFrmMain.h"

#include "app/PubUnit.h"

#include <QLabel>
#include <QStatusBar>

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(AppTitle + AppVersion);
    resize(1100, 720);
    auto* centre = new QLabel(this);
    centre->setObjectName(QStringLiteral("pnlContracts"));
    setCentralWidget(centre);
    statusBar()->showMessage(QStringLiteral("  ") + PublisherText);
}
