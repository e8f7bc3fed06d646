/*
 * Lets the user pick a folder from a drive combo and a tree of directories only, backed by a
 * QFileSystemModel. SelectPath is the entry point: ShowFolder selects the nearest existing folder
 * of the given path, the dialog runs, and the chosen folder is returned, or the given path when
 * the dialog is cancelled or nothing is chosen. The model loads folders in the background, so
 * revealChosen keeps the chosen folder expanded and in view while revealFor_ has not expired.
 */
#include "admin/uDlgSelectPath.h"

#include "app/grid/DialogRunner.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The nearest folder of a path that exists; the root when none does.
QString existingFolder(const QString& path)
{
    // A relative or empty path falls back to the root; otherwise it climbs parents, for example
    // "/data/x/y" where only "/data" exists gives "/data".
    QString folder = QDir::cleanPath(path.trimmed());
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return QDir::rootPath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        // At the top of the path the parent equals the folder itself, which stops the loop.
        if (parent == folder) return QDir::rootPath();
        folder = parent;
    }
    return folder;
}

}  // namespace

TDlgSelectPath::TDlgSelectPath(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSelectPath"));
    setWindowTitle(QStringLiteral("选择文件路径"));
    resize(420, 460);
    auto* layout = new QVBoxLayout(this);

    auto* driveLabel = new QLabel(QStringLiteral("驱动器:"), this);
    cbbDrive = new QComboBox(this);
    cbbDrive->setObjectName(QStringLiteral("cbbDrive"));
    cbbDrive->setAccessibleName(QStringLiteral("驱动器"));
    driveLabel->setBuddy(cbbDrive);
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    // Volumes are sorted by root path; findData drops a second volume that has the same root.
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo& v : volumes) {
        if (!v.isValid() || !v.isReady() || cbbDrive->findData(v.rootPath()) >= 0) continue;
        const QString name = v.displayName();
        // An entry shows the bare root when its display name equals it, else the root followed by
        // the name in brackets; the root path is kept as item data.
        cbbDrive->addItem(name == v.rootPath() ? name : v.rootPath() + QStringLiteral("  [") + name + QLatin1Char(']'),
                          v.rootPath());
    }
    // The system root is always offered, even when no mounted volume reports it.
    if (cbbDrive->findData(QDir::rootPath()) < 0) cbbDrive->insertItem(0, QDir::rootPath(), QDir::rootPath());

    auto* pathLabel = new QLabel(QStringLiteral("路径名："), this);
    model_ = new QFileSystemModel(this);
    // Only folders are listed, with no "." or ".." entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());
    tvPath = new QTreeView(this);
    tvPath->setObjectName(QStringLiteral("tvPath"));
    tvPath->setAccessibleName(QStringLiteral("路径名"));
    tvPath->setModel(model_);
    // Every column after the name (size, type, date) is hidden.
    for (int column = 1; column < model_->columnCount(); ++column) tvPath->hideColumn(column);
    tvPath->header()->hide();
    pathLabel->setBuddy(tvPath);
    lblPath = new QLabel(this);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    lblPath->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    cancel->setObjectName(QStringLiteral("btnCancel"));

    layout->addWidget(driveLabel);
    layout->addWidget(cbbDrive);
    layout->addWidget(pathLabel);
    layout->addWidget(tvPath, 1);
    layout->addWidget(lblPath);
    layout->addWidget(buttons);

    connect(cbbDrive, &QComboBox::activated, this, &TDlgSelectPath::cbbDriveChange);
    connect(tvPath->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { lblPath->setText(QDir::toNativeSeparators(ChosenFolder())); });
    // A double click accepts with the folder under the cursor as the current one.
    connect(tvPath, &QTreeView::doubleClicked, this, &QDialog::accept);
    // Folders are read and sorted in the background: the chosen one is brought into view
    // again as they arrive, for a moment after it was chosen (not to fight the user).
    const auto follow = [this] {
        if (!revealFor_.hasExpired()) revealChosen();
    };
    // Queued so that the reveal runs after the model has finished inserting or re-sorting rows.
    connect(model_, &QAbstractItemModel::rowsInserted, this, follow, Qt::QueuedConnection);
    connect(model_, &QAbstractItemModel::layoutChanged, this, follow, Qt::QueuedConnection);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TDlgSelectPath::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Scrolling means nothing before the tree has its size.
    QTimer::singleShot(0, this, &TDlgSelectPath::revealChosen);
}

void TDlgSelectPath::cbbDriveChange()
{
    ShowFolder(cbbDrive->currentData().toString());
}

void TDlgSelectPath::ShowFolder(const QString& folder)
{
    const QString path = existingFolder(folder);
    // The combo switches to the volume that holds the folder, when that volume is listed.
    const int volume = cbbDrive->findData(QStorageInfo(path).rootPath());
    if (volume >= 0) cbbDrive->setCurrentIndex(volume);
    tvPath->setCurrentIndex(model_->index(path));
    // For 1.5 seconds from here each batch of loaded rows brings the chosen folder into view
    // again.
    revealFor_.setRemainingTime(1500);
    revealChosen();
}

void TDlgSelectPath::revealChosen()
{
    const QModelIndex chosen = tvPath->currentIndex();
    // Every ancestor is expanded so that the chosen folder can be shown at all.
    for (QModelIndex i = chosen; i.isValid(); i = i.parent()) tvPath->expand(i);
    tvPath->scrollTo(chosen, QAbstractItemView::PositionAtCenter);
}

QString TDlgSelectPath::ChosenFolder() const
{
    const QModelIndex index = tvPath->currentIndex();
    // No current item gives an empty string, which SelectPath treats as no choice.
    return index.isValid() ? model_->filePath(index).trimmed() : QString();
}

QString TDlgSelectPath::SelectPath(const QString& current)
{
    ShowFolder(current);
    tvPath->setFocus();
    if (RunDialog(this) != QDialog::Accepted) return current;
    const QString chosen = ChosenFolder();
    return chosen.isEmpty() ? current : chosen;
}
